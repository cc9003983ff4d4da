// Saving a table of tagged objects to its swap file and reading it back grows as n log n.

#include "bench/Comparison.h"
#include "ruv/misc/persist/TagMarker.h"
#include "ruv/misc/persist/TagMarkerTable.h"
#include "ruv/misc/persist/Taggable.h"

#include <filesystem>
#include <string>

namespace {

/// A tagged object of one number and one text.
class Shot : public Taggable {
    STREAMABLE_LAYER(Shot, Taggable, "Sh")

public:
    // Writes take and then name; unpack must read the same fields in the same order, since the
    // stream is read from front to back.
    void pack(PStream& stream) const { stream << take << name; }
    void unpack(PStream& stream) { stream >> take >> name; }

    Qv::Ptr<Taggable> clone() const override { return STRM_Traits::clone(*this); }

    int take = 0;
    WispenString<char> name;
};

REGISTER_STREAMABLE(Shot);

WispenString<char> nameOf(unsigned number)
{
    return WispenString<char>(("shot " + std::to_string(number)).c_str());
}

/// Whether the table holds shots 1 to `count`, in order.
bool holdsShots(TagMarkerTable const& table, unsigned count)
{
    if (table.size() != count)
        return false;
    for (unsigned i = 0; i < count; ++i) {
        auto const shot = Qv::dynamicCast<Shot>(table[i]->instance());
        // The index starts at 0 and the shots at 1: at i = 0 the shot must have take 1, the name
        // "shot 1" and the stamp (1, 2, 1). The null test comes first, as the cast gives null for
        // an object of another type.
        if (!shot || shot->take != static_cast<int>(i + 1) || shot->name != nameOf(i + 1) ||
            shot->gid() != IdStamp(1, 2, i + 1))
            return false;
    }
    return true;
}

template <unsigned kShots>
void flushAndOpen(benchmark::State& state)
{
    WispenString<wchar_t> const folder = (std::filesystem::temp_directory_path().wstring() + L"/").c_str();
    // The shot count is part of the cookie, so the runs with 100,000 and 10,000 shots have
    // different cookies in the folder they share.
    Cookie const cookie{CookieType::video, kShots, 0, 1};
    auto table = Qv::makePtr<TagMarkerTable>(folder, cookie, L"");
    for (unsigned i = 1; i <= kShots; ++i) {
        auto shot = Qv::makePtr<Shot>();
        shot->setGid(IdStamp(1, 2, i));
        shot->take = static_cast<int>(i);
        shot->name = nameOf(i);
        table->intern(shot);
    }
    bool right = true;
    // The table is filled once, before the loop, so making the shots isn't timed.
    for (auto _ : state) {
        Qv::Ptr<TagMarkerTable> opened;
        bool failed = false;
        // After a failed round, `right` stops all later flushing and opening, and keeps holdsShots
        // from following a null `opened`.
        right = right && table->flush({}) &&
                TagMarkerTable::openSwap(opened, folder, cookie, failed, iFile::eOpenBehaviour::openExisting, L"") &&
                !failed;
        state.PauseTiming();
        right = right && holdsShots(*opened, kShots);
        state.ResumeTiming();
    }
    bench::expect(state, right, "the table read back wrong");
}

bool const tables = bench::compare({"flush and open a table of 100,000 tagged objects", "ours at 10,000", 15},
                                   flushAndOpen<100'000>, flushAndOpen<10'000>);

}  // namespace
