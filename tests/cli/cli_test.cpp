// deckwright-cli in process: options, output lines, summary and exit codes.
#include "base/paths.h"
#include "cli/cli.h"
#include "cli/ordered_runner.h"
#include "cli_run.h"
#include "engine/file_copy.h"
#include "queue/folder_walk.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace deckwright;
using namespace deckwright::test;

namespace {

using Run = CliRun;

// Each test gets a fresh temporary directory holding an empty out folder and four inputs: deckA
// with two slides and a master footer, deckB with one slide, a deck with no text, and a file that
// is not a deck at all.
class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Copies land here, and many tests compare ListFolder(out) exactly, so anything left
        // behind in this folder fails them.
        out = dir.path() + "/out";
        ::mkdir(out.c_str(), 0755);
        PptxSpec a, b;
        // Slide 1 of deckA and the only slide of deckB both start with "Quarterly Report", so a
        // two-word name collides while a one-word name gives "Quarterly" to both; slide 2 gives
        // the slide-2 mode its text "Second".
        a.slides = {TextShape({"Quarterly Report 2021"}), TextShape({"Second"})};
        // The footer placeholder sits on the master, not on a slide, and is the only source of
        // text for footer mode.
        a.masterTree = Placeholder("ftr", "Acme Corp");
        b.slides = {TextShape({"Quarterly Report draft"})};
        deckA = dir.file("Presentation1.pptx");
        deckB = dir.file("final v2 (3).pptx");
        WritePptx(deckA, a);
        WritePptx(deckB, b);
        empty = dir.file("blank.pptx");
        // One slide with an empty text shape and the other spec fields empty or false: reading it
        // succeeds but finds nothing, which gives the "no text" outcome.
        WritePptx(empty, PptxSpec{{TextShape({})}, {}, "", "", false});
        broken = dir.file("broken.pptx");
        // Plain bytes rather than a package, so opening it reports "Not a presentation file".
        WriteFile(broken, "not a deck");
    }
    TempDir dir;
    std::string out, deckA, deckB, empty, broken;
};

} // namespace

// The same queue runs with one worker and with four; the printed lines must follow the queue order
// either way, not the order in which workers finish.
TEST_F(CliTest, RenamesInQueueOrderAndResolvesCollisions) {
    for (std::string jobs : {"1", "4"}) {
        // Each job count gets its own folder so the second pass does not find the first pass's
        // copies already there.
        std::string folder = out + "/j" + jobs;
        ::mkdir(folder.c_str(), 0755);
        // deckA is queued twice on purpose: the second time it finds its own copy and counts as
        // already there instead of getting a third name.
        auto r = Cli({"--out", folder, "--words", "2", "--jobs", jobs, deckA, deckB, empty, deckA});
        EXPECT_EQ(r.code, 0) << r.err;
        // Trace: deckA's two words give "Quarterly Report.pptx"; deckB's are the same words with
        // different bytes, so it gets " (2)"; the blank deck prints "no text"; the repeated deckA
        // prints its first destination again.
        EXPECT_EQ(r.out, deckA + " -> " + folder + "/Quarterly Report.pptx\n" + deckB + " -> " + folder +
                             "/Quarterly Report (2).pptx\n" + empty + ": no text\n" + deckA + " -> " + folder +
                             "/Quarterly Report.pptx\n");
        // Only the summary goes to stderr; stdout carries the per-file lines alone.
        EXPECT_EQ(r.err, "2 renamed, 1 already there, 1 without text, 0 failed\n");
        // Two copies only: the repeat of deckA adds nothing and the blank deck is never copied.
        EXPECT_EQ(ListFolder(folder), (std::vector<std::string>{"Quarterly Report (2).pptx", "Quarterly Report.pptx"}));
    }
}

TEST_F(CliTest, DryRunPlansTheSameWithoutWriting) {
    // A file that no deck produced, placed under the name the default of one word would give, so
    // planning has to step around it.
    WriteFile(out + "/Quarterly.pptx", "someone else's");
    auto r = Cli({"--out", out, "--dry-run", deckA, deckB});
    EXPECT_EQ(r.code, 0);
    // With the default single word both decks want "Quarterly": the stranger's file pushes deckA
    // to " (2)", and the plan counts deckA's planned name, which pushes deckB to " (3)".
    EXPECT_EQ(r.out, deckA + " -> " + out + "/Quarterly (2).pptx\n" + deckB + " -> " + out + "/Quarterly (3).pptx\n");
    // The dry run leaves the folder exactly as it found it.
    EXPECT_EQ(ListFolder(out), (std::vector<std::string>{"Quarterly.pptx"}));

    // A file queued twice, or its byte-identical twin, is already there the second time, as in the real run.
    std::string twin = dir.file("twin.pptx");
    // Same bytes as deckA under another name, so it must be recognised by content.
    WriteFile(twin, ReadFile(deckA));
    std::vector<std::string> args{"--out", out, "--words", "2", deckA, deckB, deckA, twin};
    // The same arguments with --dry-run put in front, built in an immediately invoked lambda so
    // args itself stays unchanged for the real run.
    auto planned = Cli([&] {
        auto a = args;
        a.insert(a.begin(), "--dry-run");
        return a;
    }());
    auto real = Cli(args);
    EXPECT_EQ(real.code, 0) << real.err;
    // The plan has to match the real run line for line, including the repeats and the twin
    // reported as already there.
    EXPECT_EQ(planned.out, real.out);
    // Three entries: the stranger's file, "Quarterly Report.pptx" and "Quarterly Report (2).pptx";
    // the repeat and the twin add none.
    EXPECT_EQ(ListFolder(out).size(), 3u); // the stranger's file and one copy of each title
}

