#include "ClipNotes.h"
#include "ruv/misc/core/StringSplit.h"

#include <cstdio>

int main()
{
    StdVector<WispenString<char>> clips;
    Qv::split(WispenString<char>("intro, interview, credits"), ',', clips, Qv::kDropEmptyPieces);
    for (auto const& clip : clips)
        std::printf("%s\n", trimSpaces(clip).c_str());
    return clips.size() == 3 && keepClipNotes() ? 0 : 1;
}
