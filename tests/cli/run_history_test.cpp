// deckwright-cli's run history: the journal of a copying run, --list-runs, --undo and its dry run.
#include "cli/cli.h"
#include "cli_run.h"
#include "engine/run_journal.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <sys/stat.h>

using namespace deckwright;
using namespace deckwright::test;

namespace {

// Every copying run of this program's tests keeps its journal in a folder of its own, never in the user's.
class PrivateStateHome : public ::testing::Environment {
public:
    // Runs once before any test, so any Cli call made outside the fixture still writes its journal
    // under a fresh temporary folder; the final argument 1 replaces whatever XDG_STATE_HOME the
    // user had.
    void SetUp() override {
        m_dir = std::make_unique<TempDir>();
        ::setenv("XDG_STATE_HOME", m_dir->path().c_str(), 1);
    }
    void TearDown() override { m_dir.reset(); }

private:
    // Created in SetUp and dropped in TearDown, so the folder lasts for the whole test program
    // rather than for one test.
    std::unique_ptr<TempDir> m_dir;
};
// Registering through a namespace-scope initializer adds the environment before main starts the
// tests; the returned pointer is kept only so the call has somewhere to go.
[[maybe_unused]] const auto* const kStateHome = ::testing::AddGlobalTestEnvironment(new PrivateStateHome);

using Run = CliRun;

// Outputs that hold temporary paths or system messages are checked by substring instead of whole
// text.
bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class RunHistoryTest : public ::testing::Test {
protected:
    // Keeps the value the global environment set, then gives each test its own state folder, so
    // ListRuns and "last" see only the runs this test made.
    void SetUp() override {
        // A state folder of this test's own, so that "last" is this test's run.
        if (const char* state = std::getenv("XDG_STATE_HOME"))
            m_state = state;
        ::setenv("XDG_STATE_HOME", dir.file("state").c_str(), 1);
        out = dir.path() + "/out";
        ::mkdir(out.c_str(), 0755);
        // Each deck holds one slide of text; the tests expect their copies to be named
        // Quarterly.pptx and Budget.pptx.
        PptxSpec a, b;
        a.slides = {TextShape({"Quarterly Report"})};
        b.slides = {TextShape({"Budget"})};
        deckA = dir.file("a.pptx");
        deckB = dir.file("b.pptx");
        WritePptx(deckA, a);
        WritePptx(deckB, b);
    }

    void TearDown() override {
        // Restores the saved value, or unsets the variable when none was set, so the next test
        // starts from the global folder.
        m_state ? ::setenv("XDG_STATE_HOME", m_state->c_str(), 1) : ::unsetenv("XDG_STATE_HOME");
    }

    // Fails the test without stopping it unless exactly one journal exists; it then returns an
    // empty path, so the later comparisons fail instead of front() being called on an empty list.
    std::string onlyJournal() {
        auto runs = ListRuns(DefaultRunsFolder());
        EXPECT_TRUE(runs.ok() && runs->size() == 1u);
        return runs.ok() && runs->size() == 1u ? runs->front().path : std::string();
    }

    TempDir dir;
    std::string out, deckA, deckB;

private:
    std::optional<std::string> m_state;
};

} // namespace

TEST_F(RunHistoryTest, ARunIsListedAndUndoneWhileChangedCopiesAndOthersFilesStay) {
    // Budget.pptx already holds deckB's bytes, so deckB counts as already there; deckA given twice
    // makes the second deckA already there as well, which gives 1 renamed and 2 already there.
    WriteFile(out + "/Budget.pptx", ReadFile(deckB)); // already there before the run: not the run's
    WriteFile(out + "/notes.txt", "mine");
    auto run = Cli({"--out", out, deckA, deckB, deckA});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "1 renamed, 2 already there, 0 without text, 0 failed\n");
    EXPECT_TRUE(Cli({"--dry-run", "--out", out, deckA}).code == 0);
    EXPECT_TRUE(Cli({"--print-text", deckA}).code == 0);
    // The dry run and the printing ran after the copying run, so a second journal here would mean
    // one of them kept one.
    const std::string journal = onlyJournal(); // neither the dry run nor the printing kept one

    auto listed = Cli({"--list-runs"});
    EXPECT_EQ(listed.code, 0);
    // Each listed run is two spaces, the output folder, the summary and the journal path, each
    // pair separated by two spaces.
    EXPECT_TRUE(
        Has(listed.out, "  " + out + "  1 renamed, 2 already there, 0 without text, 0 failed  " + journal + "\n"))
        << listed.out;

    auto dry = Cli({"--undo", "last", "--dry-run"});
    EXPECT_EQ(dry.code, 0) << dry.err;
    EXPECT_EQ(dry.out, "would remove " + out + "/Quarterly.pptx\n");
    EXPECT_EQ(dry.err, "1 would be removed, 0 changed since and kept, 0 missing, 0 failed\n");
    // The dry undo names the file but must leave the folder exactly as the run left it.
    EXPECT_EQ(ListFolder(out), (std::vector<std::string>{"Budget.pptx", "Quarterly.pptx", "notes.txt"}));

    auto undone = Cli({"--undo", journal});
    EXPECT_EQ(undone.code, 0) << undone.err;
    EXPECT_EQ(undone.out, "removed " + out + "/Quarterly.pptx\n");
    EXPECT_EQ(undone.err, "1 removed, 0 changed since and kept, 0 missing, 0 failed\n");
    EXPECT_EQ(ListFolder(out), (std::vector<std::string>{"Budget.pptx", "notes.txt"}));
    // Undoing the same run again finds the copy gone and reports it as missing instead of failing.
    EXPECT_EQ(Cli({"--undo", "last"}).out, "missing " + out + "/Quarterly.pptx\n");

    // A copy changed since is kept and said to be.
    ASSERT_EQ(Cli({"--out", out, deckA}).code, 0);
    // The new bytes change the file's size from the one the journal recorded, so undo keeps the
    // file.
    WriteFile(out + "/Quarterly.pptx", "edited");
    auto kept = Cli({"--undo", "last"});
    EXPECT_EQ(kept.code, 0);
    EXPECT_EQ(kept.out, "kept " + out + "/Quarterly.pptx: its size changed since the run\n");
    EXPECT_EQ(kept.err, "0 removed, 1 changed since and kept, 0 missing, 0 failed\n");
    EXPECT_EQ(ReadFile(out + "/Quarterly.pptx"), "edited");
}

