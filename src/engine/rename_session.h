// RenameSession: one run over a list of files, as both front ends drive it.
#pragma once

#include "base/cancel_token.h"
#include "engine/file_copy.h"
#include "engine/file_outcome.h"
#include "engine/presentation_app.h"
#include "engine/rename_file.h"
#include "engine/run_options.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <string>

namespace deckwright {

// What a run did, counted by outcome: the one account both front ends give.
struct RunTally {
    int renamed = 0;
    int alreadyThere = 0;
    int noText = 0;
    int failed = 0;
    int stopped = 0;
    int planned = 0;
    int skipped = 0;
    // Files that raised problems, placed or not (a placed copy may carry some).
    int withProblems = 0;

    void add(const FileOutcome& outcome);
    // "N renamed, N already there, N without text, N failed" ("N planned" instead of "N renamed" for a plan,
    // ", N skipped" after it where the user left files out).
    std::string summary() const;
    bool operator==(const RunTally&) const = default;
};

// What a session needs from outside; tests replace parts of it.
struct SessionEnvironment {
    // The token that cancels the run: the session's own unless one is given (one a signal handler sets).
    CancelToken* cancel = nullptr;
    // Opens the presentations; empty: the built-in readers, which the session's cancel stops.
    PresentationAppFactory appFactory;
    // Seconds since midnight, with fraction: the pause's clock (the time of day unless a test gives another).
    std::function<double()> secondsSinceMidnight;
    // A test's full disk: copies fail after this many bytes (0: the real disk).
    std::uint64_t diskFullAfter = 0;
};

// One run. The options are taken when it is made: the output folder and the dry run stay as they were for the
// whole run, while a change of mode, words, slide, letters or pause pushed with update() applies from the next
// file on. Files are read (prepare) on any number of threads and finished one at a time in queue order; the
// session owns what the run learns of its output folder, the names a plan gave out, the stale-copy clean-up
// (once, before the first copy), the cancel token and the tally.
class RenameSession {
public:
    enum class Action {
        Copy,     // read, copy and place
        Plan,     // read and plan the name; nothing is written (a dry run)
        Preview,  // as Plan, but the copies follow: the outcome is not counted, and its names are the preview's
        ReadText, // read the text only
    };

    explicit RenameSession(RunOptions options, SessionEnvironment env = {});
    RenameSession(const RenameSession&) = delete;
    RenameSession& operator=(const RenameSession&) = delete;

    RunOptions options() const;
    // Pushes new options; the output folder and the dry run stay those the run started with.
    void update(const RunOptions& options);
    // The action of the run's options: Plan for a dry run, Copy otherwise.
    Action defaultAction() const;

    // Asks the run to stop once the file in hand is done: the drivers reach no further file, the pause ends.
    void requestStop() { m_stopRequested.store(true); }
    // Stops at once: reads and copies in progress give up at their next check (the files they were for are
    // stopped, not failed), and no further file is reached.
    void cancel() {
        m_cancel->cancel();
        requestStop();
    }
    bool stopRequested() const { return m_stopRequested.load() || m_cancel->cancelled(); }
    const CancelToken& cancelToken() const { return *m_cancel; }

    // The first half of one file (thread-safe).
    PreparedRename prepare(const QueuedFile& file, Action action);
    // The second half, in queue order, one file at a time; counts the outcome (not a preview's).
    FileOutcome finish(PreparedRename& prepared, Action action);
    // Both halves.
    FileOutcome run(const QueuedFile& file, Action action);
    // Counts a preview's outcome that will not be copied (no text, failed), so the tally covers every file.
    void keep(const FileOutcome& previewed) { count(previewed); }
    // The outcome of a file the run did not reach; counted as stopped.
    FileOutcome notReached(const std::string& path);
    // The outcome of a file the user left out of the run (unticked); counted as skipped.
    FileOutcome skip(const std::string& path);
    // Waits the pause of the current options, or less when the run is stopped. A wait that crosses midnight
    // ends there.
    void pauseBetweenFiles();

    const RunTally& tally() const { return m_tally; }

private:
    void count(const FileOutcome& outcome);
    void removeStaleCopiesOnce(const std::string& folder);

    mutable std::mutex m_mutex; // guards m_options against a push while a file is being prepared
    RunOptions m_options;
    SessionEnvironment m_env;
    CancelToken m_ownCancel;
    CancelToken* m_cancel;
    std::atomic<bool> m_stopRequested{false};
    std::mutex m_cleanedMutex;
    std::set<std::string> m_cleaned; // the folders whose stale copies are gone
    PlannedNames m_planned, m_previewed;
    // What the run has learnt of the names in the output folder: one for the plan or preview, one for the copies.
    PlacementMemo m_planMemo, m_copyMemo;
    RunTally m_tally;
};

} // namespace deckwright
