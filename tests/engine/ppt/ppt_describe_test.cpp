// The binary PowerPoint reader's whole-slide description (roles, positions, groups, tables, pictures, the master's
// own shapes) and the document title, on documents built in the test.
#include "formats/open_presentation.h"
#include "support/document_properties.h"
#include "support/fixtures.h"
#include "support/ppt_fixtures.h"
#include "support/slide_shapes.h"

#include <gtest/gtest.h>

#include <optional>

using namespace deckwright;
using namespace deckwright::test;

namespace {

// Placeholder types and shape property ids as the files write them.
constexpr std::uint8_t kMasterTitle = 0x01, kMasterBody = 0x02, kMasterFooter = 0x09, kDate = 0x07, kTitle = 0x0D,
                       kCenterTitle = 0x0F, kSubtitle = 0x10;
// These ids go first in each ShapeProperties entry below, next to a value and any complex bytes.
constexpr std::uint16_t kPib = 0x4104, kVertices = 0x0145, kName = 0x0380, kDescription = 0x0381,
                        kTableProperties = 0x039F;

// Wraps one text body in a client text box, which gives the shape its own text.
std::string Text(const std::u16string& text) {
    return ClientTextbox({TextBody(text)});
}
// Wraps one placeholder atom in client data. The position and type are those the case writes for
// that shape.
std::string Placeholder(std::int32_t position, std::uint8_t type) {
    return ClientData({PlaceholderAtom(position, type)});
}
// A table cell at (left, top) of its table's coordinates.
std::string Cell(const std::u16string& text, std::int32_t left, std::int32_t top) {
    // Each cell is 1000 wide and 500 tall in its table's coordinates, so cells at top 0 and top
    // 500 form two rows and cells at left 0 and left 1000 form two columns.
    return ShapeWith(kRectangle, kPlainShape, {ChildAnchor(left, top, left + 1000, top + 500), Text(text)});
}

// One line per item: kind, [role], @top,left, 'text', {members}, [cells by row], !failure kind.
std::string Show(const SlideItem& item) {
    // Both tables are indexed by the enum's integer value, so their order must match the
    // declarations of SlideItem::Kind and PlaceholderRole. Index 0 of the roles is None, and it is
    // never printed.
    static const char* const kKinds[] = {"Shape", "Group", "Table", "Diagram", "Chart", "Picture", "Other"};
    static const char* const kRoles[] = {"",     "Title",  "CenteredTitle", "Subtitle", "Body",
                                         "Date", "Footer", "SlideNumber",   "Header",   "Other"};
    std::string s = kKinds[static_cast<int>(item.kind)];
    if (item.role != PlaceholderRole::None)
        s += std::string("[") + kRoles[static_cast<int>(item.role)] + "]";
    // The position is printed only when both coordinates are present, so an unanchored picture
    // prints as "Picture ''".
    if (item.top && item.left)
        s += " @" + std::to_string(*item.top) + "," + std::to_string(*item.left);
    // Only shapes and pictures print their text; for a picture the text is its description.
    if (item.kind == SlideItem::Kind::Shape || item.kind == SlideItem::Kind::Picture)
        s += " '" + item.text + "'";
    // Marks a shape that has no text frame, such as a shape whose record failed to read.
    if (item.kind == SlideItem::Kind::Shape && !item.hasTextFrame)
        s += " no-frame";
    // Members print recursively, so nested groups print as nested braces.
    if (item.kind == SlideItem::Kind::Group) {
        s += " {";
        for (std::size_t i = 0; i < item.members.size(); ++i)
            s += (i ? "; " : "") + Show(item.members[i]);
        s += "}";
    }
    // Rows are joined by " / " and cells within a row by "|", so a two-by-two table prints as
    // [A1|B1 / A2|B2].
    if (item.kind == SlideItem::Kind::Table) {
        s += " [";
        for (std::size_t r = 0; r < item.cells.size(); ++r) {
            s += r ? " / " : "";
            for (std::size_t c = 0; c < item.cells[r].size(); ++c)
                s += (c ? "|" : "") + item.cells[r][c];
        }
        s += "]";
    }
    // Every failure kind other than Damaged prints the same "!other", so tests that need TooLarge
    // check failure->kind directly.
    if (item.failure)
        s += item.failure->kind == FailureKind::Damaged ? " !damaged" : " !other";
    return s;
}

std::vector<std::string> Show(const std::vector<SlideItem>& items) {
    std::vector<std::string> out;
    for (const auto& item : items)
        out.push_back(Show(item));
    return out;
}

class PptDescribe : public ::testing::Test {
protected:
    // Each call writes a new file, deck1.ppt, deck2.ppt and so on, so a test that opens several
    // documents never overwrites one already open. On an open error it records a non-fatal failure
    // and returns nullptr, which the callers stop on with ASSERT_TRUE.
    std::unique_ptr<Presentation> open(const std::vector<CfbStreamSpec>& streams) {
        std::string path = dir.file("deck" + std::to_string(++m_files) + ".ppt");
        CfbImage(streams).save(path);
        auto p = OpenPresentation(path);
        EXPECT_TRUE(p.ok()) << (p.ok() ? "" : p.error());
        return p.ok() ? std::move(p.value()) : nullptr;
    }
    TempDir dir;

private:
    int m_files = 0;
};

// The master behind every slide below: placeholders give places to slide placeholders without their own; the
// text box and the logo show on slides that follow the master's objects; an empty box and a deleted shape do not.
const std::string kMasterShapes =
    ShapeWith(kRectangle, kPlainShape,
              {ClientAnchor(40, 30, 700, 120), Placeholder(0, kMasterTitle), Text(u"Click to edit title")}) +
    ShapeWith(kRectangle, kPlainShape, {ClientAnchor(150, 30, 700, 500), Placeholder(1, kMasterBody)}) +
    ShapeWith(kRectangle, kPlainShape, {ClientAnchor(520, 300, 500, 540), Placeholder(2, kMasterFooter)}) +
    ShapeWith(kTextBoxShape, kPlainShape, {ClientAnchor(500, 20, 200, 530), Text(u"Contoso confidential")}) +
    ShapeWith(kPictureFrame, kPlainShape,
              {ClientAnchor(10, 600, 700, 60), ShapeProperties({{kPib, 1, {}}, {kDescription, 0, WideZ(u"Logo")}})}) +
    ShapeWith(kTextBoxShape, kPlainShape, {ClientAnchor(300, 20, 200, 330)}) +
    ShapeWith(kTextBoxShape, kPlainShape | kDeletedFlag, {ClientAnchor(0, 0, 10, 10), Text(u"Gone")});

// These are the master's plain text box and logo in the master's drawing order, printed @top,left
// from the first two ClientAnchor values. The master's placeholders are not listed among inherited
// items.
const std::vector<std::string> kMasterShown = {"Shape @500,20 'Contoso confidential'", "Picture @10,600 'Logo'"};

// One slide of the shared deck. followsMaster sets the slide's flag word to 1, items are the
// expected top-level lines, and inherited are the expected lines for master shapes shown on the
// slide.
struct SlideCase {
    const char* name;
    PptSlide slide;
    bool followsMaster;
    std::vector<std::string> items;
    std::vector<std::string> inherited;
};

} // namespace

