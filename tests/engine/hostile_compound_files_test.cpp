// Damaged, hostile and foreign compound files, each mapped to the kind and description it must fail with.
#include "base/limits.h"
#include "formats/open_presentation.h"
#include "support/fixtures.h"
#include "support/held_open.h"
#include "support/ppt_fixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>

using namespace deckwright;
using namespace deckwright::test;

namespace {

// Every compound-file failure below is this prefix followed by the part that names the particular
// damage.
const std::string kCfb = "The file is damaged: compound file: ";
// Failures found while walking the records inside the document stream start with this prefix
// instead.
const std::string kDoc = "The file is damaged: PowerPoint Document: ";
const std::string kOldFormat = "The presentation was saved by PowerPoint 95 or earlier, which cannot be read";
// The quoted stream name as it appears inside compound-file messages about the document stream's
// chain and size.
const std::string kStream = "stream \"PowerPoint Document\"";

// Reads a little-endian 32-bit value, taking the bytes from at+3 down to at so the byte at `at`
// ends up lowest. For example, bytes 01 02 03 04 give 0x04030201. bytes.at throws
// std::out_of_range if fewer than four bytes remain.
std::uint32_t ReadU32(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 4; i-- > 0;)
        v = (v << 8) | static_cast<unsigned char>(bytes.at(at + i));
    return v;
}

// Appends a saved edit that changes nothing and gives the persist directory at the given offset.
void AppendEdit(PptFile& file, std::uint32_t directory) {
    // The new record's offset is the document's current end, taken before appending, so it points
    // at the record header itself.
    auto edit = static_cast<std::uint32_t>(file.document.size());
    // Counting the 8-byte header, the previous edit's offset lands at record byte 16 and chains
    // the new edit to the old one. The directory offset lands at byte 20, which is where the
    // saved-edits case reads it back. The 1 at byte 24 is the field the
    // document-not-in-persist-directory case overwrites.
    file.document += Atom(0x0FF5, U32(256) + U16(0) + std::string{0, 3} + U32(file.userEditOffset) + U32(directory) +
                                      U32(1) + U32(64) + U16(1) + U16(0));
    // Updating both offsets makes the next call chain to this edit, and makes the Current User
    // stream name it as the newest. The reader starts from that newest edit.
    file.userEditOffset = edit;
    PutU32(file.currentUser, 16, edit);
}

// A one-slide document small enough for the mini stream, and one whose long text puts it in ordinary
// sectors with its last saved edit in the last sector of the file.
PptFile SmallPpt() {
    PptDeck deck;
    deck.slides = {{TextBoxShape(u"Title") + TextBoxShape(u"Body")}};
    return BuildPpt(deck);
}

PptFile LargePpt() {
    PptDeck deck;
    // 3000 UTF-16 characters add about 6000 bytes, which carries the document past the 4096-byte
    // mini-stream cutoff of compound files.
    deck.slides = {{TextBoxShape(std::u16string(3000, u'x')) + TextBoxShape(u"Body")}};
    return BuildPpt(deck);
}

// Throwing, rather than returning npos, makes a fixture that no longer holds the pattern fail its
// case loudly instead of patching bytes at a bogus offset.
std::size_t Find(const std::string& bytes, const std::string& what) {
    auto at = bytes.find(what);
    if (at == std::string::npos)
        throw std::runtime_error("pattern not in the fixture");
    return at;
}

// The slide list's entry for slide 1, which points at persist object 3.
std::size_t SlideEntryId(const std::string& document) {
    // The record length 20 in the pattern narrows the search, and the first match is taken.
    return Find(document, U16(0) + U16(0x03F3) + U32(20) + U32(3)) + 8; // header, then the persist id
}

// One damaged file image, and the failure description the reader must give for it.
struct Hostile {
    std::string bytes;
    std::string expected;
    bool wholeDescription = true; // else the description only starts so (the rest names a layout offset)
};

using Kind = FailureKind;

