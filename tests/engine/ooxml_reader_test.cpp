// The PresentationML reader on small packages built in the test, one behaviour per case.
#include "formats/open_presentation.h"
#include "support/fixtures.h"
#include "support/slide_shapes.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

using namespace deckwright;
using namespace deckwright::test;

namespace {

// open writes a spec and returns the presentation, or nullptr after a non-fatal failure so that
// the caller's ASSERT_TRUE(p) stops the test. failureOf returns the open error, or "(opened)" when
// the package opens.
class OoxmlReader : public ::testing::Test {
protected:
    // EXPECT_TRUE is used rather than ASSERT_TRUE because gtest's fatal assertions can only be
    // used in functions returning void.
    std::unique_ptr<Presentation> open(const PptxSpec& spec, const std::string& name = "deck.pptx") {
        std::string path = dir.file(name);
        WritePptx(path, spec);
        auto p = OpenPresentation(path);
        EXPECT_TRUE(p.ok()) << (p.ok() ? "" : p.error());
        return p.ok() ? std::move(p.value()) : nullptr;
    }
    // Every call rewrites the same broken.pptx, so each result reflects only the entries just
    // passed in.
    std::string failureOf(const std::vector<ZipEntry>& entries) {
        std::string path = dir.file("broken.pptx");
        WriteZip(path, entries);
        auto p = OpenPresentation(path);
        return p.ok() ? "(opened)" : p.error();
    }
    TempDir dir;
};

// Raw shape trees of kinds other than p:sp. The group holds a text shape, yet at the top level it
// is expected to count as one shape with no text frame, as is the table despite its cell text.
const std::string kPicture = "<p:pic><p:nvPicPr><p:cNvPr id=\"4\" name=\"Pic\"/><p:cNvPicPr/><p:nvPr/></p:nvPicPr>"
                             "<p:blipFill/><p:spPr/></p:pic>";
const std::string kGroup = "<p:grpSp><p:nvGrpSpPr><p:cNvPr id=\"5\" name=\"G\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr>"
                           "<p:grpSpPr/>" +
                           TextShape({"Inside group"}) + "</p:grpSp>";
const std::string kTable = "<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id=\"6\" name=\"Tbl\"/><p:cNvGraphicFramePr/>"
                           "<p:nvPr/></p:nvGraphicFramePr><p:xfrm/><a:graphic><a:graphicData uri=\"x\"><a:tbl><a:tr>"
                           "<a:tc><a:txBody><a:p><a:r><a:t>Cell</a:t></a:r></a:p></a:txBody></a:tc></a:tr></a:tbl>"
                           "</a:graphicData></a:graphic></p:graphicFrame>";
const std::string kConnector = "<p:cxnSp><p:nvCxnSpPr><p:cNvPr id=\"7\" name=\"C\"/><p:cNvCxnSpPr/><p:nvPr/>"
                               "</p:nvCxnSpPr><p:spPr/></p:cxnSp>";

} // namespace

// The tree starts with the spTree's own nvGrpSpPr and grpSpPr, which are not counted, leaving
// seven shapes. Only p:sp shapes have text frames, and TextShape({}) gives a frame with empty
// text.
TEST_F(OoxmlReader, ShapesInTreeOrderWithTextFrames) {
    PptxSpec spec;
    spec.slides = {"<p:nvGrpSpPr/><p:grpSpPr/>" + TextShape({"Quarterly"}) + kPicture + kGroup + kTable + kConnector +
                   TextShape({}) + TextShape({"Report 2021"})};
    auto p = open(spec);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->slideCount().value(), 1);
    EXPECT_EQ(ShapesOf(*p, 1), (std::vector<Shape>{{true, "Quarterly"},
                                                   {false, ""},
                                                   {false, ""},
                                                   {false, ""},
                                                   {false, ""},
                                                   {true, ""},
                                                   {true, "Report 2021"}}));
    EXPECT_FALSE(p->shapeText(1, 2).ok()); // a picture has no text frame to read
}

