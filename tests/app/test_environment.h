// The window's environment for tests: scripted dialogs, a given store and program folder, a fixed home-page draw
// and desktop, and no presentation program running. Tests change what they need afterwards.
#pragma once

#include "app/main_window.h"

#include <string>

namespace deckwright::test {

inline WindowEnvironment TestEnvironment(Dialogs& dialogs, SettingsStore& store, const std::string& programFolder) {
    WindowEnvironment e;
    e.dialogs = &dialogs;
    e.settings = &store;
    e.programFolder = programFolder;
    e.random = [] { return 0.5; };
    e.presentationAppRunning = [] { return false; };
    e.desktopFolder = [] { return std::string("/home/tester/Desktop/"); };
    return e;
}

} // namespace deckwright::test
