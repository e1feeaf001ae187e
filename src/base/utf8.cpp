// UTF-8 code point encoding and strict decoding.
#include "base/utf8.h"

namespace deckwright {

void AppendUtf8(std::string& out, char32_t cp) {
    // Nothing is range-checked. The last branch takes everything from U+10000 up, and surrogates
    // are encoded as given. Example: U+00E9 gives 0xC3 0xA9.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char32_t DecodeUtf8(std::string_view text, std::size_t& i, bool* valid) {
    // On any failure only the lead byte is consumed, so the next call starts again at the
    // following byte.
    auto invalid = [&] {
        ++i;
        if (valid)
            *valid = false;
        return char32_t{0xFFFD};
    };
    auto b0 = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the length: 110xxxxx means two bytes, 1110xxxx three and
    // 11110xxx four. A continuation byte (10xxxxxx) or 0xF8 and up as a lead gives 0. A sequence
    // that would run past the end is refused before any continuation byte is read.
    int len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + static_cast<std::size_t>(len) > text.size())
        return invalid();
    char32_t cp = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    for (int k = 1; k < len; ++k) {
        auto b = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if ((b & 0xC0) != 0x80)
            return invalid();
        cp = (cp << 6) | (b & 0x3F);
    }
    // These are the smallest code points each length may carry. For example, 0xC0 0x80 decodes to
    // 0, but two bytes must carry at least 0x80, so the sequence is overlong and refused.
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kShortest[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return invalid();
    i += static_cast<std::size_t>(len);
    return cp;
}

} // namespace deckwright
