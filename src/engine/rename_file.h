// The rename of one file in two halves: its text read and selected (with its working copy made), then the name
// made and the copy placed. A RenameSession runs them; each failing step is recorded with its number and the
// next one runs.
#pragma once

#include "base/cancel_token.h"
#include "engine/file_copy.h"
#include "engine/file_outcome.h"
#include "engine/name_pattern.h"
#include "engine/presentation_app.h"
#include "engine/run_options.h"

#include <memory>
#include <optional>
#include <string>

namespace deckwright {

// One queued file as a run takes it.
struct QueuedFile {
    std::string path;
    std::size_t number = 1;    // its place in the queue, from 1
    std::size_t queueSize = 1; // how many files the queue holds
    // The folder it was found under when a whole folder was queued: with the tree kept, its copy lands in the
    // same sub-folders of the output folder, the queued folder's own name first. Empty: queued on its own.
    std::string addedFolder;
    // A name the user typed for it, without extension: it stands for the words (and the pattern), and the
    // deck is not read.
    std::optional<std::string> typedName;

    QueuedFile() = default;
    QueuedFile(std::string p) : path(std::move(p)) {} // NOLINT: a path alone is a file queued on its own
};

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
    std::string copyFolder; // where the copy goes: the output folder, or a sub-folder of it with the tree kept
    NamePattern pattern;
    PatternValues values;                           // the tokens' values besides the words
    std::unique_ptr<SourceFile> source;             // the queued file, opened once for reading and copying
    std::unique_ptr<WorkingCopy> workingCopy;       // absent when no copy is made (no text, planning, printing)
    std::optional<CopyFingerprint> copyFingerprint; // of the filled working copy
    std::string selectedText;
    std::string from;         // where the selected words came from ("slide 1", "header", ...)
    bool edited = false;      // the words are a name the user typed
    std::string alreadyThere; // a file found holding these very bytes under the copy's name: no copy is made
    std::vector<StepProblem> problems;
};

// Reads the text the mode names and keeps its first words; then, with makeCopy and only when it gave a name,
// makes the working copy from the same open file. Safe to run for several files at once.
PreparedRename PrepareRename(const QueuedFile& file, const RenameContext& context, bool makeCopy);

// The folder a file's copy goes to: the output folder, or with the tree kept and the file found in a queued
// folder, the sub-folder of the output folder that repeats its path from the queued folder's parent down.
std::string CopyFolderOf(const QueuedFile& file, const RunOptions& options);

// The path the copy would get before any number is added (empty when the file gave no words or its name
// cannot be made).
std::string FirstChoiceDestination(const PreparedRename& prepared);

// Cleans the text into a name and places the copy. With `planned` set, nothing is written: the destination is
// planned against the disk and the names given out so far, and the planned path is added to them. memo, when
// given, is the run's. One file at a time.
FileOutcome FinishRename(PreparedRename& prepared, PlacementMemo* memo, PlannedNames* planned = nullptr);

} // namespace deckwright
