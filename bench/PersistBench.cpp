// Typed streams, JSON, and tables of tagged objects with their swap files.

#include "bench/Comparison.h"
#include "ruv/misc/persist/JSONBuilder.h"
#include "ruv/misc/persist/JSONParser.h"
#include "ruv/misc/persist/PStream.h"
#include "ruv/misc/persist/ScopedStreamFile.h"
#include "ruv/misc/persist/TagMarkerTable.h"
#include "ruv/misc/persist/Taggable.h"
#include "ruv/platform/base/TextEncoding.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <simdjson.h>

#include <filesystem>
#include <string>

namespace {

constexpr int kPairs = 1'000'000;

// Runs from -3 to 6999990, well within an int, and no two pairs share a number, so a skipped or
// swapped pair shows.
int intAt(int i)
{
    return i * 7 - 3;
}

// Multiples of a quarter are exact in binary, so the check can compare with != and needs no
// tolerance.
double doubleAt(int i)
{
    return i * 0.25;
}

/// Whether a read gave back every pair, in order.
struct PairCheck {
    void add(int number, double fraction)
    {
        // `seen` is the index of the pair expected next. A pair adds 1 to `wrong` whether one or
        // both of its halves differ.
        wrong += number != intAt(seen) || fraction != doubleAt(seen);
        ++seen;
    }

    // The count is part of the answer: a check that never saw a pair has no wrong ones either, but
    // must not pass.
    bool allRight() const { return seen == kPairs && wrong == 0; }