TEST_F(CliTest, KeepLettersKeepsEveryScriptInDryAndRealRuns) {
    PptxSpec s;
    // Three words in three different scripts, so --words 3 takes them all and shows what each
    // letters setting does to them.
    s.slides = {TextShape({"Caf\u00e9 \u041f\u0440\u0438\u0432\u0435\u0442 \u6771\u4eac"})};
    std::string deck = dir.file("intl.pptx");
    WritePptx(deck, s);
    auto plain = Cli({"--out", out, "--words", "3", "--dry-run", deck});
    // Without a letters option the name does not keep the non-ASCII letters as they are in the
    // deck.
    EXPECT_EQ(plain.out, deck + " -> " + out + "/Caf ?????? ??.pptx\n");
    const std::string kept = out + "/Caf\u00e9 \u041f\u0440\u0438\u0432\u0435\u0442 \u6771\u4eac.pptx";
    auto dry = Cli({"--out", out, "--words", "3", "--dry-run", "--keep-letters", deck});
    EXPECT_EQ(dry.out, deck + " -> " + kept + "\n");
    auto json = Cli({"--out", out, "--words", "3", "--dry-run", "--keep-letters", "--json", deck});
    // The JSON destination is the same path the text line shows.
    EXPECT_EQ(nlohmann::json::parse(json.out)["destination"], kept);
    // None of the three dry runs wrote a file.
    EXPECT_TRUE(ListFolder(out).empty());
    // Option order does not matter; --keep-letters comes before --out here.
    auto real = Cli({"--keep-letters", "--out", out, "--words", "3", deck});
    EXPECT_EQ(real.code, 0) << real.err;
    EXPECT_EQ(real.out, dry.out);
    // The copy under the kept name holds the deck's exact bytes.
    EXPECT_EQ(ReadFile(kept), ReadFile(deck));
    // --letters: keep is --keep-letters; latin counts the words in their own script, then spells them.
    EXPECT_EQ(Cli({"--out", out, "--words", "3", "--dry-run", "--letters", "keep", deck}).out, dry.out);
    auto latin = Cli({"--out", out, "--words", "3", "--dry-run", "--letters", "latin", "--json", deck});
    auto j = nlohmann::json::parse(latin.out);
    // "text" holds the words as the deck has them; only the destination is spelled in Latin
    // letters.
    EXPECT_EQ(j["text"], "Caf\u00e9 \u041f\u0440\u0438\u0432\u0435\u0442 \u6771\u4eac");
    EXPECT_EQ(j["destination"], out + "/Cafe Privet dong jing.pptx");
    // An unknown letters value is a usage error, exit code 2.
    EXPECT_EQ(Cli({"--letters", "greek", "--out", out, deck}).code, 2);
    // --letters and --keep-letters together are refused even when they ask for the same thing.
    EXPECT_EQ(Cli({"--letters", "keep", "--keep-letters", "--out", out, deck}).code, 2);
}

TEST_F(CliTest, PrintTextNeedsNoOutputFolder) {
    // --words 5 is more than the footer's two words, so the whole footer prints, and no --out is
    // given.
    auto one = Cli({"--print-text", "--mode", "footer", "--words", "5", deckA});
    EXPECT_EQ(one.code, 0);
    EXPECT_EQ(one.out, "Acme Corp\n");
    auto several =
        Cli({"--print-text", "--mode", "Rename by x first word(s) on slide y", "--slide", "2", deckA, deckB});
    // With several paths each line is prefixed by its path; a single path prints the bare text, as
    // above.
    EXPECT_EQ(several.out, deckA + ": Second\n" + deckB + ": \n");
    EXPECT_EQ(several.err, "1 printed, 1 without text, 0 failed\n");
    // A failure prints its cause on stderr before the summary and makes the exit code 1 even
    // though deckA succeeded.
    auto failing = Cli({"--print-text", deckA, broken});
    EXPECT_EQ(failing.code, 1);
    EXPECT_EQ(failing.err, broken + ": Not a presentation file\n1 printed, 0 without text, 1 failed\n");
    // Printing text never writes a copy.
    EXPECT_TRUE(ListFolder(out).empty());
}

