// Any text is safe to read as timecode at every rate, as a frame rate, as a date and as a date range. A rate's text
// and a range's stored form read back as themselves.
#include "fuzz/support/FuzzSandbox.h"
#include "ruv/misc/media/DateRange.h"
#include "ruv/misc/media/DateTexts.h"
#include "ruv/misc/media/FrameRate.h"
#include "ruv/misc/media/Timecode.h"
#include "ruv/misc/media/date_def.h"
#include "ruv/misc/media/time_def.h"
#include "ruv/platform/base/TextEncoding.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size == 0)
        return 0;
    auto const rate = static_cast<Qv::FrameRate>(data[0] % 49);
    std::string const text(reinterpret_cast<char const*>(data + 1), size - 1);
    WispenString<char> const utf8(text.c_str());

    double const seconds = string_to_tc(text.c_str(), rate);
    char buffer[kTimecodeBufferSize];
    (void)tc_to_string(seconds, buffer, kAllTimecodeFields, rate, isTimecodeStringDropFrame(text.c_str()));
    time_def const time(text.c_str(), rate);
    (void)time.get_punctuated_str();
    (void)time.get_label_str();
    (void)time.get_database_str();

    Qv::FrameRate const stored = Qv::getFrameRateFromPersistableString(utf8);
    if (stored != Qv::FrameRate::none && Qv::getPersistableString(stored) != utf8)
        __builtin_trap();
    (void)Qv::getFrameRateFromDisplayString(fromUTF8(utf8));

    date_def date(text.c_str());
    (void)date.get_all(true);
    (void)date.get_named_date();
    (void)convertISO8601Date(utf8);
    (void)convertRFC2822Date(utf8);

    DateRange const range(utf8);
    (void)range.getDisplayString();
    (void)range.getPhysicalDateRange();
    if (DateRange(range.asString()).asString() != range.asString())
        __builtin_trap();
    return 0;
}
