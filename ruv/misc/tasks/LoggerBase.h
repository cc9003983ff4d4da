#pragma once

#include "ruv/misc/core/StdAllocator.h"
#include "ruv/misc/tasks/ProgressReportClient.h"
#include "ruv/platform/base/Export.h"

#include <atomic>
#include <cstdarg>
#include <cstdint>

/// Where long work says what it is doing: progress, and typed, indented lines that all end in `write`.
///
/// One thread at a time drives it, while any others read it.
class RUV_EXPORT LoggerBase : public ProgressReportClient {
public:
    enum class eOutputType : std::uint32_t {
        plain = 0,
        insignificant = 1,  ///< Left out of a log's tail.
        warning = 2,
        incidental = 3,
        error = 4,
        status = 5,
        result = 6,  ///< Like an error, makes a log worth showing.
        emphasised = 7,
        heading = 8,
        summary = 9,
    };

    /// One written line.
    struct Item : iObject {
        Item() = default;
        Item(WispenString<wchar_t> const& line, eOutputType outputType, std::uint16_t indent)
            : text(line), type(outputType), indentLevel(indent)
        {
        }

        WispenString<wchar_t> text;
        eOutputType type = eOutputType::plain;
        std::uint16_t indentLevel = 0;
    };

    /// What a line can point at: some targets, such as paths, under one description. It travels as text.
    class HyperLink {
    public:
        using Targets = StdVector<WispenString<wchar_t>>;

        HyperLink() = default;
        HyperLink(WispenString<wchar_t> const& description, Targets const& targets);
        HyperLink(WispenString<wchar_t> const& description, WispenString<wchar_t> const& target);

        /// Whether the target is JSON for the application to read: it starts with "{".
        static bool isInternal(WispenString<wchar_t> const& target);

        /// Whether the first target is internal.
        bool isInternal() const;

        /// JSON. Empty for a link without a description, whatever its targets.
        [[nodiscard]] WispenString<wchar_t> asString() const;

        /// A text that doesn't start with "{" is both description and target. Bad JSON gives an empty link.
        [[nodiscard]] static HyperLink fromString(WispenString<wchar_t> const& text);

        /// Without a description, the first target, followed by "..." when there are more.
        [[nodiscard]] WispenString<wchar_t> getDescription() const;

        Targets const& getTargets() const noexcept { return targets_; }

    private:
        Targets targets_;
        WispenString<wchar_t> description_;
    };

    /// A formatted line is cut after so many bytes.
    static constexpr unsigned kMaxFormattedLength = 1023;

    // Each formats UTF-8 text, and writes it as a line of its own type.
    [[gnu::format(printf, 2, 3)]] void Out(char const* format, ...);
    [[gnu::format(printf, 2, 3)]] void WarningOut(char const* format, ...);
    [[gnu::format(printf, 2, 3)]] void IncidentalOut(char const* format, ...);
    [[gnu::format(printf, 2, 3)]] void ErrorOut(char const* format, ...);
    [[gnu::format(printf, 2, 3)]] void setStatus(char const* format, ...);

    /// Writes nothing.
    [[gnu::format(printf, 2, 3)]] void DebugOut(char const*, ...) {}

    virtual void write(WispenString<wchar_t> const& text, eOutputType type) = 0;

    // For loggers that write to a file. Here there is none, and its name is empty.
    virtual void setFilename(WispenString<wchar_t>) {}
    virtual void setFilename(WispenString<wchar_t>, WispenString<wchar_t>) {}
    virtual void getFilename(WispenString<wchar_t>& name) { name.clear(); }

    std::uint16_t getIndentLevel() const noexcept { return indentLevel_; }
    virtual void setIndentLevel(unsigned short level) { indentLevel_ = level; }

    /// Stops at 0.
    virtual void decIndent();

    /// Wraps round after 65,535.
    virtual void incIndent() { ++indentLevel_; }

private:
    void writeFormatted(eOutputType type, char const* format, std::va_list arguments);

    std::atomic<std::uint16_t> indentLevel_ = 0;
};