TEST_F(PptDescribe, SlidesDescribedWhole) {
    // Worked check of the group case: the outer anchor spans left 100 to 600 and top 200 to 700,
    // which is 500 by 500 over 1000 by 1000 units, so each unit is 0.5. The title's child anchor
    // (left 400, top 200) lands at top 200+100=300 and left 100+200=300. The inner group (0..100
    // units over 200 by 200) doubles each unit, so Nested at (50,50) lands at top 500+100=600 and
    // left 100+100=200. In the table case, the two groups whose table property has value 1 read as
    // tables, one in each property table (the trailing true picks the other table). The cells are
    // sorted by top, then left, and the line is dropped. The third group, with value 2, stays a
    // group.
    const std::vector<SlideCase> cases = {
        {"a title placeholder after a text box keeps its role and its slide-list text",
         {TextBoxShape(u"Draft") +
              ShapeWith(kRectangle, kPlainShape,
                        {ClientAnchor(100, 50, 600, 150), Placeholder(0, kTitle), ClientTextbox({OutlineTextRef(0)})}),
          TextBody(u"Agenda", 0),
          {kTitle}},
         false,
         {"Shape 'Draft'", "Shape[Title] @100,50 'Agenda'"},
         {}},
        {"a centred title and a subtitle without anchors take the master's title and body places",
         {ShapeWith(kRectangle, kPlainShape, {Placeholder(0, kCenterTitle)}) +
              ShapeWith(kRectangle, kPlainShape, {Placeholder(1, kSubtitle), Text(u"Q4 2021")}),
          TextBody(u"Annual report", 6),
          {kCenterTitle, kSubtitle}},
         false,
         {"Shape[CenteredTitle] @40,30 'Annual report'", "Shape[Subtitle] @150,30 'Q4 2021'"},
         {}},
        {"a title inside a group, and a group inside that, are placed through each group's coordinates",
         {GroupWith(
              {0, 0, 1000, 1000}, {ClientAnchor(200, 100, 600, 700)},
              {ShapeWith(kRectangle, kPlainShape,
                         {ChildAnchor(400, 200, 800, 400), Placeholder(0, kTitle), Text(u"Grouped title")}),
               GroupWith({0, 0, 100, 100}, {ChildAnchor(0, 600, 400, 1000)},
                         {ShapeWith(kTextBoxShape, kPlainShape, {ChildAnchor(50, 50, 100, 100), Text(u"Nested")})})}) +
          ShapeWith(kTextBoxShape, kPlainShape, {ClientAnchor(800, 100, 600, 900), Text(u"After")})},
         false,
         {"Group @200,100 {Shape[Title] @300,300 'Grouped title'; Group @500,100 {Shape @600,200 'Nested'}}",
          "Shape @800,100 'After'"},
         {}},
        {"no title: a date box (short anchor) above the heading",
         {ShapeWith(kRectangle, kPlainShape,
                    {ClientAnchor(20, 500, 700, 60, true), Placeholder(2, kDate), Text(u"12/03/2021")}) +
          ShapeWith(kTextBoxShape, kPlainShape, {ClientAnchor(80, 40, 600, 140), Text(u"Budget review")})},
         false,
         {"Shape[Date] @20,500 '12/03/2021'", "Shape @80,40 'Budget review'"},
         {}},
        {"tables flagged in either property table read row by row by their anchors; without the flag a group",
         {GroupWith({0, 0, 2000, 1000},
                    {ClientAnchor(100, 100, 1100, 600), ShapeProperties({{kTableProperties, 1, {}}}, true)},
                    {Cell(u"B2", 1000, 500), Cell(u"A1", 0, 0),
                     ShapeWith(kLineShape, kPlainShape, {ChildAnchor(0, 500, 2000, 500)}), Cell(u"B1", 1000, 0),
                     Cell(u"A2", 0, 500)}) +
          GroupWith({0, 0, 1000, 500}, {ClientAnchor(700, 100, 600, 750), ShapeProperties({{kTableProperties, 1, {}}})},
                    {Cell(u"Only", 0, 0)}) +
          GroupWith({0, 0, 1000, 500},
                    {ClientAnchor(800, 100, 1100, 850), ShapeProperties({{kTableProperties, 2, {}}}, true)},
                    {Cell(u"Loose", 0, 0)})},
         false,
         {"Table @100,100 [A1|B1 / A2|B2]", "Table @700,100 [Only]", "Group @800,100 {Shape @800,100 'Loose'}"},
         {}},
        {"pictures give their description, after other complex properties; an OLE frame is no picture",
         {ShapeWith(kPictureFrame, kPlainShape,
                    {ClientAnchor(50, 60, 300, 400),
                     ShapeProperties({{kPib, 1, {}},
                                      // an array sized without its 6-byte header, as some writers save it
                                      {kVertices, 8, U16(2) + U16(2) + U16(4) + std::string(8, '\x01')},
                                      {kName, 0, WideZ(u"Picture 3")},
                                      {kDescription, 0, WideZ(u"Sales chart 2021")}})}) +
          ShapeWith(kPictureFrame, kPlainShape, {ShapeProperties({{kPib, 2, {}}})}) +
          ShapeWith(kPictureFrame, kPlainShape | kOleFlag, {ShapeProperties({{kPib, 3, {}}})})},
         false,
         {"Picture @50,60 'Sales chart 2021'", "Picture ''", "Other"},
         {}},
        {"a slide that follows the master shows the master's text box and logo",
         {ShapeWith(kTextBoxShape, kPlainShape, {ClientAnchor(100, 40, 600, 200), Text(u"Roadmap")})},
         true,
         {"Shape @100,40 'Roadmap'"},
         kMasterShown},
        {"the same slide with the master's objects hidden",
         {ShapeWith(kTextBoxShape, kPlainShape, {ClientAnchor(100, 40, 600, 200), Text(u"Roadmap")})},
         false,
         {"Shape @100,40 'Roadmap'"},
         {}},
    };
    // All cases share one deck and one master, so case i is slide i+1.
    PptDeck deck;
    deck.masterShapes = kMasterShapes;
    for (const auto& c : cases)
        deck.slides.push_back(c.slide);
    PptFile file = BuildPpt(deck);
    for (std::size_t i = 0; i < cases.size(); ++i)
        SetSlideFlags(file, i, cases[i].followsMaster ? 1 : 0);
    auto p = open(file.streams());
    ASSERT_TRUE(p);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // Slides are numbered from 1.
        const int n = static_cast<int>(i + 1);
        auto d = p->describeSlide(n);
        ASSERT_TRUE(d.ok()) << d.error();
        EXPECT_EQ(Show(d->items), cases[i].items);
        EXPECT_EQ(Show(d->inherited), cases[i].inherited);
        // The top-level items are the shapes the shape-by-shape reads count, with the same frames and texts.
        std::vector<Shape> shapes;
        // This mirrors ShapesOf's convention, which gives the text only where there is a frame, so
        // describeSlide and the shape-by-shape reads must agree item for item.
        for (const SlideItem& item : d->items)
            shapes.push_back({item.hasTextFrame, item.hasTextFrame ? item.text : ""});
        EXPECT_EQ(shapes, ShapesOf(*p, n));
    }
}

