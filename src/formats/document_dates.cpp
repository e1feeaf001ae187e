// Days of the timestamps document properties carry, checked field by field.
#include "formats/document_dates.h"

#include <chrono>
#include <cstdio>

namespace deckwright {

namespace {

// Reads exactly `digits` decimal digits at `at`, moving past them; -1 when they are not there.
int Digits(std::string_view s, std::size_t& at, std::size_t digits) {
    // Needs at <= s.size(), which holds because at only moves past bytes that exist, so the
    // subtraction cannot wrap.
    if (s.size() - at < digits)
        return -1;
    int value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        char c = s[at + i];
        if (c < '0' || c > '9')
            return -1;
        // At most four digits are read, so value cannot overflow.
        value = value * 10 + (c - '0');
    }
    at += digits;
    return value;
}

bool Take(std::string_view s, std::size_t& at, char c) {
    if (at < s.size() && s[at] == c) {
        ++at;
        return true;
    }
    return false;
}

bool IsXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string Day(int year, unsigned month, unsigned day) {
    // The year is 1..9999 here, four digits, so the day takes 10 bytes plus the terminator.
    char out[16];
    std::snprintf(out, sizeof out, "%04d-%02u-%02u", year, month, day);
    return out;
}

// hh:mm, then :ss with any fraction, then Z or an offset; at the end of the text.
bool IsTimeOfDay(std::string_view s, std::size_t at) {
    // at is a copy, so a failed parse leaves the caller's position alone; hours run 00..23, so
    // "24:00" is refused.
    int hour = Digits(s, at, 2);
    if (hour < 0 || hour > 23 || !Take(s, at, ':'))
        return false;
    int minute = Digits(s, at, 2);
    if (minute < 0 || minute > 59)
        return false;
    // Seconds are optional; a fraction needs at least one digit and may be of any length.
    if (Take(s, at, ':')) {
        int second = Digits(s, at, 2);
        if (second < 0 || second > 60) // 60: a leap second
            return false;
        if (Take(s, at, '.')) {
            std::size_t first = at;
            while (at < s.size() && s[at] >= '0' && s[at] <= '9')
                ++at;
            if (at == first)
                return false;
        }
    }
    if (at == s.size())
        return true;
    if (Take(s, at, 'Z'))
        return at == s.size();
    // An offset must be written hh:mm with a colon, so "+0530" is refused.
    if (!Take(s, at, '+') && !Take(s, at, '-'))
        return false;
    int offsetHours = Digits(s, at, 2);
    if (offsetHours < 0 || offsetHours > 23 || !Take(s, at, ':'))
        return false;
    int offsetMinutes = Digits(s, at, 2);
    return offsetMinutes >= 0 && offsetMinutes <= 59 && at == s.size();
}

} // namespace

std::string TimestampDay(std::string_view s) {
    // Leading and trailing XML white space is ignored.
    while (!s.empty() && IsXmlSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsXmlSpace(s.back()))
        s.remove_suffix(1);
    std::size_t at = 0;
    int year = Digits(s, at, 4);
    // Year 0000 is refused, and no sign or fifth year digit is accepted.
    if (year < 1 || !Take(s, at, '-'))
        return {};
    int month = Digits(s, at, 2);
    if (month < 0 || !Take(s, at, '-'))
        return {};
    int day = Digits(s, at, 2);
    if (day < 0)
        return {};
    std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                     std::chrono::day(static_cast<unsigned>(day))};
    // ok() refuses month 00 or 13 and a day past its month's length, leap years included.
    if (!date.ok())
        return {};
    // A bare date is accepted; anything after it must be "T" followed by a valid time of day.
    if (at != s.size() && !(Take(s, at, 'T') && IsTimeOfDay(s, at)))
        return {};
    return Day(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

std::string FileTimeDay(std::uint64_t fileTime) {
    // Zero is taken as no timestamp.
    if (fileTime == 0)
        return {};
    constexpr std::uint64_t kPerDay = 864'000'000'000; // 100-ns intervals
    // 1601-01-01 lies this many days before 1970-01-01, the epoch of the system clock's days.
    constexpr std::int64_t kDaysTo1970 = 134'774;
    constexpr auto kLastDay = std::chrono::sys_days(std::chrono::year(9999) / 12 / 31).time_since_epoch().count();
    // Integer division floors to the start of the day, so any time within a day gives that day.
    // Example: a fileTime of exactly 134 774 days gives days 0, the system clock's epoch day.
    const auto days = static_cast<std::int64_t>(fileTime / kPerDay) - kDaysTo1970;
    // Later days are refused, so the year keeps four digits for Day.
    if (days > kLastDay)
        return {};
    // Days before 1970 are negative, which sys_days accepts.
    std::chrono::year_month_day date{std::chrono::sys_days(std::chrono::days(days))};
    return Day(static_cast<int>(date.year()), static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
}

} // namespace deckwright
