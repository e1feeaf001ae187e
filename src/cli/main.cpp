// Entry point of deckwright-cli.
#include "cli/cli.h"

#include "engine/file_copy.h"

#include <csignal>
#include <iostream>

int main(int argc, char** argv) {
    // Ctrl+C stops before the next file or copy chunk, so no working copy is left behind.
    std::signal(SIGINT, [](int) { deckwright::RequestCancel(); });
    std::signal(SIGTERM, [](int) { deckwright::RequestCancel(); });
    // A reader that goes away (`| head`) must not kill the run mid-copy: the failed write ends it instead.
    std::signal(SIGPIPE, SIG_IGN);
    return deckwright::runCli(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