    int seen = 0;
    int wrong = 0;
};

// 4 + 8 bytes a pair, 12000000 in all. Both streams are held to this size, so neither may add a
// type mark or padding.
constexpr unsigned kPairBytes = kPairs * (sizeof(int) + sizeof(double));

/// Reads every pair back from either kind of stream.
template <class Stream>
PairCheck readPairs(Stream& stream)
{
    PairCheck check;
    for (int i = 0; i < kPairs; ++i) {
        // A number left at 0 by a failed read counts as wrong, because i * 7 - 3 is never 0.
        int number = 0;
        double fraction = 0;
        stream >> number >> fraction;
        check.add(number, fraction);
    }
    return check;
}

void writeOurStream(benchmark::State& state)
{
    ScopedStreamFile file;
    PStream stream(&file);
    for (auto _ : state) {
        // Each iteration overwrites the same bytes, so the file doesn't grow with the number of
        // iterations.
        file.position(0);
        for (int i = 0; i < kPairs; ++i)
            stream << intAt(i) << doubleAt(i);
    }
    // The stream was left at the end of the data; reading back has to begin at the start. This
    // happens after the loop and isn't timed.
    file.position(0);
    PairCheck const check = readPairs(stream);
    // The position after the read must be the full size, which shows that the pairs took exactly
    // 12 bytes each.
    bench::expect(state, file.valid() && !stream.failed() && file.position() == kPairBytes && check.allRight(),
                  "the pairs read back wrong");
}

void readOurStream(benchmark::State& state)
{
    ScopedStreamFile file;
    PStream stream(&file);
    // The data is written once, before the loop, so only reading is timed. It also leaves the
    // position at the end, hence the return to 0 in each iteration.
    for (int i = 0; i < kPairs; ++i)
        stream << intAt(i) << doubleAt(i);
    PairCheck check;
    for (auto _ : state) {
        file.position(0);
        check = readPairs(stream);
    }
    bench::expect(state, !stream.failed() && check.allRight(), "the pairs read back wrong");
}

void writeQDataStream(benchmark::State& state)
{
    QByteArray bytes;
    // Room for all the pairs up front, so the peer's time doesn't include growing the array.
    bytes.reserve(kPairBytes);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    // `QDataStream` writes big-endian by default, which would cost a byte swap for each value on a
    // little-endian machine.
    stream.setByteOrder(QDataStream::LittleEndian);
    for (auto _ : state) {
        buffer.seek(0);
        for (int i = 0; i < kPairs; ++i)
            stream << intAt(i) << doubleAt(i);
    }
    // A second stream reads the bytes, since the buffer is open for writing only. It needs the
    // same byte order, or every number would come back reversed.
    QDataStream reader(bytes);
    reader.setByteOrder(QDataStream::LittleEndian);
    PairCheck const check = readPairs(reader);
    bench::expect(state, reader.status() == QDataStream::Ok && bytes.size() == kPairBytes && check.allRight(),
                  "the pairs read back wrong");
}

void readQDataStream(benchmark::State& state)
{
    QByteArray bytes;
    {
        // The writer lives in a block of its own, so it is done with the array before the buffer
        // opens it for reading.
        QDataStream writer(&bytes, QIODevice::WriteOnly);
        writer.setByteOrder(QDataStream::LittleEndian);
        for (int i = 0; i < kPairs; ++i)
            writer << intAt(i) << doubleAt(i);
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    stream.setByteOrder(QDataStream::LittleEndian);
    PairCheck check;
    for (auto _ : state) {
        buffer.seek(0);
        check = readPairs(stream);
    }
    bench::expect(state, stream.status() == QDataStream::Ok && check.allRight(), "the pairs read back wrong");
}

// A limit of 0.2 asks our stream to be at least five times as fast as the peer.
bool const writing =
    bench::compare({"write a million int and double pairs", "QDataStream", 0.2}, writeOurStream, writeQDataStream);
bool const reading =
    bench::compare({"read a million int and double pairs", "QDataStream", 0.2}, readOurStream, readQDataStream);

// Records of a media library: numbers, texts, a flag, a nested object and an array.
constexpr int kRecords = 20'000;  // About 5 MB.

// Built once, so every parser gets the same text. The line breaks, escaped quotes, nested values
// and numbers with a sign, fraction or exponent make a parser meet more than the simplest form of
// each.
std::string const& libraryJSON()
{
    static std::string const text = [] {
        std::string all = "{\"version\": 3, \"records\": [\n";
        for (int i = 0; i < kRecords; ++i) {
            std::string const n = std::to_string(i);
            all += "  {\"id\": " + n + ", \"name\": \"Clip " + n +
                   " \\\"take 2\\\"\", \"speed\": 1.5, \"enabled\": " + (i % 3 ? "true" : "false") +
                   ",\n   \"source\": {\"path\": \"/media/reel " + n +
                   "/A001.mov\", \"in\": " + std::to_string(i * 0.04) + ", \"out\": 48.125, \"rate\": 29.97},\n" +
                   "   \"tags\": [\"interview\", \"exterior\", \"night\"], \"marks\": [1, 2.5, -3e2]}" +
                   (i + 1 < kRecords ? ",\n" : "\n");
        }
        return all + "]}\n";
    }();
    return text;
}

// The last index is 19999, which leaves 1 when divided by 3, so the flag is true. A lookup that
// falls back to false is therefore noticed.
constexpr bool lastEnabled = (kRecords - 1) % 3 != 0;

// With plain quotes, as the parser must give it after resolving the escapes in the text.
std::string lastName()
{
    return "Clip " + std::to_string(kRecords - 1) + " \"take 2\"";
}

std::string lastPath()
{
    return "/media/reel " + std::to_string(kRecords - 1) + "/A001.mov";
}

/// What a sound parse must give: every record, with the last one's fields.
bool ourTreeIsRight(Qv::Ptr<JSON::Element> const& root)
{
    // The tests run from the outside in, so each pointer is tested before it is used, and the size
    // test ensures that there is a last record.
    if (!root || root->getNum("version", 0) != 3)
        return false;
    auto const records = root->getChild("records");
    if (!records || records->getChildren().size() != kRecords)
        return false;
    auto const last = records->getChildren().back();
    auto const source = last->getChild("source");
    // The defaults passed here, 0 and false, differ from the expected values, so a missing field
    // fails the check. 48.125 is exact in binary and -3e2 is -300, so plain equality holds.
    return last->getNum("id", 0) == kRecords - 1 && last->getString("name").view() == lastName() &&
           last->getBool("enabled", false) == lastEnabled && source && source->getString("path").view() == lastPath() &&
           source->getNum("out", 0) == 48.125 && last->getChild("tags")->getString(2) == "night" &&
           last->getChild("marks")->getNum(2) == -300;
}

bool qtDocumentIsRight(QJsonDocument const& document)
{
    // Qt gives an empty array or object for a value of another kind, so a wrong document ends in a
    // failed comparison.
    QJsonArray const records = document.object()["records"].toArray();
    if (document.object()["version"].toInt() != 3 || records.size() != kRecords)
        return false;
    QJsonObject const last = records.last().toObject();
    QJsonObject const source = last["source"].toObject();
    return last["id"].toInt() == kRecords - 1 && last["name"].toString().toStdString() == lastName() &&
           last["enabled"].toBool() == lastEnabled && source["path"].toString().toStdString() == lastPath() &&
           source["out"].toDouble() == 48.125 && last["tags"].toArray()[2].toString() == "night" &&
           last["marks"].toArray()[2].toDouble() == -300;
}

void parseWithUs(benchmark::State& state)
{
    std::string const& text = libraryJSON();
    bool right = true;
    for (auto _ : state) {
        // Declared inside the loop, so the parser and its tree are destroyed after the timing
        // resumes. Freeing the tree is part of the row's work.
        JSON::Parser const parser(text.data(), static_cast<unsigned>(text.size()));
        state.PauseTiming();
        // Once a parse was wrong, `right` stays false and the remaining trees aren't examined.
        right = right && !parser.failed() && ourTreeIsRight(parser.result());
        state.ResumeTiming();
    }
    // A separate parse after the loop, so that counting doesn't slow the timed ones. The text was
    // allocated before and isn't part of the peak.
    bench::reportPeak(
        state, bench::peakBytesOf([&] { JSON::Parser const parser(text.data(), static_cast<unsigned>(text.size())); }));
    bench::expect(state, right, "the tree is wrong");
}

void parseWithQt(benchmark::State& state)
{
    QByteArray const text = QByteArray::fromStdString(libraryJSON());
    bool right = true;
    for (auto _ : state) {
        QJsonParseError error;
        // The document is freed at the end of the iteration, after the timing resumes, as our tree
        // is.
        QJsonDocument const document = QJsonDocument::fromJson(text, &error);
        state.PauseTiming();
        right = right && error.error == QJsonParseError::NoError && qtDocumentIsRight(document);
        state.ResumeTiming();
    }
    // Measured the same way as our half, because the table divides one peak by the other.
    bench::reportPeak(state, bench::peakBytesOf([&] { QJsonDocument const document = QJsonDocument::fromJson(text); }));
    bench::expect(state, right, "the document is wrong");
}

bool rapidDocumentIsRight(rapidjson::Document const& document)
{
    // The parse error and the kind of the root come first: RapidJSON asserts when a member is
    // looked up in something that isn't an object.
    if (document.HasParseError() || !document.IsObject() || document["version"].GetInt() != 3)
        return false;
    auto const& records = document["records"];
    if (!records.IsArray() || records.Size() != kRecords)
        return false;
    auto const& last = records[kRecords - 1];
    auto const& source = last["source"];
    return last["id"].GetInt() == kRecords - 1 && last["name"].GetString() == lastName() &&
           last["enabled"].GetBool() == lastEnabled && source["path"].GetString() == lastPath() &&
           source["out"].GetDouble() == 48.125 && std::string_view(last["tags"][2].GetString()) == "night" &&
           last["marks"][2].GetDouble() == -300;
}

void parseWithRapidJSON(benchmark::State& state)
{
    std::string const& text = libraryJSON();
    bool right = true;
    for (auto _ : state) {
        // A new document each time, so its memory pool is made and freed within every iteration.
        rapidjson::Document document;
        document.Parse(text.data(), text.size());
        state.PauseTiming();
        right = right && rapidDocumentIsRight(document);
        state.ResumeTiming();
    }
    // No peak is reported, as the table's memory line compares only our half with the row's main
    // peer.
    bench::expect(state, right, "the document is wrong");
}

bool simdjsonDocumentIsRight(simdjson::dom::element const& document)
{
    simdjson::dom::array records;
    // `get` returns an error code, where 0 is success, so a true value here means that there is no
    // such array.
    if (document["version"].get_int64().value_unsafe() != 3 || document["records"].get(records) ||
        records.size() != kRecords)
        return false;
    // simdjson finds an element by walking the array from its start; this is done with the timing
    // paused.
    simdjson::dom::element const last = records.at(kRecords - 1).value_unsafe();
    simdjson::dom::element const source = last["source"].value_unsafe();
    return last["id"].get_int64().value_unsafe() == kRecords - 1 &&
           last["name"].get_string().value_unsafe() == lastName() &&
           last["enabled"].get_bool().value_unsafe() == lastEnabled &&
           source["path"].get_string().value_unsafe() == lastPath() &&
           source["out"].get_double().value_unsafe() == 48.125 &&
           last["tags"].at(2).get_string().value_unsafe() == "night" &&
           last["marks"].at(2).get_double().value_unsafe() == -300;
}

/// A parser of its own for each document, so that its buffers are made and freed as the others' trees are.
void parseWithSimdjson(benchmark::State& state)
{
    // simdjson may read some bytes past the end of its input, so it wants a padded copy. That copy
    // is made once, outside the timing.
    simdjson::padded_string const text(libraryJSON());
    bool right = true;
    for (auto _ : state) {
        simdjson::dom::parser parser;
        simdjson::dom::element document;
        // `get` gives 0 on success, hence the negation. The document points into the parser's
        // memory, so it is usable only while this parser lives.
        bool const parsed = !parser.parse(text).get(document);
        state.PauseTiming();
        right = right && parsed && simdjsonDocumentIsRight(document);
        state.ResumeTiming();
    }
    bench::expect(state, right, "the document is wrong");
}

// Our parser may take at most half of Qt's time and twice its peak memory, and no longer than
// RapidJSON. simdjson has no limit, so its line shows the ratio alone.
bool const json =
    bench::compare({"parse and free 5 MB of nested JSON records", "QJsonDocument", 0.5, 2.0}, parseWithUs, parseWithQt,
                   {{"RapidJSON", parseWithRapidJSON, 1.0}, {"simdjson", parseWithSimdjson}});

// The same records written as compact text, by each writer's calls. Every number is one that each writer gives in the
// same digits, so the texts are equal.

float inPointOf(int i)
{
    // Exact in a float for every record: 3 gives 0.875 and the last one, 19999, gives 4999.875.
    // Widening it to a double changes nothing, so both writers have the same value to print.
    return static_cast<float>(i) * 0.25f + 0.125f;
}

// Makes the same sequence of keys and values as `writeRapidRecords`. The texts are compared byte
// for byte, so a change to one needs the same change in the other.
void writeOurRecords(JSON::Builder& builder)
{
    // The builder is reused by every iteration, so the previous text has to go first.
    builder.clear();
    // The root has no key, and neither do the elements of an array; a null name stands for both.
    builder.startChild(nullptr);
    builder.add("version", 3);
    builder.startArray("records");
    for (int i = 0; i < kRecords; ++i) {
        std::string const n = std::to_string(i);
        builder.startChild(nullptr);
        builder.add("id", i);
        // The temporary string lives until the end of the full statement, so its characters stay
        // valid during the call.
        builder.add("name", ("Clip " + n + " \"take 2\"").c_str(), true);
        builder.add("speed", 1.5f);
        builder.add("enabled", i % 3 != 0);
        builder.startChild("source");
        builder.add("path", ("/media/reel " + n + "/A001.mov").c_str(), true);
        builder.add("in", inPointOf(i));
        builder.add("out", 48.125f);
        builder.add("rate", 29.97f);
        builder.endChild();
        builder.startArray("tags");
        for (char const* tag : {"interview", "exterior", "night"})
            builder.add(nullptr, tag, true);
        builder.endArray();
        builder.startArray("marks");
        // Whole numbers here, unlike the 2.5 and -3e2 of the parsed text, whose spelling a writer
        // wouldn't keep.
        for (int mark : {1, 2, -300})
            builder.add(nullptr, mark);
        builder.endArray();
        builder.endChild();
    }
    builder.endArray();
    builder.endChild();
}

template <class Writer>
void writeRapidRecords(Writer& writer)
{
    // The writer has no names in its start calls: each `Key` must be followed by exactly one
    // value, object or array.
    writer.StartObject();
    writer.Key("version");
    writer.Int(3);
    writer.Key("records");
    writer.StartArray();
    for (int i = 0; i < kRecords; ++i) {
        std::string const n = std::to_string(i);
        writer.StartObject();
        writer.Key("id");
        writer.Int(i);
        writer.Key("name");
        // The writer adds the surrounding quotes and escapes those around "take 2" itself.
        writer.String(("Clip " + n + " \"take 2\"").c_str());
        writer.Key("speed");
        writer.Double(1.5);
        writer.Key("enabled");
        writer.Bool(i % 3 != 0);
        writer.Key("source");
        writer.StartObject();
        writer.Key("path");
        writer.String(("/media/reel " + n + "/A001.mov").c_str());
        writer.Key("in");
        writer.Double(inPointOf(i));
        writer.Key("out");
        writer.Double(48.125);
        writer.Key("rate");
        writer.Double(29.97);
        writer.EndObject();
        writer.Key("tags");
        writer.StartArray();
        for (char const* tag : {"interview", "exterior", "night"})
            writer.String(tag);
        writer.EndArray();
        writer.Key("marks");
        writer.StartArray();
        for (int mark : {1, 2, -300})
            writer.Int(mark);
        writer.EndArray();
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
}

// The expected text for all three writers, produced once by RapidJSON.
std::string const& rapidRecordsText()
{
    static std::string const text = [] {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        writeRapidRecords(writer);
        // Copied with its length, since the buffer is destroyed when the initialiser returns.
        return std::string(buffer.GetString(), buffer.GetSize());
    }();
    return text;
}

void writeWithUs(benchmark::State& state)
{
    // Compact, because RapidJSON's plain `Writer` puts no white space between its tokens and the
    // texts must be equal.
    JSON::Builder builder(JSON::Builder::kCompact);
    WispenString<char> text;
    for (auto _ : state) {
        writeOurRecords(builder);
        // Fetching the finished text is timed too, as the peer's copy out of its buffer is.
        text = builder.getOutputUTF8();
    }
    bench::expect(state, text.view() == rapidRecordsText(), "the text differs from RapidJSON's");
}

void writeWithRapidJSON(benchmark::State& state)
{
    std::string text;
    for (auto _ : state) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        writeRapidRecords(writer);
        // The buffer ends with the iteration, so the text is copied out for the check after the
        // loop.
        text.assign(buffer.GetString(), buffer.GetSize());
    }
    // The expected text comes from the same calls, so this shows that the writer repeats itself;
    // our text and simdjson's are the independent ones.
    bench::expect(state, text == rapidRecordsText(), "the text is wrong");
}

/// simdjson writes only what it has parsed: the tree of the same text, as compact text.
void writeWithSimdjson(benchmark::State& state)
{
    // Declared before the document, which refers to the parser's memory and needs it until the
    // last check.
    simdjson::dom::parser parser;
    simdjson::dom::element document;
    // Parsed once before the loop, so only the writing is timed. The padded text may go after this
    // statement, as the parser keeps its own copy of the strings.
    bool const parsed = !parser.parse(simdjson::padded_string(rapidRecordsText())).get(document);
    std::string text;
    for (auto _ : state)
        text = simdjson::minify(document);
    // A failed parse is reported here, along with a text that differs.
    bench::expect(state, parsed && text == rapidRecordsText(), "the text differs from RapidJSON's");
}

// Only RapidJSON's writer sets a limit, that we take no longer than it does; simdjson's ratio is
// shown without one.
bool const jsonText = bench::compare({"write those records as compact JSON text", "RapidJSON's writer", 1.0},
                                     writeWithUs, writeWithRapidJSON, {{"simdjson's writer", writeWithSimdjson}});

}  // namespace
