#include "ruv/misc/files/EncryptionServices.h"

#include "ruv/misc/core/Base64.h"
#include "ruv/misc/core/BufferQueue.h"
#include "ruv/misc/core/ByteBufferImpl.h"
#include "ruv/misc/files/StringHolder.h"
#include "tests/support/Test.h"

#include <array>

namespace {

using eHashAlg = iCryptography::eHashAlg;

constexpr char kKey[] = "0123456789abcdef0123456789abcdef";
constexpr char kIV[] = "\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f";

Qv::Ptr<iMemHolder> block(WispenString<char> const& text)
{
    return Qv::makePtr<StringHolder>(text);
}

std::string usedBytes(Qv::Ptr<iMemHolder> const& bytes)
{
    return bytes ? std::string(bytes->getBuffer(), bytes->getBuffer() + bytes->getUsed()) : "(null)";
}

TEST(EncryptionServices, EnciphersAsOpenSslsCommandDoes)
{
    EXPECT_EQ(EncryptionServices::base64encrypt(block("x\ny\r\n\r\ncafé"), kKey, kIV), "VvVPYkx9I4DNoAdRc0LpGQ==");
    EXPECT_EQ(usedBytes(EncryptionServices::base64decrypt("VvVPYkx9I4DNoAdRc0LpGQ==", kKey, kIV)), "x\ny\r\n\r\ncafé");
}

TEST(EncryptionServices, DeciphersItsOwnTextsEachWithAFreshIV)
{
    for (std::size_t length : {0, 1, 15, 16, 17, 1000}) {
        std::string const plain(length, 'p');
        auto const text = EncryptionServices::aes_encrypt(block(plain.c_str()), block(kKey));
        EXPECT_EQ(text.substr(22, 2), "==");
        EXPECT_NE(EncryptionServices::aes_encrypt(block(plain.c_str()), block(kKey)).substr(0, 24), text.substr(0, 24));
        EXPECT_EQ(usedBytes(EncryptionServices::aes_decrypt(text, block(kKey))), plain);
    }
}

TEST(EncryptionServices, TakesTheWholeBlockHoweverMuchIsUsed)
{
    auto const data = Qv::makePtr<ByteBufferImpl>(reinterpret_cast<unsigned char const*>("a\0bc"), 4, 1);
    data->setUsed(1);
    auto const text = EncryptionServices::aes_encrypt(data, block(kKey));
    EXPECT_EQ(usedBytes(EncryptionServices::aes_decrypt(text, block(kKey))), std::string("a\0bc", 4));
}

TEST(EncryptionServices, StopsAtTheEndOfAPartlyReadBuffer)
{
    auto const rest = Qv::makePtr<ByteBufferImpl>(reinterpret_cast<unsigned char const*>(kKey), 32, 1);
    Qv::BufferQueue queue;
    queue.addBuffer(rest);
    queue.readData(29);

    auto const text = EncryptionServices::aes_encrypt(rest, block(kKey));
    EXPECT_EQ(usedBytes(EncryptionServices::aes_decrypt(text, block(kKey))), "def");
    EXPECT_EQ(EncryptionServices::aes_encrypt(block("plain"), rest).size(), 24u);
}

TEST(EncryptionServices, FailsWithoutAWholeKeyIVAndText)
{
    auto const text = EncryptionServices::aes_encrypt(block("plain"), block(kKey));
    for (auto const& key : {Qv::Ptr<iMemHolder>(), block(""), block(kKey + 1)}) {
        EXPECT_EQ(EncryptionServices::aes_encrypt(block("plain"), key).size(), 24u);
        EXPECT_FALSE(EncryptionServices::aes_decrypt(text, key));
    }
    for (auto const& damaged : {"AAAA" + text.substr(0, 18) + "AA" + text.substr(24), "!" + text.substr(1),
                                text.substr(0, 24) + "!!!!!!!!!!!!", text.substr(0, 32)})
        EXPECT_FALSE(EncryptionServices::aes_decrypt(damaged, block(kKey))) << damaged.c_str();
    EXPECT_EQ(EncryptionServices::base64encrypt(nullptr, kKey, kIV), "");
    EXPECT_FALSE(EncryptionServices::base64decrypt("", kKey, kIV));
}

TEST(EncryptionServices, HashesInPiecesAsAtOnce)
{
    auto const* const abc = reinterpret_cast<unsigned char const*>("abc");
    std::array<unsigned char, iCryptography::digestSize(eHashAlg::sha256)> whole{}, pieces{};
    ASSERT_TRUE(EncryptionServices::hash(abc, 3, whole.data(), eHashAlg::sha256));
    EXPECT_EQ(base64Encode(whole.data(), whole.size()), "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");

    for (eHashAlg const algorithm : {eHashAlg::sha256, eHashAlg{99}}) {
        EncryptionServices::ChunkHashHelper helper(algorithm);
        helper.update(abc, 2);
        helper.update("c");
        EXPECT_EQ(helper.finalize(pieces.data()), algorithm == eHashAlg::sha256);
        EXPECT_EQ(pieces, whole);
    }
}

}  // namespace
