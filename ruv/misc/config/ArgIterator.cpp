#include "ruv/misc/config/ArgIterator.h"

#include "ruv/misc/config/StartEnv.h"
#include "ruv/platform/base/WhiteSpace.h"

#include <algorithm>
#include <utility>

namespace {

constexpr wchar_t kOptionMark = L'-';
constexpr std::wstring_view kKeyCharacters = L"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

bool isOption(wchar_t const* argument)
{
    return *argument == kOptionMark;
}

/// The mark, and the letters and digits directly after it.
std::wstring_view keyOf(std::wstring_view option)
{
    return option.substr(0, option.find_first_not_of(kKeyCharacters, 1));
}

}  // namespace

void ArgIterator::restart(eStops stops) noexcept
{
    index_ = 0;
    value_ = nullptr;
    stops_ = stops;
    valuePending_ = false;
}

ArgIterator& ArgIterator::operator++()
{
    while (wchar_t const* const argument = env_->argv(++index_)) {
        if (isOption(argument)) {
            enterOption();
            if (stops_ == eStops::options)
                return *this;
        } else if (!std::exchange(valuePending_, false) && stops_ == eStops::plainArguments) {
            return *this;
        }
    }
    restart(stops_);
    return *this;
}

wchar_t const* ArgIterator::operator*() const noexcept
{
    return index_ == 0 ? nullptr : env_->argv(index_);
}

void ArgIterator::enterOption()
{
    wchar_t const* const next = env_->argv(index_ + 1);
    valuePending_ = next && !isOption(next) && takesValue(env_->argv(index_));
    value_ = valuePending_ ? next : nullptr;
}

bool ArgIterator::takesValue(std::wstring_view option) const
{
    std::wstring_view const key = keyOf(option);
    unsigned const position = optionList_.find(key);
    if (position == optionList_.npos || StartEnv::isPreOption(option))
        return false;
    wchar_t const* const afterKey = optionList_.begin() + position + key.size();
    wchar_t const* const nextWord = std::find_if_not(afterKey, optionList_.end(), Qv::isWhiteSpace);
    return nextWord != afterKey && nextWord != optionList_.end() && !isOption(nextWord);
}
