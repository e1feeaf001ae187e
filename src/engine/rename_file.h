// The rename of one file in two halves: its text read and selected (with its working copy made), then the name
// made and the copy placed. A RenameSession runs them; each failing step is recorded with its number and the
// next one runs.
#pragma once

#include "base/cancel_token.h"
#include "engine/file_copy.h"
#include "engine/file_outcome.h"
#include "engine/presentation_app.h"
#include "engine/run_options.h"

#include <memory>
#include <optional>
#include <string>

namespace deckwright {

// What one file's rename needs besides its path.
struct RenameContext {
    RunOptions options; // as they stood when the file's turn came
    const PresentationAppFactory* appFactory = nullptr;
    const CancelToken* cancel = nullptr;
    std::uint64_t diskFullAfter = 0; // a test's full disk (0: the real one)
};

// The first half's result: what the second half needs.
struct PreparedRename {
    std::string path;
    RunOptions options;
    std::string extension;
    std::string folderPart;
    std::unique_ptr<SourceFile> source;             // the queued file, opened once for reading and copying
    std::unique_ptr<WorkingCopy> workingCopy;       // absent when no copy is made (no text, planning, printing)
    std::optional<CopyFingerprint> copyFingerprint; // of the filled working copy
    std::string selectedText;
    std::string from;         // where the selected words came from ("slide 1", "header", ...)
    std::string alreadyThere; // a file found holding these very bytes under the copy's name: no copy is made
    std::vector<StepProblem> problems;
};

// Reads the text the mode names and keeps its first words; then, with makeCopy and only when it gave a name,
// makes the working copy from the same open file. Safe to run for several files at once.
PreparedRename PrepareRename(const std::string& path, const RenameContext& context, bool makeCopy);

// Cleans the text into a name and places the copy. With `planned` set, nothing is written: the destination is
// planned against the disk and the names given out so far, and the planned path is added to them. memo, when
// given, is the run's. One file at a time.
FileOutcome FinishRename(PreparedRename& prepared, PlacementMemo* memo, PlannedNames* planned = nullptr);

} // namespace deckwright