TEST_F(PptDescribe, AShapeThatCannotBeReadFailsAlone) {
    // Client data written as an atom whose record runs past it: the slide's other shapes still come back.
    const std::string broken = Atom(0xF011, Atom(0x0BC3, U32(0) + U32(13)).substr(0, 10));
    // Groups written as atoms escape the check of the record tree's nesting; the description stops at the bound.
    std::string deep = TextBoxShape(u"Deep");
    // Two hundred levels of group records, deeper than the reader's nesting bound.
    for (int i = 0; i < 200; ++i)
        deep = Atom(0xF003, deep);
    PptDeck deck;
    deck.slides = {{TextBoxShape(u"Before") + ShapeWith(kRectangle, kPlainShape, {broken}) + TextBoxShape(u"After")},
                   {deep + TextBoxShape(u"Shallow")}};
    auto p = open(BuildPpt(deck).streams());
    ASSERT_TRUE(p);
    // The broken shape keeps its place between its neighbours, as a frameless shape marked
    // damaged, instead of failing the whole slide.
    auto d = p->describeSlide(1);
    ASSERT_TRUE(d.ok()) << d.error();
    EXPECT_EQ(Show(d->items),
              (std::vector<std::string>{"Shape 'Before'", "Shape '' no-frame !damaged", "Shape 'After'"}));

    auto nested = p->describeSlide(2);
    ASSERT_TRUE(nested.ok()) << nested.error();
    ASSERT_EQ(nested->items.size(), 2u);
    EXPECT_EQ(Show(nested->items[1]), "Shape 'Shallow'");
    const SlideItem* group = &nested->items[0];
    // Walks down single-member groups until an item carries a failure. The ASSERT below proves the
    // bound is hit before the bottom text box is reached.
    while (!group->failure && group->members.size() == 1)
        group = &group->members[0];
    ASSERT_TRUE(group->failure);
    EXPECT_EQ(group->failure->kind, FailureKind::TooLarge);

    // The deck has two slides, so slide 3 is missing. After close, every query reports NotOpen
    // instead of reading.
    EXPECT_EQ(p->describeSlide(3).kind(), FailureKind::MissingSlide);
    p->close();
    EXPECT_EQ(p->describeSlide(1).kind(), FailureKind::NotOpen);
    EXPECT_EQ(p->documentTitle().kind(), FailureKind::NotOpen);
}

