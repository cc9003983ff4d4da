#pragma once

#include "ruv/misc/persist/Taggable.h"

#include <cstdint>
#include <string>

namespace tour {

/// A named frame of a clip.
struct Mark {
    bool operator==(Mark const&) const = default;

    std::int32_t frame = 0;
    std::string name;
};

/// A mark as a tagged object, which a clip's `TagBag` keeps in its swap file. The library has no tagged objects of its
/// own: each application defines its kinds, and registers them so that a table can read them back.
class Bookmark : public Taggable {
    STREAMABLE_LAYER(Bookmark, Taggable, "Bm")

public:
    Bookmark() = default;
    explicit Bookmark(Mark mark) : mark(std::move(mark)) {}

    void pack(PStream& stream) const;
    void unpack(PStream& stream);

    WispenString<char> asString() const override { return mark.name.c_str(); }
    Qv::Ptr<Taggable> clone() const override { return STRM_Traits::clone(*this); }

    Mark mark;
};

}  // namespace tour
