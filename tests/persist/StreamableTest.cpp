#include "ruv/misc/persist/StreamableTraits.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/StreamBytes.h"
#include "tests/support/Test.h"

#include <csignal>

using namespace support;

// Outside the unnamed namespace, which would be part of their stored long names.

class Cue : public Streamable {
    STREAMABLE_LAYER(Cue, Streamable, "C")

public:
    void pack(PStream& stream) const { stream << frame; }
    void unpack(PStream& stream) { stream >> frame; }

    int frame = 0;
};
REGISTER_STREAMABLE(Cue);

class LabelledCue : public Cue {
    STREAMABLE_LAYER(LabelledCue, Cue, "L")

public:
    void pack(PStream& stream) const
    {
        setLayerRevision(3, 1);
        stream << label;
    }
    void unpack(PStream& stream) { stream >> label; }

    WispenString<char> label;
};
REGISTER_STREAMABLE(LabelledCue);

/// Fails to pack, and leaves its own field out of a clone.
class Awkward : public Cue {
    STREAMABLE_LAYER(Awkward, Cue, "A")

public:
    Awkward() = default;
    Awkward(BuilderType, Awkward const& source) : Cue(source) {}

    void pack(PStream& stream) const { stream.errorText << "Refused."; }
    void unpack(PStream&) {}

    int scratch = 0;
};

