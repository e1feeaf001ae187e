// "Numeric" answers and their conversion to whole numbers (nearest, a half to the even neighbour).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace deckwright {

// Optional blanks around an optional sign, digits with an optional fraction, an optional exponent.
bool IsNumericText(std::string_view text);
std::optional<double> ParseNumericText(std::string_view text);
// Nearest whole number, halves to even; nullopt when the text is not numeric or out of range.
std::optional<std::int32_t> ToInt32(std::string_view text);
std::optional<std::int16_t> ToInt16(std::string_view text);

} // namespace deckwright
