// Word selection and name cleaning on UTF-8 text.
#include "engine/text_rules.h"

#include "base/utf8.h"

#include <unicode/brkiter.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>
#include <utf8proc.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace deckwright {

// Only code 32 is trimmed; tabs and other white space stay.
std::string TrimSpaces(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;
    return std::string(text.substr(begin, end - begin));
}

// Example: "a  b" gives "a", "", "b"; no empty word appears at either end, because the text is
// trimmed first.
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
        // start never reaches past the end with a space left unfound, since trimming removed any
        // trailing space.
        start = space + 1;
    }
}

namespace {
// Soft hyphen, zero-width space, word joiner: nothing to see in a name. The zero-width joiner and non-joiner
// stay: some scripts and emoji need them.
bool IsInvisible(char32_t cp) {
    return cp == 0x00AD || cp == 0x200B || cp == 0x2060;
}

// Each kept code point's original bytes are copied rather than re-encoded.
std::string DropInvisible(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t start = i;
        if (!IsInvisible(DecodeUtf8(utf8, i)))
            out.append(utf8.substr(start, i - start));
    }
    return out;
}

// Scripts written without spaces between their words.
bool WrittenWithoutSpaces(std::string_view piece) {
    // One such code point anywhere makes the whole piece count, so a mixed piece goes to the
    // dictionary whole; the ICU status is not checked.
    for (std::size_t i = 0; i < piece.size();) {
        UErrorCode status = U_ZERO_ERROR;
        switch (uscript_getScript(static_cast<UChar32>(DecodeUtf8(piece, i)), &status)) {
        case USCRIPT_HAN:
        case USCRIPT_HIRAGANA:
        case USCRIPT_KATAKANA:
        case USCRIPT_THAI:
        case USCRIPT_LAO:
        case USCRIPT_KHMER:
        case USCRIPT_MYANMAR:
            return true;
        default:
            break;
        }
    }
    return false;
}

icu::UnicodeString ToIcu(std::string_view utf8) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<std::int32_t>(utf8.size())));
}

// The dictionary words of one piece, punctuation and spaces dropped. ICU's iterators are costly to make and not
// to be shared between threads: one per thread.
std::vector<std::string> DictionaryWords(std::string_view piece) {
    // Built once per thread on first use. If creation fails it stays null for that thread, and
    // every piece then comes back whole as a single word.
    thread_local std::unique_ptr<icu::BreakIterator> words = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), status));
        return U_SUCCESS(status) ? std::move(it) : nullptr;
    }();
    if (!words)
        return {std::string(piece)};
    icu::UnicodeString text = ToIcu(piece);
    // The iterator keeps referring to text, which lives as a local until the loop ends.
    words->setText(text);
    std::vector<std::string> out;
    // Each segment runs from the previous boundary to the next; next() returns DONE after the last
    // one.
    for (std::int32_t start = words->first(), end = words->next(); end != icu::BreakIterator::DONE;
         start = end, end = words->next()) {
        // The rule status belongs to the boundary next() just returned, that is, the segment
        // ending at end; WORD_NONE marks spaces and punctuation.
        if (words->getRuleStatus() == UBRK_WORD_NONE)
            continue;
        std::string word;
        text.tempSubStringBetween(start, end).toUTF8String(word);
        out.push_back(std::move(word));
    }
    return out;
}

} // namespace