TEST_F(CliTest, PrintedTextCannotDriveTheTerminal) {
    // A footer is printed as the deck holds it; an escape sequence in it must not reach the terminal.
    PptxSpec spec;
    spec.slides = {TextShape({"Title"})};
    // The footer holds an escape sequence ended by BEL, a tab and a newline, all inside the deck's
    // own text.
    spec.masterTree = Placeholder("ftr", "Acme\x1b]0;owned\x07"
                                         "Corp\tFinal\nDraft");
    std::string deck = dir.file("escape.pptx");
    WritePptx(deck, spec);
    // Nine words so the whole footer is printed.
    auto run = Cli({"--print-text", "--mode", "footer", "--words", "9", deck});
    EXPECT_EQ(run.code, 0) << run.err;
    // ESC and BEL each print as one "?", while the tab and the newline become single spaces that
    // separate words.
    EXPECT_EQ(run.out, "Acme?]0;owned?Corp Final Draft\n");
}

// Names and texts that could drive an 8-bit terminal or reorder a line: each such character prints as one
// "?", in the file's path and in its printed text alike; letters, and UTF-8 whose bytes look like C1 controls,
// stay.
TEST_F(CliTest, HostileCharactersPrintAsQuestionMarks) {
    // Each case puts the hostile bytes into a file name and, when inText holds, into the footer
    // too; printed is what both must show.
    struct Case {
        std::string hostile, printed;
        bool inText = true; // raw bytes that are not UTF-8 cannot be written into a deck's XML
    } cases[] = {
        {"\x1b[2J", "?[2J"},
        {"\x7f", "?"},
        {"\xc2\x9b"
         "31m",
         "?31m"},          // U+009B, the 8-bit CSI
        {"\xc2\x85", "?"}, // U+0085, next line
        {"\x9b"
         "31m",
         "?31m", false}, // the raw byte 0x9B outside any UTF-8 sequence
        {"\xc2\x9b\x80\x9f", "???", false},
        {"\xe2\x80\xae"
         "cod.exe",
         "?cod.exe"},                                                       // right-to-left override
        {"\xe2\x80\xaa\xe2\x80\xab\xe2\x80\xac\xe2\x80\xad", "????"},       // embeddings and the pop
        {"\xe2\x81\xa6x\xe2\x81\xa7y\xe2\x81\xa8z\xe2\x81\xa9", "?x?y?z?"}, // isolates
        {"\xe2\x80\x8e\xe2\x80\x8f\xd8\x9c", "???"},                        // direction marks
        {"Caf\xc3\xa9 \xd0\x9f\xd1\x80\xd0\xb8 \xe6\x9d\xb1 \xf0\x9f\x9a\x80",
         "Caf\xc3\xa9 \xd0\x9f\xd1\x80\xd0\xb8 \xe6\x9d\xb1 \xf0\x9f\x9a\x80"},
        {"\xe2\x80\x9b \xe2\x82\xac \xc5\x9b", "\xe2\x80\x9b \xe2\x82\xac \xc5\x9b"}, // continuation bytes 0x80..0x9F
        {"\xff\xa0", "\xff\xa0", false},
    };
    // A running number starts each name so every case has a distinct file.
    int n = 0;
    for (const auto& c : cases) {
        PptxSpec spec;
        spec.slides = {TextShape({"Quarterly"})};
        if (c.inText)
            spec.masterTree = Placeholder("ftr", "A" + c.hostile + "B");
        std::string name = std::to_string(++n) + c.hostile + ".pptx";
        WritePptx(dir.file(name), spec);
        // The path as it must print, with the masked form in place of the hostile bytes.
        std::string printedName = dir.file(std::to_string(n) + c.printed + ".pptx");
        // The dry-run line checks the masked source path; the destination comes from the slide
        // text and stays "Quarterly.pptx".
        auto run = Cli({"--dry-run", "--out", out, dir.file(name)});
        EXPECT_EQ(run.out, printedName + " -> " + out + "/Quarterly.pptx\n") << c.printed;
        // deckA queued after the hostile file checks that the following line is intact.
        auto text = Cli({"--print-text", "--mode", "footer", "--words", "9", dir.file(name), deckA});
        // When the bytes are only in the name, the footer is empty and nothing follows the colon.
        EXPECT_EQ(text.out,
                  printedName + ": " + (c.inText ? "A" + c.printed + "B" : "") + "\n" + deckA + ": Acme Corp\n")
            << text.err;
    }
}

TEST_F(CliTest, StopsCleanlyWhenNobodyReadsTheOutput) {
    // Like `deckwright-cli ... | head -1`: the first line is taken, then every write fails.
    struct OneLineBuf : std::streambuf {
        // The stream has no buffer, so every character reaches overflow: characters pass until the
        // first newline, after which each call returns EOF and the stream goes bad, as a reader
        // that has gone away would make it.
        int overflow(int c) override { return c == '\n' && !full ? (full = true, c) : full ? EOF : c; }
        bool full = false;
    } buffer;
    std::ostream closedPipe(&buffer);
    std::ostringstream err;
    std::vector<std::string> args{"--out", out, "--jobs", "2"};
    // Six paths alternating deckB and deckA, so there is more work than the first line's worth.
    for (int i = 0; i < 6; ++i)
        args.push_back(i % 2 ? deckA : deckB);
    // Output that cannot be written ends the run with exit code 1 and "Interrupted." on stderr.
    EXPECT_EQ(runCli(args, closedPipe, err), 1);
    EXPECT_NE(err.str().find("Interrupted."), std::string::npos) << err.str();
    for (const auto& name : ListFolder(out))
        EXPECT_NE(name.front(), '.') << "a working copy was left behind: " << name;
    // At most one copy per distinct deck, and fewer if the run stopped before reaching one.
    EXPECT_LE(ListFolder(out).size(), 2u);
}

