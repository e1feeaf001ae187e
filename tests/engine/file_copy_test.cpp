// Copying never leaves a partial output and never touches the original, whatever fails.
#include "engine/file_copy.h"
#include "engine/rename_file.h"
#include "engine/text_rules.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace deckwright;
using namespace deckwright::test;

TEST(CandidateName, NumbersBeforeTheExtension) {
    EXPECT_EQ(CandidateName("/o/Deck.pptx", 1), "/o/Deck.pptx");
    EXPECT_EQ(CandidateName("/o/Deck.pptx", 2), "/o/Deck (2).pptx");
    EXPECT_EQ(CandidateName("/o/.pptx", 3), "/o/ (3).pptx");
    EXPECT_EQ(CandidateName("/o.d/noext", 2), "/o.d/noext (2)");
}

TEST(WorkingCopy, FailedCopyLeavesNothingAndOriginalUntouched) {
    TempDir dir;
    PptxSpec s;
    s.slides = {TextShape({"Title"})};
    std::string source = dir.file("deck.pptx");
    WritePptx(source, s);
    std::string before = ReadFile(source);
    std::string out = dir.path() + "/out";
    ::mkdir(out.c_str(), 0755);

    WorkingCopy::failFillsAfter(100); // the disk "fills up" after 100 bytes
    ReportList reports;
    RenameEnvironment env;
    env.sink = &reports;
    env.modeText = [] { return std::string(RenameModeText(RenameMode::FirstSlide)); };
    auto r = RenameFile(source, out, 1, 0, env);
    EXPECT_EQ(r.kind, OutcomeKind::Failed);
    ASSERT_EQ(reports.reports().size(), 2u);
    EXPECT_EQ(reports.reports()[0].line, 116);
    EXPECT_EQ(reports.reports()[0].description, "Cannot write the copy: No space left on device");
    EXPECT_EQ(reports.reports()[1].line, 316);
    EXPECT_TRUE(ListFolder(out).empty());
    EXPECT_EQ(ReadFile(source), before);
}

TEST(WorkingCopy, OutputGetsTheModeCpWouldGive) {
    TempDir dir;
    std::string source = dir.file("src.bin");
    WriteFile(source, std::string(300000, 'x'));
    ::chmod(source.c_str(), 0640);
    auto copy = WorkingCopy::create(dir.path());
    ASSERT_TRUE(copy.ok());
    struct stat st {};
    ASSERT_EQ(::stat(copy.value()->path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u); // private while it is being written
    ASSERT_TRUE(copy.value()->fill(source).ok());
    auto placed = PlaceWorkingCopy(*copy.value(), dir.file("dest.bin"));
    ASSERT_TRUE(placed.ok());
    ASSERT_EQ(::stat(dir.file("dest.bin").c_str(), &st), 0);
    mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(st.st_mode & 0777, 0640u & ~mask);
    EXPECT_EQ(ReadFile(dir.file("dest.bin")), std::string(300000, 'x'));
    EXPECT_EQ(ListFolder(dir.path()), (std::vector<std::string>{"dest.bin", "src.bin"}));
}

TEST(WorkingCopy, RemovedWhenDropped) {
    TempDir dir;
    {
        auto copy = WorkingCopy::create(dir.path());
        ASSERT_TRUE(copy.ok());
        EXPECT_EQ(ListFolder(dir.path()).size(), 1u);
    }
    EXPECT_TRUE(ListFolder(dir.path()).empty());
}

TEST(PlanPlacement, SkipsTakenNamesWithoutWriting) {
    TempDir dir;
    WriteFile(dir.file("src.pptx"), "same");
    WriteFile(dir.file("A.pptx"), "other");
    std::set<std::string> planned{dir.file("A (2).pptx")};
    auto plan = PlanPlacement(dir.file("src.pptx"), dir.file("A.pptx"), planned);
    ASSERT_TRUE(plan.ok());
    EXPECT_EQ(plan.value().path, dir.file("A (3).pptx"));
    WriteFile(dir.file("B.pptx"), "same");
    EXPECT_TRUE(PlanPlacement(dir.file("src.pptx"), dir.file("B.pptx"), {}).value().alreadyThere);
    EXPECT_EQ(ListFolder(dir.path()).size(), 3u);
}
