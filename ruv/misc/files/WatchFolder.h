#pragma once

#include "ruv/misc/files/NamedFileLocation.h"
#include "ruv/platform/base/Export.h"

#include <cstdint>
#include <utility>

/// A location that the application watches, with what it remembers about it. The class itself watches nothing.
class RUV_EXPORT WatchFolder : public NamedFileLocation {
public:
    /// The time at first, and after reading one that is missing or out of range. Stored as -1.
    static constexpr std::uint64_t kUnknownModTime = ~std::uint64_t{0};

    using NamedFileLocation::NamedFileLocation;

    /// In the application's own unit. JSON numbers are read as `double`, so one beyond 2^53 comes back rounded.
    std::uint64_t modTime() const noexcept { return modTime_; }
    void setModTime(std::uint64_t time) noexcept { modTime_ = time; }

    /// A text that means something only to the application.
    WispenString<char> const& qc() const noexcept { return qc_; }
    void setQC(WispenString<char> text) noexcept { qc_ = std::move(text); }

    void write(JSON::Builder& builder) const override;

    /// When the location can't be read, the time and the text stay as they were.
    bool read(Qv::Ptr<JSON::Element> const& element) override;

private:
    std::uint64_t modTime_ = kUnknownModTime;
    WispenString<char> qc_;
};
