/*
 * Enciphers, deciphers, hashes and draws random bytes through OpenSSL. Both cipher directions end
 * in `runCipher`, which does AES-256 in CBC mode; a one-shot hash is a `ChunkHash` on the stack
 * that is fed once and finalised. When OpenSSL fails or an argument is refused, the caller gets
 * null or false. The shared service object has no state: each cipher call and each chunk hash has
 * a context of its own.
 */
#include "ruv/misc/core/ByteBufferImpl.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iCryptography.h"

#include <climits>
#include <memory>

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace Qv::Platform {
namespace {

constexpr int kBlockSize = 16;

enum class eDirection { decipher = 0, encipher = 1 };  // As EVP_CipherInit_ex numbers them.

struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const noexcept { EVP_CIPHER_CTX_free(context); }
    void operator()(EVP_MD_CTX* context) const noexcept { EVP_MD_CTX_free(context); }
};

// Null is accepted as long as the length is 0, so empty data needs no buffer. A negative length is
// refused.
bool isData(unsigned char const* data, int length)
{
    return length == 0 || (length > 0 && data);
}

// The cipher reads 32 bytes at `key` and 16 at `iv`, so both must point to at least that much.
Ptr<iMemHolder> runCipher(eDirection direction, unsigned char const* key, unsigned char const* iv,
                          unsigned char const* data, int length)
{
    // The upper limit keeps `length + kBlockSize` below from overflowing an int.
    if (!key || !iv || !isData(data, length) || length > INT_MAX - kBlockSize)
        return nullptr;
    std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> const context(EVP_CIPHER_CTX_new());
    if (!context || !EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key, iv, static_cast<int>(direction)))
        return nullptr;

    // Padding adds 1 to 16 bytes when enciphering: 20 bytes become 32, and 32 become 48. One spare
    // block is therefore enough in either direction.
    auto result = makePtr<ByteBufferImpl>(static_cast<unsigned>(length + kBlockSize));
    int body = 0;
    int tail = 0;
    // The final step writes the last block behind the body. When deciphering, it fails if the data
    // is empty, isn't made of whole blocks or ends in invalid padding, as a wrong key can cause.
    if (!EVP_CipherUpdate(context.get(), result->getBuffer(), &body, data, length) ||
        !EVP_CipherFinal_ex(context.get(), result->getBuffer() + body, &tail))
        return nullptr;

    // Callers take a whole block as their data, so it must end where the bytes do.
    auto const size = static_cast<unsigned>(body + tail);
    return result->reAlloc(size) && result->setUsed(size) ? result : nullptr;
}

EVP_MD const* digestFor(iCryptography::eHashAlg algorithm)
{
    switch (algorithm) {
    case iCryptography::eHashAlg::md5:
        return EVP_md5();
    case iCryptography::eHashAlg::sha1:
        return EVP_sha1();
    case iCryptography::eHashAlg::sha256:
        return EVP_sha256();
    }
    return nullptr;
}

// A failure sticks: after it, `update` does nothing and `finalize` returns false. `finalize`
// restarts the hash whatever its result, so the object can then take a new message.
class ChunkHash final : public iCryptography::iChunkHash {
public:
    explicit ChunkHash(EVP_MD const* digest) : digest_(digest) { restart(); }

    void update(unsigned char const* data, int length) override
    {
        // The order matters: `sound_` keeps a missing context or digest from OpenSSL, and `isData`
        // stops a negative length before the cast would make it huge.
        sound_ =
            sound_ && isData(data, length) && EVP_DigestUpdate(context_.get(), data, static_cast<std::size_t>(length));
    }

    void update(WispenString<char> const& text) override
    {
        update(reinterpret_cast<unsigned char const*>(text.data()), static_cast<int>(text.size()));
    }

    bool finalize(unsigned char* digest) override
    {
        // The caller's buffer must hold the whole digest: 16 bytes for MD5, 20 for SHA-1, 32 for
        // SHA-256.
        bool const written = sound_ && digest && EVP_DigestFinal_ex(context_.get(), digest, nullptr);
        restart();
        return written;
    }

private:
    void restart() { sound_ = context_ && digest_ && EVP_DigestInit_ex(context_.get(), digest_, nullptr); }

    EVP_MD const* digest_;
    std::unique_ptr<EVP_MD_CTX, ContextDeleter> context_{EVP_MD_CTX_new()};
    bool sound_ = false;  // Nothing has failed since the last restart.
};

class Cryptography final : public iCryptography {
public:
    Ptr<iMemHolder> encipher(unsigned char const* key, unsigned char const* iv, unsigned char const* data,
                             int length) override
    {
        return runCipher(eDirection::encipher, key, iv, data, length);
    }

    Ptr<iMemHolder> decipher(unsigned char const* key, int keySize, unsigned char const* iv, int ivSize,
                             unsigned char const* data, int length) override
    {
        // `runCipher` takes bare pointers, so this is the last place where a wrong size can be
        // noticed.
        if (keySize != kKeySize || ivSize != kIVSize)
            return nullptr;
        return runCipher(eDirection::decipher, key, iv, data, length);
    }

    bool hash(unsigned char const* data, int length, unsigned char* digest, eHashAlg algorithm) override
    {
        // An unknown algorithm gives a null digest, which leaves the hasher unsound, so `finalize`
        // returns false.
        ChunkHash hasher(digestFor(algorithm));
        hasher.update(data, length);
        return hasher.finalize(digest);
    }

    Ptr<iChunkHash> createChunkHash(eHashAlg algorithm) override
    {
        EVP_MD const* const digest = digestFor(algorithm);
        return digest ? makePtr<ChunkHash>(digest) : nullptr;
    }

    bool randomBytes(unsigned char* bytes, int length) override
    {
        return isData(bytes, length) && RAND_bytes(bytes, length) == 1;
    }
};

constinit Cryptography cryptography;

}  // namespace

// OpenSSL heeds this option only if it comes before the library is otherwise initialised. Repeated
// calls do nothing.
iCryptography& nativeCryptography()
{
    // By default OpenSSL dismantles itself at exit, while static destructors and late threads may still call.
    OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
    return cryptography;
}

}  // namespace Qv::Platform