TEST_F(PptDescribe, DocumentTitleFromTheSummaryInformation) {
    // Overwriting the first byte leaves a stream whose header no longer reads, and the title must
    // then be empty, not an error.
    std::string badOrder = SummaryInformation(1252, StringValue("Deck"));
    badOrder[0] = 'x';
    // Cutting the last 12 bytes leaves the title's declared length running past the stream's end.
    std::string cutShort = SummaryInformation(1252, StringValue("A title longer than what is left"));
    cutShort.resize(cutShort.size() - 12);
    // Each pair is a summary stream (none for nullopt) and the title expected in UTF-8. Code page
    // 1252 bytes are converted and surrounding spaces, tabs and line ends are trimmed. A 1200
    // string is UTF-16 with its NUL dropped, a wide value needs no code page, and 65001 bytes pass
    // as they are. Under 1251 plain ASCII still comes back while other bytes give "".
    const std::vector<std::pair<std::optional<std::string>, std::string>> cases = {
        {std::nullopt, ""},
        {SummaryInformation(1252, StringValue(" \t Caf\xE9 \x93plan\x94\r\n")),
         "Caf\xC3\xA9 \xE2\x80\x9Cplan\xE2\x80\x9D"},
        {SummaryInformation(1200, StringValue(Utf16(u"\u03A9mega") + std::string(1, '\0'))), "\xCE\xA9mega"},
        {SummaryInformation(std::nullopt, WideStringValue(u"Wide title ")), "Wide title"},
        {SummaryInformation(65001, StringValue("\xE2\x82\xAC plan")), "\xE2\x82\xAC plan"},
        {SummaryInformation(1251, StringValue("Plain")), "Plain"},
        {SummaryInformation(1251, StringValue("\xCF\xEB\xE0\xED")), ""}, // a code page not known here
        {SummaryInformation(1252, ""), ""},                              // no title property
        {badOrder, ""},
        {cutShort, ""},
    };
    PptDeck deck;
    deck.slides = {{TextBoxShape(u"Only slide")}};
    const PptFile file = BuildPpt(deck);
    for (const auto& [stream, title] : cases) {
        SCOPED_TRACE(title);
        auto streams = file.streams();
        // Without a summary stream the title is empty, and documentTitle still succeeds.
        if (stream)
            streams.push_back({kSummaryStreamName, *stream});
        auto p = open(streams);
        ASSERT_TRUE(p);
        auto got = p->documentTitle();
        ASSERT_TRUE(got.ok()) << got.error();
        EXPECT_EQ(got.value(), title);
        // Whatever the summary stream holds, the slide text must still read.
        EXPECT_EQ(p->shapeText(1, 1).value(), "Only slide");
    }
}

