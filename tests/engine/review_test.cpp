// Reviewing a run before it writes: the preview plan with its ticks and typed names, the name pattern on real
// decks, and the output folder tree kept.
#include "base/paths.h"
#include "engine/preview_plan.h"
#include "engine/rename_session.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace deckwright;
using namespace deckwright::test;

namespace {

class ReviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        out = dir.path() + "/out";
        ::mkdir(out.c_str(), 0755);
        ::mkdir((dir.path() + "/in").c_str(), 0755);
    }

    // A one-slide deck titled `title` (under `name` in /in), with core properties when `core` holds them.
    std::string deck(const std::string& name, const std::string& title, const std::string& core = {}) {
        std::string path = dir.path() + "/in/" + name;
        std::string folder = FolderPartOf(path);
        std::string command = "mkdir -p '" + folder + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        PptxSpec spec;
        // The name makes each deck's bytes its own; a deck without a title has no text at all.
        spec.slides = {title.empty() ? std::string() : Placeholder("title", title) + TextShape({name})};
        auto entries = PptxEntries(spec);
        if (!core.empty())
            entries.push_back(
                {"docProps/core.xml",
                 "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/"
                 "core-properties\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/"
                 "dc/terms/\">" +
                     core + "</cp:coreProperties>"});
        WriteZip(path, entries);
        return path;
    }

    RunOptions options() const {
        RunOptions o;
        o.mode = RenameMode::Title;
        o.words = 5;
        o.outputFolder = out;
        return o;
    }

    // The preview of the files, read as a run's preview reads them.
    PreviewPlan preview(const std::vector<QueuedFile>& files, const RunOptions& o) {
        RenameSession session(o);
        PreviewPlan plan(o);
        for (const auto& f : files)
            plan.add(f, session.prepare(f, RenameSession::Action::Preview));
        return plan;
    }

    static std::vector<std::string> names(const PreviewPlan& plan) {
        std::vector<std::string> n;
        for (const auto& row : plan.rows())
            n.push_back(row.outcome.kind == OutcomeKind::Skipped ? "-" : FileNameOf(row.outcome.destination));
        return n;
    }

    TempDir dir;
    std::string out;
};

TEST_F(ReviewTest, TicksAndTypedNamesArePlannedAgainAtOnceAndNothingIsWritten) {
    WriteFile(out + "/Other.pptx", "someone else's file");
    std::vector<QueuedFile> files = {deck("a.pptx", "Budget"), deck("b.pptx", "Budget"), deck("c.pptx", "Other"),
                                     deck("d.pptx", "")};
    PreviewPlan plan = preview(files, options());
    EXPECT_EQ(names(plan), (std::vector<std::string>{"Budget.pptx", "Budget (2).pptx", "Other (2).pptx", ""}));
    EXPECT_TRUE(plan.rows()[1].numbered);
    EXPECT_EQ(plan.rows()[1].clashWith, files[0].path); // numbered because of the first row
    EXPECT_EQ(plan.rows()[2].clashWith, out + "/Other.pptx");
    EXPECT_EQ(plan.counts(), (PreviewPlan::Counts{3, 0, 1, 0, 0, 2}));

    plan.setTicked(0, false); // frees its name for the second
    EXPECT_EQ(names(plan), (std::vector<std::string>{"-", "Budget.pptx", "Other (2).pptx", ""}));
    EXPECT_EQ(plan.rows()[0].outcome.kind, OutcomeKind::Skipped);
    EXPECT_FALSE(plan.rows()[1].numbered);

    // A typed name is cleaned, keeps the file's extension and now clashes with what the rows after it wanted.
    plan.setTypedName(1, "Other: final?");
    plan.setTypedName(2, "  Other final ");
    EXPECT_EQ(names(plan), (std::vector<std::string>{"-", "Other final.pptx", "Other final (2).pptx", ""}));
    EXPECT_TRUE(plan.rows()[1].outcome.edited);
    EXPECT_EQ(plan.rows()[2].clashWith, files[1].path);
    plan.setTypedName(2, "   "); // blank: the row's words again
    EXPECT_EQ(names(plan), (std::vector<std::string>{"-", "Other final.pptx", "Other (2).pptx", ""}));
    EXPECT_FALSE(plan.rows()[2].outcome.edited);
    EXPECT_EQ(ListFolder(out), (std::vector<std::string>{"Other.pptx"}));

    // A fresh preview of the same files keeps the ticks, and the typed names of rows whose words did not change.
    plan.setTypedName(2, "Mine");
    deck("b.pptx", "Budget 2024");
    PreviewPlan fresh = preview(files, options());
    fresh.carryOver(plan);
    EXPECT_EQ(names(fresh), (std::vector<std::string>{"-", "Budget 2024.pptx", "Mine.pptx", ""}));
}

