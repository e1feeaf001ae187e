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

// Where every letter is kept, words of scripts written without spaces are the dictionary's; the words of one
// piece join without a space. Elsewhere, and in basic letters, a space is the only break.
TEST(TakeFirstWords, ScriptsWithoutSpacesCountTheirWords) {
    struct Case {
        const char* gathered;
        int x;
        bool split;
        const char* selected;
    } cases[] = {
        {"\u5b63\u5ea6\u9500\u552e\u62a5\u544a 2024", 2, true, "\u5b63\u5ea6\u9500\u552e"},
        {"\u5b63\u5ea6\u9500\u552e\u62a5\u544a 2024", 3, true, "\u5b63\u5ea6\u9500\u552e\u62a5\u544a"},
        {"\u5b63\u5ea6\u9500\u552e\u62a5\u544a 2024", 4, true, "\u5b63\u5ea6\u9500\u552e\u62a5\u544a 2024"},
        {"\u5b63\u5ea6\u9500\u552e\u62a5\u544a 2024", 1, false, "\u5b63\u5ea6\u9500\u552e\u62a5\u544a"},
        // Punctuation inside the run is no word; Latin words keep the single-space rule.
        {"\u5e74\u5ea6\u3001\u62a5\u544a\u3002 Q3  Plan", 4, true, "\u5e74\u5ea6\u62a5\u544a Q3"},
        {"\u0e2a\u0e27\u0e31\u0e2a\u0e14\u0e35\u0e04\u0e23\u0e31\u0e1a", 1, true,
         "\u0e2a\u0e27\u0e31\u0e2a\u0e14\u0e35"},
        {"Quarterly Report 2021", 2, true, "Quarterly Report"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrimSpaces(TakeFirstWords(c.gathered, c.x, c.split)), c.selected) << c.gathered << " x=" << c.x;
}

// The three letters choices on one table of titles: the Latin spelling never leaves a name empty.
TEST(Letters, EachChoiceOnTitlesOfManyScripts) {
    struct Case {
        const char* selected;
        const char* basic;
        const char* keep;
        const char* latin;
    } cases[] = {
        {"Pr\u00e9sentation g\u00e9n\u00e9rale", "Prsentation gnrale", "Pr\u00e9sentation g\u00e9n\u00e9rale",
         "Presentation generale"},
        {"\u041f\u0440\u0438\u0432\u0435\u0442 \u043c\u0438\u0440", "?????? ???",
         "\u041f\u0440\u0438\u0432\u0435\u0442 \u043c\u0438\u0440", "Privet mir"},
        {"\u0415\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac", nullptr, nullptr, nullptr}, // see below
        {"\u0141\u00f3d\u017a", "?d?", "\u0141\u00f3d\u017a", "Lodz"},
        {"\u5b63\u5ea6\u9500\u552e\u62a5\u544a", "??????", "\u5b63\u5ea6\u9500\u552e\u62a5\u544a",
         "ji du xiao shou bao gao"},
        // Invisible characters never reach a kept name; a basic name shows them as it shows other scripts.
        {"Soft\u00adhy\u200bphen\u2060s", "Softhy?phen?s", "Softhyphens", "Softhyphens"},
        {"a\u200db", "a?b", "a\u200db", "a\u200db"}, // the zero-width joiner stays where letters are kept
    };
    for (const auto& c : cases) {
        if (!c.basic)
            continue;
        EXPECT_EQ(CleanSelectedText(c.selected, Letters::Basic), c.basic) << c.selected;
        EXPECT_EQ(CleanSelectedText(c.selected, Letters::Keep), c.keep) << c.selected;
        EXPECT_EQ(CleanSelectedText(c.selected, Letters::Latin), c.latin) << c.selected;
    }
    EXPECT_EQ(CleanSelectedText("\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac", Letters::Latin), "Ellenika");
    // Arabic and Hebrew titles get Latin letters, never an empty name.
    for (const char* rtl : {"\u0645\u0631\u062d\u0628\u0627", "\u05e9\u05dc\u05d5\u05dd"}) {
        std::string latin = CleanSelectedText(rtl, Letters::Latin);
        EXPECT_FALSE(latin.empty()) << rtl;
        EXPECT_EQ(latin.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ'- "), std::string::npos)
            << latin;
    }
    EXPECT_TRUE(OnlySpacesAndDots("   ")) << "the title * * * * leaves only spaces";
    EXPECT_TRUE(OnlySpacesAndDots(" . .."));
    EXPECT_FALSE(OnlySpacesAndDots(" a "));
}

TEST(TakeFirstWords, SplitKeepsEmptyWords) {
    EXPECT_EQ(SplitWords("  A  B "), (std::vector<std::string>{"A", "", "B"}));
    EXPECT_TRUE(SplitWords("").empty());
}

TEST(WindowsSafeStem, DeviceNamesAndTrailingDotsAndSpaces) {
    struct Case {
        const char* stem;
        const char* safe;
    } cases[] = {
        {"CON", "CON_"},       {"nul", "nul_"},
        {"Aux", "Aux_"},       {"prn", "prn_"},
        {"COM1", "COM1_"},     {"lpt9", "lpt9_"},
        {"LPT3", "LPT3_"},     {"CON.notes", "CON_.notes"}, // Windows reads the device before the first dot
        {"nul .x", "nul_ .x"},                              // and ignores the spaces before that dot
        {"CON. .", "CON_"},    {"Report. ", "Report"},
        {"a . . .", "a"},      {"CON (2)", "CON (2)"},
        {"COM0", "COM0"},      {"COM10", "COM10"},
        {"LPT", "LPT"},        {"CONSOLE", "CONSOLE"},
        {"icon", "icon"},      {"my CON", "my CON"},
        {"NUL¹", "NUL¹"},      {"Q3 report.v2", "Q3 report.v2"},
        {" . ", ""},           {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowsSafeStem(c.stem), c.safe) << '"' << c.stem << '"';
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
    // LibreOffice's stand-ins in other languages: one bracketed text, nothing else.
    for (const char* s : {"<pi\u00e8 di pagina>", "<Fu\u00dfzeile>", "<pied de page>", " <Kopfzeile> ",
                          "<Datum/Uhrzeit>", "<n\u00famero>"})
        EXPECT_TRUE(IsStandInText(s)) << s;
    for (const char* s : {"<>", "<a> <b>", "a <b>", "<<b>>", "Q3 <draft>"})
        EXPECT_FALSE(IsStandInText(s)) << s;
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
