#include "ruv/misc/media/StereoModes.h"

#include "ruv/misc/media/detail/FindRow.h"

using eStereoModes::eStereoMode;
using eStereoOutputTargets::eStereoOutputTarget;
using Qv::detail::findRow;

namespace {

template <class Enum>
struct Texts {
    Enum value;
    char const* persistable;
    ResId display;
};

using Mode = Texts<eStereoMode>;
using Target = Texts<eStereoOutputTarget>;

// A mode added to the enum needs a row here, or it is stored as an empty text and read back as
// `leftEye`.
constexpr Mode kModes[] = {
    {eStereoMode::leftEye, "LeftEye", ResId{11567}},
    {eStereoMode::rightEye, "RightEye", ResId{13381}},
    {eStereoMode::sideBySide, "SideBySide", ResId{13382}},
    {eStereoMode::splitscreen, "Splitscreen", ResId{13383}},
    {eStereoMode::checkerboard, "Checkerboard", ResId{13384}},
    {eStereoMode::dualStream, "DualStream", ResId{13385}},
    {eStereoMode::anaglyph1, "Anaglyph1", ResId{13386}},
    {eStereoMode::anaglyph2, "Anaglyph2", ResId{13387}},
    {eStereoMode::anaglyph3, "Anaglyph3", ResId{13388}},
    {eStereoMode::anaglyph4, "Anaglyph4", ResId{13389}},
    {eStereoMode::bothEyes, "", ResId{13391}},
    {eStereoMode::difference, "Difference", ResId{13390}},
};

// The "Stereo." in front is part of the stored text, so "VideoExport" alone finds no target.
constexpr Target kTargets[] = {
    {eStereoOutputTarget::videoExport, "Stereo.VideoExport", ResId{11568}},
    {eStereoOutputTarget::uiImageLarge, "Stereo.UIImageLarge", ResId{13392}},
    {eStereoOutputTarget::uiImageSmall, "Stereo.UIImageSmall", ResId{13393}},
    {eStereoOutputTarget::outputMonitor, "Stereo.OutputMonitor", ResId{13394}},
};

// Returns a copy of the row, since the row for an unknown value is made on the spot and could not
// be returned by reference. `none` gives {none, "", ResId::none}.
template <class Enum, std::size_t kRows>
Texts<Enum> textsOf(Enum value, Texts<Enum> const (&table)[kRows])
{
    Texts<Enum> const* const row = findRow(table, &Texts<Enum>::value, value);
    return row ? *row : Texts<Enum>{value, "", ResId::none};
}

}  // namespace

eStereoMode getDefaultStereoMode(eStereoOutputTarget target)
{
    return target == eStereoOutputTarget::outputMonitor ? eStereoMode::dualStream : eStereoMode::leftEye;
}

WispenString<char> getPersistableString(eStereoMode mode)
{
    return textsOf(mode, kModes).persistable;
}

UIString getDisplayString(eStereoMode mode)
{
    return textsOf(mode, kModes).display;
}

eStereoMode getStereoModeFromPersistableString(WispenString<char> const& text)
{
    // The row of `bothEyes` has an empty text, so without this test an empty text could be read as
    // `bothEyes`. As it is, `bothEyes` is stored as "" and comes back as `leftEye`.
    Mode const* const row = text.empty() ? nullptr : findRow(kModes, &Mode::persistable, text);
    return row ? row->value : eStereoMode::leftEye;
}

eStereoMode getStereoModeFromDisplayString(UIString text)
{
    // Goes in table order, so if two modes resolve to the same words the earlier row wins.
    for (Mode const& row : kModes) {
        if (UIString(row.display).resolve() == text.resolve())
            return row.value;
    }
    return eStereoMode::none;
}

WispenString<char> getPersistableString(eStereoOutputTarget target)
{
    return textsOf(target, kTargets).persistable;
}

UIString getDisplayString(eStereoOutputTarget target)
{
    return textsOf(target, kTargets).display;
}

eStereoOutputTarget getStereoOutputTargetFromPersistableString(WispenString<char> const& text)
{
    // Needs no test for an empty text, because the rows for targets all have one that is not
    // empty.
    Target const* const row = findRow(kTargets, &Target::persistable, text);
    return row ? row->value : eStereoOutputTarget::none;
}
