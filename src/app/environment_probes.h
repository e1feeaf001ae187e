// What the window asks of the desktop session: the desktop folder, whether a presentation program runs, the clock.
#pragma once

#include <string>

namespace deckwright {

// $XDG_DESKTOP_DIR as the user-dirs settings give it, else $HOME/Desktop; ends with "/". Throws StepFailure when
// no folder can be found.
std::string GetDesktopFolder();

// Whether a presentation program is running that a run could disturb. The built-in readers never touch another
// program, so there is nothing to warn about: always false.
bool IsPresentationAppRunning();

// The time of day in seconds since midnight, with its fraction (the pause's clock).
double SecondsSinceMidnight();

} // namespace deckwright
