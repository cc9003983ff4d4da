#include "ruv/misc/files/PathFunctions.h"

#include "ruv/platform/base/TextCase.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iFileManager.h"

#include <algorithm>
#include <cwctype>

namespace {

using Path = WispenString<wchar_t>;

wchar_t separator()
{
    return OS().files().getSeparator();
}

/// Just past the last separator, or 0.
unsigned startOfName(Path const& path)
{
    unsigned const last = path.rfind(separator());
    return last == Path::npos ? 0 : last + 1;
}

unsigned firstDotOfName(Path const& path)
{
    return path.find(L'.', startOfName(path));
}

Path extensionAt(Path const& path, unsigned dot, bool withDot)
{
    return dot == Path::npos ? Path() : path.substr(withDot ? dot : dot + 1);
}

}  // namespace

Path joinPaths(Path const& first, Path const& second)
{
    Path joined = first.empty() ? first + separator() : tidyPath(first);
    bool const bringsSeparator = second.size() > 1 && second[0] == separator();
    joined += second.view().substr(bringsSeparator ? 1 : 0);
    return joined;
}

Path tidyPath(Path const& path)
{
    return path.empty() || path.view().ends_with(separator()) ? path : path + separator();
}

Path stripFinalSeparator(Path const& path)
{
    return path.view().ends_with(separator()) ? path.substr(0, path.size() - 1) : path;
}

Path stripPath(Path const& path)
{
    return path.substr(startOfName(path));
}

Path getPath(Path const& path)
{
    return path.substr(0, startOfName(path));
}

Path getParentFolder(Path const& path)
{
    return getPath(stripFinalSeparator(path));
}

Path stripExtension(Path const& path)
{
    return path.substr(0, path.rfind(L'.'));
}

Path stripExtensions(Path const& path)
{
    return path.substr(0, firstDotOfName(path));
}

Path getExtension(Path const& path, bool withDot)
{
    return extensionAt(path, path.rfind(L'.'), withDot);
}

Path getExtensions(Path const& path, bool withDot)
{
    return extensionAt(path, firstDotOfName(path), withDot);
}

Path stripPathAndExt(Path const& path)
{
    return stripExtension(stripPath(path));
}

Path stripNumericSuffix(Path const& name)
{
    unsigned length = name.size();
    while (length > 0 && std::iswdigit(static_cast<std::wint_t>(name[length - 1])))
        --length;
    return name.substr(0, length);
}

Path getDrive(Path const& path)
{
    return path.find(L':') == 1 ? path.substr(0, 2) : Path();
}

Path fixForeignOSFileName(Path const& path)
{
    return separator() == L'\\' ? path.substitute(L"/", L"\\") : path.substitute(L"\\", L"/");
}

bool isFileOfType(Path const& path, std::span<Path const> extensions)
{
    Path const extension = getExtension(path, false);
    return std::ranges::any_of(
        extensions, [&](Path const& listed) { return Qv::equalsIgnoringCase(extension.view(), listed.view()); });
}

bool isFileOfType(Path const& path, std::initializer_list<Path> extensions)
{
    return isFileOfType(path, std::span(extensions));
}

bool comparePaths(Path const& a, Path const& b)
{
    if (a.size() == b.size())
        return a == b;
    Path::View const shorter = (a.size() < b.size() ? a : b).view();
    Path::View const longer = (a.size() < b.size() ? b : a).view();
    return longer.size() == shorter.size() + 1 && longer.ends_with(separator()) && longer.starts_with(shorter);
}
