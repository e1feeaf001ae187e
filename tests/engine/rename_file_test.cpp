// The one-file rename end to end: text per mode, names, collisions, and the failing steps with their kinds.
#include "base/paths.h"
#include "engine/rename_session.h"
#include "engine/text_rules.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace deckwright;
using namespace deckwright::test;

namespace {

class RenameFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        out = dir.path() + "/out";
        ::mkdir(out.c_str(), 0755);
        ::mkdir((dir.path() + "/in").c_str(), 0755);
    }

    std::string deck(const std::string& name, const PptxSpec& spec) {
        std::string path = dir.path() + "/in/" + name;
        WritePptx(path, spec);
        return path;
    }

    // One file renamed by a run of its own; its problems are added to `problems`.
    FileOutcome rename(const std::string& path, RenameMode mode, int x, int y = 0, PresentationAppFactory app = {},
                       Letters letters = Letters::Basic) {
        RunOptions o;
        o.mode = mode;
        o.words = x;
        o.slide = y;
        o.outputFolder = out;
        o.letters = letters;
        SessionEnvironment env;
        env.appFactory = std::move(app);
        RenameSession session(o, env);
        FileOutcome r = session.run(path, RenameSession::Action::Copy);
        problems.insert(problems.end(), r.problems.begin(), r.problems.end());
        return r;
    }

    std::vector<int> lines() const {
        std::vector<int> l;
        for (const auto& p : problems)
            l.push_back(p.step);
        return l;
    }

    TempDir dir;
    std::string out;
    std::vector<StepProblem> problems;
};

PptxSpec ThreeSlides() {
    PptxSpec s;
    s.slides = {TextShape({"Quarterly"}) + TextShape({"Report 2021"}), TextShape({"Sales", "Plan"}),
                TextShape({"A"}) + TextShape({}) + TextShape({"B"})};
    s.masterTree = Placeholder("hdr", "Board: Q3/Q4 review") + Placeholder("ftr", "Confidential\tFinal 2");
    return s;
}

} // namespace

TEST_F(RenameFileTest, EachModeNamesTheCopy) {
    std::string path = deck("Presentation1.pptx", ThreeSlides());
    struct Case {
        RenameMode mode;
        int x, y;
        const char* name; // expected file name, or "" for no copy
        const char* from;
    } cases[] = {
        {RenameMode::FirstSlide, 2, 0, "Quarterly Report.pptx", "slide 1"},
        {RenameMode::Header, 9, 0, "Board Q3Q4 review.pptx", "header"},
        // the tab stays inside the word, then becomes a space
        {RenameMode::Footer, 1, 0, "Confidential Final.pptx", "footer"},
        {RenameMode::Slide2, 3, 0, "SalesPlan.pptx", "slide 2"},
        {RenameMode::LastSlide, 2, 0, "A.pptx", "slide 3"},          // words A, empty, B: two of them trim to "A"
        {RenameMode::SlideY, 1, 2, "SalesPlan (2).pptx", "slide 2"}, // different bytes? no: same source, see below
    };
    for (const auto& c : cases) {
        problems.clear();
        auto r = rename(path, c.mode, c.x, c.y);
        EXPECT_TRUE(problems.empty()) << static_cast<int>(c.mode);
        EXPECT_EQ(r.from, c.from);
        if (c.mode == RenameMode::SlideY) {
            // The same source gave "SalesPlan.pptx" already: identical bytes end the search, nothing is written.
            EXPECT_EQ(r.kind, OutcomeKind::AlreadyThere);
            EXPECT_EQ(r.destination, out + "/SalesPlan.pptx");
            continue;
        }
        EXPECT_EQ(r.kind, OutcomeKind::Renamed) << c.name;
        EXPECT_EQ(r.destination, out + "/" + c.name);
        EXPECT_EQ(ReadFile(r.destination), ReadFile(path));
    }
    EXPECT_EQ(ListFolder(out), (std::vector<std::string>{"A.pptx", "Board Q3Q4 review.pptx", "Confidential Final.pptx",
                                                         "Quarterly Report.pptx", "SalesPlan.pptx"}));
}

