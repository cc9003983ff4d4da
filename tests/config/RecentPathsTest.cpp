/*
 * Checks the recent paths through their events, the preference text they are saved as and the list
 * read back from it. Paths are joined with '|' in the preference "Recent Paths", and a file system
 * id adds its own suffix to that name.
 */
#include "ruv/misc/config/RecentPaths.h"

#include "ruv/misc/config/EditorPreferences.h"
#include "ruv/platform/base/NumberText.h"
#include "tests/support/Test.h"

#include <vector>

namespace {

using Path = RecentPaths::Path;
using Paths = StdVector<Path>;
using eKind = RecentPaths::Event::eKind;

TEST(RecentPaths, SavesEachChangeBeforeAnnouncingIt)
{
    using Heard = std::tuple<eKind, Path, Path>;
    std::vector<Heard> heard;
    RecentPaths& recent = RecentPaths::instance();
    auto const guard = recent.addListener(new FunctionCallback<NotifyMsg>([&](NotifyMsg const& message) {
        auto const& event = dynamic_cast<RecentPaths::Event const&>(*message.payload().get());
        // Reading the preference inside the callback records what was already saved when the event
        // arrived.
        heard.emplace_back(event.kind, event.path, prefs().getPreference("Recent Paths", L"absent"));
        return 0;
    }));

    recent.clear();
    // The second "a" is a duplicate and causes no event, while "A" counts as another path. An
    // empty path is accepted and saved as an empty piece.
    for (wchar_t const* path : {L"a", L"A", L"a", L"", L"\u00e9"})
        recent.add(path);
    recent.clear();

    EXPECT_EQ(heard, (std::vector<Heard>{{eKind::cleared, L"", L""},
                                         {eKind::added, L"a", L"a"},
                                         {eKind::added, L"A", L"a|A"},
                                         {eKind::added, L"", L"a|A|"},
                                         {eKind::added, L"\u00e9", L"a|A||\u00e9"},
                                         {eKind::cleared, L"", L""}}));
}

TEST(RecentPaths, KeepsTheNewestThirtyOne)
{
    // Of 33 paths the oldest two fall out, leaving 3 to 33 with the newest last.
    for (long i = 1; i <= 33; ++i)
        RecentPaths::instance().add(Qv::WStringFromInteger(i));
    Paths const restored = RecentPaths("").paths();
    ASSERT_EQ(restored.size(), 31u);
    EXPECT_EQ(restored.front(), L"3");
    EXPECT_EQ(restored.back(), L"33");
}

TEST(RecentPaths, RestoresTheListOfItsFileSystemWithoutEmptyPieces)
{
    // The default list must be empty at this point, or the last check would find more than
    // "default".
    RecentPaths recent("");
    recent.add(L"default");
    for (char const* text : {"a|b", "a||b", "a|b|", "|a|b"}) {
        prefs().setPreference("Recent Paths X", text);
        recent.setFileSystemID("X");
        EXPECT_EQ(recent.paths(), (Paths{L"a", L"b"})) << text;
    }
    // Nothing is saved for Y, so the switch empties the list.
    recent.setFileSystemID("Y");
    EXPECT_TRUE(recent.paths().empty());
    recent.setFileSystemID("");
    EXPECT_EQ(recent.paths(), Paths{L"default"});
}

}  // namespace
