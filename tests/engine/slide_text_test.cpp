// The names a described slide gives: the title mode, the text inside groups, tables and diagrams, and the places
// a file without a name looks at next, each with where its words came from.
#include "engine/rename_session.h"
#include "engine/slide_text.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <map>

using namespace deckwright;
using namespace deckwright::test;

namespace {

using Kind = SlideItem::Kind;
using Role = PlaceholderRole;

// Builds an item with a text frame; the role defaults to None and top and left stay empty unless
// given, so only the rows that test top-most and left-most order pass positions.
SlideItem Text(std::string text, Role role = Role::None, std::optional<std::int64_t> top = std::nullopt,
               std::optional<std::int64_t> left = std::nullopt) {
    SlideItem i;
    i.hasTextFrame = true;
    i.text = std::move(text);
    i.role = role;
    i.top = top;
    i.left = left;
    return i;
}
// Members are nested items, and groups may nest in groups: the look-inside row reads Group({One,
// Group({Two})}) as "One Two".
SlideItem Group(std::vector<SlideItem> members) {
    SlideItem g;
    g.kind = Kind::Group;
    g.members = std::move(members);
    return g;
}
// Cells are given row by row; with three words the look-inside row expects "Header Row Cell",
// taken from the first row's "Header Row Cell 1" before "Cell 2".
SlideItem Table(std::vector<std::vector<std::string>> cells) {
    SlideItem t;
    t.kind = Kind::Table;
    t.cells = std::move(cells);
    return t;
}
// A diagram carries only a flat list of texts, read in the order given, so "Three" follows a
// preceding group's "One Two".
SlideItem Diagram(std::vector<std::string> texts) {
    SlideItem d;
    d.kind = Kind::Diagram;
    d.texts = std::move(texts);
    return d;
}
// The alternative text is stored in text but hasTextFrame is not set, and the rows expect it to
// name a file only when looking further, as "slide 1 picture text".
SlideItem Picture(std::string alt) {
    SlideItem p;
    p.kind = Kind::Picture;
    p.text = std::move(alt);
    return p;
}

// A presentation whose slides are given as descriptions; the shape-by-shape reads see their top-level items.
class DescribedPresentation : public Presentation {
public:
    // Takes the slides and the document title by value and moves them in, so each opened
    // presentation owns its own copy.
    DescribedPresentation(std::vector<SlideDescription> slides, std::string title)
        : m_slides(std::move(slides)), m_title(std::move(title)) {}
    Result<int> slideCount() override { return static_cast<int>(m_slides.size()); }
    // Counts only the top-level items, not group members or inherited items; an out-of-range slide
    // number fails through at() before items is touched.
    Result<int> shapeCount(int n) override {
        auto s = at(n);
        if (!s)
            return s.failure();
        return static_cast<int>(s.value()->items.size());
    }
    // These two reads go through item(), which checks no range, so callers must pass 1-based
    // numbers within slideCount and shapeCount.
    Result<bool> hasTextFrame(int n, int i) override { return item(n, i).hasTextFrame; }
    Result<std::string> shapeText(int n, int i) override { return item(n, i).text; }
    // Header and footer are always empty, so neither source ever supplies a name in these rows.
    Result<std::string> headerText() override { return std::string(); }
    Result<std::string> footerText() override { return std::string(); }
    void close() override {}
    // Returns a copy of the whole description, inherited items included; this is where groups,
    // tables, diagrams, pictures and master text are seen.
    Result<SlideDescription> describeSlide(int n) override {
        auto s = at(n);
        if (!s)
            return s.failure();
        return *s.value();
    }
    // The row's own title, empty in most rows; "Presentation1" shows that a default title names
    // nothing.
    Result<std::string> documentTitle() override { return m_title; }

private:
    // Slide numbers are 1-based: 0, or 2 in a one-slide deck, fails with MissingSlide.
    Result<const SlideDescription*> at(int n) {
        if (n < 1 || n > static_cast<int>(m_slides.size()))
            return fail(FailureKind::MissingSlide, "Slide " + std::to_string(n) + " does not exist");
        return &m_slides[static_cast<std::size_t>(n - 1)];
    }
    const SlideItem& item(int n, int i) {
        return m_slides[static_cast<std::size_t>(n - 1)].items[static_cast<std::size_t>(i - 1)];
    }
    std::vector<SlideDescription> m_slides;
    std::string m_title;
};

class DescribedApp : public PresentationApp {
public:
    DescribedApp(std::vector<SlideDescription> slides, std::string title)
        : m_slides(std::move(slides)), m_title(std::move(title)) {}
    // The path is ignored and each call builds a fresh presentation from the stored slides, so the
    // bytes written to the file are never parsed.
    Result<std::unique_ptr<Presentation>> open(const std::string&) override {
        return std::unique_ptr<Presentation>(new DescribedPresentation(m_slides, m_title));
    }

private:
    std::vector<SlideDescription> m_slides;
    std::string m_title;
};

// The second list holds inherited items; the master-text row puts its only texts there and leaves
// the slide's own items empty.
SlideDescription Slide(std::vector<SlideItem> items, std::vector<SlideItem> inherited = {}) {
    return SlideDescription{std::move(items), std::move(inherited)};
}

} // namespace

