#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/persist/JSONPersistable.h"
#include "ruv/platform/base/Export.h"

/// A person who works with the application. Making users and storing them is the application's business.
class RUV_EXPORT User : public JSON::iPersistable {
public:
    static constexpr unsigned kNoColour = 0;

    /// "name", "id", "email" and, when there is one, "colour".
    void write(JSON::Builder& builder) const override;

    /// True when the user then has an id. What is absent becomes empty, but null clears only the id.
    bool read(Qv::Ptr<JSON::Element> const& element) override;

    /// The name, or else one made from the address: "first.last@example.com" gives "First Last".
    [[nodiscard]] WispenString<wchar_t> getDisplayName() const;

    /// The initials of the first and last words of the name, or else of the address: "red green blue" gives "RB".
    [[nodiscard]] WispenString<wchar_t> getShortDisplayName() const;

    WispenString<char> id;  ///< A user without one isn't valid.
    WispenString<wchar_t> name;
    WispenString<wchar_t> email;
    WispenString<wchar_t> note;  ///< For the application. It is neither written nor read.
    unsigned colour = kNoColour;
};
