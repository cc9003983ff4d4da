// Typed streams, JSON, and tables of tagged objects with their swap files.

#include "bench/Comparison.h"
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

#include <filesystem>
#include <string>

namespace {

constexpr int kPairs = 1'000'000;

int intAt(int i)
{
    return i * 7 - 3;
}

double doubleAt(int i)
{
    return i * 0.25;
}

/// Whether a read gave back every pair, in order.
struct PairCheck {
    void add(int number, double fraction)
    {
        wrong += number != intAt(seen) || fraction != doubleAt(seen);
        ++seen;
    }

    bool allRight() const { return seen == kPairs && wrong == 0; }

    int seen = 0;
    int wrong = 0;
};

constexpr unsigned kPairBytes = kPairs * (sizeof(int) + sizeof(double));

/// Reads every pair back from either kind of stream.
template <class Stream>
PairCheck readPairs(Stream& stream)
{
    PairCheck check;
    for (int i = 0; i < kPairs; ++i) {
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
        file.position(0);
        for (int i = 0; i < kPairs; ++i)
            stream << intAt(i) << doubleAt(i);
    }
    file.position(0);
    PairCheck const check = readPairs(stream);
    bench::expect(state, file.valid() && !stream.failed() && file.position() == kPairBytes && check.allRight(),
                  "the pairs read back wrong");
}

void readOurStream(benchmark::State& state)
{
    ScopedStreamFile file;
    PStream stream(&file);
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
    bytes.reserve(kPairBytes);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    stream.setByteOrder(QDataStream::LittleEndian);
    for (auto _ : state) {
        buffer.seek(0);
        for (int i = 0; i < kPairs; ++i)
            stream << intAt(i) << doubleAt(i);
    }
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

bool const writing =
    bench::compare({"write a million int and double pairs", "QDataStream", 0.2}, writeOurStream, writeQDataStream);
bool const reading =
    bench::compare({"read a million int and double pairs", "QDataStream", 0.2}, readOurStream, readQDataStream);

// Records of a media library: numbers, texts, a flag, a nested object and an array.
constexpr int kRecords = 20'000;  // About 5 MB.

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

constexpr bool lastEnabled = (kRecords - 1) % 3 != 0;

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
    if (!root || root->getNum("version", 0) != 3)
        return false;
    auto const records = root->getChild("records");
    if (!records || records->getChildren().size() != kRecords)
        return false;
    auto const last = records->getChildren().back();
    auto const source = last->getChild("source");
    return last->getNum("id", 0) == kRecords - 1 && last->getString("name").view() == lastName() &&
           last->getBool("enabled", false) == lastEnabled && source && source->getString("path").view() == lastPath() &&
           source->getNum("out", 0) == 48.125 && last->getChild("tags")->getString(2) == "night" &&
           last->getChild("marks")->getNum(2) == -300;
}

bool qtDocumentIsRight(QJsonDocument const& document)
{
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
        JSON::Parser const parser(text.data(), static_cast<unsigned>(text.size()));
        state.PauseTiming();
        right = right && !parser.failed() && ourTreeIsRight(parser.result());
        state.ResumeTiming();
    }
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
        QJsonDocument const document = QJsonDocument::fromJson(text, &error);
        state.PauseTiming();
        right = right && error.error == QJsonParseError::NoError && qtDocumentIsRight(document);
        state.ResumeTiming();
    }
    bench::reportPeak(state, bench::peakBytesOf([&] { QJsonDocument const document = QJsonDocument::fromJson(text); }));
    bench::expect(state, right, "the document is wrong");
}

bool const json =
    bench::compare({"parse and free 5 MB of nested JSON records", "QJsonDocument", 0.5, 2.0}, parseWithUs, parseWithQt);

}  // namespace
