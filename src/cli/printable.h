// Text from outside (paths, slide text, reports) as the command line prints it.
#pragma once

#include <string>
#include <string_view>

namespace deckwright {

// A path or report as printed: C0 and C1 controls and the direction marks, overrides and isolates each show as
// one "?", so that each file keeps to its one line and nothing in a name can pass for another line or drive the
// terminal. Other bytes that are not UTF-8 stay.
std::string Printable(std::string_view text);

} // namespace deckwright
