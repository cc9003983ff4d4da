#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

class TextFile;

/// Writes the printable "Keyboard Shortcuts" page, in HTML. Each call appends one line, with line feeds inside it.
///
///     MappingManagerReporter::addPreamble(page, getUserName());
///     MappingManagerReporter::startCategory(page, "Playback");
///     MappingManagerReporter::addRow(page, record.displayName(), keyToString(event, false));
///     MappingManagerReporter::endCategory(page);
///
/// Narrow texts are UTF-8. A line feed in a cell or a category's name starts a new paragraph. Nothing is escaped, so a
/// text may hold markup: whether '<', '>' and '&' are escaped first is the caller's choice. So are the closing tags.
class RUV_EXPORT MappingManagerReporter {
public:
    using Text = WispenString<char>;
    using WideText = WispenString<wchar_t>;

    MappingManagerReporter() = delete;

    /// The page's head and title. The logo is the application's own "Icons/logo-2x.png" in the shared data folder.
    static void addPreamble(TextFile& file, Text const& subtitle);

    static void startCategory(TextFile& file, Text const& name);
    static void endCategory(TextFile& file);

    static void addRow(TextFile& file, Text const& left, Text const& right);
    static void addRow(TextFile& file, WideText const& left, WideText const& right);
    static void addRow(TextFile& file, Text const& left, Text const& middle, Text const& right);
    static void addRow(TextFile& file, WideText const& left, WideText const& middle, WideText const& right);

    static void addHeaderRow(TextFile& file, Text const& left, Text const& middle, Text const& right);
    static void addHeaderRow(TextFile& file, WideText const& left, WideText const& middle, WideText const& right);
};

/// The name of the user who is logged in, in UTF-8.
[[nodiscard]] RUV_EXPORT WispenString<char> getUserName();