// Runs are joined within a paragraph, paragraphs are separated by \r, a:br becomes \v, tabs stay
// and field text is included. The three paragraphs "Sales x", "Plan\tA\vB7" and the empty one join
// to give "Sales x\rPlan\tA\vB7\r".
TEST_F(OoxmlReader, ParagraphsBreaksTabsAndFields) {
    PptxSpec spec;
    spec.slides = {
        "<p:sp><p:txBody><a:p><a:r><a:t>Sales</a:t></a:r><a:r><a:t> </a:t></a:r><a:r><a:t>x</a:t></a:r>"
        "</a:p><a:p><a:r><a:t>Plan\tA</a:t></a:r><a:br/><a:r><a:t>B</a:t></a:r>"
        "<a:fld id=\"{1}\" type=\"slidenum\"><a:t>7</a:t></a:fld><a:endParaRPr/></a:p><a:p/></p:txBody></p:sp>"};
    auto p = open(spec);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->shapeText(1, 1).value(), "Sales x\rPlan\tA\vB7\r");
}

// Part names are shuffled so that slide3.xml holds the first slide. Order follows the
// presentation's list. Slide 4 and slide 0 both fail as MissingSlide, and the message for slide 4
// gives the slide count.
TEST_F(OoxmlReader, SlidesFollowThePresentationListNotPartNames) {
    PptxSpec spec;
    spec.slides = {TextShape({"First"}), TextShape({"Second"}), TextShape({"Third"})};
    spec.slidePartNames = {"slides/slide3.xml", "slides/slide1.xml", "slides/slide2.xml"};
    auto p = open(spec);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->slideCount().value(), 3);
    EXPECT_EQ(p->shapeText(1, 1).value(), "First");
    EXPECT_EQ(p->shapeText(3, 1).value(), "Third");
    auto beyond = p->shapeCount(4);
    ASSERT_FALSE(beyond.ok());
    EXPECT_EQ(beyond.error(), "Slide 4 does not exist (the presentation has 3 slides)");
    EXPECT_EQ(beyond.kind(), FailureKind::MissingSlide);
    EXPECT_EQ(p->shapeCount(0).kind(), FailureKind::MissingSlide);
}

// The footer comes from the slide master's ftr placeholder. The header falls back to the notes
// master only when the slide master has no hdr. With neither master holding them, both are empty
// strings rather than failures.
TEST_F(OoxmlReader, HeaderAndFooterFromTheMasters) {
    PptxSpec spec;
    spec.slides = {TextShape({"x"})};
    spec.masterTree =
        Placeholder("title", "Click to edit Master title style") + Placeholder("ftr", "Confidential\tFinal 2");
    spec.notesMasterTree = Placeholder("hdr", "Board Meeting");
    auto p = open(spec);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->footerText().value(), "Confidential\tFinal 2");
    EXPECT_EQ(p->headerText().value(), "Board Meeting"); // the slide master has none: the notes master's

    spec.masterTree = Placeholder("hdr", "Master header") + Placeholder("ftr", "&lt;footer&gt;");
    // Each open writes to a new file name. Reassigning p releases the previous presentation.
    p = open(spec, "second.pptx");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->headerText().value(), "Master header");
    EXPECT_EQ(p->footerText().value(), ""); // LibreOffice's stand-in is not content

    spec.masterTree.clear();
    spec.notesMasterTree.clear();
    p = open(spec, "third.pptx");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->headerText().value(), "");
    EXPECT_EQ(p->footerText().value(), "");
}

// Strict-namespace packages read like transitional ones. The second package shows that elements
// are matched by namespace URI rather than prefix: the default namespace and the d: prefix are
// read, and q:sp in another namespace is not counted.
TEST_F(OoxmlReader, StrictNamespacesAndOtherPrefixes) {
    PptxSpec spec;
    spec.strict = true;
    spec.slides = {TextShape({"Strict title"})};
    spec.masterTree = Placeholder("ftr", "Strict footer");
    auto p = open(spec);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->shapeText(1, 1).value(), "Strict title");
    EXPECT_EQ(p->footerText().value(), "Strict footer");

    // The same content under unusual prefixes and a default namespace.
    auto entries = PptxEntries(PptxSpec{{TextShape({"x"})}, {}, "", "", false});
    for (auto& e : entries)
        if (e.name == "ppt/slides/slide1.xml")
            e.data = std::string("<sld xmlns=\"") + kPmlNs + "\" xmlns:d=\"" + kDmlNs +
                     "\"><cSld><spTree><sp><txBody><d:p><d:r><d:t>Prefixed</d:t></d:r></d:p></txBody></sp>"
                     "<q:sp xmlns:q=\"urn:other\"/></spTree></cSld></sld>";
    WriteZip(dir.file("prefixes.pptx"), entries);
    auto q = OpenPresentation(dir.file("prefixes.pptx"));
    ASSERT_TRUE(q.ok());
    EXPECT_EQ(ShapesOf(*q.value(), 1), (std::vector<Shape>{{true, "Prefixed"}}));
}

