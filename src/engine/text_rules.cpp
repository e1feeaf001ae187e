// Word selection and name cleaning on UTF-8 text.
#include "engine/text_rules.h"

#include "base/utf8.h"

#include <utf8proc.h>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

namespace deckwright {

std::string TrimSpaces(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;
    return std::string(text.substr(begin, end - begin));
}

std::vector<std::string> SplitWords(std::string_view text) {
    std::vector<std::string> words;
    std::string trimmed = TrimSpaces(text);
    if (trimmed.empty())
        return words;
    std::size_t start = 0;
    for (;;) {
        std::size_t space = trimmed.find(' ', start);
        if (space == std::string::npos) {
            words.emplace_back(trimmed.substr(start));
            return words;
        }
        words.emplace_back(trimmed.substr(start, space - start));
        start = space + 1;
    }
}

std::string TakeFirstWords(std::string_view gathered, int x) {
    std::vector<std::string> words = SplitWords(gathered);
    std::string out;
    // Compare in 64 bits: x - 1 must not overflow for the smallest x.
    if (static_cast<std::int64_t>(x) - 1 > static_cast<std::int64_t>(words.size()) - 1)
        x = static_cast<int>(words.size());
    for (int j = 0; j < x; ++j) {
        out += words[static_cast<std::size_t>(j)];
        out += ' ';
    }
    return out;
}

std::string ReplaceAll(std::string_view text, char from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == from)
            out += to;
        else
            out += c;
    }
    return out;
}

std::string FlattenShapeText(std::string_view text) {
    std::string out = ReplaceAll(text, '\r', "");
    out = ReplaceAll(out, '\n', " ");
    return ReplaceAll(out, '\t', " ");
}

const std::array<CleaningStep, 12> kCleaningSteps = {{
    {'\r', ""},
    {'\n', " "},
    {'\t', " "},
    {'*', ""},
    {'|', ""},
    {'\\', ""},
    {'/', ""},
    {':', ""},
    {'"', ""},
    {'<', ""},
    {'>', ""},
    {'?', ""},
}};

namespace {

// Unicode code points of Windows-1252 bytes 0x80..0x9F (0 where the byte is undefined).
constexpr std::array<std::uint16_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

int ToCp1252(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    // The five bytes that Windows-1252 leaves undefined round-trip to the C1 controls of the same value.
    if (cp == 0x81 || cp == 0x8D || cp == 0x8F || cp == 0x90 || cp == 0x9D)
        return static_cast<int>(cp);
    for (std::size_t i = 0; i < kCp1252High.size(); ++i)
        if (kCp1252High[i] != 0 && kCp1252High[i] == cp)
            return static_cast<int>(0x80 + i);
    return '?';
}

char32_t FromCp1252(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F)
        return kCp1252High[b - 0x80];
    return b;
}

bool KeepByte(int b) {
    return (b >= 32 && b <= 125) || b == 136 || (b >= 145 && b <= 150);
}

} // namespace

std::string FilterNameChars(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        int b = ToCp1252(DecodeUtf8(utf8, i));
        if (KeepByte(b))
            AppendUtf8(out, FromCp1252(static_cast<unsigned char>(b)));
    }
    return out;
}

namespace {

// Bidirectional controls and the byte order mark: invisible, and able to make a name read differently.
bool IsHiddenControl(char32_t cp) {
    return cp == 0x200E || cp == 0x200F || cp == 0x061C || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2066 && cp <= 0x2069) || cp == 0xFEFF;
}

} // namespace

std::string KeepLetterChars(std::string_view utf8) {
    std::string kept;
    kept.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = DecodeUtf8(utf8, i);
        if (utf8proc_category(static_cast<utf8proc_int32_t>(cp)) == UTF8PROC_CATEGORY_CC || IsHiddenControl(cp))
            continue;
        AppendUtf8(kept, cp);
    }
    utf8proc_uint8_t* nfc = nullptr;
    utf8proc_ssize_t n =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(kept.data()), static_cast<utf8proc_ssize_t>(kept.size()),
                     &nfc, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    if (n < 0)
        throw std::runtime_error(std::string("Cannot normalise the name: ") + utf8proc_errmsg(n));
    std::string out(reinterpret_cast<const char*>(nfc), static_cast<std::size_t>(n));
    std::free(nfc);
    return out;
}

std::string ReplaceNameChars(std::string_view selected) {
    std::string text(selected);
    for (const auto& s : kCleaningSteps)
        text = ReplaceAll(text, s.from, s.to);
    return text;
}

std::string CleanSelectedText(std::string_view selected, bool keepLetters) {
    std::string text = ReplaceNameChars(selected);
    return keepLetters ? KeepLetterChars(text) : FilterNameChars(text);
}

std::string DropLeadingDots(std::string_view name) {
    std::size_t first = name.find_first_not_of('.');
    return first == std::string_view::npos ? std::string() : std::string(name.substr(first));
}

std::string FitNameStem(std::string_view stem, std::size_t budget) {
    if (stem.size() <= budget)
        return std::string(stem);
    auto trimEnd = [](std::string_view s) {
        std::size_t end = s.find_last_not_of(' ');
        return end == std::string_view::npos ? std::string() : std::string(s.substr(0, end + 1));
    };
    // After the last whole word: the text before a space at or below the budget.
    std::size_t space = stem.rfind(' ', budget);
    if (space != std::string_view::npos) {
        std::string cut = trimEnd(stem.substr(0, space));
        if (!cut.empty())
            return cut;
    }
    // After the last whole character: the last grapheme boundary at or below the budget. An ill-formed
    // byte stands alone, so a cut never ends inside a multi-byte sequence.
    std::size_t fits = 0;
    utf8proc_int32_t state = 0, previous = -1;
    for (std::size_t i = 0; i < stem.size() && i <= budget;) {
        std::size_t start = i;
        bool valid = true;
        auto current = static_cast<utf8proc_int32_t>(DecodeUtf8(stem, i, &valid));
        if (!valid || previous < 0 || utf8proc_grapheme_break_stateful(previous, current, &state))
            fits = start;
        previous = valid ? current : -1;
        if (!valid)
            state = 0;
    }
    return trimEnd(stem.substr(0, fits));
}

} // namespace deckwright
