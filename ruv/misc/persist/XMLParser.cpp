#include "ruv/misc/persist/XMLParser.h"

#include "ruv/misc/core/iMemHolder.h"
#include "ruv/misc/files/FileFunctions.h"

#include <algorithm>

namespace {

/// What one query may still give, in bytes.
class ResultBudget {
public:
    explicit ResultBudget(std::size_t textSize)
        : left_(std::max(XMLParser::kLeastResultBudget, textSize * XMLParser::kResultBytesPerTextByte))
    {
    }

    /// False, from then on, once the results would take more than the budget.
    bool take(std::size_t bytes)
    {
        overdrawn_ = overdrawn_ || bytes > left_;
        left_ = overdrawn_ ? 0 : left_ - bytes;
        return !overdrawn_;
    }

    bool overdrawn() const { return overdrawn_; }

private:
    std::size_t left_;
    bool overdrawn_ = false;
};

using Tag = XMLParser::Tag;
using Path = std::vector<WispenString<char>>;

constexpr std::size_t kNowhere = std::string_view::npos;
constexpr std::size_t kMaxTopLevelDepth = 2;

/// Finds where the tags of a text start and end. Each step gives false when the text can't be read on.
class TagCutter {
public:
    TagCutter(std::string_view text, std::vector<Tag>& tags) : text_(text), tags_(tags) {}

    /// Whether the whole text was read and leaves no tag open.
    [[nodiscard]] bool cut()
    {
        for (; position_ < text_.size(); ++position_) {
            if (!step())
                return false;
        }
        return !inTag();
    }

private:
    bool inTag() const { return !tags_.empty() && tags_.back().end == Tag::kNotClosed; }
    bool isAt(std::string_view word) const { return text_.substr(position_).starts_with(word); }

    bool step()
    {
        char const c = text_[position_];
        if (c == '"' && (tags_.empty() || inTag()))
            inQuotes_ = !inQuotes_;
        if (inQuotes_)
            return true;
        if (c == '<')
            return isAt("<!") ? startMarkup() : startTag();
        return c != '>' || endTagOrMarkup();
    }

    bool startMarkup()
    {
        if (isAt("<![CDATA["))
            return passOver("<![CDATA[", "]]>");
        if (isAt("<!--"))
            return passOver("<!--", "-->");
        inMarkup_ = true;
        return true;
    }

    /// Stops on the terminator's last character.
    bool passOver(std::string_view opener, std::string_view terminator)
    {
        std::size_t const found = text_.find(terminator, position_ + opener.size());
        if (found == kNowhere)
            return false;
        position_ = found + terminator.size() - 1;
        return true;
    }

    bool startTag()
    {
        if (!inTag())
            tags_.emplace_back();
        tags_.back().start = static_cast<std::uint32_t>(position_);
        inMarkup_ = false;
        return true;
    }

    bool endTagOrMarkup()
    {
        if (inMarkup_)
            inMarkup_ = false;
        else if (tags_.empty())
            return false;
        else if (inTag())
            tags_.back().end = static_cast<std::uint32_t>(position_);
        return true;
    }

    std::string_view text_;
    std::vector<Tag>& tags_;
    std::size_t position_ = 0;
    bool inQuotes_ = false;
    bool inMarkup_ = false;  // In a "<!" construct such as a document type, which makes no tag.
};

/// An attribute's name is all that stands before its quoted value, less blanks and '='.
void readAttributes(std::string_view text, std::vector<XMLParser::Attrib>& attributes)
{
    for (std::size_t opening = text.find('"'); opening != kNowhere; opening = text.find('"')) {
        std::size_t const closing = text.find('"', opening + 1);
        if (closing == kNowhere)
            return;
        XMLParser::Attrib& attribute = attributes.emplace_back();
        for (char const c : text.substr(0, opening)) {
            if (c != ' ' && c != '=')
                attribute.name += c;
        }
        attribute.value += text.substr(opening + 1, closing - opening - 1);
        text.remove_prefix(closing + 1);
    }
}

/// The most elements that are open at once, counted as the queries count them: a tag of no kind counts as opening.
std::size_t deepestPath(std::vector<Tag> const& tags)
{
    std::size_t depth = 0;
    std::size_t deepest = 0;
    for (Tag const& tag : tags) {
        if (tag.kind == XMLParser::eTagType::opening)
            deepest = std::max(deepest, ++depth);
        else if (tag.kind == XMLParser::eTagType::closing && depth > 0)
            --depth;
    }
    return deepest;
}

void makeSection(WispenString<char> const& name, XMLParser::Value& match)
{
    match.value = "<" + name + ">" + match.value + "</" + name + ">";
}

std::vector<XMLParser::Value> asSections(WispenString<char> const& name, std::vector<XMLParser::Value> matches)
{
    for (auto& match : matches)
        makeSection(name, match);
    return matches;
}

}  // namespace

