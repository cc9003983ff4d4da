// Reading a tuning setting, finding a command, and timecode as text.

#include "bench/Comparison.h"
#include "ruv/misc/commands/CommandMap.h"
#include "ruv/misc/config/ConfigLookups.h"
#include "ruv/misc/config/RegistryConfig.h"
#include "ruv/misc/media/Timecode.h"

#include <QSettings>

#include <cstdio>
#include <filesystem>
#include <string_view>

namespace {

// Lies inside the range 1 to 64 and differs from the default of 4, so a lookup that misses the
// stored setting gives a sum other than 12 per iteration.
constexpr int kStored = 12;

void readOurSetting(benchmark::State& state)
{
    // Stored before the first lookup. The check below asks with the default 4, so only a lookup
    // that finds this value gives 12; the timed calls could not show that, as their default is 12
    // too.
    GlobalConfig().setValue("benchThreads", kStored);
    // A value other than the default is logged at every call, so the timed calls ask with the stored one.
    bool const found = config_int("benchThreads", 4, 1, 64) == kStored;
    long sum = 0;
    for (auto _ : state)
        sum += config_int("benchThreads", kStored, 1, 64);
    bench::expect(state, found && sum == kStored * static_cast<long>(state.iterations()), "the setting is wrong");
}

void readQSettings(benchmark::State& state)
{
    auto const path = std::filesystem::temp_directory_path() / "bench.ini";
    QSettings settings(QString::fromStdString(path.string()), QSettings::IniFormat);
    settings.setValue("benchThreads", kStored);
    long sum = 0;
    // Here the default stays 4, so the sum alone tells a stored value from a missing one: 1,000
    // iterations must give 12,000, not 4,000.
    for (auto _ : state)
        sum += settings.value("benchThreads", 4).toInt();
    bench::expect(state, sum == kStored * static_cast<long>(state.iterations()), "the setting is wrong");
}

// The variable exists for its initialiser, which registers the row before `main` builds the list
// of benchmarks. Our half may take up to one and a half times the peer's time.
bool const settings = bench::compare({"config_int", "an open QSettings", 1.5}, readOurSetting, readQSettings);

// One of the commands that the library registers as it loads.
bool const quietFind = bench::promiseNoAllocation("finding a command by name", [] {
    for (int i = 0; i < 100; ++i)
        benchmark::DoNotOptimize(CommandMap::instance()->findCommand("testClone"));
});

// Labels at 29.97 drop-frame, and the real time of each.
constexpr double kFrame = 1001.0 / 30000.0;

struct Label {
    int frame;
    std::string_view text;
};

// Each minute skips labels ;00 and ;01 except every tenth: 1800 follows 00:00:59;29 as
// 00:01:00;02, and ten minutes hold 10 * 1800 - 9 * 2 = 17982 frames. An hour is six times that,
// and the last label is the final frame of a day.
constexpr Label kKnown[] = {{0, "00:00:00;00"},     {1799, "00:00:59;29"},   {1800, "00:01:00;02"},
                            {17982, "00:10:00;00"}, {107892, "01:00:00;00"}, {2589407, "23:59:59;29"}};

void writeOurTimecode(benchmark::State& state)
{
    char text[kTimecodeBufferSize] = {};
    int frame = 0;
    for (auto _ : state) {
        tc_to_string(frame * kFrame, text, kAllTimecodeFields, Qv::FrameRate::fps30M, true);
        benchmark::DoNotOptimize(text);
        // A day has 24 * 107892 = 2589408 frames, so the label after 23:59:59;29 is that of frame
        // 0 again.
        frame = (frame + 1) % 2'589'408;
    }
    // The known labels are checked once the timing is over, reusing the buffer.
    bool right = true;
    for (Label const& label : kKnown)
        right = right && tc_to_string(label.frame * kFrame, text, kAllTimecodeFields, Qv::FrameRate::fps30M, true) &&
                label.text == text;
    bench::expect(state, right, "a label is wrong");
}

bool const quietTimecode = bench::promiseNoAllocation("tc_to_string", [] {
    char text[kTimecodeBufferSize];
    for (int frame = 0; frame < 100'000; frame += 997)
        tc_to_string(frame * kFrame, text, kAllTimecodeFields, Qv::FrameRate::fps30M, true);
});

// Splits the frame number by plain division, without the skipped labels: frame 107892 gives
// 00:59:56;12 here. The peer thus stands for the cost of formatting four fields, and its check
// uses fixed fields.
void printFourFields(benchmark::State& state)
{
    char text[kTimecodeBufferSize] = {};
    int frame = 0;
    for (auto _ : state) {
        std::snprintf(text, sizeof text, "%02d:%02d:%02d;%02d", frame / 108000, frame / 1800 % 60, frame / 30 % 60,
                      frame % 30);
        benchmark::DoNotOptimize(text);
        frame = (frame + 1) % 2'589'408;
    }
    std::snprintf(text, sizeof text, "%02d:%02d:%02d;%02d", 23, 59, 59, 29);
    bench::expect(state, std::string_view(text) == kKnown[5].text, "snprintf is wrong");
}

bool const timecode =
    bench::compare({"drop-frame timecode text", "one snprintf of four fields", 0.5}, writeOurTimecode, printFourFields);

}  // namespace
