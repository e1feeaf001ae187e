// A preview: the names a run would give, which the user may tick, untick and retype before anything is written.
#pragma once

#include "engine/file_copy.h"
#include "engine/file_outcome.h"
#include "engine/rename_file.h"
#include "engine/run_options.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace deckwright {

class PreviewPlan {
public:
    struct Row {
        QueuedFile file;     // with the typed name, when the user typed one
        PreparedRename read; // what reading the file gave (its files closed)
        bool ticked = true;
        // What the rows above give it, planned again after every change:
        FileOutcome outcome; // Planned, AlreadyThere, NoText, Failed, or Skipped when unticked
        // The name its words give, before any number: what tells whether a fresh preview changed it.
        std::string wordsName;
        // Numbered because an earlier row or a file in the output folder holds the name it would get first:
        // that row's source or that file.
        bool numbered = false;
        std::string clashWith;
    };
    struct Counts {
        int toCopy = 0, alreadyThere = 0, noText = 0, failed = 0, skipped = 0, numbered = 0;
        bool operator==(const Counts&) const = default;
    };

    explicit PreviewPlan(RunOptions options)
        : m_options(std::move(options)), m_memo(std::make_unique<PlacementMemo>()) {}

    // The next file of the queue, as the preview read it; an unticked one is skipped.
    void add(QueuedFile file, PreparedRename read, bool ticked = true);
    // Ticked rows are copied; an unticked one is skipped and frees its name for the rows after it.
    void setTicked(std::size_t row, bool ticked);
    // A name the user typed, without extension: cleaned as any name, with the file's own extension. Nothing
    // (or only blanks) gives the row its words back.
    void setTypedName(std::size_t row, std::optional<std::string> name);
    // Takes the ticks of an earlier preview of the same files, and its typed names where the words still give
    // the name they gave then.
    void carryOver(const PreviewPlan& stale);

    const std::vector<Row>& rows() const { return m_rows; }
    const RunOptions& options() const { return m_options; }
    Counts counts() const;

private:
    // Plans every row again, from the top.
    void plan();
    // Plans one row after those above it.
    void planRow(Row& row);
    RunOptions m_options;
    std::vector<Row> m_rows;
    PlannedNames m_planned;                // the names the rows planned so far hold
    std::unique_ptr<PlacementMemo> m_memo; // what planning learnt of the output folder
};

} // namespace deckwright
