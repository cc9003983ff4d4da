#pragma once

#include "ruv/platform/base/Export.h"

/// Proves to an observer in another process that the application is alive. The application sends heartbeats itself;
/// around work that keeps it from doing so, it asks for life support, and a co-process sends one every 500 ms.
///
///     SystemWatchdog::LifeSupport const lifeSupport;
///     scanFolder(path);
///
/// Thread-safe, and usable at any time. From the shutdown on, life support has no effect.
class RUV_EXPORT SystemWatchdog {
public:
    /// The system-wide, manual-reset event that each heartbeat sets. It is made, already set, by the first one.
    static constexpr char kHeartbeatEventName[] = "SpawnWatchdogHeartbeatEvent {C5681AE0-CD18-4828-84C9-DE6891CAFEAC}";

    static constexpr int kShutdownOrder = 701;

    /// Life support until the end of the scope.
    class [[nodiscard]] LifeSupport {
    public:
        LifeSupport() { beginLifeSupport(); }
        ~LifeSupport() { endLifeSupport(); }

        LifeSupport(LifeSupport const&) = delete;
        LifeSupport& operator=(LifeSupport const&) = delete;
    };

    SystemWatchdog() = delete;

    /// Starts the co-process now, instead of at the first life support.
    static void init();

    /// Sets the event, and tells `OS().ui()`.
    static void heartbeat();

    /// A counted pair. The two calls may be on different threads.
    static void beginLifeSupport();
    static void endLifeSupport();
};
