// The window program's command line: --version, --help and the files or folders to queue at start-up.
#pragma once

#include <QStringList>

#include <string>
#include <vector>

namespace deckwright {

struct WindowCommandLine {
    // True when the program answers (version, help, usage error) and ends without a window.
    bool exit = false;
    int exitStatus = 0;
    // What to print before ending: on stdout when exitStatus is 0, else on stderr.
    std::string output;
    // The files and folders to queue, in the order given, as absolute paths.
    std::vector<std::string> paths;
};

// Parses the arguments (the first is the program) as the bytes they came as: a file name that is not UTF-8 stays
// the name of its file. Everything after "--" is a file; relative paths are taken from the current folder.
WindowCommandLine ParseWindowCommandLine(const std::vector<std::string>& arguments);
// The same for arguments as Qt holds them.
WindowCommandLine ParseWindowCommandLine(const QStringList& arguments);

// How many of the program's arguments Qt may see: those before "--", so that what follows it stays a file even
// when it looks like one of Qt's own options ("-platform", "-reverse").
int ArgumentsForQt(int argc, char** argv);

} // namespace deckwright
