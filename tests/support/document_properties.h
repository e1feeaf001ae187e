// Document properties as tests print them when a comparison fails.
#pragma once

#include "formats/presentation.h"

#include <ostream>

namespace deckwright {

// Found by argument lookup, so it sits with the type.
inline void PrintTo(const DocumentProperties& p, std::ostream* os) {
    *os << "{title \"" << p.title << "\", author \"" << p.author << "\", created \"" << p.created << "\"}";
}

} // namespace deckwright
