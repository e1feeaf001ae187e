// The binary PowerPoint reader on small documents built in the test: shapes, text sources, saved edits,
// headers/footers.
#include "formats/open_presentation.h"
#include "formats/ppt/ppt_presentation.h"
#include "support/fixtures.h"
#include "support/ppt_fixtures.h"
#include "support/slide_shapes.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <optional>

using namespace deckwright;
using namespace deckwright::test;

namespace {

class PptReader : public ::testing::Test {
protected:
    // Each call saves to a new numbered file, so documents opened earlier in a test stay
    // untouched. It returns nullptr after a non-fatal failure when opening fails.
    std::unique_ptr<Presentation> open(const PptFile& file) {
        std::string path = dir.file("deck" + std::to_string(++m_files) + ".ppt");
        file.save(path);
        auto p = OpenPresentation(path);
        EXPECT_TRUE(p.ok()) << (p.ok() ? "" : p.error());
        return p.ok() ? std::move(p.value()) : nullptr;
    }
    // Builds the deck's file first, for tests that need no edits to its bytes.
    std::unique_ptr<Presentation> open(const PptDeck& deck) { return open(BuildPpt(deck)); }
    TempDir dir;

private:
    int m_files = 0;
};

} // namespace

TEST_F(PptReader, ShapesInDrawingOrderWithTextFrames) {
    // Each shape record with what the slide shows of it; a deleted shape is not on the slide at all.
    const std::vector<std::pair<std::string, std::optional<Shape>>> table = {
        {TextBoxShape(u"Quarterly"), Shape{true, "Quarterly"}},
        {ShapeContainer(kPictureFrame, kPlainShape), Shape{false, ""}},
        {Group({TextBoxShape(u"Inside group")}), Shape{false, ""}},
        {ShapeContainer(kRectangle, kPlainShape | kOleFlag), Shape{false, ""}},
        {ShapeContainer(kRectangle, kPlainShape, ClientData({ExternalObjectRef()})), Shape{false, ""}}, // a movie
        {ShapeContainer(kLineShape, kPlainShape), Shape{false, ""}},
        {ShapeContainer(kConnectorShape, kPlainShape), Shape{false, ""}},
        {ShapeContainer(0, kPlainShape | kConnectorFlag), Shape{false, ""}},
        {ShapeContainer(kWordArt, kPlainShape), Shape{false, ""}},
        {ShapeContainer(kRectangle, kPlainShape | kDeletedFlag), std::nullopt},
        {ShapeContainer(kTextBoxShape, kPlainShape), Shape{true, ""}},
        {ShapeContainer(kRectangle, kPlainShape, "", ClientTextbox({TextBody(u"Report 2021")})),
         Shape{true, "Report 2021"}},
    };
    PptSlide slide;
    std::vector<Shape> expected;
    // The shapes are concatenated in table order, so the expected list follows drawing order with
    // deleted shapes skipped.
    for (const auto& [record, shown] : table) {
        slide.shapes += record;
        if (shown)
            expected.push_back(*shown);
    }
    PptDeck deck;
    deck.slides = {slide};
    auto p = open(deck);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->slideCount().value(), 1);
    EXPECT_EQ(ShapesOf(*p, 1), expected);
}

