/*
 * Stores the time and text of a watched location along with the fields of its base class, and
 * reads them back.
 */
#include "ruv/misc/files/WatchFolder.h"

namespace {

constexpr char kModTimeKey[] = "ModTime";
constexpr char kQCKey[] = "QC";

constexpr double kStoredUnknownModTime = -1;

/// Times are written as signed numbers, so the upper half of their range comes back negative.
std::uint64_t modTimeFromStored(double stored)
{
    // Both bounds are powers of two, so they are exact as doubles. NaN fails both tests below and
    // ends as unknown.
    constexpr double kLowestSigned = -0x1p63;
    constexpr double kEndOfUnsigned = 0x1p64;
    if (stored >= 0 && stored < kEndOfUnsigned)
        return static_cast<std::uint64_t>(stored);
    // Goes through the signed type, as casting a negative double straight to unsigned is
    // undefined. A stored -1 becomes all ones, `kUnknownModTime`.
    if (stored < 0 && stored >= kLowestSigned)
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(stored));
    return WatchFolder::kUnknownModTime;
}

}  // namespace

void WatchFolder::write(JSON::Builder& builder) const
{
    NamedFileLocation::write(builder);
    builder.add(kModTimeKey, static_cast<long>(modTime_));
    if (!qc_.empty())
        builder.add(kQCKey, qc_, true);
}

bool WatchFolder::read(Qv::Ptr<JSON::Element> const& element)
{
    if (!NamedFileLocation::read(element))
        return false;
    modTime_ = modTimeFromStored(element->getNum(kModTimeKey, kStoredUnknownModTime));
    qc_ = element->getString(kQCKey);
    return true;
}
