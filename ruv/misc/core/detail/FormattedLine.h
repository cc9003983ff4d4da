#pragma once

#include "ruv/platform/base/PrivateLocale.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <type_traits>

namespace Qv::detail {

/// A printf-style text, formatted on the stack and independently of the process's locale.
template <class T>
class FormattedLine {
public:
    /// In characters, with the terminator.
    static constexpr int kCapacity = 2048;

    FormattedLine(T const* format, std::va_list arguments)
    {
        ScopedPrivateLocale const locale;
        if (!format)
            length_ = 0;
        else if constexpr (std::is_same_v<T, char>)
            length_ = std::vsnprintf(text_.data(), text_.size(), format, arguments);
        else
            length_ = std::vswprintf(text_.data(), text_.size(), format, arguments);
        if (length_ <= 0)
            text_.front() = T();
    }

    /// False when the text is empty, doesn't fit or couldn't be formatted.
    bool isWhole() const { return length_ > 0 && length_ < kCapacity; }

    /// A narrow text that doesn't fit is cut.
    T const* c_str() const { return text_.data(); }

private:
    std::array<T, kCapacity> text_;
    int length_;
};

}  // namespace Qv::detail
