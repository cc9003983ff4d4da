#pragma once

#include "ruv/misc/core/ByteBufferImpl.h"
#include "ruv/misc/core/GrowString.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/core/iObject.h"
#include "ruv/misc/persist/PStream.h"
#include "ruv/platform/base/Export.h"

#include <algorithm>
#include <cstdint>

template <class T, class Base>
struct StreamableTraits;

/// How writing or reading an object, or one of its layers, ended.
struct RUV_EXPORT LayerResult {
    enum : int {
        packed = 2,
        unpacked = 3,
        error = 6,          ///< The stream's error text says what.
        wrongLayer = 7,     ///< Another class's layer is stored here. The rest of the object was skipped.
        unexpectedEnd = 8,  ///< The stream ends inside the layer.
    };

    static constexpr bool succeeded(int result) noexcept { return result == packed || result == unpacked; }
};

/// The revision of the data that one class stores.
struct RUV_EXPORT LayerRevision {
    std::uint8_t major = 1;
    std::uint8_t minor = 0;

    auto operator<=>(LayerRevision const&) const = default;
};

/// How many bytes of a stored object lie beyond what has been read of its base layer.
class RUV_EXPORT StreamableChunkSizeHolder {
public:
    static constexpr unsigned kUnknownChunkSize = 0xFFFF'FFFF;

    unsigned chunkSize() const noexcept { return chunkSize_; }
    void setChunkSize(unsigned size) noexcept { chunkSize_ = size; }

    /// Stops at 0.
    void reduceChunkSize(unsigned count) noexcept { chunkSize_ -= std::min(count, chunkSize_); }

private:
    unsigned chunkSize_ = kUnknownChunkSize;
};

/// The base of every object that can be stored in an object stream. StreamableTraits.h shows how to derive from it.
///
/// An object is stored as one layer for each class of its hierarchy, this one's first. A layer is
///
///     short name, terminated | major revision: u8 | minor revision: u8 | own size: u32 | chunk size: u32 | own data
///
/// where the chunk is the layer's own data and all later layers. The sizes let a reader skip what it doesn't know: the
/// fields that a newer writer has appended to a layer, or a whole object. The base layer holds the object's hierarchy
/// name, and its major revision is the format of the stream.
///
/// Writing records revisions in the object, so even a const object is written by one thread at a time.
class RUV_EXPORT Streamable : public StreamableChunkSizeHolder, public virtual iObject {
public:
    /// How an object was made.
    enum class BuilderType : std::uint32_t {
        ordinary = 0,
        stream = 1,
        clone = 2,
        probe = 3,  ///< Made only to read a base layer, whatever class that names.
    };

    using STRM_Traits = StreamableTraits<Streamable, void>;

    Streamable() = default;
    explicit Streamable(BuilderType type) : builderType_(type) {}

    /// Takes only the revision from `source`.
    Streamable(BuilderType type, Streamable const& source) : layerRevision_(source.layerRevision_), builderType_(type)
    {
    }

    virtual void printOn(GrowString& text) const;

    /// Copies from `source` if that is of this object's class.
    virtual void assign(Streamable const* source);

    /// The names of the object's layers, joined by dots: "T.X" or "Taggable.X", and with the base "$.T.X".
    virtual WispenString<char> hierarchyName(bool includeBase, bool shortNames) const;

    /// Read and write all the object's layers, and give a `LayerResult`.
    virtual int STRM_hierarchyUnpack(PStream& stream);
    virtual int STRM_hierarchyPack(PStream& stream) const;

    /// Null for a plain `Streamable`. The clone's builder type is `clone`, whatever is asked for.
    virtual Qv::Ptr<Streamable> clone(BuilderType);

    /// The base layer's own data, without a header.
    void pack(PStream& stream) const;
    void unpack(PStream& stream);

    static char const* shortLayerName() noexcept { return "$"; }
    static char const* layerName() noexcept { return "Streamable"; }
    static WispenString<char> subHierarchyName(bool includeBase, bool shortNames);

    /// With `includeBase`, puts this layer's name and a dot in front of `name`.
    void STRM_L_Streamable_buildHierarchyName(WispenString<char>& name, bool includeBase, bool shortNames) const;

    WispenString<char> className() const { return hierarchyName(false, false); }

    /// 0 for one and the same pointer or for two objects of one class, and else 1.
    int compareTypes(Streamable const* a, Streamable const* b) const;

    /// Replaces `text` by what `printOn` gives.
    void asString(GrowString& text) const;

    LayerRevision layerRevision() const noexcept { return layerRevision_; }
    BuilderType STRM_ctorBuilderType() const noexcept { return builderType_; }
    WispenString<char> const& STRM_unpackedHierarchyName() const noexcept { return unpackedHierarchyName_; }
    unsigned STRM_unpackedHierarchyChunkSize() const noexcept { return chunkSize(); }

    /// Right after a format-2 header, reads the layer's chunk. Null when that is empty; null and a failure of the
    /// stream when it is cut short.
    [[nodiscard]] static Qv::Ptr<ByteBufferImpl> readChunkAsBinary(PStream& stream);

private:
    template <class, class>
    friend struct StreamableTraits;

    mutable LayerRevision layerRevision_;
    BuilderType builderType_ = BuilderType::ordinary;
    WispenString<char> unpackedHierarchyName_;
};

RUV_EXPORT PStream& operator<<(PStream& stream, Streamable const& object);

/// Reads into an object of the class that is stored. An earlier failure of the stream is logged and *cleared*.
RUV_EXPORT PStream& operator>>(PStream& stream, Streamable& object);
