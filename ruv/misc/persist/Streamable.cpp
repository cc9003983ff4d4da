/*
 * Implements the base layer of stored objects: its name, its revision and the operators that start
 * packing and unpacking. The operators call the virtual hierarchy functions, which pass the object
 * to the traits; pack() and unpack() handle just the base layer's own data. unpack() relies on the
 * revision and chunk size already held in the object, and lowers that size by what it reads.
 * Errors are gathered in the stream's text, not thrown.
 */
#include "ruv/misc/persist/Streamable.h"

#include "ruv/misc/diagnostics/Log.h"
#include "ruv/misc/persist/StreamableTraits.h"

#include <cstdio>

namespace {

constexpr LayerRevision kFormat1Revision{PStream::kFormat1, 0};
constexpr LayerRevision kFormat2Revision{PStream::kFormat2, 0};

void checkHierarchyName(Streamable const& object, WispenString<char> const& storedName, PStream& stream)
{
    // Either form of the name will do: an object whose names are "T.X" and "Taggable.X" accepts
    // both. A mismatch adds an error but doesn't stop the read here.
    WispenString<char> const shortName = object.hierarchyName(false, true);
    if (storedName == shortName || storedName == object.className())
        return;
    char message[512];
    std::snprintf(message, sizeof message, "Expected hierarchy Streamable.%s, got Streamable.%s", shortName.c_str(),
                  storedName.c_str());
    stream.errorText.append(message);
}

}  // namespace

void Streamable::printOn(GrowString& text) const
{
    text.append(layerName());
}

void Streamable::assign(Streamable const*) {}

WispenString<char> Streamable::hierarchyName(bool includeBase, bool shortNames) const
{
    return subHierarchyName(includeBase, shortNames);
}

int Streamable::STRM_hierarchyUnpack(PStream& stream)
{
    return STRM_Traits::unpackHeaderAndObject(this, stream);
}

int Streamable::STRM_hierarchyPack(PStream& stream) const
{
    StreamableTraitsBase::PackStack stack;
    return STRM_Traits::pack(this, stream, &stack);
}

Qv::Ptr<Streamable> Streamable::clone(BuilderType)
{
    return nullptr;
}

void Streamable::pack(PStream& stream) const
{
    // Writing always uses format 2, so an object that was read in format 1 changes its recorded
    // revision here, even when const.
    layerRevision_ = kFormat2Revision;
    stream << hierarchyName(false, true);
}

void Streamable::unpack(PStream& stream)
{
    // The minor revision is compared too, so a known format with a minor other than 0 is refused
    // before any data is read.
    if (layerRevision_ != kFormat1Revision && layerRevision_ != kFormat2Revision) {
        stream.errorText.append(" Unknown object version! ");
        return;
    }

    unsigned const start = stream.streamFile->position();
    stream >> unpackedHierarchyName_;
    // Keeps the chunk size equal to what still lies ahead: a name of 4 stored bytes turns 50 into
    // 46. StreamObjectManager::readObject() adds this remainder to the position to find the
    // object's end.
    reduceChunkSize(stream.streamFile->position() - start);
    // A probe stands in for any class, so its own name would never match the stored one.
    if (builderType_ != BuilderType::probe)
        checkHierarchyName(*this, unpackedHierarchyName_, stream);
}

WispenString<char> Streamable::subHierarchyName(bool includeBase, bool shortNames)
{
    if (!includeBase)
        return {};
    return shortNames ? shortLayerName() : layerName();
}

void Streamable::STRM_L_Streamable_buildHierarchyName(WispenString<char>& name, bool includeBase, bool shortNames) const
{
    // The name is built from the derived end towards the base: "T.X" becomes "$.T.X" with short
    // names.
    if (includeBase)
        name = subHierarchyName(includeBase, shortNames) + '.' + name;
}

int Streamable::compareTypes(Streamable const* a, Streamable const* b) const
{
    // Two null pointers compare as the same, while one null against an object differs.
    bool const same = a == b || (a && b && a->className() == b->className());
    return same ? 0 : 1;
}

void Streamable::asString(GrowString& text) const
{
    // Emptied first, because printOn() appends.
    text = "";
    printOn(text);
}

Qv::Ptr<ByteBufferImpl> Streamable::readChunkAsBinary(PStream& stream)
{
    StreamFile& file = *stream.streamFile;
    unsigned size = 0;
    if (file.position() < sizeof size) {
        stream.unexpectEOF();
        return nullptr;
    }

    // The size is the header's last field, already passed by the header's reader, so this steps
    // back 4 bytes to read it again.
    file.position(file.position() - unsigned{sizeof size});
    stream >> size;
    if (size == 0)
        return nullptr;
    // A size that reaches past the end yields null before any buffer is made for it.
    if (unsigned char const* const bytes = file.take(size))
        return Qv::makePtr<ByteBufferImpl>(bytes, size, ByteBufferImpl::kUnaligned);
    stream.unexpectEOF();
    return nullptr;
}

PStream& operator<<(PStream& stream, Streamable const& object)
{
    object.STRM_hierarchyPack(stream);
    return stream;
}

PStream& operator>>(PStream& stream, Streamable& object)
{
    if (stream.failed()) {
        LogBoth("Warning: Attempted to unpack from a stream with error flagged!\n");
        // Starts afresh, so that failed() afterwards speaks of this object alone.
        // StreamObjectManager::readObject() differs: it refuses a failed stream.
        stream.errorText = "";
    }
    object.STRM_hierarchyUnpack(stream);
    return stream;
}
