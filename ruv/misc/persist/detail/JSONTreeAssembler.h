#pragma once

#include "ruv/misc/persist/JSONElement.h"

#include <array>
#include <iterator>
#include <string_view>
#include <vector>

namespace JSON::detail {

/// Makes a tree from the members of a document, given in the order of its text.
///
/// The members of all open elements wait in one stack for each kind. An element is made when it closes, so each of its
/// lists is allocated once, at its final size. Equal names mostly share one buffer.
class TreeAssembler {
public:
    /// The number of open elements.
    std::size_t depth() const noexcept { return open_.size(); }

    void addString(std::string_view name, std::string_view value)
    {
        strings_.push_back({shared(name), value == Element::kNullText ? String() : String(value)});
    }
    void addNumber(std::string_view name, double value) { numbers_.push_back({shared(name), value}); }
    void addBool(std::string_view name, bool value) { bools_.push_back({shared(name), value}); }

    void open(std::string_view name)
    {
        open_.push_back({shared(name), {strings_.size(), numbers_.size(), bools_.size(), children_.size()}});
    }

    /// An element is open.
    void close()
    {
        OpenElement& innermost = open_.back();
        Qv::Ptr<Element> element = takeMembers(innermost.firstMembers);
        children_.push_back({std::move(innermost.name), std::move(element)});
        open_.pop_back();
    }

    /// The first child, or else an element with the attributes. Null when there is no child, string or number.
    /// No element is open.
    Qv::Ptr<Element> takeResult()
    {
        if (!children_.empty())
            return std::move(children_.front().value);
        return strings_.empty() && numbers_.empty() ? nullptr : takeMembers({});
    }

private:
    using String = WispenString<char>;

    /// A position in each stack.
    struct Marks {
        std::size_t strings, numbers, bools, children;
    };

    struct OpenElement {
        String name;
        Marks firstMembers;
    };

    static constexpr std::size_t kNameSlots = 256;

    template <class List>
    static void moveTail(List& stack, std::size_t first, List& list)
    {
        if (first == stack.size())
            return;
        auto const tail = stack.begin() + static_cast<std::ptrdiff_t>(first);
        list.assign(std::make_move_iterator(tail), std::make_move_iterator(stack.end()));
        stack.erase(tail, stack.end());
    }

    Qv::Ptr<Element> takeMembers(Marks const& first)
    {
        auto element = Qv::makePtr<Element>();
        moveTail(strings_, first.strings, element->strings_);
        moveTail(numbers_, first.numbers, element->numbers_);
        moveTail(bools_, first.bools, element->bools_);
        moveTail(children_, first.children, element->children_);
        return element;
    }

    /// Names that meet in a slot only displace each other, so no choice of names can slow the parser down.
    String shared(std::string_view name)
    {
        if (name.empty())
            return {};
        String& slot = recentNames_[std::hash<std::string_view>()(name) % kNameSlots];
        if (slot.view() != name)
            slot = String(name);
        return slot;
    }

    Element::List<String> strings_;
    Element::List<double> numbers_;
    Element::List<bool> bools_;
    Element::List<Qv::Ptr<Element>> children_;
    std::vector<OpenElement> open_;
    std::array<String, kNameSlots> recentNames_;
};

}  // namespace JSON::detail
