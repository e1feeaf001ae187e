// Whole-slide descriptions and the document title of OpenDocument presentations built in the test.
#include "formats/open_presentation.h"
#include "support/document_properties.h"
#include "support/fixtures.h"
#include "support/odp_fixtures.h"
#include "support/slide_shapes.h"

#include <gtest/gtest.h>

#include <optional>

using namespace deckwright;
using namespace deckwright::test;
using namespace deckwright::test::odp;

namespace {

// A description as lines, one per item, members and rows indented below their item:
//   kind[role] @top,left "text" !failure-kind
std::string Escaped(const std::string& text) {
    // Writes each paragraph break as the two characters backslash and r, and each line break as
    // backslash and v, and copies every other character unchanged. This keeps each expected
    // description below on one readable line. For example, the paragraphs "Agenda" and "Later"
    // print as Agenda\rLater.
    std::string out;
    for (char c : text)
        out += c == '\r' ? std::string("\\r") : c == '\v' ? std::string("\\v") : std::string(1, c);
    return out;
}

// Gives the word that starts an item's line. The return after the switch covers a value outside
// the listed enumerators, so printing never falls off the end.
const char* KindName(SlideItem::Kind k) {
    switch (k) {
    case SlideItem::Kind::Shape:
        return "shape";
    case SlideItem::Kind::Group:
        return "group";
    case SlideItem::Kind::Table:
        return "table";
    case SlideItem::Kind::Diagram:
        return "diagram";
    case SlideItem::Kind::Chart:
        return "chart";
    case SlideItem::Kind::Picture:
        return "picture";
    case SlideItem::Kind::Other:
        return "other";
    }
    return "?";
}

// Gives the suffix printed right after the kind. None gives an empty suffix, so an item with no
// role prints as just "shape". The cases expect a presentation:class of "outline" to show as
// [body], "page-number" as [number], and an unrecognised class as [other].
const char* RoleName(PlaceholderRole r) {
    switch (r) {
    case PlaceholderRole::None:
        return "";
    case PlaceholderRole::Title:
        return "[title]";
    case PlaceholderRole::CenteredTitle:
        return "[ctitle]";
    case PlaceholderRole::Subtitle:
        return "[subtitle]";
    case PlaceholderRole::Body:
        return "[body]";
    case PlaceholderRole::Date:
        return "[date]";
    case PlaceholderRole::Footer:
        return "[footer]";
    case PlaceholderRole::SlideNumber:
        return "[number]";
    case PlaceholderRole::Header:
        return "[header]";
    case PlaceholderRole::Other:
        return "[other]";
    }
    return "[?]";
}

// Only Damaged and TooLarge get names of their own; every other failure kind prints alike. The
// per-item failures these cases expect are only those two.
const char* FailureName(FailureKind k) {
    switch (k) {
    case FailureKind::Damaged:
        return "damaged";
    case FailureKind::TooLarge:
        return "too-large";
    default:
        return "other-failure";
    }
}

// Appends one line for the item, then one line per table row, then each member through a recursive
// call with two more spaces of indent. That is how nested groups print as an indented tree.
void Print(const SlideItem& it, const std::string& indent, std::string& out) {
    out += indent + KindName(it.kind) + RoleName(it.role);
    // The position prints when either coordinate is present, with top first and a missing one
    // shown as "-". For example, a frame at svg:x 2cm and svg:y 1cm reads as 1000 hundredths of a
    // millimetre down and 2000 across, and prints as "@1000,2000".
    if (it.top || it.left)
        out += " @" + (it.top ? std::to_string(*it.top) : "-") + "," + (it.left ? std::to_string(*it.left) : "-");
    // Text is quoted whenever the item has a text frame, even if the text is empty. So an empty
    // title placeholder prints "" while a line shape prints no quotes at all.
    if (it.hasTextFrame || !it.text.empty())
        out += " \"" + Escaped(it.text) + "\"";
    if (it.failure)
        out += std::string(" !") + FailureName(it.failure->kind);
    out += "\n";
    // Each row line starts with the item's indent plus one space, and each cell adds " |" before
    // its text. A top-level table row of Region and Sales therefore prints as "  |Region |Sales".
    // An empty or covered cell leaves a bare "|".
    for (const auto& row : it.cells) {
        out += indent + " ";
        for (const auto& cell : row)
            out += " |" + Escaped(cell);
        out += "\n";
    }
    for (const auto& m : it.members)
        Print(m, indent + "  ", out);
}

// The slide's own items print first. Items drawn on the slide's master follow under an
// "inherited:" line, which is left out when there are none, as for an empty master or a page
// naming no master.
std::string Printed(const SlideDescription& d) {
    std::string out;
    for (const auto& it : d.items)
        Print(it, "", out);
    if (!d.inherited.empty()) {
        out += "inherited:\n";
        for (const auto& it : d.inherited)
            Print(it, "", out);
    }
    return out;
}

// Writes svg:x before svg:y, while the printed position puts y first. So At("2cm", "1cm") comes
// out as "@1000,2000".
std::string At(const std::string& x, const std::string& y) {
    return " svg:x=\"" + x + "\" svg:y=\"" + y + "\"";
}

// Wraps paragraphs in a text box inside a frame. The description therefore gives such a frame a
// text frame and kind "shape".
std::string Frame(const std::string& attributes, const std::string& paragraphs) {
    return "<draw:frame" + attributes + "><draw:text-box>" + paragraphs + "</draw:text-box></draw:frame>";
}

// Builds one paragraph in a frame of the given presentation:class. An empty attributes string
// leaves the placeholder without a position of its own, so it can take its master's position.
std::string Placeholder(const std::string& cls, const std::string& attributes, const std::string& text) {
    return Frame(" presentation:class=\"" + cls + "\"" + attributes, "<text:p>" + text + "</text:p>");
}

// Leaves out the chart:title element when the title is empty. This gives a bar chart whose
// description prints "chart" with no text at all.
std::string ChartObject(const std::string& title) {
    return "<office:body><office:chart><chart:chart chart:class=\"chart:bar\">" +
           (title.empty() ? "" : "<chart:title><text:p>" + title + "</text:p></chart:title>") +
           "<chart:plot-area/></chart:chart></office:chart></office:body>";
}

// Builds a complete content part for an embedded object. The object's body decides whether it
// reads as a chart or as "other".
std::string ObjectContent(const std::string& body) {
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content") + kNamespaces + ">" +
           body + "</office:document-content>";
}

// Builds a complete meta.xml part around the given metadata elements; the inner part may be
// deliberately cut off.
std::string Meta(const std::string& inner) {
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-meta") + kNamespaces +
           "><office:meta>" + inner + "</office:meta></office:document-meta>";
}

// Takes the first list by value and appends copies of the second, to add object or metadata parts
// to a package built by OdpEntries.
std::vector<ZipEntry> With(std::vector<ZipEntry> entries, const std::vector<ZipEntry>& more) {
    entries.insert(entries.end(), more.begin(), more.end());
    return entries;
}

// A master page with positioned placeholders and drawings of its own.
const std::string kMaster =
    "<style:master-page style:name=\"Default\">" + Placeholder("title", At("2cm", "1cm"), "Click to edit") +
    Placeholder("outline", At("2cm", "4cm"), "Outline") + Placeholder("date-time", At("1cm", "18cm"), "") +
    Placeholder("page-number", At("20cm", "18cm"), "<text:page-number>&lt;number&gt;</text:page-number>") +
    // The master's own drawings: a company line (its field a stand-in), a logo, a group, and an empty outline.
    Frame(At("1cm", "19cm"), "<text:p>ACME Corp <text:page-number>&lt;number&gt;</text:page-number></text:p>") +
    "<draw:frame" + At("25cm", "0.5cm") + "><draw:image xlink:href=\"Pictures/logo.png\"/><svg:title>Logo</svg:title>" +
    "</draw:frame><draw:rect" + At("0cm", "0cm") + "/>" + "</style:master-page>";

// Opens built packages from files in a temporary directory, counting files so that each open
// writes a new name.
class OdpDescribe : public ::testing::Test {
protected:
    // The counter gives every call its own file name. A presentation from an earlier call, which
    // may still read its file lazily, is then never overwritten by a later one. A failed open is
    // recorded as a test failure and returns nullptr, which the callers' ASSERT_TRUE turns into a
    // stop.
    std::unique_ptr<Presentation> open(const std::vector<ZipEntry>& entries) {
        std::string path = dir.file("deck" + std::to_string(++files) + ".odp");
        WriteZip(path, entries);
        auto p = OpenPresentation(path);
        EXPECT_TRUE(p.ok()) << (p.ok() ? "" : p.error());
        return p.ok() ? std::move(p.value()) : nullptr;
    }
    // Same as open, but writes the bytes unzipped under a .fodp name, so the reader has to find
    // the type from the XML itself.
    std::unique_ptr<Presentation> openFlat(const std::string& bytes) {
        std::string path = dir.file("deck" + std::to_string(++files) + ".fodp");
        WriteFile(path, bytes);
        auto p = OpenPresentation(path);
        EXPECT_TRUE(p.ok()) << (p.ok() ? "" : p.error());
        return p.ok() ? std::move(p.value()) : nullptr;
    }
    TempDir dir;
    int files = 0;
};

} // namespace

