#pragma once

#include "ruv/misc/core/WispenString.h"

#include <cstdint>
#include <ctime>

// Seconds since the start of 1970, UTC, to and from the date texts of other programs. Usable on any thread.
//
// The readers give 0 for a text that they can't read. A field beyond its range carries over: the 32nd of January is
// the 1st of February.
//
// A date without a zone that they know is read as the local clock showed it, summer time or not, in the C library's
// local zone. Where the clock was put back, a time that it showed twice is the earlier of the two; where it was put
// forward, a time that it skipped is read by the offset before the change, and so lands that much after it: 01:30 on
// the morning London goes from 01:00 to 02:00 is 02:30 summer time.

/// Reads "2024-03-05T14:30:00", which may go on with a fraction (ignored) and with "Z", "+02:30", "+0230" or "+02".
[[nodiscard]] std::time_t convertISO8601Date(WispenString<char> const& text);

/// Reads "Tue, 5 Mar 2024 14:30:00 +0100". Every field must be there, no word may pass 255 characters, and letter case
/// matters. The zones it knows are "+hhmm", "-hhmm", and the names of mail: "EST" -0500, "EDT" -0400, "CST" -0600,
/// "CDT" -0500, "MST" -0700, "MDT" -0600, "PST" -0800 and "PDT" -0700; any other name of letters alone ("GMT", "UT",
/// "UTC", "Z", "CET", "pst") is UTC. Any other zone ("+01") is passed over, and the time read as a local one.
[[nodiscard]] std::time_t convertRFC2822Date(WispenString<char> const& text);

// The writers give the empty text for a time whose year doesn't fit.

/// "2024-03-05T14:30:00Z"
[[nodiscard]] WispenString<wchar_t> toISO8601Date(std::time_t time);

/// "2024-03-05T14:30:00.000Z"
[[nodiscard]] WispenString<wchar_t> toRFC3339Date(std::time_t time);

/// `fileTime` counts units of 100 nanoseconds since the start of 1970.
[[nodiscard]] WispenString<wchar_t> toISO8601DateFromFileTime(std::uint64_t fileTime);
