/*
 * Writes and reads a streamable object as layers, one for each class in its hierarchy, base first.
 * A layer is a header and the class's own data, and the next class's layer lies inside its chunk,
 * so the chunks of one object all end at the same place. writeLayer descends through the stack and
 * fills in the sizes on the way back. readLayer takes a single layer and, on success, leaves the
 * stream where the next header starts.
 */
#include "ruv/misc/persist/StreamableTraits.h"

#include "ruv/misc/diagnostics/Log.h"
#include "ruv/misc/persist/detail/LayerHeader.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

using Qv::detail::LayerHeader;

namespace {

/// A layer whose header has been read, and the ways in which reading it can end.
struct OpenLayer {
    int reportUnexpectedEnd() const
    {
        stream.errorText << "Unexpected end-of-file while unpacking " << object.className().c_str() << ", layer "
                         << longName << ".";
        return LayerResult::unexpectedEnd;
    }

    int reportWrongName(char const* shortName) const
    {
        stream.errorText << "Expected short name '" << shortName << "' for layer " << longName << ", got "
                         << header.name.c_str() << ".";
        return skipChunk(LayerResult::wrongLayer);
    }

    // Passes over the derived layers too, since chunkSize covers them: hierarchy unpacking stops
    // at the first failure, so nobody else would read them.
    int skipChunk(int result) const
    {
        stream.streamFile->position(dataStart + header.chunkSize);
        return result;
    }

    /// Leaves the stream after the layer's own data, unless more than that has been read.
    int finish() const
    {
        // With dataStart 100 and ownSize 40 the layer ends at 140: position 130 leaves 10 bytes to
        // skip, while 145 is an error with 5 bytes overread.
        unsigned const end = dataStart + header.ownSize;
        unsigned const position = stream.streamFile->position();
        if (position > end)
            return reportOverread(position - end);
        if (position < end)
            skipUnread(end - position);
        return LayerResult::unpacked;
    }

    void skipUnread(unsigned count) const
    {
        Log("Warning: Not all object data was read while unpacking object %s, layer %s v%d.%d, %d/%d bytes unread.\n",
            object.className().c_str(), longName, header.revision.major, header.revision.minor, static_cast<int>(count),
            static_cast<int>(header.ownSize));
        stream.streamFile->position(dataStart + header.ownSize);
        // Only the base layer gives the object its chunk size, so unread bytes of a derived layer
        // don't change it.
        if (isBase())
            object.reduceChunkSize(count);
    }

    int reportOverread(unsigned count) const
    {
        char message[1024];
        std::snprintf(
            message, sizeof message,
            "Error: Unpacker read beyond end of chunk while unpacking object %s, layer %s v%d.%d, %d bytes overread.\n",
            object.className().c_str(), longName, header.revision.major, header.revision.minor,
            static_cast<int>(count));
        stream.errorText.append(message);
        return LayerResult::error;
    }

    bool isBase() const { return std::string_view(longName) == Streamable::layerName(); }

    PStream& stream;
    Streamable& object;
    char const* longName;
    LayerHeader const& header;
    unsigned dataStart;
};

}  // namespace

int StreamableTraitsBase::writeLayer(Streamable const& object, Layer const& layer, PackFunction pack, PStream& stream,
                                     PackStack& stack)
{
    stack.pop_front();
    StreamFile& file = *stream.streamFile;
    unsigned const headerStart = file.position();
    // Clears what an earlier read or write left, so that a pack that sets no revision stores the
    // default.
    layer.revision = {};
    LayerHeader header{layer.shortName, layer.revision};
    // Holds the place while the sizes are unknown. The second write must take up exactly as many
    // bytes, or it would run into the data.
    header.write(stream);

    unsigned const dataStart = file.position();
    pack(object, stream);
    header.revision = layer.revision;
    header.ownSize = file.position() - dataStart;

    if (!stack.empty()) {
        // Copied, because the call pops this entry off the stack.
        PackFunctionStackEntry const next = stack.front();
        if (int const result = next.writeLayer(next.object, stream, &stack); !LayerResult::succeeded(result))
            return result;
    }

    unsigned const chunkEnd = file.position();
    // If the base has 10 bytes of its own and the derived layer a 20-byte header and 30 bytes, the
    // base gets ownSize 10 and chunkSize 60, and the derived layer 30 for both.
    header.chunkSize = chunkEnd - dataStart;
    file.position(headerStart);
    header.write(stream);
    file.position(chunkEnd);
    return stream.failed() ? LayerResult::error : LayerResult::packed;
}

int StreamableTraitsBase::readLayer(Streamable& object, Layer const& layer, UnpackFunction unpack, PStream& stream)
{
    LayerHeader header;
    int const headerResult = header.read(stream);
    if (headerResult == LayerResult::error)
        return headerResult;

    OpenLayer const open{stream, object, layer.longName, header, stream.streamFile->position()};
    unsigned const extent = std::max(header.ownSize, header.chunkSize);
    if (headerResult == LayerResult::unexpectedEnd || (extent != 0 && !stream.streamFile->holds(extent)))
        return open.reportUnexpectedEnd();

    if (open.isBase())
        object.setChunkSize(header.chunkSize);
    if (header.ownSize == 0)
        return LayerResult::unpacked;
    if (stream.failed() || header.name.empty())
        return open.finish();
    if (header.name != layer.shortName && header.name != layer.longName)
        return open.reportWrongName(layer.shortName);

    // Must come before unpack, which asks layerRevision() which fields were stored.
    layer.revision = header.revision;
    unpack(object, stream);
    return stream.failed() ? open.skipChunk(LayerResult::error) : open.finish();
}

StreamableTraitsBase::HierarchyNames::HierarchyNames(BaseName baseName, char const* shortName, char const* longName)
{
    // Where the base name is A, a class M becomes A.M; where it is empty, the name is M without a
    // leading dot.
    for (bool const includeBase : {false, true}) {
        for (bool const shortNames : {false, true}) {
            WispenString<char>& name = names_[includeBase][shortNames];
            name = baseName(includeBase, shortNames);
            if (!name.empty())
                name += '.';
            name += shortNames ? shortName : longName;
        }
    }
}
