// Decks written by LibreOffice as .ppt, .pptx and .odp from one flat-ODP source each: one table of truth for all
// readers.
#include "formats/open_presentation.h"
#include "support/slide_shapes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <tuple>

using namespace deckwright;
using namespace deckwright::test;

namespace {

enum class Format { Ppt, Pptx, Odp };

const char* Extension(Format f) {
    return f == Format::Ppt ? "ppt" : f == Format::Pptx ? "pptx" : "odp";
}

using Slides = std::vector<std::vector<Shape>>;

// A text that LibreOffice may write differently in each format.
struct ByFormat {
    ByFormat(const char* all = "") : ppt(all), pptx(all), odp(all) {}
    ByFormat(const char* inPpt, const char* inPptx, const char* inOdp) : ppt(inPpt), pptx(inPptx), odp(inOdp) {}
    const std::string& operator[](Format f) const { return f == Format::Ppt ? ppt : f == Format::Pptx ? pptx : odp; }
    std::string ppt, pptx, odp;
};

struct SuiteCase {
    const char* source;
    Slides slides;
    ByFormat header, footer;
    // LibreOffice's .pptx gives every slide its own footer placeholder, last, holding this text.
    std::string pptxSlideFooter;
    // ...and writes lines as autoshapes, which can hold text: (slide, shape) of each.
    std::vector<std::pair<int, int>> pptxLinesAsShapes;
};

Slides ExpectedSlides(const SuiteCase& c, Format f) {
    Slides slides = c.slides;
    if (f != Format::Pptx)
        return slides;
    if (!c.pptxSlideFooter.empty())
        for (auto& s : slides)
            s.push_back({true, c.pptxSlideFooter});
    for (auto [slide, shape] : c.pptxLinesAsShapes)
        slides[static_cast<std::size_t>(slide - 1)][static_cast<std::size_t>(shape - 1)] = {true, ""};
    return slides;
}

const std::vector<SuiteCase> kCases = {
    {"title-slide", {{{true, "Quarterly Report 2021"}, {true, "Sales\rPlan"}}}, {}, {}, {}, {}},
    // LibreOffice keeps the footer with each slide: in .ppt their own header/footer sets, so the slide
    // master has none; in .pptx their own footer placeholders, while the notes master shows a stand-in
    // header. The .odp pages declare both.
    {"three-slides",
     {{{true, "Agenda"}, {true, "Welcome\rFigures\t2021\rNext\vsteps"}},
      {{true, "Figures"}, {true, "Revenue up"}, {true, "Source: finance team"}},
      {{true, "Questions"}}},
     ByFormat("Board Meeting", "", "Board Meeting"),
     ByFormat("", "", "Confidential\tFinal 2"),
     "Confidential\tFinal 2",
     {}},
    // Text box, empty text box, autoshape, group, table, line, text with tabs, spaces and breaks.
    {"shapes",
     {{{true, "Text box"},
       {true, ""},
       {true, "Shape text"},
       {false, ""},
       {false, ""},
       {false, ""},
       {true, "Tab\tand   spaces\rSoft\vbreak\r\rAfter an empty paragraph"}}},
     {},
     {},
     {},
     {{1, 6}}},
    {"scripts",
     {{{true, "Café déjà vu – «Ünïcode»"},
       {true, "Καλημέρα κόσμε\rДоброе утро\r日本語のテキスト\rمرحبا بالعالم\r𝄞 clef and 😀 face"}},
      {{true, "Plain ASCII, then naïve"}}},
     {},
     {},
     {},
     {}},
};

void PrintTo(const SuiteCase& c, std::ostream* os) {
    *os << c.source;
}
void PrintTo(Format f, std::ostream* os) {
    *os << Extension(f);
}

class SuiteFormats : public ::testing::TestWithParam<std::tuple<SuiteCase, Format>> {};

} // namespace

TEST_P(SuiteFormats, SameTextInEveryFormat) {
    const auto& [c, format] = GetParam();
    std::string path = std::string(DECKWRIGHT_SUITE_FIXTURES) + "/" + c.source + "." + Extension(format);
    auto p = OpenPresentation(path);
    // The OpenDocument reader comes separately; until it is built in, .odp is not recognised at all.
    if (!p && format == Format::Odp && p.kind() == FailureKind::NotAPresentation)
        GTEST_SKIP() << "no OpenDocument reader in this build";
    ASSERT_TRUE(p.ok()) << path << ": " << p.error();
    Presentation& deck = *p.value();

    Slides expected = ExpectedSlides(c, format);
    ASSERT_EQ(deck.slideCount().value(), static_cast<int>(expected.size()));
    for (int n = 1; n <= static_cast<int>(expected.size()); ++n) {
        std::vector<Shape> shapes;
        for (int i = 1; i <= deck.shapeCount(n).value(); ++i) {
            bool frame = deck.hasTextFrame(n, i).value();
            shapes.push_back({frame, frame ? deck.shapeText(n, i).value() : ""});
        }
        EXPECT_EQ(shapes, expected[static_cast<std::size_t>(n - 1)]) << "slide " << n;
    }
    EXPECT_EQ(deck.headerText().value(), c.header[format]);
    EXPECT_EQ(deck.footerText().value(), c.footer[format]);
}

INSTANTIATE_TEST_SUITE_P(Suite, SuiteFormats,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(Format::Ppt, Format::Pptx, Format::Odp)),
                         [](const auto& info) {
                             std::string name =
                                 std::string(std::get<0>(info.param).source) + "_" + Extension(std::get<1>(info.param));
                             for (char& ch : name)
                                 if (ch == '-')
                                     ch = '_';
                             return name;
                         });
