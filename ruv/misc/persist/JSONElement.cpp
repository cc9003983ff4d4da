#include "ruv/misc/persist/JSONElement.h"

#include "ruv/misc/persist/detail/JSONDocumentArena.h"

#include "ruv/platform/base/TextCase.h"
#include "ruv/platform/base/TextEncoding.h"

#include <algorithm>
#include <limits>

namespace JSON {

namespace {

constexpr double kNoNumber = -1;

/// Null when there is none.
template <class List>
auto const* findAttribute(List const& list, char const* name)
{
    std::string_view const wanted = name ? name : "";
    auto const found = std::find_if(
        list.begin(), list.end(), [&](auto const& entry) { return Qv::equalsIgnoringCase(entry.name.view(), wanted); });
    return found == list.end() ? nullptr : &found->value;
}

template <class List>
unsigned short countOf(List const& list)
{
    return static_cast<unsigned short>(std::min<std::size_t>(list.size(), std::numeric_limits<unsigned short>::max()));
}

template <class List>
WispenString<char> nameAt(List const& list, unsigned short index)
{
    return index < list.size() ? list[index].name : WispenString<char>();
}

}  // namespace

void* Element::operator new(std::size_t size)
{
    auto* const header = static_cast<BlockHeader*>(::operator new(sizeof(BlockHeader) + size));
    header->arena = nullptr;
    return header + 1;
}

void Element::operator delete(void* element) noexcept
{
    BlockHeader* const header = static_cast<BlockHeader*>(element) - 1;
    if (header->arena)
        header->arena->release();
    else
        ::operator delete(header);
}

void* Element::allocateIn(detail::DocumentArena& arena, std::size_t size)
{
    auto* const header = static_cast<BlockHeader*>(arena.allocate(sizeof(BlockHeader) + size));
    header->arena = &arena;
    return header + 1;
}

Element::~Element()
{
    while (!children_.empty())
        releaseSubtree(children_.takeLast());
}

/// Depth first, so that each element has lost its children when it is destroyed. One that others hold is only let go.
void Element::releaseSubtree(Qv::Ptr<Element> root) noexcept
{
    Qv::Ptr<Element> current = root.useCount() == 1 ? std::move(root) : nullptr;
    while (current) {
        if (current->children_.empty()) {
            current = std::move(current->parent_);
        } else if (Qv::Ptr<Element> child = current->children_.takeLast(); child.useCount() == 1) {
            child->parent_ = std::move(current);
            current = std::move(child);
        }
    }
}

void Element::addAttrib(WispenString<char> const& name, WispenString<char> const& value)
{
    strings_.push_back({name, value.view() == kNullText ? WispenString<char>() : value});
}

void Element::addAttrib(WispenString<char> const& name, char const* value)
{
    addAttrib(name, WispenString<char>(value));
}

void Element::addAttrib(WispenString<char> const& name, double value)
{
    numbers_.push_back({name, value});
}

void Element::addAttrib(WispenString<char> const& name, bool value)
{
    bools_.push_back({name, value});
}

Qv::Ptr<Element> Element::addChild(WispenString<char> const& name, Qv::Ptr<Element> child)
{
    if (!child)
        child = Qv::makePtr<Element>();
    children_.push_back({name, child});
    return child;
}

bool Element::hasString(char const* name) const
{
    return findAttribute(strings_, name) != nullptr;
}

WispenString<char> Element::getString(char const* name) const
{
    auto const* const value = findAttribute(strings_, name);
    return value ? *value : WispenString<char>();
}

WispenString<wchar_t> Element::getWString(char const* name) const
{
    return fromUTF8(getString(name));
}

bool Element::hasNum(char const* name) const
{
    return findAttribute(numbers_, name) != nullptr;
}

double Element::getNum(char const* name, double fallback) const
{
    auto const* const value = findAttribute(numbers_, name);
    return value ? *value : fallback;
}

bool Element::hasBool(char const* name) const
{
    return findAttribute(bools_, name) != nullptr;
}

bool Element::getBool(char const* name, bool fallback) const
{
    auto const* const value = findAttribute(bools_, name);
    return value ? *value : fallback;
}

Qv::Ptr<Element> Element::getChild(char const* name) const
{
    auto const found =
        std::find_if(children_.begin(), children_.end(), [name](auto const& entry) { return entry.name == name; });
    return found == children_.end() ? nullptr : found->value;
}

Qv::Ptr<Element> Element::getChild(WispenString<char> const& name) const
{
    return getChild(name.c_str());
}

Qv::Ptr<Element> Element::getChild(StdVector<WispenString<char>> const& path) const
{
    Qv::Ptr<Element> reached;
    for (auto const& name : path) {
        reached = reached ? reached->getChild(name) : getChild(name);
        if (!reached)
            break;
    }
    return reached;
}

unsigned short Element::getNumStringAttribs() const
{
    return countOf(strings_);
}

WispenString<char> Element::getString(unsigned short index) const
{
    return index < strings_.size() ? strings_[index].value : WispenString<char>();
}

WispenString<wchar_t> Element::getWString(unsigned short index) const
{
    return fromUTF8(getString(index));
}

WispenString<char> Element::getStringAttribName(unsigned short index) const
{
    return nameAt(strings_, index);
}

unsigned short Element::getNumNumericAttribs() const
{
    return countOf(numbers_);
}

double Element::getNum(unsigned short index) const
{
    return index < numbers_.size() ? numbers_[index].value : kNoNumber;
}

WispenString<char> Element::getNumericAttribName(unsigned short index) const
{
    return nameAt(numbers_, index);
}

unsigned short Element::getNumBoolAttribs() const
{
    return countOf(bools_);
}

bool Element::getBool(unsigned short index) const
{
    return index < bools_.size() && bools_[index].value;
}

WispenString<char> Element::getBoolAttribName(unsigned short index) const
{
    return nameAt(bools_, index);
}

unsigned short Element::getNumChildren() const
{
    return countOf(children_);
}

Qv::Ptr<Element> Element::getChild(unsigned short index) const
{
    return index < children_.size() ? children_[index].value : nullptr;
}

WispenString<char> Element::getChildName(unsigned short index) const
{
    return nameAt(children_, index);
}

std::vector<Qv::Ptr<Element>> Element::getChildren() const
{
    std::vector<Qv::Ptr<Element>> children;
    children.reserve(children_.size());
    for (auto const& entry : children_)
        children.push_back(entry.value);
    return children;
}

}  // namespace JSON
