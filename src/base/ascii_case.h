// ASCII case folding, the one used wherever names are compared or sorted ignoring case.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace deckwright {

// Folds to upper case, as Windows volumes compare names; bytes outside a-z (UTF-8 included) stay as they are.
constexpr char FoldAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string FoldAscii(std::string s) {
    for (char& c : s)
        c = FoldAscii(c);
    return s;
}

inline bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldAscii(x) == FoldAscii(y); });
}

} // namespace deckwright
