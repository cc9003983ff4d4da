/*
 * Gives command tests an emptied command map and a record of what was called and printed. The map
 * and the key bindings are process-wide singletons, so a test works on shared state. Commands made
 * with define log their names, and the take functions return what has come since they were last
 * called.
 */
#pragma once

#include "ruv/misc/commands/CommandMap.h"
#include "ruv/misc/commands/KeybindingManager.h"
#include "ruv/misc/core/DebugText.h"
#include "ruv/misc/core/detail/DebugWindowState.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/Test.h"

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

inline void PrintTo(ComplexKeyboardEvent const& event, std::ostream* out)
{
    *out << '{' << event.firstKey << ", " << event.key << ", " << event.mode << '}';
}

/// An empty command map to define commands in, and a record of their calls and of the debug window's text.
class CommandFixture : public testing::Test {
protected:
    using Keys = std::vector<ComplexKeyboardEvent>;
    using Strings = std::vector<std::string>;

    static constexpr ComplexKeyboardEvent kKeyA{.key = 'A'};
    static constexpr ComplexKeyboardEvent kKeyB{.key = 'B'};
    static constexpr ComplexKeyboardEvent kKeyC{.key = 'C'};

    CommandFixture()
    {
        map.clear();
        toggleWin32Debug();
        Qv::detail::debugWindowShown = true;
        // Last in the constructor, to discard debug text from before the test.
        takeDebugText();
    }

    /// A command that adds its name and a blank to `takeCalls`, and then runs `action`.
    std::size_t define(std::string const& name, Keys const& defaults = {}, std::function<void()> action = {})
    {
        // The command keeps the address of this entry. A deque does not move its elements when it
        // grows at the end; a vector would.
        auto& handler = handlers_.emplace_back([this, name, action] {
            // Logged before the action, so a call whose action throws is still on record.
            calls_ += name + ' ';
            if (action)
                action();
        });
        Cmd::Function const function(
            [](Cmd::Context const& context) { (*static_cast<std::function<void()>*>(context.userPointer))(); },
            &handler);

        std::vector<MapItem> mappings;
        for (auto const& event : defaults)
            mappings.push_back({.event = event});
        return map.registerCommand({name.c_str(), function, {}, 0, mappings});
    }

    std::string takeCalls() { return std::exchange(calls_, {}); }

    std::string takeDebugText()
    {
        std::string const all = log.console();
        // The log returns its whole text each time, so a mark is kept: with 10 characters taken
        // and 25 there, this returns the last 15 and moves the mark to 25.
        return all.substr(std::exchange(debugTextTaken_, all.size()));
    }

    static KeybindingManager& keys() { return *KeybindingManager::instance(); }

    /// The stored assignments, as export lines.
    static Strings stored()
    {
        Vector<WispenString<char>> lines;
        keys().exportMappings(lines);
        Strings texts;
        for (auto const& line : lines)
            texts.emplace_back(line.view());
        return texts;
    }

    static void importLines(Strings const& texts)
    {
        Vector<WispenString<char>> lines;
        for (auto const& text : texts)
            lines.add(text.c_str());
        keys().importMappings(lines);
    }

    CommandMap& map = *CommandMap::instance();
    support::CapturedLog log;

private:
    std::deque<std::function<void()>> handlers_;
    std::string calls_;
    std::size_t debugTextTaken_ = 0;
};