TEST_F(RenameFileTest, NothingSelectedMeansNoCopyAndNoLeftovers) {
    PptxSpec one;
    one.slides = {TextShape({"Only"})};
    std::string path = deck("one.pptx", one);
    struct Case {
        RenameMode mode;
        int x, y;
    } cases[] = {
        {RenameMode::FirstSlide, 0, 0}, {RenameMode::FirstSlide, -1, 0}, {RenameMode::Slide2, 1, 0},
        {RenameMode::SlideY, 1, 5},     {RenameMode::Footer, 3, 0},
    };
    for (const auto& c : cases) {
        auto r = rename(path, c.mode, c.x, c.y);
        EXPECT_EQ(r.kind, OutcomeKind::NoText);
    }
    EXPECT_TRUE(problems.empty());
    EXPECT_TRUE(ListFolder(out).empty()); // no working copy stays behind either
}

TEST_F(RenameFileTest, NeverReplacesAnExistingFile) {
    PptxSpec a, b;
    a.slides = {TextShape({"Budget"})};
    b.slides = {TextShape({"Budget"}) + TextShape({"other bytes"})};
    std::string first = deck("a.pptx", a), second = deck("b.pptx", b);
    WriteFile(out + "/Budget.pptx", "the user's own file");

    auto r1 = rename(first, RenameMode::FirstSlide, 1);
    auto r2 = rename(second, RenameMode::FirstSlide, 1);
    auto again = rename(first, RenameMode::FirstSlide, 1); // a re-run of the batch writes nothing new
    EXPECT_EQ(r1.destination, out + "/Budget (2).pptx");
    EXPECT_EQ(r2.destination, out + "/Budget (3).pptx");
    EXPECT_EQ(again.kind, OutcomeKind::AlreadyThere);
    EXPECT_EQ(again.destination, out + "/Budget (2).pptx");
    EXPECT_EQ(ReadFile(out + "/Budget.pptx"), "the user's own file");
    EXPECT_EQ(ReadFile(r2.destination), ReadFile(second));
    EXPECT_EQ(ListFolder(out).size(), 3u);
    EXPECT_TRUE(problems.empty());
}

TEST_F(RenameFileTest, OutputFolderIsTheSourceFolder) {
    PptxSpec s;
    s.slides = {TextShape({"deck"})};
    std::string path = deck("deck.pptx", s);
    std::string before = ReadFile(path);
    out = dir.path() + "/in/";
    auto r = rename(path, RenameMode::FirstSlide, 1);
    // The queued file holds the very bytes: it counts as done, and it is never written.
    EXPECT_EQ(r.kind, OutcomeKind::AlreadyThere);
    EXPECT_EQ(r.destination, dir.path() + "/in/deck.pptx");
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_EQ(ListFolder(dir.path() + "/in"), (std::vector<std::string>{"deck.pptx"}));
}

TEST_F(RenameFileTest, NameKeepsExtensionCaseAndOddTexts) {
    PptxSpec s;
    s.slides = {TextShape({"???"})};
    std::string path = deck("Deck.PPTX", s);
    auto r = rename(path, RenameMode::FirstSlide, 1);
    EXPECT_EQ(r.destination, out + "/Deck.PPTX"); // only removed characters: the copy keeps the file's own name
    PptxSpec t;
    t.slides = {TextShape({"Caf\u00e9 Men\u00fc"})};
    EXPECT_EQ(rename(deck("x.PpTx", t), RenameMode::FirstSlide, 2).destination, out + "/Caf Men.PpTx");
}

// A real run places its copies under the names a dry run plans, Windows-safe names included.
TEST_F(RenameFileTest, CopiesGetNamesWindowsCanOpen) {
    struct Case {
        const char* text;
        const char* name;
    } cases[] = {{"con", "con_.pptx"}, {"Report. .", "Report.pptx"}, {"LPT1.draft", "LPT1_.draft.pptx"}};
    int n = 0;
    for (const auto& c : cases) {
        PptxSpec s;
        s.slides = {TextShape({c.text})};
        auto r = rename(deck("deck" + std::to_string(++n) + ".pptx", s), RenameMode::FirstSlide, 9);
        EXPECT_EQ(r.kind, OutcomeKind::Renamed) << c.text;
        EXPECT_EQ(r.destination, out + "/" + c.name);
    }
    EXPECT_EQ(ListFolder(out), (std::vector<std::string>{"LPT1_.draft.pptx", "Report.pptx", "con_.pptx"}));
    EXPECT_TRUE(problems.empty());
}

