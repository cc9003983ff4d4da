/*
 * Prints the block that describes a run and its machine: the start time, the version banner, then
 * one row for each fact that the platform supplies. The `describe` functions turn a monitor or an
 * adaptor into text, and the row functions set such text behind a padded label. It all goes to
 * standard output, so it reaches the log file only if the stream was redirected beforehand.
 */
#include "ruv/misc/core/ByteCountText.h"
#include "ruv/misc/diagnostics/ErrorLog.h"
#include "ruv/misc/diagnostics/detail/BuildInfo.h"
#include "ruv/misc/tasks/CalendarTime.h"
#include "ruv/platform/base/NumberText.h"
#include "ruv/platform/base/TextEncoding.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iFileManager.h"
#include "ruv/platform/os/iShell.h"
#include "ruv/platform/os/iSystemInfo.h"

#include <cstdio>
#include <cstdlib>

using Qv::StringFromInteger;

namespace {

using Text = WispenString<char>;

Text countText(unsigned count)
{
    return StringFromInteger(static_cast<int>(count));
}

Text describe(iSystemInfo::MonitorInfo const& monitor)
{
    // The edges may come in either order: x1 = 1920 with x2 = 0 still gives a width of 1920.
    Text text = StringFromInteger(std::abs(monitor.x2 - monitor.x1)) + 'x' +
                StringFromInteger(std::abs(monitor.y2 - monitor.y1));
    if (monitor.scale != 1.0)
        text += "(x" + StringFromInteger(static_cast<int>(monitor.scale)) + ')';
    if (monitor.x1 != 0)
        text += "(" + StringFromInteger(monitor.x1) + ',' + StringFromInteger(monitor.y1) + ')';
    return text;
}

Text describe(iSystemInfo::VideoAdaptor const& adaptor)
{
    Text text = toUTF8(adaptor.name);
    if (!adaptor.description.empty())
        text += " (" + toUTF8(adaptor.description) + ')';
    // A width of 0 leaves the limit out, whatever the height says.
    if (adaptor.maxImageWidth != 0)
        text += ", max image size " + countText(adaptor.maxImageWidth) + 'x' + countText(adaptor.maxImageHeight);
    if (adaptor.connectedMonitors > 1)
        text += ", " + countText(adaptor.connectedMonitors) + " monitors connected";
    return text;
}

void printRow(char const* label, Text const& value)
{
    // Labels are padded to 22 characters to line up the colons; a longer one would push its own
    // colon to the right.
    std::printf("%-22s: %s\n", label, value.c_str());
}

void printRowIfKnown(char const* label, WispenString<wchar_t> const& value)
{
    // An empty answer drops the whole row, rather than leaving a label with nothing behind it.
    if (!value.empty())
        printRow(label, toUTF8(value));
}

void printMemory(iSystemInfo::MemoryInfo const& memory)
{
    printRow("Available memory", toUTF8(bytesAsString(memory.availableMemory, true)));
    printRow("Total memory", toUTF8(bytesAsString(memory.totalMemory, true)));
    printRow("Virtual Address Range", toUTF8(bytesAsString(memory.virtualAddressRange, true)));
}

void printAdaptors(std::vector<iSystemInfo::VideoAdaptor> const& adaptors)
{
    if (adaptors.empty())
        printRow("Graphics adaptors", "None detected");
    int number = 0;
    // Matches the 22 columns of `printRow` by hand: 17 characters of text, one digit and four
    // spaces. From the tenth adaptor on, the colon moves one place to the right.
    for (auto const& adaptor : adaptors)
        std::printf("Graphics adaptor %d    : %s\n", ++number, describe(adaptor).c_str());
}

}  // namespace

void ErrorLog::logSystemInfo(Text const& first, Text const& second)
{
    // The time text brings a line feed of its own, as `asctime` does, so a blank line follows.
    std::printf(">>>> Starting at : %s\n", localTimeText(std::time(nullptr)).data());
    std::printf("%s\n\n", getVersionBanner(first, second).c_str());

    iSystemInfo& system = OS().systemInfo();
    printRowIfKnown("OS Version", system.osVersion());
    printRowIfKnown("UI Language", system.uiLanguage());
    printMemory(system.memoryInfo());
    printRow("Number of CPUs", countText(system.processorCount()));
    printRow("Monitor(s)", getMonitorInfo());
    printRow("User has admin rights", OS().shell().userIsAdministrator() ? "Yes" : "No");
    printAdaptors(system.videoAdaptors());
    printRowIfKnown("OpenGL version", system.openGLVersion());
    printRow("Git Hash", Qv::detail::kBuildInfo.revision);

    std::printf("\n");
    // Without the flush, a crash soon afterwards could take the report with it in the stream's
    // buffer.
    std::fflush(stdout);
}

Text ErrorLog::getVersionBanner(Text const& first, Text const& second)
{
    auto const& build = Qv::detail::kBuildInfo;
    return toUTF8(OS().files().getProductName()) + ' ' + toUTF8(Qv::WStringFromAscii(first)) + " (" + second +
           ", build Qv : " + StringFromInteger(build.number) + " dated " + build.date + ')';
}

Text ErrorLog::getMonitorInfo()
{
    auto const monitors = OS().systemInfo().monitors();
    Text text;
    for (auto const& monitor : monitors) {
        if (!text.empty())
            text += ", ";
        text += describe(monitor);
        // A sole monitor isn't marked, as there is no other to tell it from: it shows as
        // "1920x1080" alone.
        if (monitor.primary && monitors.size() > 1)
            text += " primary";
    }
    return text;
}