TEST_F(PptReader, TextFromEachPlaceItCanLive) {
    PptDeck deck;
    PptSlide slide;
    slide.layout = {13, 7, 14}; // title, a date (not text the slide list holds), body
    slide.listText = TextBody(u"Listed title", 0) + TextBody(u"Listed body", 1) + TextBody(u"Third", 4);
    // Shape 1 is position 2 in the layout, which is body, so it takes the body entry "Listed
    // body". Shape 2 refers to list entry 2, "Third". Shape 3 refers to entry 7, past the list,
    // and still has a frame with "" text. Shape 4 holds 8-bit text that comes back as UTF-8. In
    // shape 5 a surrogate pair becomes one 4-byte character, a lone surrogate becomes U+FFFD, and
    // \r, \t and \v stay. In shape 6 the field at offset 5 replaces the '*' with the slide number.
    slide.shapes =
        ShapeContainer(kRectangle, kPlainShape, ClientData({PlaceholderAtom(2, 14)})) + // body by layout place
        ShapeContainer(kRectangle, kPlainShape, ClientData({PlaceholderAtom(0, 13)}),
                       ClientTextbox({OutlineTextRef(2)})) +                              // by reference
        ShapeContainer(kRectangle, kPlainShape, "", ClientTextbox({OutlineTextRef(7)})) + // reference past the list
        ShapeContainer(kTextBoxShape, kPlainShape, "",
                       ClientTextbox({Atom(0x0F9F, U32(4)), TextBytes("caf\xE9 \xABok\xBB")})) +
        ShapeContainer(kTextBoxShape, kPlainShape, "",
                       ClientTextbox({TextBody(u"Sales\rPlan\tA\vB \xD834\xDD1E lone \xD800 end")})) +
        ShapeContainer(kTextBoxShape, kPlainShape, "", ClientTextbox({TextBody(u"Page *"), SlideNumberField(5)}));
    // The same slide twice shows that the number field follows the slide it sits on: Page 1, then
    // Page 2.
    deck.slides = {slide, slide};
    auto p = open(deck);
    ASSERT_TRUE(p);
    EXPECT_EQ(ShapesOf(*p, 1), (std::vector<Shape>{{true, "Listed body"},
                                                   {true, "Third"},
                                                   {true, ""},
                                                   {true, "caf\xC3\xA9 \xC2\xABok\xC2\xBB"},
                                                   {true, "Sales\rPlan\tA\vB \xF0\x9D\x84\x9E lone \xEF\xBF\xBD end"},
                                                   {true, "Page 1"}}));
    EXPECT_EQ(p->shapeText(2, 6).value(), "Page 2");
}

TEST_F(PptReader, SlidesFollowTheSlideListAndTheLatestSavedEdit) {
    PptDeck deck;
    deck.slides = {{TextBoxShape(u"First")}, {TextBoxShape(u"Second")}, {TextBoxShape(u"Third")}};
    PptFile file = BuildPpt(deck);
    // A fast save rewrites slide 2 (persist id 4); older edits still give the others.
    file.addEdit(4, SlideRecord({TextBoxShape(u"Second, edited")}));
    auto p = open(file);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->slideCount().value(), 3);
    EXPECT_EQ(p->shapeText(1, 1).value(), "First");
    EXPECT_EQ(p->shapeText(2, 1).value(), "Second, edited");
    EXPECT_EQ(p->shapeText(3, 1).value(), "Third");
    // The failure text names the requested slide and the real count.
    auto beyond = p->shapeCount(4);
    ASSERT_FALSE(beyond.ok());
    EXPECT_EQ(beyond.error(), "Slide 4 does not exist (the presentation has 3 slides)");
}

TEST_F(PptReader, SavedEditsThatLoopAreReadUpToTheLoop) {
    PptDeck deck;
    deck.slides = {{TextBoxShape(u"First")}, {TextBoxShape(u"Second")}};
    PptFile file = BuildPpt(deck);
    std::uint32_t first = file.userEditOffset;
    file.addEdit(4, SlideRecord({TextBoxShape(u"Second, edited")}));
    // Offset 16 in a user edit is its previous-edit field. Following the chain must stop at the
    // repeat and still apply both edits.
    PutU32(file.document, first + 16, file.userEditOffset); // the oldest edit names the newest as its previous
    auto p = open(file);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->shapeText(1, 1).value(), "First");
    EXPECT_EQ(p->shapeText(2, 1).value(), "Second, edited");
}