// name becomes both the temporary file's name and the test's name.
struct Case {
    const char* name;
    Kind kind; // of the failure
    // Called inside the test, so each case builds its fixture afresh when it runs.
    std::function<Hostile()> make;
};

// What the reader first fails on: opening, or reading any slide, header or footer.
std::optional<Failure> FirstFailure(const std::string& path, ReadFrom from = ReadFrom::File) {
    // Each step stops at the first failure. A file counts as read only if it opens, every slide
    // from 1 to the count gives its shape count, and both the header and footer text read back.
    auto p = OpenPresentationFrom(path, from);
    if (!p)
        return p.failure();
    auto count = p.value()->slideCount();
    if (!count)
        return count.failure();
    // Asking each slide for its shape count makes damage inside any slide surface, not just damage
    // in the first one.
    for (int n = 1; n <= count.value(); ++n)
        if (auto shapes = p.value()->shapeCount(n); !shapes)
            return shapes.failure();
    if (auto header = p.value()->headerText(); !header)
        return header.failure();
    if (auto footer = p.value()->footerText(); !footer)
        return footer.failure();
    return std::nullopt;
}

// Each case starts from an undamaged SmallPpt or LargePpt, or from a handful of foreign streams,
// packs it with CfbImage, and changes one thing.
const std::vector<Case> kCases = {
    {"header-cut-short", Kind::Damaged,
     [] {
         // Keeps 300 of the header's 512 bytes.
         return Hostile{CfbImage(SmallPpt().streams()).bytes().substr(0, 300),
                        kCfb + "the file is shorter than its 512-byte header"};
     }},
    {"sector-size", Kind::Damaged,
     [] {
         CfbImage img(SmallPpt().streams());
         // Header byte 30 holds the sector shift, so 10 asks for 1024-byte sectors.
         PutU16(img.bytes(), 30, 10);
         return Hostile{img.bytes(), kCfb + "sector size 2^10 is neither 512 nor 4096"};
     }},
    {"fat-larger-than-file", Kind::Damaged,
     [] {
         CfbImage img(SmallPpt().streams());
         // Header byte 44 is the FAT sector count, and 1000 is far more than the image holds.
         img.setHeader(44, 1000);
         return Hostile{img.bytes(), kCfb + "the header declares 1000 FAT sectors but the file holds " +
                                         std::to_string(img.sectorCount()) + " sectors"};
     }},
    {"difat-loop", Kind::Damaged,
     [] {
         CfbImage img(SmallPpt().streams());
         // The first sector that grow adds, since sector numbers run from 0 to sectorCount-1.
         std::uint32_t difat = img.sectorCount();
         img.grow(300);
         // 300 FAT sectors exceed the 109 the header lists itself, which forces the reader onto
         // the DIFAT chain. Byte 68 is the first DIFAT sector and byte 72 their count.
         img.setHeader(44, 300);
         img.setHeader(68, difat);
         img.setHeader(72, 2);
         // The last 4 bytes of a 512-byte DIFAT sector link to the next DIFAT sector.
         PutU32(img.bytes(), img.sectorOffset(difat) + 508, difat); // its next DIFAT sector is itself
         return Hostile{img.bytes(), kCfb + "the sector chain of the DIFAT loops at sector " + std::to_string(difat)};
     }},
    {"difat-outside-file", Kind::Damaged,
     [] {
         CfbImage img(SmallPpt().streams());
         img.grow(200);
         // 150 FAT sectors again exceed the header's 109 slots, and sector 99999 lies past even
         // the grown file.
         img.setHeader(44, 150);
         img.setHeader(68, 99999);
         return Hostile{img.bytes(), kCfb + "the DIFAT chain points outside the file at sector 99999"};
     }},
    {"fat-sector-outside-file", Kind::Damaged,
     [] {
         CfbImage img(SmallPpt().streams());
         // Byte 76 is the header's first FAT-sector slot, so FAT sector 0 now points beyond the
         // file.
         img.setHeader(76, 99999);
         return Hostile{img.bytes(), kCfb + "FAT sector 0 lies outside the file (sector 99999)"};
     }},
    {"fat-chain-loop", Kind::Damaged,
     [] {
         CfbImage img(LargePpt().streams());
         std::uint32_t s = img.start("PowerPoint Document");
         // With the stream's sectors following each other from s, the chain runs s, s+1, s+2, s+3
         // and then back to s+1. That is the sector the message names.
         img.setFat(s + 3, s + 1);
         return Hostile{img.bytes(),
                        kCfb + "the sector chain of " + kStream + " loops at sector " + std::to_string(s + 1)};
     }},
    {"fat-chain-outside-file", Kind::Damaged,
     [] {
         CfbImage img(LargePpt().streams());
         img.setFat(img.start("PowerPoint Document"), 5000);
         return Hostile{img.bytes(),
                        kCfb + "the sector chain of " + kStream + " points outside the file at sector 5000"};
     }},
    {"fat-chain-free-link", Kind::Damaged,
     [] {
         CfbImage img(LargePpt().streams());
         std::uint32_t s = img.start("PowerPoint Document");
         // The chain breaks right after its first sector.
         img.setFat(s, kFreeSector);
         return Hostile{img.bytes(), kCfb + "the sector chain of " + kStream + " breaks after sector " +
                                         std::to_string(s) + " with a free or reserved link"};
     }},
    {"sector-shared-with-directory", Kind::Damaged,
     [] {
         CfbImage img(LargePpt().streams());
         // The stream's second sector becomes the directory's own sector.
         img.setFat(img.start("PowerPoint Document"), img.directorySector());
         return Hostile{img.bytes(), kCfb + "sector " + std::to_string(img.directorySector()) +
                                         " is used by both the directory and " + kStream};
     }},
    {"directory-cycle", Kind::Damaged,
     [] {
         CfbImage img(SmallPpt().streams());
         // Current User is already reachable in the tree, so linking to it again from the document
         // entry closes a loop at that entry.
         img.setEntry(img.entry("PowerPoint Document"), CfbImage::kRight, img.entry("Current User"));
         return Hostile{img.bytes(),
                        kCfb + "the directory tree loops at entry " + std::to_string(img.entry("Current User"))};
     }},
    {"directory-entry-missing", Kind::Damaged,
     [] {
         CfbImage img(SmallPpt().streams());
         // 500 lies past the end of the directory's entries.
         img.setEntry(1, CfbImage::kRight, 500);
         return Hostile{img.bytes(), kCfb + "directory entry 1 points to entry 500, which does not exist"};
     }},
    {"directory-without-root", Kind::Damaged,
     [] {
         CfbImage img(SmallPpt().streams());
         // Byte 66 of a directory entry is its object type. Setting 1 makes entry 0 an ordinary
         // storage instead of the root.
         img.bytes()[img.sectorOffset(img.directorySector()) + 66] = 1;
         return Hostile{img.bytes(), kCfb + "the first directory entry is not the root storage"};
     }},
    {"stream-longer-than-chain", Kind::Damaged,
     [] {
         PptFile file = LargePpt();
         CfbImage img(file.streams());
         auto size = static_cast<std::uint32_t>(file.document.size());
         img.setEntry(img.entry("PowerPoint Document"), CfbImage::kSize, size + 2048);
         // Sector counts are rounded up over 512 bytes. For example, a 6100-byte stream needs
         // (8148+511)/512 = 16 sectors, but its chain ends after (6100+511)/512 = 12.
         return Hostile{img.bytes(), kCfb + kStream + " needs " + std::to_string((size + 2048 + 511) / 512) +
                                         " sectors but its chain ends after " + std::to_string((size + 511) / 512)};
     }},
    {"stream-size-absurd", Kind::Damaged,
     [] {
         CfbImage img(LargePpt().streams());
         // 0xFFFFFF00 is the 4294967040 in the message.
         img.setEntry(img.entry("PowerPoint Document"), CfbImage::kSize, 0xFFFFFF00);
         return Hostile{img.bytes(), kCfb + kStream + " declares 4294967040 bytes, more than the file holds"};
     }},
    {"truncated-in-last-sector", Kind::Damaged,
     [] {
         PptFile file = LargePpt();
         CfbImage img(file.streams());
         // (size-1)/512 is the zero-based index of the stream's last sector, e.g. 11 for 6100
         // bytes. Cutting 10 bytes into it leaves the last saved edit incomplete.
         std::uint32_t last = img.start("PowerPoint Document") + std::uint32_t((file.document.size() - 1) / 512);
         std::string bytes = img.bytes().substr(0, img.sectorOffset(last) + 10);
         return Hostile{bytes, kCfb + "the file ends inside sector " + std::to_string(last) + " (it is truncated)"};
     }},
    {"mini-chain-outside-mini-stream", Kind::Damaged,
     [] {
         CfbImage img(SmallPpt().streams());
         // For a small stream, start is a mini sector, so its first mini link now points at mini
         // sector 999.
         img.setMiniFat(img.start("PowerPoint Document"), 999);
         return Hostile{img.bytes(), kCfb + "the mini sector chain of " + kStream +
                                         " points outside the mini stream at mini sector 999"};
     }},
    {"mini-chain-loop", Kind::Damaged,
     [] {
         CfbImage img(SmallPpt().streams());
         std::uint32_t m = img.start("PowerPoint Document");
         // The second mini sector links back to the first, which needs a stream of at least two
         // mini sectors.
         img.setMiniFat(m + 1, m);
         return Hostile{img.bytes(),
                        kCfb + "the mini sector chain of " + kStream + " loops at mini sector " + std::to_string(m)};
     }},
    {"mini-stream-cut-short", Kind::Damaged,
     [] {
         CfbImage img(SmallPpt().streams());
         // Entry 0's size is the mini stream's size, and 64 bytes is one mini sector. The
         // document's first mini sector then falls past the end.
         img.setEntry(0, CfbImage::kSize, 64); // holds the Current User stream only
         return Hostile{img.bytes(), kCfb + "the mini sector chain of " + kStream +
                                         " points outside the mini stream at mini sector " +
                                         std::to_string(img.start("PowerPoint Document"))};
     }},
    {"mini-stream-absurd", Kind::Damaged,
     [] {
         CfbImage img(SmallPpt().streams());
         // 0x7FFFFFFF is the 2147483647 in the message.
         img.setEntry(0, CfbImage::kSize, 0x7FFFFFFF);
         return Hostile{img.bytes(), kCfb + "the mini stream declares 2147483647 bytes, more than the file holds"};
     }},
    {"other-office-document", Kind::NotAPresentation,
     [] {
         // Expectations come from the library's own failure values, so only the kind is pinned
         // down here.
         return Hostile{CfbImage({{"WordDocument", std::string(600, 'w')}, {"1Table", "t"}}).bytes(),
                        NotAPresentation().description};
     }},
    {"encrypted-ooxml-package", Kind::Encrypted,
     [] {
         return Hostile{CfbImage({{"EncryptionInfo", std::string(200, 'i')}, {"EncryptedPackage", "p"}}).bytes(),
                        PasswordProtected().description};
     }},
    {"encrypted-current-user", Kind::Encrypted,
     [] {
         PptFile file = SmallPpt();
         // Overwrites the 32-bit field at byte 12 of Current User. The case expects that change
         // alone to make the reader report encryption.
         PutU32(file.currentUser, 12, 0xF3D1C4DF);
         return Hostile{CfbImage(file.streams()).bytes(), PasswordProtected().description};
     }},
    {"encrypted-crypt-session", Kind::Encrypted,
     [] {
         PptDeck deck;
         deck.slides = {{TextBoxShape(u"secret")}};
         deck.cryptSession = true;
         return Hostile{CfbImage(BuildPpt(deck).streams()).bytes(), PasswordProtected().description};
     }},
    {"powerpoint-4", Kind::TooOld,
     [] {
         // A file whose only stream is PP40.
         return Hostile{CfbImage({{"PP40", std::string(700, 'p')}}).bytes(), kOldFormat};
     }},
    {"powerpoint-95", Kind::TooOld,
     [] {
         // An 11-byte Current User whose first field holds 11, plus a PersistentStorage Directory
         // stream, must be rejected as old even beside a current-format document.
         return Hostile{CfbImage({{"Current User", std::string("\x0b\0\0\0Someone", 11)},
                                  {"PersistentStorage Directory", "d"},
                                  {"PowerPoint Document", SmallPpt().document}})
                            .bytes(),
                        kOldFormat};
     }},
    {"current-user-missing", Kind::Damaged,
     [] {
         // Holds the document stream but no Current User stream.
         return Hostile{CfbImage({{"PowerPoint Document", SmallPpt().document}}).bytes(),
                        "The file is damaged: the Current User stream is missing"};
     }},
    {"saved-edits-past-the-limit", Kind::TooLarge,
     [] {
         // Each edit is a record of its own, all sharing the first edit's persist directory.
         PptFile file = SmallPpt();
         // Byte 20 of the edit record holds its persist directory offset, the same position
         // AppendEdit writes.
         std::uint32_t directory = ReadU32(file.document, file.userEditOffset + 20);
         // With the original edit, this makes kMaxSavedEdits+1 edits in the chain.
         for (std::size_t i = 0; i < limits::kMaxSavedEdits; ++i)
             AppendEdit(file, directory);
         return Hostile{CfbImage(file.streams()).bytes(),
                        kDoc + "the chain of saved edits is longer than " + std::to_string(limits::kMaxSavedEdits)};
     }},
    {"persist-objects-past-the-limit", Kind::TooLarge,
     [] {
         // One run of offsets whose count overflows its field, as LibreOffice writes them, taken whole.
         PptFile file = SmallPpt();
         auto count = static_cast<std::uint32_t>(limits::kMaxPersistObjects + 1);
         // Starting id 100 sits in the low 20 bits and the count above them. The 32-bit shift
         // keeps only the count's low 12 bits, while count zero offsets follow.
         std::string body = U32((count << 20) | 100);
         for (std::uint32_t i = 0; i < count; ++i)
             body += U32(0);
         auto directory = static_cast<std::uint32_t>(file.document.size());
         file.document += Atom(0x1772, body);
         // The new edit names the new directory at the document's old end.
         AppendEdit(file, directory);
         return Hostile{CfbImage(file.streams()).bytes(), kDoc + "the persist directories give more than " +
                                                              std::to_string(limits::kMaxPersistObjects) + " objects"};
     }},
    {"saved-edit-missing", Kind::Damaged,
     [] {
         PptFile file = SmallPpt();
         // The saved-edit offset now names the document record, which the expected message puts at
         // offset 0.
         PutU32(file.currentUser, 16, file.documentOffset);
         return Hostile{CfbImage(file.streams()).bytes(), kDoc + "no saved-edit record at offset 0"};
     }},
    {"document-not-in-persist-directory", Kind::Damaged,
     [] {
         PptFile file = SmallPpt();
         // Byte 24 of the edit is the persist id of the document record, and id 99 has no
         // directory entry.
         PutU32(file.document, file.userEditOffset + 24, 99);
         return Hostile{CfbImage(file.streams()).bytes(), kDoc + "the document record is not in the persist directory"};
     }},
    {"document-past-stream-end", Kind::Damaged,
     [] {
         PptFile file = SmallPpt();
         // Bytes 4 to 7 of a record header hold its length. The overrun is the 8-byte header plus
         // 100000, less the stream size; e.g. 900 bytes give 99108.
         PutU32(file.document, file.documentOffset + 4, 100000);
         return Hostile{CfbImage(file.streams()).bytes(), kDoc + "the record at offset 0 (type 0x03E8) runs " +
                                                              std::to_string(8 + 100000 - file.document.size()) +
                                                              " bytes past its parent"};
     }},
    {"shape-record-past-its-parent", Kind::Damaged,
     [] {
         PptFile file = SmallPpt();
         // The pattern matches the first record of type 0xF00A with length 8.
         std::size_t fsp = Find(file.document, U16((202 << 4) | 2) + U16(0xF00A) + U32(8));
         // The rest of the message names a layout offset, so only the prefix is compared.
         PutU32(file.document, fsp + 4, 4096);
         return Hostile{CfbImage(file.streams()).bytes(),
                        kDoc + "the record at offset " + std::to_string(fsp) + " (type 0xF00A) runs ", false};
     }},
    {"records-nested-too-deep", Kind::TooLarge,
     [] {
         // Wraps the text box in 70 containers, past the 64-level limit the message states.
         std::string nested = TextBoxShape(u"deep");
         for (int i = 0; i < 70; ++i)
             nested = Container(0xF003, {nested});
         PptDeck deck;
         deck.slides = {{nested}};
         return Hostile{CfbImage(BuildPpt(deck).streams()).bytes(),
                        kDoc + "records nest deeper than 64 levels at offset ", false};
     }},
    {"slide-not-in-persist-directory", Kind::Damaged,
     [] {
         PptFile file = SmallPpt();
         // Persist id 99 has no directory entry.
         PutU32(file.document, SlideEntryId(file.document), 99);
         return Hostile{CfbImage(file.streams()).bytes(),
                        kDoc + "slide 1: persist object 99 is not in the persist directory"};
     }},
    {"slide-entry-names-the-master", Kind::Damaged,
     [] {
         PptFile file = SmallPpt();
         // Persist object 2 exists but is not a slide, so the message continues with layout
         // details and only its start is compared.
         PutU32(file.document, SlideEntryId(file.document), 2);
         return Hostile{CfbImage(file.streams()).bytes(), kDoc + "slide 1: the record at offset ", false};
     }},
};

