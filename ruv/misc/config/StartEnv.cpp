#include "ruv/misc/config/StartEnv.h"

#include "ruv/platform/base/NumberText.h"
#include "ruv/platform/base/TextEncoding.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

using Text = WispenString<wchar_t>;
using eStops = ArgIterator::eStops;

struct PreOption {
    wchar_t const* name;
    wchar_t const* description;
    void (StartEnv::*apply)(bool present);
};

constexpr PreOption kPreOptions[] = {
    {L"-d", L"debug mode", &StartEnv::debugMode},
    {L"-v", L"verbose mode", &StartEnv::verboseMode},
    {L"-help", L"Help", &StartEnv::helpMessage},
};

std::optional<Text> copyUnlessNull(wchar_t const* text)
{
    return text ? std::optional<Text>(text) : std::nullopt;
}

Text complaintAboutCount(int count, int minArgs, int maxArgs)
{
    if (count < minArgs)
        return L"Expected at least " + Qv::WStringFromInteger(minArgs) +
               (minArgs == 1 ? L" argument.\n" : L" arguments.\n");
    if (minArgs <= maxArgs && count > maxArgs)
        return L"too many arguments.\n";
    return {};
}

}  // namespace

constinit StartEnv* StartEnv::programEnv_ = nullptr;

StartEnv::StartEnv(int count, wchar_t const* const* arguments)
{
    if (count > 0 && arguments)
        arguments_.assign(arguments, arguments + count);
    else
        arguments_.emplace_back();
}

StartEnv::~StartEnv()
{
    if (programEnv_ == this)
        programEnv_ = nullptr;
}

void StartEnv::init()
{
    header_.reset();
    optionList_.reset();
    initPreOptions();
    if (debugMode_)
        verboseMode_ = true;
    programEnv_ = this;
}

void StartEnv::initPreOptions()
{
    for (PreOption const& option : kPreOptions)
        (this->*option.apply)(arg(option.name) != 0);
}

bool StartEnv::isPreOption(std::wstring_view option) noexcept
{
    return std::any_of(std::begin(kPreOptions), std::end(kPreOptions),
                       [option](PreOption const& known) { return option == known.name; });
}

wchar_t const* StartEnv::argv(int index) const noexcept
{
    auto const place = static_cast<std::size_t>(index);
    return place < arguments_.size() ? arguments_[place].c_str() : nullptr;
}

int StartEnv::arg(wchar_t const* text) const
{
    auto const found = std::find(arguments_.begin() + 1, arguments_.end(), text);
    return found == arguments_.end() ? 0 : static_cast<int>(found - arguments_.begin());
}

wchar_t const* StartEnv::arg(unsigned n)
{
    wchar_t const* argument = argv(0);
    iterator_.restart(eStops::plainArguments);
    for (; argument && n != 0; --n)
        argument = *++iterator_;
    return argument;
}

int StartEnv::nargs()
{
    int count = 0;
    for (iterator_.restart(eStops::plainArguments); *++iterator_;)
        ++count;
    return count;
}

wchar_t const* StartEnv::optionArg(wchar_t const* option)
{
    Text const wanted = option;
    for (iterator_.restart(eStops::options); *++iterator_;) {
        if (wanted == *iterator_)
            return iterator_.value();
    }
    return nullptr;
}

Text StartEnv::usage(wchar_t const* optionList, int minArgs, int maxArgs, wchar_t const* header)
{
    header_ = copyUnlessNull(header);
    optionList_ = copyUnlessNull(optionList);
    iterator_.setOptionList(optionList);

    Text complaints = complaintsAboutOptions();
    complaints += complaintAboutCount(nargs(), minArgs, maxArgs);
    return complaints.empty() ? complaints : complaints + usageMsg();
}

Text StartEnv::complaintsAboutOptions()
{
    Text complaints;
    for (iterator_.restart(eStops::options); *++iterator_;) {
        wchar_t const* const option = *iterator_;
        if (!isPreOption(option) && !(optionList_ && optionList_->contains(option)))
            complaints += Text(L"unrecognised option `") + option + L"'.\n";
    }
    return complaints;
}

Text StartEnv::usageMsg() const
{
    Text message;
    if (header_)
        message += *header_ + L'\n';
    if (optionList_)
        message += L"Usage: " + arguments_.front() + L' ' + *optionList_ + L'\n';
    return message;
}

void StartEnv::helpMessage(bool show)
{
    if (!show)
        return;
    Text help = usageMsg() + L'\n';
    for (PreOption const& option : kPreOptions)
        help += Text(option.name) + L"\t\t" + option.description + L'\n';
    std::fputs(toUTF8(help).c_str(), stdout);
}
