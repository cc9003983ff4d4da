#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/core/iMemHolder.h"
#include "ruv/platform/base/Export.h"
#include "ruv/platform/os/iCryptography.h"

/// Hashes, and AES-256-CBC between byte blocks and Base64 text. Any thread may call.
///
/// Of a block that you pass, all `getSize()` bytes count, however many are used (but for those that a `Qv::BufferQueue`
/// has read). A key is its first 32 bytes, never decoded; a shorter one, or a null argument, is a failure. Nothing is
/// authenticated: now and then a wrong key or a damaged text gives wrong bytes instead of a failure.
class RUV_EXPORT EncryptionServices {
public:
    /// Hashes data that comes in pieces. One thread at a time. With an unknown algorithm, `finalize` fails.
    class ChunkHashHelper : public iCryptography::iChunkHash {
    public:
        explicit ChunkHashHelper(iCryptography::eHashAlg algorithm);

        ChunkHashHelper(ChunkHashHelper const&) = delete;
        ChunkHashHelper& operator=(ChunkHashHelper const&) = delete;

        iCryptography::eHashAlg algorithm() const noexcept { return algorithm_; }

        void update(unsigned char const* data, int length) override;
        void update(WispenString<char> const& text) override;
        bool finalize(unsigned char* digest) override;

    private:
        iCryptography::eHashAlg algorithm_;
        Qv::Ptr<iCryptography::iChunkHash> hasher_;
    };

    EncryptionServices() = delete;

    /// Writes `iCryptography::digestSize(algorithm)` bytes, or gives false.
    static bool hash(unsigned char const* data, int length, unsigned char* digest, iCryptography::eHashAlg algorithm);

    /// The 24 Base64 characters of a fresh random IV, then the Base64 of the enciphered bytes. A failure gives those 24
    /// alone.
    [[nodiscard]] static WispenString<char> aes_encrypt(Qv::Ptr<iMemHolder> const& data,
                                                        Qv::Ptr<iMemHolder> const& key);

    /// Undoes `aes_encrypt`. Null on failure, and for a text that is no longer than the key's block.
    [[nodiscard]] static Qv::Ptr<iMemHolder> aes_decrypt(WispenString<char> const& text,
                                                         Qv::Ptr<iMemHolder> const& key);

    /// The Base64 of the enciphered bytes alone, or the empty text on failure. `key` points to 32 bytes and `iv` to 16.
    [[nodiscard]] static WispenString<char> base64encrypt(Qv::Ptr<iMemHolder> const& data, char const* key,
                                                          char const* iv);

    /// Undoes `base64encrypt`. Null on failure.
    [[nodiscard]] static Qv::Ptr<iMemHolder> base64decrypt(WispenString<char> const& text, char const* key,
                                                           char const* iv);
};
