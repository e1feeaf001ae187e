// deckwright-cli run in process, with what it printed.
#pragma once

#include "cli/cli.h"

#include <sstream>
#include <string>
#include <vector>

namespace deckwright::test {

struct CliRun {
    int code;
    std::string out, err;
};

inline CliRun Cli(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int code = runCli(args, out, err);
    return {code, out.str(), err.str()};
}

} // namespace deckwright::test
