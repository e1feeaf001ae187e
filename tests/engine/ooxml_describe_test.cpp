// Slides of PresentationML packages described whole: kinds, roles, positions, inner texts and what the layout and
// master show, each compared with the description a reader should give.
#include "formats/open_presentation.h"
#include "support/document_properties.h"
#include "support/fixtures.h"
#include "support/pptx_deck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace deckwright;
using namespace deckwright::test;

namespace {

// Wraps the text in double quotes and writes carriage returns as \r and vertical tabs as \v, so
// paragraph and line breaks stay visible on one line; every other character, quotes included, is
// copied unchanged. For example, "Quarterly" CR "Results" becomes "Quarterly\rResults" with its
// quotes, which is how the rows spell their expected lines.
std::string Quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s)
        out += c == '\r' ? std::string("\\r") : c == '\v' ? std::string("\\v") : std::string(1, c);
    return out + "\"";
}

// Quotes each text and joins them with commas inside brackets. The comma test checks out.size() >
// 1 because out holds only "[" until the first element is added. An empty vector gives "[]".
std::string Quoted(const std::vector<std::string>& texts) {
    std::string out = "[";
    for (const auto& t : texts)
        out += (out.size() > 1 ? "," : "") + Quoted(t);
    return out + "]";
}

// One item as a line: Kind[Role]@top,left then its content, "!Kind" for a failure.
std::string Render(const SlideItem& item) {
    // Indexed by the kind's integer value, so the order of these names has to follow the
    // enumerators of SlideItem::Kind.
    static const char* const kKinds[] = {"Shape", "Group", "Table", "Diagram", "Chart", "Picture", "Other"};
    static const char* const kRoles[] = {"",     "Title",  "CenteredTitle", "Subtitle", "Body",
                                         "Date", "Footer", "SlideNumber",   "Header",   "Other"};
    std::string out = kKinds[static_cast<int>(item.kind)];
    if (item.role != PlaceholderRole::None)
        out += std::string("[") + kRoles[static_cast<int>(item.role)] + "]";
    // The position is printed when either coordinate is known, top first and then left, with "?"
    // for the missing one. With neither known nothing is printed, as in "Shape[CenteredTitle]
    // \"Annual Review\"".
    if (item.top || item.left)
        out +=
            "@" + (item.top ? std::to_string(*item.top) : "?") + "," + (item.left ? std::to_string(*item.left) : "?");
    // A failed item shows only its kind, role, position and failure name, and no content. Failure
    // kinds past the fifth name print as "Other".
    if (item.failure) {
        static const char* const kFailures[] = {"NotAPresentation", "Damaged", "Encrypted", "TooOld", "TooLarge"};
        int kind = static_cast<int>(item.failure->kind);
        return out + " !" + (kind < 5 ? kFailures[kind] : "Other");
    }
    // Groups recurse into their members, tables print rows, diagrams print their list of texts,
    // and Other prints nothing more. Shapes, charts and pictures fall to the default and show
    // their single text.
    switch (item.kind) {
    // Members are rendered recursively and joined with ", " inside braces, so nested groups stay
    // on one line, as in TitleInsideNestedGroups.
    case SlideItem::Kind::Group: {
        std::string members;
        for (const auto& m : item.members)
            members += (members.empty() ? "" : ", ") + Render(m);
        return out + " {" + members + "}";
    }
    // Each row becomes a bracketed list through Quoted(vector), and rows are joined by commas,
    // giving nested brackets such as [["Region","Q1"],["North\rSouth",""]].
    case SlideItem::Kind::Table: {
        std::string rows;
        for (const auto& row : item.cells)
            rows += (rows.empty() ? "" : ",") + Quoted(row);
        return out + " [" + rows + "]";
    }
    case SlideItem::Kind::Diagram:
        return out + " " + Quoted(item.texts);
    case SlideItem::Kind::Other:
        return out;
    default:
        return out + " " + Quoted(item.text);
    }
}

// One line per item, in the order describeSlide returned them, so EXPECT_EQ compares both content
// and order against a row.
std::vector<std::string> Render(const std::vector<SlideItem>& items) {
    std::vector<std::string> out;
    for (const auto& i : items)
        out.push_back(Render(i));
    return out;
}

