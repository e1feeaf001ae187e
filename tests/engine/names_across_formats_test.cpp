// Where a name's words come from, on real decks of all three formats: each slide situation is built as a .pptx, a
// .ppt and an .odp with the fixture builders and planned by a real session, so the readers' descriptions and the
// rules of the modes and options are checked together, format by format.
#include "engine/rename_session.h"
#include "support/fixtures.h"
#include "support/odp_fixtures.h"
#include "support/ppt_fixtures.h"
#include "support/pptx_deck.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace deckwright;
using namespace deckwright::test;

namespace {

// Writes one deck to the given path; empty where the format cannot hold the situation.
using Builder = std::function<void(const std::string& path)>;
// A default-constructed std::function is empty; the test skips any format whose builder is empty.
const Builder kNotInThisFormat;

// ---- PresentationML ----

Builder Pptx(PptxDeck deck) {
    // The deck is captured by value, so the builder still writes it after the row that made it has
    // been copied or moved.
    return [deck](const std::string& path) { WriteZip(path, PptxDeckEntries(deck)); };
}

// Each tree string becomes one slide's shape tree, in order; an empty string gives a slide with no
// shapes.
PptxDeck PptxSlides(std::vector<std::string> trees) {
    PptxDeck deck;
    for (auto& t : trees) {
        deck.slides.emplace_back();
        deck.slides.back().tree = std::move(t);
    }
    return deck;
}

// ---- binary PowerPoint ----

// Placeholder types and shape property ids as the files write them.
constexpr std::uint8_t kTitlePh = 0x0D, kCenterTitlePh = 0x0F, kDatePh = 0x07;
constexpr std::uint16_t kPib = 0x4104, kDescription = 0x0381, kTableProperties = 0x039F;

std::string PptText(const std::u16string& text) {
    return ClientTextbox({TextBody(text)});
}
// The anchor is 500 wide and 80 tall from (left, top). The rows give a smaller top to the shape
// that sits higher on the slide.
std::string PptBox(const std::u16string& text, std::int32_t top, std::int32_t left = 40) {
    return ShapeWith(kTextBoxShape, kPlainShape, {ClientAnchor(top, left, left + 500, top + 80), PptText(text)});
}
// Same rectangle as a text box, but its client data carries a placeholder atom of the given type,
// which is how a title or date placeholder is marked.
std::string PptPlaceholder(std::uint8_t type, const std::u16string& text, std::int32_t top) {
    return ShapeWith(kRectangle, kPlainShape,
                     {ClientAnchor(top, 40, 640, top + 80), ClientData({PlaceholderAtom(0, type)}), PptText(text)});
}

// Rows fill this by position, for example Ppt({{""}, PptBox(...), true}), so the field order
// matters. The `= {}` defaults let a row stop after any field.
struct PptBuild {
    std::vector<std::string> slides = {}; // shapes per slide
    std::string masterShapes = {};
    bool followsMaster = false;    // slide 1 shows the master's own shapes
    std::string summaryTitle = {}; // the SummaryInformation title; no stream when empty
};

Builder Ppt(PptBuild build) {
    return [build](const std::string& path) {
        PptDeck deck;
        for (const auto& s : build.slides)
            deck.slides.push_back({s});
        deck.masterShapes = build.masterShapes;
        PptFile file = BuildPpt(deck);
        // The flag is set on slide index 0 before the streams are taken, so it reaches the saved
        // file.
        if (build.followsMaster)
            SetSlideFlags(file, 0, 1);
        auto streams = file.streams();
        // Without a title, no SummaryInformation stream is written at all, rather than one holding
        // an empty title.
        if (!build.summaryTitle.empty())
            streams.push_back({kSummaryStreamName, SummaryInformation(1252, StringValue(build.summaryTitle))});
        CfbImage(streams).save(path);
    };
}

// ---- OpenDocument ----

std::string At(const std::string& x, const std::string& y) {
    // The leading space lets the result be appended straight after an element name.
    return " svg:x=\"" + x + "\" svg:y=\"" + y + "\"";
}
// The text goes into a single paragraph of a text box inside the frame.
std::string OdpFrame(const std::string& attributes, const std::string& text) {
    return "<draw:frame" + attributes + "><draw:text-box><text:p>" + text + "</text:p></draw:text-box></draw:frame>";
}
// The presentation:class attribute is what marks a frame as a title, date-time or other
// placeholder.
std::string OdpPlaceholder(const std::string& cls, const std::string& at, const std::string& text) {
    return OdpFrame(" presentation:class=\"" + cls + "\"" + at, text);
}
std::string OdpMeta(const std::string& title) {
    // odp::kNamespaces sits right after the element name so the dc: and office: prefixes are
    // declared.
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-meta") + odp::kNamespaces +
           "><office:meta><dc:title>" + title + "</dc:title></office:meta></office:document-meta>";
}

// Pages on the master "Default", which holds the given drawings of its own; a meta.xml when a title is given.
Builder Odp(std::vector<std::string> pages, const std::string& masterDrawings = "", const std::string& title = "") {
    // Every page names the master "Default", and the styles part defines that master with
    // masterDrawings. This is how master text reaches slide 1.
    std::string presentation;
    for (const auto& p : pages)
        presentation += odp::Page(p, " draw:master-page-name=\"Default\"");
    auto entries = odp::OdpEntries(presentation, "<style:master-page style:name=\"Default\">" + masterDrawings +
                                                     "</style:master-page>");
    if (!title.empty())
        entries.push_back({"meta.xml", OdpMeta(title)});
    // The entries are built once, when Odp is called, and are captured by value to be written on
    // each call of the builder.
    return [entries](const std::string& path) { WriteZip(path, entries); };
}

// ---- the situations, with the same texts in every format ----

// Nine cells read row by row: eight words are the first two rows and two cells of the third.
const std::vector<std::vector<std::string>> kCells = {
    {"Region", "Q1", "Q2"}, {"North", "10", "20"}, {"South", "30", "40"}};
// The expected words stop at eight because each run caps the name at o.words = 8, so "40", the
// ninth cell, is left out.
const char* const kCellWords = "Region Q1 Q2 North 10 20 South 30";

std::string PptCell(const std::u16string& text, std::int32_t left, std::int32_t top) {
    return ShapeWith(kRectangle, kPlainShape, {ChildAnchor(left, top, left + 1000, top + 500), PptText(text)});
}
// A group of nine cell rectangles. Each cell is placed in the group's 3000 by 1500 child space at
// column × 1000 and row × 500, so reading order follows rows.
std::string PptTable() {
    const std::u16string cells[3][3] = {{u"Region", u"Q1", u"Q2"}, {u"North", u"10", u"20"}, {u"South", u"30", u"40"}};
    std::vector<std::string> members;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            members.push_back(PptCell(cells[r][c], c * 1000, r * 500));
    // The group's own properties carry kTableProperties, which is what sets this group apart from
    // an ordinary group of shapes.
    return GroupWith({0, 0, 3000, 1500},
                     {ClientAnchor(100, 100, 700, 400), ShapeProperties({{kTableProperties, 1, {}}}, true)}, members);
}
// One column element repeated three times declares the width, and each kCells row becomes a table
// row, so the cell order matches the other formats.
std::string OdpTable() {
    std::string t = "<draw:frame presentation:class=\"table\"" + At("1cm", "2cm") +
                    "><table:table><table:table-column table:number-columns-repeated=\"3\"/>";
    for (const auto& row : kCells) {
        t += "<table:table-row>";
        for (const auto& cell : row)
            t += "<table:table-cell><text:p>" + cell + "</text:p></table:table-cell>";
        t += "</table:table-row>";
    }
    return t + "</table:table></draw:frame>";
}

PptxDeck PptxSmartArt() {
    // The rel id on the slide must match the one the diagram frame names, or the data part holding
    // the node texts cannot be found.
    PptxDeck deck = PptxSlides({DiagramFrame("rIdDm")});
    deck.slides[0].rels = {{"rIdDm", "diagramData", "../diagrams/data1.xml"}};
    // The three node texts "Plan the launch", "Build" and "Ship" are the words both SmartArt rows
    // expect.
    deck.parts = {{"ppt/diagrams/data1.xml", DiagramDataPart({"Plan the launch", "Build", "Ship"})}};
    return deck;
}

PptxDeck PptxMasterText(bool shown) {
    PptxDeck deck = PptxSlides({""});
    // The master's text box sits far down the page, and the slide has no shapes of its own, so
    // this box is the only text.
    deck.masterTree = PlacedShape("Contoso confidential", Xfrm(500, 6000000));
    if (!shown)
        deck.slides[0].attributes = "showMasterSp=\"0\"";
    return deck;
}

PptxDeck PptxTitled(const std::string& title) {
    PptxDeck deck = PptxSlides({""});
    // The core document title is the slide-free source of words checked by the last two rows.
    deck.coreTitle = title;
    return deck;
}

// text is the expected words and from is where they came from. An empty text expects no name and
// an empty from.
struct Row {
    const char* situation;
    RenameMode mode;
    // lookInside and lookFurther are copied straight into the run options of the same names.
    bool lookInside, lookFurther;
    // Each format's builder, or kNotInThisFormat where that format cannot hold the situation.
    Builder pptx, ppt, odp;
    const char* text;
    const char* from;
};

// Rows a format cannot have: OpenDocument has no centred-title class (a title is a title), and neither it nor the
// binary format keeps SmartArt (PowerPoint saves a diagram there as plain shapes or a picture). A master page's
// drawings always show on an OpenDocument page, so its reader has no hidden row.
std::vector<Row> Rows() {
    // In these rows a title placeholder wins over a higher plain box. Without one, a date
    // placeholder is passed over for the box below it. A table or diagram gives words only with
    // look further or look inside. An empty slide 1 falls through to slide 3. The document title
    // "Presentation1" is not used, while "Board Review 2024" is.
    return {
        {"the title placeholder comes after a higher text box", RenameMode::Title, false, false,
         Pptx(PptxSlides({PlacedShape("Acme Corp", Xfrm(500, 100)) +
                          PlacedShape("Quarterly Results", Xfrm(500, 900), "type=\"title\"")})),
         Ppt({{PptBox(u"Acme Corp", 10) + PptPlaceholder(kTitlePh, u"Quarterly Results", 200)}}),
         Odp({OdpFrame(At("2cm", "0.5cm"), "Acme Corp") +
              OdpPlaceholder("title", At("2cm", "3cm"), "Quarterly Results")}),
         "Quarterly Results", "slide 1 title"},
        {"a centred title after a higher text box", RenameMode::Title, false, false,
         Pptx(PptxSlides({PlacedShape("Draft", Xfrm(500, 100)) +
                          PlacedShape("Annual Report\r2024", Xfrm(500, 900), "type=\"ctrTitle\"")})),
         Ppt({{PptBox(u"Draft", 10) + PptPlaceholder(kCenterTitlePh, u"Annual Report\r2024", 200)}}), kNotInThisFormat,
         "Annual Report 2024", "slide 1 title"},
        {"the title inside a group, below a text box", RenameMode::Title, false, false,
         Pptx(PptxSlides({PlacedShape("Confidential", Xfrm(500, 100)) +
                          GroupShape(PlacedShape("Grouped Title", Xfrm(0, 0, 1000, 500), "type=\"title\"") +
                                         PlacedShape("Beside", Xfrm(0, 600, 1000, 400)),
                                     500, 900, 1000, 1000, 0, 0, 1000, 1000)})),
         Ppt({{PptBox(u"Confidential", 10) +
               GroupWith(
                   {0, 0, 1000, 1000}, {ClientAnchor(200, 40, 640, 400)},
                   {ShapeWith(kRectangle, kPlainShape,
                              {ChildAnchor(0, 0, 1000, 500), ClientData({PlaceholderAtom(0, kTitlePh)}),
                               PptText(u"Grouped Title")}),
                    ShapeWith(kTextBoxShape, kPlainShape, {ChildAnchor(0, 600, 1000, 1000), PptText(u"Beside")})})}}),
         Odp({OdpFrame(At("2cm", "0.5cm"), "Confidential") + "<draw:g>" +
              OdpPlaceholder("title", At("2cm", "3cm"), "Grouped Title") + OdpFrame(At("2cm", "5cm"), "Beside") +
              "</draw:g>"}),
         "Grouped Title", "slide 1 title"},
        {"no title placeholder: a date box above the heading", RenameMode::Title, false, false,
         Pptx(PptxSlides({PlacedShape("1 March 2024", Xfrm(500, 100), "type=\"dt\" idx=\"10\"") +
                          PlacedShape("Project Falcon", Xfrm(500, 900))})),
         Ppt({{PptPlaceholder(kDatePh, u"1 March 2024", 10) + PptBox(u"Project Falcon", 200)}}),
         Odp({OdpPlaceholder("date-time", At("2cm", "0.5cm"), "1 March 2024") +
              OdpFrame(At("2cm", "3cm"), "Project Falcon")}),
         "Project Falcon", "slide 1 title"},
        {"a table-only slide has no title: look further reads its cells", RenameMode::Title, false, true,
         Pptx(PptxSlides({TableFrame(kCells, Xfrm(10, 20, 100, 100, "p"))})), Ppt({{PptTable()}}), Odp({OdpTable()}),
         kCellWords, "slide 1 groups, tables and diagrams"},
        {"a table-only slide read inside", RenameMode::FirstSlide, true, false,
         Pptx(PptxSlides({TableFrame(kCells, Xfrm(10, 20, 100, 100, "p"))})), Ppt({{PptTable()}}), Odp({OdpTable()}),
         kCellWords, "slide 1"},
        {"a table-only slide without options gives nothing", RenameMode::FirstSlide, false, false,
         Pptx(PptxSlides({TableFrame(kCells, Xfrm(10, 20, 100, 100, "p"))})), Ppt({{PptTable()}}), Odp({OdpTable()}),
         "", ""},
        {"a SmartArt-only slide has no title: look further reads the diagram", RenameMode::Title, false, true,
         Pptx(PptxSmartArt()), kNotInThisFormat, kNotInThisFormat, "Plan the launch Build Ship",
         "slide 1 groups, tables and diagrams"},
        {"a SmartArt-only slide read inside", RenameMode::FirstSlide, true, false, Pptx(PptxSmartArt()),
         kNotInThisFormat, kNotInThisFormat, "Plan the launch Build Ship", "slide 1"},
        {"a picture with alternative text", RenameMode::FirstSlide, false, true,
         Pptx(PptxSlides({PictureShape("Team photo on the bridge", "Photo", Xfrm(3, 4))})),
         Ppt({{ShapeWith(kPictureFrame, kPlainShape,
                         {ClientAnchor(50, 60, 300, 400),
                          ShapeProperties({{kPib, 1, {}}, {kDescription, 0, WideZ(u"Team photo on the bridge")}})})}}),
         Odp({"<draw:frame" + At("3cm", "4cm") +
              "><draw:image xlink:href=\"Pictures/a.png\"/><svg:desc>Team photo on the "
              "bridge</svg:desc></draw:frame>"}),
         "Team photo on the bridge", "slide 1 picture text"},
        {"the only text is a text box on the master", RenameMode::FirstSlide, false, true, Pptx(PptxMasterText(true)),
         Ppt({{""}, PptBox(u"Contoso confidential", 500), true}),
         Odp({""}, OdpFrame(At("1cm", "19cm"), "Contoso confidential")), "Contoso confidential", "slide 1 master text"},
        {"the master's text box, hidden by the slide", RenameMode::FirstSlide, false, true, Pptx(PptxMasterText(false)),
         Ppt({{""}, PptBox(u"Contoso confidential", 500), false}), kNotInThisFormat, "", ""},
        {"an empty slide 1 and a titled slide 3", RenameMode::FirstSlide, false, true,
         Pptx(PptxSlides({"", "", PlacedShape("Results and Next Steps", Xfrm(500, 900), "type=\"title\"")})),
         Ppt({{"", "", PptPlaceholder(kTitlePh, u"Results and Next Steps", 200)}}),
         Odp({"", "", OdpPlaceholder("title", At("2cm", "3cm"), "Results and Next Steps")}), "Results and Next Steps",
         "slide 3 title"},
        {"a document title a program wrote by itself", RenameMode::FirstSlide, false, true,
         Pptx(PptxTitled("Presentation1")), Ppt({{""}, "", false, "Presentation1"}), Odp({""}, "", "Presentation1"), "",
         ""},
        {"a document title of its own", RenameMode::FirstSlide, false, true, Pptx(PptxTitled("Board Review 2024")),
         Ppt({{""}, "", false, "Board Review 2024"}), Odp({""}, "", "Board Review 2024"), "Board Review 2024",
         "document title"},
    };
}

} // namespace