// Each case describes one slide and compares the printed form. It then checks that the description
// agrees with the shape-by-shape reads of the same slide.
TEST_F(OdpDescribe, SlidesDescribedWhole) {
    // Inherited items come only from the master's plain frame and its picture. Its placeholders
    // and its empty rectangle never appear under "inherited:".
    const std::string master = kMaster;
    // Attaches the Default master. The second case's page carries no master name, and its
    // description has no inherited section.
    const std::string onDefault = " draw:master-page-name=\"Default\"";
    // In the first case every unit lands on hundredths of a millimetre: 1in, 72pt, 6pc and 96px
    // all read as 2540. A y of ".5cm" and an x of "-0.5cm" give "@500,-500". The line from
    // (5cm,4cm) to (3cm,6cm) is expected at "@4000,3000", the smaller y and the smaller x.
    struct Case {
        std::string name;
        std::vector<ZipEntry> entries;
        // Slides are numbered from 1. The seventh case reads slide 2 to check that its own master,
        // not Default, supplies the title's position and the inherited items.
        int slide;
        // In the group case, translate (1cm 2cm) moves the title at (1cm,1cm) to "@3000,2000" and
        // the inner rectangle at (3cm,5cm) to "@7000,4000". Each group is expected at the top and
        // left of its members. The rotated frame prints "@6000,4000", from its translation alone.
        std::string expected;
    } cases[] = {
        {"the title placeholder need not come first; every unit of length converts",
         OdpEntries(Page(Frame(At("1in", "72pt"), "<text:p>Agenda</text:p><text:p>Later</text:p>") +
                             Placeholder("title", At("20mm", "3cm"), "Quarterly <text:s/>results") +
                             Placeholder("subtitle", At("6pc", "96px"), "Draft") +
                             Placeholder("outline", At("-0.5cm", ".5cm"), "Point<text:line-break/>two") +
                             "<draw:custom-shape" + At("1cm", "2cm") +
                             "><text:p>Star</text:p></draw:custom-shape><draw:line svg:x1=\"5cm\" svg:y1=\"4cm\" "
                             "svg:x2=\"3cm\" svg:y2=\"6cm\"/>",
                         onDefault),
                    master),
         1,
         "shape @2540,2540 \"Agenda\\rLater\"\n"
         "shape[title] @3000,2000 \"Quarterly  results\"\n"
         "shape[subtitle] @2540,2540 \"Draft\"\n"
         "shape[body] @500,-500 \"Point\\vtwo\"\n"
         "shape @2000,1000 \"Star\"\n"
         "other @4000,3000\n"
         "inherited:\n"
         "shape @19000,1000 \"ACME Corp \"\n"
         "picture @500,25000 \"Logo\"\n"},
        {"a title inside a group, moved by the group's transform; a rotated shape placed by its own",
         OdpEntries(Page("<draw:g draw:transform=\"translate (1cm 2cm)\">" +
                         Placeholder("title", At("1cm", "1cm"), "Grouped title") + "<draw:g><draw:rect" +
                         At("3cm", "5cm") + "><text:p>Inner</text:p></draw:rect></draw:g>" +
                         "<office:forms/></draw:g>" +
                         Frame(" draw:transform=\"rotate (0.5) translate (4cm 6cm)\"", "<text:p>Turned</text:p>"))),
         1,
         "group @3000,2000\n"
         "  shape[title] @3000,2000 \"Grouped title\"\n"
         "  group @7000,4000\n"
         "    shape @7000,4000 \"Inner\"\n"
         "shape @6000,4000 \"Turned\"\n"},
        {"no title: a date box above the heading; placeholders without a position take the master's",
         OdpEntries(Page(Placeholder("date-time", At("1cm", "0.5cm"), "2024-05-01") +
                             Frame(At("2cm", "3cm"), "<text:h>Heading</text:h>") +
                             Placeholder("footer", "", "Internal") + Placeholder("page-number", "", "7") +
                             "<draw:frame presentation:class=\"title\" presentation:placeholder=\"true\"/>",
                         onDefault),
                    master),
         1,
         "shape[date] @500,1000 \"2024-05-01\"\n"
         "shape @3000,2000 \"Heading\"\n"
         "shape[footer] \"Internal\"\n"
         "shape[number] @18000,20000 \"7\"\n"
         "shape[title] @1000,2000 \"\"\n"
         "inherited:\n"
         "shape @19000,1000 \"ACME Corp \"\n"
         "picture @500,25000 \"Logo\"\n"},
        {"a page holding only a table; the master of another name",
         OdpEntries(Page("<draw:frame presentation:class=\"table\"" + At("1cm", "2cm") +
                             "><table:table><table:table-column table:number-columns-repeated=\"2\"/>"
                             "<table:table-header-rows><table:table-row><table:table-cell><text:p>Region</text:p>"
                             "</table:table-cell><table:table-cell><text:p>Sales</text:p></table:table-cell>"
                             "</table:table-row></table:table-header-rows><table:table-row><table:table-cell>"
                             "<text:p>North</text:p><text:p>and east</text:p></table:table-cell>"
                             "<table:covered-table-cell/></table:table-row><table:table-row><table:table-cell/>"
                             "<table:table-cell><text:p>12</text:p></table:table-cell></table:table-row>"
                             "</table:table></draw:frame>",
                         " draw:master-page-name=\"Plain\""),
                    master + "<style:master-page style:name=\"Plain\"/>"),
         1,
         "table[other] @2000,1000\n"
         "  |Region |Sales\n"
         "  |North\\rand east |\n"
         "  | |12\n"},
        {"charts give their title; other objects and pictures their alternative text",
         With(OdpEntries(Page(std::string("<draw:frame") + At("1cm", "1cm") +
                              "><draw:object xlink:href=\"./Object 1\"/><draw:image "
                              "xlink:href=\"./ObjectReplacements/Object 1\"/></draw:frame>"
                              "<draw:frame><draw:object xlink:href=\"./Object 2\"/></draw:frame>"
                              "<draw:frame><draw:object xlink:href=\"Object 3/\"/></draw:frame>"
                              "<draw:frame><draw:object xlink:href=\"../Outside\"/></draw:frame>"
                              "<draw:frame" +
                              At("3cm", "4cm") +
                              "><draw:image xlink:href=\"Pictures/a.png\"><text:p>On it</text:p></draw:image>"
                              "<svg:title>Team photo</svg:title><svg:desc>Five people on a bridge</svg:desc>"
                              "</draw:frame><draw:frame><draw:image xlink:href=\"Pictures/b.png\"/>"
                              "<svg:title>Map</svg:title></draw:frame>"
                              "<draw:frame><draw:plugin xlink:href=\"clip.mp4\"/></draw:frame>")),
              {{"Object 1/content.xml", ObjectContent(ChartObject("Revenue <text:span>2024</text:span>"))},
               {"Object 2/content.xml", ObjectContent("<office:body><office:spreadsheet/></office:body>")},
               {"Object 3/content.xml", ObjectContent(ChartObject(""))}}),
         1,
         "chart @1000,1000 \"Revenue 2024\"\n"
         "other\n"
         "chart\n"
         "other\n"
         "picture @4000,3000 \"Five people on a bridge\"\n"
         "picture \"Map\"\n"
         "other\n"},
        {"a shape or object that cannot be read fails alone",
         With(OdpEntries(Page(TextBox("<text:p>Before</text:p>") +
                              TextBox("<text:p>a<text:s text:c=\"99999999999\"/></text:p>") +
                              "<draw:frame><draw:object xlink:href=\"./Object 1\"/></draw:frame>" +
                              TextBox("<text:p>After</text:p>"))),
              {{"Object 1/content.xml", "<office:document-content"}}),
         1,
         "shape \"Before\"\n"
         "shape \"\" !too-large\n"
         "other !damaged\n"
         "shape \"After\"\n"},
        {"the second page, its own master",
         OdpEntries(Page(TextBox("<text:p>One</text:p>"), onDefault) +
                        Page(Placeholder("title", "", "Two"), " draw:master-page-name=\"Second\""),
                    master + "<style:master-page style:name=\"Second\">" + Placeholder("title", At("3cm", "2cm"), "") +
                        "<draw:g><draw:custom-shape><text:p/></draw:custom-shape></draw:g>"
                        "<draw:frame presentation:class=\"unknown\"><draw:text-box><text:p>Own</text:p>"
                        "</draw:text-box></draw:frame></style:master-page>"),
         2,
         "shape[title] @2000,3000 \"Two\"\n"
         "inherited:\n"
         "group\n"
         "  shape \"\"\n"
         "shape[other] \"Own\"\n"},
    };
    // For a case with no title placeholder, a positionless page-number takes the master's
    // (20cm,18cm) as "@18000,20000". A footer, which the master lacks, keeps no position. An empty
    // title placeholder takes the master's "@1000,2000".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = open(c.entries);
        ASSERT_TRUE(p);
        // Sketched failures stay per item, as the sixth case shows. An unreadable space count
        // marks its shape !too-large, and a truncated object part marks it !damaged, while the
        // shapes before and after still describe normally.
        auto d = p->describeSlide(c.slide);
        ASSERT_TRUE(d.ok()) << d.error();
        EXPECT_EQ(Printed(d.value()), c.expected);
        // The items are the shapes the shape-by-shape reads count, text frames with the same text, wherever those read.
        auto count = p->shapeCount(c.slide);
        // shapeCount can fail where the description succeeds, for instance on the too-large space
        // count, so the cross-check is skipped for such a case.
        if (!count)
            continue;
        // The top-level items must be exactly the shapes the count reports, one for one and in the
        // same order.
        ASSERT_EQ(static_cast<std::size_t>(count.value()), d->items.size());
        auto shapes = ShapesOf(*p, c.slide);
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            // Only items with a text frame are compared by text. The description gives text such
            // as a chart title or picture description that the shape reads leave empty.
            EXPECT_EQ(shapes[i].frame, d->items[i].hasTextFrame) << i;
            if (d->items[i].hasTextFrame) {
                EXPECT_EQ(shapes[i].text, d->items[i].text) << i;
            }
        }
    }
}

