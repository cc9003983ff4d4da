/*
 * Compares the platform's encryption, hashing and random bytes with published vectors and with
 * each other. Memory blocks and refusals both become optional byte vectors, so a test can tell a
 * refusal from an empty result. Input that can't be processed must be refused with a null or false
 * result.
 */
#include "ruv/misc/core/iMemHolder.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iCryptography.h"
#include "tests/support/Test.h"

#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using enum iCryptography::eHashAlg;

Bytes fromHex(std::string const& digits)
{
    Bytes bytes;
    for (std::size_t i = 0; i < digits.size(); i += 2)
        bytes.push_back(static_cast<unsigned char>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

// From NIST SP 800-38A, F.2.5.
Bytes const kKey = fromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
Bytes const kIV = fromHex("000102030405060708090a0b0c0d0e0f");
Bytes const kPlain = fromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
Bytes const kCipher = fromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d");

// Empty when the call was refused, which differs from a block of no bytes. A block must also be
// filled to its exact size.
std::optional<Bytes> contentsOf(Qv::Ptr<iMemHolder> const& block)
{
    if (!block)
        return std::nullopt;
    EXPECT_EQ(block->getSize(), block->getUsed());
    return Bytes(block->getBuffer(), block->getBuffer() + block->getUsed());
}

Bytes encipher(Bytes const& plain)
{
    // value() throws if the call was refused, which fails the test that asked.
    return contentsOf(OS().crypto().encipher(kKey.data(), kIV.data(), plain.data(), int(plain.size()))).value();
}

std::optional<Bytes> decipher(Bytes const& cipher, int keySize = iCryptography::kKeySize)
{
    return contentsOf(OS().crypto().decipher(kKey.data(), keySize, kIV.data(), iCryptography::kIVSize, cipher.data(),
                                             int(cipher.size())));
}

TEST(Cryptography, EnciphersTheStandardVectorAndAddsABlockOfPadding)
{
    Bytes cipher = encipher(kPlain);
    // The 32 bytes of plain text already fill two blocks, so padding adds a whole third one: 48 in
    // all. It is cut off before the comparison, as the standard vector has none.
    EXPECT_EQ(cipher.size(), kCipher.size() + 16);
    cipher.resize(kCipher.size());
    EXPECT_EQ(cipher, kCipher);
}

TEST(Cryptography, DeciphersWhatItEnciphered)
{
    // The sizes lie on either side of the 16-byte block, where the padding changes from one byte
    // to a full block, and one is far larger.
    for (std::size_t size : {0, 1, 15, 16, 17, 3 << 20}) {
        Bytes const plain(size, 0xA5);
        EXPECT_TRUE(decipher(encipher(plain)) == plain) << size;
    }
}

TEST(Cryptography, RefusesBadPaddingLengthsAndKeySizes)
{
    // In turn: a last block that doesn't end in padding, no block at all, a length that isn't a
    // multiple of 16, a 16-byte key size for a good cipher text, and a negative length.
    EXPECT_FALSE(decipher(kCipher));
    EXPECT_FALSE(decipher({}));
    EXPECT_FALSE(decipher(Bytes(17)));
    EXPECT_FALSE(decipher(encipher(kPlain), 16));
    EXPECT_FALSE(OS().crypto().encipher(kKey.data(), kIV.data(), kPlain.data(), -1));
}

TEST(Cryptography, HashesToTheKnownDigestsWholeOrInPieces)
{
    std::pair<iCryptography::eHashAlg, char const*> const cases[] = {
        {md5, "900150983cd24fb0d6963f7d28e17f72"},
        {sha1, "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {sha256, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    };
    unsigned char const abc[] = {'a', 'b', 'c'};
    for (auto const& [algorithm, known] : cases) {
        Bytes whole(iCryptography::digestSize(algorithm));
        Bytes inPieces = whole;
        EXPECT_TRUE(OS().crypto().hash(abc, 3, whole.data(), algorithm));
        EXPECT_EQ(whole, fromHex(known));

        auto const hasher = OS().crypto().createChunkHash(algorithm);
        // A negative length spoils the running hash, so finalize() fails. That also starts the
        // hasher afresh: the next pieces, "ab" and "c", give the digest of "abc" alone.
        hasher->update(abc, -1);
        EXPECT_FALSE(hasher->finalize(inPieces.data()));
        hasher->update(abc, 2);
        hasher->update("c");
        EXPECT_TRUE(hasher->finalize(inPieces.data()));
        EXPECT_EQ(inPieces, whole);
    }
}

TEST(Cryptography, RefusesAnUnknownHash)
{
    // A value outside the enumeration must be refused by both ways of hashing.
    auto const unknown = static_cast<iCryptography::eHashAlg>(9);
    unsigned char digest[iCryptography::kMaxDigestSize];
    EXPECT_FALSE(OS().crypto().hash(nullptr, 0, digest, unknown));
    EXPECT_FALSE(OS().crypto().createChunkHash(unknown));
}

TEST(Cryptography, DrawsOtherBytesEachTime)
{
    Bytes first(16), second(16);
    ASSERT_TRUE(OS().crypto().randomBytes(first.data(), 16) && OS().crypto().randomBytes(second.data(), 16));
    // Two honest draws of 128 bits agree by chance only once in 2^128.
    EXPECT_NE(first, second);
}

}  // namespace