namespace {
std::string Rep(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}
} // namespace

// The names that the selected texts give, with the Windows-1252 filter and with every letter kept, as a
// dry run plans them for the queued file "Q3 report.v2.ppt" (extension: 4 bytes with its dot) unless a row
// queues another.
TEST_F(RenameFileTest, NamesForBothSettings) {
    const std::string words50 = Rep("abcd ", 49) + "abcd";
    struct Case {
        std::string selected;
        std::string filtered, kept; // file names without the folder
        bool taken = false;         // the text's own name is planned already by an earlier file
        std::string queued = "Q3 report.v2.ppt";
    } cases[] = {
        {"Budget: Q3/Q4", "Budget Q3Q4.ppt", "Budget Q3Q4.ppt"},
        {"x*|\\/:\"<>?y line\r\nbreak\ttab soft\vbreak", "xy line break tab softbreak.ppt",
         "xy line break tab softbreak.ppt"},
        {"Caf\u00e9 Men\u00fc a~b{}\u0081", "Caf Men ab{}.ppt", "Caf\u00e9 Men\u00fc a~b{}.ppt"},
        {"\u041f\u0440\u0438\u0432\u0435\u0442 \u043c\u0438\u0440", "?????? ???.ppt",
         "\u041f\u0440\u0438\u0432\u0435\u0442 \u043c\u0438\u0440.ppt"},
        {"\u6771\u4eac \u4f1a\u8b70", "?? ??.ppt", "\u6771\u4eac \u4f1a\u8b70.ppt"},
        {"Launch \U0001F680 plan", "Launch ? plan.ppt", "Launch \U0001F680 plan.ppt"},
        {"Cafe\u0301", "Cafe?.ppt", "Caf\u00e9.ppt"}, // decomposed: composed when letters are kept
        {"\u201cQuoted\u201d \u2022 \u2013 \u02c6 euro \u20ac no\u00a0break",
         "\u201cQuoted\u201d \u2022 \u2013 \u02c6 euro  nobreak.ppt",
         "\u201cQuoted\u201d \u2022 \u2013 \u02c6 euro \u20ac no\u00a0break.ppt"},
        {"Invoice\u202efdp.exe\u202c \u200e\u200f\u061c\u2066x\u2069", "Invoice?fdp.exe? ????x?.ppt",
         "Invoicefdp.exe x.ppt"},
        {"\ufeffAgenda", "?Agenda.ppt", "Agenda.ppt"},
        {"\xff\xfe broken", "?? broken.ppt", "\ufffd\ufffd broken.ppt"}, // ill-formed UTF-8 bytes
        {"???", "Q3 report.v2.ppt", "Q3 report.v2.ppt"},                 // nothing left: the file's own name
        {".NET Intro", "NET Intro.ppt", "NET Intro.ppt"},
        {"..?.", "Q3 report.v2.ppt", "Q3 report.v2.ppt"},
        {"\u202e.x", "?.x.ppt", "x.ppt"}, // the dots that lead once the control is gone
        // Too long for 255 bytes: cut after the last whole word that fits, spaces at the cut dropped.
        {words50 + " " + Rep("abcd ", 9) + "abcd", words50 + ".ppt", words50 + ".ppt"},
        {Rep("a", 250) + "   " + Rep("b", 50), Rep("a", 250) + ".ppt", Rep("a", 250) + ".ppt"},
        // One word too long: cut after the last whole character, never inside a UTF-8 sequence or between a
        // letter and its combining mark.
        {Rep("a", 400), Rep("a", 251) + ".ppt", Rep("a", 251) + ".ppt"},
        {Rep("\u6771", 100), Rep("?", 100) + ".ppt", Rep("\u6771", 83) + ".ppt"},
        {Rep("x\u0301", 100), Rep("x?", 100) + ".ppt", Rep("x\u0301", 83) + ".ppt"},
        {Rep("\u00e9", 100) + Rep("a", 100), Rep("a", 100) + ".ppt", Rep("\u00e9", 100) + Rep("a", 51) + ".ppt"},
        // The second file of the same long name: "NAME (2).EXT" is shortened to fit as well.
        {Rep("a", 400), Rep("a", 247) + " (2).ppt", Rep("a", 247) + " (2).ppt", true},
        {"Word " + Rep("\u6771", 100), "Word " + Rep("?", 100) + " (2).ppt", "Word (2).ppt", true},
        // Names Windows can open: a device name gets "_", and the stem loses its trailing dots and spaces.
        {"CON", "CON_.ppt", "CON_.ppt"},
        {"nul", "nul_.ppt", "nul_.ppt"},
        {"LPT3 ", "LPT3_.ppt", "LPT3_.ppt"},
        {"Com7", "Com7_.ppt", "Com7_.ppt"},
        {"aux.notes", "aux_.notes.ppt", "aux_.notes.ppt"},
        {"CON", "CON_ (2).ppt", "CON_ (2).ppt", true},
        {"Report. .", "Report.ppt", "Report.ppt"},
        {"CONSOLE", "CONSOLE.ppt", "CONSOLE.ppt"},
        {"???", "con_.ppt", "con_.ppt", false, "con.ppt"}, // the file's own name, too
        // A name cut to fit never ends in a dot or space or becomes a device name.
        {"CON " + Rep("b", 300), "CON_.ppt", "CON_.ppt"},
        {"Intro. " + Rep("b", 300), "Intro.ppt", "Intro.ppt"},
        {"CON." + Rep("b", 300), "CON_." + Rep("b", 246) + ".ppt", "CON_." + Rep("b", 246) + ".ppt"},
        // A name that ends in a dot has no extension to keep: Windows would drop that dot.
        {"Title", "Title", "Title", false, "deck."},
        {"???", "deck", "deck", false, "deck."},
    };
    for (const auto& c : cases) {
        const std::string queued = dir.path() + "/in/" + c.queued;
        for (bool keep : {false, true}) {
            PlannedNames planned;
            auto plan = [&] {
                PreparedRename job;
                job.path = queued;
                job.options.outputFolder = out;
                job.options.letters = keep ? Letters::Keep : Letters::Basic;
                job.extension = ExtensionOf(queued);
                job.folderPart = FolderPartOf(queued);
                job.selectedText = c.selected;
                FileOutcome r = FinishRename(job, nullptr, &planned);
                problems.insert(problems.end(), r.problems.begin(), r.problems.end());
                return r;
            };
            if (c.taken)
                plan();
            auto r = plan();
            const std::string& expected = keep ? c.kept : c.filtered;
            EXPECT_EQ(r.kind, OutcomeKind::Planned) << c.selected;
            EXPECT_EQ(r.destination, out + "/" + expected) << c.selected << (keep ? " (kept)" : " (filtered)");
            EXPECT_LE(FileNameOf(r.destination).size(), kMaxNameBytes);
        }
    }
    EXPECT_TRUE(problems.empty());
    EXPECT_TRUE(ListFolder(out).empty());
}