// A flat document carries its metadata, master styles and an embedded chart inline instead of as
// separate package parts.
TEST_F(OdpDescribe, FlatDocumentWithInlineChartAndMaster) {
    const std::string flat =
        std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document") + kNamespaces +
        " office:mimetype=\"application/vnd.oasis.opendocument.presentation\"><office:meta><dc:title>\n  Flat "
        "deck\t</dc:title></office:meta><office:master-styles>" +
        kMaster + "</office:master-styles><office:body><office:presentation>" +
        Page(Placeholder("title", "", "Flat title") + "<draw:frame" + At("1cm", "9cm") +
                 "><draw:object><office:document office:mimetype=\"application/vnd.oasis.opendocument.chart\">" +
                 ChartObject("Inline chart") + "</office:document></draw:object></draw:frame>",
             " draw:master-page-name=\"Default\"") +
        "</office:presentation></office:body></office:document>";
    // The title placeholder has no position, so it takes Default's (2cm,1cm) and prints
    // "@1000,2000". The inline chart at (1cm,9cm) prints "@9000,1000" with its own title.
    auto p = openFlat(flat);
    ASSERT_TRUE(p);
    auto d = p->describeSlide(1);
    ASSERT_TRUE(d.ok()) << d.error();
    EXPECT_EQ(Printed(d.value()), "shape[title] @1000,2000 \"Flat title\"\n"
                                  "chart @9000,1000 \"Inline chart\"\n"
                                  "inherited:\n"
                                  "shape @19000,1000 \"ACME Corp \"\n"
                                  "picture @500,25000 \"Logo\"\n");
    // The title's leading newline and spaces and its trailing tab are trimmed away.
    EXPECT_EQ(p->documentTitle().value(), "Flat deck");

    // Cut after its page: the description needs no more than the page.
    auto cut = openFlat(flat.substr(0, flat.find("</office:presentation>")));
    // Cutting just before </office:presentation> keeps the page and the masters ahead of it
    // intact.
    ASSERT_TRUE(cut);
    EXPECT_TRUE(cut->describeSlide(1).ok());
    // Counting slides needs the end of the presentation body, which the cut document lacks.
    EXPECT_FALSE(cut->slideCount().ok());
}

