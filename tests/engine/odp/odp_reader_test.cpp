// The OpenDocument presentation reader on small packages and flat documents built in the test.
#include "formats/open_presentation.h"
#include "support/fixtures.h"
#include "support/odp_fixtures.h"
#include "support/slide_shapes.h"

#include <gtest/gtest.h>

#include <optional>

using namespace deckwright;
using namespace deckwright::test;
using namespace deckwright::test::odp;

namespace {

// Builds a manifest with a root entry of the given media type and a content.xml entry. The
// optional inner part lets a case add encryption data to that entry.
std::string Manifest(const std::string& mediaType, const std::string& contentEntryInner = "") {
    return "<?xml version=\"1.0\"?><manifest:manifest "
           "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\"><manifest:file-entry "
           "manifest:media-type=\"" +
           mediaType +
           "\" manifest:full-path=\"/\"/><manifest:file-entry "
           "manifest:media-type=\"text/xml\" manifest:full-path=\"content.xml\">" +
           contentEntryInner + "</manifest:file-entry></manifest:manifest>";
}

// Builds packages and flat files in a temporary directory, then either opens them or reports why
// they would not open.
class OdpReader : public ::testing::Test {
protected:
    // The default name is reused, so a test opening several presentations at once passes a
    // distinct name for each one it keeps.
    std::unique_ptr<Presentation> open(const std::vector<ZipEntry>& entries, const std::string& name = "deck.odp") {
        std::string path = dir.file(name);
        WriteZip(path, entries);
        auto p = OpenPresentation(path);
        EXPECT_TRUE(p.ok()) << (p.ok() ? "" : p.error());
        return p.ok() ? std::move(p.value()) : nullptr;
    }
    // Gives the open failure's message, or "(opened)" when the package opens, so a case that
    // should fail and does not is shown by the comparison.
    std::string failureOf(const std::vector<ZipEntry>& entries) {
        WriteZip(dir.file("broken.odp"), entries);
        auto p = OpenPresentation(dir.file("broken.odp"));
        return p.ok() ? "(opened)" : p.error();
    }
    // The flat counterpart of failureOf, writing the bytes unzipped under a .fodp name.
    std::string flatFailureOf(const std::string& bytes) {
        WriteFile(dir.file("broken.fodp"), bytes);
        auto p = OpenPresentation(dir.file("broken.fodp"));
        return p.ok() ? "(opened)" : p.error();
    }
    TempDir dir;
};

} // namespace