TEST_F(ReviewTest, TypedNamesLandAsEditedCopies) {
    RenameSession session(options());
    QueuedFile file(deck("a.pptx", "Budget"));
    file.typedName = "Q3/Q4: the plan";
    FileOutcome r = session.run(file, RenameSession::Action::Copy);
    EXPECT_EQ(r.kind, OutcomeKind::Renamed) << r.firstCause();
    EXPECT_EQ(r.destination, out + "/Q3Q4 the plan.pptx");
    EXPECT_TRUE(r.edited);
    EXPECT_EQ(ReadFile(r.destination), ReadFile(file.path));
}

TEST_F(ReviewTest, ThePatternTakesTheDecksOwnPropertiesAndTheQueue) {
    const std::string core = "<dc:creator>ACME/Sales</dc:creator><dcterms:created>2023-05-01T10:00:00Z"
                             "</dcterms:created>";
    struct Case {
        const char* pattern;
        const char* name; // empty: no copy
    } cases[] = {
        {"{author} {created} {text}", "ACMESales 2023-05-01 Budget.pptx"},
        {"{n} {text} ({slides})", "07 Budget (1).pptx"},
        {"{folder} - {name} - {text}", "in - a - Budget.pptx"},
        {"{n} {author}", ".pptx"}, // no {text}: the pattern's other parts alone
    };
    QueuedFile file(deck("a.pptx", "Budget", core));
    file.number = 7;
    file.queueSize = 12;
    for (const auto& c : cases) {
        RunOptions o = options();
        o.pattern = c.pattern;
        o.dryRun = true;
        RenameSession session(o);
        FileOutcome r = session.run(file, RenameSession::Action::Plan);
        if (std::string(c.name) == ".pptx")
            EXPECT_EQ(FileNameOf(r.destination), "07 ACMESales.pptx") << c.pattern;
        else
            EXPECT_EQ(FileNameOf(r.destination), c.name) << c.pattern;
    }
    // A token with nothing to say leaves no double space.
    RunOptions bare = options();
    bare.pattern = "{n} {author} - {text}";
    bare.dryRun = true;
    RenameSession bareSession(bare);
    EXPECT_EQ(
        FileNameOf(bareSession.run(QueuedFile(deck("b.pptx", "Budget")), RenameSession::Action::Plan).destination),
        "1 - Budget.pptx");
    // Empty words still give no copy, however much else the pattern holds.
    RunOptions o = options();
    o.pattern = "{n} {author} {text}";
    RenameSession session(o);
    EXPECT_EQ(session.run(QueuedFile(deck("empty.pptx", "", core)), RenameSession::Action::Copy).kind,
              OutcomeKind::NoText);
}

TEST_F(ReviewTest, TheTreeOfAnAddedFolderIsKept) {
    const std::string courses = dir.path() + "/in/Courses";
    auto queued = [&](const std::string& name, const std::string& title, bool fromFolder) {
        QueuedFile f(deck(name, title));
        if (fromFolder)
            f.addedFolder = courses + "/"; // a trailing separator reads as the folder itself
        return f;
    };
    std::vector<QueuedFile> files = {
        queued("Courses/2023/a.pptx", "Intro", true), queued("Courses/2024/a.pptx", "Intro", true),
        queued("Courses/2024/b.pptx", "Intro", true), queued("Courses/c.pptx", "Intro", true),
        queued("alone.pptx", "Intro", false),
    };
    RunOptions o = options();
    o.keepTree = true;
    ::umask(022);
    RenameSession session(o);
    std::vector<std::string> got;
    for (const auto& f : files) {
        FileOutcome r = session.run(f, RenameSession::Action::Copy);
        EXPECT_TRUE(r.problems.empty()) << r.firstCause();
        got.push_back(r.destination.substr(out.size()));
    }
    EXPECT_EQ(got, (std::vector<std::string>{"/Courses/2023/Intro.pptx", "/Courses/2024/Intro.pptx",
                                             "/Courses/2024/Intro (2).pptx", "/Courses/Intro.pptx", "/Intro.pptx"}));
    struct stat st {};
    ASSERT_EQ(::stat((out + "/Courses/2023").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u); // as mkdir -p makes it under the umask

    // A path too long for the file system fails that file alone, with its cause.
    std::string deep = "Courses";
    for (int i = 0; i < 11; ++i)
        deep += "/" + std::string(240, 'd');
    QueuedFile far = queued(deep + "/far.pptx", "Far", true);
    RunOptions longOut = o;
    longOut.outputFolder = out;
    for (int i = 0; i < 6; ++i) {
        longOut.outputFolder += "/" + std::string(240, 'o');
        ::mkdir(longOut.outputFolder.c_str(), 0755);
    }
    RenameSession deepSession(longOut);
    FileOutcome r = deepSession.run(far, RenameSession::Action::Copy);
    EXPECT_EQ(r.kind, OutcomeKind::Failed);
    ASSERT_FALSE(r.problems.empty());
    EXPECT_EQ(r.problems.front().failure.kind, FailureKind::PathTooLong) << r.firstCause();
}

} // namespace
