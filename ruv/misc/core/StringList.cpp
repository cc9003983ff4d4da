#include "ruv/misc/core/StringList.h"

#include "ruv/misc/core/GrowString.h"
#include "ruv/platform/base/PrivateLocale.h"

#include <strings.h>

namespace {

int compareSlotsIgnoringCase(void const* a, void const* b)
{
    auto const* first = static_cast<StringRec const*>(*static_cast<ArrayRec const* const*>(a));
    auto const* second = static_cast<StringRec const*>(*static_cast<ArrayRec const* const*>(b));
    return caseInsensitiveCompare(&first, &second);
}

}  // namespace

int StringRec::compare(ArrayRec const& other) const
{
    return text.compare(static_cast<StringRec const&>(other).text.c_str());
}

void StringRec::printOn(GrowString& out) const
{
    out << text.c_str();
}

int caseInsensitiveCompare(StringRec const** a, StringRec const** b)
{
    return strcasecmp_l((*a)->text.c_str(), (*b)->text.c_str(), Qv::privateLocale());
}

StringList::StringList()
{
    ownsRecords(true);
}

StringList::StringList(StringList const& other) : StringList()
{
    *this = other;
}

StringList& StringList::operator=(StringList const& other)
{
    if (this == &other)
        return *this;
    clear();
    for (unsigned i = 0; i < other.size(); ++i)
        add(other.get(i));
    return *this;
}

void StringList::setSortMode(SortMode mode)
{
    overrideCompareFn(mode == SortMode::caseInsensitive ? compareSlotsIgnoringCase : nullptr);
}

unsigned StringList::add(WispenString<char> const& text)
{
    sizeFor(size() + 1);  // First, so that adding can't fail once the record is made.
    return add(new StringRec(text));
}

void StringList::storeText(char const* first, char const* last)
{
    bool const hasText = first && last && last >= first;
    add(hasText ? WispenString<char>(first, last - first + 1) : WispenString<char>());
}

void StringList::buildFromBuffer(char const* buffer, unsigned size)
{
    if (buffer)
        Qv::forEachLine({buffer, size}, [this](std::string_view line) { add(WispenString<char>(line)); });
}

WispenString<char> StringList::get(unsigned index) const
{
    return index < size() ? record(index)->text : WispenString<char>();
}

void StringList::set(unsigned index, WispenString<char> const& text)
{
    if (index < size())
        record(index)->text = text;
}

unsigned StringList::indexOf(WispenString<char> const& text) const
{
    for (unsigned i = 0; i < size(); ++i) {
        if (record(i)->text == text)
            return i;
    }
    return npos;
}