// The placeholder attribute text for a title, shared by the slides, the layout and the master, so
// that slide titles can be matched to the layout's and master's titles.
const std::string kTitlePh = "type=\"title\"";

// A layout with a positioned title and an object placeholder without a position, and a master whose title and
// body are placed and which draws a company line, a logo and an empty frame.
PptxDeck WithTemplates(std::string slideTree, std::string slideAttributes = "", std::string layoutAttributes = "") {
    // The master's empty frame at 0,0 never appears in any expected inherited list, while its
    // company line and logo do. Empty shapes that are not placeholders are therefore expected to
    // be left out.
    PptxDeck d;
    // The third field is 1 here. MissingLayoutPart sets the slide's layout field to 2, for which
    // the deck has no layout.
    d.slides = {{std::move(slideTree), std::move(slideAttributes), 1, {}}};
    d.layouts = {{PlacedShape("Click to edit Master title style", Xfrm(111, 222), kTitlePh) +
                      PlacedShape("", "", "idx=\"1\"") + PlacedShape("Internal use", Xfrm(5000, 6000)),
                  std::move(layoutAttributes)}};
    d.masterTree = PlacedShape("Title", Xfrm(1, 2), kTitlePh) + PlacedShape("Body", Xfrm(30, 40), "type=\"body\"") +
                   PlacedShape("", Xfrm(0, 0), "type=\"dt\" idx=\"10\"") +
                   PlacedShape("ACME Corp", Xfrm(100, 6000000)) + PlacedShape("", Xfrm(0, 0)) +
                   PictureShape("Company logo", "", Xfrm(7000, 8000));
    return d;
}

// A single slide with no layouts. rels and parts carry the relationships and the extra package
// parts that diagram and chart rows need.
PptxDeck OneSlide(std::string tree, std::vector<PptxRel> rels = {}, std::vector<ZipEntry> parts = {}) {
    PptxDeck d;
    d.slides = {{std::move(tree), "", 1, std::move(rels)}};
    d.parts = std::move(parts);
    return d;
}

// items is what describeSlide gives for the slide's own tree. inherited is what it reports from
// the layout and master, with the master's shapes listed before the layout's.
struct DescribeRow {
    const char* name;
    PptxDeck deck;
    std::vector<std::string> items;
    std::vector<std::string> inherited;
};

// Gives gtest a readable parameter in failure messages: the row's name instead of a dump of the
// struct's bytes.
void PrintTo(const DescribeRow& row, std::ostream* os) {
    *os << row.name;
}

// 11 << 20 is 11,534,336 characters of one letter, given as one shape's text so that only that
// shape is expected to fail as TooLarge.
const std::string kTooMuch(11u << 20, 'x');