TEST_F(OdpDescribe, DocumentTitle) {
    // The second page is longer than what is inflated at a time, so the third is read after the title.
    const std::string page = Page(TextBox("<text:p>x</text:p>")) +
                             Page(TextBox("<text:p>" + std::string(80000, 'x') + "</text:p>")) +
                             Page(TextBox("<text:p>Third</text:p>"));
    // Each case reads the title twice and then reads slides 1 and 3. Slide 3 lies beyond the large
    // second page.
    struct Case {
        std::string name;
        std::vector<ZipEntry> entries;
        std::optional<std::string> title; // nullopt: the read fails as damaged
    } cases[] = {
        {"trimmed", With(OdpEntries(page), {{"meta.xml", Meta("<dc:title>  Annual report\n</dc:title>")}}),
         "Annual report"},
        {"no title in the metadata",
         With(OdpEntries(page), {{"meta.xml", Meta("<meta:generator>LibreOffice</meta:generator>")}}), ""},
        {"no metadata", OdpEntries(page), ""},
        {"broken metadata", With(OdpEntries(page), {{"meta.xml", Meta("<dc:title>Cut")}}), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = open(c.entries);
        ASSERT_TRUE(p);
        // The second read must give the same result as the first, whether it succeeds or fails.
        for (int read = 0; read < 2; ++read) {
            auto title = p->documentTitle();
            if (c.title) {
                ASSERT_TRUE(title.ok()) << title.error();
                EXPECT_EQ(title.value(), *c.title);
            } else {
                ASSERT_FALSE(title.ok());
                EXPECT_EQ(title.kind(), FailureKind::Damaged);
            }
        }
        // Reading the metadata leaves the content part readable on from where it was.
        EXPECT_EQ(p->shapeText(1, 1).value(), "x");
        // Slide 3 is read only after meta.xml, so reading the title must not stop the content part
        // from being read further.
        EXPECT_EQ(p->shapeText(3, 1).value(), "Third");
    }
}

// Reads the title, the author and the creation date together, from a package's meta.xml or from
// inline metadata in a flat document.
TEST_F(OdpDescribe, DocumentProperties) {
    const std::string page = Page(TextBox("<text:p>x</text:p>"));
    // Builds a flat document whose office:meta holds the given elements, followed by a one-page
    // body.
    auto flat = [&](const std::string& meta) {
        return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document") + kNamespaces +
               " office:mimetype=\"application/vnd.oasis.opendocument.presentation\"><office:meta>" + meta +
               "</office:meta><office:body><office:presentation>" + page +
               "</office:presentation></office:body></office:document>";
    };
    // The expected results trim the first creator's surrounding whitespace and prefer it to
    // dc:creator. They cut the creation date down to its date part, dropping the time and
    // fraction.
    const std::string all = "<dc:title> Annual report </dc:title><meta:initial-creator>\n Ana Lima\t"
                            "</meta:initial-creator><dc:creator>Bo Chen</dc:creator>"
                            "<meta:creation-date>2023-05-01T10:00:00.123</meta:creation-date>";
    // DocumentProperties is built in the order title, author, creation date throughout the cases.
    // Empty strings mean the value was not found.
    struct Case {
        std::string name;
        std::string meta;                           // the office:meta content; "-" for a package without meta.xml
        bool flat = false;                          // a .fodp with the metadata inline
        std::optional<DocumentProperties> expected; // nullopt: the read fails as damaged
    } cases[] = {
        {"all three", all, false, DocumentProperties{"Annual report", "Ana Lima", "2023-05-01"}},
        {"all three inline", all, true, DocumentProperties{"Annual report", "Ana Lima", "2023-05-01"}},
        {"no metadata", "-", false, DocumentProperties{}},
        {"none of them", "<meta:generator>LibreOffice</meta:generator><dc:date>2023-05-01T10:00:00</dc:date>", false,
         DocumentProperties{}},
        {"the last author only", "<dc:creator> Bo Chen </dc:creator>", false, DocumentProperties{"", "Bo Chen", ""}},
        {"an empty first author", "<meta:initial-creator> </meta:initial-creator><dc:creator>Bo Chen</dc:creator>",
         true, DocumentProperties{"", "Bo Chen", ""}},
        {"a date with a zone", "<meta:creation-date>2023-05-01T23:30:00-05:00</meta:creation-date>", false,
         DocumentProperties{"", "", "2023-05-01"}},
        {"a date alone", "<meta:creation-date>2023-05-01</meta:creation-date>", true,
         DocumentProperties{"", "", "2023-05-01"}},
        {"not a date", "<dc:title>T</dc:title><meta:creation-date>01/05/2023</meta:creation-date>", false,
         DocumentProperties{"T", "", ""}},
        {"broken metadata", "<dc:title>Cut", false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ZipEntry> entries = OdpEntries(page);
        // "-" builds a package without meta.xml. A flat case takes the metadata from the lambda
        // instead of from a package part.
        if (c.meta != "-" && !c.flat)
            entries.push_back({"meta.xml", Meta(c.meta)});
        // The expectations cover more rules. A zone suffix leaves the written date unchanged, and
        // dc:date alone gives no creation date. Text not in the year-month-day form gives an empty
        // date, and a blank first creator falls back to dc:creator.
        auto p = c.flat ? openFlat(flat(c.meta)) : open(entries);
        ASSERT_TRUE(p);
        auto got = p->documentProperties();
        if (c.expected) {
            ASSERT_TRUE(got.ok()) << got.error();
            EXPECT_EQ(got.value(), *c.expected);
            // documentTitle must agree with the title inside the properties, for each case that
            // reads.
            EXPECT_EQ(p->documentTitle().value(), c.expected->title);
        } else {
            ASSERT_FALSE(got.ok());
            EXPECT_EQ(got.kind(), FailureKind::Damaged);
        }
        // The page must still read after the metadata, also after a damaged meta.xml.
        EXPECT_EQ(p->shapeText(1, 1).value(), "x");
    }
}

TEST_F(OdpDescribe, WhatTheSlideCannotGive) {
    // A damaged styles.xml leaves the slide's own shapes, and says the master's could not be read.
    auto p = open(With(OdpEntries(Page(TextBox("<text:p>Own</text:p>"))), {{"styles.xml", "<office:document"}}));
    ASSERT_TRUE(p);
    auto d = p->describeSlide(1);
    ASSERT_TRUE(d.ok()) << d.error();
    // The damaged master part shows as one inherited item marked !damaged, rather than failing the
    // whole description.
    EXPECT_EQ(Printed(d.value()), "shape \"Own\"\ninherited:\nother !damaged\n");

    // Content cut after the first page: that page still reads, the next one does not.
    std::string content = Content(Page(TextBox("<text:p>First</text:p>")) + Page(TextBox("<text:p>Second</text:p>")));
    // Cuts the content just before the second page's text, so only the first page is complete.
    content = content.substr(0, content.find("Second"));
    auto cut = open({{"mimetype", kOdp, true}, {"content.xml", content}, {"styles.xml", Styles(kMaster)}});
    ASSERT_TRUE(cut);
    ASSERT_TRUE(cut->describeSlide(1).ok());
    // Slide 2 needs the cut part of the content, so it fails as damaged while slide 1 still reads.
    EXPECT_EQ(cut->describeSlide(2).kind(), FailureKind::Damaged);

    auto two = open(OdpEntries(Page("") + Page("")));
    ASSERT_TRUE(two);
    // Slide numbers outside 1..2, both 3 and 0, fail as MissingSlide instead of as damaged.
    EXPECT_EQ(two->describeSlide(3).kind(), FailureKind::MissingSlide);
    EXPECT_EQ(two->describeSlide(0).kind(), FailureKind::MissingSlide);
    // The description and the shape count report a missing slide with the same message.
    EXPECT_EQ(two->describeSlide(3).error(), two->shapeCount(3).error());
    // After close, every read fails as NotOpen, the document title included.
    two->close();
    EXPECT_EQ(two->describeSlide(1).kind(), FailureKind::NotOpen);
    EXPECT_EQ(two->documentTitle().kind(), FailureKind::NotOpen);
}