TEST_F(RunHistoryTest, ADamagedJournalIsRefusedAndNothingIsRemoved) {
    ASSERT_EQ(Cli({"--out", out, deckA, deckB}).code, 0);
    const std::string journal = onlyJournal();
    std::string text = ReadFile(journal);
    // Changing one recorded name makes the journal fail its check; both "last" and the explicit
    // path must refuse with exit code 1 before anything is removed.
    text.replace(text.find("Budget"), 6, "Bodget");
    WriteFile(journal, text);
    for (const std::string& which : {std::string("last"), journal}) {
        auto r = Cli({"--undo", which});
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(Has(r.err, "The run journal " + journal + " is damaged: line 3 ")) << r.err;
        EXPECT_TRUE(Has(r.err, "Nothing was removed.")) << r.err;
    }
    EXPECT_EQ(ListFolder(out), (std::vector<std::string>{"Budget.pptx", "Quarterly.pptx"}));
    auto listed = Cli({"--list-runs"});
    EXPECT_TRUE(Has(listed.out, "The run journal " + journal + " is damaged")) << listed.out;

    // A path that does not exist is reported as unopenable, not as damaged; an empty state folder
    // leaves nothing for "last".
    auto none = Cli({"--undo", dir.file("no-such.jsonl")});
    EXPECT_EQ(none.code, 1);
    EXPECT_TRUE(Has(none.err, "Cannot open the run journal " + dir.file("no-such.jsonl"))) << none.err;
    ::setenv("XDG_STATE_HOME", dir.file("empty-state").c_str(), 1);
    auto nothing = Cli({"--undo", "last"});
    EXPECT_EQ(nothing.code, 1);
    EXPECT_TRUE(Has(nothing.err, "There is no run to undo")) << nothing.err;
}

TEST_F(RunHistoryTest, AJournalThatCannotBeKeptIsToldOnceAndTheCopiesAreMade) {
    // A regular file where the state folder belongs makes the journal impossible to create, yet
    // both copies must still be made.
    WriteFile(dir.file("state"), "a file where the state folder should be");
    auto r = Cli({"--out", out, deckA, deckB});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(ListFolder(out), (std::vector<std::string>{"Budget.pptx", "Quarterly.pptx"}));
    const std::string told = "the run goes on without its journal and cannot be undone with --undo\n";
    ASSERT_TRUE(Has(r.err, told)) << r.err;
    // The first and last positions of the warning coincide only when it appears once.
    EXPECT_EQ(r.err.find(told), r.err.rfind(told)) << "told more than once";
    EXPECT_TRUE(Has(r.err, dir.file("state") + "/deckwright")) << r.err;
}

TEST_F(RunHistoryTest, UndoAndListRunsTakeNoPathsNorRunOptions) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--undo", "last", deckA}, "--undo takes no PATH"},
        {{"--list-runs", deckA}, "--list-runs takes no PATH"},
        {{"--undo", "last", "--out", out}, "--undo cannot be used with --out"},
        {{"--undo", "last", "--json"}, "--undo cannot be used with --json"},
        {{"--list-runs", "--dry-run"}, "--list-runs cannot be used with --dry-run"},
        {{"--list-runs", "--undo", "last"}, "--undo cannot be used with --list-runs"},
        {{"--undo"}, "--undo"},
        {{"--out", out}, "PATH is required"},
    };
    // This real run gives "last" something to undo, so each refusal below comes from argument
    // checking; the closing listing shows none of them copied or removed anything.
    ASSERT_EQ(Cli({"--out", out, deckA}).code, 0);
    for (const auto& c : cases) {
        auto r = Cli(c.args);
        // Usage errors exit with code 2 and print nothing on standard output.
        EXPECT_EQ(r.code, 2) << c.message;
        EXPECT_TRUE(Has(r.err, c.message)) << r.err;
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(ListFolder(out), (std::vector<std::string>{"Quarterly.pptx"}));

    auto help = Cli({"--help"});
    for (const char* s : {"--undo JOURNAL", "--list-runs", "deckwright-cli --undo last --dry-run", "last 50 runs"})
        EXPECT_TRUE(Has(help.out, s)) << s;
}