// Positions are expected as top,left. In TitleInsideNestedGroups, take the group's numbers as
// offset, extent, child offset and child extent. The outer group maps x to 1000 + (x − 100) × 2
// and y to 2000 + (y − 100) × 2, so the title at 200,150 lands at top 2100, left 1200. The inner
// shape at 100,40 is first halved into 650,620 and then lands at top 3040, left 2100.
const DescribeRow kRows[] = {
    {"TitlePlaceholderAfterATextBox",
     OneSlide(PlacedShape("Draft", Xfrm(0, 0)) + PlacedShape("Quarterly\rResults", Xfrm(457200, 274638), kTitlePh) +
              PlacedShape("Revenue", Xfrm(457200, 1600200), "idx=\"1\"")),
     {"Shape@0,0 \"Draft\"", "Shape[Title]@274638,457200 \"Quarterly\\rResults\"", "Shape[Body]@1600200,457200 "
                                                                                  "\"Revenue\""},
     {}},
    {"EveryPlaceholderRole",
     OneSlide(PlacedShape("Annual Review", "", "type=\"ctrTitle\"") +
              PlacedShape("Board meeting", "", "type=\"subTitle\" idx=\"1\"") +
              PlacedShape("Notes", "", "type=\"body\" idx=\"2\"") + PlacedShape("5 May", "", "type=\"dt\"") +
              PlacedShape("Confidential", "", "type=\"ftr\"") + PlacedShape("3", "", "type=\"sldNum\"") +
              PlacedShape("Head", "", "type=\"hdr\"") + PlacedShape("", "", "type=\"pic\" idx=\"3\"")),
     {"Shape[CenteredTitle] \"Annual Review\"", "Shape[Subtitle] \"Board meeting\"", "Shape[Body] \"Notes\"",
      "Shape[Date] \"5 May\"", "Shape[Footer] \"Confidential\"", "Shape[SlideNumber] \"3\"", "Shape[Header] \"Head\"",
      "Shape[Other] \"\""},
     {}},
    // The outer group doubles its children's frame, which starts at 100,100; the inner one halves its own.
    {"TitleInsideNestedGroups",
     OneSlide(GroupShape(PlacedShape("Roadmap", Xfrm(200, 150), kTitlePh) +
                             GroupShape(PlacedShape("2025", Xfrm(100, 40)), 600, 600, 100, 100, 0, 0, 200, 200),
                         1000, 2000, 4000, 2000, 100, 100, 2000, 1000)),
     {"Group@2000,1000 {Shape[Title]@2100,1200 \"Roadmap\", Group@3000,2000 {Shape@3040,2100 \"2025\"}}"},
     {}},
    {"NoTitleButADateAboveTheHeading",
     OneSlide(PlacedShape("1 March 2024", Xfrm(500, 100), "type=\"dt\" idx=\"10\"") +
              PlacedShape("Project Falcon", Xfrm(500, 900))),
     {"Shape[Date]@100,500 \"1 March 2024\"", "Shape@900,500 \"Project Falcon\""},
     {}},
    {"TableOnly",
     OneSlide(TableFrame({{"Region", "Q1"}, {"North\rSouth", ""}}, Xfrm(10, 20, 100, 100, "p"))),
     {"Table@20,10 [[\"Region\",\"Q1\"],[\"North\\rSouth\",\"\"]]"},
     {}},
    // The drawing part holds the diagram's text as laid out; the data model's own is the fallback.
    {"SmartArtFromItsDrawing",
     OneSlide(DiagramFrame("rIdDm"),
              {{"rIdDm", "diagramData", "../diagrams/data1.xml"},
               {"rIdDraw", kDiagramDrawingRel, "../diagrams/drawing1.xml"}},
              {{"ppt/diagrams/data1.xml", DiagramDataPart({"plan", "build"}, "rIdDraw")},
               {"ppt/diagrams/drawing1.xml", DiagramDrawingPart({"Plan", "Build", "Ship"})}}),
     {"Diagram [\"Plan\",\"Build\",\"Ship\"]"},
     {}},
    {"SmartArtFromItsDataModel",
     OneSlide(DiagramFrame("rIdDm"), {{"rIdDm", "diagramData", "../diagrams/data1.xml"}},
              {{"ppt/diagrams/data1.xml", DiagramDataPart({"Plan", "", "Build"})}}),
     {"Diagram [\"Plan\",\"Build\"]"},
     {}},
    {"ChartTitlesAndAMissingChart",
     OneSlide(ChartFrame("rIdC1") + ChartFrame("rIdC2") + ChartFrame("rIdNone") + PlacedShape("Summary", ""),
              {{"rIdC1", "chart", "../charts/chart1.xml"}, {"rIdC2", "chart", "../charts/chart2.xml"}},
              {{"ppt/charts/chart1.xml", ChartPart("Sales by Region")}, {"ppt/charts/chart2.xml", ChartPart("")}}),
     {"Chart \"Sales by Region\"", "Chart \"\"", "Chart !Damaged", "Shape \"Summary\""},
     {}},
    {"PictureAltText",
     OneSlide(PictureShape("Team photo", "Photo", Xfrm(3, 4)) + PictureShape("", "Org chart") +
              PictureShape("", "")),
     {"Picture@4,3 \"Team photo\"", "Picture \"Org chart\"", "Picture \"\""},
     {}},
    {"TooMuchTextInOneShapeOnly", OneSlide(PlacedShape(kTooMuch, "") + PlacedShape("After", "")),
     {"Shape !TooLarge", "Shape \"After\""},
     {}},
    // Placeholders without a position take their layout's, then their master's; the master draws its own shapes
    // beneath the layout's.
    {"PositionsAndShapesFromLayoutAndMaster",
     WithTemplates(PlacedShape("Plan", "", kTitlePh) + PlacedShape("Steps", "", "idx=\"1\"") +
                   PlacedShape("Today", "", "type=\"dt\" idx=\"10\"") +
                   PlacedShape("Own", Xfrm(9, 8), "type=\"title\"")),
     {"Shape[Title]@222,111 \"Plan\"", "Shape[Body]@40,30 \"Steps\"", "Shape[Date]@0,0 \"Today\"",
      "Shape[Title]@8,9 \"Own\""},
     {"Shape@6000000,100 \"ACME Corp\"", "Picture@8000,7000 \"Company logo\"", "Shape@6000,5000 \"Internal use\""}},
    {"SlideHidesMasterAndLayoutShapes", WithTemplates(PlacedShape("Plan", "", kTitlePh), "showMasterSp=\"0\""),
     {"Shape[Title]@222,111 \"Plan\""},
     {}},
    {"LayoutHidesMasterShapes", WithTemplates(PlacedShape("Plan", "", kTitlePh), "", "showMasterSp=\"0\""),
     {"Shape[Title]@222,111 \"Plan\""},
     {"Shape@6000,5000 \"Internal use\""}},
    {"MissingLayoutPart",
     [] {
         // OneSlide adds no layout at all. The expected result keeps the slide's own title, which
         // gets no position, and reports the inherited part as a single Other item that failed as
         // Damaged.
         PptxDeck d = OneSlide(PlacedShape("Plan", "", kTitlePh));
         d.slides[0].layout = 2;
         return d;
     }(),
     {"Shape[Title] \"Plan\""},
     {"Other !Damaged"}},
};

