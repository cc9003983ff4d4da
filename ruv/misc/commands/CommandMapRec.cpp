#include "ruv/misc/commands/CommandMapRec.h"

#include "ruv/platform/base/TextEncoding.h"

#include <utility>

CommandMapRec::CommandMapRec(WispenString<char> name, Cmd::Function const& handler)
    : name_(std::move(name)), handler_(handler)
{
}

CommandMapRec::CommandMapRec(WispenString<char> name, Cmd::Function const& handler,
                             Cmd::Presentation const& presentation, unsigned attributes,
                             std::vector<MapItem> const& defaultMappings)
    : name_(std::move(name)), handler_(handler), defaultMappings_(defaultMappings), presentation_(presentation),
      attributes_(attributes)
{
}

CommandMapRec::CommandMapRec(WispenString<char> name, Cmd::Function const& handler,
                             Cmd::Presentation const& presentation, unsigned attributes, MapItem const& defaultMapping)
    : CommandMapRec(std::move(name), handler, presentation, attributes, std::vector<MapItem>(1, defaultMapping))
{
}

void CommandMapRec::setName(WispenString<char> name)
{
    name_ = std::move(name);
}

void CommandMapRec::call(Cmd::Context context) const
{
    Cmd::Function const handler = handler_;  // The handler may deregister this record, or a registration move it.
    handler(context);
}

void CommandMapRec::invalidate()
{
    name_.clear();
    handler_ = {};
    presentation_ = {};
}

WispenString<wchar_t> CommandMapRec::displayName() const
{
    auto const& text = presentation_.displayName.resolve();
    return text.empty() ? fromUTF8(name_) : text;
}

WispenString<wchar_t> CommandMapRec::category() const
{
    auto const& text = presentation_.category.resolve();
    if (text.empty() && !(attributes_ & kUserVisible))
        return L"Debug";
    return text;
}
