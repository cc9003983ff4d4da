#include "ruv/platform/base/PrivateLocale.h"

locale_t Qv::privateLocale()
{
    static locale_t const locale = [] {
        locale_t const utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
        return utf8 ? utf8 : newlocale(LC_ALL_MASK, "C", nullptr);
    }();
    return locale;
}