TEST_F(PptReader, ObjectsAChainLostAreFoundInTheEditsItDidNotReach) {
    // Three saves: the original (slides 1 and 2), one rewriting slide 2, one rewriting only the document record and
    // naming itself as its previous edit. The chain from the current user then gives the document alone.
    auto build = [](bool slideOneInAnyEdit) {
        PptDeck deck;
        deck.slides = {{TextBoxShape(u"First")}, {TextBoxShape(u"Second")}};
        PptFile file = BuildPpt(deck);
        // Reads a little-endian 32-bit value of the document stream at the given offset.
        auto u32At = [&file](std::size_t at) {
            std::uint32_t value = 0;
            for (std::size_t i = 4; i-- > 0;)
                value = (value << 8) | static_cast<unsigned char>(file.document[at + i]);
            return value;
        };
        std::uint32_t original = file.userEditOffset;
        file.addEdit(4, SlideRecord({TextBoxShape(u"Second, edited")}));
        // Persist id 1 is the document record. It is copied whole: its 8-byte header plus the
        // length stored at offset 4.
        file.addEdit(1, file.document.substr(file.documentOffset, 8 + u32At(file.documentOffset + 4)));
        // The newest edit names itself as its previous edit, so the chain from the current user
        // reaches only that edit.
        PutU32(file.document, file.userEditOffset + 16, file.userEditOffset);
        if (!slideOneInAnyEdit) {
            // The original directory gives its four objects under ids 10 to 13.
            PutU32(file.document, u32At(original + 20) + 8, (4u << 20) | 10);
        }
        return file;
    };
    {
        SCOPED_TRACE("an older edit has every object");
        auto p = open(build(true));
        ASSERT_TRUE(p);
        ASSERT_EQ(p->slideCount().value(), 2);
        EXPECT_EQ(p->shapeText(1, 1).value(), "First");
        // Both the original and the first edit give slide 2, and the newer one wins.
        EXPECT_EQ(p->shapeText(2, 1).value(), "Second, edited"); // the newer of the two edits that give it
    }
    {
        SCOPED_TRACE("no edit has slide 1");
        auto p = open(build(false));
        ASSERT_TRUE(p);
        auto first = p->shapeText(1, 1);
        ASSERT_FALSE(first.ok());
        EXPECT_EQ(first.kind(), FailureKind::Damaged);
        EXPECT_EQ(
            first.error(),
            "The file is damaged: PowerPoint Document: slide 1: persist object 3 is not in the persist directory");
        // Slide 1's damage stays with slide 1, and slide 2 still reads.
        EXPECT_EQ(p->shapeText(2, 1).value(), "Second, edited");
    }
}

TEST_F(PptReader, SavedEditsSharingADirectoryReadItOnce) {
    PptDeck deck;
    deck.slides = {{TextBoxShape(u"Shared")}};
    PptFile file = BuildPpt(deck);
    std::string& doc = file.document;
    // Offset 20 in a user edit holds the persist directory's offset.
    std::size_t field = file.userEditOffset + 20; // the edit's persist directory
    std::uint32_t directory = 0;
    for (std::size_t i = 4; i-- > 0;)
        directory = (directory << 8) | static_cast<unsigned char>(doc[field + i]);
    // One thousand new edits, each naming the previous one and all pointing to the same directory.
    for (int i = 0; i < 1000; ++i) {
        auto edit = static_cast<std::uint32_t>(doc.size());
        doc += Atom(0x0FF5, U32(256) + U16(0) + std::string{0, 3} + U32(file.userEditOffset) + U32(directory) + U32(1) +
                                U32(64) + U16(1) + U16(0));
        file.userEditOffset = edit;
    }
    // Offset 16 of the current-user stream names the newest edit, where reading starts.
    PutU32(file.currentUser, 16, file.userEditOffset);
    std::string path = dir.file("shared.ppt");
    file.save(path);
    PptReadCounts counts;
    // Opening directly with counts reveals how many directories were parsed. One parse shows that
    // a directory shared by many edits is read only once.
    auto p = OpenPptPresentation(UniqueFd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)), NeverCancelled(), &counts);
    ASSERT_TRUE(p) << p.error();
    EXPECT_EQ(counts.persistDirectories, 1u);
    EXPECT_EQ(p.value()->shapeText(1, 1).value(), "Shared");
}