// Every case's markup is put on one page in order. The expected list keeps only the cases that
// count as shapes.
TEST_F(OdpReader, TopLevelShapesInOrderAndWhichHoldText) {
    // Shape pairs whether the item has a text frame with its text. Pictures, tables, objects,
    // plugins, groups, connectors, lines, measures, 3D scenes and bare frames have no text frame.
    // Basic drawings have one even when empty, like draw:rect. A draw:a link counts as the shape
    // it wraps, and placeholder frames have one even without a text box.
    struct Case {
        std::string xml;
        std::optional<Shape> shape; // nullopt: not a shape of the page
    } cases[] = {
        {"<office:forms/>", std::nullopt},
        {"<draw:frame><svg:title>Title</svg:title><svg:desc>Desc</svg:desc><draw:text-box><text:p>Box</text:p>"
         "</draw:text-box></draw:frame>",
         Shape{true, "Box"}},
        {"<draw:frame><draw:image xlink:href=\"a.png\"><text:p>On picture</text:p></draw:image></draw:frame>",
         Shape{false, ""}},
        {"<draw:frame><table:table><table:table-row><table:table-cell><text:p>Cell</text:p></table:table-cell>"
         "</table:table-row></table:table></draw:frame>",
         Shape{false, ""}},
        {"<draw:frame presentation:class=\"chart\"><draw:object xlink:href=\"./Object 1\"/>"
         "<draw:image xlink:href=\"./ObjectReplacements/Object 1\"/></draw:frame>",
         Shape{false, ""}},
        {"<draw:frame><draw:object-ole xlink:href=\"./Object 2\"/></draw:frame>", Shape{false, ""}},
        {"<draw:frame><draw:plugin xlink:href=\"clip.mp4\"/></draw:frame>", Shape{false, ""}},
        {"<draw:custom-shape><text:p>Star</text:p><draw:enhanced-geometry draw:type=\"star5\"/></draw:custom-shape>",
         Shape{true, "Star"}},
        {"<draw:rect><text:p>Rect</text:p></draw:rect>", Shape{true, "Rect"}},
        {"<draw:rect/>", Shape{true, ""}},
        {"<draw:ellipse><text:p>Ellipse</text:p></draw:ellipse>", Shape{true, "Ellipse"}},
        {"<draw:circle><text:p>Circle</text:p></draw:circle>", Shape{true, "Circle"}},
        {"<draw:polygon><text:p>Polygon</text:p></draw:polygon>", Shape{true, "Polygon"}},
        {"<draw:regular-polygon><text:p>Hexagon</text:p></draw:regular-polygon>", Shape{true, "Hexagon"}},
        {"<draw:polyline><text:p>Freeform</text:p></draw:polyline>", Shape{true, "Freeform"}},
        {"<draw:path><text:p>Path</text:p></draw:path>", Shape{true, "Path"}},
        {"<draw:caption><text:p>Callout</text:p></draw:caption>", Shape{true, "Callout"}},
        {"<draw:g><draw:custom-shape><text:p>Grouped</text:p></draw:custom-shape></draw:g>", Shape{false, ""}},
        {"<draw:connector><text:p>Label</text:p></draw:connector>", Shape{false, ""}},
        {"<draw:line><text:p>Label</text:p></draw:line>", Shape{false, ""}},
        {"<draw:measure><text:p>12 cm</text:p></draw:measure>", Shape{false, ""}},
        {"<dr3d:scene><dr3d:cube/></dr3d:scene>", Shape{false, ""}},
        {"<draw:a xlink:href=\"https://example.org\"><draw:custom-shape><text:p>Linked</text:p></draw:custom-shape>"
         "</draw:a>",
         Shape{true, "Linked"}},
        {"<draw:frame presentation:class=\"title\" presentation:placeholder=\"true\"><draw:text-box/></draw:frame>",
         Shape{true, ""}},
        {"<draw:frame presentation:class=\"graphic\" presentation:placeholder=\"true\"/>", Shape{true, ""}},
        {"<draw:frame/>", Shape{false, ""}},
        {"<officeooo:annotation><text:p>Review this</text:p></officeooo:annotation>", std::nullopt},
        {"<presentation:notes>" + TextBox("<text:p>Speaker notes</text:p>") + "</presentation:notes>", std::nullopt},
    };
    // Forms, annotations and notes pages are left out of the expected list, so they must not shift
    // the order of the shapes that follow them.
    std::string page;
    std::vector<Shape> expected;
    for (const auto& c : cases) {
        page += c.xml;
        if (c.shape)
            expected.push_back(*c.shape);
    }
    auto p = open(OdpEntries(Page(page)));
    ASSERT_TRUE(p);
    EXPECT_EQ(ShapesOf(*p, 1), expected);
    // Shape 2 is the picture frame, since the forms element is not counted. It has no text frame,
    // so asking for its text fails.
    EXPECT_FALSE(p->shapeText(1, 2).ok()); // a picture has no text frame to read
}

