/*
 * Hands out new cookies and carries the legacy number sequence from one run to the next. The
 * constructor loads the next number through `init`, `cookieNum` advances it in memory only, and
 * `flush`, which the destructor also calls, puts it back in the file. `nextNumber_` and
 * `storedNumber_` differ just while there is something to write. The free functions at the end go
 * through the one shared jar.
 */
#include "ruv/misc/persist/CookieJar.h"

#include "ruv/misc/diagnostics/Log.h"
#include "ruv/misc/files/QvPaths.h"
#include "ruv/platform/base/NumberText.h"
#include "ruv/platform/base/TextEncoding.h"
#include "ruv/platform/os/FileReplacement.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iFileManager.h"

#include <cstdint>

namespace {

using Path = WispenString<wchar_t>;

constexpr unsigned kMaxBytesRead = 256;

/// Null unless it is open.
Qv::Ptr<iFile> openNumberFile(Path const& path)
{
    auto file = OS().files().openFile(path, iFile::readAccess, iFile::eOpenBehaviour::openExisting,
                                      iFile::eShareMode::none, iFile::kNoFlags);
    return file && file->isOpen() ? file : nullptr;
}

/// 0 when the file can't be read or doesn't begin with a number.
std::int64_t readNumber(Path const& path)
{
    auto const file = openNumberFile(path);
    if (!file)
        return 0;
    // One byte more than is read, and zeroed, so that the text is terminated even when the file
    // fills all 256 bytes.
    char text[kMaxBytesRead + 1] = {};
    if (file->read(text, kMaxBytesRead) == 0)
        return 0;
    return Qv::Int64FromWString(Qv::WStringFromAscii(text), 0);
}

bool writeNumber(Path const& path, int number)
{
    return replaceFile(path, Qv::StringFromInteger(number).view());
}

void warnOfMissingFile(Path const& path)
{
    LogBoth("******************************************\n\n");
    LogBoth(" WARNING!!! UNABLE TO FIND COOKIE NUMBER FILE\n");
    LogBoth(" in the current directory or (%ls)\n", path.c_str());
    LogBoth(" This WILL cause repeat cookies and missing shots.\n");
    LogBoth(" System will attempt to repair automatically\n\n");
    LogBoth("******************************************\n");
}

void warnOfFailedWrite(Path const& path)
{
    LogBoth("******************************************\n\n"
            "WARNING!!! UNABLE TO UPDATE COOKIE NUMBER FILE\n"
            "(%s)\n"
            " This WILL cause repeat cookies and missing shots.\n"
            " DO SOMETHING NOW!!!\n"
            " \n"
            " **************************************\n",
            toUTF8(path).c_str());
}

// Tries the type and sub-type on a throwaway cookie. Number 0 and the effects machine are within
// the limits, so only the two arguments can make it invalid, and this machine's number needn't be
// looked up.
bool suitsLegacyForm(CookieType type, int subType)
{
    return Cookie(type, 0, subType, Cookie::kEffectsMachine).valid();
}

}  // namespace

CookieJar& CookieJar::instance()
{
    static CookieJar jar;
    return jar;
}

Path CookieJar::getCookieDotNumPath()
{
    return getDefaultLocalProjectsDir() + L"cookie.num";
}

CookieJar::CookieJar()
{
    init();
}

CookieJar::~CookieJar()
{
    flush();
}

void CookieJar::init()
{
    Path const path = getCookieDotNumPath();
    if (readCookieNum(path))
        return;
    warnOfMissingFile(path);
    // Uses up 0, which leaves 1 as the next number and 0 as the stored one. As the two differ, the
    // next `flush` writes the file even if no cookie was made.
    cookieNum();
}

unsigned CookieJar::cookieNum()
{
    unsigned const number = nextNumber_++;
    // `number` itself is still handed out: 1679615 is returned, and 0 follows it.
    if (number >= unsigned{Cookie::kMaxNumber}) {
        LogBoth("CookieJar::cookieNum() : next Cookie number is too big! ...setting to zero\n");
        nextNumber_ = 0;
    }
    return number;
}

Cookie CookieJar::makeCookie(CookieType type, Cookie::eVersion version, int subType)
{
    // The UUID constructor validates nothing, so the invalid type has to be stopped here.
    if (type == CookieType::invalid)
        return {};
    if (version != Cookie::eVersion::legacy)
        return {type, Qv::UUID::generate(), subType};
    if (!suitsLegacyForm(type, subType))
        return {};
    return {type, static_cast<int>(cookieNum()), subType, Cookie::kUnknownMachine};
}

bool CookieJar::readCookieNum(Path const& path)
{
    std::int64_t const number = readNumber(path);
    // `readNumber` gives 0 on failure, so this one test covers a missing file, an unreadable one
    // and a number out of range.
    if (number < 1 || number > Cookie::kMaxNumber)
        return false;
    nextNumber_ = storedNumber_ = static_cast<unsigned>(number);
    return true;
}

void CookieJar::writeCookieNum(Path const& path)
{
    if (writeNumber(path, static_cast<int>(nextNumber_)))
        storedNumber_ = nextNumber_;
    else
        warnOfFailedWrite(path);
}

void CookieJar::flush()
{
    if (nextNumber_ != storedNumber_)
        writeCookieNum(getCookieDotNumPath());
}

Cookie newCookie(CookieType type, int subType)
{
    CookieJar& jar = CookieJar::instance();
    return jar.makeCookie(type, jar.getDefaultCookieVersion(), subType);
}

Cookie newContainerCookie()
{
    return newCookie(CookieType::container, 0);
}