XMLParser::XMLParser(char const* text, int length)
{
    if (text)
        text_ = length > 0 ? std::string_view(text, static_cast<std::size_t>(length)) : std::string_view(text);
    parse();
}

XMLParser::XMLParser(WispenString<wchar_t> const& path)
{
    if (auto const bytes = loadFile(path))
        text_.assign(reinterpret_cast<char const*>(bytes->getBuffer()), bytes->getUsed());
    parse();
}

bool XMLParser::hasTag(WispenString<char> const& name, unsigned n) const
{
    return findOpeningTag(name, n) < tags_.size();
}

std::vector<Tag> XMLParser::getTags(WispenString<char> const& name, unsigned n) const
{
    std::vector<Tag> run;
    ResultBudget budget(text_.size());
    std::size_t depth = 0;
    for (std::size_t index = findOpeningTag(name, n); index < tags_.size(); ++index) {
        Tag const& found = tags_[index];
        if (!budget.take(sizeof(Tag) + valueTextOf(index).size() + found.attributes.size() * sizeof(Attrib)))
            return {};
        Tag& tag = run.emplace_back(found);
        tag.value = valueOf(index);
        if (tag.kind == eTagType::opening)
            ++depth;
        else if (tag.kind == eTagType::closing && --depth == 0)
            break;
    }
    return run;
}

XMLParser::Value XMLParser::getValue(WispenString<char> const& name, unsigned n) const
{
    Value match;
    findMatch(name, eReach::topLevel, n, match);
    return match;
}

std::vector<XMLParser::Value> XMLParser::getValues(WispenString<char> const& name) const
{
    return allMatches(name, eReach::anyDepth);
}

XMLParser::Value XMLParser::getSection(WispenString<char> const& name, unsigned n) const
{
    Value match;
    if (findMatch(name, eReach::anyDepth, n, match))
        makeSection(name, match);
    return match;
}

std::vector<XMLParser::Value> XMLParser::getSections(WispenString<char> const& name) const
{
    return asSections(name, allMatches(name, eReach::anyDepth));
}

std::vector<XMLParser::Value> XMLParser::getSections_TopLevel(WispenString<char> const& name) const
{
    return asSections(name, allMatches(name, eReach::topLevel));
}

void XMLParser::parse()
{
    tags_.clear();
    bool const isTooLong = text_.size() > kMaxLength;
    if (!isTooLong && TagCutter(text_, tags_).cut()) {
        for (Tag& tag : tags_) {
            tag.kind = getTagType(tag);
            tag.name = getTagName(tag, tag.attributes);
        }
    }
    if (isTooLong || deepestPath(tags_) > kMaxDepth)
        tags_ = {};
    valueEnds_ = pairTags().value_or(ValueEnds(tags_.size(), kNoValue));
}

bool XMLParser::checkStructure() const
{
    return !tags_.empty() && pairTags().has_value();
}

XMLParser::eTagType XMLParser::getTagType(Tag const& tag) const
{
    std::string_view const inside = insideOf(tag);
    if (inside.ends_with('/'))
        return eTagType::emptyElement;
    if (inside.starts_with('/'))
        return eTagType::closing;
    return inside.starts_with('?') ? eTagType::declaration : eTagType::opening;
}

WispenString<char> XMLParser::getTagName(Tag const& tag, std::vector<Attrib>& attributes) const
{
    std::string_view inside = insideOf(tag);
    if (inside.empty())
        return {};
    if (tag.kind == eTagType::emptyElement)
        inside.remove_suffix(1);
    else if (tag.kind != eTagType::opening)
        inside.remove_prefix(1);
    std::string_view const name = inside.substr(0, inside.find(' '));
    readAttributes(inside.substr(name.size()), attributes);
    return WispenString<char>(name);
}

