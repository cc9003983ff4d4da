/*
 * Writes and reads whole files through the standard library, in binary, so that bytes pass
 * unchanged.
 */
#include "tests/support/WholeFile.h"

#include "ruv/platform/os/NativePath.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace support {

WispenString<wchar_t> writeFile(WispenString<wchar_t> const& path, std::string_view bytes)
{
    // Absolute, so that even a bare file name has a parent folder to create.
    std::filesystem::path const native = std::filesystem::absolute(toNativePath(path));
    std::filesystem::create_directories(native.parent_path());
    // The flush brings a write error to light while the stream's state can still be tested.
    if (!(std::ofstream(native, std::ios::binary) << bytes << std::flush))
        throw std::runtime_error("Can't write " + native.string());
    return path;
}

std::string readFile(WispenString<wchar_t> const& path)
{
    std::ifstream const file(toNativePath(path), std::ios::binary);
    if (!file)
        throw std::runtime_error("Can't read " + toNativePath(path));
    std::ostringstream bytes;
    // An empty file sets the fail bit of `bytes`, yet `str()` still gives an empty string.
    bytes << file.rdbuf();
    return bytes.str();
}

}  // namespace support
