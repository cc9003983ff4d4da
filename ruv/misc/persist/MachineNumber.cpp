#include "ruv/misc/persist/MachineNumber.h"

#include "ruv/misc/config/RegistryConfig.h"
#include "ruv/misc/diagnostics/Log.h"
#include "ruv/misc/files/TextFile.h"
#include "ruv/misc/persist/Cookie.h"
#include "ruv/platform/base/Application.h"
#include "ruv/platform/base/Clock.h"
#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/base/NoDestructor.h"
#include "ruv/platform/base/NumberText.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iFileManager.h"
#include "ruv/platform/os/iShell.h"
#include "ruv/platform/os/iSystemInfo.h"

#include <array>
#include <cstdlib>
#include <tuple>

namespace {

constexpr int kNotFound = 0;
constexpr int kDefaultMachineNumber = 1;
constexpr int kNewNumberLimit = 2700;
constexpr unsigned kBytesRead = 33;

constexpr char kValueName[] = "machine.num";
constexpr wchar_t kFileName[] = L"machine.num";
constexpr wchar_t kSystemDriveFile[] = L"c:\\machine.num";
constexpr char kRegistryKey[] = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorivex\\Configuration";

int numberIn(WispenString<char> const& text)
{
    return static_cast<int>(Qv::UIntFromString(text, kNotFound));
}

Qv::Ptr<iFile> openToRead(WispenString<wchar_t> const& path, iFile::eShareMode share)
{
    auto const file =
        OS().files().openFile(path, iFile::readAccess, iFile::eOpenBehaviour::openExisting, share, iFile::kNoFlags);
    return file && file->isOpen() ? file : nullptr;
}

int randomMachineNumber()
{
    // Through 64 bits: the time is far beyond what a 32-bit conversion may be given.
    std::srand(static_cast<unsigned>(static_cast<std::int64_t>(msecsNow())));
    int number = kNotFound;
    while (!isValidMachineNum(number))
        number = std::rand() % kNewNumberLimit;
    return number;
}

// A failure shows when the file is read back.
void createNumberFile(WispenString<wchar_t> const& path)
{
    TextFile file(path, /*loadNow=*/false);
    file.appendLine(Qv::StringFromInteger(randomMachineNumber()));
    file.appendLine(WispenString<char>());  // Line ends are written only between lines.
    file.save({}, TextFile::eEOLStyle::crLf);
}

Qv::Ptr<iFile> openOwnNumberFile()
{
    iFileManager& files = OS().files();
    auto const folder =
        OS().shell().getFolderLocation(iShell::eFolderLocation::localState) + Qv::Application::instance().name();
    if (!files.fileExists(folder))
        std::ignore = files.createDirectory(folder);  // One that can't be made fails the opening below.

    auto const path = folder + files.getSeparator() + kFileName;
    if (!files.fileExists(path))
        createNumberFile(path);
    return openToRead(path, iFile::eShareMode::none);
}

Qv::Ptr<iFile> openNumberFile()
{
    for (wchar_t const* path : {kSystemDriveFile, kFileName}) {
        if (auto file = openToRead(path, iFile::eShareMode::read))
            return file;
    }
    return openOwnNumberFile();
}

int numberFromFile()
{
    if (auto const file = openNumberFile()) {
        std::array<char, kBytesRead> bytes;
        unsigned const count = file->read(bytes.data(), kBytesRead);
        if (int const number = numberIn({bytes.data(), count}); isValidMachineNum(number))
            return number;
    }
    LogBoth("\n"
            "*********************************************************\n"
            "***                                                   ***\n"
            "***  !! WARNING !!  Cannot find valid Machine Number. ***\n"
            "***                                                   ***\n"
            "***  You are strongly advised to ABORT and get help.  ***\n"
            "***                                                   ***\n"
            "*********************************************************\n"
            "\n");
    return kNotFound;
}

}  // namespace

bool isValidMachineNum(int number) noexcept
{
    return number >= 1 && number <= Cookie::kMaxMachineNumber && number != Cookie::kEffectsMachine;
}

int our_machine_number_get_from_file()
{
    int number = GlobalConfig().getValue(kValueName, kNotFound);
    if (number == kNotFound)
        number = numberIn(OS().systemInfo().readRegistry(kRegistryKey, kValueName, "wow32"));
    if (number == kNotFound)
        number = numberFromFile();

    if (isValidMachineNum(number))
        return number;
    LogBoth("invalid machine number (%d), resetting to default\n", number);
    return kNotFound;
}

constinit std::atomic<int> Cookie::localMachineNumber_ = kUnknownMachine;

int Cookie::getLocalMachineNumber()
{
    if (int const cached = localMachineNumber_; isValidMachineNum(cached))
        return cached;

    static NoDestructor<CriticalSection> lookupLock("machine number");
    ScopedLock const held(*lookupLock);
    if (!isValidMachineNum(localMachineNumber_)) {
        int const found = our_machine_number_get_from_file();
        localMachineNumber_ = found != kNotFound ? found : kDefaultMachineNumber;
    }
    return localMachineNumber_;
}
