// What a rename run is asked to do: where the name comes from, how many words, where the copies go.
#pragma once

#include <string>

namespace deckwright {

// Where a file's name comes from.
enum class RenameMode { FirstSlide, Header, Footer, Slide2, LastSlide, SlideY };

struct RunOptions {
    RenameMode mode = RenameMode::FirstSlide;
    int words = 1; // how many words make the name; 0 or less selects nothing
    int slide = 0; // the slide of RenameMode::SlideY
    std::string outputFolder;
    bool keepLetters = false; // keep letters of every script instead of Windows-1252's only
    int pauseSeconds = 0;     // between two files
    bool dryRun = false;      // plan the names, write nothing

    bool operator==(const RunOptions&) const = default;
};

} // namespace deckwright
