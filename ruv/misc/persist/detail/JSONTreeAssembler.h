#pragma once

#include "ruv/misc/persist/JSONElement.h"
#include "ruv/misc/persist/detail/JSONDocumentArena.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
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
        WispenString<char>& slot = slots_[slotOf(text)];
        if (slot.view() != text)
            slot = WispenString<char>(text);
        return slot;
    }

private:
    /// From the length and the first and last eight characters: names and short values mostly differ there, and
    /// looking at all of them costs more than the sharing saves.
    std::size_t slotOf(std::string_view text) const noexcept
    {
        std::uint64_t const mixed =
            (edge(text.substr(0, 8)) * 0x9E37'79B9'7F4A'7C15u) ^
            (edge(text.substr(text.size() - std::min<std::size_t>(8, text.size()))) + text.size());
        return static_cast<std::size_t>((mixed * 0xC2B2'AE3D'27D4'EB4Fu) >> 56) % slots_.size();
    }

    /// Up to eight characters as one number.
    static std::uint64_t edge(std::string_view text) noexcept
    {
        std::uint64_t bits = 0;
        if (text.size() == sizeof(bits))
            std::memcpy(&bits, text.data(), sizeof(bits));
        else
            for (char const c : text)
                bits = bits << 8 | static_cast<unsigned char>(c);
        return bits;
    }

    std::array<WispenString<char>, 256> slots_;
};

/// Makes a tree from the members of a document, given in the order of its text.
///
/// The members of all open elements wait in one stack for each kind. An element is made when it closes, in one block
/// with its lists, in the document's arena. Names and short values that repeat mostly share one buffer.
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
        auto* const block = static_cast<std::byte*>(Element::allocateIn(arena_.get(), sizeof(Element) + listBytes));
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

    /// The parser's hold on the arena, given back after every element that it still holds.
    class ArenaHold {
    public:
        ArenaHold() : arena_(DocumentArena::create()) {}
        ArenaHold(ArenaHold const&) = delete;
        ArenaHold& operator=(ArenaHold const&) = delete;
        ~ArenaHold() { arena_->release(); }

        DocumentArena& get() const noexcept { return *arena_; }

    private:
        DocumentArena* arena_;
    };

    ArenaHold arena_;  // First, so that it goes last.
    Stack<String> strings_;
    Stack<double> numbers_;
    Stack<bool> bools_;
    Stack<Qv::Ptr<Element>> children_;
    std::vector<OpenElement> open_;
    RecentStrings recentNames_;
    RecentStrings recentValues_;
};

}  // namespace JSON::detail