// Each box becomes its own shape, so shape i+1 holds case i.
TEST_F(OdpReader, TextOfParagraphsListsAndInlineMarkup) {
    struct Case {
        std::string box;
        std::string text;
    } cases[] = {
        {"<text:p>Sales</text:p><text:h>Plan</text:h><text:p>Zoé 你好</text:p><text:p/>", "Sales\rPlan\rZoé 你好\r"},
        {"<text:list><text:list-item><text:p>A</text:p><text:list><text:list-item><text:p>B</text:p>"
         "</text:list-item></text:list></text:list-item><text:list-header><text:p>C</text:p></text:list-header>"
         "</text:list><text:p>D</text:p>",
         "A\rB\rC\rD"},
        {"<text:p>a<text:s/>b <text:s text:c=\"2\"/>c<text:s text:c=\"x\"/>d</text:p>", "a b   c d"},
        {"<text:p>one<text:line-break/>two<text:tab/>three</text:p>", "one\vtwo\tthree"},
        // Line breaks and indentation of the XML collapse to one space and go at the start of a paragraph; one
        // stays at its end, as LibreOffice reads it.
        {"<text:p>\n  <text:span>Two</text:span>\n  <text:span>words</text:span> \t\n</text:p>\n"
         "<text:p>x \n y</text:p><text:p>End<text:span> </text:span></text:p><text:p>Sp<text:s/></text:p>",
         "Two words \rx y\rEnd \rSp "},
        // Elements of other vocabularies keep their text, unless marked as not for processing.
        {"<text:p xmlns:foo=\"http://example.org/foo\">Before <foo:mark>Foreign <foo:b>text</foo:b></foo:mark> after "
         "<foo:skip office:process-content=\"false\">Not shown</foo:skip>end<unbound>!</unbound></text:p>",
         "Before Foreign text after end!"},
        {"<text:p><text:span>Re<text:span>port</text:span></text:span> <text:a xlink:href=\"x\">link</text:a> "
         "<text:page-number>7</text:page-number> <text:date>2021-08-31</text:date></text:p>",
         "Report link 7 2021-08-31"},
        {"<text:h><text:number>1.</text:number>Intro</text:h>", "Intro"},
        {"<text:p>Word<text:note><text:note-citation>1</text:note-citation><text:note-body><text:p>Footnote</text:p>"
         "</text:note-body></text:note></text:p>",
         "Word1"},
        {"<text:p>Kept<office:annotation><text:p>Comment</text:p></office:annotation><draw:frame><draw:text-box>"
         "<text:p>Anchored</text:p></draw:text-box></draw:frame></text:p>",
         "Kept"},
    };
    // Paragraphs and headings join with \r, and a trailing empty paragraph leaves a final \r.
    // Nested lists and list headers flatten into paragraphs in document order.
    std::string page;
    for (const auto& c : cases)
        page += TextBox(c.box);
    auto p = open(OdpEntries(Page(page)));
    ASSERT_TRUE(p);
    // text:s adds text:c spaces, or one space when the count is absent or unreadable. So "b
    // <text:s text:c=\"2\"/>c" gives three spaces, and the count "x" gives one.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        auto text = p->shapeText(1, static_cast<int>(i + 1));
        ASSERT_TRUE(text.ok()) << cases[i].box;
        // The cases also expect list numbering and note bodies dropped while the note citation
        // stays. Annotations and frames anchored inside a paragraph add nothing.
        EXPECT_EQ(text.value(), cases[i].text) << cases[i].box;
    }
}

// The space count goes far beyond the 10 MiB cap on one shape's text. The count read reports
// damage instead of building the string.
TEST_F(OdpReader, HugeSpaceCountFailsInsteadOfAllocating) {
    auto p = open(OdpEntries(Page(TextBox("<text:p>a<text:s text:c=\"99999999999999999999\"/></text:p>"))));
    ASSERT_TRUE(p);
    auto count = p->shapeCount(1);
    ASSERT_FALSE(count.ok());
    EXPECT_EQ(count.error(), "The file is damaged: slide 1: content.xml holds more than 10 MiB of text in one shape");
}

// draw:name values and a settings element between pages do not change numbering; pages count in
// the order they are written.
TEST_F(OdpReader, PagesInDocumentOrder) {
    auto p = open(OdpEntries(Page(TextBox("<text:p>First</text:p>"), " draw:name=\"page3\"") +
                             Page(TextBox("<text:p>Second</text:p>"), " draw:name=\"page1\"") +
                             "<presentation:settings/>" + Page(TextBox("<text:p>Third</text:p>"))));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->slideCount().value(), 3);
    EXPECT_EQ(p->shapeText(1, 1).value(), "First");
    EXPECT_EQ(p->shapeText(2, 1).value(), "Second");
    EXPECT_EQ(p->shapeText(3, 1).value(), "Third");
    // The missing-slide message gives the slide count when the number is out of range.
    EXPECT_EQ(p->shapeCount(4).error(), "Slide 4 does not exist (the presentation has 3 slides)");

    auto empty = open(OdpEntries(""), "empty.odp");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->slideCount().value(), 0);
    // With no pages at all, the message words the count as "no slides".
    EXPECT_EQ(empty->shapeCount(1).error(), "Slide 1 does not exist (the presentation has no slides)");
    // An empty presentation has no footer source and reads it as empty rather than failing.
    EXPECT_EQ(empty->footerText().value(), "");
}

