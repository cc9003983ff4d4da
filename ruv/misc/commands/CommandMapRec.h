#pragma once

#include "ruv/misc/commands/CommandFunction.h"
#include "ruv/misc/commands/ComplexKeyboardEvent.h"
#include "ruv/misc/config/UIString.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

#include <cstdint>
#include <vector>

namespace Cmd {

/// How a command is shown to the user.
struct RUV_EXPORT Presentation {
    UIString displayName;
    UIString description;
    UIString category;
};

}  // namespace Cmd

/// A default mapping of a command. As constructed, it maps no key.
struct RUV_EXPORT MapItem {
    /// Key bindings pay it no heed.
    enum class eKind : std::uint32_t {
        unspecified = 0,
        keyboard = 1,
    };

    bool operator==(MapItem const&) const = default;

    eKind kind = eKind::keyboard;
    ComplexKeyboardEvent event;
};

/// One command: a value. One thread at a time, even when const, since showing it resolves its texts.
class RUV_EXPORT CommandMapRec {
public:
    /// Bits of `attribs`.
    enum eAttribute : unsigned {
        /// Called for every type of key event, not only for a press.
        kAllKeyEvents = 1,
        kUserVisible = 2,
    };

    CommandMapRec(WispenString<char> name, Cmd::Function const& handler);
    CommandMapRec(WispenString<char> name, Cmd::Function const& handler, Cmd::Presentation const& presentation,
                  unsigned attributes, std::vector<MapItem> const& defaultMappings);

    /// Holds the one mapping, even when that maps no key.
    CommandMapRec(WispenString<char> name, Cmd::Function const& handler, Cmd::Presentation const& presentation,
                  unsigned attributes, MapItem const& defaultMapping);

    /// UTF-8.
    WispenString<char> const& name() const noexcept { return name_; }

    /// The command map doesn't hear of it, and goes on finding the record by its former name.
    void setName(WispenString<char> name);

    Cmd::Function const& handler() const noexcept { return handler_; }
    std::vector<MapItem> const& defaultMappings() const noexcept { return defaultMappings_; }
    Cmd::Presentation const& presentation() const noexcept { return presentation_; }

    unsigned attribs() const noexcept { return attributes_; }
    void attribs(unsigned attributes) noexcept { attributes_ = attributes; }

    /// Clears the attributes.
    void init() noexcept { attributes_ = 0; }

    /// Does nothing without a handler. The handler may invalidate or destroy this record.
    void call(Cmd::Context context) const;

    /// Empties the name, the handler and the presentation. The mappings and the attributes stay.
    void invalidate();

    /// The name, when the presentation has none.
    [[nodiscard]] WispenString<wchar_t> displayName() const;

    /// "Debug" for a hidden command that has none.
    [[nodiscard]] WispenString<wchar_t> category() const;

    /// By name, byte by byte.
    bool operator<(CommandMapRec const& other) const noexcept { return name_ < other.name_; }

private:
    WispenString<char> name_;
    Cmd::Function handler_;
    std::vector<MapItem> defaultMappings_;
    Cmd::Presentation presentation_;
    unsigned attributes_ = 0;
};
