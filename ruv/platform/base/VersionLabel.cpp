#include "ruv/platform/base/VersionLabel.h"

WispenString<wchar_t> Qv::getVersionLabel()
{
    return L"" RUV_VERSION;
}
