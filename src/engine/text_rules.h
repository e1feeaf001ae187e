// Rename modes, word selection and the file-name cleaning rules.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace deckwright {

enum class RenameMode { FirstSlide = 0, Header = 1, Footer = 2, Slide2 = 3, LastSlide = 4, SlideY = 5 };

// Display texts of the six modes, in the order of the mode list.
inline constexpr std::array<const char*, 6> kRenameModeTexts = {
    "Rename by x first word(s)",
    "Rename by x first word(s) in header",
    "Rename by x first word(s) in footer",
    "Rename by x first word(s) on slide 2",
    "Rename by x first word(s) on last slide",
    "Rename by x first word(s) on slide y",
};

// The mode whose display text equals the given text exactly (case-sensitive), if any.
std::optional<RenameMode> RenameModeFromText(std::string_view text);
const char* RenameModeText(RenameMode mode);

// Removes leading and trailing spaces (code 32 only).
std::string TrimSpaces(std::string_view text);
// Splits at every single space after trimming; two spaces in a row give an empty word. Empty text gives no words.
std::vector<std::string> SplitWords(std::string_view text);
// The first x words, each followed by one space (so the result ends with a space unless empty).
std::string TakeFirstWords(std::string_view gathered, int x);

// One shape's text as it is appended to the gathered text: CR deleted, LF and tab turned into spaces.
std::string FlattenShapeText(std::string_view text);

// Cleaning step of the selected text: step number, what it removes or replaces, and the replacement.
struct CleaningStep {
    int number;
    char from;
    const char* to;
};
// The character steps of the cleaning, in order; FilterNameChars follows them.
extern const std::array<CleaningStep, 12> kCleaningSteps;
std::string ReplaceAll(std::string_view text, char from, std::string_view to);

// Converts to Windows-1252 (unmappable characters become "?"), keeps bytes 32..125 and
// 136, 145..150, and converts the kept bytes back to UTF-8.
std::string FilterNameChars(std::string_view utf8);

// The whole cleaning of a selected text into a file name (without extension).
std::string CleanSelectedText(std::string_view selected);

// True for prompt texts of master placeholders and LibreOffice's field stand-ins, which are not content.
bool IsStandInText(std::string_view text);

} // namespace deckwright
