// Numeric text: a strict grammar checked by hand, the value converted by from_chars.
#include "base/numeric.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace deckwright {

namespace {

std::string_view Strip(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t'))
        t.remove_suffix(1);
    return t;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

template <class T>
std::optional<T> ToWhole(std::string_view text) {
    auto value = ParseNumericText(text);
    if (!value)
        return std::nullopt;
    // std::nearbyint uses the current rounding mode, so halves go to the even neighbour only while
    // it is the default: "2.5" gives 2, "3.5" gives 4, and "7.6" gives 8.
    double rounded = std::nearbyint(*value); // default rounding mode: to nearest, ties to even
    // The bounds are checked on the rounded value, in double, where the int32 and int16 limits are
    // exact: for int16 "32767.4" rounds to 32767 and passes, while "32767.5" rounds to 32768 and
    // gives nullopt.
    if (!(rounded >= static_cast<double>(std::numeric_limits<T>::min()) &&
          rounded <= static_cast<double>(std::numeric_limits<T>::max())))
        return std::nullopt;
    return static_cast<T>(rounded);
}

} // namespace

// The grammar is checked by hand. Digits count across the whole and fraction parts, so "5." and
// ".5" pass while ".", "+" and "" fail. An exponent needs at least one digit ("1e" fails). Any
// byte left over fails the text, so "1x", "0x10", "inf" and "1,5" are not numeric.
bool IsNumericText(std::string_view text) {
    std::string_view t = Strip(text);
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < t.size() && IsDigit(t[i]))
        ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && IsDigit(t[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            ++i;
        std::size_t expDigits = 0;
        while (i < t.size() && IsDigit(t[i]))
            ++i, ++expDigits;
        if (expDigits == 0)
            return false;
    }
    return i == t.size();
}

std::optional<double> ParseNumericText(std::string_view text) {
    if (!IsNumericText(text))
        return std::nullopt;
    std::string_view s = Strip(text);
    // from_chars rejects a leading '+', which the grammar allows, so it is dropped here once the
    // text has passed.
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    // from_chars ignores the locale (Qt sets the user's, where "2,5" may be the decimal form).
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // An exponent too large for a double, as in "1e400", is out of range and gives nullopt rather
    // than an infinity.
    if (ec == std::errc::result_out_of_range)
        return std::nullopt;
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<std::int32_t> ToInt32(std::string_view text) {
    return ToWhole<std::int32_t>(text);
}
std::optional<std::int16_t> ToInt16(std::string_view text) {
    return ToWhole<std::int16_t>(text);
}

} // namespace deckwright