// Header and footer come from the declarations the first page names. With none named, the first of
// each kind declared is used. With no declarations, they come from the first page's master.
TEST_F(OdpReader, HeaderAndFooterAsDeclared) {
    // The header declaration is named on the first page's notes element, while the footer
    // declaration is named on the page itself.
    const std::string notesUsing = "<presentation:notes presentation:use-header-name=\"hdr2\"/>";
    // Master takes a name, its placeholder classes with their paragraphs, and optionally extra
    // notes-page markup, as the third case's notes header shows.
    const std::string masterWithText =
        Master("M1", {{"header", "<text:p>Master header</text:p>"}, {"footer", "<text:p>Master footer</text:p>"}});
    struct Case {
        std::string name;
        std::vector<ZipEntry> entries;
        std::string header, footer;
    } cases[] = {
        {"the declarations the first page uses win over the master's text",
         OdpEntries("<presentation:header-decl presentation:name=\"hdr1\">Other</presentation:header-decl>"
                    "<presentation:header-decl presentation:name=\"hdr2\">Board Meeting</presentation:header-decl>"
                    "<presentation:footer-decl presentation:name=\"ftr1\">First footer</presentation:footer-decl>"
                    "<presentation:footer-decl presentation:name=\"ftr2\">Second footer</presentation:footer-decl>" +
                        Page(notesUsing, " draw:master-page-name=\"M1\" presentation:use-footer-name=\"ftr2\"") +
                        Page("", " presentation:use-footer-name=\"ftr1\""),
                    masterWithText),
         "Board Meeting", "Second footer"},
        {"no page names one: the first declared",
         OdpEntries("<presentation:footer-decl presentation:name=\"a\">Alpha</presentation:footer-decl>"
                    "<presentation:footer-decl presentation:name=\"b\">Beta</presentation:footer-decl>"
                    "<presentation:header-decl presentation:name=\"h\">Heading</presentation:header-decl>" +
                    Page("", " presentation:use-footer-name=\"missing\"")),
         "Heading", "Alpha"},
        {"no declarations: the first page's master, its notes page for the header",
         OdpEntries(Page("", " draw:master-page-name=\"M2\""),
                    Master("M1", {{"footer", "<text:p>Wrong master</text:p>"}}) +
                        Master("M2",
                               {{"title", "<text:p>Title</text:p>"},
                                {"footer", "<text:p>Confidential<text:tab/>Final 2</text:p>"}},
                               "<draw:frame presentation:class=\"header\"><draw:text-box><text:p>Notes header"
                               "</text:p></draw:text-box></draw:frame>")),
         "Notes header", "Confidential\tFinal 2"},
        {"stand-ins and empty fields are not content",
         OdpEntries(Page(""), Master("M1", {{"header", "<text:p><presentation:header/></text:p>"},
                                            {"footer", "<text:p>&lt;footer&gt;</text:p>"}})),
         "", ""},
        {"nothing declared and no styles", OdpEntries(Page("")), "", ""},
    };
    // In the first case the second page names ftr1, but only the first page's choice counts. In
    // the second case the name "missing" matches nothing, so Alpha, the first footer declared, is
    // used.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = open(c.entries);
        ASSERT_TRUE(p);
        // Both reads must succeed in every case. An empty string means nothing usable was found,
        // not an error.
        auto header = p->headerText();
        auto footer = p->footerText();
        ASSERT_TRUE(header.ok()) << header.error();
        ASSERT_TRUE(footer.ok()) << footer.error();
        EXPECT_EQ(header.value(), c.header);
        EXPECT_EQ(footer.value(), c.footer);
    }
}

