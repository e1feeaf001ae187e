// --list-runs, --undo and the journal of a copying run, for the command line.
#include "cli/run_history.h"

#include "cli/printable.h"
#include "engine/rename_session.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <ctime>
#include <memory>
#include <ostream>

namespace deckwright {

namespace {

constexpr const char* kUndoOption = "--undo";
constexpr const char* kListRunsOption = "--list-runs";

// Help text for the history commands. AddHistoryOptions appends it below any footer the app
// already has, separated by a blank line.
constexpr const char* kHistoryHelp =
    R"help(Undoing a run: each run that copies keeps a journal of every file, with the size and SHA-256 of
each copy it made, in $XDG_STATE_HOME/deckwright/runs (~/.local/state/deckwright/runs when
XDG_STATE_HOME is unset or not an absolute path); the last 50 runs are kept. --list-runs prints one
line per run, oldest first: its start (local time), output folder, counts and journal. --undo
JOURNAL (a journal's path, or last for the newest run) removes each copy that run made whose size
and SHA-256 are unchanged; a copy changed since, a link or anything else now in its place is kept;
files that were already there and anything else the run did not make are never touched. With
--dry-run, --undo only says what it would remove. A journal that is damaged or edited is refused
and nothing is removed. --undo and --list-runs take no PATH; --undo exits with 1 when a copy could
not be removed or the journal is refused.

  deckwright-cli --list-runs
  deckwright-cli --undo last --dry-run
  deckwright-cli --undo ~/.local/state/deckwright/runs/run-20240501T123045.123456Z.jsonl)help";

// The usage lines: a rename needs a PATH, the history commands take none.
class HistoryUsage : public CLI::Formatter {
public:
    // Starts from the library's usage line and turns the optional " [PATH...]" (10 characters,
    // hence the 10) into a required " PATH...", because a rename needs a path. It then adds one
    // line each for --undo and --list-runs, indented by the label's width plus two, so a "Usage"
    // label gives seven spaces.
    std::string make_usage(const CLI::App* app, std::string name) const override {
        std::string usage = CLI::Formatter::make_usage(app, name);
        if (auto optional = usage.find(" [PATH...]"); optional != std::string::npos)
            usage.replace(optional, 10, " PATH...");
        const std::string indent(get_label("Usage").size() + 2, ' ');
        return usage + indent + name + " --undo JOURNAL|last [--dry-run]\n" + indent + name + " --list-runs\n";
    }
};

// Every refusal before UndoRun is reached goes through here, so each one ends with "Nothing was
// removed." and exit status 1.
int Refused(std::ostream& err, const std::string& why) {
    err << "deckwright-cli: " << Printable(why) << "\nNothing was removed.\n";
    return 1;
}

// "2024-05-01T12:30:45.123456Z" in the local time zone, to the second; as written when it is not such a time.
std::string LocalTime(const std::string& utc) {
    // sscanf reads only the six leading fields, so the fraction and the "Z" are ignored. tm counts
    // years from 1900 and months from 0, so a month field of 5 becomes tm_mon 4. timegm reads the
    // fields as UTC, and localtime_r moves them into the local zone.
    std::tm t{};
    if (std::sscanf(utc.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &t.tm_year, &t.tm_mon, &t.tm_mday, &t.tm_hour, &t.tm_min,
                    &t.tm_sec) != 6)
        return utc;
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    std::time_t when = ::timegm(&t);
    std::tm local{};
    char text[32];
    // A failed conversion, or text that does not fit the 32-byte buffer (strftime returns 0),
    // falls back to the timestamp as written.
    if (!localtime_r(&when, &local) || std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local) == 0)
        return utc;
    return text;
}

// Only a failure to list the folder gives exit 1. An empty folder is reported on err and still
// exits 0. A journal that cannot be read is printed as its own line on out, and the listing goes
// on.
int ListRunsCommand(const std::string& folder, std::ostream& out, std::ostream& err) {
    auto runs = ListRuns(folder);
    if (!runs) {
        err << "deckwright-cli: " << Printable(runs.error()) << '\n';
        return 1;
    }
    if (runs->empty())
        err << "No runs are recorded in " << Printable(folder) << ".\n";
    for (const auto& listed : runs.value()) {
        if (!listed.run) {
            out << Printable(listed.run.error()) << '\n';
            continue;
        }
        const RunRecord& run = listed.run.value();
        // The counts are tallied afresh from the file lines of each run. A run whose journal has
        // no end is marked "cut short".
        RunTally tally;
        for (const auto& file : run.files)
            tally.add(file);
        out << LocalTime(run.started) << "  " << Printable(run.heading.outputFolder) << "  " << tally.summary()
            << (run.finished ? "" : ", cut short") << "  " << Printable(listed.path) << '\n';
    }
    return 0;
}

int UndoCommand(const std::string& which, bool dryRun, const std::string& folder, std::ostream& out,
                std::ostream& err) {
    std::string path = which;
    // "last" is taken as the final entry ListRuns returns. An empty folder is refused rather than
    // undone.
    if (which == "last") {
        auto runs = ListRuns(folder);
        if (!runs)
            return Refused(err, runs.error());
        if (runs->empty())
            return Refused(err, "There is no run to undo in " + folder);
        path = runs->back().path;
    }
    auto run = ReadRunJournal(path);
    if (!run)
        return Refused(err, run.error());
    // A journal without its end is still undone for the files it lists. This is only a warning,
    // not a refusal.
    if (!run->finished)
        err << "The run was cut short: its journal covers the files it finished.\n";
    // dryRun goes to UndoRun itself. Here it changes only the verb printed for Removed items.
    UndoReport report = UndoRun(run.value(), dryRun);
    for (const auto& item : report.items) {
        const std::string shown = Printable(item.path);
        switch (item.action) {
        case UndoAction::Removed:
            out << (dryRun ? "would remove " : "removed ") << shown << '\n';
            break;
        case UndoAction::ChangedKept:
            out << "kept " << shown << ": " << Printable(item.cause) << '\n';
            break;
        case UndoAction::Missing:
            out << "missing " << shown << '\n';
            break;
        // Only failures go to err. Removed, kept and missing copies are listed on out.
        case UndoAction::Failed:
            err << shown << ": " << Printable(item.cause) << '\n';
            break;
        }
    }
    err << report.tally.summary() << '\n';
    // Kept and missing copies do not change the exit status; only a failed removal gives 1.
    return report.tally.failed > 0 ? 1 : 0;
}

} // namespace

