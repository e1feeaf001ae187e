// Rename modes and their display texts.
#include "front/rename_mode_texts.h"

namespace deckwright {

// Finds the first exactly equal text; its index becomes the mode, so the mode order must follow
// the array order.
std::optional<RenameMode> RenameModeFromText(std::string_view text) {
    for (std::size_t i = 0; i < kRenameModeTexts.size(); ++i)
        if (text == kRenameModeTexts[i])
            return static_cast<RenameMode>(i);
    return std::nullopt;
}

const char* RenameModeText(RenameMode mode) {
    // at() throws std::out_of_range for a mode numbered 7 or more.
    return kRenameModeTexts.at(static_cast<std::size_t>(mode));
}

} // namespace deckwright