std::vector<std::string> SplitAtWhiteSpace(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t start = i;
        // u_isUWhiteSpace covers tabs, line breaks, no-break and ideographic spaces, so a run of
        // mixed white space separates words without leaving empty ones; other bytes are copied as
        // they were.
        if (u_isUWhiteSpace(static_cast<UChar32>(DecodeUtf8(text, i)))) {
            if (!word.empty())
                words.push_back(std::move(word));
            word.clear();
        } else {
            word.append(text.substr(start, i - start));
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

std::string TakeFirstWords(std::string_view gathered, int x, bool splitScripts, bool whiteSpace) {
    std::vector<std::string> pieces = whiteSpace ? SplitAtWhiteSpace(gathered) : SplitWords(gathered);
    // Each word, and whether it continues the piece of the word before it (then no space goes between them).
    std::vector<std::pair<std::string, bool>> words;
    // With splitScripts off, or for a piece in no spaceless script, the piece stays one word.
    for (auto& piece : pieces) {
        if (!splitScripts || !WrittenWithoutSpaces(piece)) {
            words.emplace_back(std::move(piece), false);
            continue;
        }
        bool first = true;
        // The first dictionary word of a piece is marked new and the rest as continuing it; a
        // piece in which the dictionary finds no word adds nothing.
        for (auto& w : DictionaryWords(piece)) {
            words.emplace_back(std::move(w), !first);
            first = false;
        }
    }
    std::string out;
    // Compare in 64 bits: x - 1 must not overflow for the smallest x.
    if (static_cast<std::int64_t>(x) - 1 > static_cast<std::int64_t>(words.size()) - 1)
        x = static_cast<int>(words.size());
    // After the clamp x is at most the word count; a zero or negative x runs no round and gives
    // "".
    for (int j = 0; j < x; ++j) {
        const auto& [word, continues] = words[static_cast<std::size_t>(j)];
        // A continuing word removes the space written after its predecessor. Example: ("Hi", new),
        // ("A", new), ("B", continues) give "Hi AB " with x = 3 and "Hi A " with x = 2. An empty
        // word from SplitWords adds only a space.
        if (continues && !out.empty())
            out.pop_back();
        out += word;
        out += ' ';
    }
    return out;
}

std::string SpellInLatin(std::string_view utf8) {
    // Built once per thread: the compound rule transliterates any script to Latin, then reduces
    // Latin to ASCII.
    thread_local std::unique_ptr<icu::Transliterator> latin = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> t(
            icu::Transliterator::createInstance("Any-Latin; Latin-ASCII", UTRANS_FORWARD, status));
        return U_SUCCESS(status) ? std::move(t) : nullptr;
    }();
    // The null stays cached, so a failed creation throws on every call from that thread.
    if (!latin)
        throw std::runtime_error("Cannot spell the name in Latin letters");
    // A soft hyphen would be spelt "-": what cannot be seen goes first.
    icu::UnicodeString text = ToIcu(DropInvisible(utf8));
    latin->transliterate(text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Byte-wise; with an ASCII from, no byte of a multi-byte character can match.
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
    // CR goes before LF becomes a space, so CR LF gives one space; a lone CR joins the text on
    // either side.
    std::string out = ReplaceAll(text, '\r', "");
    out = ReplaceAll(out, '\n', " ");
    return ReplaceAll(out, '\t', " ");
}

// CR, LF and tab are handled as in FlattenShapeText; the other nine characters are the ones
// Windows forbids in file names, all deleted.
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

// Code points below 0x80 and from 0xA0 to 0xFF have the same value as their Windows-1252 byte.
int ToCp1252(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    // The five bytes that Windows-1252 leaves undefined round-trip to the C1 controls of the same value.
    if (cp == 0x81 || cp == 0x8D || cp == 0x8F || cp == 0x90 || cp == 0x9D)
        return static_cast<int>(cp);
    // Entry i of the table is the code point of byte 0x80 + i; zero entries are skipped so they
    // match nothing.
    for (std::size_t i = 0; i < kCp1252High.size(); ++i)
        if (kCp1252High[i] != 0 && kCp1252High[i] == cp)
            return static_cast<int>(0x80 + i);
    // Anything else has no Windows-1252 byte.
    return '?';
}

char32_t FromCp1252(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F)
        return kCp1252High[b - 0x80];
    return b;
}

// Bytes 126 and 127 and everything above 150 are dropped, so letters of the 0xA0..0xFF range go
// too: "Präsentation" becomes "Prsentation".
bool KeepByte(int b) {
    return (b >= 32 && b <= 125) || b == 136 || (b >= 145 && b <= 150);
}

} // namespace

std::string FilterNameChars(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        int b = ToCp1252(DecodeUtf8(utf8, i));
        // KeepByte keeps none of the five undefined bytes, so FromCp1252 only ever gets a byte
        // that is below 0x80 or has a table entry.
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
        // Category Cc covers the C0 controls, code 127 and the C1 controls.
        if (utf8proc_category(static_cast<utf8proc_int32_t>(cp)) == UTF8PROC_CATEGORY_CC || IsHiddenControl(cp) ||
            IsInvisible(cp))
            continue;
        AppendUtf8(kept, cp);
    }
    // utf8proc_map allocates the result with malloc and returns its length or a negative error
    // code; STABLE with COMPOSE gives NFC.
    utf8proc_uint8_t* nfc = nullptr;
    utf8proc_ssize_t n =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(kept.data()), static_cast<utf8proc_ssize_t>(kept.size()),
                     &nfc, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    if (n < 0)
        throw std::runtime_error(std::string("Cannot normalise the name: ") + utf8proc_errmsg(n));
    std::string out(reinterpret_cast<const char*>(nfc), static_cast<std::size_t>(n));
    // The buffer is copied into out before it is freed.
    std::free(nfc);
    return out;
}

