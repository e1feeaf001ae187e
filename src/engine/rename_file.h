// RenameFile: one queued file's text read, cleaned into a name, and its byte copy placed in the output folder.
#pragma once

#include "engine/error_report.h"
#include "engine/file_copy.h"
#include "engine/file_outcome.h"
#include "engine/presentation_app.h"

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace deckwright {

// What RenameFile needs from its caller besides the file and the answers.
struct RenameEnvironment {
    ReportSink* sink = nullptr;
    // Creates the presentation application (the built-in readers unless a test injects another).
    PresentationAppFactory appFactory = BuiltInPresentationAppFactory(ProcessCancelToken());
    // The current mode's display text, read when the mode tests are reached.
    std::function<std::string()> modeText;
    // Keep letters of every script in names instead of filtering them to Windows-1252.
    bool keepLetters = false;
    // What the run has learnt of the names in its output folder (none: every name is asked of the disk).
    PlacementMemo* placements = nullptr;
};

// The first half of a rename: the text read and selected (steps 100 to 278), then, only when it gave a name,
// the working copy made from the same open file (steps 114 and 116).
struct PreparedRename {
    std::string path;
    std::string outputFolder;
    std::string extension;
    std::string folderPart;
    std::unique_ptr<SourceFile> source;       // the queued file, opened once for reading and copying
    std::unique_ptr<WorkingCopy> workingCopy; // absent when no copy is made (no text, planning, printing)
    std::string selectedText;
    // Every report of the first half, in order (they also went to the environment's sink as they arose).
    std::vector<ErrorReport> reports;
};

// With makeCopy false the working copy is not made (a dry run or a text-only run writes nothing). A file that
// yields no text is never copied.
PreparedRename PrepareRename(const std::string& path, const std::string& outputFolder, int x, int y,
                             const RenameEnvironment& env, bool makeCopy = true);

// The second half (steps 280 to 318): clean the text, build the destination, place the copy.
// With `planned` set, nothing is written: the destination is planned against the disk and the set,
// and the planned path is added to it. The outcome holds the reports of both halves.
FileOutcome FinishRename(PreparedRename& prepared, const RenameEnvironment& env, PlannedNames* planned = nullptr);

// Both halves: the whole one-file rename.
FileOutcome RenameFile(const std::string& path, const std::string& outputFolder, int x, int y,
                       const RenameEnvironment& env);

} // namespace deckwright