TEST_F(CliTest, FailuresGiveTheirFirstCauseOrEveryStepWhenVerbose) {
    // deckA sits between two failures to show a failure does not stop the queue.
    auto r = Cli({"--out", out, broken, deckA, broken});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, deckA + " -> " + out + "/Quarterly.pptx\n");
    // Without --verbose each failed file gets one line with its first cause only.
    EXPECT_EQ(r.err, broken + ": Not a presentation file\n" + broken + ": Not a presentation file\n" +
                         "1 renamed, 0 already there, 0 without text, 2 failed\n");

    // The suffix a verbose line adds: where the step ran and its line number.
    const std::string where = " (in Vellumsort2021/08/31.Powerpoint1.RenameFile at line ";
    auto verbose = Cli({"--out", out, "--verbose", "--jobs", "2", broken, deckA});
    EXPECT_EQ(verbose.code, 1);
    // Verbose prints every step of the failure in order, the same three steps the JSON reports
    // list; deckA's copy from the run above is already there.
    EXPECT_EQ(verbose.err, broken + ": Not a presentation file" + where + "122)\n" + broken +
                               ": The presentation is not open" + where + "128)\n" + broken +
                               ": The presentation is not open" + where + "272)\n" +
                               "0 renamed, 1 already there, 0 without text, 1 failed\n");
}

TEST_F(CliTest, JsonGivesOneObjectPerFileInQueueOrder) {
    // A name that is not UTF-8 still gives valid JSON: the stray byte reads as U+FFFD.
    std::string latin1 = dir.file("caf\xe9.pptx");
    // A copy of deckB whose name holds a lone Latin-1 byte that is not valid UTF-8.
    WriteFile(latin1, ReadFile(deckB));
    // The three passes share one out folder: the dry run writes nothing, the run copies, and the
    // run again finds both copies already there.
    for (std::string pass : {"dry run", "run", "run again"}) {
        SCOPED_TRACE(pass);
        std::vector<std::string> args{"--json", "--out", out,    "--words", "2",   "--jobs",
                                      "3",      deckA,   broken, empty,     latin1};
        if (pass == "dry run")
            args.insert(args.begin(), "--dry-run");
        auto r = Cli(args);
        // The broken file makes every pass exit with 1.
        EXPECT_EQ(r.code, 1);
        // stdout holds nothing but the objects
        EXPECT_EQ(r.err, pass == "run again" ? "0 renamed, 2 already there, 1 without text, 1 failed\n"
                         : pass == "dry run" ? "2 planned, 0 already there, 1 without text, 1 failed\n"
                                             : "2 renamed, 0 already there, 1 without text, 1 failed\n");

        // Every stdout line must parse as one JSON object; no summary or other text is mixed in.
        std::vector<nlohmann::json> lines;
        std::istringstream in(r.out);
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line)); // throws on a line that is not one valid object
        // One object per path, in queue order, even with three jobs.
        ASSERT_EQ(lines.size(), 4u);
        // The outcome of the two placed files depends on the pass.
        const std::string placed = pass == "run again" ? "already-there" : pass == "dry run" ? "planned" : "renamed";
        // An empty destination or error means the key is absent or empty; steps lists the step
        // numbers of the reports in order.
        struct Want {
            std::string source, outcome, destination, text, error;
            std::vector<int> steps;
        } want[] = {
            {deckA, placed, out + "/Quarterly Report.pptx", "Quarterly Report", "", {}},
            {broken, "failed", "", "", "Not a presentation file", {122, 128, 272}},
            {empty, "no-text", "", "", "", {}},
            {dir.file("caf\xef\xbf\xbd.pptx"), placed, out + "/Quarterly Report (2).pptx", "Quarterly Report", "", {}},
        };
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto& j = lines[i];
            const Want& w = want[i];
            SCOPED_TRACE(w.source);
            // For the Latin-1 file the stray byte shows up as the UTF-8 bytes of U+FFFD.
            EXPECT_EQ(j["source"], w.source);
            EXPECT_EQ(j["outcome"], w.outcome);
            // value() with a default reads an absent key as "", so this and the next check
            // together require the key exactly when a destination exists.
            EXPECT_EQ(j.value("destination", ""), w.destination);
            EXPECT_EQ(j.contains("destination"), !w.destination.empty());
            EXPECT_EQ(j["text"], w.text);
            EXPECT_EQ(j.value("error", ""), w.error);
            std::vector<int> steps;
            // Only the failed file has reports; each names the same place and carries a string
            // description and a step number.
            for (const auto& report : j["reports"]) {
                EXPECT_EQ(report["where"], "Vellumsort2021/08/31.Powerpoint1.RenameFile");
                EXPECT_TRUE(report["description"].is_string());
                steps.push_back(report["step"]);
            }
            EXPECT_EQ(steps, w.steps);
        }
        // After the dry pass the folder is still empty; after the other passes it holds the two
        // copies.
        if (pass == "dry run")
            EXPECT_TRUE(ListFolder(out).empty());
        else
            EXPECT_EQ(ListFolder(out),
                      (std::vector<std::string>{"Quarterly Report (2).pptx", "Quarterly Report.pptx"}));
    }
}

