// Word selection, mode texts and numeric answers (the name rules are tabled with the one-file rename).
#include "base/numeric.h"
#include "engine/text_rules.h"
#include "formats/stand_in_text.h"
#include "front/rename_mode_texts.h"

#include <gtest/gtest.h>

using namespace deckwright;

TEST(TakeFirstWords, SelectsWordsAsStated) {
    struct Case {
        const char* gathered;
        int x;
        const char* selected; // after the final trim
    } cases[] = {
        {"Quarterly Report 2021 ", 2, "Quarterly Report"},
        {"SalesPlan ", 5, "SalesPlan"},
        {"A  B ", 2, "A"}, // the empty word between two spaces counts
        {"A  B ", 3, "A  B"},
        {"one two", 99, "one two"},
        {"one two", 0, ""},
        {"one two", -4, ""},
        {"one two", INT32_MIN, ""},
        {"", 3, ""},
        {"   ", 3, ""},
        {"Confidential\tFinal 2", 1, "Confidential\tFinal"}, // a tab is not a word break here
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrimSpaces(TakeFirstWords(c.gathered, c.x)), c.selected) << c.gathered << " x=" << c.x;
    EXPECT_EQ(TakeFirstWords("a b", 1), "a ");
}

TEST(TakeFirstWords, SplitKeepsEmptyWords) {
    EXPECT_EQ(SplitWords("  A  B "), (std::vector<std::string>{"A", "", "B"}));
    EXPECT_TRUE(SplitWords("").empty());
}

TEST(FlattenShapeText, JoinsParagraphsWithoutGap) {
    EXPECT_EQ(FlattenShapeText("Sales\rPlan"), "SalesPlan");
    EXPECT_EQ(FlattenShapeText("a\nb\tc\vd"), "a b c\vd");
}

TEST(RenameMode, DisplayTextsMatchExactly) {
    EXPECT_EQ(RenameModeFromText("Rename by x first word(s) on slide y"), RenameMode::SlideY);
    EXPECT_EQ(RenameModeFromText("Rename by x first word(s)"), RenameMode::FirstSlide);
    EXPECT_FALSE(RenameModeFromText("rename by x first word(s)"));
    EXPECT_FALSE(RenameModeFromText("Rename by x first word(s) "));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(RenameModeFromText(RenameModeText(static_cast<RenameMode>(i))), static_cast<RenameMode>(i));
}

TEST(StandIns, PromptAndFieldTextsAreNotContent) {
    EXPECT_TRUE(IsStandInText("<footer>"));
    EXPECT_TRUE(IsStandInText("Click to edit Master title style"));
    EXPECT_FALSE(IsStandInText("Confidential"));
    EXPECT_FALSE(IsStandInText("<footer> draft"));
}

TEST(Numeric, ConvertsHalfToEvenAndRejectsTheRest) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"12", 12},
        {" 2.5 ", 2},
        {"3.5", 4},
        {"-3", -3},
        {"1e2", 100},
        {"+7", 7},
        {".5", 0},
        {"1.5", 2},
        {"-2.5", -2},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"1,5", std::nullopt},
        {"e5", std::nullopt},
        {"1e", std::nullopt},
        {"1e999", std::nullopt},
        {"0x10", std::nullopt},
        {"- 3", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToInt32(c.text), c.value) << c.text;
    EXPECT_TRUE(IsNumericText("1e999")); // numeric, but no whole number can hold it
    EXPECT_EQ(ToInt16("32767.4"), 32767);
    EXPECT_FALSE(ToInt16("32768"));
}
