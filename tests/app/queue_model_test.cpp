// The queue's Qt model under Qt's model checker: rows follow the queue, the "New Name" column follows the run and
// clears on any change of the queue.
#include "app/queue_model.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace deckwright;

namespace {

// Only source, kind and destination are set; the destination's file name alone is what the New
// Name column shows.
FileOutcome Renamed(const std::string& source, const std::string& destination) {
    FileOutcome o;
    o.source = source;
    o.kind = OutcomeKind::Renamed;
    o.destination = destination;
    return o;
}

// Reads each row through index and data, as a view would, so an empty model gives an empty vector.
std::vector<std::string> Column(const QueueModel& model, int column) {
    std::vector<std::string> out;
    for (int r = 0; r < model.rowCount(); ++r)
        out.push_back(model.index(r, column).data().toString().toStdString());
    return out;
}

} // namespace

TEST(QueueModel, NewNameColumnFollowsTheRunAndClearsOnEveryChange) {
    QueueModel model;
    // In Fatal mode the tester aborts the test on the first broken model rule during any queue
    // change below.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    FileQueue& q = model.queue();
    for (const char* p : {"/a.pptx", "/b.pptx", "/c.pptx"})
        q.Add(p);
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(Column(model, 0), (std::vector<std::string>{"/a.pptx", "/b.pptx", "/c.pptx"}));

    // Outcome positions count from 1: position 1 fills row 0 and position 3 fills row 2, which
    // gives A.pptx, an empty cell and C (2).pptx.
    auto fill = [&] {
        model.setOutcome(1, Renamed("/a.pptx", "/out/A.pptx"));
        model.setOutcome(2, Renamed("/elsewhere.pptx", "/out/X.pptx")); // not the file at 2: ignored
        model.setOutcome(3, Renamed("/c.pptx", "/out/C (2).pptx"));
        model.setOutcome(9, Renamed("/c.pptx", "/out/C.pptx")); // no such row
    };
    fill();
    EXPECT_EQ(Column(model, 1), (std::vector<std::string>{"A.pptx", "", "C (2).pptx"}));

    struct Change {
        const char* what;
        std::function<void()> apply;
    } changes[] = {
        {"add", [&] { q.Add("/d.pptx"); }},
        {"exchange", [&] { q.SetItem(1, "/b.pptx"); }},
        {"remove", [&] { q.Remove(2); }},
        {"clear", [&] { q.Clear(); }},
    };
    // Each change starts from the same three filled rows, so any cell left uncleared is traced to
    // that one change.
    for (auto& c : changes) {
        q.Clear();
        for (const char* p : {"/a.pptx", "/b.pptx", "/c.pptx"})
            q.Add(p);
        fill();
        ASSERT_EQ(Column(model, 1), (std::vector<std::string>{"A.pptx", "", "C (2).pptx"}));
        c.apply();
        for (const auto& cell : Column(model, 1))
            EXPECT_EQ(cell, "") << c.what;
    }
    // The last change is Clear, so no rows remain.
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(QueueModel, CellTextsAndTooltipOfEachOutcome) {
    FileOutcome o;
    o.destination = "/out/Name.odp";
    struct Case {
        OutcomeKind kind;
        const char* text;
    } cases[] = {{OutcomeKind::Renamed, "Name.odp"},
                 {OutcomeKind::AlreadyThere, "(already there)"},
                 {OutcomeKind::NoText, "(no text)"},
                 {OutcomeKind::Failed, "Failed: The file is damaged"},
                 {OutcomeKind::Stopped, ""}};
    o.problems = {{122, damaged("") /* "The file is damaged: " */}, {272, fail(FailureKind::NotOpen, "x")}};
    o.problems[0].failure.description = "The file is damaged";
    o.problems[1].failure.description = "The presentation is not open";
    // One outcome is reused and only its kind changes; Failed shows the first problem's
    // description, and Stopped shows nothing.
    for (const auto& c : cases) {
        o.kind = c.kind;
        EXPECT_EQ(QueueModel::NewNameText(o).toStdString(), c.text);
    }
    // Every problem appears, in order, as its step number and description, joined by newlines with
    // none trailing.
    EXPECT_EQ(QueueModel::ReportsText(o).toStdString(),
              "RenameFile step 122: The file is damaged\nRenameFile step 272: The presentation is not open");
}

// The model and its tester need a QCoreApplication, and no widgets are built.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