// The file system takes the shortened names: two different decks with the same 300-byte title both land.
TEST_F(RenameFileTest, LongTitlesAreCopiedUnderShortenedNames) {
    PptxSpec a, b;
    a.slides = {TextShape({Rep("\u6771", 100)})};
    b.slides = {TextShape({Rep("\u6771", 100)}) + TextShape({"other bytes"})};
    // Every word of the title (a run of Chinese is many words where every letter is kept).
    auto r1 = rename(deck("a.pptx", a), RenameMode::FirstSlide, 1000, 0, {}, Letters::Keep);
    auto r2 = rename(deck("b.pptx", b), RenameMode::FirstSlide, 1000, 0, {}, Letters::Keep);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(r1.destination, out + "/" + Rep("\u6771", 83) + ".pptx");
    EXPECT_EQ(r2.destination, out + "/" + Rep("\u6771", 82) + " (2).pptx");
    EXPECT_EQ(ReadFile(r2.destination), ReadFile(dir.path() + "/in/b.pptx"));
}

TEST_F(RenameFileTest, UnreadableFileReportsEachFailingStep) {
    WriteFile(dir.path() + "/in/notes.pptx", "plain text");
    auto r = rename(dir.path() + "/in/notes.pptx", RenameMode::FirstSlide, 1);
    EXPECT_EQ(r.kind, OutcomeKind::Failed);
    ASSERT_EQ(lines(), (std::vector<int>{122, 128, 272}));
    EXPECT_EQ(problems[0].failure.description, "Not a presentation file");
    EXPECT_EQ(problems[0].failure.kind, FailureKind::NotAPresentation);
    EXPECT_EQ(r.reports()[0].location, location::kRenameFile);
    EXPECT_EQ(problems[1].failure.description, "The presentation is not open");
    EXPECT_EQ(problems[1].failure.kind, FailureKind::NotOpen);
    EXPECT_TRUE(ListFolder(out).empty());
}

