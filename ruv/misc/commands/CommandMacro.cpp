/*
 * Reads a macro from lines of key and value, writes it back in the same form, and runs its steps
 * in order. Loading and saving share the keys and the step separator, so a change to either must
 * suit both directions. A run goes through the step list between two bracket elements that all
 * macros share. The manager relies on the two helpers at the end to store a macro as its file will
 * give it back.
 */
#include "ruv/misc/commands/CommandMacro.h"

#include "ruv/misc/core/StringSplit.h"
#include "ruv/misc/files/TextFile.h"
#include "ruv/platform/base/AttribValuePair.h"
#include "ruv/platform/base/NoDestructor.h"
#include "ruv/platform/base/TextCase.h"
#include "ruv/platform/base/TextEncoding.h"

#include <optional>

namespace {

using Text = CommandMacro::Text;

constexpr char kNameKey[] = "Name";
constexpr char kDescriptionKey[] = "Description";
constexpr char kCommandsKey[] = "Commands";
constexpr wchar_t kStepSeparator = L',';

/// From the first line that has the key.
std::optional<Text> findValue(TextFile const& file, char const* key)
{
    for (auto const& line : file) {
        Qv::AttribValuePair const pair(line);
        // A line that has the key but isn't a valid pair doesn't end the search, so a later line
        // can still supply the value.
        if (Qv::equalsIgnoringCase(trimSpaces(pair.name()).view(), key) && pair.valid())
            return fromUTF8(trimSpaces(pair.value()));
    }
    return std::nullopt;
}

Text asOneLine(Text const& text)
{
    // Each value has to fit on one line, or its remainder would be read as a line of its own. The
    // two characters are replaced separately, so a "\r\n" becomes two blanks.
    return text.substitute(L"\r", L" ").substitute(L"\n", L" ");
}

void appendValue(TextFile& file, char const* key, Text const& value)
{
    file.appendLine(Qv::AttribValuePair(key, toUTF8(asOneLine(value))).asString());
}

std::vector<MacroElement> splitSteps(Text const& list)
{
    StdVector<Text> pieces;
    Qv::split(list, kStepSeparator, pieces, Qv::kDropEmptyPieces);
    return {pieces.begin(), pieces.end()};
}

Text joinSteps(std::vector<MacroElement> const& steps)
{
    Text list;
    for (auto const& step : steps) {
        if (!list.empty())
            list += kStepSeparator;
        list += step.asString();
    }
    return list;
}

}  // namespace

CommandMacro::CommandMacro(Text const& path)
{
    load(path);
}

void CommandMacro::setCommand(unsigned short index, MacroElement const& element)
{
    if (index < elements_.size())
        elements_[index] = element;
}

void CommandMacro::setRepeatCount(unsigned short index, unsigned short count)
{
    if (index < elements_.size())
        elements_[index].repeatCount_ = count;
}

void CommandMacro::load(Text const& path)
{
    TextFile const file(path, /*loadNow=*/true);
    path_ = path;
    name_ = findValue(file, kNameKey).value_or(Text());
    description_ = findValue(file, kDescriptionKey).value_or(Text());
    auto const steps = findValue(file, kCommandsKey);
    // Without a line for the steps, those of an earlier load are dropped too, not kept.
    elements_ = steps ? splitSteps(*steps) : std::vector<MacroElement>();
}

bool CommandMacro::save(Text const& path) const
{
    TextFile file;
    appendValue(file, kNameKey, name_);
    if (!description_.empty())
        appendValue(file, kDescriptionKey, description_);
    if (!elements_.empty())  // An empty list would read back as one nameless step.
        appendValue(file, kCommandsKey, joinSteps(elements_));
    return file.save(path);
}

void CommandMacro::execute()
{
    // All macros share these, so that a bracket which is itself a macro doesn't open brackets without end.
    static NoDestructor<MacroElement> start(L"MacroStart");
    static NoDestructor<MacroElement> end(L"MacroEnd");

    runBracket(*start);
    for (std::size_t index = 0; index < elements_.size(); ++index)  // A step may add or remove steps.
        elements_[index].execute();
    runBracket(*end);
}

void CommandMacro::runBracket(MacroElement& bracket)
{
    // The brackets outlive each run, so an index kept from the last one could be out of date once
    // commands have been registered or deregistered.
    bracket.commandIndex_ = CommandMap::kNoCommand;
    bracket.execute();
}

Text CommandMacro::savedName() const
{
    // Repeats what a name goes through on its way to the file and back: appendValue turns line
    // ends into blanks, and findValue trims. " Tidy\nup " becomes "Tidy up".
    return trimSpaces(asOneLine(name_));
}

CommandMacro CommandMacro::idleCopy(Text const& path) const
{
    CommandMacro copy = *this;
    copy.path_ = path;
    // The assignment above copies run_ as well, so a macro copied in the middle of its run would
    // otherwise pass on the state of its running steps.
    for (auto& element : copy.elements_)
        element.run_.reset();
    return copy;
}
