#pragma once

#include "ruv/misc/core/StdAllocator.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/core/iObject.h"
#include "ruv/misc/persist/detail/JSONEntryList.h"

#include <cstddef>
#include <vector>

namespace JSON {

namespace detail {
class DocumentArena;
class Renderer;
class TreeAssembler;
}  // namespace detail

/// A JSON object or array in memory: four lists of named entries (strings, numbers, booleans and children), each in
/// the order of insertion. The members of an array have empty names, so an array can't be told from an object.
///
///     if (auto const clip = JSON::parse(text))
///         setSpeed(clip->getNum("speed", 1.0));
///
/// A lookup by name finds the first match. Attributes' names ignore ASCII letter case; children's don't. A null name
/// is the empty name. Counts stop at 65,535: later entries are found by name, and by `getChildren`.
///
/// Any threads may read a tree at once, but adding to an element must not overlap another use of it. A tree may be of
/// any depth, and a child that a caller holds outlives the rest; a parsed one keeps its document's memory till then.
class Element final : public iObject {
public:
    Element() = default;
    Element(Element const&) = delete;
    Element& operator=(Element const&) = delete;
    ~Element() override;

    // The block of a parsed element is larger than the class and lies in its document's arena, so each block starts
    // with a header that says where it came from.
    static void* operator new(std::size_t size);
    static void operator delete(void* element) noexcept;

    // Adding. Nothing is replaced: a name may occur many times.

    /// The value "null" is stored as the empty string, which is what a JSON null reads as.
    void addAttrib(WispenString<char> const& name, WispenString<char> const& value);
    void addAttrib(WispenString<char> const& name, char const* value);
    void addAttrib(WispenString<char> const& name, double value);
    void addAttrib(WispenString<char> const& name, bool value);

    /// Gives the child, which is a new empty element when `child` is null. No element may come to contain itself.
    Qv::Ptr<Element> addChild(WispenString<char> const& name, Qv::Ptr<Element> child = nullptr);

    // By name. What is absent gives the empty string, the fallback or null.

    [[nodiscard]] bool hasString(char const* name) const;
    [[nodiscard]] WispenString<char> getString(char const* name) const;
    [[nodiscard]] WispenString<wchar_t> getWString(char const* name) const;

    [[nodiscard]] bool hasNum(char const* name) const;
    [[nodiscard]] double getNum(char const* name, double fallback) const;

    [[nodiscard]] bool hasBool(char const* name) const;
    [[nodiscard]] bool getBool(char const* name, bool fallback) const;

    [[nodiscard]] Qv::Ptr<Element> getChild(char const* name) const;
    [[nodiscard]] Qv::Ptr<Element> getChild(WispenString<char> const& name) const;

    /// Follows the names from child to child. Null for an empty path.
    [[nodiscard]] Qv::Ptr<Element> getChild(StdVector<WispenString<char>> const& path) const;

    // By index. Past the end, these give the empty string, -1, false or null.

    [[nodiscard]] unsigned short getNumStringAttribs() const;
    [[nodiscard]] WispenString<char> getString(unsigned short index) const;
    [[nodiscard]] WispenString<wchar_t> getWString(unsigned short index) const;
    [[nodiscard]] WispenString<char> getStringAttribName(unsigned short index) const;

    [[nodiscard]] unsigned short getNumNumericAttribs() const;
    [[nodiscard]] double getNum(unsigned short index) const;
    [[nodiscard]] WispenString<char> getNumericAttribName(unsigned short index) const;

    [[nodiscard]] unsigned short getNumBoolAttribs() const;
    [[nodiscard]] bool getBool(unsigned short index) const;
    [[nodiscard]] WispenString<char> getBoolAttribName(unsigned short index) const;

    [[nodiscard]] unsigned short getNumChildren() const;
    [[nodiscard]] Qv::Ptr<Element> getChild(unsigned short index) const;
    [[nodiscard]] WispenString<char> getChildName(unsigned short index) const;
    [[nodiscard]] std::vector<Qv::Ptr<Element>> getChildren() const;

private:
    friend class detail::Renderer;
    friend class detail::TreeAssembler;

    /// The text of a string attribute that is stored as the empty string.
    static constexpr std::string_view kNullText = "null";

    static void releaseSubtree(Qv::Ptr<Element> root) noexcept;

    /// Where the block of an element comes from: null for the heap.
    struct alignas(std::max_align_t) BlockHeader {
        detail::DocumentArena* arena;
    };

    /// For `size` bytes, of which the element is the first, in the arena. Throws `Qv::Exception::BadAlloc`.
    static void* allocateIn(detail::DocumentArena& arena, std::size_t size);

    detail::EntryList<WispenString<char>> strings_;
    detail::EntryList<double> numbers_;
    detail::EntryList<bool> bools_;
    detail::EntryList<Qv::Ptr<Element>> children_;
    Qv::Ptr<Element> parent_;  // Only while a tree is destroyed, which so needs neither recursion nor memory.
};

}  // namespace JSON
