// Creation dates of the document properties as the day they fall on, "YYYY-MM-DD".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace deckwright {

// The day of an XML timestamp as PresentationML and OpenDocument write one: a date, optionally followed by a time
// of day and a zone ("2023-05-01", "2023-05-01T10:00:00Z", "2023-05-01T10:00:00.123", "2023-05-01T23:30+02:00").
// The date is taken as written, whatever the zone. Empty for anything else, an impossible day included.
std::string TimestampDay(std::string_view text);

// The UTC day of a Windows FILETIME (100-nanosecond intervals since 1601-01-01 UTC); empty for 0, which writers
// leave where there is no time, and for days past the year 9999.
std::string FileTimeDay(std::uint64_t fileTime);

} // namespace deckwright