TEST_F(CliTest, VersionIsTheProjectVersion) {
    auto r = Cli({"--version"});
    EXPECT_EQ(r.code, 0);
    // The expected version comes from a macro defined at build time, so the test follows the
    // project's version.
    EXPECT_EQ(r.out, std::string("deckwright-cli ") + DECKWRIGHT_PROJECT_VERSION + "\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(CliTest, UsageErrors) {
    // Each case pairs arguments with a fragment that must appear in stderr; 3000000000 is rejected
    // because it exceeds what a 32-bit int can hold.
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{deckA}, "--out DIR is required"},
        {{"--out", out + "/missing", deckA}, "Folder does not exist. Please select another folder.\n"},
        {{"--out", out, "--mode", "middle", deckA}, "unknown mode \"middle\""},
        {{"--out", out, "--mode", "slide", deckA}, "--mode slide needs --slide Y"},
        {{"--out", out, "--words", "many", deckA}, "--words must be a whole number"},
        {{"--out", out, "--words", "3000000000", deckA}, "--words must be a whole number"},
        {{"--out", out, "--ext", "", deckA}, "--ext needs an extension"},
        {{"--out", out}, "PATH is required"},
        {{"--out", out, "--bogus", deckA}, "--bogus"},
        {{"--json", "--print-text", deckA}, "excludes"},
    };
    // Every usage error gives exit code 2 and prints nothing on stdout.
    for (const auto& c : cases) {
        auto r = Cli(c.args);
        EXPECT_EQ(r.code, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    // No usage error got as far as writing a copy.
    EXPECT_TRUE(ListFolder(out).empty());
}

TEST_F(CliTest, FoldersAreWalkedWithTheExtension) {
    // The tree holds a deck named .ppt whose content is a pptx, a deck in a subfolder, a file
    // starting with "~", and a text file.
    std::string tree = dir.path() + "/tree";
    ::mkdir(tree.c_str(), 0755);
    ::mkdir((tree + "/sub").c_str(), 0755);
    WriteFile(tree + "/sub/b.pptx", ReadFile(deckB));
    WriteFile(tree + "/a.ppt", ReadFile(deckA)); // content decides the format, not the name
    WriteFile(tree + "/~a.ppt", "lock file");
    WriteFile(tree + "/notes.txt", "text");
    // --list prints what would be queued: by default .ppt and .pptx files, not the text file, and
    // never the "~" file.
    auto listed = Cli({"--list", tree});
    EXPECT_EQ(listed.code, 0);
    EXPECT_EQ(listed.out, tree + "/a.ppt\n" + tree + "/sub/b.pptx\n");
    // "--ext *" admits the text file too but still skips the "~" file; a path given directly
    // follows the tree's files.
    auto all = Cli({"--list", "--ext", "*", tree, deckA});
    EXPECT_EQ(all.out, tree + "/a.ppt\n" + tree + "/notes.txt\n" + tree + "/sub/b.pptx\n" + deckA + "\n");
    // Each copy keeps its source's extension, so the two "Quarterly Report" names do not collide.
    auto renamed = Cli({"--out", out, "--words", "2", tree});
    EXPECT_EQ(renamed.code, 0) << renamed.err;
    EXPECT_EQ(renamed.out, tree + "/a.ppt -> " + out + "/Quarterly Report.ppt\n" + tree + "/sub/b.pptx -> " + out +
                               "/Quarterly Report.pptx\n");
}

TEST_F(CliTest, FoldersOfAnyNameAreWalkedAndPrintedMasked) {
    // Each folder holds one deck; the list and the run show control characters as "?" (a "?" of the name is
    // itself), while the files are read by their real names.
    std::string tree = dir.path() + "/tree";
    ::mkdir(tree.c_str(), 0755);
    // folder is the real directory name; shown is how the list and the text lines must print it.
    struct Case {
        std::string folder, shown;
    } cases[] = {
        {"1 line\nbreak", "1 line?break"},
        {"2 raw\x85", "2 raw?"},
        {"3 encoded\xc2\x85", "3 encoded?"},
        {"4 what?", "4 what?"},
        {"5 \xff", "5 \xff"}, // a byte that is not UTF-8 and drives no terminal stays as it is
    };
    std::string listed, printed;
    for (const Case& c : cases) {
        // ASSERT because if a directory cannot be made under its name the expected lines are
        // meaningless.
        ASSERT_EQ(::mkdir((tree + "/" + c.folder).c_str(), 0755), 0);
        // Each folder gets a copy of deckB, whose default text is "Quarterly".
        WriteFile(tree + "/" + c.folder + "/deck.pptx", ReadFile(deckB));
        listed += tree + "/" + c.shown + "/deck.pptx\n";
        printed += tree + "/" + c.shown + "/deck.pptx: Quarterly\n";
    }
    auto list = Cli({"--list", tree});
    EXPECT_EQ(list.code, 0) << list.err;
    EXPECT_EQ(list.out, listed);
    auto text = Cli({"--print-text", tree});
    EXPECT_EQ(text.code, 0) << text.err;
    EXPECT_EQ(text.out, printed);
    // All five decks were read by their real, unmasked names.
    EXPECT_EQ(text.err, "5 printed, 0 without text, 0 failed\n");
}

TEST_F(CliTest, AFolderThatCannotBeReadFailsTheRunByName) {
    std::string tree = dir.path() + "/tree";
    ::mkdir(tree.c_str(), 0755);
    ::mkdir((tree + "/sub").c_str(), 0755);
    WriteFile(tree + "/a.pptx", ReadFile(deckA));
    WriteFile(tree + "/sub/b.pptx", ReadFile(deckB));
    // This overload of runCli also takes an interrupt token and a hook that returns an errno for a
    // folder, 0 meaning it can be read.
    CancelToken interrupt;
    std::ostringstream out_, err;
    int code = runCli({"--out", out, "--words", "2", tree}, out_, err, interrupt,
                      [&](const std::string& folder) { return folder == tree + "/sub/" ? EMFILE : 0; });
    EXPECT_EQ(code, 1);
    // The readable file in the top folder is still copied.
    EXPECT_EQ(out_.str(), tree + "/a.pptx -> " + out + "/Quarterly Report.pptx\n");
    const std::string said = err.str();
    // The error names the folder and gives the system's text for EMFILE.
    EXPECT_NE(said.find("Cannot read the folder " + tree + "/sub/: Too many open files"), std::string::npos) << said;
}

TEST_F(CliTest, WorkingCopiesOfAKilledRunAreRemovedByTheNextRun) {
    // A leftover working copy as a killed run would leave it: a name starting with ".deckwright-"
    // and ending in ".part".
    WriteFile(out + "/.deckwright-k1ll3d.part", "half a copy");
    auto r = Cli({"--out", out, deckB});
    EXPECT_EQ(r.code, 0) << r.err;
    // The next run removes it, so only its own copy remains.
    EXPECT_EQ(ListFolder(out), (std::vector<std::string>{"Quarterly.pptx"}));
}

TEST_F(CliTest, StopSignalsEndTheRunBetweenFilesWithNothingLeftBehind) {
    // A closing terminal (SIGHUP) stops the run like Ctrl+C and a kill: the program ends itself, reports the
    // interruption, accounts for the files it did not reach as stopped, and leaves only the copies it completed.
    struct Case {
        int sig;
        bool json;
    } cases[] = {{SIGINT, false}, {SIGTERM, false}, {SIGHUP, false}, {SIGINT, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.sig)) + (c.json ? " --json" : ""));
        // Each signal and format gets its own folder so the cases do not see each other's copies.
        std::string folder = out + "/" + std::to_string(c.sig) + (c.json ? "j" : "");
        ::mkdir(folder.c_str(), 0755);
        // The child's stdout goes into this pipe so the parent can wait for the first line before
        // sending the signal.
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        // The child runs the real binary with stdout on the pipe and stderr on /dev/null; --pause
        // 60 gives a long wait after each file in which to signal.
        pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(fds[1], 1);
            ::close(fds[0]);
            ::close(fds[1]);
            int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 2);
            ::execl(DECKWRIGHT_CLI_BINARY, "deckwright-cli", "--out", folder.c_str(), "--pause", "60",
                    c.json ? "--json" : "--verbose", deckA.c_str(), deckB.c_str(), broken.c_str(),
                    static_cast<char*>(nullptr));
            // Reached only if execl fails; _exit ends the child without running the parent's exit
            // handlers.
            _exit(127);
        }
        ::close(fds[1]);
        std::string first, rest;
        char ch;
        // One byte at a time up to the first newline, so the signal is sent right after deckA's
        // line and not later.
        while (::read(fds[0], &ch, 1) == 1 && ch != '\n')
            first += ch;
        ::kill(pid, c.sig); // during the pause after the first file
        // Reading until EOF, which arrives once the child exits and its end of the pipe closes.
        while (::read(fds[0], &ch, 1) == 1)
            rest += ch;
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(fds[0]);
        // A normal exit shows the program caught the signal and ended itself instead of being
        // killed by it.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
        EXPECT_EQ(WEXITSTATUS(status), 1);
        // Only deckA's copy; deckB was never copied and no working copy remains.
        EXPECT_EQ(ListFolder(folder), (std::vector<std::string>{"Quarterly.pptx"}));
        if (!c.json) {
            EXPECT_EQ(first, deckA + " -> " + folder + "/Quarterly.pptx");
            // Files not reached print "stopped", the broken one included, since it was never read.
            EXPECT_EQ(rest, deckB + ": stopped\n" + broken + ": stopped\n");
            continue;
        }
        EXPECT_EQ(nlohmann::json::parse(first)["outcome"], "renamed");
        std::istringstream lines(rest);
        std::vector<std::string> stopped;
        for (std::string line; std::getline(lines, line);) {
            auto j = nlohmann::json::parse(line);
            // A stopped file has no destination and no reports.
            EXPECT_EQ(j["outcome"], "stopped");
            EXPECT_FALSE(j.contains("destination"));
            EXPECT_TRUE(j["reports"].empty());
            stopped.push_back(j["source"]);
        }
        EXPECT_EQ(stopped, (std::vector<std::string>{deckB, broken}));
    }
}