// gtest builds a new fixture for each parameter, so every row writes its deck into its own
// TempDir.
class OoxmlDescribe : public ::testing::TestWithParam<DescribeRow> {
protected:
    TempDir dir;
};

// Builds the row's deck as a zip, opens it and describes slide 1. It compares both rendered lists,
// then checks the description against the per-shape reads of the same presentation.
TEST_P(OoxmlDescribe, GivesTheSlideAsDrawn) {
    const DescribeRow& row = GetParam();
    std::string path = dir.file("deck.pptx");
    std::vector<ZipEntry> entries = PptxDeckEntries(row.deck);
    // Large parts go in stored, as text of one letter deflates past the ratio that reads as a zip bomb.
    for (auto& e : entries)
        e.stored = e.data.size() > (1u << 20);
    WriteZip(path, entries);
    auto p = OpenPresentation(path);
    ASSERT_TRUE(p.ok()) << p.error();
    // Slides are numbered from 1. OoxmlDescribeFaults shows that 0 fails as MissingSlide.
    auto d = p.value()->describeSlide(1);
    ASSERT_TRUE(d.ok()) << d.error();
    EXPECT_EQ(Render(d->items), row.items);
    EXPECT_EQ(Render(d->inherited), row.inherited);

    // The shape-by-shape reads see the same top-level shapes with the same text; a slide they cannot read at all
    // is one whose description holds a failure.
    auto count = p.value()->shapeCount(1);
    // Returning here skips the per-shape loop, which needs a count. This is the path taken by
    // TooMuchTextInOneShapeOnly.
    if (!count.ok()) {
        EXPECT_TRUE(std::any_of(d->items.begin(), d->items.end(), [](const SlideItem& i) { return i.failure; }));
        return;
    }
    // The count is of top-level items only: a group's members are not counted separately, so a
    // group counts as one shape.
    ASSERT_EQ(static_cast<std::size_t>(count.value()), d->items.size());
    // Shape indices are 1-based while items is 0-based, hence i - 1.
    for (int i = 1; i <= count.value(); ++i) {
        const SlideItem& item = d->items[static_cast<std::size_t>(i - 1)];
        EXPECT_EQ(p.value()->hasTextFrame(1, i).value(), item.hasTextFrame) << "shape " << i;
        // Only shapes with a text frame are read, because shapeText fails for shapes without one,
        // such as pictures.
        if (item.hasTextFrame) {
            EXPECT_EQ(p.value()->shapeText(1, i).value(), item.text) << "shape " << i;
        }
    }
}