// Text inside presentation and page-number field elements is dropped whatever its wording, while
// the text around it stays.
TEST_F(OdpReader, MasterFieldsAreStandInsInAnyLanguage) {
    // LibreOffice writes the stand-in of a field in the writer's language; the field element marks it, not its text.
    struct Case {
        std::string footer;
        std::string text;
    } cases[] = {
        {"<text:p><presentation:footer>&lt;piè di pagina&gt;</presentation:footer></text:p>", ""},
        {"<text:p><text:span><text:page-number>&lt;numéro&gt;</text:page-number></text:span></text:p>", ""},
        {"<text:p><presentation:date-time/> Draft <presentation:header/></text:p>", "Draft "},
        {"<text:p>Page <text:page-number>&lt;numero&gt;</text:page-number> of ten</text:p>", "Page of ten"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.footer);
        // Each footer sits in master M1, which the page does not name. The first case of the
        // header and footer test shows a master still supplies the footer then.
        auto p = open(OdpEntries(Page(""), Master("M1", {{"footer", c.footer}})));
        ASSERT_TRUE(p);
        auto footer = p->footerText();
        ASSERT_TRUE(footer.ok()) << footer.error();
        // "Page <field> of ten" is expected as "Page of ten". The spaces on either side of the
        // dropped field collapse to one.
        EXPECT_EQ(footer.value(), c.text);
    }
    // On a slide a page number field holds the number itself.
    auto slide = open(OdpEntries(Page(TextBox("<text:p>Slide <text:page-number>3</text:page-number></text:p>"))));
    ASSERT_TRUE(slide);
    EXPECT_EQ(slide->shapeText(1, 1).value(), "Slide 3");
}

// Each read takes only as much of content.xml as it needs, so a cut part fails just the reads that
// reach the cut.
TEST_F(OdpReader, ReadsOnlyAsFarAsThePlaceNeeds) {
    // content.xml cut short after its first page: the first slide, the header and the footer still read, while
    // the count and later slides, which need the rest, fail as damaged.
    std::string content =
        Content("<presentation:footer-decl presentation:name=\"f\">Footer</presentation:footer-decl>" +
                Page(TextBox("<text:p>First</text:p>"), " presentation:use-footer-name=\"f\"") +
                Page(TextBox("<text:p>Second</text:p>")));
    content = content.substr(0, content.find("Second"));
    auto p = open({{"mimetype", kOdp, true}, {"content.xml", content}});
    ASSERT_TRUE(p);
    // The parser reports the mismatch at the offset of the last byte of the cut part, size minus
    // one.
    const std::string cut = "The file is damaged: content.xml is not well-formed XML (Start-end tags mismatch at "
                            "offset " +
                            std::to_string(content.size() - 1) + ")";
    EXPECT_EQ(p->slideCount().error(), cut);
    EXPECT_EQ(p->shapeText(1, 1).value(), "First");
    EXPECT_EQ(p->footerText().value(), "Footer");
    // Slide 2 needs the cut part, so it fails with the same message as the count.
    EXPECT_EQ(p->shapeCount(2).error(), cut);

    // What looks like the end of a page but is not ends nothing: comments, CDATA, foreign elements named page, and
    // a page nested inside the page.
    const std::string fakes[] = {
        "<!-- </draw:page> -->",
        "<text:p><![CDATA[</draw:page>]]></text:p>",
        "<foo:page xmlns:foo=\"http://example.org/foo\"/><foo:page xmlns:foo=\"http://example.org/foo\"></foo:page>",
        "<draw:page/><draw:page></draw:page>",
        "<draw:frame><draw:text-box><text:p>x</text:p></draw:text-box></draw:frame><draw:page></draw:page>",
    };
    // A later page larger than what is inflated at a time keeps the part from being parsed whole at once.
    const std::string large = Page(TextBox("<text:p>" + std::string(80000, 'x') + "</text:p>"));
    // Each fake must leave "Two" as the last shape of page 1, and the count at 2. Only a real
    // draw:page end closes the page, and a page nested in a page is not counted.
    for (const auto& fake : fakes) {
        SCOPED_TRACE(fake);
        auto tricked =
            open(OdpEntries(Page(TextBox("<text:p>One</text:p>") + fake + TextBox("<text:p>Two</text:p>")) + large),
                 "tricked.odp");
        ASSERT_TRUE(tricked);
        auto shapes = ShapesOf(*tricked, 1);
        ASSERT_FALSE(shapes.empty());
        EXPECT_EQ(shapes.back().text, "Two");
        // The large second page keeps the reader from holding the whole part at once while it
        // looks for the end of page 1.
        EXPECT_EQ(tricked->slideCount().value(), 2);
    }

    // Places read in any order, also after styles.xml was read (a package streams one part at a time).
    std::string pages;
    // The 20000-character filler shape makes each page large, so moving between slides means
    // reading on or reading again from the start.
    for (int i = 1; i <= 5; ++i)
        pages += Page(TextBox("<text:p>Slide " + std::to_string(i) + "</text:p>") +
                      TextBox("<text:p>" + std::string(20000, 'x') + "</text:p>"));
    auto five = open(OdpEntries(pages, Master("M1", {{"footer", "<text:p>Master footer</text:p>"}})), "five.odp");
    ASSERT_TRUE(five);
    EXPECT_EQ(five->footerText().value(), "Master footer");
    EXPECT_EQ(five->shapeText(3, 1).value(), "Slide 3");
    EXPECT_EQ(five->slideCount().value(), 5);
    // The order goes backwards, from 5 to 2 and from 4 to 3, and repeats slide 5. Each read must
    // still find its own page.
    for (int n : {5, 2, 1, 4, 3, 5})
        EXPECT_EQ(five->shapeText(n, 1).value(), "Slide " + std::to_string(n));
    EXPECT_EQ(five->footerText().value(), "Master footer");
}

