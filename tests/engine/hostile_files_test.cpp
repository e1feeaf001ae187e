// Broken and hostile zip, OOXML, OpenDocument and XML files, each mapped to what reading it must give.
#include "base/limits.h"
#include "engine/file_copy.h"
#include "formats/open_presentation.h"
#include "formats/zip_package.h"
#include "support/fixtures.h"
#include "support/held_open.h"
#include "support/ppt_fixtures.h"
#include "support/raw_zip.h"
#include "support/slide_shapes.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace deckwright;
using namespace deckwright::test;

namespace {

// Builds broken and hostile .pptx, .odp and .fodp files in a temporary directory and checks that
// reading each one gives exactly the expected failure kind and description, or exactly the
// expected text. Most fixtures start from one base deck: a slide with two text shapes, "Title" and
// "Body", plus a master holding a footer placeholder. WriteZip or RawZip writes that deck, and
// RawZip's offset accessors can then patch single header fields in place. Outcome folds the result
// of opening and reading into a Reading, so one equality covers both the kind and the text. Each
// row is checked once for every ReadFrom mode. Separate tests check that the untouched bases read
// cleanly, that cancelling stops reads, and that running out of descriptors is reported.
const std::string kDamaged = "The file is damaged: ";
const std::string kSlide = "ppt/slides/slide1.xml";
const std::string kPresentationPart = "ppt/presentation.xml";
const std::string kPresentationRels = "ppt/_rels/presentation.xml.rels";
// The text every undamaged base file reads to: the slide's two frames joined with "|".
const std::string kBaseText = "Title|Body";

using Kind = FailureKind;
// A row's file that reads without failing.
constexpr std::optional<Kind> kReads;

// What a rename gets from the file: the kind and description of the first failure of opening it or of reading a
// slide (slide 1 at least), the header or the footer; else the text of every text frame, slide by slide, joined
// with "|".
struct Reading {
    std::optional<Kind> kind; // none when nothing failed
    // The failure's description when kind is set; otherwise every frame's text joined with "|".
    std::string text;
    // The defaulted equality compares kind and text together, so a single EXPECT_EQ checks both at
    // once.
    bool operator==(const Reading&) const = default;
};

// Lets gtest print a mismatched Reading readably; the kind appears as its underlying integer.
void PrintTo(const Reading& r, std::ostream* os) {
    *os << (r.kind ? "failure of kind " + std::to_string(static_cast<int>(*r.kind)) : std::string("text")) << ": \""
        << r.text << "\"";
}

// Opens the file in the given mode and reads all of its text, then returns either the first
// failure or the joined frames.
Reading Outcome(const std::string& path, ReadFrom from = ReadFrom::File) {
    auto opened = OpenPresentationFrom(path, from);
    // An opening failure is carried into a Result<AllText>, so the one check below covers failures
    // of opening and of reading alike.
    auto all = opened ? ReadAllText(*opened.value(), 1) : Result<AllText>(opened.failure());
    if (!all)
        return Reading{all.kind(), all.error()};
    std::string text;
    for (const auto& t : all->frames)
        text += (text.empty() ? "" : "|") + t;
    return {std::nullopt, text};
}

// One slide holding two text shapes, plus a master tree with a footer placeholder that has the
// type "ftr".
PptxSpec BaseSpec() {
    PptxSpec s;
    s.slides = {TextShape({"Title"}) + TextShape({"Body"})};
    s.masterTree = Placeholder("ftr", "Footer");
    return s;
}

// Built fresh on every call, so a caller may change the returned vector without touching any other
// fixture.
std::vector<ZipEntry> BaseEntries() {
    return PptxEntries(BaseSpec());
}

// Linear scan that returns the first entry with the name, so a duplicate name yields the earlier
// entry. It throws when the name is absent, which makes a fixture that names a part wrongly fail
// at once instead of patching the wrong entry.
std::size_t IndexOf(const std::vector<ZipEntry>& entries, const std::string& name) {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].name == name)
            return i;
    throw std::invalid_argument("no entry " + name);
}

// The returned reference points into the vector and is invalid after any push_back or erase that
// moves the elements.
std::string& Part(std::vector<ZipEntry>& entries, const std::string& name) {
    return entries[IndexOf(entries, name)].data;
}

// Entries are stored unless deflate is requested, and even then an entry flagged as stored stays
// stored, as the OpenDocument mimetype entry does.
std::vector<RawZipEntry> Raw(const std::vector<ZipEntry>& entries, bool deflate = false) {
    std::vector<RawZipEntry> raw;
    for (const auto& e : entries)
        raw.push_back({e.name, e.data, deflate && !e.stored});
    return raw;
}

// Replaces only the first occurrence. It throws when `from` is absent, so a base fixture whose
// text changes breaks the rows that rely on it loudly.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    if (at == std::string::npos)
        throw std::invalid_argument("fixture text lacks " + from);
    return text.replace(at, from.size(), to);
}

// A slide part whose shape tree starts with the given markup before the usual shapes.
std::string SlideWith(const std::string& inside) {
    // The markup goes straight after the opening spTree tag, so it comes before the slide's two
    // usual shapes.
    return Replaced(BaseEntries()[IndexOf(BaseEntries(), kSlide)].data, "<p:spTree>", "<p:spTree>" + inside);
}

// Text that deflates at roughly 60:1, under the ratio limit: a pseudo-random letter every 128 bytes.
std::string LowRatioText(std::size_t bytes) {
    // Fills the text with 'A' and then overwrites bytes 0, 128, 256 and so on with letters from a
    // linear congruential step. Starting from x = 1, the first step gives 1103527590; shifted
    // right by 16 that is 16838, and 16838 mod 26 = 16, so s[0] is 'q'.
    std::string s(bytes, 'A');
    std::uint32_t x = 1;
    for (std::size_t i = 0; i < bytes; i += 128) {
        // Unsigned 32-bit arithmetic wraps modulo 2^32, so the sequence is the same on every
        // platform.
        x = x * 1103515245u + 12345u;
        s[i] = static_cast<char>('a' + (x >> 16) % 26);
    }
    return s;
}

// Rewrites only the slide's Target in the presentation relationships. The target resolves relative
// to ppt/, which is why "../../../etc/passwd" climbs out of the package.
std::string RelationshipsWithSlideTarget(const std::string& target) {
    return Replaced(BaseEntries()[IndexOf(BaseEntries(), kPresentationRels)].data, "Target=\"slides/slide1.xml\"",
                    "Target=\"" + target + "\"");
}

