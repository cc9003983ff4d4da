#pragma once

#include "ruv/misc/persist/JSONPersistable.h"
#include "ruv/platform/base/Export.h"

#include <utility>
#include <vector>

/// A location, on disk or elsewhere, as a chain of steps from its root.
///
///     GenericPath path;
///     path.setId(L"local");
///     path.setFromLocalPath(L"/media/clips");
///     GenericPath const same(path.getPersistableString());
///
/// The path's own id and name are its owner's to set. Without an id it counts as unset, and can't be stored.
///
/// A plain value, which may also be shared through `Qv::Ptr`.
class RUV_EXPORT GenericPath : public JSON::iPersistable {
public:
    struct Fragment {
        bool operator==(Fragment const&) const = default;

        WispenString<wchar_t> id;    ///< In a local path, the folder so far, ending with the separator.
        WispenString<wchar_t> name;  ///< For display.
    };

    GenericPath() = default;

    /// From the text that `getPersistableString` gives. One that can't be read leaves the path empty.
    explicit GenericPath(WispenString<char> const& json);

    WispenString<wchar_t> const& id() const noexcept { return id_; }
    void setId(WispenString<wchar_t> id) noexcept { id_ = std::move(id); }

    WispenString<wchar_t> const& name() const noexcept { return name_; }
    void setName(WispenString<wchar_t> name) noexcept { name_ = std::move(name); }

    std::vector<Fragment> const& fragments() const noexcept { return fragments_; }
    void addFragment(Fragment const& fragment);
    void addFragment(WispenString<wchar_t> const& id, WispenString<wchar_t> const& name);

    /// Empty when there is no fragment.
    [[nodiscard]] WispenString<wchar_t> getLastFragmentID() const;

    /// A copy without the last fragment. If none would be left, it has no id or name either.
    [[nodiscard]] GenericPath parent() const;

    /// Replaces the fragments, and leaves the id and the name. "/home/u" gives the names "/", "/home" and "u": the
    /// first folder keeps the separators before it.
    void setFromLocalPath(WispenString<wchar_t> const& path);

    /// The fragments' names, joined as a path.
    [[nodiscard]] WispenString<wchar_t> getDisplayString() const;

    /// The same, ending with the separator unless it is empty.
    [[nodiscard]] WispenString<wchar_t> asLocalPath() const;

    /// A JSON object in UTF-8, or the empty text when there is no id.
    [[nodiscard]] WispenString<char> getPersistableString() const;

    void write(JSON::Builder& builder) const override;

    /// Fails without an id, and then leaves nothing of the path but its earlier name.
    bool read(Qv::Ptr<JSON::Element> const& element) override;

    /// The paths' own names aren't compared.
    bool operator==(GenericPath const& other) const;

private:
    std::vector<Fragment> fragments_;
    WispenString<wchar_t> name_;
    WispenString<wchar_t> id_;
};