TEST(RunOrdered, AWorkersExceptionBecomesThatItemsResultInOrder) {
    for (unsigned jobs : {1u, 3u}) {
        std::vector<std::string> seen;
        // From its use here: the item count, the worker count, a producer per index, a consumer
        // given each index and result, and a function that turns a caught exception's text into a
        // result.
        RunOrdered<std::string>(
            5, jobs,
            [](std::size_t i) -> std::string {
                if (i == 1)
                    throw std::runtime_error("reader blew up");
                if (i == 3)
                    throw 42;
                return "ok " + std::to_string(i);
            },
            [&](std::size_t, std::string& r) {
                seen.push_back(r);
                return true;
            },
            [](std::size_t i, const std::string& what) { return "failed " + std::to_string(i) + ": " + what; });
        // Failed items take their place in the sequence; with three jobs the order is the same as
        // with one.
        EXPECT_EQ(seen, (std::vector<std::string>{"ok 0", "failed 1: reader blew up", "ok 2",
                                                  "failed 3: Unknown failure", "ok 4"}))
            << jobs << " jobs";
    }
}

TEST(RunOrdered, ManyItemsReachTheConsumerOnceEachInOrderAndAConsumersExceptionReachesTheCaller) {
    // Items finish out of order (odd ones sleep), so results wait and are handed over by whichever worker
    // completes the one in line.
    auto slowOdd = [](std::size_t i) {
        if (i % 2)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        return i;
    };
    // The producer never throws here, so this failure function is never called.
    auto never = [](std::size_t, const std::string&) -> std::size_t { return 0; };
    std::vector<std::size_t> seen;
    RunOrdered<std::size_t>(
        300, 4, slowOdd,
        [&](std::size_t i, std::size_t& r) {
            // Since each result equals its index, r * 1000 + i is i * 1001 only when the result is
            // paired with its own index.
            seen.push_back(r * 1000 + i);
            return true;
        },
        never);
    ASSERT_EQ(seen.size(), 300u);
    for (std::size_t i = 0; i < seen.size(); ++i)
        ASSERT_EQ(seen[i], i * 1001);

    seen.clear();
    // An exception thrown by the consumer leaves RunOrdered and reaches the caller.
    EXPECT_THROW(RunOrdered<std::size_t>(
                     300, 4, slowOdd,
                     [&](std::size_t i, std::size_t&) {
                         if (i == 17)
                             throw std::runtime_error("out of disk");
                         seen.push_back(i);
                         return true;
                     },
                     never),
                 std::runtime_error);
    // Items 0 to 16 were handed over; 17 threw before pushing.
    EXPECT_EQ(seen.size(), 17u) << "nothing is handed over after the failing item";

    seen.clear();
    RunOrdered<std::size_t>(
        300, 4, slowOdd,
        [&](std::size_t i, std::size_t&) {
            seen.push_back(i);
            // Item 9 is pushed and then returns false, so items 0 to 9 make ten.
            return i < 9;
        },
        never);
    EXPECT_EQ(seen.size(), 10u) << "a consumer's no stops the run after that item";
}