// The Choice holds a picture and the Fallback a text shape. The result is exactly one shape, the
// Fallback's text shape, so the Choice is not used here.
TEST_F(OoxmlReader, AlternateContentCountsAsOneShape) {
    PptxSpec spec;
    spec.slides = {"<mc:AlternateContent xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\">"
                   "<mc:Choice Requires=\"p14\">" +
                   kPicture + "</mc:Choice><mc:Fallback>" + TextShape({"Fallback"}) +
                   "</mc:Fallback></mc:AlternateContent>"};
    auto p = open(spec);
    ASSERT_TRUE(p);
    EXPECT_EQ(ShapesOf(*p, 1), (std::vector<Shape>{{true, "Fallback"}}));
}

// An empty spec gives zero slides. Reading slide 1 then fails as NoSlides, a kind distinct from
// the MissingSlide given for an out-of-range number when slides exist.
TEST_F(OoxmlReader, ZeroSlides) {
    auto p = open(PptxSpec{});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->slideCount().value(), 0);
    auto first = p->shapeCount(1);
    EXPECT_EQ(first.error(), "Slide 1 does not exist (the presentation has no slides)");
    EXPECT_EQ(first.kind(), FailureKind::NoSlides);
}

TEST_F(OoxmlReader, ClosedPresentationFailsEveryRead) {
    PptxSpec spec;
    spec.slides = {TextShape({"x"})};
    auto p = open(spec);
    ASSERT_TRUE(p);
    p->close();
    EXPECT_EQ(p->slideCount().error(), "The presentation is not open");
    EXPECT_EQ(p->slideCount().kind(), FailureKind::NotOpen);
    EXPECT_EQ(p->footerText().kind(), FailureKind::NotOpen);
}

// The first four packages fail to open. Each call to without and replaced builds fresh entries
// from the one-slide spec, so every package differs from a sound one in a single part.
TEST_F(OoxmlReader, BrokenPackagesFailWithASpecificDescription) {
    PptxSpec one;
    one.slides = {TextShape({"x"})};
    auto without = [&](const std::string& part) {
        auto e = PptxEntries(one);
        std::erase_if(e, [&](const ZipEntry& z) { return z.name == part; });
        return e;
    };
    auto replaced = [&](const std::string& part, const std::string& data) {
        auto e = PptxEntries(one);
        for (auto& z : e)
            if (z.name == part)
                z.data = data;
        return e;
    };
    EXPECT_EQ(failureOf({{"word/document.xml", "<w:document xmlns:w=\"urn:w\"/>"}}), "Not a presentation file");
    EXPECT_EQ(failureOf(without("ppt/presentation.xml")), "Not a presentation file");
    EXPECT_EQ(failureOf(replaced("ppt/presentation.xml", "<p:presentation xmlns:p=\"")),
              "The file is damaged: ppt/presentation.xml is not well-formed XML (Error parsing element attribute at "
              "offset 24)");
    EXPECT_EQ(failureOf(replaced("ppt/presentation.xml", "<!DOCTYPE x [<!ENTITY a \"b\">]><x/>")),
              "The file is damaged: ppt/presentation.xml has a DOCTYPE, which a package part may not have");

    // Failures that show only when the slide is read.
    struct Case {
        std::vector<ZipEntry> entries;
        std::string failure;
    } cases[] = {
        {without("ppt/slides/slide1.xml"), "The file is damaged: slide 1: ppt/slides/slide1.xml is missing"},
        {without("ppt/_rels/presentation.xml.rels"),
         "The file is damaged: slide 1: relationship rIdS1 of ppt/presentation.xml is missing"},
        {replaced("ppt/_rels/presentation.xml.rels",
                  "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                  "<Relationship Id=\"rIdS1\" Type=\"t\" Target=\"../../../etc/passwd\"/></Relationships>"),
         "The file is damaged: slide 1: relationship rIdS1 points outside the package"},
        {replaced("ppt/slides/slide1.xml", "<x/>"),
         "The file is damaged: slide 1: ppt/slides/slide1.xml is not a slide"},
    };
    // Each case rewrites late.pptx before opening it, so no earlier case's package carries over.
    for (const auto& c : cases) {
        WriteZip(dir.file("late.pptx"), c.entries);
        auto p = OpenPresentation(dir.file("late.pptx"));
        ASSERT_TRUE(p.ok()) << c.failure;
        auto count = p.value()->shapeCount(1);
        ASSERT_FALSE(count.ok()) << c.failure;
        EXPECT_EQ(count.error(), c.failure);
    }
}

