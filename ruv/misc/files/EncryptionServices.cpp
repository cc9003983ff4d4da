#include "ruv/misc/files/EncryptionServices.h"

#include "ruv/misc/core/Base64.h"
#include "ruv/misc/core/ByteBufferImpl.h"
#include "ruv/platform/os/OS.h"

#include <array>
#include <utility>

namespace {

/// The length of an IV in Base64.
constexpr unsigned kIVTextLength = 24;

unsigned char const* asBytes(char const* characters)
{
    return reinterpret_cast<unsigned char const*>(characters);
}

char const* asCharacters(unsigned char const* bytes)
{
    return reinterpret_cast<char const*>(bytes);
}

/// A buffer that a queue has partly read ends sooner after `getBuffer()` than its size says.
unsigned readableSize(iMemHolder const& block)
{
    auto const* const buffer = dynamic_cast<ByteBufferImpl const*>(&block);
    return buffer && buffer->getBuffer() ? buffer->reach() : block.getSize();
}

/// Null unless the block holds a whole key.
char const* keyIn(Qv::Ptr<iMemHolder> const& block)
{
    return block && readableSize(*block) >= iCryptography::kKeySize ? asCharacters(block->getBuffer()) : nullptr;
}

}  // namespace

EncryptionServices::ChunkHashHelper::ChunkHashHelper(iCryptography::eHashAlg algorithm)
    : algorithm_(algorithm), hasher_(OS().crypto().createChunkHash(algorithm))
{
}

void EncryptionServices::ChunkHashHelper::update(unsigned char const* data, int length)
{
    if (hasher_)
        hasher_->update(data, length);
}

void EncryptionServices::ChunkHashHelper::update(WispenString<char> const& text)
{
    if (hasher_)
        hasher_->update(text);
}

bool EncryptionServices::ChunkHashHelper::finalize(unsigned char* digest)
{
    return hasher_ && hasher_->finalize(digest);
}

bool EncryptionServices::hash(unsigned char const* data, int length, unsigned char* digest,
                              iCryptography::eHashAlg algorithm)
{
    return OS().crypto().hash(data, length, digest, algorithm);
}

WispenString<char> EncryptionServices::aes_encrypt(Qv::Ptr<iMemHolder> const& data, Qv::Ptr<iMemHolder> const& key)
{
    std::array<unsigned char, iCryptography::kIVSize> iv{};
    bool const isRandom = OS().crypto().randomBytes(iv.data(), iCryptography::kIVSize);
    WispenString<char> text = base64Encode(iv.data(), iv.size());
    if (isRandom)
        text += base64encrypt(data, keyIn(key), asCharacters(iv.data()));
    return text;
}

Qv::Ptr<iMemHolder> EncryptionServices::aes_decrypt(WispenString<char> const& text, Qv::Ptr<iMemHolder> const& key)
{
    if (!key || key->getSize() >= text.size())
        return nullptr;
    Qv::Ptr<iMemHolder> const iv = base64Decode(text.substr(0, kIVTextLength));
    if (iv->getUsed() != iCryptography::kIVSize)
        return nullptr;
    return base64decrypt(text.substr(kIVTextLength), keyIn(key), asCharacters(iv->getBuffer()));
}

WispenString<char> EncryptionServices::base64encrypt(Qv::Ptr<iMemHolder> const& data, char const* key, char const* iv)
{
    if (!data || !key || !iv || !std::in_range<int>(readableSize(*data)))
        return {};
    return base64Encode(
        OS().crypto().encipher(asBytes(key), asBytes(iv), data->getBuffer(), static_cast<int>(readableSize(*data))));
}

Qv::Ptr<iMemHolder> EncryptionServices::base64decrypt(WispenString<char> const& text, char const* key, char const* iv)
{
    if (!key || !iv)
        return nullptr;
    Qv::Ptr<iMemHolder> const enciphered = base64Decode(text);
    if (enciphered->getUsed() == 0)
        return nullptr;
    return OS().crypto().decipher(asBytes(key), iCryptography::kKeySize, asBytes(iv), iCryptography::kIVSize,
                                  enciphered->getBuffer(), static_cast<int>(enciphered->getUsed()));
}