// Each row is planned once per format that has a builder, with the same options, so a difference
// between readers shows up as a failure traced to its situation and extension.
TEST(NamesAcrossFormats, WordsAndWhereTheyCameFrom) {
    TempDir dir;
    // The counter gives every deck its own file, deck1.pptx, deck2.ppt and so on, within the one
    // temporary folder.
    int planned = 0;
    for (const Row& row : Rows()) {
        const std::pair<const char*, const Builder*> formats[] = {
            {"pptx", &row.pptx}, {"ppt", &row.ppt}, {"odp", &row.odp}};
        for (const auto& [extension, build] : formats) {
            // The row's builder is empty here, meaning the format cannot hold the situation.
            if (!*build)
                continue;
            SCOPED_TRACE(std::string(row.situation) + " (." + extension + ")");
            const std::string path = dir.file("deck" + std::to_string(++planned) + "." + extension);
            (*build)(path);
            RunOptions o;
            o.mode = row.mode;
            // Eight words is the cap the expected texts are written for, kCellWords above all.
            o.words = 8;
            o.lookInside = row.lookInside;
            o.lookFurther = row.lookFurther;
            o.outputFolder = dir.path();
            // A dry run asked only to Plan computes the name without renaming the deck.
            o.dryRun = true;
            RenameSession session(o);
            FileOutcome r = session.run(path, RenameSession::Action::Plan);
            EXPECT_EQ(r.text, row.text);
            EXPECT_EQ(r.from, row.from);
            // A clean result must report no problems; otherwise the first cause is printed.
            EXPECT_TRUE(r.problems.empty()) << r.firstCause();
            // An empty expected text means the file must come out as NoText; any other text means
            // it must come out as Planned.
            EXPECT_EQ(r.kind, *row.text ? OutcomeKind::Planned : OutcomeKind::NoText);
        }
    }
}