TEST_F(PptDescribe, DocumentPropertiesFromTheSummaryInformation) {
    // These are property ids within the summary set, and the two constants are FILETIME values,
    // counted in 100-nanosecond ticks.
    constexpr std::uint32_t kCodePage = 1, kTitle = 2, kAuthor = 4, kCreated = 12;
    constexpr std::uint64_t kMay1st2023At10 = 133274088000000000, kMarch1st2024 = 133537248000000000;
    // A code-page value is a 16-bit integer property (type 2), padded so that type and value each
    // fill four bytes.
    auto codePage = [](std::uint16_t page) { return U16(0x0002) + U16(0) + U16(page) + U16(0); };
    const std::string plan = StringValue("Plan");
    const std::string may1st = FileTimeValue(kMay1st2023At10);
    std::string createdCut = SummaryInformation({{kTitle, plan}, {kCreated, may1st}});
    // Removing 4 bytes cuts the last property, the 8-byte creation time, in half.
    createdCut.resize(createdCut.size() - 4);
    std::string notASet = SummaryInformation({{kTitle, plan}, {kAuthor, StringValue("Ana")}});
    // Changing the second byte leaves a stream that no longer reads as a property set, so every
    // field is empty.
    notASet[1] = 'x';
    struct Case {
        const char* name;
        std::optional<std::string> stream;
        DocumentProperties expected;
    };
    // Each field reads on its own: a bad or mistyped author leaves the title and date intact. A
    // creation time of zero, or one past year 9999, gives no date. One tick before 1 March 2024
    // still falls on 29 February.
    const Case cases[] = {
        {"all three",
         SummaryInformation({{kCodePage, codePage(1252)},
                             {kTitle, plan},
                             {kAuthor, StringValue(" Ana L\xF3pez\r\n")},
                             {kCreated, may1st}}),
         {"Plan", "Ana L\xC3\xB3pez", "2023-05-01"}},
        {"no stream", std::nullopt, {}},
        {"the code page alone", SummaryInformation({{kCodePage, codePage(1252)}}), {}},
        {"a wide author in a UTF-8 set",
         SummaryInformation({{kCodePage, codePage(65001)},
                             {kAuthor, WideStringValue(u"\u03A9mega ")},
                             {kTitle, StringValue("\xE2\x82\xAC plan")}}),
         {"\xE2\x82\xAC plan", "\xCE\xA9mega", ""}},
        {"the last instant of a leap day",
         SummaryInformation({{kCreated, FileTimeValue(kMarch1st2024 - 1)}}),
         {"", "", "2024-02-29"}},
        {"the first of the next day",
         SummaryInformation({{kCreated, FileTimeValue(kMarch1st2024)}}),
         {"", "", "2024-03-01"}},
        {"no time set", SummaryInformation({{kCreated, FileTimeValue(0)}}), {}},
        {"past the year 9999", SummaryInformation({{kCreated, FileTimeValue(~std::uint64_t{0})}}), {}},
        {"values of other types",
         SummaryInformation(
             {{kTitle, plan}, {kAuthor, U16(0x0003) + U16(0) + U32(7)}, {kCreated, StringValue("2023-05-01")}}),
         {"Plan", "", ""}},
        {"an author longer than the stream",
         SummaryInformation(
             {{kTitle, plan}, {kAuthor, U16(0x001E) + U16(0) + U32(0xFFFF) + "Ana"}, {kCreated, may1st}}),
         {"Plan", "", "2023-05-01"}},
        {"an author longer than any stream",
         SummaryInformation({{kAuthor, U16(0x001F) + U16(0) + U32(0xFFFFFFFF) + "A"}, {kCreated, may1st}}),
         {"", "", "2023-05-01"}},
        {"a creation time cut short", createdCut, {"Plan", "", ""}},
        {"not a property set", notASet, {}},
    };
    PptDeck deck;
    deck.slides = {{TextBoxShape(u"Only slide")}};
    const PptFile file = BuildPpt(deck);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto streams = file.streams();
        if (c.stream)
            streams.push_back({kSummaryStreamName, *c.stream});
        auto p = open(streams);
        ASSERT_TRUE(p);
        auto got = p->documentProperties();
        ASSERT_TRUE(got.ok()) << got.error();
        // The property comparison covers all three fields at once.
        EXPECT_EQ(got.value(), c.expected);
        // documentTitle must agree with the title inside documentProperties for every stream.
        EXPECT_EQ(p->documentTitle().value(), c.expected.title);
        EXPECT_EQ(p->shapeText(1, 1).value(), "Only slide");
    }
}