TEST_F(CliTest, FewDescriptorsNeverPlaceATwinTwice) {
    // Twelve byte-identical files under a limit of 16 descriptors with --jobs 8: the run fits its parallel
    // reading to the limit, so every file is read and the twins land once.
    std::vector<std::string> args{"--out", out, "--jobs", "8"};
    // Twelve copies of deckB under different names, byte-identical.
    for (int i = 0; i < 12; ++i) {
        args.push_back(dir.file("twin" + std::to_string(i) + ".pptx"));
        WriteFile(args.back(), ReadFile(deckB));
    }
    std::string said = InChild([&] {
        struct rlimit lim {};
        ::getrlimit(RLIMIT_NOFILE, &lim);
        // Only the soft limit is lowered; 16 descriptors are fewer than eight workers could
        // otherwise hold open together.
        lim.rlim_cur = 16;
        if (::setrlimit(RLIMIT_NOFILE, &lim) != 0)
            return std::string("cannot lower the limit");
        auto r = Cli(args);
        // The exit code and the summary are joined so one comparison checks both.
        return std::to_string(r.code) + "\n" + r.err;
    });
    // Every twin was read and recognised: one copy, eleven already there, no failures.
    EXPECT_EQ(said, "0\n1 renamed, 11 already there, 0 without text, 0 failed\n");
    EXPECT_EQ(ListFolder(out), (std::vector<std::string>{"Quarterly.pptx"}));
}