// UTF-16LE with a byte order mark, from UTF-8 text of the Basic Multilingual Plane.
std::string Utf16LeWithBom(const std::string& utf8) {
    // Writes the byte order mark, then one 16-bit little-endian unit per code point. The lead byte
    // fixes the length: below 0x80 it is 1, below 0xE0 it is 2, otherwise 3. Four-byte sequences
    // are not handled. Example: "ü" is C3 BC, so cp = (0x03 << 6) | 0x3C = 0xFC, which is written
    // as FC 00.
    std::string out = "\xFF\xFE";
    for (std::size_t i = 0; i < utf8.size();) {
        auto b = static_cast<unsigned char>(utf8[i]);
        std::uint32_t cp = b;
        std::size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : 3;
        if (len == 2)
            cp = (b & 0x1Fu) << 6 | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
        if (len == 3)
            cp = (b & 0x0Fu) << 12 | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6 |
                 (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
        // Low byte first, as little-endian requires.
        out += static_cast<char>(cp & 0xFF);
        out += static_cast<char>(cp >> 8);
        i += len;
    }
    return out;
}

// Declares the four OpenDocument prefixes used by the content and flat documents built below.
constexpr const char* kOdfNamespaces = " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
                                       " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
                                       " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
                                       " xmlns:presentation=\"urn:oasis:names:tc:opendocument:xmlns:presentation:1.0\"";
// Used as the data of the mimetype entry, as the manifest's root media type and as the flat
// document's office:mimetype.
constexpr const char* kOdpType = "application/vnd.oasis.opendocument.presentation";

// One page holding one frame with one paragraph, so each page adds exactly one text frame to the
// reading.
std::string OdpPage(const std::string& text) {
    return "<draw:page><draw:frame><draw:text-box><text:p>" + text +
           "</text:p></draw:text-box></draw:frame>"
           "</draw:page>";
}

std::string OdpContent(const std::string& pages = OdpPage("Title") + OdpPage("Body")) {
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content") + kOdfNamespaces +
           "><office:body><office:presentation>" + pages +
           "</office:presentation></office:body></office:document-content>";
}

// contentEntryInner goes inside content.xml's file-entry, which is where the encrypted row puts
// its encryption-data.
std::string OdpManifest(const std::string& contentEntryInner = "") {
    return std::string("<?xml version=\"1.0\"?><manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:"
                       "xmlns:manifest:1.0\"><manifest:file-entry manifest:media-type=\"") +
           kOdpType +
           "\" manifest:full-path=\"/\"/><manifest:file-entry manifest:media-type=\"text/xml\" "
           "manifest:full-path=\"content.xml\">" +
           contentEntryInner + "</manifest:file-entry></manifest:manifest>";
}

// Order matters to the rows: the stored mimetype entry comes first, the manifest is index 1, and
// content.xml is last. odp-encrypted indexes 1 and 2, and pop_back removes the content.
std::vector<ZipEntry> OdpEntries(const std::string& content = OdpContent()) {
    return {{"mimetype", kOdpType, true}, {"META-INF/manifest.xml", OdpManifest()}, {"content.xml", content}};
}

// An .odp whose content holds, just before its body, `open`, more empty elements than the markup limit allows,
// then `close`.
void SaveOdpWithMarkupOverLimit(const std::string& path, const std::string& open, const std::string& close) {
    // The loop runs kMaxXmlMarkup + 1 times, so the empty elements alone exceed the limit before
    // the wrapping tags are counted. The result is saved stored.
    std::string many = open;
    for (std::uint64_t i = 0; i <= limits::kMaxXmlMarkup; ++i)
        many += "<a/>";
    many += close + "<office:body>";
    RawZip(Raw(OdpEntries(Replaced(OdpContent(), "<office:body>", many)))).save(path);
}

// A single-file OpenDocument presentation with the same two pages as the packaged one.
std::string FlatOdp() {
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document") + kOdfNamespaces +
           " office:mimetype=\"" + kOdpType + "\"><office:body><office:presentation>" + OdpPage("Title") +
           OdpPage("Body") + "</office:presentation></office:body></office:document>";
}

// The offset is two past the mark's start, which skips "</". Example: a mark found at 100 gives
// "offset 102".
std::string NotWellFormed(const std::string& part, const std::string& bytes, const std::string& mark) {
    // pugixml reports a mismatched end tag at the first byte of its name.
    return kDamaged + part + " is not well-formed XML (Start-end tags mismatch at offset " +
           std::to_string(bytes.find(mark) + 2) + ")";
}

// Each row writes its fixture at the given path and returns the text or failure description Outcome must give for
// it; kind is that of the failure.
struct Row {
    // Also feeds the generated test name, after hyphens become underscores.
    const char* name; // the defect; also the fixture's file name
    // Chosen apart from the contents, so a file that is misnamed shows whether detection goes by
    // the bytes.
    const char* extension;
    // The expected kind, or kReads when the row expects text.
    std::optional<Kind> kind;
    // Writes the fixture and returns the failure description or text that Outcome must give.
    std::function<std::string(const std::string& path)> write;
};

const std::vector<Row> kRows = {
    // Zip containers.
    {"deflate-bomb", "pptx", Kind::TooLarge,
     [](const std::string& path) {
         auto e = BaseEntries();
         // Four MiB of a single letter. The expected message shows that WriteZip's entry is
         // deflated far past the 100:1 ratio limit.
         Part(e, kSlide) = SlideWith(TextShape({std::string(4u << 20, 'A')}));
         WriteZip(path, e);
         return kDamaged + kSlide + " inflates at a ratio beyond 100:1 (a zip bomb?)";
     }},
    {"overlapping-entries", "pptx", Kind::Damaged,
     [](const std::string& path) {
         // The slide's data is stretched over the next entry's header and data, as overlap bombs do.
         auto e = BaseEntries();
         // The entries are stored, so the compressed size equals the size. The stretched length
         // runs from the slide's data start up to the local header after the next entry, so it
         // covers the next entry's header and data.
         std::size_t slide = IndexOf(e, kSlide), next = slide + 1;
         RawZip z(Raw(e));
         std::size_t dataAt = z.local(slide) + RawZip::kLocalName + kSlide.size();
         auto stretched = static_cast<std::uint32_t>(z.local(next + 1) - dataAt);
         // All four size fields get the same value, so the headers agree with each other and only
         // the overlap is wrong.
         for (std::size_t field : {RawZip::kLocalStoredSize, RawZip::kLocalSize})
             z.put32(z.local(slide) + field, stretched);
         for (std::size_t field : {RawZip::kCentralStoredSize, RawZip::kCentralSize})
             z.put32(z.central(slide) + field, stretched);
         z.save(path);
         return kDamaged + "the entries \"" + kSlide + "\" and \"" + e[next].name + "\" overlap";
     }},
    {"duplicate-part-names", "pptx", Kind::Damaged,
     [](const std::string& path) {
         auto e = BaseEntries();
         // The second entry with this name is appended at the end.
         e.push_back({kSlide, SlideWith(TextShape({"Other"}))});
         RawZip(Raw(e)).save(path); // libzip refuses to write two entries of one name
         return kDamaged + "the zip archive holds two entries named \"" + kSlide + "\"";
     }},
    {"case-variant-part-names", "pptx", Kind::Damaged,
     [](const std::string& path) {
         auto e = BaseEntries();
         // The names differ in their bytes, so libzip accepts them, and only a case-insensitive
         // comparison finds the clash.
         e.push_back({"PPT/Slides/Slide1.xml", SlideWith(TextShape({"Other"}))});
         WriteZip(path, e);
         return kDamaged + "the part names \"" + kSlide + "\" and \"PPT/Slides/Slide1.xml\" differ only in letter case";
     }},
    {"local-header-names-another-part", "pptx", Kind::Damaged,
     [](const std::string& path) {
         RawZip z(Raw(BaseEntries()));
         // Five bytes before the end of "ppt/slides/slide1.xml" is the '1', so only the local
         // header comes to name "slide9.xml". The central directory keeps the real name.
         z.bytes()[z.local(IndexOf(BaseEntries(), kSlide)) + RawZip::kLocalName + kSlide.size() - 5] = '9';
         z.save(path);
         return kDamaged + "the local header of \"" + kSlide + "\" disagrees with the zip directory about its name";
     }},
    {"local-header-method-differs", "pptx", Kind::Damaged,
     [](const std::string& path) {
         RawZip z(Raw(BaseEntries()));
         // Method 8 is deflate. The data stays stored and the central directory still says stored,
         // so only the local header disagrees.
         z.put16(z.local(IndexOf(BaseEntries(), kSlide)) + RawZip::kLocalMethod, 8);
         z.save(path);
         return kDamaged + "the local header of \"" + kSlide +
                "\" disagrees with the zip directory about its compression method";
     }},
    {"local-header-size-differs", "pptx", Kind::Damaged,
     [](const std::string& path) {
         RawZip z(Raw(BaseEntries()));
         std::size_t slide = IndexOf(BaseEntries(), kSlide);
         // The entry is stored, so a size one larger than its stored size makes the local header
         // disagree with the directory.
         z.put32(z.local(slide) + RawZip::kLocalSize, z.storedSize(slide) + 1);
         z.save(path);
         return kDamaged + "the local header of \"" + kSlide +
                "\" disagrees with the zip directory about its checksum or sizes";
     }},
    {"declared-size-too-small", "pptx", Kind::Damaged,
     [](const std::string& path) {
         auto e = BaseEntries();
         // Deflated, and both headers declare 10 bytes. The data inflates to the full slide, and
         // the expected message gives that true size.
         RawZip z(Raw(e, true));
         std::size_t slide = IndexOf(e, kSlide);
         z.put32(z.local(slide) + RawZip::kLocalSize, 10);
         z.put32(z.central(slide) + RawZip::kCentralSize, 10);
         z.save(path);
         return kDamaged + kSlide + " inflates to " + std::to_string(e[slide].data.size()) +
                " bytes, not the 10 its header declares";
     }},
    {"declared-size-too-large", "pptx", Kind::Damaged,
     [](const std::string& path) {
         auto e = BaseEntries();
         RawZip z(Raw(e, true));
         std::size_t slide = IndexOf(e, kSlide);
         // As above, but both headers claim 1000000 bytes, more than the data inflates to.
         z.put32(z.local(slide) + RawZip::kLocalSize, 1000000);
         z.put32(z.central(slide) + RawZip::kCentralSize, 1000000);
         z.save(path);
         return kDamaged + kSlide + " inflates to " + std::to_string(e[slide].data.size()) +
                " bytes, not the 1000000 its header declares";
     }},
    {"stored-size-past-the-entries", "pptx", Kind::Damaged,
     [](const std::string& path) {
         auto e = BaseEntries();
         RawZip z(Raw(e));
         // The last local entry sits just before the directory, so a claimed 1000000 bytes reaches
         // past where the entries end.
         std::size_t last = e.size() - 1;
         z.put32(z.local(last) + RawZip::kLocalStoredSize, 1000000);
         z.put32(z.central(last) + RawZip::kCentralStoredSize, 1000000);
         z.save(path);
         return kDamaged + "the data of \"" + e[last].name + "\" (1000000 bytes) runs past the end of the entries";
     }},
    {"stored-size-too-small", "pptx", Kind::Damaged,
     [](const std::string& path) {
         auto e = BaseEntries();
         RawZip z(Raw(e, true));
         std::size_t slide = IndexOf(e, kSlide);
         // Halving the compressed size in both headers cuts the deflate stream short. The expected
         // outcome is a checksum mismatch, not a size message.
         z.put32(z.local(slide) + RawZip::kLocalStoredSize, z.storedSize(slide) / 2);
         z.put32(z.central(slide) + RawZip::kCentralStoredSize, z.storedSize(slide) / 2);
         z.save(path);
         return kDamaged + kSlide + " does not match its checksum";
     }},
    {"corrupt-deflate-data", "pptx", Kind::Damaged,
     [](const std::string& path) {
         auto e = BaseEntries();
         RawZip z(Raw(e, true));
         std::size_t slide = IndexOf(e, kSlide);
         // The data is taken to begin right after the local header's name.
         std::size_t data = z.local(slide) + RawZip::kLocalName + kSlide.size();
         for (std::size_t i = 0; i < 8; ++i)
             z.bytes()[data + i] = '\xFF'; // reserved block type: not deflate at all
         z.save(path);
         return kDamaged + kSlide + " holds corrupt compressed data";
     }},
    {"checksum-differs", "pptx", Kind::Damaged,
     [](const std::string& path) {
         // Sound deflate data whose checksum, the same in both headers, is not that of what it inflates to.
         auto e = BaseEntries();
         RawZip z(Raw(e, true));
         std::size_t slide = IndexOf(e, kSlide);
         // The same wrong value goes into both headers, so they agree with each other and only the
         // check against the inflated bytes fails.
         z.put32(z.local(slide) + RawZip::kLocalCrc, 0x12345678);
         z.put32(z.central(slide) + RawZip::kCentralCrc, 0x12345678);
         z.save(path);
         return kDamaged + kSlide + " does not match its checksum";
     }},
    {"entry-count-lies", "pptx", Kind::Damaged,
     [](const std::string& path) {
         RawZip z(Raw(BaseEntries()));
         // Both counts in the end record say 9 while the directory holds the real number, so the
         // two counts still agree with each other.
         z.put16(z.end() + RawZip::kEndEntriesHere, 9);
         z.put16(z.end() + RawZip::kEndEntries, 9);
         z.save(path);
         return kDamaged + "the zip directory declares 9 entries but holds " + std::to_string(BaseEntries().size());
     }},
    {"entry-counts-disagree", "pptx", Kind::Damaged,
     [](const std::string& path) {
         RawZip z(Raw(BaseEntries()));
         // Only the count for this disk changes, so the end record contradicts itself. The
         // expected message gives both numbers.
         z.put16(z.end() + RawZip::kEndEntriesHere, 2);
         z.save(path);
         return kDamaged + "the zip end record gives two entry counts (2 and " + std::to_string(BaseEntries().size()) +
                ")";
     }},
    {"directory-size-lies", "pptx", Kind::Damaged,
     [](const std::string& path) {
         RawZip z(Raw(BaseEntries()));
         // The true directory size, from the first central header to the end record, plus 1000, so
         // the size reaches past the end record.
         auto size = static_cast<std::uint32_t>(z.end() - z.central(0) + 1000);
         z.put32(z.end() + RawZip::kEndDirectorySize, size);
         z.save(path);
         return kDamaged + "the zip directory (" + std::to_string(size) + " bytes at offset " +
                std::to_string(z.central(0)) + ") runs past its end record at offset " + std::to_string(z.end());
     }},
    {"directory-offset-past-the-end", "pptx", Kind::Damaged,
     [](const std::string& path) {
         RawZip z(Raw(BaseEntries()));
         // The expected message keeps the true directory size and reports only the false offset.
         z.put32(z.end() + RawZip::kEndDirectoryOffset, 10000000);
         z.save(path);
         return kDamaged + "the zip directory (" + std::to_string(z.end() - z.central(0)) +
                " bytes at offset 10000000) runs past its end record at offset " + std::to_string(z.end());
     }},
    {"entry-offset-past-the-end", "pptx", Kind::Damaged,
     [](const std::string& path) {
         RawZip z(Raw(BaseEntries()));
         // Only the slide's central entry points past the end. The entries end where the first
         // central header begins.
         z.put32(z.central(IndexOf(BaseEntries(), kSlide)) + RawZip::kCentralOffset, 10000000);
         z.save(path);
         return kDamaged + "the entry \"" + kSlide + "\" starts at offset 10000000, past the end of the entries at " +
                "offset " + std::to_string(z.central(0));
     }},
    {"directory-cut-off", "pptx", kReads,
     [](const std::string& path) {
         // Without its end record the package is read from its local headers, which are all there.
         RawZip z(Raw(BaseEntries()));
         // Cutting at the third central header keeps every local header and two central headers
         // but drops the end record.
         WriteFile(path, z.bytes().substr(0, z.central(2)));
         return kBaseText;
     }},
    {"directory-missing-entirely", "pptx", kReads,
     [](const std::string& path) {
         RawZip z(Raw(BaseEntries(), true));
         // The deflated form is cut exactly at the directory. Each local header still carries the
         // entry's sizes and checksum.
         WriteFile(path, z.bytes().substr(0, z.central(0)));
         return kBaseText;
     }},
    {"truncated-archive", "pptx", Kind::Damaged,
     [](const std::string& path) {
         // The slide is whole; the master, after the cut, is not there to give the footer.
         auto e = BaseEntries();
         RawZip z(Raw(e, true));
         std::size_t master = IndexOf(e, "ppt/slideMasters/slideMaster1.xml");
         // The slide comes before the master in the archive, so it reads whole. The cut lands 40
         // bytes into the master's local header.
         WriteFile(path, z.bytes().substr(0, z.local(master) + 40));
         return kDamaged + "slide master: ppt/slideMasters/slideMaster1.xml is missing (the file is cut short)";
     }},
    {"no-end-record-nor-local-header", "pptx", Kind::Damaged,
     [](const std::string& path) {
         // A local header signature followed by ten filler bytes, with no end record anywhere.
         WriteFile(path, "PK\x03\x04" + std::string(10, 'x'));
         return kDamaged + "the zip directory is missing (the file may be truncated)";
     }},
    {"no-directory-and-sizes-after-the-data", "pptx", Kind::Damaged,
     [](const std::string& path) {
         RawZip z(Raw(BaseEntries(), true));
         // The first local header starts at offset 0, so the field offsets below are absolute.
         // Zeroing its checksum and sizes leaves them to the data descriptor.
         z.put16(6, 8); // the first entry's flags: a data descriptor follows its data
         for (std::size_t field : {RawZip::kLocalCrc, RawZip::kLocalStoredSize, RawZip::kLocalSize})
             z.put32(field, 0);
         WriteFile(path, z.bytes().substr(0, z.central(0)));
         return kDamaged + "the zip directory is missing and the entry \"[Content_Types].xml\" gives its size only "
                           "after its data";
     }},
    {"end-record-hidden-in-the-comment", "pptx", Kind::Damaged,
     [](const std::string& path) {
         // A second end record in the first one's comment points at another directory (here the same one):
         // zip readers differ in which they take, so the file is refused.
         RawZip z(Raw(BaseEntries()));
         // `inner` is the 22-byte end record as written, with an empty comment.
         std::string inner = z.bytes().substr(z.end(), 22);
         // The outer record keeps its first 20 bytes and then gets a comment length of 22 and the
         // copy, so the copy begins at end + 22.
         std::string b = z.bytes().substr(0, z.end() + 20) + U16(static_cast<std::uint16_t>(inner.size())) + inner;
         WriteFile(path, b);
         return kDamaged + "the zip archive has two end records (at offsets " + std::to_string(z.end()) + " and " +
                std::to_string(z.end() + 22) + "), one inside the other's comment";
     }},
    {"end-record-decoy-inside-a-part", "pptx", kReads,
     [](const std::string& path) {
         // A stored part at the start holds a copy of the directory in another order and an end record for it,
         // both valid for the package as the zip library is shown it (its offsets moved by the directory put in
         // front). Were both end records in the library's sight, it would take the copy, and every part would be
         // read under another's name.
         auto entries = Raw(BaseEntries());
         // copyBytes is the size of a directory for the real entries, 46 bytes plus the name per
         // header, plus a 22-byte end record. The decoy's zero bytes reserve exactly that much
         // room.
         std::size_t copyBytes = 22, shown = 0;
         for (const auto& e : entries)
             copyBytes += 46 + e.name.size();
         entries.insert(entries.begin(), {"ppt/media/decoy.bin", std::string(copyBytes, '\0')});
         // shown is the size of the full directory, decoy included, which is the amount every
         // offset moves.
         for (const auto& e : entries)
             shown += 46 + e.name.size();
         const std::size_t decoyAt = RawZip(entries).local(0) + RawZip::kLocalName + entries[0].name.size();
         RawZip first(entries);
         std::string copy;
         // Walks from the last entry down to 1, reversing the order. With size_t the loop ends
         // when i drops to 0.
         for (std::size_t i = entries.size() - 1; i >= 1; --i) {
             std::string header = first.bytes().substr(first.central(i), 46 + entries[i].name.size());
             // Moves each copied header's local offset by the size of the directory put in front.
             PutU32(header, RawZip::kCentralOffset, static_cast<std::uint32_t>(first.local(i) + shown));
             copy += header;
         }
         std::size_t copySize = copy.size(), count = entries.size() - 1;
         // An end record with disk numbers 0, both counts for the real entries, the copy's size,
         // its offset moved by shown, and no comment.
         copy += U32(0x06054b50) + U16(0) + U16(0) + U16(static_cast<std::uint16_t>(count)) +
                 U16(static_cast<std::uint16_t>(count)) + U32(static_cast<std::uint32_t>(copySize)) +
                 U32(static_cast<std::uint32_t>(decoyAt + shown)) + U16(0);
         // The copy is exactly copyBytes long, so swapping it in keeps every local offset that
         // `first` computed valid in the saved file.
         entries[0].content = copy;
         RawZip(entries).save(path);
         return kBaseText;
     }},
    {"unsupported-compression-method", "pptx", Kind::Damaged,
     [](const std::string& path) {
         RawZip z(Raw(BaseEntries()));
         std::size_t slide = IndexOf(BaseEntries(), kSlide);
         // Both headers name the method, so only the method itself is wrong.
         z.put16(z.local(slide) + RawZip::kLocalMethod, 6); // PKWARE implode
         z.put16(z.central(slide) + RawZip::kCentralMethod, 6);
         z.save(path);
         return kDamaged + kSlide + " is compressed with method 6, which cannot be read";
     }},
    {"too-many-entries", "pptx", Kind::TooLarge,
     [](const std::string& path) {
         auto e = Raw(BaseEntries());
         // Pads with empty media entries until there is one more entry than kMaxZipEntries.
         while (e.size() <= limits::kMaxZipEntries)
             e.push_back({"ppt/media/pad" + std::to_string(e.size()), ""});
         RawZip(e).save(path);
         return kDamaged + "the zip archive has " + std::to_string(limits::kMaxZipEntries + 1) +
                " entries, more than " + std::to_string(limits::kMaxZipEntries);
     }},
    {"zip64-entry-count-absurd", "pptx", Kind::TooLarge,
     [](const std::string& path) {
         // A zip64 end record may claim up to 2^64 entries; nothing may be allocated for them.
         RawZip z(Raw(BaseEntries()));
         // Keeps the entries and the directory, and replaces the classic end record.
         std::string b = z.bytes().substr(0, z.end());
         auto u64 = [](std::uint64_t v) { return U32(static_cast<std::uint32_t>(v)) + U32(v >> 32); };
         std::uint64_t end64 = b.size(), count = 1000000000;
         // A zip64 end record: record size 44, versions 45, disks 0, one billion entries in both
         // counts, and the true directory size and offset.
         b += U32(0x06064b50) + u64(44) + U16(45) + U16(45) + U32(0) + U32(0) + u64(count) + u64(count) +
              u64(z.end() - z.central(0)) + u64(z.central(0));
         // The zip64 locator: disk 0, the offset of the zip64 record, and one disk in total.
         b += U32(0x07064b50) + U32(0) + u64(end64) + U32(1);
         // A classic end record whose counts, size and offset are all set to 0xFFFF or 0xFFFFFFFF,
         // which sends readers to the zip64 record.
         b += U32(0x06054b50) + U32(0) + U16(0xFFFF) + U16(0xFFFF) + U32(0xFFFFFFFF) + U32(0xFFFFFFFF) + U16(0);
         WriteFile(path, b);
         // Unlike too-many-entries, this message writes the limit as a literal, so it must change
         // along with limits::kMaxZipEntries.
         return kDamaged + "the zip archive has 1000000000 entries, more than 20000";
     }},
    {"directory-over-16mib", "pptx", Kind::TooLarge,
     [](const std::string& path) {
         auto e = Raw(BaseEntries());
         // 300 names of about 60010 bytes each, within the 16-bit name length. With 46-byte
         // headers that comes to about 18 million bytes, over 16 MiB (16777216).
         for (int i = 0; i < 300; ++i)
             e.push_back({"ppt/media/" + std::string(60000, 'n') + std::to_string(i), ""});
         RawZip(e).save(path);
         return kDamaged + "the zip directory is larger than 16 MiB";
     }},

    // Size limits of parts, files and places.
    {"text-node-100mb", "pptx", Kind::TooLarge,
     [](const std::string& path) {
         auto e = Raw(BaseEntries(), true);
         for (auto& r : e)
             if (r.name == kSlide) {
                 // 100 MiB of one letter. The expected message shows the 64 MiB part limit is
                 // reported here, not the ratio.
                 r.content = SlideWith(TextShape({std::string(100u << 20, 'A')}));
                 r.level = 1;
             }
         RawZip(e).save(path);
         return kDamaged + kSlide + " is larger than 64 MiB";
     }},
    {"text-node-100mb-declared-small", "pptx", Kind::TooLarge,
     [](const std::string& path) {
         // The header says 1000 bytes and the ratio stays under the limit: only the bytes that come out tell.
         auto e = Raw(BaseEntries(), true);
         std::size_t slide = IndexOf(BaseEntries(), kSlide);
         // About 60:1 stays under the ratio limit, so only the size limit can stop this part.
         e[slide].content = SlideWith(TextShape({LowRatioText(100u << 20)}));
         e[slide].level = 1;
         RawZip z(e);
         z.put32(z.local(slide) + RawZip::kLocalSize, 1000);
         z.put32(z.central(slide) + RawZip::kCentralSize, 1000);
         z.save(path);
         return kDamaged + kSlide + " is larger than 64 MiB";
     }},
    {"file-inflates-past-256mib", "pptx", Kind::TooLarge,
     [](const std::string& path) {
         // Five slides share one 60 MiB part: each part is within its limit, the file is not.
         PptxSpec spec = BaseSpec();
         // Five slides all mapped to the same part name, so one part is read five times.
         spec.slides.assign(5, TextShape({"Big"}));
         spec.slidePartNames.assign(5, "slides/slide1.xml");
         auto e = PptxEntries(spec);
         auto first = std::find_if(e.begin(), e.end(), [](const ZipEntry& z) { return z.name == kSlide; });
         // A 60 MiB comment keeps the part under 64 MiB, yet five reads come to 300 MiB, beyond
         // 256 MiB.
         first->data = Replaced(first->data, "<p:spTree>", "<p:spTree><!--" + LowRatioText(60u << 20) + "-->");
         // Removes every later copy of the part, so the archive holds it once.
         e.erase(std::remove_if(first + 1, e.end(), [](const ZipEntry& z) { return z.name == kSlide; }), e.end());
         auto raw = Raw(e, true);
         for (auto& r : raw)
             r.level = 1;
         RawZip(raw).save(path);
         return kDamaged + "more than 256 MiB would have to be inflated";
     }},
    {"text-over-10mib-in-one-shape", "pptx", Kind::TooLarge,
     [](const std::string& path) {
         auto e = BaseEntries();
         // Two 6 MiB paragraphs in one shape make 12 MiB, over 10 MiB, while each paragraph alone
         // is under the limit.
         Part(e, kSlide) = SlideWith(TextShape({std::string(6u << 20, 'a'), std::string(6u << 20, 'b')}));
         RawZip(Raw(e)).save(path); // stored, so the ratio limit does not speak first
         return kDamaged + "slide 1: " + kSlide + " holds more than 10 MiB of text in one shape";
     }},
    {"odp-text-over-10mib-in-one-shape", "odp", Kind::TooLarge,
     [](const std::string& path) {
         // A single 11 MiB paragraph on the first page.
         RawZip(Raw(OdpEntries(OdpContent(OdpPage(std::string(11u << 20, 'a')))))).save(path);
         return kDamaged + "slide 1: content.xml holds more than 10 MiB of text in one shape";
     }},

    // XML inside the parts.
    {"elements-nested-a-million-deep", "pptx", Kind::TooLarge,
     [](const std::string& path) {
         // A million nested opening tags, then as many closing ones, far past 256 levels.
         std::string deep;
         for (int i = 0; i < 1000000; ++i)
             deep += "<p:x>";
         for (int i = 0; i < 1000000; ++i)
             deep += "</p:x>";
         auto e = BaseEntries();
         Part(e, kSlide) = SlideWith(deep);
         RawZip(Raw(e)).save(path);
         return kDamaged + kSlide + " nests elements deeper than 256 levels";
     }},
    {"markup-flood", "pptx", Kind::TooLarge,
     [](const std::string& path) {
         std::string flood;
         // One element more than kMaxXmlMarkup allows.
         for (std::uint64_t i = 0; i <= limits::kMaxXmlMarkup; ++i)
             flood += "<p:x/>";
         auto e = BaseEntries();
         Part(e, kSlide) = SlideWith(flood);
         RawZip(Raw(e)).save(path);
         return kDamaged + kSlide + " holds more than 4000000 tags and attributes";
     }},
    {"doctype-with-entities", "pptx", Kind::Damaged,
     [](const std::string& path) {
         auto e = BaseEntries();
         // Entity a is 10 characters and each later one repeats the previous four times, so j
         // would expand to 10 × 4^9 = 2621440. Nothing references them: the DOCTYPE alone is
         // refused.
         std::string laughs = "<!DOCTYPE p:presentation [<!ENTITY a \"aaaaaaaaaa\">";
         for (char c = 'b'; c <= 'j'; ++c) {
             std::string prev(1, static_cast<char>(c - 1));
             laughs += std::string("<!ENTITY ") + c + " \"&" + prev + ";&" + prev + ";&" + prev + ";&" + prev + ";\">";
         }
         laughs += "]>";
         std::string& part = Part(e, kPresentationPart);
         part = Replaced(part, "<p:presentation", laughs + "<p:presentation");
         WriteZip(path, e);
         return kDamaged + kPresentationPart + " has a DOCTYPE, which a package part may not have";
     }},
    {"malformed-xml", "pptx", Kind::Damaged,
     [](const std::string& path) {
         auto e = BaseEntries();
         // The closing tag's name no longer matches its opening tag. The expected offset is
         // computed on the edited part.
         Part(e, kSlide) = Replaced(Part(e, kSlide), "</p:spTree>", "</p:spTreX>");
         WriteZip(path, e);
         return NotWellFormed(kSlide, Part(e, kSlide), "</p:spTreX>");
     }},
    {"invalid-utf8-bytes", "pptx", Kind::Damaged,
     [](const std::string& path) {
         auto e = BaseEntries();
         // C3 starts a two-byte sequence, but 0x28 is not a continuation byte. The offset expected
         // is that of the C3.
         Part(e, kSlide) = Replaced(Part(e, kSlide), "Title", "Ti\xC3\x28tle");
         WriteZip(path, e);
         return kDamaged + kSlide + " is not valid UTF-8 (at offset " +
                std::to_string(Part(e, kSlide).find("\xC3\x28")) + ")";
     }},
    {"utf16-with-bom", "pptx", kReads,
     [](const std::string& path) {
         auto e = BaseEntries();
         // Puts a non-ASCII word in place of "Title" and declares UTF-16. Replaced throws unless
         // the base slide starts with exactly this declaration.
         std::string slide = Replaced(Replaced(Part(e, kSlide), "Title",
                                               "Gr\xC3\xBC\xC3\x9F"
                                               "e"),
                                      "<?xml version=\"1.0\"?>", "<?xml version=\"1.0\" encoding=\"UTF-16\"?>");
         Part(e, kSlide) = Utf16LeWithBom(slide);
         WriteZip(path, e);
         // Text read from UTF-16 comes back as UTF-8.
         return std::string("Gr\xC3\xBC\xC3\x9F"
                            "e|Body");
     }},
    {"latin1-declared", "pptx", kReads,
     [](const std::string& path) {
         auto e = BaseEntries();
         // E9 is a single Latin-1 byte. The expected text has it as the UTF-8 pair C3 A9.
         Part(e, kSlide) = Replaced(Replaced(Part(e, kSlide), "Title", "Caf\xE9"), "<?xml version=\"1.0\"?>",
                                    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
         WriteZip(path, e);
         return std::string("Caf\xC3\xA9|Body");
     }},
    {"strict-namespaces", "pptx", kReads,
     [](const std::string& path) {
         PptxSpec spec = BaseSpec();
         // Writes the same deck with the spec's strict flag set.
         spec.strict = true;
         WritePptx(path, spec);
         return kBaseText;
     }},
    {"unusual-prefixes", "pptx", kReads,
     [](const std::string& path) {
         auto e = BaseEntries();
         // PresentationML is the default namespace here and DrawingML uses the prefix dml. A p:sp
         // bound to an unrelated URN must not count as a shape, while q:sp bound to the
         // PresentationML URN must, so shapes are matched by namespace, not by prefix.
         Part(e, kSlide) = std::string("<?xml version=\"1.0\"?><sld xmlns=\"") + kPmlNs + "\" xmlns:dml=\"" + kDmlNs +
                           "\"><cSld><spTree><sp><txBody><dml:p><dml:r><dml:t>Title</dml:t></dml:r></dml:p>"
                           "</txBody></sp><p:sp xmlns:p=\"urn:not-presentationml\"/><q:sp xmlns:q=\"" +
                           kPmlNs + "\"><q:txBody><a:p xmlns:a=\"" + kDmlNs +
                           "\"><a:r><a:t>Body</a:t></a:r></a:p></q:txBody></q:sp></spTree></cSld></sld>";
         WriteZip(path, e);
         return kBaseText;
     }},

    // Package structure.
    {"relationship-target-outside-package", "pptx", Kind::Damaged,
     [](const std::string& path) {
         auto e = BaseEntries();
         // Resolved from ppt/, this target leaves the package.
         Part(e, kPresentationRels) = RelationshipsWithSlideTarget("../../../etc/passwd");
         WriteZip(path, e);
         return kDamaged + "slide 1: relationship rIdS1 points outside the package";
     }},
    {"relationship-target-absent", "pptx", Kind::Damaged,
     [](const std::string& path) {
         auto e = BaseEntries();
         // Points to a well-formed name with no entry behind it.
         Part(e, kPresentationRels) = RelationshipsWithSlideTarget("slides/slide9.xml");
         WriteZip(path, e);
         return kDamaged + "slide 1: ppt/slides/slide9.xml is missing";
     }},
    {"relationship-cycle", "pptx", Kind::Damaged,
     [](const std::string& path) {
         // The slide's relationship leads back to the part that holds it.
         auto e = BaseEntries();
         // The target is the presentation part itself, which is rejected because it is not a
         // slide.
         Part(e, kPresentationRels) = RelationshipsWithSlideTarget("presentation.xml");
         WriteZip(path, e);
         return kDamaged + "slide 1: " + kPresentationPart + " is not a slide";
     }},
    {"package-relationship-to-itself", "pptx", Kind::NotAPresentation,
     [](const std::string& path) {
         auto e = BaseEntries();
         // The package relationship now points at the relationships part instead of the
         // presentation, so no presentation is found.
         Part(e, "_rels/.rels") = Replaced(Part(e, "_rels/.rels"), "ppt/presentation.xml", "_rels/.rels");
         WriteZip(path, e);
         return std::string(NotAPresentation().description);
     }},
    {"slide-part-missing", "pptx", Kind::Damaged,
     [](const std::string& path) {
         auto e = BaseEntries();
         // The relationship to the slide stays in place, so the read fails on slide 1.
         e.erase(e.begin() + static_cast<std::ptrdiff_t>(IndexOf(e, kSlide)));
         WriteZip(path, e);
         return kDamaged + "slide 1: " + kSlide + " is missing";
     }},
    {"master-part-missing", "pptx", Kind::Damaged,
     [](const std::string& path) {
         auto e = BaseEntries();
         e.erase(e.begin() + static_cast<std::ptrdiff_t>(IndexOf(e, "ppt/slideMasters/slideMaster1.xml")));
         WriteZip(path, e);
         return kDamaged + "slide master: ppt/slideMasters/slideMaster1.xml is missing";
     }},
    {"presentation-part-missing", "pptx", Kind::NotAPresentation,
     [](const std::string& path) {
         auto e = BaseEntries();
         e.erase(e.begin() + static_cast<std::ptrdiff_t>(IndexOf(e, kPresentationPart)));
         WriteZip(path, e);
         return std::string(NotAPresentation().description);
     }},
    {"zero-slides", "pptx", Kind::NoSlides,
     [](const std::string& path) {
         // A default spec has no slides, and the expected message speaks of slide 1.
         WritePptx(path, PptxSpec{});
         return std::string("Slide 1 does not exist (the presentation has no slides)");
     }},

    // OpenDocument.
    {"odp-encrypted", "odp", Kind::Encrypted,
     [](const std::string& path) {
         auto e = OdpEntries();
         // Declares encryption for content.xml in its manifest entry.
         e[1].data = OdpManifest("<manifest:encryption-data manifest:checksum-type=\"SHA1/1K\" "
                                 "manifest:checksum=\"x\"><manifest:algorithm manifest:algorithm-name=\"Blowfish "
                                 "CFB\"/></manifest:encryption-data>");
         e[2].data = std::string(300, '\x9C'); // what encrypted content looks like to a parser
         WriteZip(path, e);
         return std::string(PasswordProtected().description);
     }},
    {"odp-content-malformed", "odp", Kind::Damaged,
     [](const std::string& path) {
         // Only the body's closing tag is spoiled.
         std::string content = Replaced(OdpContent(), "</office:body>", "</office:bod>");
         WriteZip(path, OdpEntries(content));
         return NotWellFormed("content.xml", content, "</office:bod>");
     }},
    // The content part is streamed as far as a place needs, not read whole: its damage is told all the same.
    {"odp-content-checksum-differs", "odp", Kind::Damaged,
     [](const std::string& path) {
         auto e = OdpEntries();
         RawZip z(Raw(e, true));
         std::size_t content = IndexOf(e, "content.xml");
         // Both headers carry the same wrong checksum for the content.
         z.put32(z.local(content) + RawZip::kLocalCrc, 0x12345678);
         z.put32(z.central(content) + RawZip::kCentralCrc, 0x12345678);
         z.save(path);
         return kDamaged + "content.xml does not match its checksum";
     }},
    {"odp-content-corrupt-deflate-data", "odp", Kind::Damaged,
     [](const std::string& path) {
         auto e = OdpEntries();
         RawZip z(Raw(e, true));
         std::size_t content = IndexOf(e, "content.xml");
         // The data is taken to begin right after the local header's name.
         std::size_t data = z.local(content) + RawZip::kLocalName + std::string("content.xml").size();
         for (std::size_t i = 0; i < 8; ++i)
             z.bytes()[data + i] = '\xFF'; // reserved block type: not deflate at all
         z.save(path);
         return kDamaged + "content.xml holds corrupt compressed data";
     }},
    {"odp-content-declared-size-too-large", "odp", Kind::Damaged,
     [](const std::string& path) {
         auto e = OdpEntries();
         RawZip z(Raw(e, true));
         std::size_t content = IndexOf(e, "content.xml");
         // Both headers claim 50000 bytes for content.xml.
         z.put32(z.local(content) + RawZip::kLocalSize, 50000);
         z.put32(z.central(content) + RawZip::kCentralSize, 50000);
         z.save(path);
         return kDamaged + "content.xml inflates to " + std::to_string(e[content].data.size()) +
                " bytes, not the 50000 its header declares";
     }},
    {"odp-content-missing", "odp", Kind::Damaged,
     [](const std::string& path) {
         auto e = OdpEntries();
         // content.xml is the last entry, so this removes it.
         e.pop_back();
         WriteZip(path, e);
         return kDamaged + "content.xml is missing";
     }},
    {"odp-doctype", "odp", Kind::Damaged,
     [](const std::string& path) {
         // A DOCTYPE with one small entity before the root element.
         WriteZip(path, OdpEntries(Replaced(OdpContent(), "<office:document-content",
                                            "<!DOCTYPE x [<!ENTITY a \"b\">]><office:document-content")));
         return kDamaged + "content.xml has a DOCTYPE, which a package part may not have";
     }},
    {"odp-content-cut-after-first-page", "odp", Kind::Damaged,
     [](const std::string& path) {
         // Reading stops after the page a place needs, so only reads that go past the cut see it (here, the count).
         std::string content = OdpContent();
         // The search is case-sensitive, so it finds the second page's text, not "office:body".
         // The cut leaves that page's tags open.
         content = content.substr(0, content.find("Body"));
         WriteZip(path, OdpEntries(content));
         return kDamaged + "content.xml is not well-formed XML (Start-end tags mismatch at offset " +
                std::to_string(content.size() - 1) + ")";
     }},
    {"odp-elements-nested-a-million-deep", "odp", Kind::TooLarge,
     [](const std::string& path) {
         // The deep nesting sits inside the first page's paragraph, after "Title".
         std::string deep;
         for (int i = 0; i < 1000000; ++i)
             deep += "<text:span>";
         for (int i = 0; i < 1000000; ++i)
             deep += "</text:span>";
         RawZip(Raw(OdpEntries(OdpContent(OdpPage("Title" + deep) + OdpPage("Body"))))).save(path);
         return kDamaged + "content.xml nests elements deeper than 256 levels";
     }},
    {"odp-markup-over-limit", "odp", Kind::TooLarge,
     [](const std::string& path) {
         // Counted on every parse, also of the beginning that holds the first page.
         SaveOdpWithMarkupOverLimit(path, "<office:font-face-decls>", "</office:font-face-decls>");
         return kDamaged + "content.xml holds more than " + std::to_string(limits::kMaxXmlMarkup) +
                " tags and attributes";
     }},
    {"odp-automatic-styles-never-parsed", "odp", kReads,
     [](const std::string& path) {
         // No reader looks at the automatic styles, so they are left out of every parse: neither markup past the
         // limit there nor a malformed style stops the slides from reading.
         SaveOdpWithMarkupOverLimit(path, "<office:automatic-styles>",
                                    "<style:style style:name=\"x\" a=\"></office:automatic-styles>");
         return kBaseText;
     }},
    {"odp-automatic-styles-after-a-comment", "odp", kReads,
     [](const std::string& path) {
         // A comment before them could hide or fake their tags: then they are parsed like the rest.
         RawZip(Raw(OdpEntries(
                    Replaced(OdpContent(), "<office:body>",
                             "<!-- <office:automatic-styles> --><office:automatic-styles><style:style/>"
                             "</office:automatic-styles><office:body>"))))
             .save(path);
         return kBaseText;
     }},
    {"odp-case-variant-part-names", "odp", kReads,
     [](const std::string& path) {
         // OpenDocument part names are case-sensitive: the exact name is the part.
         auto e = OdpEntries();
         // A name that differs only in case, holding data that is not XML.
         e.push_back({"Content.xml", "not even XML"});
         WriteZip(path, e);
         return kBaseText;
     }},
    {"fodp-truncated", "fodp", Kind::Damaged,
     [](const std::string& path) {
         // Cut just before the closing presentation tag, so the body and document stay open.
         std::string cut = FlatOdp().substr(0, FlatOdp().find("</office:presentation>"));
         WriteFile(path, cut);
         // Input that ends inside open elements is reported at its last byte.
         return kDamaged + "the document is not well-formed XML (Start-end tags mismatch at offset " +
                std::to_string(cut.size() - 1) + ")";
     }},

    // Wrappers and names.
    {"encrypted-ooxml-package", "pptx", Kind::Encrypted,
     [](const std::string& path) {
         // A compound file holding the two streams an encrypted OOXML package has, filled with
         // dummy bytes.
         CfbImage({{"EncryptionInfo", std::string(200, 'i')}, {"EncryptedPackage", std::string(5000, 'p')}}).save(path);
         return std::string(PasswordProtected().description);
     }},
    {"zero-byte-file", "pptx", Kind::NotAPresentation,
     [](const std::string& path) {
         // Empty input.
         WriteFile(path, "");
         return std::string(NotAPresentation().description);
     }},
    {"pdf-named-pptx", "pptx", Kind::NotAPresentation,
     [](const std::string& path) {
         // A short PDF with a .pptx name.
         WriteFile(path, "%PDF-1.7\n1 0 obj << /Type /Catalog >> endobj\n%%EOF\n");
         return std::string(NotAPresentation().description);
     }},
    {"word-document-named-pptx", "pptx", Kind::NotAPresentation,
     [](const std::string& path) {
         // A zip with a content types part but no presentation.
         WriteZip(path, {{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", "<w:document xmlns:w=\"w\"/>"}});
         return std::string(NotAPresentation().description);
     }},
    {"pptx-named-ppt", "ppt", kReads,
     [](const std::string& path) {
         // A real .pptx under a .ppt name must still be read by its contents.
         WritePptx(path, BaseSpec());
         return kBaseText;
     }},
    {"odp-named-pptx", "pptx", kReads,
     [](const std::string& path) {
         // An OpenDocument package under a .pptx name.
         WriteZip(path, OdpEntries());
         return kBaseText;
     }},
};

// Gives gtest the row's name to print, instead of the raw bytes of the struct with its
// std::function.
void PrintTo(const Row& r, std::ostream* os) {
    *os << r.name;
}

// Parameterized over kRows. Each instance writes its own file into a fresh temporary directory.
class HostileFiles : public ::testing::TestWithParam<Row> {};

} // namespace

TEST_P(HostileFiles, GiveTheirExpectedOutcome) {
    TempDir dir;
    // The file name is the row's name plus its extension, so the extension is part of what is
    // tested.
    std::string path = dir.file(std::string(GetParam().name) + "." + GetParam().extension);
    // The writer must run before reading, since it creates the file and returns what Outcome must
    // give.
    std::string expected = GetParam().write(path);
    // The same file must give the same Reading in every mode. NameOf labels a failure with its
    // mode.
    for (ReadFrom from : {ReadFrom::File, ReadFrom::HeldBytes})
        EXPECT_EQ(Outcome(path, from), (Reading{GetParam().kind, expected})) << NameOf(from);
}

// gtest test names allow only letters, digits and underscores, so hyphens become underscores. Row
// names must stay unique after that change.
INSTANTIATE_TEST_SUITE_P(ZipXmlAndPackages, HostileFiles, ::testing::ValuesIn(kRows), [](const auto& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

// Each base is written by one of the writers the rows use, with no defect added.
TEST(HostileFileBases, ReadUndamaged) {
    // Guards the table: each defect above is the only thing wrong with its file.
    TempDir dir;
    // One base for each way the rows write files: libzip, RawZip stored, RawZip deflated, packaged
    // .odp both ways, and flat .fodp.
    std::vector<std::pair<std::string, std::function<void(const std::string&)>>> bases = {
        {"libzip.pptx", [](const std::string& p) { WriteZip(p, BaseEntries()); }},
        {"stored.pptx", [](const std::string& p) { RawZip(Raw(BaseEntries())).save(p); }},
        {"deflated.pptx", [](const std::string& p) { RawZip(Raw(BaseEntries(), true)).save(p); }},
        {"package.odp", [](const std::string& p) { WriteZip(p, OdpEntries()); }},
        {"stored.odp", [](const std::string& p) { RawZip(Raw(OdpEntries())).save(p); }},
        {"flat.fodp", [](const std::string& p) { WriteFile(p, FlatOdp()); }},
    };
    for (const auto& [name, write] : bases) {
        write(dir.file(name));
        // Each base is read only from the file. The label names the base that failed.
        EXPECT_EQ(Outcome(dir.file(name)), (Reading{kReads, kBaseText})) << name;
    }
}

// Faults of the reading itself rather than of the file: cancelling, running out of descriptors.
TEST(ReaderFaults, CancellingStopsAReadInsideAPartAndBeforeEachFormatsWork) {
    // The slide holds 4 MiB of text and is deflated, so inflating it takes many reads of 4096
    // bytes.
    TempDir dir;
    auto e = BaseEntries();
    Part(e, kSlide) = SlideWith(TextShape({LowRatioText(4u << 20)}));
    auto raw = Raw(e, true);
    RawZip(raw).save(dir.file("big.pptx"));
    PptDeck deck;
    deck.slides = {{TextBoxShape(u"Title")}};
    // A binary .ppt deck with one slide, checked below for cancellation before its own reading
    // starts.
    BuildPpt(deck).save(dir.file("deck.ppt"));

    // Cancelled half way through inflating one part.
    CancelToken cancel;
    // Opened while the token is still live, so cancelling afterwards tests reads on an already
    // opened presentation.
    auto opened = OpenPresentation(dir.file("big.pptx"), cancel);
    ASSERT_TRUE(opened.ok()) << opened.error();
    {
        // A token of its own, so this block cancels nothing outside it.
        CancelToken partCancel;
        UniqueFd fd(::open(dir.file("big.pptx").c_str(), O_RDONLY | O_CLOEXEC));
        // The package is given the descriptor and the file's size. Ownership of the descriptor
        // moves to it.
        auto package = ZipPackage::open(std::move(fd), std::filesystem::file_size(dir.file("big.pptx")), partCancel);
        ASSERT_TRUE(package.ok()) << package.error();
        auto part = package.value()->openPart(kSlide);
        ASSERT_TRUE(part.ok()) << part.error();
        char buffer[4096];
        // The first read must succeed, so cancelling below happens partway through inflating the
        // part.
        ASSERT_TRUE(part.value()->read(buffer, sizeof buffer).ok());
        partCancel.cancel();
        // The read right after cancelling must fail with the Cancelled kind and its description.
        auto next = part.value()->read(buffer, sizeof buffer);
        ASSERT_FALSE(next.ok());
        EXPECT_EQ(next.kind(), FailureKind::Cancelled);
        EXPECT_EQ(next.error(), ReadCancelled().description);
    }
    // Cancels the token that opened big.pptx and is then passed to the .ppt open.
    cancel.cancel();
    // Reading a slide of the presentation already opened must now fail as Cancelled.
    auto slide = opened.value()->shapeCount(1);
    // Opening with a cancelled token must fail before any .ppt work is done.
    auto ppt = OpenPresentation(dir.file("deck.ppt"), cancel);
    ASSERT_FALSE(slide.ok());
    ASSERT_FALSE(ppt.ok());
    EXPECT_EQ(slide.kind(), FailureKind::Cancelled);
    EXPECT_EQ(ppt.kind(), FailureKind::Cancelled);
    // Another run's token is not this one's: the same files read in full.
    EXPECT_TRUE(OpenPresentation(dir.file("deck.ppt")).ok());
}

TEST(ReaderFaults, RunningOutOfDescriptorsIsSaidSo) {
    TempDir dir;
    WriteZip(dir.file("deck.pptx"), BaseEntries());
    // Opened before the limit is lowered, so the second call below can read from a descriptor
    // already held.
    int held = ::open(dir.file("deck.pptx").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    std::string got = InChild([&] {
        // If the limit cannot be lowered, this string becomes the result and makes the comparison
        // fail with that reason.
        if (!UseUpDescriptors())
            return std::string("cannot lower the limit");
        // Each failure as its description, and whether its kind says what ran out.
        auto said = [](const Result<std::unique_ptr<Presentation>>& r) -> std::string {
            // A successful open shows as "(opened)", which cannot match the expected text.
            if (r.ok())
                return "(opened)";
            // Appends a note when the failure is of a kind other than TooManyFiles, so a wrong
            // kind also breaks the match.
            return r.error() + (r.kind() == FailureKind::TooManyFiles ? "" : " (of another kind)");
        };
        // Opens once by path and once from the held descriptor, putting the two results on
        // separate lines.
        return said(OpenPresentation(dir.file("deck.pptx"))) + "\n" + said(OpenPresentation(held));
    });
    ::close(held);
    // Both ways of opening must give the same message about running out of descriptors.
    EXPECT_EQ(got, "Cannot open the file: Too many open files\nCannot open the file: Too many open files");
}
