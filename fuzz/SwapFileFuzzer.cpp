// Any swap file is safe to open, to read again into the table that it filled, and to take each object from.
#include "fuzz/support/FuzzSandbox.h"
#include "ruv/misc/persist/StreamableTraits.h"
#include "ruv/misc/persist/TagMarkerTable.h"
#include "ruv/misc/persist/Taggable.h"

#include <cstddef>
#include <cstdint>

class Note : public Taggable {
    STREAMABLE_LAYER(Note, Taggable, "N")

public:
    void pack(PStream& stream) const { stream << text; }
    void unpack(PStream& stream) { stream >> text; }

    Qv::Ptr<Taggable> clone() const override { return STRM_Traits::clone(*this); }

    WispenString<char> text;
};
REGISTER_STREAMABLE(Note);

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    Cookie const cookie{CookieType::video, 1, 0, 1};
    (void)fuzz::fileHolding((cookie.asWString() + L".ed5").view(), data, size);
    Qv::Ptr<TagMarkerTable> table;
    bool failed = false;
    TagMarkerTable::openSwap(table, fuzz::scratchFolder(), cookie, failed, iFile::eOpenBehaviour::openExisting, {});
    (void)table->reOpen();
    (void)table->displaceAll();
    (void)table->loadAll();
    (void)table->closeSwap(false);
    return 0;
}
