// Any bytes, in memory or in a file, are safe to read as a row of objects of registered classes, nested or not, in
// either stream format: each read moves on and stays within the data, and an unregistered class is skipped.
#include "fuzz/support/FuzzSandbox.h"
#include "ruv/misc/media/FontDefinitionEx.h"
#include "ruv/misc/persist/BufferPStream.h"
#include "ruv/misc/persist/StreamObjectManager.h"
#include "ruv/misc/persist/StreamableTraits.h"

#include <cstddef>
#include <cstdint>

// Outside any namespace, which would be part of their stored names.

class Clip : public Streamable {
    STREAMABLE_LAYER(Clip, Streamable, "C")

public:
    void pack(PStream& stream) const { stream << frame << speed << name; }
    void unpack(PStream& stream) { stream >> frame >> speed >> name; }

    std::int32_t frame = 0;
    double speed = 1;
    WispenString<char> name;
};
REGISTER_STREAMABLE(Clip);

/// Holds the next object of the stream, whatever its class.
class Bin : public Clip {
    STREAMABLE_LAYER(Bin, Clip, "B")

public:
    void pack(PStream& stream) const { stream << *child; }
    void unpack(PStream& stream)
    {
        Streamable* read = nullptr;
        stream >> read;
        child = adoptStreamable(read);
    }

    Qv::Ptr<Streamable> child;
};
REGISTER_STREAMABLE(Bin);

namespace {

void readEveryObject(PStream& stream, std::size_t size)
{
    StreamFile const& file = *stream.streamFile;
    while (!file.eof() && !stream.failed()) {
        unsigned const before = file.position();
        (void)StreamObjectManager::theSOManager()->readObject(stream);
        if (file.position() <= before || file.position() > size)
            __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    auto const block = Qv::makePtr<ByteBufferImpl>(data, static_cast<unsigned>(size), ByteBufferImpl::kUnaligned);
    BufferPStream stream(block);
    readEveryObject(stream, size);

    StreamFile file;
    if (file.create(fuzz::fileHolding(L"objects", data, size), StreamFile::kRead)) {
        PStream fromFile(&file);
        readEveryObject(fromFile, size);
    }

    BufferPStream font(block);
    FontDefinitionEx definition;
    font >> definition;
    return 0;
}
