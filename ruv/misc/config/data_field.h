#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/core/iObject.h"
#include "ruv/platform/base/Export.h"

#include <iosfwd>
#include <utility>

class PStream;

/// A value that stores itself as lines of a text stream. One thread at a time.
class RUV_EXPORT data_field : public iObject {
public:
    /// What the library's fields always give: ask the stream whether it has failed.
    static constexpr int kDone = 1;

    virtual int read(std::ifstream* stream) = 0;
    virtual int write(std::ofstream* stream) = 0;
};

/// A number: one line with eight decimals, or eight bytes of an object stream.
class RUV_EXPORT tc_field : public data_field {
public:
    explicit tc_field(double value = 0) : value_(value) {}

    double value() const noexcept { return value_; }
    void set(double value) noexcept { value_ = value; }

    /// A line that starts with no number leaves the value alone.
    int read(std::ifstream* stream) override;
    int write(std::ofstream* stream) override;

    void pack(PStream& stream) const;

    /// Where the data ends early, the value is 0 and the stream has `failed()`.
    void unpack(PStream& stream, unsigned char version);

private:
    double value_;
};

/// A text that survives being stored in lines, whatever it holds.
///
/// The line forms state the text's length, and are cut or padded to it when read, as by `sgetestring`.
class RUV_EXPORT strp_field : public data_field {
public:
    strp_field() = default;
    explicit strp_field(WispenString<char> text) : text_(std::move(text)) {}

    WispenString<char> const& text() const noexcept { return text_; }
    void set(WispenString<char> text) noexcept { text_ = std::move(text); }

    /// One line that can be a `configb` value: "5 0 0 hello". A text with CR, LF or white space at its end is escaped,
    /// which the third number says: "3 0 1 hi\040".
    [[nodiscard]] WispenString<char> getPersistableString() const;

    /// Reads that form. Anything else gives the empty text.
    int read(char const* form);

    /// A line "5 0" with the length, then, unless that is 0, a line with the escaped text.
    int read(std::ifstream* stream) override;
    int write(std::ofstream* stream) override;

    /// The text and a terminator.
    void pack(PStream& stream) const;

    /// Where the data ends early, the text is empty and the stream has `failed()`.
    void unpack(PStream& stream, unsigned char version);

private:
    WispenString<char> text_;
};
