// Pointers, strings, text conversion and Base64.

#include "bench/Comparison.h"
#include "ruv/misc/core/Base64.h"
#include "ruv/misc/core/iMemHolder.h"
#include "ruv/platform/base/TextEncoding.h"

#include <QString>
#include <openssl/evp.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Both pointer kinds hold this same type, so the ratio reflects the pointers and not what they
// point to.
struct Payload : iObject {
    int value = 42;
};

void copyOurPointer(benchmark::State& state)
{
    Qv::Ptr<Payload> const original = Qv::makePtr<Payload>();
    for (auto _ : state) {
        Qv::Ptr<Payload> copy = original;
        benchmark::DoNotOptimize(copy);
    }
    // Each copy dies at the end of its iteration, so only the original's hold may be left. A copy
    // that failed to release would leave a count above 1, and a release too many would show in the
    // count or the value.
    bench::expect(state, original.useCount() == 1 && original->value == 42, "the copies' holds remain");
}

void copySharedPointer(benchmark::State& state)
{
    // `make_shared` puts the object and its counts in one block, the peer's most compact form.
    auto const original = std::make_shared<Payload>();
    for (auto _ : state) {
        std::shared_ptr<Payload> copy = original;
        benchmark::DoNotOptimize(copy);
    }
    bench::expect(state, original.use_count() == 1 && original->value == 42, "the copies' holds remain");
}

bool const pointers =
    bench::compare({"copy and release a pointer", "std::shared_ptr", 1.0}, copyOurPointer, copySharedPointer);

// 128 pieces of 8 characters.
constexpr std::string_view kPiece = "clip 01,";
// 128 * 8 = 1024 characters, the 1 KiB that the row names.
constexpr int kAppends = 128;

// Built on the first call and shared by both halves' checks, so the two texts are held to the same
// answer.
std::string const& expectedKiB()
{
    static std::string const text = [] {
        std::string all;
        for (int i = 0; i < kAppends; ++i)
            all.append(kPiece.data(), kPiece.size());
        return all;
    }();
    return text;
}

/// A new text of each kind, as a caller builds it. The piece and its length are hidden from the compiler, which would
/// otherwise fold a constant piece into the copy.
template <class Text>
Text builtByAppends()
{
    char const* piece = kPiece.data();
    unsigned count = kPiece.size();
    benchmark::DoNotOptimize(piece);
    benchmark::DoNotOptimize(count);
    // Starts empty with nothing reserved, so the growth steps are part of what is measured.
    Text text;
    for (int i = 0; i < kAppends; ++i)
        text.append(piece, count);
    return text;
}

void appendToOurString(benchmark::State& state)
{
    // The text is made and destroyed within each iteration, so the time includes its allocations
    // and their release.
    for (auto _ : state)
        benchmark::DoNotOptimize(builtByAppends<WispenString<char>>());
    // Checks a further text built the same way, since those of the loop are gone by now.
    bench::expect(state, builtByAppends<WispenString<char>>().view() == expectedKiB(), "the text is wrong");
}

void appendToStdString(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(builtByAppends<std::string>());
    bench::expect(state, builtByAppends<std::string>() == expectedKiB(), "the text is wrong");
}

bool const appends =
    bench::compare({"build 1 KiB by 128 appends", "std::string", 1.0}, appendToOurString, appendToStdString);

// A mebibyte of UTF-8 with characters of one to four bytes, and the same text written as wide characters by the
// compiler.
constexpr std::string_view kMixed = "Schnitt für Szene 12 — 場面の編集 🎬 ok\n";
constexpr std::wstring_view kMixedWide = L"Schnitt für Szene 12 — 場面の編集 🎬 ok\n";
constexpr std::size_t kMiB = 1 << 20;

// Adds whole copies of the piece while they fit, so no character is cut in the middle. The result
// falls short of a mebibyte by less than one piece.
std::string const& mixedUTF8()
{
    static std::string const text = [] {
        std::string all;
        while (all.size() + kMixed.size() <= kMiB)
            all += kMixed;
        return all;
    }();
    return text;
}

// The division is exact, because the UTF-8 text is made of whole copies; both texts therefore hold
// the same number of pieces. No converter under test takes part, so this can serve as the expected
// answer.
std::wstring const& mixedWide()
{
    static std::wstring const text = [] {
        std::wstring all;
        for (std::size_t i = 0; i < mixedUTF8().size() / kMixed.size(); ++i)
            all += kMixedWide;
        return all;
    }();
    return text;
}

void ourUTF8ToWide(benchmark::State& state)
{
    WispenString<wchar_t> wide;
    for (auto _ : state)
        wide = fromUTF8(mixedUTF8());
    bench::expect(state, wide.view() == mixedWide(), "the wide text is wrong");
}

// Takes two steps, UTF-8 to the UTF-16 of `QString` and from there to `std::wstring`, because the
// result must be the same kind of wide text as ours.
void qtUTF8ToWide(benchmark::State& state)
{
    std::wstring wide;
    for (auto _ : state)
        wide = QString::fromUtf8(mixedUTF8().data(), static_cast<int>(mixedUTF8().size())).toStdWString();
    bench::expect(state, wide == mixedWide(), "the wide text is wrong");
}

void ourWideToUTF8(benchmark::State& state)
{
    WispenString<char> text;
    for (auto _ : state)
        text = toUTF8(mixedWide());
    bench::expect(state, text.view() == mixedUTF8(), "the UTF-8 text is wrong");
}

// Passes through UTF-16 as well, in the other direction.
void qtWideToUTF8(benchmark::State& state)
{
    QByteArray text;
    for (auto _ : state)
        text = QString::fromStdWString(mixedWide()).toUtf8();
    // The size of a `QByteArray` is signed, hence the cast. The view takes that length rather than
    // looking for a terminator.
    bench::expect(state, std::string_view(text.constData(), static_cast<std::size_t>(text.size())) == mixedUTF8(),
                  "the UTF-8 text is wrong");
}

