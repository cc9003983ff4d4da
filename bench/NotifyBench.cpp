// Delivering events to listeners, and registering them.

#include "bench/Comparison.h"
#include "bench/QtSignal.h"
#include "ruv/misc/notify/GenericNotifier.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

using IntNotifier = GenericNotifier<int>;

// Listeners register for this message type and the events are issued with it. The two must match
// for a delivery to count.
constexpr int kChanged = NotifyMsgTypeDictionary::addItemId;
constexpr int kListeners = 8;

/// What each listener heard: the sum of the values.
using Heard = std::array<long, kListeners>;

// For 4 iterations the values 0, 1, 2 and 3 add up to 6, and each listener must have reached that
// sum. A single lost or repeated event shows, unless its value is 0.
bool allHeard(Heard const& heard, long iterations)
{
    long const sum = iterations * (iterations - 1) / 2;  // The values are 0, 1, ...
    return std::all_of(heard.begin(), heard.end(), [sum](long one) { return one == sum; });
}

void deliverToOurListeners(benchmark::State& state)
{
    IntNotifier notifier;
    Heard heard{};
    // Declared after the notifier and the sums, so the guards are destroyed first, while
    // everything their listeners refer to still exists.
    std::vector<Qv::Ptr<Qv::Guard>> guards;
    // A listener returns an int; the comma expression adds the value and then gives 0.
    for (long& sum : heard)
        guards.push_back(notifier.addListener([&sum](int const& value) { return sum += value, 0; }, kChanged));
    // Serves as the event's value and as the count of events: after the loop it equals the number
    // of iterations.
    int value = 0;
    for (auto _ : state)
        notifier.issueNotification(value++, kChanged);
    bench::expect(state, allHeard(heard, value), "a listener missed events");
}

void emitToQtSlots(benchmark::State& state)
{
    QtSignal signal;
    Heard heard{};
    // Connected without a receiver object, so each slot is called directly within the emit.
    for (long& sum : heard)
        QObject::connect(&signal, &QtSignal::changed, [&sum](int value) { sum += value; });
    int value = 0;
    for (auto _ : state)
        signal.emitChanged(value++);
    bench::expect(state, allHeard(heard, value), "a slot missed signals");
}

bool const quietDelivery = bench::promiseNoAllocation("a delivery to 8 listeners", [] {
    // The notifier and its guards are static because the promise is run twice. The first run
    // registers the listeners, and the counted second run finds them in place, so only deliveries
    // are counted.
    static IntNotifier notifier;
    static std::vector<Qv::Ptr<Qv::Guard>> const guards = [] {
        std::vector<Qv::Ptr<Qv::Guard>> made;
        for (int i = 0; i < kListeners; ++i)
            made.push_back(notifier.addListener([](int const&) { return 0; }, kChanged));
        return made;
    }();
    for (int i = 0; i < 100; ++i)
        notifier.issueNotification(i, kChanged);
});

bool const delivery =
    bench::compare({"one event to 8 listeners", "a direct Qt signal", 0.5}, deliverToOurListeners, emitToQtSlots);

constexpr int kPresent = 1000;

void registerWithUs(benchmark::State& state)
{
    IntNotifier notifier;
    long heard = 0;
    auto const listener = [&heard](int const&) { return ++heard, 0; };
    std::vector<Qv::Ptr<Qv::Guard>> present;
    // The guards are kept for the whole benchmark, as dropping one ends its registration.
    for (int i = 0; i < kPresent; ++i)
        present.push_back(notifier.addListener(listener, kChanged));
    for (auto _ : state) {
        Qv::Ptr<Qv::Guard> guard = notifier.addListener(listener, kChanged);
        // Drops the only hold on the guard, which takes the new listener out again. The number
        // present is thus 1,000 at the start of each iteration.
        guard = nullptr;
    }
    // One event after the loop shows what is left: with the listener count, 1,000 calls mean that
    // the old registrations survived and the timed ones are gone.
    notifier.issueNotification(0, kChanged);
    bench::expect(state, heard == kPresent && notifier.numClients() == kPresent, "the registrations are wrong");
}

void connectToQt(benchmark::State& state)
{
    QtSignal signal;
    long heard = 0;
    auto const slot = [&heard](int) { ++heard; };
    for (int i = 0; i < kPresent; ++i)
        QObject::connect(&signal, &QtSignal::changed, slot);
    for (auto _ : state) {
        QMetaObject::Connection const connection = QObject::connect(&signal, &QtSignal::changed, slot);
        QObject::disconnect(connection);
    }
    // The same test for Qt: a connection that outlived its iteration would raise the count above
    // 1,000.
    signal.emitChanged(0);
    bench::expect(state, heard == kPresent, "the connections are wrong");
}

bool const registration = bench::compare(
    {"register and release, 1,000 listeners present", "Qt's connect and disconnect", 1.0}, registerWithUs, connectToQt);

}  // namespace