std::string ReplaceNameChars(std::string_view selected) {
    std::string text(selected);
    // Each step runs over the whole text in array order, so CR is removed before LF becomes a
    // space.
    for (const auto& s : kCleaningSteps)
        text = ReplaceAll(text, s.from, s.to);
    return text;
}

std::string FilterLetters(std::string_view utf8, Letters letters) {
    return letters == Letters::Basic ? FilterNameChars(utf8) : KeepLetterChars(utf8);
}

std::string CleanSelectedText(std::string_view selected, Letters letters) {
    // The spelling comes first, so whatever the transliterator writes still passes through the
    // character steps and the letters filter; Latin then uses KeepLetterChars.
    std::string spelt = letters == Letters::Latin ? SpellInLatin(selected) : std::string(selected);
    return FilterLetters(ReplaceNameChars(spelt), letters);
}

bool OnlySpacesAndDots(std::string_view name) {
    // An empty name counts too, since it holds no other character.
    return name.find_first_not_of(" .") == std::string_view::npos;
}

std::string DropLeadingDots(std::string_view name) {
    // Example: "..notes" gives "notes"; "..." gives "".
    std::size_t first = name.find_first_not_of('.');
    return first == std::string_view::npos ? std::string() : std::string(name.substr(first));
}

namespace {

bool IsWindowsDeviceName(std::string_view name) {
    // Only 3- and 4-byte names can match; "LPT10" has five bytes and is not a device.
    if (name.size() != 3 && name.size() != 4)
        return false;
    std::string upper;
    // ASCII-only upper-casing is enough, because every device name is ASCII.
    for (char c : name)
        upper += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    if (upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL")
        return true;
    // The digit must be 1..9, so COM0 and LPT0 do not match.
    return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) && upper[3] >= '1' &&
           upper[3] <= '9';
}

} // namespace

std::string WindowsSafeStem(std::string_view stem) {
    // Example: "con.txt. " becomes "con.txt", its head is "con", and the result is "con_.txt";
    // "aux  .doc" becomes "aux_  .doc", as the underscore goes right after the head's last
    // non-space.
    std::size_t end = stem.find_last_not_of(" .");
    std::string safe(end == std::string_view::npos ? std::string_view() : stem.substr(0, end + 1));
    // Windows looks for a device in the part before the first dot, with its trailing spaces ignored.
    std::string_view head = std::string_view(safe).substr(0, safe.find('.'));
    std::size_t last = head.find_last_not_of(' ');
    // An empty or all-space head has no last non-space and is left alone.
    if (last != std::string_view::npos && IsWindowsDeviceName(head.substr(0, last + 1)))
        safe.insert(last + 1, "_");
    return safe;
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
    // rfind searches from position budget downwards, so a space exactly at budget leaves a cut of
    // budget bytes. Example: "Quarterly results" with budget 12 finds the space at 9 and gives
    // "Quarterly".
    if (space != std::string_view::npos) {
        std::string cut = trimEnd(stem.substr(0, space));
        // A cut that is empty after trimming, when only spaces precede the space found, falls
        // through to the character cut.
        if (!cut.empty())
            return cut;
    }
    // After the last whole character: the last grapheme boundary at or below the budget. An ill-formed
    // byte stands alone, so a cut never ends inside a multi-byte sequence.
    std::size_t fits = 0;
    utf8proc_int32_t state = 0, previous = -1;
    // Only characters starting at or below budget are read; fits records the start of each that
    // opens a new grapheme. Example: "e", a two-byte combining acute, then "a", with budget 3:
    // fits is 0, stays 0 at the mark, becomes 3 at "a", keeping the accented "e".
    for (std::size_t i = 0; i < stem.size() && i <= budget;) {
        std::size_t start = i;
        bool valid = true;
        auto current = static_cast<utf8proc_int32_t>(DecodeUtf8(stem, i, &valid));
        // previous < 0, at the first character or after an ill-formed byte, forces a boundary;
        // resetting state keeps grapheme state from spanning the bad byte.
        if (!valid || previous < 0 || utf8proc_grapheme_break_stateful(previous, current, &state))
            fits = start;
        previous = valid ? current : -1;
        if (!valid)
            state = 0;
    }
    // A first character longer than budget leaves fits at 0 and the result empty.
    return trimEnd(stem.substr(0, fits));
}

} // namespace deckwright
