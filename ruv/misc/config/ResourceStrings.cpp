#include "ruv/misc/config/ResourceStrings.h"

#include "ruv/misc/config/Localisation.h"
#include "ruv/platform/base/Application.h"
#include "ruv/platform/base/NoDestructor.h"
#include "ruv/platform/base/NumberText.h"
#include "ruv/platform/base/TextCase.h"
#include "ruv/platform/base/TextEncoding.h"

#include <utility>

namespace {

constexpr ResId kFirstDayText{10096};
constexpr int kDaysInAWeek = 7;
constexpr ResId kFirstMonthText{10103};
constexpr int kMonthsInAYear = 12;

ResId textOf(QvResult result)
{
    return static_cast<ResId>(result);
}

template <class T>
WispenString<T> withFirstRaised(WispenString<T> text)
{
    if (!text.empty())
        text.setAt(0, Qv::toUpper(text[0]));
    return text;
}

template <class T>
WispenString<T> withWordsRaised(WispenString<T> text)
{
    for (unsigned i = 0; i < text.size(); ++i) {
        if (i == 0 || text[i - 1] == ' ')
            text.setAt(i, Qv::toUpper(text[i]));
    }
    return text;
}

template <class T>
WispenString<T> styled(WispenString<T> text, ResStrFmt format)
{
    switch (format) {
    case ResStrFmt::lowerCase:
        return Qv::toLower(std::move(text));
    case ResStrFmt::upperCase:
        return Qv::toUpper(std::move(text));
    case ResStrFmt::sentenceCase:
        return withFirstRaised(Qv::toLower(std::move(text)));
    case ResStrFmt::raiseFirst:
        return withFirstRaised(std::move(text));
    case ResStrFmt::titleCase:
        return withWordsRaised(Qv::toLower(std::move(text)));
    case ResStrFmt::raiseWords:
        return withWordsRaised(std::move(text));
    default:
        return text;
    }
}

template <class T>
WispenString<T> padded(T const* prefix, WispenString<T> text, T const* suffix)
{
    if (prefix)
        text = prefix + text;
    if (suffix)
        text += suffix;
    return text;
}

Vector<WispenString<char>> idsAsText(ResId first, int count)
{
    Vector<WispenString<char>> ids;
    for (int i = 0; i < count; ++i)
        ids.add(Qv::StringFromInteger(static_cast<int>(first) + i));
    return ids;
}

}  // namespace

WispenString<wchar_t> resourceStrW(ResId id)
{
    if (id == ResId::none)
        static_cast<void>(Qv::Localisation::getStringTable());
    return resourceStrW(id, ResStrFmt::unchanged);
}

WispenString<wchar_t> resourceStrW(ResId id, ResStrFmt format)
{
    if (id == ResId::none)
        return {};
    auto text = Qv::Localisation::findDisplayText(id);
    return text ? styled(std::move(*text), format) : L"NOT FOUND!";
}

WispenString<char> resourceStr(ResId id, ResStrFmt format)
{
    return toUTF8(format == ResStrFmt::unchanged ? resourceStrW(id) : resourceStrW(id, format));
}

WispenString<wchar_t> resourceStrW(QvResult result)
{
    return resourceStrW(textOf(result));
}

WispenString<wchar_t> resourceStrW(QvResult result, ResStrFmt format)
{
    return resourceStrW(textOf(result), format);
}

WispenString<char> resourceStr(QvResult result, ResStrFmt format)
{
    return toUTF8(resourceStrW(result, format));
}

WispenString<wchar_t> paddedResourceStrW(ResId id, wchar_t const* prefix, wchar_t const* suffix, ResStrFmt format)
{
    return padded(prefix, resourceStrW(id, format), suffix);
}

WispenString<char> paddedResourceStr(ResId id, char const* prefix, char const* suffix)
{
    return padded(prefix, resourceStr(id), suffix);
}

UIString ellipsisResourceStrW(ResId id, ResStrFmt format)
{
    return {id, format, UIString::kEllipsis};
}

WispenString<wchar_t> makeProductSpecific(WispenString<wchar_t> const& text)
{
    return text.substitute(L"$PRODUCTNAME$", Qv::Application::instance().productName());
}

WispenString<wchar_t> makeProductSpecific(ResId id)
{
    return makeProductSpecific(resourceStrW(id));
}

WispenString<char> formatString(WispenString<char> text, ResStrFmt format)
{
    return styled(std::move(text), format);
}

WispenString<wchar_t> formatString(WispenString<wchar_t> const& text, ResStrFmt format)
{
    return styled(text, format);
}

Vector<WispenString<char>> const& getDays()
{
    static NoDestructor<Vector<WispenString<char>>> const days(idsAsText(kFirstDayText, kDaysInAWeek));
    return *days;
}

Vector<WispenString<char>> const& getMonths()
{
    static NoDestructor<Vector<WispenString<char>>> const months(idsAsText(kFirstMonthText, kMonthsInAYear));
    return *months;
}
