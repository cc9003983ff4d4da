/*
 * Checks making, printing, parsing, comparing and converting cookies in both their forms, an
 * eight-character legacy text and a type and sub type followed by a UUID. In the legacy text the
 * second and fourth characters are the machine code, the third is the sub type, and the last four
 * are the number in base 36. Narrow and wide texts have separate parsers, and the tables run both
 * to show where they agree and where they differ.
 */
#include "ruv/misc/persist/Cookie.h"

#include "ruv/misc/core/Exception.h"
#include "ruv/platform/base/TextEncoding.h"
#include "tests/support/Test.h"

#include <algorithm>
#include <csignal>

namespace {

using enum CookieType;

std::string const kUUID = "0f8fad5b-d9cb-469f-a165-70867728950e";

std::string textOf(Cookie const& cookie, bool showSubType = true)
{
    return cookie.asString(showSubType).c_str();
}

TEST(Cookie, ConstantsHaveTheirStoredTexts)
{
    std::string texts;
    for (Cookie const& cookie : {video_black, audio_black, kInvisibleVideoBlack, kInvisibleAudioBlack, video_dissolve,
                                 film_dissolve, audio_dissolve, video_mix50, audio_mix50, invalid_cookie})
        texts += textOf(cookie) + ' ';
    EXPECT_EQ(texts, "VZ0Z0001 SZ0Z0001 VZ1Z0001 SZ1Z0001 VZ0Z0002 VZ0Z0004 SZ0Z0002 VZ0Z0003 SZ0Z0003 INVALID ");
    EXPECT_EQ(Cookie::makeBlack(audio, false), audio_black);
    EXPECT_EQ(Cookie::makeBlack(video, true), kInvisibleVideoBlack);
}

TEST(Cookie, HidesEverySubTypeButAudio)
{
    Qv::UUID const uuid(kUUID.c_str());
    EXPECT_EQ(textOf(kInvisibleVideoBlack, false), "VZ0Z0001");
    EXPECT_EQ(textOf(kInvisibleAudioBlack, false), "SZ1Z0001");
    EXPECT_EQ(kInvisibleVideoBlack.asWString(), L"VZ1Z0001");
    EXPECT_EQ(textOf({video, uuid, 7}, false), "V00-" + kUUID);
    EXPECT_EQ(textOf({audio, uuid, 7}, false), "S07-" + kUUID);
    // A sub type of 255 needs three digits, and the third takes the place of the hyphen.
    EXPECT_EQ(textOf({video, uuid, 255}), "V255" + kUUID);
}

TEST(Cookie, ValidatesTheLegacyForm)
{
    // The row with machine 65535 depends on this: it prints as the local machine, and 1296 has the
    // code "0(".
    Cookie::localMachineNumber_ = 1296;
    // Sub type 255 becomes the default of the type, 1 for audio and 0 for video. Machine codes do
    // not run in plain order: 0 gives 01, 1 gives 03 and 648 gives 00. A number above 1679615,
    // which is ZZZZ, or a machine of 2704 makes the cookie INVALID; nothing is cut to fit.
    for (auto const& [cookie, text] : std::initializer_list<std::pair<Cookie, char const*>>{
             {{CookieType{'e'}, 1679615, 35, 0}, "E0Z1ZZZZ"},
             {{audio, 36, 255, 648}, "S0100010"},
             {{video, 0, 255, 1872}, "V(000000"},
             {{video, 0, 0, 2703}, "V~0~0000"},
             {{video, 5, 0, 65535}, "V00(0005"},
             {{video, 5, 36, 1}, "V0[30005"},
             {{audio, 5, 36, 1}, "INVALID"},
             {{audio, 5, -1, 1}, "INVALID"},
             {{video, 1679616, 0, 1}, "INVALID"},
             {{video, -1, 0, 1}, "INVALID"},
             {{video, 5, 0, 2704}, "INVALID"},
             {{video, 5, 0, -1}, "INVALID"},
             {{CookieType{'N'}, 5, 0, 1}, "INVALID"},
         })
        EXPECT_EQ(textOf(cookie), text);
}

TEST(Cookie, EveryMachineNumberSurvivesItsText)
{
    for (int machine = 0; machine <= Cookie::kMaxMachineNumber; ++machine) {
        // The largest number made here is 2703 * 601 = 1,624,503, which still fits four base-36
        // digits.
        Cookie const cookie(video, machine * 601, machine % 36, machine);
        ASSERT_TRUE(Cookie::isValid(textOf(cookie).c_str())) << machine;
        ASSERT_EQ(Cookie(cookie.asWString(), true), cookie) << machine;
    }
}

TEST(Cookie, ParsesNarrowAndWideTexts)
{
    struct Case {
        std::string text, withSubType, withoutSubType;
        bool wellFormed;
    };
    std::string const no = "INVALID";
    // Being well formed and giving a cookie are separate questions: "vz0z0001" parses but is not
    // well formed, while "I00-" with a UUID is well formed and gives INVALID. A bad digit in the
    // number counts as 0, so 1-01 reads as 1001.
    for (Case const& c : std::initializer_list<Case>{
             {"VZ5Z0001", "VZ5Z0001", "VZ0Z0001", true},
             {"SZ0Z00az", "SZ0Z00AZ", "SZ1Z00AZ", true},
             {"vz0z0001", "VZ0Z0001", "VZ0Z0001", false},
             {"Vz0Z0001", "VZ0Z0001", "VZ0Z0001", false},
             {"AZ0Z0001", "AZ0Z0001", "AZ0Z0001", false},
             {"VZ0Z1-01", "VZ0Z1001", "VZ0Z1001", false},
             {"V#0Z0001", no, no, false},
             {"WZ0Z0001", no, no, false},
             {"VZ0Z00012", no, no, false},
             {"INVALID", no, no, false},
             {"", no, no, false},
             {"S12-" + kUUID, "S12-" + kUUID, "S00-" + kUUID, true},
             {"V1+x" + kUUID, "V01-" + kUUID, "V00-" + kUUID, false},
             {"I00-" + kUUID, no, no, true},
             {"V00-0f8fad5b-d9cb-4g9f-a165-70867728950e", no, no, false},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(textOf({c.text.c_str(), true}), c.withSubType);
        EXPECT_EQ(textOf({c.text.c_str(), false}), c.withoutSubType);
        EXPECT_EQ(textOf({fromUTF8(c.text), true}), c.withSubType);
        EXPECT_EQ(textOf({fromUTF8(c.text), false}), c.withoutSubType);
        EXPECT_EQ(Cookie::isValid(c.text.c_str()), c.wellFormed);
    }
    EXPECT_FALSE(Cookie(nullptr, true).valid());
    EXPECT_FALSE(Cookie::isValid(nullptr));
}

TEST(Cookie, TheParsersDifferOnTheStartOfTheUUIDForm)
{
    struct Case {
        std::string start, narrow, wide;
    };
    // Only the first four characters are compared, so INVA means INVALID. The narrow parser raises
    // v to V, refuses X and reads xx as 00; the wide one keeps v and X but refuses xx.
    for (Case const& c : std::initializer_list<Case>{
             {"v03-", "V03-", "v03-"},
             {"X03-", "INVA", "X03-"},
             {"Vxx-", "V00-", "INVA"},
             {"\u015603-", "INVA", "INVA"},  // Its low byte is 'V'.
         }) {
        SCOPED_TRACE(c.start);
        EXPECT_EQ(textOf({(c.start + kUUID).c_str(), true}).substr(0, 4), c.narrow);
        EXPECT_EQ(textOf({fromUTF8(c.start + kUUID), true}).substr(0, 4), c.wide);
    }
}

TEST(Cookie, RefusesWhatIsNoMachineCode)
{
    // 2704 is 52 * 52, the first number that two base-52 digits cannot hold. These two answer it
    // with a marker value, while the digit functions below throw.
    EXPECT_EQ(Cookie::encodeMachineNumber(2704), ~0u);
    EXPECT_EQ(Cookie::decodeMachineNumber(2704), 65535);
    EXPECT_THROW((void)Cookie::get2DigitBase52Map36Code(2704), Qv::Exception::RuntimeError);
    EXPECT_THROW((void)Cookie::base52Map36ToInt('0', '\0'), Qv::Exception::RuntimeError);

    Cookie broken;
    // construct stores the machine number unchecked, whereas the constructor turns 2704 into
    // INVALID. Printing the result aborts the process, so the check runs in a child.
    broken.construct(video, 1, 0, 2704);
    EXPECT_EXIT(textOf(broken), testing::KilledBySignal(SIGABRT), "");
}

TEST(Cookie, SortsByDescendingTypeAscendingSubTypeAndDescendingNumber)
{
    // Listed in the expected order, so comparing every pair by position, both ways round, checks
    // the whole ordering.
    std::vector const ordered{video_mix50, video_black, kInvisibleVideoBlack, audio_black, invalid_cookie};
    for (std::size_t a = 0; a < ordered.size(); ++a) {
        for (std::size_t b = 0; b < ordered.size(); ++b)
            EXPECT_TRUE((ordered[a] <=> ordered[b]) == (a <=> b)) << a << " against " << b;
    }
    // The result is the other type's letter minus its own, here -3, which puts video first.
    EXPECT_EQ(video_black.compare(audio_black), 'S' - 'V');
}

TEST(Cookie, ChangesFormAndTypeWithoutChangingTheAsset)
{
    Cookie cookie = kInvisibleVideoBlack;
    // This moves the cookie to its UUID form, which must still equal the legacy one.
    cookie.setUUID(cookie.uuid());
    EXPECT_EQ(cookie, kInvisibleVideoBlack);
    // The UUID carries the number 1 and the machine 647, which is 0287 in hexadecimal. 255 again
    // picks the default sub type of the new type: 1 here, 0 for video in the next check.
    EXPECT_EQ(textOf(convertCookie(cookie, audio, 255)), "S01-00000001-0000-0287-0000-000000000000");
    EXPECT_EQ(convertCookie(kInvisibleAudioBlack, video, 255), video_black);
    EXPECT_EQ(textOf(convertCookie(video_black, CookieType{'x'}, 4)), "xZ4Z0001");
}

TEST(Cookie, RecognisesExactlyTheBuiltInEffects)
{
    for (int n = 0; n < 100'000; ++n) {
        // Gives the position in the range counted from 1, or 0 outside it. The ranges do not
        // overlap, so forward + reverse is the position in whichever one holds n: 93315 gives 3
        // and 47953 gives 1.
        auto const within = [n](int first, int last) { return n >= first && n <= last ? n - first + 1 : 0; };
        int const forward = within(46657, 46676) + within(47953, 47972);
        int const reverse = within(93313, 93332) + within(94609, 94628);

        for (bool const builtIn : {true, false}) {
            // With machine 646 the same numbers must not count as built-in effects. wipeType and
            // wipeDirection look at the number alone, and whatever is no forward wipe reports
            // reverse.
            Cookie const cookie(video, n, 0, builtIn ? 647 : 646);
            ASSERT_EQ(cookie.isDissolve(), builtIn && (n == 2 || n == 4 || n == 1298 || n == 1300)) << n;
            ASSERT_EQ(cookie.isFilmDissolve(), builtIn && (n == 4 || n == 1300)) << n;
            ASSERT_EQ(cookie.isWipe(), builtIn && (forward || reverse)) << n;
            ASSERT_EQ(cookie.isInput(), builtIn && within(46678, 46685)) << n;
            ASSERT_EQ(cookie.isEffectGraph(), builtIn && n == 46677) << n;
            ASSERT_EQ(cookie.wipeType(), forward + reverse) << n;
            ASSERT_EQ(cookie.wipeDirection(), forward ? Wipe_Direction::forward : Wipe_Direction::reverse) << n;
        }
    }
    EXPECT_EQ(textOf(getWipeCookie(video, Wipe_Direction::reverse, 3)), "VZ0Z2003");
    // 36^3 + 1297 is 47953, or 1101 in base 36, where the second forward range starts.
    EXPECT_EQ(textOf(getWipeCookie(audio, Wipe_Direction::forward, 1297)), "SZ0Z1101");
}

}  // namespace
