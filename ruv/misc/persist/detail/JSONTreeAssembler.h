#pragma once

#include "ruv/misc/persist/JSONElement.h"

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace JSON::detail {

/// Gives equal texts one buffer, as long as they recur soon enough. Texts that meet in a slot only displace each other,
/// so no choice of texts can slow it down.
class RecentStrings {
public:
    WispenString<char> share(std::string_view text)
    {
        if (text.empty())
            return {};
        WispenString<char>& slot = slots_[std::hash<std::string_view>()(text) % slots_.size()];
        if (slot.view() != text)
            slot = WispenString<char>(text);
        return slot;
    }

private:
    std::array<WispenString<char>, 256> slots_;
};

/// Makes a tree from the members of a document, given in the order of its text.
///
/// The members of all open elements wait in one stack for each kind. An element is made when it closes, in one block
/// with its lists. Names and short values that repeat mostly share one buffer.
class TreeAssembler {
public:
    /// The number of open elements.
    std::size_t depth() const noexcept { return open_.size(); }

    void addString(std::string_view name, std::string_view value)
    {
        strings_.push_back({recentNames_.share(name), storedValue(value)});
    }
    void addNumber(std::string_view name, double value) { numbers_.push_back({recentNames_.share(name), value}); }
    void addBool(std::string_view name, bool value) { bools_.push_back({recentNames_.share(name), value}); }

    void open(std::string_view name)
    {
        open_.push_back(
            {recentNames_.share(name), {strings_.size(), numbers_.size(), bools_.size(), children_.size()}});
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

    template <class T>
    using Stack = std::vector<Entry<T>>;

    static constexpr std::size_t kLongestSharedValue = 15;

    template <class T>
    static std::size_t bytesFrom(Stack<T> const& stack, std::size_t first)
    {
        return (stack.size() - first) * sizeof(Entry<T>);
    }

    template <class T>
    static std::byte* moveTail(Stack<T>& stack, std::size_t first, EntryList<T>& list, std::byte* room)
    {
        room = list.startIn(room, std::span(stack).subspan(first));
        stack.resize(first);
        return room;
    }

    Qv::Ptr<Element> takeMembers(Marks const& first)
    {
        std::size_t const listBytes = bytesFrom(strings_, first.strings) + bytesFrom(numbers_, first.numbers) +
                                      bytesFrom(bools_, first.bools) + bytesFrom(children_, first.children);
        auto* const block = static_cast<std::byte*>(Element::operator new(sizeof(Element) + listBytes));
        auto* const element = ::new (block) Element;
        std::byte* room = block + sizeof(Element);
        room = moveTail(strings_, first.strings, element->strings_, room);
        room = moveTail(numbers_, first.numbers, element->numbers_, room);
        room = moveTail(bools_, first.bools, element->bools_, room);
        moveTail(children_, first.children, element->children_, room);
        return element;
    }

    String storedValue(std::string_view value)
    {
        if (value == Element::kNullText)
            return {};
        return value.size() <= kLongestSharedValue ? recentValues_.share(value) : String(value);
    }

    Stack<String> strings_;
    Stack<double> numbers_;
    Stack<bool> bools_;
    Stack<Qv::Ptr<Element>> children_;
    std::vector<OpenElement> open_;
    RecentStrings recentNames_;
    RecentStrings recentValues_;
};

}  // namespace JSON::detail
