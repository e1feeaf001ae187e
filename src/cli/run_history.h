// The command line's run history: the journal a copying run keeps, --list-runs and --undo.
#pragma once

#include "engine/run_journal.h"

#include <iosfwd>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace deckwright {

// Adds --undo and --list-runs to the parser, with the help's paragraph on them.
struct HistoryOptions {
    std::string undo; // a journal's path, or "last"
    bool listRuns = false;
};
void AddHistoryOptions(CLI::App& app, HistoryOptions& options);

// Whether --undo or --list-runs was given; then RunHistoryCommand does all the work.
bool HistoryCommandGiven(const CLI::App& app);
// Why the given options cannot go with --undo or --list-runs, if they cannot: they take no PATH, and --undo
// takes only --dry-run besides.
std::optional<std::string> HistoryUsageError(const CLI::App& app);
// Lists the runs or undoes one, in the runs folder (DefaultRunsFolder); returns the exit status: 0 done, 1 a
// copy could not be removed, or the journal is refused or missing.
int RunHistoryCommand(const HistoryOptions& options, bool dryRun, std::ostream& out, std::ostream& err);

// The journal of a copying run as the command line keeps it, in the runs folder: started with the run, a line
// per file as its outcome is shown and an end, and its one failure, if any, told once on err (the run goes on).
class CommandLineJournal {
public:
    // Keeps no journal unless copying.
    CommandLineJournal(bool copying, const std::string& outputFolder, const std::string& mode, std::ostream& err);
    CommandLineJournal(const CommandLineJournal&) = delete;
    CommandLineJournal& operator=(const CommandLineJournal&) = delete;

    void record(const FileOutcome& outcome);
    // Writes the end of the run; a journal without it tells of a run cut short.
    void finish();

private:
    void tell(const Status& status);

    RunJournal m_journal;
    std::ostream& m_err;
};

} // namespace deckwright