// The type comes from the package contents, so a .ppt name on an OpenDocument package still opens
// as one.
TEST_F(OdpReader, RecognisedByContentNotByName) {
    const std::string page = Page(TextBox("<text:p>Named oddly</text:p>"));
    auto p = open(OdpEntries(page), "deck.ppt");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->shapeText(1, 1).value(), "Named oddly");

    // OdpEntries' third argument sets the package's media type; the template type is accepted like
    // the presentation type.
    auto templ = open(OdpEntries(page, "", "application/vnd.oasis.opendocument.presentation-template"), "deck.otp");
    ASSERT_TRUE(templ);
    EXPECT_EQ(templ->shapeText(1, 1).value(), "Named oddly");

    // Without a mimetype entry the manifest's root entry tells the type.
    auto manifestOnly = open({{"META-INF/manifest.xml", Manifest(kOdp)}, {"content.xml", Content(page)}}, "m.odp");
    // The manifest's root entry of the presentation type is enough when the mimetype entry is
    // absent.
    ASSERT_TRUE(manifestOnly);
    EXPECT_EQ(manifestOnly->shapeText(1, 1).value(), "Named oddly");
}

// Each case must fail to open with exactly its message, or with the message's start when the
// parser's detail follows.
TEST_F(OdpReader, OtherAndBrokenPackagesFailWithASpecificDescription) {
    const std::string textBody = std::string("<office:document-content") + kNamespaces +
                                 "><office:body><office:text><text:p>Letter</text:p></office:text></office:body>"
                                 "</office:document-content>";
    auto entries = OdpEntries(Page(TextBox("<text:p>x</text:p>")));
    // Each helper copies the one-page package and removes, replaces or adds one part, so the cases
    // do not affect one another.
    auto without = [&](const std::string& part) {
        auto e = entries;
        std::erase_if(e, [&](const ZipEntry& z) { return z.name == part; });
        return e;
    };
    auto replaced = [&](const std::string& part, const std::string& data) {
        auto e = entries;
        for (auto& z : e)
            if (z.name == part)
                z.data = data;
        return e;
    };
    auto with = [&](const std::string& part, const std::string& data) {
        auto e = entries;
        e.push_back({part, data});
        return e;
    };
    struct Case {
        std::vector<ZipEntry> entries;
        std::string failure;
        // When set, only the first characters of the real message, as many as the expected text
        // has, are compared. The parser's text after the opening parenthesis is not fixed.
        bool parserDetailFollows = false;
    } cases[] = {
        {{{"mimetype", "application/vnd.oasis.opendocument.text", true}, {"content.xml", textBody}},
         "Not a presentation file"},
        {{{"META-INF/manifest.xml", Manifest("application/vnd.oasis.opendocument.spreadsheet")},
          {"content.xml", textBody}},
         "Not a presentation file"},
        // Encrypted content only looks damaged; the manifest, read then, says why.
        {[&] {
             // The encryption data marks content.xml as encrypted. Its replacement bytes are not
             // XML, so the failure must come from the manifest's encryption entry rather than from
             // a parse error.
             auto e = with("META-INF/manifest.xml",
                           Manifest(kOdp, "<manifest:encryption-data manifest:checksum-type=\"SHA1/1K\" "
                                          "manifest:checksum=\"x\"><manifest:algorithm "
                                          "manifest:algorithm-name=\"Blowfish CFB\"/></manifest:encryption-data>"));
             for (auto& z : e)
                 if (z.name == "content.xml")
                     z.data = std::string(300, '\x9C');
             return e;
         }(),
         "The presentation is password-protected"},
        {without("content.xml"), "The file is damaged: content.xml is missing"},
        {replaced("content.xml", textBody), "The file is damaged: content.xml holds no presentation body"},
        {replaced("content.xml", Content("").substr(0, 300)),
         "The file is damaged: content.xml is not well-formed XML (", true},
    };
    for (const auto& c : cases) {
        std::string failure = failureOf(c.entries);
        // Cutting the real message to the expected length turns the comparison into a prefix
        // check.
        if (c.parserDetailFollows)
            failure = failure.substr(0, c.failure.size());
        EXPECT_EQ(failure, c.failure);
    }
}