// One table of slides; each row runs through a real session (a plan, nothing written) in one mode with the options
// it names, and gives the selected text and where it came from.
TEST(SlideText, ModesAndOptionsOnDescribedSlides) {
    TempDir dir;
    std::string file = dir.file("deck.pptx");
    // A real file is written so the session has a path to plan for; its contents never matter
    // because DescribedApp ignores the path.
    WriteFile(file, "any bytes: the presentation is the test's own");
    // The rows expect the paragraph break to come out as a space ("Quarterly Report"); at top 2000
    // it sits below the date box at 100, which is passed over, and above the body at 5000.
    const auto heading = Text("Quarterly\rReport", Role::None, 2000, 500);
    // text and from are the expected selection and its source; an empty from means no place gave a
    // name.
    struct Case {
        const char* what;
        std::vector<SlideDescription> slides;
        RenameMode mode;
        bool inside, further;
        std::string documentTitle;
        const char* text;
        const char* from;
    } cases[] = {
        {"title placeholder not first",
         {Slide({Text("Acme Corp", Role::None, 0), Text("Plan\v2025", Role::Title, 900)})},
         RenameMode::Title,
         false,
         false,
         "",
         "Plan 2025",
         "slide 1 title"},
        {"centred title inside a group",
         {Slide({Text("Draft"), Group({Text("Kick-off", Role::CenteredTitle)})})},
         RenameMode::Title,
         false,
         false,
         "",
         "Kick-off",
         "slide 1 title"},
        {"no title: the top-most text, the date box passed over",
         {Slide({Text("Body text", Role::Body, 5000), Text("12/03/2026", Role::Date, 100), heading})},
         RenameMode::Title,
         false,
         false,
         "",
         "Quarterly Report",
         "slide 1 title"},
        {"top-most ties go to the left-most",
         {Slide({Text("Right", Role::None, 100, 900), Text("Left", Role::None, 100, 10)})},
         RenameMode::Title,
         false,
         false,
         "",
         "Left",
         "slide 1 title"},
        {"a table is no title",
         {Slide({Table({{"Header Row Cell 1", "Cell 2"}})})},
         RenameMode::Title,
         false,
         false,
         "",
         "",
         ""},
        {"table text with look-inside",
         {Slide({Table({{"Header Row Cell 1", "Cell 2"}, {"a", "b"}})})},
         RenameMode::FirstSlide,
         true,
         false,
         "",
         "Header Row Cell",
         "slide 1"},
        {"groups and diagrams in slide order with look-inside",
         {Slide({Group({Text("One"), Group({Text("Two")})}), Diagram({"Three", "Four"})})},
         RenameMode::FirstSlide,
         true,
         false,
         "",
         "One Two Three",
         "slide 1"},
        {"without look-inside, a group's text is not read",
         {Slide({Group({Text("Hidden")})})},
         RenameMode::FirstSlide,
         false,
         false,
         "",
         "",
         ""},
        {"look further: the title of slide 1 for an empty slide 2",
         {Slide({Text("Opening", Role::Title)}), Slide({Text(" ")})},
         RenameMode::Slide2,
         false,
         true,
         "",
         "Opening",
         "slide 1 title"},
        {"look further: the slide's inner text",
         {Slide({Table({{"Inside"}})}, {})},
         RenameMode::FirstSlide,
         false,
         true,
         "",
         "Inside",
         "slide 1 groups, tables and diagrams"},
        {"look further: the pictures' text",
         {Slide({Picture("Company logo")})},
         RenameMode::FirstSlide,
         false,
         true,
         "",
         "Company logo",
         "slide 1 picture text"},
        {"look further: the master's text, top-most first",
         {Slide({}, {Text("Footer line", Role::None, 9000), Text("Acme Annual", Role::None, 10)})},
         RenameMode::FirstSlide,
         false,
         true,
         "",
         "Acme Annual Footer",
         "slide 1 master text"},
        {"look further: a later slide's title",
         {Slide({}), Slide({}), Slide({Text("Results", Role::Title)})},
         RenameMode::FirstSlide,
         false,
         true,
         "",
         "Results",
         "slide 3 title"},
        {"look further: the document's title",
         {Slide({})},
         RenameMode::FirstSlide,
         false,
         true,
         "Board Review",
         "Board Review",
         "document title"},
        {"look further: a default document title is no title",
         {Slide({})},
         RenameMode::FirstSlide,
         false,
         true,
         "Presentation1",
         "",
         ""},
        {"look further stops at the first place that names",
         {Slide({Picture("Logo")}, {Text("Master")})},
         RenameMode::Header,
         false,
         true,
         "Doc",
         "Logo",
         "slide 1 picture text"},
        {"a name of only stars is no name: look further",
         {Slide({Text("* * *"), Text("Real", Role::Title)})},
         RenameMode::FirstSlide,
         false,
         true,
         "",
         "Real",
         "slide 1 title"},
    };
    for (const auto& c : cases) {
        RunOptions o;
        o.mode = c.mode;
        // Three words for every row: "One Two Three Four" gives "One Two Three", and the master
        // texts ordered top-most first, "Acme Annual" then "Footer line", give "Acme Annual
        // Footer".
        o.words = 3;
        o.lookInside = c.inside;
        o.lookFurther = c.further;
        o.outputFolder = dir.path();
        // A dry run with Action::Plan only works out the name, so the same file serves every row.
        o.dryRun = true;
        SessionEnvironment env;
        // The factory captures the row by reference; it is called inside session.run, while c is
        // still alive.
        env.appFactory = [&]() -> Result<std::unique_ptr<PresentationApp>> {
            return std::unique_ptr<PresentationApp>(new DescribedApp(c.slides, c.documentTitle));
        };
        RenameSession session(o, env);
        FileOutcome r = session.run(file, RenameSession::Action::Plan);
        EXPECT_EQ(r.text, c.text) << c.what;
        EXPECT_EQ(r.from, c.from) << c.what;
        // Even a row that finds no name must report no problems; firstCause is printed to show why
        // when one appears.
        EXPECT_TRUE(r.problems.empty()) << c.what << ": " << r.firstCause();
    }
}

