#include "ruv/misc/config/StringTable.h"

#include "ruv/misc/config/ParsedResourceString.h"
#include "ruv/misc/diagnostics/Log.h"
#include "ruv/misc/files/TextFile.h"
#include "ruv/platform/base/AttribValuePair.h"
#include "ruv/platform/base/NumberText.h"
#include "ruv/platform/base/TextEncoding.h"
#include "ruv/platform/base/WhiteSpace.h"

#include <algorithm>
#include <string_view>

namespace Qv::Localisation {
namespace {

constexpr std::string_view kNextKeyword = "next ";

bool isEntry(WispenString<char> const& line)
{
    return line.startsWith("IDS_") || line.startsWith("Err_") || line.startsWith("OsErr_");
}

/// The number that follows the keyword and one word.
unsigned numberOfNextLine(WispenString<char> const& line, unsigned fallback)
{
    char const* const word = std::find_if_not(line.begin() + kNextKeyword.size(), line.end(), isWhiteSpace);
    return UIntFromString(std::find_if(word, line.end(), isWhiteSpace), fallback);
}

std::map<std::string_view, ResourceStringItem*> indexByName(StringTable& table)
{
    std::map<std::string_view, ResourceStringItem*> index;
    for (auto& [id, item] : table)
        index.try_emplace(item.name.view(), &item);
    return index;
}

}  // namespace

StringTable::StringTable(WispenString<wchar_t> const& path)
{
    if (!path.empty())
        load(path);
}

void StringTable::load(WispenString<wchar_t> const& path)
{
    clear();
    unsigned nextId = 0;  // Unsigned, so that counting on from the highest id is defined.
    for (auto const& line : TextFile(path, true)) {
        if (line.startsWith(kNextKeyword)) {
            nextId = numberOfNextLine(line, nextId);
        } else if (isEntry(line)) {
            AttribValuePair const entry(line);
            auto const text = fromUTF8(entry.value());
            insert_or_assign(end(), ResId{static_cast<std::int32_t>(nextId++)},
                             ResourceStringItem{entry.name(), text, text});
        }
    }
}

void StringTable::merge(WispenString<wchar_t> const& path, bool setBase)
{
    TextFile const file(path, true);
    if (file.lineCount() == 0)
        return;

    auto const index = indexByName(*this);
    for (auto const& line : file) {
        AttribValuePair const rewording(line);
        auto const found = index.find(rewording.name().view());
        if (!rewording.valid() || found == index.end())
            continue;

        ResourceStringItem& item = *found->second;
        auto const text = fromUTF8(rewording.value());
        if (ParsedResourceString(item).canSetDisplayStringTo(text, ParsedResourceString::kStoredDelimiters))
            item.displayText = text;
        else
            Log("StringTable::merge( %s ) : Invalid text (%s)\n", toUTF8(path).c_str(), rewording.value().c_str());
        if (setBase)
            item.baseText = item.displayText;
    }
}

}  // namespace Qv::Localisation