namespace {

std::string const kCue = bytes("'$' 00 0200 02000000 12000000 'C' 00"
                               "'C' 00 0100 04000000 04000000 07000000");

std::string const kLabelledCue = bytes("'$' 00 0200 04000000 23000000 'C.L' 00"
                                       "'C' 00 0100 04000000 13000000 07000000"
                                       "'L' 00 0301 03000000 03000000 'in' 00");

// With long names, and with escapes where none is needed.
std::string const kLabelledCueInFormat1 = bytes("'Streamable' 00 0100 1000 2F00 'Cue.LabelledCue' 00"
                                                "'Cue' 00 0100 FFFF04000000 1100 07000000"
                                                "'L' 00 FF0300 01 0300 0300 'in' 00");

Qv::Ptr<Streamable> readObject(PStream& stream)
{
    return StreamObjectManager::theSOManager()->readObject(stream);
}

TEST(Streamable, IsWrittenAsOneLayerForEachClass)
{
    LabelledCue labelled;
    labelled.frame = 7;
    labelled.label = "in";
    Cue const cue = labelled;
    EXPECT_EQ(packedBy([&](PStream& stream) { stream << cue << labelled; }), kCue + kLabelledCue);
}

TEST(Streamable, IsReadFromEitherFormat)
{
    for (auto const& [stored, format] : {std::pair{kLabelledCue, 2u}, {kLabelledCueInFormat1, 1u}}) {
        SCOPED_TRACE(format);
        auto stream = streamOver(stored + kCue);
        auto const cue = Qv::dynamicCast<LabelledCue>(readObject(stream));
        ASSERT_TRUE(cue) << stream.errorText.c_str();
        EXPECT_EQ(cue->frame, 7);
        EXPECT_EQ(cue->label, "in");
        EXPECT_EQ(cue->layerRevision(), (LayerRevision{3, 1}));
        EXPECT_EQ(cue->STRM_ctorBuilderType(), Streamable::BuilderType::stream);
        EXPECT_EQ(stream.streamFormat, format);
        EXPECT_EQ(stream.streamFile->position(), stored.size());
        EXPECT_TRUE(readObject(stream));
        EXPECT_FALSE(stream.failed());
    }
}

TEST(Streamable, SaysWhatIsWrongWithAStoredObject)
{
    std::string const base = "'$' 00 0200 02000000 02000000 'C' 00";
    std::string const cutInBase = "Unexpected end-of-file while unpacking Cue, layer Streamable.";
    std::string const cutInCue = "Unexpected end-of-file while unpacking Cue, layer Cue.";
    struct Case {
        std::string stored;
        int result;
        unsigned position;
        std::string error;
    };
    for (Case const& c : std::initializer_list<Case>{
             {"'$' 00 0300 00", LayerResult::error, 4, "Unrecognized version for Streamable base"},
             {"'$' 00 0201 02000000 03000000 'C' 00 00 00", LayerResult::error, 15, " Unknown object version! "},
             {"'$' 00 FF0001 00", LayerResult::error, 6, " Strm1.0 Object has oversized major rev ($). "},
             {"'$' 00 01 FF0001", LayerResult::error, 6, " Strm1.0 Object has oversized minor rev ($). "},
             {"'$' 00 0200 02000000 02000000 'X' 00", LayerResult::error, 14,
              "Expected hierarchy Streamable.C, got Streamable.X"},
             {"'$' 00 0200 02000000 FFFFFFFF 'C' 00", LayerResult::unexpectedEnd, 12, cutInBase},
             {"'$' 00 0200 F8FFFFFF 02000000 'C' 00", LayerResult::unexpectedEnd, 12, cutInBase},
             {"'$' 00 0100 0000 FFFF 00", LayerResult::unexpectedEnd, 9, cutInBase},
             {base, LayerResult::unexpectedEnd, 14, cutInCue},
             {base + "'C' 00 0100 04000000 04000000", LayerResult::unexpectedEnd, 26, cutInCue},
             {base + "'C' 00 0100 00000000 00000000", LayerResult::unpacked, 26, ""},
             {base + "'Q' 00 0100 01000000 03000000 00000000", LayerResult::wrongLayer, 29,
              "Expected short name 'C' for layer Cue, got Q."},
             {base + "'C' 00 0205 01000000 01000000 0000000000", LayerResult::error, 30,
              "Error: Unpacker read beyond end of chunk while unpacking object Cue, layer Cue v2.5, 3 bytes "
              "overread.\n"},
             {base + "'C' 00 0100 01000000 01000000 0000", LayerResult::error, 27, "Unexpected EOF."},
         }) {
        SCOPED_TRACE(c.stored);
        auto stream = streamOver(bytes(c.stored));
        EXPECT_EQ(Cue().STRM_hierarchyUnpack(stream), c.result);
        EXPECT_EQ(stream.errorText.view(), c.error);
        EXPECT_EQ(stream.streamFile->position(), c.position);
    }
}

TEST(Streamable, SkipsWhatANewerWriterAppendedToALayer)
{
    auto stream = streamOver(bytes("'$' 00 0200 03000000 15000000 'C' 00 EE"
                                   "'C' 00 0102 06000000 06000000 09000000 EEEE") +
                             kCue);
    CapturedLog const log;
    auto const cue = Qv::dynamicCast<Cue>(readObject(stream));
    EXPECT_TRUE(log.text().ends_with(
        "Warning: Not all object data was read while unpacking object Cue, layer Cue v1.2, 2/6 bytes unread.\n"));
    ASSERT_TRUE(cue);
    EXPECT_EQ(cue->frame, 9);
    EXPECT_TRUE(readObject(stream));
}

TEST(Streamable, AFailedLayerLeavesTheEarlierSizesUnknown)
{
    std::string const stored =
        packedBy([](PStream& stream) { EXPECT_EQ(Awkward().STRM_hierarchyPack(stream), LayerResult::error); });
    EXPECT_TRUE(stored.starts_with(bytes("'$' 00 0100 FFFFFFFF FFFFFFFF")));
}

TEST(Streamable, NamesItsHierarchy)
{
    LabelledCue const labelled, other;
    EXPECT_EQ(labelled.hierarchyName(true, true), "$.C.L");
    EXPECT_EQ(labelled.hierarchyName(true, false), "Streamable.Cue.LabelledCue");
    EXPECT_EQ(labelled.className(), "Cue.LabelledCue");
    EXPECT_EQ(Streamable().className(), "");

    WispenString<char> name = "X";
    labelled.STRM_L_Streamable_buildHierarchyName(name, /*includeBase=*/false, /*shortNames=*/false);
    labelled.STRM_L_Streamable_buildHierarchyName(name, /*includeBase=*/true, /*shortNames=*/true);
    EXPECT_EQ(name, "$.X");

    GrowString text("stale");
    labelled.asString(text);
    EXPECT_EQ(text.view(), "Streamable");

    Cue const cue;
    EXPECT_EQ(cue.compareTypes(&labelled, &other), 0);
    EXPECT_EQ(cue.compareTypes(&labelled, &cue), 1);
    EXPECT_EQ(cue.compareTypes(nullptr, &cue), 1);
}

TEST(Streamable, ACloneKeepsTheRevisionsButNotTheTracesOfARead)
{
    auto stream = streamOver(kLabelledCue);
    auto const clone = Qv::dynamicCast<LabelledCue>(readObject(stream)->clone(Streamable::BuilderType::ordinary));
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->label, "in");
    EXPECT_EQ(clone->layerRevision(), (LayerRevision{3, 1}));
    EXPECT_EQ(clone->Streamable::layerRevision(), (LayerRevision{2, 0}));
    EXPECT_EQ(clone->STRM_ctorBuilderType(), Streamable::BuilderType::clone);
    EXPECT_EQ(clone->STRM_unpackedHierarchyName(), "");
    EXPECT_EQ(clone->STRM_unpackedHierarchyChunkSize(), Streamable::kUnknownChunkSize);

    Awkward awkward;
    awkward.scratch = 1;
    EXPECT_EQ(Awkward::STRM_Traits::clone(awkward)->scratch, 0);
}

TEST(Streamable, AssignsOnlyFromItsOwnClass)
{
    LabelledCue source, target;
    source.frame = 7;
    Cue const sliced = source;
    target.assign(&sliced);
    target.assign(nullptr);
    EXPECT_EQ(target.frame, 0);
    target.assign(&source);
    EXPECT_EQ(target.frame, 7);
}

