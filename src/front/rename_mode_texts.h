// The rename modes as the window lists them and the command line accepts them.
#pragma once

#include "engine/run_options.h"

#include <array>
#include <optional>
#include <string_view>

namespace deckwright {

// Display texts of the modes, in the order of the mode list.
inline constexpr std::array<const char*, 7> kRenameModeTexts = {
    "Rename by x first word(s)",
    "Rename by x first word(s) in header",
    "Rename by x first word(s) in footer",
    "Rename by x first word(s) on slide 2",
    "Rename by x first word(s) on last slide",
    "Rename by x first word(s) on slide y",
    "Rename by x first word(s) of the title",
};

// The mode whose display text equals the given text exactly (case-sensitive), if any.
std::optional<RenameMode> RenameModeFromText(std::string_view text);
const char* RenameModeText(RenameMode mode);

} // namespace deckwright