void AddHistoryOptions(CLI::App& app, HistoryOptions& options) {
    app.add_option(kUndoOption, options.undo,
                   "Remove the copies the run of JOURNAL made (last: the newest run) where nobody changed them since; "
                   "with --dry-run, only say what would be removed")
        ->type_name("JOURNAL");
    app.add_flag(kListRunsOption, options.listRuns,
                 "List the recorded runs, oldest first: start, output folder, counts and journal");
    app.footer(app.get_footer() + "\n\n" + kHistoryHelp);
    // Replaces the app's formatter so the usage lines come from HistoryUsage.
    app.formatter(std::make_shared<HistoryUsage>());
}

bool HistoryCommandGiven(const CLI::App& app) {
    return app.count(kUndoOption) > 0 || app.count(kListRunsOption) > 0;
}

// With --undo absent, the check runs against --list-runs. This is meant to be called when
// HistoryCommandGiven is true.
std::optional<std::string> HistoryUsageError(const CLI::App& app) {
    const bool undo = app.count(kUndoOption) > 0;
    const std::string command = undo ? kUndoOption : kListRunsOption;
    // Every other option is refused, so that options added later are too.
    for (const CLI::Option* option : app.get_options()) {
        const std::string name = option->get_name();
        // Options not given have a count of zero and are skipped. The first given option left over
        // decides the message.
        if (option->count() == 0 || name == command || (undo && name == "--dry-run"))
            continue;
        if (option->get_positional())
            return command + " takes no " + option->get_name(true);
        return command + " cannot be used with " + name;
    }
    return std::nullopt;
}

int RunHistoryCommand(const HistoryOptions& options, bool dryRun, std::ostream& out, std::ostream& err) {
    const std::string folder = DefaultRunsFolder();
    // --list-runs is checked first, so an undo path is ignored if both are set.
    if (options.listRuns)
        return ListRunsCommand(folder, out, err);
    return UndoCommand(options.undo, dryRun, folder, out, err);
}

CommandLineJournal::CommandLineJournal(bool copying, const std::string& outputFolder, const std::string& mode,
                                       std::ostream& err)
    : m_err(err) {
    // Without copying, no journal is started. record and finish still pass their status through
    // tell.
    if (copying)
        tell(m_journal.start(DefaultRunsFolder(), std::chrono::system_clock::now(), {outputFolder, mode}));
}

void CommandLineJournal::record(const FileOutcome& outcome) {
    tell(m_journal.record(outcome));
}

void CommandLineJournal::finish() {
    tell(m_journal.finish(std::chrono::system_clock::now()));
}

// A successful status prints nothing.
void CommandLineJournal::tell(const Status& status) {
    // The journal returns its failure once; the copies go on without it.
    if (!status)
        m_err << "deckwright-cli: " << Printable(status.error()) << "; the run goes on without its journal and "
              << "cannot be undone with --undo\n";
}

} // namespace deckwright