TEST_F(PptReader, PersistDirectoryRunPastItsCountField) {
    // LibreOffice writes one run of persist offsets and lets a count past 4095 overflow its 12 bits.
    PptDeck deck;
    // 4100 slides give more persist objects than a 12-bit count can hold.
    for (int i = 1; i <= 4100; ++i) {
        std::string n = std::to_string(i);
        deck.slides.push_back({TextBoxShape(u"Slide " + std::u16string(n.begin(), n.end()))});
    }
    auto p = open(deck);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->slideCount().value(), 4100);
    EXPECT_EQ(p->shapeText(4100, 1).value(), "Slide 4100");
}

TEST_F(PptReader, HeaderAndFooterFromTheirSetsAndMasters) {
    auto masterPlaceholder = [](std::uint8_t type, const std::vector<std::string>& text) {
        return ShapeContainer(kRectangle, kPlainShape, ClientData({PlaceholderAtom(3, type)}), ClientTextbox(text));
    };
    const std::string typedFooter = masterPlaceholder(9, {TextBody(u"Typed footer")});
    const std::string fieldFooter = masterPlaceholder(9, {TextBody(u"*"), FooterField(0)});
    struct Case {
        const char* name;
        PptDeck deck;
        std::string header, footer;
    };
    std::vector<Case> cases = {
        {"nothing anywhere", {}, "", ""},
        {"document sets",
         {.slideHeadersFooters = CString(u"Confidential\tFinal 2", 2),
          .notesHeadersFooters = CString(u"Board Meeting", 1)},
         "Board Meeting",
         "Confidential\tFinal 2"},
        {"the master's own set first",
         {.masterHeadersFooters = CString(u"Master set", 2), .slideHeadersFooters = CString(u"Document set", 2)},
         "",
         "Master set"},
        {"a header on the slide set first",
         {.slideHeadersFooters = CString(u"Slide header", 1), .notesHeadersFooters = CString(u"Notes header", 1)},
         "Slide header",
         ""},
        {"typed into the masters' placeholders",
         {.masterShapes = typedFooter, .notesMasterShapes = masterPlaceholder(10, {TextBody(u"Typed header")})},
         "Typed header",
         "Typed footer"},
        {"a field placeholder defers to the set",
         {.masterShapes = fieldFooter, .slideHeadersFooters = CString(u"From the set", 2)},
         "",
         "From the set"},
        {"a field placeholder alone is empty", {.masterShapes = fieldFooter}, "", ""},
        {"stand-ins are empty",
         {.masterShapes = masterPlaceholder(9, {TextBody(u"<footer>")}),
          .notesHeadersFooters = CString(u"Click to edit Master title style", 1)},
         "",
         ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every deck gets one slide so that it builds and opens.
        c.deck.slides = {{TextBoxShape(u"x")}};
        auto p = open(c.deck);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->headerText().value(), c.header);
        EXPECT_EQ(p->footerText().value(), c.footer);
    }
}

TEST_F(PptReader, ReadsThroughTheFatAsWellAsTheMiniStream) {
    PptDeck deck;
    deck.slides = {{TextBoxShape(u"Small")}};
    PptFile file = BuildPpt(deck);
    // Streams of 4096 bytes and more live in ordinary sectors; padding after the last edit is never read.
    for (std::size_t size : {std::size_t(4095), std::size_t(4096), std::size_t(70000)}) {
        SCOPED_TRACE(size);
        // Each size pads a fresh copy of the unpadded file. 4095 stays below the 4096-byte line,
        // and the other two sizes are at or above it.
        PptFile padded = file;
        padded.document.resize(size, '\0');
        auto p = open(padded);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->shapeText(1, 1).value(), "Small");
    }
}