TEST_F(CliTest, HostileSourcesGetOneLineEachAndTheRunGoesOn) {
    // A FIFO in place of a deck, and a path where no file exists.
    std::string pipe = dir.file("pipe.pptx"), missing = dir.file("missing.pptx");
    // A real file whose name holds a newline followed by text shaped like another output line.
    std::string newline = dir.file("a.pptx\nforged.pptx -> nowhere.pptx");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    WriteFile(newline, ReadFile(deckA));
    auto r = Cli({"--out", out, "--jobs", "2", pipe, missing, newline});
    EXPECT_EQ(r.code, 1);
    // A newline in a name cannot pass for a line of its own.
    EXPECT_EQ(r.out, dir.file("a.pptx?forged.pptx -> nowhere.pptx -> " + out + "/Quarterly.pptx\n"));
    // The FIFO fails as not a presentation, and the missing file gives the system's text for its
    // open failure.
    EXPECT_EQ(r.err, pipe + ": Not a presentation file\n" + missing +
                         ": Cannot open the file: No such file or directory\n" +
                         "1 renamed, 0 already there, 0 without text, 2 failed\n");
    EXPECT_EQ(ListFolder(out), (std::vector<std::string>{"Quarterly.pptx"}));
}

TEST_F(CliTest, HelpExplainsUsage) {
    auto r = Cli({"--help"});
    EXPECT_EQ(r.code, 0);
    // Each listed option and heading must appear somewhere in the help on stdout.
    for (const char* s :
         {"deckwright-cli [OPTIONS] PATH...", "--out", "--mode", "--words", "--slide", "--pause", "--dry-run",
          "--print-text", "--keep-letters", "--jobs", "--json", "--verbose", "--version", "Exit status"})
        EXPECT_NE(r.out.find(s), std::string::npos) << s;
}

TEST_F(CliTest, TitleModeAndReadingOptions) {
    PptxSpec s;
    // Slide 1 has a text shape "Acme" and a title holding two words split by a carriage return;
    // slide 2 has only an empty text shape.
    s.slides = {TextShape({"Acme"}) + Placeholder("title", "Quarterly\rReport"), TextShape({""})};
    std::string deck = dir.file("titled.pptx");
    WritePptx(deck, s);
    // --words 5 takes the whole title.
    auto title = Cli({"--mode", "title", "--words", "5", "--json", "--dry-run", "--out", out, deck});
    auto j = nlohmann::json::parse(title.out);
    EXPECT_EQ(j["text"], "Quarterly Report"); // the title's two lines, one space between them
    // "from" tells which part of the deck gave the text.
    EXPECT_EQ(j["from"], "slide 1 title");
    // Slide 2 is empty: looking further finds the title of slide 1.
    auto further = Cli({"--mode", "slide2", "--look-further", "--json", "--dry-run", "--out", out, deck});
    j = nlohmann::json::parse(further.out);
    EXPECT_EQ(j["text"], "Quarterly");
    EXPECT_EQ(j["from"], "slide 1 title");
    // Without --look-further slide 2 gives no text and the object has no "from" key.
    EXPECT_EQ(Cli({"--mode", "slide2", "--json", "--dry-run", "--out", out, deck}).out.find("\"from\""),
              std::string::npos);
    EXPECT_NE(Cli({"--help"}).out.find("--look-inside"), std::string::npos);
}

TEST_F(CliTest, PatternAndKeptTreeShapeWhereCopiesLand) {
    // A folder with a deck of its own and a subfolder holding another.
    const std::string courses = dir.file("Courses");
    ::mkdir(courses.c_str(), 0755);
    ::mkdir((courses + "/2023").c_str(), 0755);
    WriteFile(courses + "/2023/intro.pptx", ReadFile(deckA));
    WriteFile(courses + "/outline.pptx", ReadFile(deckB));

    // From the output below: {n} is the queue position from 1, {folder} the name of the source's
    // folder, {text} the words; --keep-tree recreates the walked folder and its subfolders under
    // out.
    auto r = Cli({"--keep-tree", "--pattern", "{n} {folder} - {text}", "--words", "2", "--out", out, deckA, courses});
    EXPECT_EQ(r.code, 0) << r.err;
    // deckA, given directly, lands in out itself with its own folder's name; the walk gives
    // outline.pptx number 2 before the subfolder's intro.pptx gets 3.
    EXPECT_EQ(r.out, deckA + " -> " + out + "/1 " + FileNameOf(dir.path()) + " - Quarterly Report.pptx\n" + courses +
                         "/outline.pptx -> " + out + "/Courses/2 Courses - Quarterly Report.pptx\n" + courses +
                         "/2023/intro.pptx -> " + out + "/Courses/2023/3 2023 - Quarterly Report.pptx\n");

    // An unknown token is refused before anything is read, naming it.
    auto refused = Cli({"--pattern", "{title} {text}", "--out", out, deckA});
    // A refused pattern is a usage error with exit code 2, and stderr quotes the offending token.
    EXPECT_EQ(refused.code, 2);
    EXPECT_NE(refused.err.find("\"{title}\""), std::string::npos) << refused.err;
}
