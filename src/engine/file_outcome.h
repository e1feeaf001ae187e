// What became of one queued file in a run: the one account that the window, the report file and the command line
// all show.
#pragma once

#include "base/result.h"
#include "engine/copy_fingerprint.h"
#include "engine/error_report.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace deckwright {

enum class OutcomeKind {
    Renamed,      // a copy was placed under the new name (or would be, in a dry run)
    AlreadyThere, // an identical copy already sat under the name: nothing new was written
    NoText,       // the chosen place held no words: no copy
    Failed,       // a step failed and no copy was placed
    Stopped,      // the run was stopped before this file was done: no copy
    Planned,      // a plan or preview gave it this name; nothing was written
    Skipped,      // left out of the run by the user: no copy
};

// The outcome's name in reports: "renamed", "already-there", "no-text", "failed", "stopped", "planned",
// "skipped".
std::string_view OutcomeName(OutcomeKind kind);
// A failure kind's name in reports: "damaged", "no-space", ...
std::string_view FailureKindName(FailureKind kind);

// One failed step of a file's rename: the step's number and what went wrong.
struct StepProblem {
    int step = 0;
    Failure failure;

    bool operator==(const StepProblem&) const = default;
};

struct FileOutcome {
    std::string source; // the queued file's full path
    OutcomeKind kind = OutcomeKind::NoText;
    // The path the copy got (or would get); empty when no copy was placed.
    std::string destination;
    // The selected text (before it was cleaned into a name).
    std::string text;
    // Where the words came from: "slide N", "header", "footer"; empty when the file gave no text.
    std::string from;
    // Every step that failed for this file, in order. A placed copy may still carry problems (a shape that could
    // not be read while others could).
    std::vector<StepProblem> problems;
    // The size and SHA-256 of the copy the run wrote to destination; only for a copy really made (renamed, not
    // planned nor found already there).
    std::optional<CopyFingerprint> copy{};
    // The name was typed by the user in a preview rather than made from the text.
    bool edited = false;

    // The description of the first problem: what went wrong first; empty when nothing did.
    std::string firstCause() const;
    // The problems as the window and the command line show them: the rename's location, the step, the text.
    std::vector<ErrorReport> reports() const;

    bool operator==(const FileOutcome&) const = default;
};

// The text with every ill-formed UTF-8 sequence replaced by U+FFFD (a path may hold any bytes; the report
// files are UTF-8).
std::string ValidUtf8(std::string_view text);

// The report file: UTF-8, header "source,outcome,destination,text,error,from,edited" (error = the first cause,
// edited "yes" for a name the user typed), one row per outcome in order, RFC 4180 quoting and CR LF line ends.
void WriteOutcomesCsv(std::ostream& out, const std::vector<FileOutcome>& outcomes);
std::string OutcomesCsv(const std::vector<FileOutcome>& outcomes);

// One JSON object on one line (no line end): source, outcome, destination (when there is one), text, from (when
// there is text), edited (true, for a name the user typed), error (the first cause, when there are reports) and reports
// (each with step, where, description and kind).
std::string OutcomeJsonLine(const FileOutcome& outcome);

} // namespace deckwright
