/*
 * Checks a font description in its two stored forms, JSON and a layered byte stream, together with
 * its ordering, cloning, colour packing and the variable-length integers. The helpers build the
 * expected bytes by hand, so the tests pin the format itself and not just that writing and reading
 * agree. Reading is tried on fonts that already hold values, because what is kept, reset or merged
 * differs between the two forms.
 */
#include "ruv/misc/media/ColourUtils.h"
#include "ruv/misc/media/FontDefinitionEx.h"
#include "ruv/misc/persist/DynamicIntegralStorage.h"
#include "ruv/misc/persist/JSONParser.h"
#include "tests/support/StreamBytes.h"
#include "tests/support/Test.h"

#include <cmath>
#include <limits>
#include <tuple>

using support::bytes;
using support::packedBy;
using support::streamOver;

namespace {

constexpr NormalisedRGB kWhite{1, 1, 1};
constexpr NormalisedRGB kBlack{0, 0, 0};
constexpr NormalisedRGB kRed{1, 0, 0};
constexpr NormalisedRGB kClearBlue{0, 0, 1, 0};

// Copies the fields, so it can be given a temporary. Tests compare through it because the ordering
// of fonts leaves out some differences.
auto fieldsOf(FontDefinition const& font)
{
    return std::tuple(font.typeface, font.size, font.style, font.foreground, font.background);
}

FontDefinitionEx sampleFont()
{
    return {kRed, kClearBlue, 300, false, true, L"Caf\u00E9"};
}

// In order: foreground, background, bold, italic, the typeface in UTF-8 with its terminator, and
// the size, 0x12C = 300. Colours are little-endian with the alpha byte inverted: opaque red ends
// in 00 and the fully transparent blue in ff.
std::string const kSampleData = bytes("0000ff00 ff0000ff 00 01 'Caf' c3a9 00 2c010000");

/// A stored font, whose "FD" layer has this revision and data.
std::string storedFont(char revision, std::string const& data)
{
    // Two sizes are stored: a chunk's own data, and that data together with the layers nested in
    // it. The font layer has none nested, so its two sizes are equal, while the outer chunk counts
    // its name and then its name plus the layer.
    auto const sizes = [](std::size_t own, std::size_t chunk) {
        return packedBy([&](PStream& out) { out << static_cast<unsigned>(own) << static_cast<unsigned>(chunk); });
    };
    std::string const name = bytes("'FD' 00");
    std::string const layer = name + revision + '\0' + sizes(data.size(), data.size()) + data;
    return bytes("'$' 00 02 00") + sizes(name.size(), name.size() + layer.size()) + name + layer;
}

bool readInto(FontDefinitionEx& font, std::string const& stored)
{
    auto stream = streamOver(stored);
    stream >> font;
    // The font reports revision 3 whichever revision was read.
    EXPECT_EQ(font.layerRevision().major, 3);
    return !stream.failed();
}

WispenString<char> jsonOf(FontDefinition const& font)
{
    JSON::Builder builder(JSON::Builder::kCompact);
    // The font writes members only, so the object around them has to be opened and closed here.
    builder.startChild(nullptr);
    font.write(builder);
    builder.endChild();
    return builder.getOutputUTF8();
}

Qv::Ptr<JSON::Element> parsed(WispenString<char> const& text)
{
    return JSON::parse(text);
}

}  // namespace

TEST(FontDefinition, WritesOnlyWhatDiffersFromTheDefaultsAndReadsItBack)
{
    FontDefinition const fancy(L"Caf\u00E9 \"2\"", 10.5f, kRed, kClearBlue, iFont::bold | iFont::italic);
    // Typeface and size are written even when they are the defaults.
    EXPECT_EQ(jsonOf({}), R"({"typeface":"Lucida Console","size":24})");
    EXPECT_EQ(jsonOf(fancy), R"({"typeface":"Café \"2\"","size":10.5,"bold":true,"italic":true,)"
                             R"("foreground":{"r":1,"g":0,"b":0,"a":1},)"
                             R"("background":{"r":0,"g":0,"b":1,"a":0}})");

    for (FontDefinition const& font : {FontDefinition(), fancy}) {
        // The colours differ from the defaults, so the first round shows that a colour absent from
        // the JSON is reset. The style starts out regular because reading only adds style bits.
        FontDefinition read(L"Other", 1, kBlack, kRed, iFont::regular);
        EXPECT_TRUE(read.read(parsed(jsonOf(font))));
        EXPECT_EQ(fieldsOf(read), fieldsOf(font));
    }
}