std::int64_t XMLParser::find(char const* text, unsigned start) const
{
    std::size_t const position = text_.find(text ? text : "", start);
    return position == kNowhere ? -1 : static_cast<std::int64_t>(position);
}

std::optional<XMLParser::ValueEnds> XMLParser::pairTags() const
{
    ValueEnds valueEnds(tags_.size(), kNoValue);
    std::vector<std::size_t> open;
    for (std::size_t index = 0; index < tags_.size(); ++index) {
        Tag const& tag = tags_[index];
        if (tag.kind == eTagType::opening) {
            open.push_back(index);
        } else if (tag.kind == eTagType::closing) {
            if (open.empty() || tags_[open.back()].name != tag.name)
                return std::nullopt;
            valueEnds[open.back()] = tag.start;
            open.pop_back();
        }
    }
    if (!open.empty())
        return std::nullopt;
    return valueEnds;
}

/// What stands between the '<' and the '>'.
std::string_view XMLParser::insideOf(Tag const& tag) const
{
    if (tag.start >= tag.end || tag.end >= text_.size())
        return {};
    return std::string_view(text_).substr(tag.start + 1, tag.end - tag.start - 1);
}

std::string_view XMLParser::valueTextOf(std::size_t index) const
{
    if (valueEnds_[index] == kNoValue)
        return {};
    std::size_t const start = tags_[index].end + 1;
    std::string_view value = std::string_view(text_).substr(start, valueEnds_[index] - start);
    while (!value.empty() && isLineEndChar(value.back()))
        value.remove_suffix(1);
    return value;
}

WispenString<char> XMLParser::valueOf(std::size_t index) const
{
    return WispenString<char>(valueTextOf(index));
}

/// The number of tags when there is none.
std::size_t XMLParser::findOpeningTag(WispenString<char> const& name, unsigned n) const
{
    auto const opensName = [&name](Tag const& tag) { return tag.kind == eTagType::opening && tag.name == name; };
    for (std::size_t index = 0, earlier = 0; index < tags_.size(); ++index) {
        if (!opensName(tags_[index]))
            continue;
        if (earlier == n)
            return index;
        ++earlier;
    }
    return tags_.size();
}

template <class Visit>
Path XMLParser::forEachMatch(WispenString<char> const& name, eReach reach, Visit visit) const
{
    Path path;
    for (std::size_t index = 0; index < tags_.size(); ++index) {
        Tag const& tag = tags_[index];
        if (tag.kind == eTagType::opening)
            path.push_back(tag.name);
        else if (tag.kind == eTagType::closing && !path.empty())
            path.pop_back();

        bool const startsElement = tag.kind == eTagType::opening || tag.kind == eTagType::emptyElement;
        bool const inReach = reach == eReach::anyDepth || path.size() <= kMaxTopLevelDepth;
        if (startsElement && inReach && tag.name == name && !visit(index, path))
            break;
    }
    return path;
}

bool XMLParser::findMatch(WispenString<char> const& name, eReach reach, unsigned n, Value& match) const
{
    bool found = false;
    match.path = forEachMatch(name, reach, [&](std::size_t index, Path const&) {
        found = n-- == 0;
        if (found) {
            match.value = valueOf(index);
            match.attributes = tags_[index].attributes;
        }
        return !found;
    });
    return found;
}

std::vector<XMLParser::Value> XMLParser::allMatches(WispenString<char> const& name, eReach reach) const
{
    std::vector<Value> matches;
    ResultBudget budget(text_.size());
    forEachMatch(name, reach, [&](std::size_t index, Path const& path) {
        std::size_t const attributes = tags_[index].attributes.size();
        if (!budget.take(sizeof(Value) + path.size() * sizeof(path.front()) + valueTextOf(index).size() +
                         attributes * sizeof(Attrib)))
            return false;
        matches.push_back({path, valueOf(index), tags_[index].attributes});
        return true;
    });
    return budget.overdrawn() ? std::vector<Value>() : matches;
}