// Empty and plain-text files are not presentations. Half of a valid zip is reported as truncated.
// A missing path fails as Io carrying errno ENOENT, and a directory fails as not a presentation.
TEST_F(OoxmlReader, NonPackagesAndTruncatedFiles) {
    WriteFile(dir.file("empty.pptx"), "");
    WriteFile(dir.file("text.pptx"), "just some text, not a deck");
    PptxSpec spec;
    spec.slides = {TextShape({"x"})};
    WritePptx(dir.file("whole.pptx"), spec);
    std::string bytes = ReadFile(dir.file("whole.pptx"));
    WriteFile(dir.file("truncated.pptx"), bytes.substr(0, bytes.size() / 2));
    EXPECT_EQ(OpenPresentation(dir.file("empty.pptx")).error(), "Not a presentation file");
    EXPECT_EQ(OpenPresentation(dir.file("text.pptx")).error(), "Not a presentation file");
    EXPECT_EQ(OpenPresentation(dir.file("truncated.pptx")).error(),
              "The file is damaged: the zip directory is missing and the file is cut short (it may be truncated)");
    auto missing = OpenPresentation(dir.file("missing.pptx"));
    EXPECT_EQ(missing.error(), "Cannot open the file: No such file or directory");
    EXPECT_EQ(missing.kind(), FailureKind::Io);
    EXPECT_EQ(missing.failure().systemError, ENOENT);
    EXPECT_EQ(OpenPresentation(dir.path()).error(), "Not a presentation file");
}

// 30 << 20 is 31,457,280 copies of one letter, which deflate far beyond 100:1. The package still
// opens, and only reading the slide fails.
TEST_F(OoxmlReader, ZipBombFailsInsteadOfInflating) {
    PptxSpec spec;
    spec.slides = {TextShape({std::string(30u << 20, 'A')})};
    auto p = open(spec);
    ASSERT_TRUE(p);
    auto count = p->shapeCount(1);
    ASSERT_FALSE(count.ok());
    EXPECT_EQ(count.error(),
              "The file is damaged: ppt/slides/slide1.xml inflates at a ratio beyond 100:1 (a zip bomb?)");
}

// A .odp name does not stop the package from being read as PresentationML.
TEST_F(OoxmlReader, RecognisedByContentNotByName) {
    PptxSpec spec;
    spec.slides = {TextShape({"Named oddly"})};
    auto p = open(spec, "deck.odp");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->shapeText(1, 1).value(), "Named oddly");
}

// The descriptor's offset is set to 7 first. The offset is unchanged after the read, and the text
// can still be read after the caller closes the descriptor.
TEST_F(OoxmlReader, ReadsFromTheCallersDescriptorWithoutMovingIt) {
    PptxSpec spec;
    spec.slides = {TextShape({"From a descriptor"})};
    WritePptx(dir.file("deck.pptx"), spec);
    int fd = ::open(dir.file("deck.pptx").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::lseek(fd, 7, SEEK_SET), 7);
    auto p = OpenPresentation(fd);
    ASSERT_TRUE(p.ok()) << p.error();
    EXPECT_EQ(p.value()->shapeText(1, 1).value(), "From a descriptor");
    EXPECT_EQ(::lseek(fd, 0, SEEK_CUR), 7); // a copy made from the same descriptor is not disturbed
    ::close(fd);                            // the presentation keeps reading without it
    ASSERT_TRUE(p.ok()) << p.error();
    EXPECT_EQ(p.value()->shapeText(1, 1).value(), "From a descriptor");
    // Opening and then closing /dev/null yields a descriptor number that is no longer open, so
    // OpenPresentation reports EBADF as "Bad file descriptor".
    int notOpen = ::open("/dev/null", O_RDONLY);
    ::close(notOpen);
    EXPECT_EQ(OpenPresentation(notOpen).error(), "Cannot read the file: Bad file descriptor");
}
