// The operations of `EditorPreferences` that carry preferences and key assignments to another installation.

#include "ruv/misc/commands/KeybindingManager.h"
#include "ruv/misc/config/EditorPreferences.h"
#include "ruv/misc/files/TextFile.h"
#include "ruv/platform/base/AttribValuePair.h"
#include "ruv/platform/base/WhiteSpace.h"

#include <algorithm>

namespace {

using Text = EditorPreferences::Text;
using Pair = iSettings::NameValuePair;

constexpr char kKeyAssignmentsHeading[] = "[KeyAssignments2]";

/// What would break a line is written as the control character DLE and a letter. A backslash wouldn't do: paths in
/// existing files hold it unescaped.
struct Escape {
    char const* plain;
    char const* escaped;
};

constexpr Escape kEscapeItself{"\020", "\020d"};
constexpr Escape kLineFeed{"\n", "\020n"};
constexpr Escape kCarriageReturn{"\r", "\020r"};
constexpr Escape kSeparatorInName{"=", "\020e"};

Text escapeValue(Text text)
{
    for (auto const& [plain, escaped] : {kEscapeItself, kLineFeed, kCarriageReturn})
        text = text.substitute(plain, escaped);
    return text;
}

Text escapeName(Text const& name)
{
    return escapeValue(name).substitute(kSeparatorInName.plain, kSeparatorInName.escaped);
}

Text unescape(Text text)
{
    for (auto const& [plain, escaped] : {kSeparatorInName, kCarriageReturn, kLineFeed, kEscapeItself})
        text = text.substitute(escaped, plain);
    return text;
}

Text asLine(Pair const& preference)
{
    return Qv::AttribValuePair(escapeName(preference.name), escapeValue(preference.value)).asString();
}

}  // namespace

bool EditorPreferences::exportTo(WideText const& path, unsigned sections) const
{
    if (sections == 0 || path.empty())
        return false;

    TextFile file(path, /*loadNow=*/false);
    if (sections & kPreferencesSection) {
        StdVector<Pair> preferences;
        getAVPairs(preferences);
        std::ranges::sort(preferences, {}, &Pair::name);
        startPrefsFileSection(file, getSectionHeading());
        for (auto const& preference : preferences)
            file.appendLine(asLine(preference));
    }
    if (sections & kKeyAssignmentsSection) {
        Vector<Text> lines;
        KeybindingManager::instance()->exportMappings(lines);
        startPrefsFileSection(file, kKeyAssignmentsHeading);
        file.appendLines(lines);
    }
    return file.save();
}

bool EditorPreferences::importFrom(WideText const& path, unsigned sections) const
{
    TextFile file;
    if (!file.load(path))
        return false;

    if (sections & kPreferencesSection) {
        Vector<Text> lines;
        getPrefsFileSection(file, getSectionHeading(), lines);
        importFrom(lines);
    }
    // Importing no lines would unbind every key.
    if ((sections & kKeyAssignmentsSection) && findPrefsFileSection(file, kKeyAssignmentsHeading) != kNoSection) {
        Vector<Text> lines;
        getPrefsFileSection(file, kKeyAssignmentsHeading, lines);
        KeybindingManager::instance()->importMappings(lines);
    }
    return true;
}

void EditorPreferences::exportTo(Vector<Text>& lines) const
{
    StdVector<Pair> preferences;
    getAVPairs(preferences);
    for (auto const& preference : preferences)
        lines.add(asLine(preference));
}

void EditorPreferences::importFrom(Vector<Text> const& lines) const
{
    for (auto const& line : lines) {
        if (Qv::AttribValuePair const pair(line); pair.valid())
            setPreference(unescape(pair.name()), unescape(pair.value()));
    }
}

Text EditorPreferences::getSectionHeading() const
{
    return Text("[") + kSection + ']';
}

void EditorPreferences::startPrefsFileSection(TextFile& file, Text const& heading) const
{
    if (file.lineCount() != 0)
        file.appendLine(Text());
    file.appendLine(heading);
}

int EditorPreferences::findPrefsFileSection(TextFile const& file, Text const& heading) const
{
    for (unsigned line = file.find(heading); line != TextFile::npos; line = file.find(heading, line + 1)) {
        if (line == 0 || isEssentiallyEmpty(file[line - 1]))
            return static_cast<int>(line + 1);
    }
    return kNoSection;
}

void EditorPreferences::getPrefsFileSection(TextFile const& file, Text const& heading, Vector<Text>& lines) const
{
    int const first = findPrefsFileSection(file, heading);
    if (first == kNoSection)
        return;
    for (auto line = file.begin() + first; line != file.end() && !isEssentiallyEmpty(*line); ++line)
        lines.add(*line);
}