TEST(FontDefinition, ReadsIncompleteJSON)
{
    FontDefinition font(L"Old", 9, kRed, kRed, iFont::bold);
    EXPECT_FALSE(font.read(nullptr));
    EXPECT_EQ(font.typeface, L"Old");

    // Without a typeface the read fails after taking the size: the typeface is emptied, while
    // style and colours stay as they were.
    EXPECT_FALSE(font.read(parsed(R"({"size":7,"italic":true})")));
    EXPECT_EQ(fieldsOf(font), fieldsOf({L"", 7, kRed, kRed, iFont::bold}));

    // A missing size becomes -1, as do missing channels of a colour that is present. "bold":false
    // does not clear the bold bit. The typeface is found in capitals, but "Background" is not, so
    // that colour falls back to black.
    EXPECT_TRUE(font.read(parsed(R"({"TYPEFACE":"A","bold":false,"foreground":{"r":1},"Background":{"r":1}})")));
    EXPECT_EQ(fieldsOf(font), fieldsOf({L"A", -1, {1, -1, -1, -1}, kBlack, iFont::bold}));

    EXPECT_TRUE(font.read(parsed(R"({"typeface":"A","size":1e300})")));
    EXPECT_EQ(font.size, std::numeric_limits<float>::max());
}

TEST(FontDefinition, OrdersBySizeStyleAndTypefaceAndTheStreamableOneByColourFirst)
{
    // Size decides first, then the whole style byte, then the typeface by character code, so "B"
    // comes before "a". NaN sorts after every number.
    FontDefinition const ascending[] = {{L"Z", 9, kRed, kRed, 0x80},  {L"", 10, kRed, kRed, 0},
                                        {L"B", 10, kWhite, kRed, 0},  {L"a", 10, kBlack, kRed, 0},
                                        {L"A", 10, kRed, kRed, 0x80}, {L"A", NAN, kRed, kRed, 0}};
    for (auto const& a : ascending) {
        for (auto const& b : ascending)
            EXPECT_EQ(a < b, &a < &b);
    }

    auto const font = [](NormalisedRGB const& fore, NormalisedRGB const& back, int size) {
        return FontDefinitionEx(fore, back, size, false, false, L"A");
    };
    // The sizes run against the expected result here and below, which shows that the foreground
    // and then the background outrank the size.
    EXPECT_TRUE(font(kRed, kWhite, 2) < font(kWhite, kRed, 1));
    EXPECT_TRUE(font(kRed, kRed, 2) < font(kRed, kWhite, 1));
    EXPECT_TRUE(font(kRed, kRed, 1) < font(kRed, kRed, 2));
    EXPECT_FALSE(font({0.9999f, 0, 0}, kRed, 1) < font(kRed, kRed, 2));
}

TEST(FontDefinitionEx, IsStoredAsTheseBytes)
{
    EXPECT_EQ(packedBy([](PStream& out) { out << sampleFont(); }), storedFont(3, kSampleData));

    FontDefinitionEx font;
    // Reading replaces the bold and italic bits but keeps the others, so 0x80 survives while bold
    // is cleared.
    font.style = 0x80 | iFont::bold;
    EXPECT_TRUE(readInto(font, storedFont(3, kSampleData)));
    EXPECT_EQ(fieldsOf(font), fieldsOf({L"Caf\u00E9", 300, kRed, kClearBlue, 0x80 | iFont::italic}));
}

TEST(FontDefinitionEx, StoresWholePointsAndSaturates)
{
    // The size is stored as an int, cut towards zero and clamped. The largest int, 2147483647,
    // becomes 2^31 when turned back into a float.
    std::pair<float, float> const cases[] = {{24.9f, 24}, {-3.9f, -3}, {1e20f, 0x1p31f}, {-1e20f, -0x1p31f}, {NAN, 0}};
    for (auto const& sizes : cases) {
        FontDefinitionEx font;
        font.size = sizes.first;
        EXPECT_TRUE(readInto(font, packedBy([&](PStream& out) { out << font; })));
        EXPECT_EQ(font.size, sizes.second);
    }
}

TEST(FontDefinitionEx, ReadsOtherRevisions)
{
    FontDefinitionEx font = sampleFont();
    // A layer newer than revision 3 is skipped without an error, and the font keeps its values.
    EXPECT_TRUE(readInto(font, storedFont(4, bytes("000000ff 000000ff 07 00 'A' 00 01000000"))));
    EXPECT_EQ(fieldsOf(font), fieldsOf(sampleFont()));

    // Revision 2 has no size, so the font keeps its 300, and any non-zero flag such as 07 counts
    // as true. The colour 000000ff comes out as the default, white in front and black behind.
    EXPECT_TRUE(readInto(font, storedFont(2, bytes("000000ff 000000ff 07 00 'A' 00"))));
    EXPECT_EQ(fieldsOf(font), fieldsOf({L"A", 300, kWhite, kBlack, iFont::bold}));

    EXPECT_TRUE(readInto(font, storedFont(2, bytes("00000000 000000ff 00 00 'A' 00"))));
    EXPECT_EQ(font.foreground, kBlack);
}