TEST(Streamable, ReadsAChunkAsBytesOnlyWhenItIsAllThere)
{
    auto stream = streamOver(bytes("02000000 'ab' FFFFFF7F 'c'"));
    stream.streamFile->position(4);
    auto const chunk = Streamable::readChunkAsBinary(stream);
    EXPECT_EQ(std::string(chunk->getBuffer(), chunk->getBuffer() + chunk->getUsed()), "ab");
    ASSERT_NE(stream.streamFile->take(4), nullptr);
    EXPECT_FALSE(Streamable::readChunkAsBinary(stream));
    EXPECT_TRUE(stream.failed());
}

TEST(StreamObjectManager, SkipsAnObjectOfAnUnknownClass)
{
    auto stream = streamOver(kCue + bytes("'$' 00 0200 02000000 05000000 'X' 00 EEEEEE") + kLabelledCue);
    EXPECT_TRUE(readObject(stream));
    CapturedLog const log;
    EXPECT_FALSE(readObject(stream));
    EXPECT_EQ(log.text(), "Unregistered builder for X.\n");
    EXPECT_TRUE(readObject(stream));
    EXPECT_TRUE(stream.streamFile->eof());
    EXPECT_FALSE(stream.failed());
}

TEST(StreamObjectManager, RefusesAFailedStreamWhichExtractionClears)
{
    auto stream = streamOver(kCue);
    stream.unexpectEOF();
    CapturedLog const log;
    EXPECT_FALSE(readObject(stream));
    Cue cue;
    stream >> cue;
    EXPECT_EQ(log.text(), "Warning: Stream with error flagged passed to readObject!\n"
                          "Warning: Attempted to unpack from a stream with error flagged!\n");
    EXPECT_EQ(cue.frame, 7);
    EXPECT_FALSE(stream.failed());
}

TEST(StreamObjectManager, ReadsBackFromAStreamThatIsStillBeingWritten)
{
    ScopedStreamFile file;
    PStream stream(&file);
    stream << Cue();
    file.position(0);
    Streamable* plain = nullptr;
    stream >> plain;
    EXPECT_EQ(adoptStreamable(plain).useCount(), 1u);
}

TEST(StreamObjectManager, EveryTruncationFails)
{
    for (std::size_t kept = 1; kept < kLabelledCue.size(); ++kept) {
        SCOPED_TRACE(kept);
        auto stream = streamOver(kLabelledCue.substr(0, kept));
        EXPECT_FALSE(readObject(stream));
        EXPECT_TRUE(stream.failed());
    }
}

void expectReadingToEndWithinTheData(std::string const& stored)
{
    auto stream = streamOver(stored);
    StreamFile const& file = *stream.streamFile;
    while (!file.eof() && !stream.failed()) {
        unsigned const before = file.position();
        readObject(stream);
        ASSERT_GT(file.position(), before);
        ASSERT_LE(file.position(), stored.size());
    }
    ASSERT_LE(file.cacheCapacity(), 4096u);
}

TEST(StreamObjectManager, NoCutOrChangedByteCrashesOrHangsTheReader)
{
    CapturedLog const log;
    std::string const sound = kLabelledCueInFormat1 + kLabelledCue;
    for (std::size_t at = 0; at < sound.size(); ++at) {
        SCOPED_TRACE(at);
        expectReadingToEndWithinTheData(sound.substr(0, at));
        std::string damaged = sound;
        for (int value = 0; value < 256; ++value) {
            damaged[at] = static_cast<char>(value);
            expectReadingToEndWithinTheData(damaged);
        }
    }
}

TEST(StreamObjectManager, KnowsAClassByBothNamesAndStopsAtADuplicate)
{
    StreamObjectManager& manager = *StreamObjectManager::theSOManager();
    EXPECT_EQ(manager.lookup("C.L"), &LabelledCue::STRM_L_LabelledCue_builder);
    EXPECT_EQ(manager.lookup("Cue.LabelledCue"), &LabelledCue::STRM_L_LabelledCue_builder);
    EXPECT_EQ(manager.lookup(""), nullptr);
    EXPECT_EXIT(manager.registerClass("Other", "C", &Cue::STRM_L_Cue_builder), testing::KilledBySignal(SIGABRT), "");
}

TEST(StreamObjectManager, ReadsANameIntoAPrototypesCloneAndAnObjectsDescription)
{
    StreamObjectManager& manager = *StreamObjectManager::theSOManager();
    auto stream = streamOver(bytes("'C' 00  'AB' 00 01000000 02000000"));
    Cue prototype;
    EXPECT_EQ(manager.readObjectAs(stream, prototype)->STRM_unpackedHierarchyName(), "C");

    GrowString text;
    StreamObjectInfo().printOn(text);
    manager.objectInfo(stream).printOn(text);
    EXPECT_EQ(text.view(), " AB:1.2");
}

}  // namespace
