#include "ruv/misc/persist/JSONRendering.h"

#include "ruv/misc/diagnostics/Log.h"
#include "ruv/platform/base/NumberText.h"
#include "ruv/platform/base/TextEncoding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace JSON {

namespace {

using Line = WispenString<wchar_t>;

constexpr std::size_t kSpacesPerLevel = 3;
constexpr int kDecimals = 2;
constexpr float kInt64Limit = 0x1p63f;

Line valueText(WispenString<char> const& value)
{
    return value.empty() ? L"null" : L"\"" + fromUTF8(value) + L"\"";
}

Line valueText(double value)
{
    auto const rounded = static_cast<float>(value);
    if (rounded == std::trunc(rounded) && std::abs(rounded) < kInt64Limit)
        return Qv::WStringFromInteger(static_cast<std::int64_t>(rounded));
    return Qv::WStringFromFloat(rounded, kDecimals, true);
}

Line valueText(bool value)
{
    return value ? L"true" : L"false";
}

}  // namespace

/// Walks a tree on a stack of its own, so that no depth of nesting can exhaust the thread's.
class detail::Renderer {
public:
    Renderer(WispenVector<Line>& lines, std::size_t depth) : lines_(lines), rootDepth_(depth) {}

    void render(Element const& root)
    {
        enter(root);
        while (!path_.empty()) {
            if (path_.back().hasChildLeft())
                enterNextChild();
            else
                leave();
        }
    }

private:
    struct Level {
        Element const* element;
        std::size_t nextChild = 0;

        bool hasChildLeft() const { return nextChild < element->children_.size(); }
    };

    void enter(Element const& element)
    {
        path_.push_back({&element});
        std::size_t membersLeft =
            element.strings_.size() + element.numbers_.size() + element.bools_.size() + element.children_.size();
        auto const addAttributes = [&](auto const& list) {
            for (auto const& entry : list)
                addLine(entry.name, valueText(entry.value), --membersLeft > 0);
        };
        addAttributes(element.strings_);
        addAttributes(element.numbers_);
        addAttributes(element.bools_);
    }

    void enterNextChild()
    {
        Level& level = path_.back();
        auto const& child = level.element->children_[level.nextChild++];
        addLine(child.name, L"{", false);
        enter(*child.value);
    }

    void leave()
    {
        path_.pop_back();
        if (!path_.empty())
            addLine({}, L"}", path_.back().hasChildLeft());
    }

    void addLine(WispenString<char> const& name, Line const& text, bool withComma)
    {
        std::size_t const depth = std::min<std::size_t>(rootDepth_ + path_.size() - 1, kMaxIndentedDepth);
        Line line(std::wstring(depth * kSpacesPerLevel, L' '));
        if (!name.empty())
            line += L"\"" + fromUTF8(name) + L"\" : ";
        line += text;
        if (withComma)
            line += L',';
        lines_.push_back(line);
    }

    WispenVector<Line>& lines_;
    std::size_t rootDepth_;
    std::vector<Level> path_;
};

void toStrings(Qv::Ptr<Element> const& element, WispenVector<Line>& lines, unsigned short depth)
{
    if (element)
        detail::Renderer(lines, depth).render(*element);
}

WispenVector<Line> toStrings(Qv::Ptr<Element> const& element)
{
    WispenVector<Line> lines;
    lines.push_back(L"{");
    toStrings(element, lines, 1);
    lines.push_back(L"}");
    return lines;
}

void log(Qv::Ptr<Element> const& element)
{
    for (Line const& line : toStrings(element))
        Log("%s\n", toUTF8(line).c_str());
}

}  // namespace JSON
