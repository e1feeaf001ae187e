// Texts that stand in for content without being content: prompts of master placeholders, field stand-ins.
#pragma once

#include <string_view>

namespace deckwright {

// True for the prompt texts of master placeholders and LibreOffice's field stand-ins in any language: one
// "<...>" with no other angle bracket (spaces around them aside).
bool IsStandInText(std::string_view text);

} // namespace deckwright