// Per these rows, a default title matches regardless of case and surrounding spaces and in many
// languages, and the empty string counts as default; "Slide 1" is default but "Slides of 2024" is
// not, because other words follow.
TEST(SlideText, DefaultDocumentTitles) {
    for (const char* title :
         {"PowerPoint Presentation", "Presentation1", "presentation 12", "Slide 1", "PowerPoint-Pr\u00e4sentation",
          "Pr\u00e4sentation 2", "Pr\u00e9sentation PowerPoint", "Presentaci\u00f3n de PowerPoint",
          "Apresenta\u00e7\u00e3o do PowerPoint",
          "\u041f\u0440\u0435\u0437\u0435\u043d\u0442\u0430\u0446\u0438\u044f PowerPoint",
          "PowerPoint \u6f14\u793a\u6587\u7a3f", "PowerPoint \u30d7\u30ec\u30bc\u30f3\u30c6\u30fc\u30b7\u30e7\u30f3",
          "  UNTITLED presentation ", ""})
        EXPECT_TRUE(IsDefaultDocumentTitle(title)) << title;
    for (const char* title : {"Quarterly Report", "Presentation skills 101", "Slides of 2024", "PowerPoint tips"})
        EXPECT_FALSE(IsDefaultDocumentTitle(title)) << title;
}
