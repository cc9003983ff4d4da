#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

#include <cstdint>

/// A file's name, cut into a stem and the number that ends it: "/x/take012.wav" is "take", "012" and 12.
class RUV_EXPORT FileSequenceItemParser {
public:
    FileSequenceItemParser() = default;
    explicit FileSequenceItemParser(WispenString<wchar_t> const& path);

    /// The text without the digits that end it.
    [[nodiscard]] static WispenString<wchar_t> stripNumericSuffix(WispenString<wchar_t> const& text);

    WispenString<wchar_t> const& stem() const noexcept { return stem_; }
    WispenString<wchar_t> const& digits() const noexcept { return digits_; }

    /// 0 without digits, and the largest value when they don't fit.
    std::int64_t number() const noexcept { return number_; }

    /// Whether this has the same stem, in the same case, and the next number. Folder, width and extension don't count.
    [[nodiscard]] bool follows(FileSequenceItemParser const& previous) const;

private:
    WispenString<wchar_t> stem_;
    WispenString<wchar_t> digits_;
    std::int64_t number_ = 0;
};
