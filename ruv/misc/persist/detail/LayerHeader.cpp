#include "ruv/misc/persist/detail/LayerHeader.h"

#include <cstdint>
#include <limits>

namespace Qv::detail {
namespace {

/// Reads the fields of a header. A field may be absent, because the stream ends before it; if the stream ends inside
/// one, the header is cut.
class FieldReader {
public:
    explicit FieldReader(PStream& stream) : stream_(stream), file_(*stream.streamFile) {}

    bool cut() const { return cut_; }

    std::string name() { return file_.atEnd() ? std::string() : std::string(file_.getString().view()); }

    unsigned revision()
    {
        if (file_.atEnd())
            return 0;
        return isFormat1() ? escaped<std::uint8_t, std::uint16_t>() : plain<std::uint8_t>();
    }

    unsigned size()
    {
        if (file_.atEnd())
            return isFormat1() ? 0 : LayerHeader::kUnknownSize;
        return isFormat1() ? escaped<std::uint16_t, std::uint32_t>() : plain<std::uint32_t>();
    }

private:
    bool isFormat1() const { return stream_.streamFormat == PStream::kFormat1; }

    template <class T>
    unsigned plain()
    {
        T value = 0;
        if (!file_.get(value))
            cut_ = true;
        return value;
    }

    /// The greatest small value says that a large one follows.
    template <class Small, class Large>
    unsigned escaped()
    {
        unsigned const value = plain<Small>();
        return value == std::numeric_limits<Small>::max() ? plain<Large>() : value;
    }

    PStream& stream_;
    StreamFile& file_;
    bool cut_ = false;
};

bool checkFormat(PStream& stream)
{
    if (stream.streamFormat == PStream::kFormat1 || stream.streamFormat == PStream::kFormat2)
        return true;
    stream.errorText.append("Unrecognized version for Streamable base");
    return false;
}

bool checkRevision(unsigned value, char const* message, std::string const& layerName, PStream& stream)
{
    if (value <= std::numeric_limits<std::uint8_t>::max())
        return true;
    stream.errorText << message << layerName.c_str() << "). ";
    return false;
}

}  // namespace

void LayerHeader::write(PStream& stream) const
{
    stream << name.c_str() << revision.major << revision.minor << ownSize << chunkSize;
}

int LayerHeader::read(PStream& stream)
{
    FieldReader fields(stream);
    name = fields.name();
    if (!checkFormat(stream))
        return LayerResult::error;

    unsigned const major = fields.revision();
    unsigned const minor = fields.revision();
    bool const majorFits = checkRevision(major, " Strm1.0 Object has oversized major rev (", name, stream);
    bool const minorFits = checkRevision(minor, " Strm1.0 Object has oversized minor rev (", name, stream);
    if (!majorFits || !minorFits)
        return LayerResult::error;
    revision = {static_cast<std::uint8_t>(major), static_cast<std::uint8_t>(minor)};

    if (name == Streamable::shortLayerName() || name == Streamable::layerName())
        stream.streamFormat = major;
    if (!checkFormat(stream))
        return LayerResult::error;

    ownSize = fields.size();
    chunkSize = fields.size();
    return fields.cut() ? LayerResult::unexpectedEnd : LayerResult::unpacked;
}

}  // namespace Qv::detail