// Lets gtest print a failing case by its name instead of dumping the Case's bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class HostileCompoundFiles : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(HostileCompoundFiles, FailWithTheirDescription) {
    TempDir dir;
    Hostile h = GetParam().make();
    std::string path = dir.file(std::string(GetParam().name) + ".ppt");
    WriteFile(path, h.bytes);
    // Reading the file and reading bytes already held in memory must fail alike.
    for (ReadFrom from : {ReadFrom::File, ReadFrom::HeldBytes}) {
        SCOPED_TRACE(NameOf(from));
        auto got = FirstFailure(path, from);
        // ASSERT ends the test here, since got is dereferenced below.
        ASSERT_TRUE(got) << "read without failing";
        if (h.wholeDescription)
            EXPECT_EQ(got->description, h.expected);
        else
            EXPECT_EQ(got->description.substr(0, h.expected.size()), h.expected) << got->description;
        // Casting to int lets a mismatch print as numbers.
        EXPECT_EQ(static_cast<int>(got->kind), static_cast<int>(GetParam().kind)) << "the kind of " << got->description;
    }
}

// gtest test names may hold only letters, digits and underscores, so hyphens become underscores.
INSTANTIATE_TEST_SUITE_P(CompoundFiles, HostileCompoundFiles, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (c == '-')
            c = '_';
    return name;
});

TEST(HostileCompoundFileBases, OpenUndamaged) {
    // Guards the table: each damage above is the only thing wrong with its file.
    TempDir dir;
    for (const PptFile& file : {SmallPpt(), LargePpt()}) {
        file.save(dir.file("base.ppt"));
        auto got = FirstFailure(dir.file("base.ppt"));
        // The streamed message is only evaluated when the check fails, and got is set then.
        EXPECT_FALSE(got) << got->description;
    }
}
