#pragma once

#include "ruv/misc/persist/TagBag.h"
#include "tests/support/ForwardingThreads.h"
#include "tests/support/Sandbox.h"

#include <functional>
#include <string>

/// A tagged object of one text, whose hooks let a test step in while it is written, read or notified.
class Note : public Taggable {
    STREAMABLE_LAYER(Note, Taggable, "N")

public:
    using StreamHook = std::function<void(Note const&, PStream&)>;

    static inline StreamHook onPack;
    static inline StreamHook onUnpack;
    static inline std::function<void(Note const&, std::string const& event)> onNotify;

    void pack(PStream& stream) const
    {
        if (onPack)
            onPack(*this, stream);
        stream << text;
    }

    void unpack(PStream& stream)
    {
        if (onUnpack)
            onUnpack(*this, stream);
        stream >> text;
    }

    WispenString<char> asString() const override { return text; }
    Qv::Ptr<Taggable> clone() const override { return STRM_Traits::clone(*this); }
    bool destroyChildren(TagMarkerTable& table) override { return table.find(child).destroy(); }

    void displaceNotify() override { report("displace"); }
    void preDeleteNotify() override { report("preDelete"); }
    void preDestroyNotify() override { report("preDestroy"); }
    void destroyNotify() override { report("destroy"); }

    WispenString<char> text;
    IdStamp child = IdStamp::null();

private:
    void report(std::string const& event) const
    {
        if (onNotify)
            onNotify(*this, event);
    }
};

constexpr IdStamp noteId(unsigned number)
{
    return {1, 2, number};
}

inline Qv::Ptr<Note> makeNote(unsigned number, char const* text)
{
    auto note = Qv::makePtr<Note>();
    note->setGid(noteId(number));
    note->text = text;
    return note;
}

/// The texts of a table's objects, with "-" for one that isn't in memory.
inline std::string textsOf(TagMarkerTable const& table)
{
    std::string texts;
    for (unsigned i = 0; i < table.size(); ++i) {
        Qv::Ptr<Taggable> const object = table[i]->instance();
        texts += object ? object->asString().c_str() : "-";
    }
    return texts;
}

/// Spares the two seconds for which a file that won't open is tried.
struct NoSleep : support::ForwardingThreads {
    void sleep(std::uint32_t) override {}
};

/// A table's names, and the hooks of `Note`, which are cleared at the end.
struct NoteStore {
    static constexpr auto kRead = iFile::eOpenBehaviour::openOrCreate;

    ~NoteStore()
    {
        Note::onPack = nullptr;
        Note::onUnpack = nullptr;
        Note::onNotify = nullptr;
    }

    /// Notes 1, 2, ... of one letter each.
    Qv::Ptr<TagMarkerTable> tableOf(std::string const& letters) const
    {
        auto table = Qv::makePtr<TagMarkerTable>(folder, cookie, L"");
        for (char const letter : letters)
            table->intern(makeNote(table->size() + 1, std::string(1, letter).c_str()));
        return table;
    }

    /// The texts that the swap file holds, or "failed".
    std::string storedTexts() const
    {
        Qv::Ptr<TagMarkerTable> table;
        bool failed = false;
        TagMarkerTable::openSwap(table, folder, cookie, failed, kRead, {});
        return failed ? "failed" + textsOf(*table) : textsOf(*table);
    }

    void recordEvents()
    {
        Note::onNotify = [this](Note const& note, std::string const& event) {
            events += event + ":" + note.text.c_str() + " ";
        };
    }

    WispenString<wchar_t> const folder = support::scratchPath();
    Cookie const cookie{CookieType::video, 1, 0, 1};
    WispenString<wchar_t> const path = folder + cookie.asWString() + L".ed5";
    std::string events;
};
