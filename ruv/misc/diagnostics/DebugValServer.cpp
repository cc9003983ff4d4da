/*
 * Collects samples in two stages. A change adds to a map of fresh samples on the thread that makes
 * it, and fetching moves these into the histories that the display reads. Servers register on
 * construction and deregister on destruction.
 */
#include "ruv/misc/diagnostics/DebugValServer.h"

#include "ruv/platform/base/Clock.h"

namespace {

void addNewest(SampleManager::History& history, DebugSample const& sample)
{
    history.push_front(sample);
    if (history.size() > SampleManager::kMaxSamples)
        history.pop_back();
}

}  // namespace

DebugSample::DebugSample(int sampled) : msecs(msecsNow()), value(sampled) {}

DebugValServer::DebugValServer(WispenString<char> const& name) : name_(name)
{
    SampleManager::instance().follow(*this);
}

DebugValServer::~DebugValServer()
{
    SampleManager::instance().forget(*this);
}

SampleManager& SampleManager::instance()
{
    static NoDestructor<SampleManager> manager;
    return *manager;
}

SampleManager::SampleMap& SampleManager::getSamples()
{
    SampleManager& manager = instance();
    ScopedLock const held(manager.samplesLock_);
    for (auto& [server, fresh] : manager.newSamplesMap_) {
        History& history = manager.sampleMap_[server];
        // Oldest first, so that the newest ends up in front. The emptied entry stays in the map,
        // or the server's next change would count as its first and be lost.
        for (; !fresh.empty(); fresh.pop_back())
            addNewest(history, fresh.back());
    }
    return manager.sampleMap_;
}

void SampleManager::follow(DebugValServer& server)
{
    ScopedLock const held(lock_);
    registerWith(&server);
}

void SampleManager::forget(DebugValServer& server)
{
    ScopedLock const registrationsHeld(lock_);
    // Deregistered before the entries go, or a late change could add one for a dead server.
    deregisterFrom(&server);

    ScopedLock const samplesHeld(samplesLock_);
    newSamplesMap_.erase(&server);
    sampleMap_.erase(&server);
}

void SampleManager::valChangedNtfy(ValServer<int>* server)
{
    ScopedLock const held(samplesLock_);
    auto const [entry, isFirstChange] = newSamplesMap_.try_emplace(static_cast<DebugValServer*>(server));
    History& fresh = entry->second;
    int const value = server->getValue();
    // Changes to 5, 7, 7 and 8 without a fetch leave the samples 8 and 7.
    if (!isFirstChange && (fresh.empty() || fresh.front().value != value))
        addNewest(fresh, DebugSample(value));
}
