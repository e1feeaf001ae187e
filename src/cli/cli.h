// deckwright-cli: renames copies of presentations from the command line, in process for tests.
#pragma once

#include "base/cancel_token.h"
#include "queue/folder_walk.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace deckwright {

// Runs the command line (args without the program name); returns the exit code:
// 0 nothing failed, 1 some file failed, 2 usage error.
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// The same, stopping at once when `interrupt` is set (from a signal handler): the files not reached are
// reported as stopped. openFault, when given, is asked before each folder of a walk is opened (a test's faults).
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, CancelToken& interrupt,
           const FolderOpenFault& openFault = {});

} // namespace deckwright
