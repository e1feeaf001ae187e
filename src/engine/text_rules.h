// Word selection and the file-name cleaning rules.
#pragma once

#include "engine/run_options.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace deckwright {

// Removes leading and trailing spaces (code 32 only).
std::string TrimSpaces(std::string_view text);
// Splits at every single space after trimming; two spaces in a row give an empty word. Empty text gives no words.
std::vector<std::string> SplitWords(std::string_view text);
// The first x words, each followed by one space (so the result ends with a space unless empty). With
// splitScripts, a space-separated piece written in a script without spaces between words (Chinese, Japanese,
// Thai, Lao, Khmer, Burmese) counts as the words a dictionary finds in it, punctuation dropped; the words of one
// piece are joined without a space.
// With whiteSpace, words are runs between white space of any kind (tabs, no-break and ideographic spaces...),
// so no empty word comes between two spaces.
std::string TakeFirstWords(std::string_view gathered, int x, bool splitScripts = false, bool whiteSpace = false);
// The runs of a text between white space of any kind.
std::vector<std::string> SplitAtWhiteSpace(std::string_view text);

// The text spelt in plain Latin letters: every script transliterated, accents and other marks dropped.
std::string SpellInLatin(std::string_view utf8);

// One shape's text as it is appended to the gathered text: CR deleted, LF and tab turned into spaces.
std::string FlattenShapeText(std::string_view text);

// Cleaning step of the selected text: what it removes or replaces, and the replacement.
struct CleaningStep {
    char from;
    const char* to;
};
// The character steps of the cleaning, in order; FilterNameChars follows them.
extern const std::array<CleaningStep, 12> kCleaningSteps;
std::string ReplaceAll(std::string_view text, char from, std::string_view to);

// Converts to Windows-1252 (unmappable characters become "?"), keeps bytes 32..125 and
// 136, 145..150, and converts the kept bytes back to UTF-8.
std::string FilterNameChars(std::string_view utf8);

// The filter that keeps letters of every script: drops control characters (category Cc), the
// bidirectional controls that can make a name display as something it is not, the byte order mark and the
// invisible soft hyphen, zero-width space and word joiner, then normalises to NFC. Each ill-formed UTF-8 byte
// becomes U+FFFD, so the result is always valid UTF-8.
std::string KeepLetterChars(std::string_view utf8);

// The character steps of the cleaning, in order.
std::string ReplaceNameChars(std::string_view selected);
// The letters filter of a choice: FilterNameChars for Basic, KeepLetterChars for the others (Latin spelling
// comes before the cleaning).
std::string FilterLetters(std::string_view utf8, Letters letters);
// The whole cleaning of a selected text into a file name (without extension): the Latin spelling when chosen,
// the character steps, then the letters filter. Throws when the text cannot be normalised.
std::string CleanSelectedText(std::string_view selected, Letters letters = Letters::Basic);

// Whether a name holds nothing but spaces and dots (a name made only of them is no name).
bool OnlySpacesAndDots(std::string_view name);

// The text without its leading dots: a name that begins with "." would be a hidden file.
std::string DropLeadingDots(std::string_view name);

// A name stem that Windows can open: trailing dots and spaces go (Windows drops them, so the copy would not
// be found under its name), and a stem that Windows takes for a device (CON, PRN, AUX, NUL, COM1..COM9,
// LPT1..LPT9, in any case, alone or before a dot, with spaces before that dot) gets "_" after the device name.
// Empty only when the stem holds nothing but dots and spaces.
std::string WindowsSafeStem(std::string_view stem);

// The longest file name, in UTF-8 bytes, that the file systems Deckwright writes to accept.
inline constexpr std::size_t kMaxNameBytes = 255;

// Shortens a name stem to at most `budget` bytes: after the last whole word that fits (words end at a
// space), or, when not even the first word fits, after the last whole character (a base letter and its
// combining marks, an emoji sequence) that fits; spaces left at the end are dropped. A stem that fits
// comes back unchanged; the result is empty only when no character fits.
std::string FitNameStem(std::string_view stem, std::size_t budget);

} // namespace deckwright