TEST_F(RenameFileTest, MissingOutputFolderFailsTheCopySteps) {
    PptxSpec s;
    s.slides = {TextShape({"Title"})};
    std::string path = deck("deck.pptx", s);
    out = dir.path() + "/gone";
    auto r = rename(path, RenameMode::FirstSlide, 1);
    EXPECT_EQ(r.kind, OutcomeKind::Failed);
    EXPECT_EQ(r.text, "Title"); // the text is still read
    EXPECT_EQ(lines(), (std::vector<int>{114, 116, 316}));
    EXPECT_EQ(problems[0].failure.kind, FailureKind::Io);
    EXPECT_EQ(problems[0].failure.systemError, ENOENT);
}

namespace {
// A presentation whose reads fail where a test says, to check the step numbers of the loops.
class ScriptedPresentation : public Presentation {
public:
    Result<int> slideCount() override { return 3; }
    Result<int> shapeCount(int slide) override {
        if (slide == 2)
            return fail("count fails");
        return 3;
    }
    Result<bool> hasTextFrame(int, int i) override {
        if (i == 1)
            return fail("frame fails");
        return true;
    }
    Result<std::string> shapeText(int, int i) override {
        if (i == 2)
            return fail("text fails");
        return std::string("Kept\rText");
    }
    Result<std::string> headerText() override { return fail("no header"); }
    Result<std::string> footerText() override { return std::string("F"); }
    void close() override {}
};
class ScriptedApp : public PresentationApp {
public:
    Result<std::unique_ptr<Presentation>> open(const std::string&) override {
        return std::unique_ptr<Presentation>(new ScriptedPresentation);
    }
};
} // namespace

TEST_F(RenameFileTest, FailingReadsInsideLoopsAreReportedAndSkipped) {
    PptxSpec s;
    s.slides = {TextShape({"x"})};
    std::string path = deck("deck.pptx", s);
    struct Case {
        RenameMode mode;
        std::vector<int> lines;
        const char* selected;
    } cases[] = {
        {RenameMode::FirstSlide, {130, 132}, "KeptText"},
        {RenameMode::Slide2, {192}, ""},
        {RenameMode::LastSlide, {220, 222}, "KeptText"},
        {RenameMode::SlideY, {248, 250}, "KeptText"},
        {RenameMode::Header, {154}, ""},
    };
    for (const auto& c : cases) {
        problems.clear();
        PresentationAppFactory app = []() -> Result<std::unique_ptr<PresentationApp>> {
            return std::unique_ptr<PresentationApp>(new ScriptedApp);
        };
        RenameContext context;
        context.options.mode = c.mode;
        context.options.words = 5;
        context.options.slide = 3;
        context.options.outputFolder = out;
        context.appFactory = &app;
        PreparedRename job = PrepareRename(path, context, false);
        problems = job.problems;
        EXPECT_EQ(lines(), c.lines) << static_cast<int>(c.mode);
        EXPECT_EQ(job.selectedText, c.selected) << static_cast<int>(c.mode);
    }
}

TEST_F(RenameFileTest, ApplicationThatCannotBeCreated) {
    PptxSpec s;
    s.slides = {TextShape({"x"})};
    auto r = rename(deck("d.pptx", s), RenameMode::FirstSlide, 1, 0,
                    []() -> Result<std::unique_ptr<PresentationApp>> { return fail("no reader"); });
    EXPECT_EQ(r.kind, OutcomeKind::Failed);
    EXPECT_EQ(lines(), (std::vector<int>{118, 120, 122, 128, 272, 274}));
    EXPECT_TRUE(ListFolder(out).empty());
}

