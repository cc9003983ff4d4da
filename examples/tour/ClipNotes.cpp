/*
 * Stores two notes through one bag and reads them back through a second, so what the second one
 * holds has come from the swap file. The file lives in a temporary folder made for the call and
 * removed at its end.
 */
#include "ClipNotes.h"

#include "ruv/misc/persist/TagBag.h"
#include "ruv/platform/base/TextEncoding.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

/// A tagged class of the application's own: the library derives none.
class ClipNote : public Taggable {
    STREAMABLE_LAYER(ClipNote, Taggable, "CN")

public:
    void pack(PStream& stream) const { stream << text; }
    void unpack(PStream& stream) { stream >> text; }

    WispenString<char> asString() const override { return text; }

    WispenString<char> text;
};

Qv::Ptr<ClipNote> noteSaying(char const* text)
{
    auto note = Qv::makePtr<ClipNote>();
    note->text = text;
    return note;
}

}  // namespace

// Without this, a stored note would be skipped when it is read, and lost at the next save.
REGISTER_STREAMABLE(ClipNote);

bool keepClipNotes()
{
    // mkdtemp replaces the X's in place, so `folder` holds the real path afterwards.
    std::string folder = (std::filesystem::temp_directory_path() / "tour-XXXXXX").string();
    if (!::mkdtemp(folder.data()))
        return false;
    WispenString<wchar_t> const swapFolder = fromUTF8(folder + '/');
    Cookie const clip(CookieType::video, 1, 0, 1);
    auto const behaviour = iFile::eOpenBehaviour::openOrCreate;

    bool kept = false;
    {
        TagBag bag;
        // The chain stops at the first step that fails. A new folder has no swap file yet, so the
        // bag must start empty.
        kept = bag.open(clip, swapFolder, behaviour, L"ed5") == TagBag::startedEmpty &&
               bag.storeObject(noteSaying("too dark")) && bag.storeObject(noteSaying("use the second take")) &&
               bag.close(/*save=*/true);
    }
    if (kept) {
        TagBag bag;
        // The clip, folder and suffix must match those of the first bag, or its file isn't found.
        kept = bag.open(clip, swapFolder, behaviour, L"ed5") == TagBag::wasRead && bag.getNumObjects() == 2;
        for (unsigned i = 0; kept && i < bag.getNumObjects(); ++i)
            std::printf("note: %s\n", TagBase(bag[i]).objectAsString().c_str());
    }

    std::error_code ignored;
    // Reached after a failure too; an error in the removal doesn't change the result.
    std::filesystem::remove_all(folder, ignored);
    return kept;
}
