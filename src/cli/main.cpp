// Entry point of deckwright-cli.
#include "cli/cli.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <sys/resource.h>

namespace {

// Set by Ctrl+C, a kill or a closing terminal: only a lock-free store happens in the handler.
deckwright::CancelToken g_interrupt;

} // namespace

int main(int argc, char** argv) {
    // Ctrl+C, a kill and a closing terminal stop the run before the next file or copy chunk, so no working copy
    // is left behind.
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        std::signal(sig, [](int) { g_interrupt.cancel(); });
    // A reader that goes away (`| head`) must not kill the run mid-copy: the failed write ends it instead.
    std::signal(SIGPIPE, SIG_IGN);
    // libzip turns every entry's DOS time into a time_t; with TZ unset, each conversion stats /etc/localtime
    // again. Naming the same zone once (before any thread starts) keeps the times and drops those calls.
    if (!std::getenv("TZ"))
        ::setenv("TZ", ":/etc/localtime", 0);
    // Files read in parallel each hold a few descriptors: allow as many as the hard limit does.
    struct rlimit lim {};
    if (::getrlimit(RLIMIT_NOFILE, &lim) == 0 && lim.rlim_cur < lim.rlim_max) {
        lim.rlim_cur = lim.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &lim);
    }
    return deckwright::runCli(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr, g_interrupt);
}
