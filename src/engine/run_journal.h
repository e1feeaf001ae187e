// Run journals: a copying run's report and the fingerprint of every copy it made, written as the run goes; read
// back, listed and undone.
#pragma once

#include "base/result.h"
#include "base/unique_fd.h"
#include "engine/copy_fingerprint.h"
#include "engine/file_outcome.h"

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace deckwright {

// Journals a runs folder keeps: starting a run removes the oldest others beyond this many.
inline constexpr int kKeptRuns = 50;

// $XDG_STATE_HOME/deckwright/runs, or ~/.local/state/deckwright/runs where XDG_STATE_HOME is unset or not an
// absolute path; empty when there is no home folder either.
std::string DefaultRunsFolder();

// What a journal says of its run besides its files.
struct RunHeading {
    std::string outputFolder; // absolute in a journal read back
    std::string mode;         // as the front end names it
};

// The journal of one run, a file of JSON lines in the runs folder named after the run's start (UTC, to the
// microsecond: "run-20240501T123045.123456Z.jsonl"): a heading line, one line per file once it is finished, and
// an end line when the run ends. Every line carries a chain hash (SHA-256 of the previous line's hash and its
// own text), so a line changed, removed or moved breaks the chain, while a journal cut short by a kill stays
// valid up to its last whole line. Each line is written with one write(2), so it reaches the file even when the
// process is killed right after.
// A failure is returned once, by the call that met it: the journal is then given up, later calls do nothing and
// the run goes on without it. Safe to call from several threads.
class RunJournal {
public:
    RunJournal() = default;
    RunJournal(const RunJournal&) = delete;
    RunJournal& operator=(const RunJournal&) = delete;

    // Creates the runs folder where needed (mode 0700), the journal and its heading line, then removes the
    // oldest journals beyond kKeptRuns. A relative output folder is made absolute against the working folder.
    Status start(const std::string& runsFolder, std::chrono::system_clock::time_point startTime,
                 const RunHeading& heading);
    // Appends the file's report line, with the fingerprint of its copy when the run made one (outcome.copy).
    Status record(const FileOutcome& outcome);
    // Appends the end line and closes the journal.
    Status finish(std::chrono::system_clock::time_point endTime);

    // Started and not given up.
    bool active() const;
    // The journal's path once started (also after a failure to write it).
    std::string path() const;
    // The failure that made the journal give up, if one did.
    std::optional<Failure> failure() const;

private:
    Status append(const std::string& body);
    Status giveUp(Failure failure);

    mutable std::mutex m_mutex;
    UniqueFd m_fd;
    std::string m_path;
    std::string m_workingFolder; // what relative destinations are made absolute against
    std::string m_chain;         // the hash of the last line written
    std::optional<Failure> m_failure;
};

// A journal read back and checked.
struct RunRecord {
    std::string path;    // the journal's
    std::string started; // UTC, ISO 8601 ("2024-05-01T12:30:45.123456Z")
    RunHeading heading;
    // One per file: its report (problems keep their step, description and kind), with `copy` set and
    // `destination` exact wherever the run made a copy.
    std::vector<FileOutcome> files;
    bool finished = false; // the run wrote its end line
    bool cutShort = false; // the last line was left half written (the run was killed): it is passed over
};

// Reads and checks a journal. Refused as Damaged, naming the journal and the line, when a line is changed,
// removed, moved, added or garbled, or a copy lies outside the run's output folder; a last line without its line
// end is passed over when it is the start of a journal line (a run killed while writing it).
Result<RunRecord> ReadRunJournal(const std::string& path);

struct ListedRun {
    std::string path;
    Result<RunRecord> run;
};
// Every journal of the runs folder, oldest first (by name, which is the start time), each read and checked; no
// runs when the folder does not exist.
Result<std::vector<ListedRun>> ListRuns(const std::string& runsFolder);

// What undoing did (or, in a dry run, would do) with one copy.
enum class UndoAction {
    Removed,     // the bytes were the run's: removed
    ChangedKept, // its size or bytes changed, or something other than a regular file is there now: kept
    Missing,     // nothing is there any more
    Failed,      // could not be checked or removed: kept
};

struct UndoItem {
    std::string path;
    UndoAction action = UndoAction::Failed;
    std::string cause; // why it was kept (changed, failed); empty otherwise
};

struct UndoTally {
    bool dryRun = false;
    int removed = 0; // in a dry run: would be removed
    int changedKept = 0;
    int missing = 0;
    int failed = 0;
    // "47 removed, 2 changed since and kept, 1 missing, 0 failed"; a dry run says "would be removed".
    std::string summary() const;
    bool operator==(const UndoTally&) const = default;
};

struct UndoReport {
    std::vector<UndoItem> items; // one per copy the run made, in journal order
    UndoTally tally;
};

// Removes each copy the run made whose size and SHA-256 are still those it recorded, with unlink(2) of exactly
// its path; keeps every other. A symbolic link, folder or other file put where a copy was is never followed and
// counts as changed. Files the run found already there and anything else it did not make are not looked at.
// With dryRun, nothing is removed.
UndoReport UndoRun(const RunRecord& run, bool dryRun);

} // namespace deckwright