// Test names come from the rows' names, which are written as single CamelCase words so that gtest
// accepts them as names.
INSTANTIATE_TEST_SUITE_P(Slides, OoxmlDescribe, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// title is the core title to write, with nullopt meaning there is no core properties part. part is
// that part's name, and linked tells whether the package relationships point at it.
struct TitleRow {
    const char* name;
    std::optional<std::string> title;
    std::string part;
    bool linked;
    std::string expected;
};

// The expected titles show that entities are decoded and surrounding whitespace is trimmed. A
// linked part is found under any name, an unlinked one still at docProps/core.xml, and both an
// empty title and a missing part give "".
const TitleRow kTitles[] = {
    {"LinkedAndTrimmed", "\n  Strategy &amp; Plan 2025\t ", "docProps/core.xml", true, "Strategy & Plan 2025"},
    {"LinkedUnderAnotherName", "Offsite", "meta/props.xml", true, "Offsite"},
    {"AtTheUsualNameUnlinked", "Offsite", "docProps/core.xml", false, "Offsite"},
    {"Empty", "", "docProps/core.xml", true, ""},
    {"NoCoreProperties", std::nullopt, "docProps/core.xml", true, ""},
};

void PrintTo(const TitleRow& row, std::ostream* os) {
    *os << row.name;
}

class OoxmlDocumentTitle : public ::testing::TestWithParam<TitleRow> {
protected:
    TempDir dir;
};

// coreTitle, corePart and coreLinked are set before PptxDeckEntries builds the package, so the
// core part is written according to the row.
TEST_P(OoxmlDocumentTitle, ComesFromTheCoreProperties) {
    const TitleRow& row = GetParam();
    PptxDeck deck = OneSlide(PlacedShape("Slide text", ""));
    deck.coreTitle = row.title;
    deck.corePart = row.part;
    deck.coreLinked = row.linked;
    std::string path = dir.file("deck.pptx");
    WriteZip(path, PptxDeckEntries(deck));
    auto p = OpenPresentation(path);
    ASSERT_TRUE(p.ok()) << p.error();
    auto title = p.value()->documentTitle();
    ASSERT_TRUE(title.ok()) << title.error();
    EXPECT_EQ(title.value(), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Titles, OoxmlDocumentTitle, ::testing::ValuesIn(kTitles),
                         [](const auto& info) { return std::string(info.param.name); });

// expected lists the title, creator and created date in that order, as the rows show. An empty {}
// expects all three to be empty.
struct PropertiesRow {
    const char* name;
    std::optional<std::string> core; // the inner XML of docProps/core.xml; none for a package without it
    DocumentProperties expected;
};

// The created value keeps the calendar day as written, so 23:30 at −05:00 stays 2023-05-01. A
// value that is not a valid date or date-time empties only the date: NotADate keeps its creator.
// lastModifiedBy and modified are never taken. 2023-02-29 fails because 2023 is not a leap year,
// while 2024-02-29 is accepted.
const PropertiesRow kProperties[] = {
    {"AllThree",
     "<dc:title> Plan </dc:title><dc:creator>\n  Ana Lima\t</dc:creator>"
     "<dcterms:created xsi:type=\"dcterms:W3CDTF\">2023-05-01T10:00:00Z</dcterms:created>",
     {"Plan", "Ana Lima", "2023-05-01"}},
    {"NoCoreProperties", std::nullopt, {}},
    {"NoneOfThem", "<cp:lastModifiedBy>Bo Chen</cp:lastModifiedBy><dcterms:modified>2023-05-01</dcterms:modified>", {}},
    {"OffsetTakenAsWritten", "<dcterms:created>2023-05-01T23:30:00-05:00</dcterms:created>", {"", "", "2023-05-01"}},
    {"FractionAndOffset", "<dcterms:created>2023-05-01T00:15:00.25+02:00</dcterms:created>", {"", "", "2023-05-01"}},
    {"MinutesOnly", "<dcterms:created>2023-12-31T10:00Z</dcterms:created>", {"", "", "2023-12-31"}},
    {"DayOnly", "<dcterms:created> 2024-02-29 </dcterms:created>", {"", "", "2024-02-29"}},
    {"NotADate", "<dc:creator>Ana</dc:creator><dcterms:created>yesterday</dcterms:created>", {"", "Ana", ""}},
    {"NoSuchDay", "<dcterms:created>2023-02-29T10:00:00Z</dcterms:created>", {}},
    {"NoSuchHour", "<dcterms:created>2023-05-01T24:30:00Z</dcterms:created>", {}},
    {"MonthOnly", "<dcterms:created>2023-05</dcterms:created>", {}},
    {"SpaceForT", "<dcterms:created>2023-05-01 10:00:00Z</dcterms:created>", {}},
    {"TrailingText", "<dcterms:created>2023-05-01T10:00:00Zulu</dcterms:created>", {}},
};

void PrintTo(const PropertiesRow& row, std::ostream* os) {
    *os << row.name;
}

class OoxmlDocumentProperties : public ::testing::TestWithParam<PropertiesRow> {
protected:
    TempDir dir;
};

// When the row has core XML, the deck first gets an empty title so that PptxDeckEntries links a
// core part. PutEntry then overwrites that part with the row's XML, wrapped in a coreProperties
// root declaring the four namespaces the rows use.
TEST_P(OoxmlDocumentProperties, ComeFromTheCoreProperties) {
    const PropertiesRow& row = GetParam();
    PptxDeck deck = OneSlide(PlacedShape("Slide text", ""));
    if (row.core)
        deck.coreTitle = ""; // links a core part, replaced below
    std::vector<ZipEntry> entries = PptxDeckEntries(deck);
    if (row.core)
        PutEntry(entries, deck.corePart,
                 "<?xml version=\"1.0\"?><cp:coreProperties "
                 "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
                 "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
                 "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">" +
                     *row.core + "</cp:coreProperties>");
    std::string path = dir.file("deck.pptx");
    WriteZip(path, entries);
    auto p = OpenPresentation(path);
    ASSERT_TRUE(p.ok()) << p.error();
    auto properties = p.value()->documentProperties();
    ASSERT_TRUE(properties.ok()) << properties.error();
    EXPECT_EQ(properties.value(), row.expected);
    // documentTitle has to agree with the title in documentProperties, for example " Plan "
    // trimmed to "Plan" in AllThree.
    EXPECT_EQ(p.value()->documentTitle().value(), row.expected.title);
}

INSTANTIATE_TEST_SUITE_P(Properties, OoxmlDocumentProperties, ::testing::ValuesIn(kProperties),
                         [](const auto& info) { return std::string(info.param.name); });

// In a one-slide deck, slides 2 and 0 are both MissingSlide. After close, every read is NotOpen.
// The same entries are then reused with two parts cut short.
TEST(OoxmlDescribeFaults, SayWhatWentWrong) {
    TempDir dir;
    std::string path = dir.file("deck.pptx");
    PptxDeck deck = OneSlide(PlacedShape("Slide text", ""));
    deck.coreTitle = "Title";
    std::vector<ZipEntry> entries = PptxDeckEntries(deck);
    WriteZip(path, entries);
    auto p = OpenPresentation(path);
    ASSERT_TRUE(p.ok()) << p.error();
    EXPECT_EQ(p.value()->describeSlide(2).kind(), FailureKind::MissingSlide);
    EXPECT_EQ(p.value()->describeSlide(0).kind(), FailureKind::MissingSlide);
    // close is called on an opened presentation here, which is what makes the next three reads
    // fail as NotOpen instead of succeeding.
    p.value()->close();
    EXPECT_EQ(p.value()->describeSlide(1).kind(), FailureKind::NotOpen);
    EXPECT_EQ(p.value()->documentTitle().kind(), FailureKind::NotOpen);
    EXPECT_EQ(p.value()->documentProperties().kind(), FailureKind::NotOpen);

    // A slide part that is not XML fails the slide; core properties that are not XML fail the title.
    PutEntry(entries, "ppt/slides/slide1.xml", "<p:sld");
    PutEntry(entries, "docProps/core.xml", "<cp:coreProperties");
    WriteZip(path, entries);
    // The package still opens because ppt/presentation.xml is intact. The damage shows only when
    // the slide or the core part is read.
    p = OpenPresentation(path);
    ASSERT_TRUE(p.ok()) << p.error();
    EXPECT_EQ(p.value()->describeSlide(1).kind(), FailureKind::Damaged);
    EXPECT_EQ(p.value()->documentTitle().kind(), FailureKind::Damaged);
    EXPECT_EQ(p.value()->documentProperties().kind(), FailureKind::Damaged);
}

} // namespace
