#include "ruv/misc/config/UIString.h"

#include "ruv/misc/config/ResourceStrings.h"

WispenString<wchar_t> const& UIString::resolve() const
{
    if (text.empty() && id != ResId::none)
        text = paddedResourceStrW(id, nullptr, (flags & kEllipsis) ? L".." : nullptr, format);
    return text;
}
