// Planning a preview's names again as the user ticks and retypes them.
#include "engine/preview_plan.h"

#include "engine/text_rules.h"

#include <map>

namespace deckwright {

namespace {

// The parts of a read that name a copy, without its open files.
PreparedRename NamingPart(const PreparedRename& read) {
    // Fields not copied here, such as workingCopy, source and alreadyThere, keep their defaults,
    // so planning works from names alone.
    PreparedRename naming;
    naming.path = read.path;
    naming.options = read.options;
    naming.extension = read.extension;
    naming.folderPart = read.folderPart;
    naming.copyFolder = read.copyFolder;
    naming.pattern = read.pattern;
    naming.values = read.values;
    naming.selectedText = read.selectedText;
    naming.from = read.from;
    naming.edited = read.edited;
    naming.problems = read.problems;
    return naming;
}

} // namespace

void PreviewPlan::add(QueuedFile file, PreparedRename read, bool ticked) {
    // The preview keeps no file open for as long as it is shown.
    read.workingCopy.reset();
    read.source.reset();
    Row row;
    row.ticked = ticked;
    // Taken from the read before any typed name applies, so carryOver can tell whether a fresh
    // read still gives the same name.
    row.wordsName = FirstChoiceDestination(read);
    row.file = std::move(file);
    row.read = std::move(read);
    m_rows.push_back(std::move(row));
    // Rows above a new last row cannot change, so only this row is planned.
    planRow(m_rows.back());
}

void PreviewPlan::setTicked(std::size_t row, bool ticked) {
    // Out of range or unchanged: nothing is planned again.
    if (row >= m_rows.size() || m_rows[row].ticked == ticked)
        return;
    m_rows[row].ticked = ticked;
    plan();
}

void PreviewPlan::setTypedName(std::size_t row, std::optional<std::string> name) {
    if (row >= m_rows.size())
        return;
    // Blanks count as no name, giving the row its words back.
    if (name && TrimSpaces(*name).empty())
        name.reset();
    m_rows[row].file.typedName = std::move(name);
    plan();
}

void PreviewPlan::carryOver(const PreviewPlan& stale) {
    // Rows are matched by path, the k-th of a path with the k-th: a file may be queued twice.
    std::map<std::string, std::vector<const Row*>> earlier;
    for (const auto& row : stale.m_rows)
        earlier[row.file.path].push_back(&row);
    std::map<std::string, std::size_t> seen;
    for (auto& row : m_rows) {
        auto& list = earlier[row.file.path];
        std::size_t k = seen[row.file.path]++;
        if (k >= list.size())
            continue;
        row.ticked = list[k]->ticked;
        // Ticks are always carried; a typed name only while the words give the same name, so a
        // deck whose words changed shows them again.
        if (list[k]->file.typedName && list[k]->wordsName == row.wordsName)
            row.file.typedName = list[k]->file.typedName;
    }
    plan();
}

void PreviewPlan::plan() {
    // From the top: a row ticked, unticked or renamed changes what every row after it may get.
    m_planned.clear();
    // Both start afresh so that no name held by the previous planning counts as taken.
    m_memo = std::make_unique<PlacementMemo>();
    for (auto& row : m_rows)
        planRow(row);
}

void PreviewPlan::planRow(Row& row) {
    PreparedRename naming = NamingPart(row.read);
    // The typed name overrides the words only in this copy; row.read keeps what the reading gave.
    if (row.file.typedName) {
        naming.selectedText = TrimSpaces(*row.file.typedName);
        naming.from = "typed";
        naming.edited = true;
        naming.problems.clear(); // a typed name needs nothing the reading may have failed at
    }
    row.numbered = false;
    row.clashWith.clear();
    // An unticked row never reaches FinishRename, so it adds nothing to m_planned and its name
    // stays free for later rows.
    if (!row.ticked) {
        row.outcome = FileOutcome{};
        row.outcome.source = naming.path;
        row.outcome.kind = OutcomeKind::Skipped;
        row.outcome.text = naming.selectedText;
        row.outcome.from = naming.from;
        row.outcome.edited = naming.edited;
        return;
    }
    // Taken before FinishRename, which enters this row's destination into m_planned.
    const std::string first = FirstChoiceDestination(naming);
    row.outcome = FinishRename(naming, m_memo.get(), &m_planned);
    if (row.outcome.kind != OutcomeKind::Planned || first.empty())
        return;
    // Number 1 gives the plain name, so any other destination means a number was added.
    const std::string wanted = CandidateName(first, 1);
    if (row.outcome.destination == wanted)
        return;
    row.numbered = true;
    auto holder = m_planned.find(wanted);
    // m_planned maps a destination to the source that holds it; no entry means a file already in
    // the output folder holds the name.
    row.clashWith = holder != m_planned.end() ? holder->second : wanted;
}

PreviewPlan::Counts PreviewPlan::counts() const {
    Counts c;
    for (const auto& row : m_rows) {
        switch (row.outcome.kind) {
        case OutcomeKind::Planned:
            ++c.toCopy;
            break;
        case OutcomeKind::AlreadyThere:
            ++c.alreadyThere;
            break;
        case OutcomeKind::NoText:
            ++c.noText;
            break;
        case OutcomeKind::Skipped:
            ++c.skipped;
            break;
        // Failed and any other kind count as failures.
        default:
            ++c.failed;
            break;
        }
        if (row.numbered)
            ++c.numbered;
    }
    return c;
}

} // namespace deckwright
