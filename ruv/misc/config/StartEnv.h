#pragma once

#include "ruv/misc/config/ArgIterator.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

#include <optional>
#include <string_view>
#include <vector>

/// The program's command line.
///
///     StartEnv env(count, arguments);
///     env.init();
///     if (auto const complaint = env.usage(L"[-o <file>] input", 1, 1, L"My tool"); !complaint.empty())
///         return fail(complaint);
///     convert(env.arg(1), env.optionArg(L"-o"));
///
/// The library itself knows three "pre-options": "-d" (debug mode), "-v" (verbose mode) and "-help". No other option
/// has a value until `usage` has given the option list. The texts handed out live as long as the environment.
///
/// One thread at a time.
class RUV_EXPORT StartEnv {
public:
    /// Copies the arguments, of which the first is the program's name. Without any, or without a vector, that name is
    /// empty. A null argument is an empty one.
    StartEnv(int count, wchar_t const* const* arguments);
    ~StartEnv();

    StartEnv(StartEnv const&) = delete;
    StartEnv& operator=(StartEnv const&) = delete;

    /// Empties `usageMsg`, applies the pre-options, and becomes `programEnv`. Debug mode brings verbose mode with it.
    void init();

    /// Sets or clears both modes by the command line. "-help" prints the help, and the program goes on.
    void initPreOptions();

    [[nodiscard]] static bool isPreOption(std::wstring_view option) noexcept;

    /// The environment that was last initialised. Null before that, and once it is destroyed.
    static StartEnv* programEnv() noexcept { return programEnv_; }

    /// The command line as it came, from the program's name on. Null for an index out of range.
    wchar_t const* argv(int index) const noexcept;

    /// The `argv` index of the first argument after the program's name that is exactly `text`, or 0.
    [[nodiscard]] int arg(wchar_t const* text) const;

    /// The program's name for 0, and else the `n`th plain argument, or null when there are fewer.
    [[nodiscard]] wchar_t const* arg(unsigned n);

    /// Keeps a literal 0 from being a null text as well.
    [[nodiscard]] wchar_t const* arg(int n) { return arg(static_cast<unsigned>(n)); }

    /// The number of plain arguments.
    [[nodiscard]] int nargs();

    /// The value of the option's first occurrence. Null when that has none, or there is none.
    [[nodiscard]] wchar_t const* optionArg(wchar_t const* option);

    /// Checks the command line. Gives the empty text when it is in order, and else a line for each fault and then
    /// `usageMsg`. Both texts are copied, and either may be null.
    ///
    /// An option is known when it occurs anywhere in `optionList`, so "-o" passes where "-out" is listed. See
    /// `ArgIterator::setOptionList` for values. A `maxArgs` below `minArgs` is no limit.
    WispenString<wchar_t> usage(wchar_t const* optionList, int minArgs, int maxArgs, wchar_t const* header);

    /// A line for the header and a "Usage: " line for the option list, as far as `usage` was given them.
    [[nodiscard]] WispenString<wchar_t> usageMsg() const;

    /// With `show`, prints `usageMsg` and the pre-options to standard output, in UTF-8.
    void helpMessage(bool show);

    bool debugMode() const noexcept { return debugMode_; }
    void debugMode(bool on) noexcept { debugMode_ = on; }
    bool verboseMode() const noexcept { return verboseMode_; }
    void verboseMode(bool on) noexcept { verboseMode_ = on; }

private:
    WispenString<wchar_t> complaintsAboutOptions();

    static StartEnv* programEnv_;

    std::vector<WispenString<wchar_t>> arguments_;  // Never empty.
    ArgIterator iterator_{*this};
    std::optional<WispenString<wchar_t>> header_;
    std::optional<WispenString<wchar_t>> optionList_;
    bool debugMode_ = false;
    bool verboseMode_ = false;
};
