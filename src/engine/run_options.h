// What a rename run is asked to do: where the name comes from, how many words, where the copies go.
#pragma once

#include <string>

namespace deckwright {

// Where a file's name comes from: the six places of old, then the title of slide 1.
enum class RenameMode { FirstSlide, Header, Footer, Slide2, LastSlide, SlideY, Title };

// Which letters a name keeps.
enum class Letters {
    Basic, // Windows-1252's printable letters: accents dropped, other scripts "?"
    Keep,  // every letter of every script
    Latin, // spelt in plain Latin letters ("Привет" gives "Privet")
};

struct RunOptions {
    RenameMode mode = RenameMode::FirstSlide;
    int words = 1; // how many words make the name; 0 or less selects nothing
    int slide = 0; // the slide of RenameMode::SlideY
    std::string outputFolder;
    Letters letters = Letters::Basic;
    bool lookInside = false;  // the slide modes also read groups, tables, diagrams and chart titles
    bool lookFurther = false; // a place without a name falls back on the title, inner text, pictures, master...
    int pauseSeconds = 0;     // between two files
    bool dryRun = false;      // plan the names, write nothing
    // The name around the words: literal text and the tokens of name_pattern.h; "{text}" is the words alone.
    std::string pattern = "{text}";
    // A file found in an added folder's tree lands in the same sub-folders of the output folder.
    bool keepTree = false;

    bool operator==(const RunOptions&) const = default;
};

} // namespace deckwright
