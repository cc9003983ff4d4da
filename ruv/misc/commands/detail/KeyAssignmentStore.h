#pragma once

#include "ruv/misc/commands/ComplexKeyboardEvent.h"
#include "ruv/misc/core/StdAllocator.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/os/iSettings.h"

namespace Qv::detail {

/// The section of `UserConfig()` that holds the user's changes to the key bindings: "true" for each that was added,
/// "false" for each default that was removed, and a version number. Only `record` and `forget` report the store's
/// failures.
class KeyAssignmentStore {
public:
    using Text = WispenString<char>;
    using Pairs = StdVector<iSettings::NameValuePair>;

    static constexpr char kVersionName[] = "Version";

    /// The first version that holds differences from the defaults; earlier ones hold every binding.
    static constexpr int kVersion = 3;

    KeyAssignmentStore() = delete;

    /// True when the store kept the change.
    [[nodiscard]] static bool record(Text const& command, ComplexKeyboardEvent const& event, bool bound);
    [[nodiscard]] static bool forget(Text const& command, ComplexKeyboardEvent const& event);

    /// Whether the name begins as those that `record` writes.
    [[nodiscard]] static bool isAssignmentName(Text const& name);

    /// The whole section, with the version.
    [[nodiscard]] static Pairs list();

    /// The section of older releases, which is never written.
    [[nodiscard]] static Pairs listOlderSection();

    [[nodiscard]] static bool hasVersion();
    static void storeVersion();

    /// Leaves only the version.
    static void clear();
};

}  // namespace Qv::detail
