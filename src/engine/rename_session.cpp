// One rename run: options, the halves of each file, the outcomes and their tally, the pause and the stop.
#include "engine/rename_session.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

namespace deckwright {

namespace {

// Returns seconds since local midnight with the sub-second part kept; the fraction is the epoch
// time as a double minus its whole seconds, so 13:05:02.25 gives 46800 + 300 + 2 + 0.25 =
// 47102.25.
double TimeOfDay() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    double fraction = duration<double>(now.time_since_epoch()).count() - static_cast<double>(t);
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

// These three kinds leave a file dealt with, so finish() keeps them as they are even when a
// cancellation shows up among the problems.
bool Placed(OutcomeKind kind) {
    return kind == OutcomeKind::Renamed || kind == OutcomeKind::AlreadyThere || kind == OutcomeKind::Planned;
}

} // namespace

// Each outcome raises exactly one per-kind counter; withProblems is counted on top of it, so the
// per-kind counters add up to the number of outcomes counted.
void RunTally::add(const FileOutcome& o) {
    switch (o.kind) {
    case OutcomeKind::Renamed:
        ++renamed;
        break;
    case OutcomeKind::AlreadyThere:
        ++alreadyThere;
        break;
    case OutcomeKind::NoText:
        ++noText;
        break;
    case OutcomeKind::Failed:
        ++failed;
        break;
    case OutcomeKind::Stopped:
        ++stopped;
        break;
    case OutcomeKind::Planned:
        ++planned;
        break;
    case OutcomeKind::Skipped:
        ++skipped;
        break;
    }
    if (!o.problems.empty())
        ++withProblems;
}

std::string RunTally::summary() const {
    // "planned" takes the first place only when something was planned and nothing renamed: planned
    // 3, renamed 0, alreadyThere 1, skipped 2 gives "3 planned, 1 already there, 0 without text, 0
    // failed, 2 skipped".
    std::string made =
        planned > 0 && renamed == 0 ? std::to_string(planned) + " planned, " : std::to_string(renamed) + " renamed, ";
    return made + std::to_string(alreadyThere) + " already there, " + std::to_string(noText) + " without text, " +
           std::to_string(failed) + " failed" + (skipped > 0 ? ", " + std::to_string(skipped) + " skipped" : "");
}

RenameSession::RenameSession(RunOptions options, SessionEnvironment env)
    : m_options(std::move(options)), m_env(std::move(env)), m_cancel(m_env.cancel ? m_env.cancel : &m_ownCancel) {
    if (!m_env.appFactory)
        m_env.appFactory = BuiltInPresentationAppFactory(*m_cancel);
    if (!m_env.secondsSinceMidnight)
        m_env.secondsSinceMidnight = TimeOfDay;
}

RunOptions RenameSession::options() const {
    std::lock_guard lock(m_mutex);
    return m_options;
}

void RenameSession::update(const RunOptions& options) {
    std::lock_guard lock(m_mutex);
    // The pushed options are taken whole except the output folder and the dry-run flag, which are
    // copied back from the options in force.
    RunOptions next = options;
    next.outputFolder = m_options.outputFolder;
    next.dryRun = m_options.dryRun;
    m_options = std::move(next);
}

RenameSession::Action RenameSession::defaultAction() const {
    return options().dryRun ? Action::Plan : Action::Copy;
}

void RenameSession::removeStaleCopiesOnce(const std::string& folder) {
    // Left by runs that were killed; a live run's copies stay locked. Each folder once, before its first copy.
    std::lock_guard lock(m_cleanedMutex);
    // insert() reports true only for a folder not seen before, so each folder is cleaned once; the
    // lock stays held during the removal, so another thread preparing for the same folder waits
    // until the removal has ended.
    if (m_cleaned.insert(folder).second)
        RemoveStaleWorkingCopies(folder);
}

PreparedRename RenameSession::prepare(const QueuedFile& file, Action action) {
    RenameContext context;
    // Each file works from a snapshot of the options taken at its turn, so an update() during its
    // read does not change it half way.
    context.options = options();
    context.appFactory = &m_env.appFactory;
    context.cancel = m_cancel;
    context.diskFullAfter = m_env.diskFullAfter;
    // A Copy on a dry-run session only plans; finish() makes the same test, so no copy is made on
    // either side.
    const bool copy = action == Action::Copy && !context.options.dryRun;
    if (copy)
        removeStaleCopiesOnce(CopyFolderOf(file, context.options));
    return PrepareRename(file, context, copy);
}

FileOutcome RenameSession::finish(PreparedRename& prepared, Action action) {
    FileOutcome outcome;
    // Reading text only: a read that gave words counts as Renamed, though nothing is written, and
    // the open file and any working copy are released here.
    if (action == Action::ReadText) {
        outcome.source = prepared.path;
        outcome.text = prepared.selectedText;
        outcome.from = prepared.from;
        outcome.problems = std::move(prepared.problems);
        outcome.kind = !outcome.problems.empty() ? OutcomeKind::Failed
                       : outcome.text.empty()    ? OutcomeKind::NoText
                                                 : OutcomeKind::Renamed;
        prepared.workingCopy.reset();
        prepared.source.reset();
    } else if (action == Action::Copy && !prepared.options.dryRun) {
        outcome = FinishRename(prepared, &m_copyMemo);
    } else {
        // Plans and previews share the memo of what the output folder holds, but each keeps its
        // own set of names given out, so a preview's names do not take numbers from a plan's.
        outcome = FinishRename(prepared, &m_planMemo, action == Action::Preview ? &m_previewed : &m_planned);
    }
    // A file the stop caught half way is not at fault: it was not reached, whatever its reads said.
    bool cancelled = std::any_of(outcome.problems.begin(), outcome.problems.end(),
                                 [](const StepProblem& p) { return p.failure.kind == FailureKind::Cancelled; });
    if (cancelled && !Placed(outcome.kind)) {
        outcome.kind = OutcomeKind::Stopped;
        outcome.destination.clear();
        outcome.problems.clear();
    }
    // A preview's outcome is counted later, by keep() for files not copied or by the copy's own
    // outcome.
    if (action != Action::Preview)
        count(outcome);
    return outcome;
}

FileOutcome RenameSession::run(const QueuedFile& file, Action action) {
    PreparedRename prepared = prepare(file, action);
    return finish(prepared, action);
}

FileOutcome RenameSession::notReached(const std::string& path) {
    FileOutcome o;
    o.source = path;
    o.kind = OutcomeKind::Stopped;
    count(o);
    return o;
}

FileOutcome RenameSession::skip(const std::string& path) {
    FileOutcome o;
    o.source = path;
    o.kind = OutcomeKind::Skipped;
    count(o);
    return o;
}

void RenameSession::count(const FileOutcome& outcome) {
    m_tally.add(outcome);
}

void RenameSession::pauseBetweenFiles() {
    const int seconds = options().pauseSeconds;
    if (seconds <= 0)
        return;
    const double t0 = m_env.secondsSinceMidnight();
    while (!stopRequested() && !m_cancel->cancelled()) {
        double now = m_env.secondsSinceMidnight();
        // now < t0 means the clock passed midnight, and the wait ends there; otherwise it polls at
        // most every 20 ms, e.g. 2 s asked and 1.995 s gone sleeps clamp(5, 1, 20) = 5 ms.
        if (now - t0 >= seconds || now < t0)
            return;
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::clamp(static_cast<int>((seconds - (now - t0)) * 1000), 1, 20)));
    }
}

} // namespace deckwright