// Tries each cut inside the data in three ways: a stream that ends early, a layer whose sizes
// honestly describe too little data, and such a layer followed by a complete font. In the last
// case the reader must not take the missing bytes from what follows.
TEST(FontDefinitionEx, IsUnchangedByALayerThatIsCutShort)
{
    for (std::size_t kept = 1; kept < kSampleData.size(); ++kept) {
        SCOPED_TRACE(kept);
        std::string const whole = storedFont(3, kSampleData);
        std::string const shortLayer = storedFont(3, kSampleData.substr(0, kept));
        FontDefinitionEx font;
        EXPECT_FALSE(readInto(font, whole.substr(0, whole.size() - kept)));
        EXPECT_FALSE(readInto(font, shortLayer));
        EXPECT_FALSE(readInto(font, shortLayer + whole));

        // The data alone, without headers, so unpack itself has to notice the end.
        auto bareData = streamOver(kSampleData.substr(0, kept));
        font.unpack(bareData);
        EXPECT_TRUE(bareData.failed());
        EXPECT_EQ(fieldsOf(font), fieldsOf(FontDefinition()));
    }
}

TEST(FontDefinitionEx, IsUnchangedByAnOldLayerThatEndsInsideTheTypeface)
{
    std::string const whole = storedFont(2, bytes("0000ff00 ff0000ff 00 01 'Serif' 00"));
    // Revision 2 ends with the typeface, so these cuts remove its terminator, then also two
    // letters, then the whole name.
    for (std::size_t lost : {1, 3, 6}) {
        FontDefinitionEx font;
        EXPECT_FALSE(readInto(font, whole.substr(0, whole.size() - lost))) << lost;
        EXPECT_EQ(fieldsOf(font), fieldsOf(FontDefinition())) << lost;
    }
}

TEST(FontDefinitionEx, ClonesToABlankAndAssignsOnlyFromItsOwnClass)
{
    FontDefinitionEx source = sampleFont();
    auto const clone = Qv::dynamicCast<FontDefinitionEx>(source.clone(Streamable::BuilderType::ordinary));
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->STRM_ctorBuilderType(), Streamable::BuilderType::clone);
    EXPECT_EQ(clone->hierarchyName(true, false), "Streamable.FontDefinitionEx");

    Streamable const other;
    clone->assign(&other);
    clone->assign(nullptr);
    // Neither an object of another class nor null may change the clone, which is still blank here.
    EXPECT_EQ(fieldsOf(*clone), fieldsOf(FontDefinition()));

    clone->assign(&source);
    EXPECT_EQ(fieldsOf(*clone), fieldsOf(source));
    EXPECT_EQ(clone->STRM_ctorBuilderType(), Streamable::BuilderType::clone);
}

TEST(ColourUtils, RoundsAndWrapsEachChannel)
{
    EXPECT_EQ(ColourUtils::asLong({1, 0.5f, 0, 0.25f}), 0x40FF8000u);
    // Rounding adds 0.5 and truncates, and the low byte is kept: 510 gives FE, and -255 + 0.5
    // gives -254, which wraps to 02. NaN and values far too large give 0.
    EXPECT_EQ(ColourUtils::asLong({2, -1, NAN, 1e30f}), 0x00FE0200u);
    EXPECT_EQ(ColourUtils::fromLong(0x80FF0033), NormalisedRGB(1, 0, 0.2f, 128 / 255.f));
}

// The small type's maximum is the escape mark, so it cannot stand for itself: 254 takes one byte,
// but 255 is written as ff followed by the wide little-endian value ff00.
TEST(DynamicIntegralStorage, EscapesFromTheSmallTypesMaximumOn)
{
    auto const expectStoredAs = [](auto number, char const* notation) {
        EXPECT_EQ(packedBy([&](PStream& out) { number.pack(out); }), bytes(notation));
        auto stream = streamOver(bytes(notation));
        decltype(number) read;
        read.unpack(stream);
        EXPECT_EQ(read.value, number.value);
    };
    expectStoredAs(DynamicIntegralStorage<unsigned char, unsigned short>(254), "fe");
    expectStoredAs(DynamicIntegralStorage<unsigned char, unsigned short>(255), "ff ff00");
    expectStoredAs(DynamicIntegralStorage<unsigned short, unsigned>(65534), "feff");
    expectStoredAs(DynamicIntegralStorage<unsigned short, unsigned>(65536), "ffff 00000100");
}