TEST_F(OdpReader, FlatDocuments) {
    // A byte-order mark and whitespace before the XML declaration are accepted in a flat document.
    const std::string flat =
        std::string("\xEF\xBB\xBF\n  <?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document") + kNamespaces +
        " office:mimetype=\"application/vnd.oasis.opendocument.presentation\"><office:master-styles>" +
        Master("M1", {{"footer", "<text:p>Flat footer</text:p>"}}) +
        "</office:master-styles><office:body><office:presentation>" +
        Page(TextBox("<text:p>Flat <text:s text:c=\"2\"/>title</text:p>") + "<draw:line/>") +
        "</office:presentation></office:body></office:document>";
    WriteFile(dir.file("deck.fodp"), flat);
    auto p = OpenPresentation(dir.file("deck.fodp"));
    ASSERT_TRUE(p.ok()) << p.error();
    // "Flat <text:s text:c=\"2\"/>title" gives three spaces: the literal one plus two. The line is
    // a second shape without a text frame.
    EXPECT_EQ(ShapesOf(*p.value(), 1), (std::vector<Shape>{{true, "Flat   title"}, {false, ""}}));
    EXPECT_EQ(p.value()->footerText().value(), "Flat footer");

    std::string flatText = flat;
    // Swapping the document's media type for the text one makes the same markup a
    // non-presentation.
    flatText.replace(flatText.find(kOdp), std::string(kOdp).size(), "application/vnd.oasis.opendocument.text");
    EXPECT_EQ(flatFailureOf(flatText), "Not a presentation file");
    EXPECT_EQ(flatFailureOf("<html><body><p>Hello</p></body></html>"), "Not a presentation file");
    // Malformed HTML is reported as not a presentation rather than as a damaged file.
    EXPECT_EQ(flatFailureOf("<html><body><p>Unclosed</body>"), "Not a presentation file");
    // Cut after its only page: the page reads, the count (which needs the end of the body) fails.
    const std::string malformed = "The file is damaged: the document is not well-formed XML (";
    // Cutting before </office:presentation> keeps the only page whole, but leaves the body
    // unclosed.
    WriteFile(dir.file("cut.fodp"), flat.substr(0, flat.find("</office:presentation>")));
    auto cut = OpenPresentation(dir.file("cut.fodp"));
    ASSERT_TRUE(cut.ok()) << cut.error();
    EXPECT_EQ(cut.value()->shapeText(1, 1).value(), "Flat   title");
    auto count = cut.value()->slideCount();
    ASSERT_FALSE(count.ok());
    // Only the start of the message is compared, because the parser's detail follows the
    // parenthesis.
    EXPECT_EQ(count.error().substr(0, malformed.size()), malformed);
}
