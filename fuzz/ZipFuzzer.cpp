// Any archive is safe to extract, and writes nothing outside the folder that it is extracted to.
#include "fuzz/support/FuzzSandbox.h"
#include "ruv/misc/files/ArchiveReader.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    auto const archive = fuzz::fileHolding(L"in.zip", data, size);
    auto const folder = fuzz::scratchFolder() + L"out";
    (void)QvDataCompression::ArchiveReader::read(archive, folder);

    fs::path const scratch(fuzz::scratchFolder().c_str());
    for (auto const& entry : fs::directory_iterator(scratch))
        if (entry.path().filename() != "in.zip" && entry.path().filename() != "out")
            __builtin_trap();
    fs::remove_all(fs::path(folder.c_str()));
    return 0;
}
