// Printable: what of a name may reach the terminal.
#include "cli/printable.h"

#include "base/utf8.h"

namespace deckwright {

namespace {

// Characters that must not reach a terminal from a name: C0 and C1 controls (an 8-bit terminal takes byte
// 0x9B, like U+009B, for the start of an escape sequence) and the direction marks, overrides and isolates
// that can make a line read in another order.
bool Unprintable(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x200E || cp == 0x200F || cp == 0x061C ||
           (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

} // namespace

std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t start = i;
        bool valid = true;
        char32_t cp = DecodeUtf8(text, i, &valid);
        if (!valid)
            cp = static_cast<unsigned char>(text[start]);
        if (Unprintable(cp))
            out += '?';
        else
            out.append(text.substr(start, i - start));
    }
    return out;
}

} // namespace deckwright
