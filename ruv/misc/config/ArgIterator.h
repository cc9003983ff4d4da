#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

class StartEnv;

/// Walks the options of a command line, which begin with '-', or else its plain arguments. It starts before the first.
///
///     for (ArgIterator option(env, ArgIterator::eStops::options); *++option;)
///         apply(*option, option.value());
///
/// The environment must outlive it.
class RUV_EXPORT ArgIterator {
public:
    enum class eStops {
        plainArguments,  ///< The values of options aren't among them.
        options,
    };

    explicit ArgIterator(StartEnv const& env, eStops stops = eStops::plainArguments) noexcept
        : env_(&env), stops_(stops)
    {
    }

    /// Goes back to the start, for a walk of the plain arguments, and forgets the option list.
    void init() noexcept { *this = ArgIterator(*env_); }

    /// Goes back to the start, and keeps the option list.
    void restart(eStops stops) noexcept;

    /// Says which options take a value, as in "[-o <file>] [-q] input": those that it follows with white space and
    /// then something other than '-'. An option is looked up by its leading letters and digits, and only their first
    /// occurrence counts. The environment's own options never take a value.
    void setOptionList(wchar_t const* optionList) { optionList_ = optionList; }

    /// After the last stop it is back at the start.
    ArgIterator& operator++();

    /// Null at the start.
    wchar_t const* operator*() const noexcept;

    /// The current option's value. Null when it takes none, or when no plain argument follows it.
    wchar_t const* value() const noexcept { return value_; }

private:
    void enterOption();
    bool takesValue(std::wstring_view option) const;

    StartEnv const* env_;
    int index_ = 0;
    wchar_t const* value_ = nullptr;
    eStops stops_;
    bool valuePending_ = false;  // The next argument is `value_`.
    WispenString<wchar_t> optionList_;
};
