// The name pattern: its tokens, what is refused, and how a long name is fitted.
#include "engine/name_pattern.h"
#include "engine/text_rules.h"

#include <gtest/gtest.h>

using namespace deckwright;

namespace {

using Token = NamePattern::Token;

// Parses the pattern, then expands it with each part passed through ReplaceNameChars and then
// FilterLetters with Letters::Keep; the budget defaults to 250 characters. A parse failure is
// recorded against the pattern, and the test carries on.
std::string Expand(std::string_view pattern, const PatternValues& values, std::size_t budget = 250) {
    auto parsed = ParseNamePattern(pattern);
    EXPECT_TRUE(parsed) << pattern;
    return ExpandNamePattern(
        parsed.value(), values,
        [](std::string_view part) { return FilterLetters(ReplaceNameChars(part), Letters::Keep); }, budget);
}

// The colon after {created} is literal text, yet it is gone from the result while the comma stays,
// so literal text is cleaned like the filled-in values. In the last case only "{text}" inside
// "{{text}}" is a token, which gives "{Budget}".
TEST(NamePattern, TokensFillInAndEverythingElseIsText) {
    PatternValues v;
    v.text = "Budget";
    v.name = "Presentation1";
    v.folder = "2023";
    v.modified = "2023-05-01";
    v.created = "2022-01-02";
    v.author = "Ana";
    v.slides = "12";
    v.number = "007";
    struct Case {
        const char* pattern;
        const char* name;
    } cases[] = {
        {"{text}", "Budget"},
        {"{folder} - {text}", "2023 - Budget"},
        {"{n} {text}", "007 Budget"},
        {"{text} ({modified})", "Budget (2023-05-01)"},
        {"{author}, {created}: {slides} slides of {name}", "Ana, 2022-01-02 12 slides of Presentation1"},
        {"{ text} {} {{text}} {text", "{ text} {} {Budget} {text"}, // braces around no token name are text
    };
    for (const auto& c : cases)
        EXPECT_EQ(Expand(c.pattern, v), c.name) << c.pattern;

    // wordsAlone holds only for a pattern that is exactly "{text}"; one trailing space already
    // makes it false.
    EXPECT_TRUE(ParseNamePattern("{text}").value().wordsAlone());
    EXPECT_FALSE(ParseNamePattern("{text} ").value().wordsAlone());
    EXPECT_TRUE(ParseNamePattern("{n} {text}").value().uses(Token::Number));
    EXPECT_FALSE(ParseNamePattern("{n} {text}").value().uses(Token::Author));
}

TEST(NamePattern, AnUnknownTokenIsRefusedByName) {
    // The unknown token is always the one that starts at the last '{' of these patterns. "{Text}"
    // is refused next to a valid "{text}", so token names are case sensitive.
    for (const char* pattern : {"{title}", "{text} {Text}", "{n}{date}"}) {
        auto parsed = ParseNamePattern(pattern);
        ASSERT_FALSE(parsed) << pattern;
        // For "{n}{date}" this cuts out "{date}", which the failure description must quote.
        std::string bad = std::string(pattern).substr(std::string(pattern).rfind('{'));
        EXPECT_NE(parsed.failure().description.find("\"" + bad + "\""), std::string::npos)
            << parsed.failure().description;
    }
}

TEST(NamePattern, EachPartIsCleanedAsANameIs) {
    PatternValues v;
    v.text = "Q3: plan";
    v.author = "ACME/Sales <EU>";
    // "Q3: plan" loses its colon, and "ACME/Sales <EU>" loses the slash and angle brackets,
    // leaving "ACMESales EU".
    EXPECT_EQ(Expand("{author} - {text}", v), "ACMESales EU - Q3 plan");
}

TEST(NamePattern, TheWordsGiveWayFirstThenTheRestFromTheEnd) {
    PatternValues v;
    v.text = "alpha beta gamma delta";
    v.folder = "Courses";
    v.author = "Somebody Else";
    // 8 + 3 for the folder and the dash: the words keep what fits after their last whole word.
    EXPECT_EQ(Expand("{folder} - {text}", v, 24), "Courses - alpha beta");
    // Nothing of the words fits: they go, then the author is shortened.
    EXPECT_EQ(Expand("{folder} {author} {text}", v, 17), "Courses Somebody");
    // Whatever the budget, the result never exceeds it, even at 5, which is shorter than the
    // folder name alone.
    for (std::size_t budget : {5u, 12u, 30u, 60u})
        EXPECT_LE(Expand("{folder} {author} {text}", v, budget).size(), budget);
    // The number is zero-padded to the digit count of the total: 120 has three digits, so 7
    // becomes "007". A number wider than the total (12 of 9) is neither padded nor cut.
    EXPECT_EQ(QueueNumber(7, 120), "007");
    EXPECT_EQ(QueueNumber(12, 9), "12");
}

} // namespace
