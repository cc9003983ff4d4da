#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/core/iObject.h"
#include "ruv/platform/base/Export.h"

#include <cstdint>

class iMemHolder;

/// AES-256 in CBC mode with PKCS#7 padding, hashes and random bytes. Any thread may call. A negative length is a
/// failure, and data of length 0 may be null.
class RUV_EXPORT iCryptography {
public:
    enum class eHashAlg : std::uint8_t { md5 = 0, sha1 = 1, sha256 = 2 };

    // In bytes.
    static constexpr int kKeySize = 32;
    static constexpr int kIVSize = 16;
    static constexpr int kMaxDigestSize = 32;

    /// In bytes. 0 for an unknown algorithm.
    static constexpr int digestSize(eHashAlg algorithm) noexcept
    {
        switch (algorithm) {
        case eHashAlg::md5:
            return 16;
        case eHashAlg::sha1:
            return 20;
        case eHashAlg::sha256:
            return 32;
        }
        return 0;
    }

    /// Hashes data that comes in pieces. One thread at a time.
    class iChunkHash : public virtual iObject {
    public:
        virtual void update(unsigned char const* data, int length) = 0;
        virtual void update(WispenString<char> const& text) = 0;

        /// Writes `digestSize` bytes and starts afresh. False, writing nothing, when this or an update failed.
        virtual bool finalize(unsigned char* digest) = 0;
    };

    /// `key` has `kKeySize` bytes and `iv` `kIVSize`. The result's size and used count are both its number of bytes.
    /// Null on failure.
    virtual Qv::Ptr<iMemHolder> encipher(unsigned char const* key, unsigned char const* iv, unsigned char const* data,
                                         int length) = 0;

    /// Undoes `encipher`. Null for other key or IV sizes, and when the length or the padding is wrong. Nothing is
    /// authenticated: a wrong key or damaged data may give wrong bytes instead.
    virtual Qv::Ptr<iMemHolder> decipher(unsigned char const* key, int keySize, unsigned char const* iv, int ivSize,
                                         unsigned char const* data, int length) = 0;

    /// Writes `digestSize` bytes. False, writing nothing, on failure.
    virtual bool hash(unsigned char const* data, int length, unsigned char* digest, eHashAlg algorithm) = 0;

    /// Null for an unknown algorithm.
    virtual Qv::Ptr<iChunkHash> createChunkHash(eHashAlg algorithm) = 0;

    /// Fills `bytes` from a cryptographically strong source.
    [[nodiscard]] virtual bool randomBytes(unsigned char* bytes, int length) = 0;

protected:
    ~iCryptography() = default;
};