TEST_F(RenameFileTest, OutcomeHoldsTheWholeAccountOfTheFile) {
    PptxSpec s;
    s.slides = {TextShape({"Quarterly"}) + TextShape({"Report 2021"})};
    std::string deckPath = deck("deck.pptx", s);
    std::string notes = dir.path() + "/in/notes.pptx";
    WriteFile(notes, "plain text");
    auto report = [](int step, FailureKind kind, const char* description) {
        return StepProblem{step, fail(kind, description)};
    };
    auto scripted = []() -> Result<std::unique_ptr<PresentationApp>> {
        return std::unique_ptr<PresentationApp>(new ScriptedApp);
    };
    // Only a copy this run really made carries its fingerprint: the deck's own bytes.
    const CopyFingerprint print{ReadFile(deckPath).size(), Sha256Hex(ReadFile(deckPath)).value()};
    struct Case {
        const char* what;
        std::string path;
        int x;
        PresentationAppFactory app;
        FileOutcome want;
    } cases[] = {
        {"renamed",
         deckPath,
         2,
         {},
         {deckPath, OutcomeKind::Renamed, out + "/Quarterly Report.pptx", "Quarterly Report", "slide 1", {}, print}},
        {"already there",
         deckPath,
         2,
         {},
         {deckPath, OutcomeKind::AlreadyThere, out + "/Quarterly Report.pptx", "Quarterly Report", "slide 1", {}}},
        {"no text", deckPath, 0, {}, {deckPath, OutcomeKind::NoText, "", "", "", {}}},
        {"failed",
         notes,
         1,
         {},
         {notes,
          OutcomeKind::Failed,
          "",
          "",
          "",
          {report(122, FailureKind::NotAPresentation, "Not a presentation file"),
           report(128, FailureKind::NotOpen, "The presentation is not open"),
           report(272, FailureKind::NotOpen, "The presentation is not open")}}},
        // Some shapes could not be read but others gave words: the copy is placed and the reports stay with it.
        {"renamed with reports",
         deckPath,
         1,
         scripted,
         {deckPath,
          OutcomeKind::Renamed,
          out + "/KeptText.pptx",
          "KeptText",
          "slide 1",
          {report(130, FailureKind::Unexpected, "frame fails"), report(132, FailureKind::Unexpected, "text fails")},
          print}},
    };
    for (const auto& c : cases) {
        FileOutcome got = rename(c.path, RenameMode::FirstSlide, c.x, 0, c.app);
        EXPECT_EQ(got, c.want) << c.what;
    }
    EXPECT_EQ(ListFolder(out), (std::vector<std::string>{"KeptText.pptx", "Quarterly Report.pptx"}));
}

// A rerun of a batch on a full disk: the copies already there are found before any working copy is made, so they
// do not fail for want of room; a file not yet copied still does, and says why.
TEST_F(RenameFileTest, ARerunOnAFullDiskFindsTheCopiesAlreadyThere) {
    PptxSpec a, b, c, d;
    a.slides = {TextShape({"Alpha"})};
    b.slides = {TextShape({"Alpha"}) + TextShape({"other bytes"})};
    c.slides = {TextShape({"Beta"})};
    d.slides = {TextShape({"Gamma"})};
    std::vector<std::string> batch = {deck("a.pptx", a), deck("b.pptx", b), deck("c.pptx", c)};
    auto runOnce = [&](const std::string& path, std::uint64_t diskFullAfter) {
        RunOptions o;
        o.outputFolder = out;
        SessionEnvironment env;
        env.diskFullAfter = diskFullAfter;
        RenameSession session(o, env);
        return session.run(path, RenameSession::Action::Copy);
    };
    for (const auto& path : batch)
        ASSERT_EQ(runOnce(path, 0).kind, OutcomeKind::Renamed);
    std::vector<std::string> names;
    for (const auto& path : batch) {
        FileOutcome r = runOnce(path, 1);
        EXPECT_EQ(r.kind, OutcomeKind::AlreadyThere) << path << ": " << r.firstCause();
        EXPECT_TRUE(r.problems.empty()) << path;
        names.push_back(FileNameOf(r.destination));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha.pptx", "Alpha (2).pptx", "Beta.pptx"}));
    FileOutcome fresh = runOnce(deck("d.pptx", d), 1);
    EXPECT_EQ(fresh.kind, OutcomeKind::Failed);
    ASSERT_FALSE(fresh.problems.empty());
    EXPECT_EQ(fresh.problems[0].failure.kind, FailureKind::NoSpace);
    EXPECT_EQ(ListFolder(out), (std::vector<std::string>{"Alpha (2).pptx", "Alpha.pptx", "Beta.pptx"}));
}