bool const toWide = bench::compare({"1 MiB of mixed UTF-8 to wide text", "QString with std::wstring", 1.0},
                                   ourUTF8ToWide, qtUTF8ToWide);
bool const fromWide =
    bench::compare({"1 MiB of wide text to UTF-8", "QString with std::wstring", 1.0}, ourWideToUTF8, qtWideToUTF8);

// The fixed seed gives the same bytes in every run, as the standard defines the generator's
// sequence. Each byte keeps the low 8 bits of one draw.
std::vector<unsigned char> const& randomMiB()
{
    static std::vector<unsigned char> const bytes = [] {
        std::vector<unsigned char> all(kMiB);
        std::mt19937 random(7);
        for (unsigned char& byte : all)
            byte = static_cast<unsigned char>(random());
        return all;
    }();
    return bytes;
}

/// OpenSSL's text of the random bytes: the two encoders must agree.
std::string const& randomMiBInBase64()
{
    static std::string const text = [] {
        // Each started group of 3 bytes gives 4 characters: 1048576 bytes make 349526 groups and
        // 1398104 characters. The one extra byte is for the zero that `EVP_EncodeBlock` writes
        // after the text, and the resize below drops it.
        std::string encoded(4 * ((kMiB + 2) / 3) + 1, '\0');
        int const length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()), randomMiB().data(),
                                           static_cast<int>(kMiB));
        encoded.resize(static_cast<std::size_t>(length));
        return encoded;
    }();
    return text;
}

/// The examples of RFC 4648, with which the encoder that makes the expected text must agree.
bool opensslKnowsTheStandardAnswers()
{
    constexpr std::string_view kBytes = "foobar";
    // The text at index n belongs to the first n letters of "foobar": 4 letters, "foob", give
    // "Zm9vYg==". The lengths 0 to 6 cover the empty input and each kind of padding twice.
    constexpr std::string_view kTexts[] = {"", "Zg==", "Zm8=", "Zm9v", "Zm9vYg==", "Zm9vYmE=", "Zm9vYmFy"};
    for (std::size_t count = 0; count <= kBytes.size(); ++count) {
        // The longest answer has 8 characters and a closing zero, which fits in 16.
        unsigned char text[16] = {};
        int const length =
            EVP_EncodeBlock(text, reinterpret_cast<unsigned char const*>(kBytes.data()), static_cast<int>(count));
        if (std::string_view(reinterpret_cast<char const*>(text), static_cast<std::size_t>(length)) != kTexts[count])
            return false;
    }
    return true;
}

void ourBase64Encode(benchmark::State& state)
{
    WispenString<char> text;
    for (auto _ : state)
        text = base64Encode(randomMiB().data(), kMiB);
    bench::expect(state, text.view() == randomMiBInBase64(), "the Base64 text differs from OpenSSL's");
}

void opensslBase64Encode(benchmark::State& state)
{
    std::string text;
    for (auto _ : state) {
        // Makes room again for the closing zero that the previous iteration trimmed off. Shrinking
        // a string keeps its capacity, so later iterations need no new block.
        text.resize(4 * ((kMiB + 2) / 3) + 1);
        int const length =
            EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), randomMiB().data(), static_cast<int>(kMiB));
        text.resize(static_cast<std::size_t>(length));
    }
    // The expected text comes from this same OpenSSL function, so equality alone would only show
    // that it repeats itself. The standard's examples tie it to an outside answer.
    bench::expect(state, text == randomMiBInBase64() && opensslKnowsTheStandardAnswers(),
                  "the Base64 text differs from the standard's");
}

bool sameAsRandomMiB(unsigned char const* bytes, std::size_t count)
{
    // The count is compared first, so `memcmp` reads a full mebibyte only where there is one.
    return count == kMiB && std::memcmp(bytes, randomMiB().data(), kMiB) == 0;
}

void ourBase64Decode(benchmark::State& state)
{
    // Copied into the library's own string before the loop, so the copy isn't timed.
    WispenString<char> const text(randomMiBInBase64());
    Qv::Ptr<iMemHolder> bytes;
    for (auto _ : state)
        bytes = base64Decode(text);
    // The pointer is tested before its buffer is read, so a decode that gave nothing marks the
    // benchmark as failed instead of crashing.
    bench::expect(state, bytes && sameAsRandomMiB(bytes->getBuffer(), bytes->getUsed()), "the decoded bytes are wrong");
}

void opensslBase64Decode(benchmark::State& state)
{
    std::string const& text = randomMiBInBase64();
    std::vector<unsigned char> bytes;
    int length = 0;
    for (auto _ : state) {
        // Every 4 characters decode to 3 bytes: 1398104 / 4 * 3 = 1048578, two more than the data.
        // The decoder writes those two as well, so the buffer needs them.
        bytes.resize(text.size() / 4 * 3);
        length = EVP_DecodeBlock(bytes.data(), reinterpret_cast<unsigned char const*>(text.data()),
                                 static_cast<int>(text.size()));
    }
    // The decoder counts the padding as zero bytes: "==" here.
    bench::expect(state, length == static_cast<int>(kMiB) + 2 && sameAsRandomMiB(bytes.data(), kMiB),
                  "the decoded bytes are wrong");
}

bool const encoding = bench::compare({"Base64 of 1 MiB", "OpenSSL", 1.25}, ourBase64Encode, opensslBase64Encode);
bool const decoding = bench::compare({"Base64 of 1 MiB, back", "OpenSSL", 1.25}, ourBase64Decode, opensslBase64Decode);

}  // namespace
