#include "ruv/misc/commands/MappingManagerRegistryString.h"

#include "ruv/misc/commands/KeyNames.h"
#include "ruv/misc/core/DebugText.h"
#include "ruv/misc/core/GrowString.h"
#include "ruv/platform/base/PrivateLocale.h"
#include "ruv/platform/base/WhiteSpace.h"

#include <array>
#include <cstdio>
#include <optional>

namespace {

using Text = MappingManagerRegistryString::Text;

constexpr char kQuote[] = "\"";
constexpr char kEndOfCommand[] = "\":";
constexpr char kThenLetter[] = "T";
constexpr char kPlusLetter[] = "P";

/// The pieces of a name, each of which ends at a colon.
enum eField : unsigned { kMapper, kCommand, kSingleKey, kFirstKey, kSecondKey, kMode, kFieldCount };
using Fields = std::array<Text, kFieldCount>;

enum class eCommandEnd { nextColon, lastQuotedColon };

struct ParsedName {
    Text mapper;
    Text command;
    std::uint32_t legacyKey = 0;
    ComplexKeyboardEvent event;
};

/// The colon that ends a quoted command which opens at `start`, whatever the command holds.
unsigned findLastQuotedColon(Text const& name, unsigned start)
{
    Text const rest = name.substr(start);
    auto const closingQuote = rest.view().rfind(kEndOfCommand);
    if (!rest.startsWith(kQuote) || closingQuote == Text::View::npos)
        return Text::npos;
    return start + static_cast<unsigned>(closingQuote) + 1;
}

std::optional<Fields> cutFields(Text const& name, eCommandEnd commandEnd)
{
    Fields fields;
    unsigned start = 0;
    for (unsigned field = 0; field < kFieldCount; ++field) {
        bool const mayHoldColons = field == kCommand && commandEnd == eCommandEnd::lastQuotedColon;
        unsigned const colon = mayHoldColons ? findLastQuotedColon(name, start) : name.find(':', start);
        if (colon == Text::npos)
            return std::nullopt;
        fields[field] = name.substr(start, colon - start);
        start = colon + 1;
    }
    return fields;
}

Text writeKey(std::uint32_t code)
{
    return GrowString().appendFormatted("0x%04X", code).c_str();
}

/// Only the hexadecimal form can give key 0.
std::optional<std::uint32_t> readKey(Text const& text)
{
    if (text.startsWith("0x")) {
        Qv::ScopedPrivateLocale const locale;
        unsigned code = 0;
        return std::sscanf(text.c_str(), "0x%x", &code) == 1 ? std::optional(code) : std::nullopt;
    }
    std::uint32_t const code = stringToKeycode(text);
    return code != 0 ? std::optional(code) : std::nullopt;
}

Text writeEvent(ComplexKeyboardEvent const& event)
{
    if (event.firstKey == 0)
        return writeKey(event.key) + "::::";
    char const* const mode = event.mode == ComplexKeyboardEvent::kThen ? kThenLetter : kPlusLetter;
    return ":" + writeKey(event.firstKey) + ':' + writeKey(event.key) + ':' + mode + ':';
}

std::optional<ComplexKeyboardEvent> readEvent(Fields const& fields)
{
    if (!isEssentiallyEmpty(fields[kSingleKey])) {
        auto const key = readKey(fields[kSingleKey]);
        return key ? std::optional(ComplexKeyboardEvent{.key = *key}) : std::nullopt;
    }

    auto const firstKey = readKey(fields[kFirstKey]);
    auto const key = readKey(fields[kSecondKey]);
    bool const isThen = fields[kMode] == kThenLetter;
    if (!firstKey || !key || (!isThen && fields[kMode] != kPlusLetter))
        return std::nullopt;
    return ComplexKeyboardEvent{*firstKey, *key, isThen ? ComplexKeyboardEvent::kThen : ComplexKeyboardEvent::kPlus};
}

std::optional<ParsedName> readFields(std::optional<Fields> const& fields)
{
    auto const event = fields ? readEvent(*fields) : std::nullopt;
    if (!event)
        return std::nullopt;

    Text const& mapper = (*fields)[kMapper];
    Text const& command = (*fields)[kCommand];
    if (command.startsWith(kQuote)) {
        if (!command.endsWith(kQuote))
            return std::nullopt;
        return ParsedName{mapper, command.substr(1, command.size() - 2), 0, *event};  // Empty for a lone quote.
    }
    if (auto const legacyKey = readKey(command))
        return ParsedName{mapper, {}, *legacyKey, *event};
    return std::nullopt;
}

}  // namespace

MappingManagerRegistryString::MappingManagerRegistryString(Text const& mapper, Text const& command, MapItem const& item)
    : mapper_(mapper), command_(command), item_(item)
{
}

MappingManagerRegistryString::MappingManagerRegistryString(Text const& valueName)
{
    registryString(valueName);
}

void MappingManagerRegistryString::set(Text const& mapper, Text const& command, MapItem const& item)
{
    mapper_ = mapper;
    command_ = command;
    item_ = item;
}

Text MappingManagerRegistryString::registryString(PartENUM part) const
{
    Text name = mapper_ + ':';
    if (part == PartENUM::upToMapper)
        return name;
    name += kQuote + command_ + kEndOfCommand;
    return part == PartENUM::upToCommand ? name : name + writeEvent(item_.event);
}

bool MappingManagerRegistryString::registryString(Text const& valueName)
{
    auto const fields = cutFields(valueName, eCommandEnd::nextColon);
    if (!fields) {
        dazu_printf("regStr malformed!\n");
        return false;
    }

    auto parsed = readFields(fields);
    if (!parsed)
        parsed = readFields(cutFields(valueName, eCommandEnd::lastQuotedColon));
    if (!parsed)
        return false;

    set(parsed->mapper, parsed->command, {MapItem::eKind::unspecified, parsed->event});
    legacyKey_ = parsed->legacyKey;
    return true;
}
