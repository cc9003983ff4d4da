#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/notify/MultiValClient.h"
#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/base/Export.h"
#include "ruv/platform/base/NoDestructor.h"

#include <deque>
#include <map>

/// A value, and when it was seen.
struct RUV_EXPORT DebugSample {
    /// Stamped with `msecsNow()`.
    explicit DebugSample(int sampled);

    double msecs;
    int value;
};

/// A named value whose history the `SampleManager` keeps, for a debug display to draw.
///
///     DebugValServer queued("frames queued");
///     queued = 12;
///
/// Different servers may be made, set and destroyed on different threads at once.
class RUV_EXPORT DebugValServer : public ValServer<int> {
public:
    explicit DebugValServer(WispenString<char> const& name);

    /// Takes its history with it.
    ~DebugValServer() override;

    DebugValServer(DebugValServer const&) = delete;
    DebugValServer& operator=(DebugValServer const&) = delete;
    using ValServer<int>::operator=;

    WispenString<char> const& name() const noexcept { return name_; }

private:
    WispenString<char> const name_;
};

/// Records the changes of every `DebugValServer`.
///
/// A server's first change only announces it. After that each change is a sample, unless it repeats the value of the
/// newest sample that hasn't been fetched yet.
class RUV_EXPORT SampleManager final : public MultiValClient<int> {
public:
    /// Newest first.
    using History = std::deque<DebugSample>;
    using SampleMap = std::map<DebugValServer*, History>;

    /// For each server. Older samples are dropped.
    static constexpr std::size_t kMaxSamples = 2000;

    /// Brings the histories up to date. They change only in this call and when a server is destroyed, so fetch on one
    /// thread, and destroy no server while reading them.
    static SampleMap& getSamples();

private:
    friend class DebugValServer;
    friend class NoDestructor<SampleManager>;

    SampleManager() = default;
    static SampleManager& instance();

    void follow(DebugValServer& server);
    void forget(DebugValServer& server);

    using MultiValClient<int>::valChangedNtfy;
    void valChangedNtfy(ValServer<int>* server) override;

    // The order of locking is `lock_`, a server's own, `samplesLock_`. A change arrives holding the server's.
    CriticalSection lock_{"sample registrations"};
    CriticalSection samplesLock_{"samples"};
    SampleMap newSamplesMap_;
    SampleMap sampleMap_;
};
