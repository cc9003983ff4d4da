#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

namespace Qv {

/// A name and its value, as in the line "name=value". Nothing is trimmed, quoted or escaped.
class RUV_EXPORT AttribValuePair {
public:
    static constexpr char kUsualSeparator = '=';

    AttribValuePair() = default;

    /// Splits at the first separator. Without one, the whole text is the name and the pair isn't valid.
    explicit AttribValuePair(WispenString<char> const& text, char separator = kUsualSeparator);

    AttribValuePair(WispenString<char> name, WispenString<char> value, char separator = kUsualSeparator);

    /// Whether there is a separator and a name. The value may be empty.
    bool valid() const noexcept { return separated_ && !name_.empty(); }

    WispenString<char> const& name() const noexcept { return name_; }
    WispenString<char> const& value() const noexcept { return value_; }

    /// The name, the separator and the value.
    [[nodiscard]] WispenString<char> asString(char separator) const;

    /// With the separator that the pair was made with.
    [[nodiscard]] WispenString<char> asString() const { return asString(separator_); }

    bool operator==(AttribValuePair const&) const = default;

private:
    WispenString<char> name_;
    WispenString<char> value_;
    char separator_ = kUsualSeparator;
    bool separated_ = false;
};

}  // namespace Qv
