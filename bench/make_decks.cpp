// Writes folders of generated decks (.pptx, .ppt, .odp) of chosen sizes for the benchmarks.
#include "support/fixtures.h"
#include "support/ppt_fixtures.h"

#include "program_decks.h"

#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Namespace declarations, each with a leading space, appended to the root element name of the
// presentation part and of every slide part so that the p:, a: and r: prefixes resolve.
const char* kNs = " xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\""
                  " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
                  " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

// Returns one title placeholder shape holding a single run. The text goes in as it stands, so it
// must not contain XML markup characters, and every shape it makes carries the same id 2 and name.
std::string Shape(const std::string& text) {
    return "<p:sp><p:nvSpPr><p:cNvPr id=\"2\" name=\"Title\"/><p:cNvSpPr/><p:nvPr><p:ph type=\"title\"/></p:nvPr>"
           "</p:nvSpPr><p:spPr/><p:txBody><a:bodyPr/><a:p><a:r><a:rPr lang=\"en-US\"/><a:t>" +
           text + "</a:t></a:r></a:p></p:txBody></p:sp>";
}

// Returns the given number of bytes, one generator draw per byte. The bytes stand for picture data
// that compression cannot shrink, so callers store them rather than deflate them.
std::string Noise(std::size_t bytes, std::mt19937& rng) {
    std::string data(bytes, '\0');
    for (auto& c : data)
        c = static_cast<char>(rng());
    return data;
}

// A zip written with libzip: entries added in order, media stored, the rest deflated.
class ZipWriter {
public:
    // ZIP_CREATE with ZIP_TRUNCATE creates the file or empties an existing one. The libzip error
    // code is not kept, so a failure shows only as ok() returning false.
    explicit ZipWriter(const std::string& path) {
        int err = 0;
        m_zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    }
    // Callers check this before any add, because add and close use the handle directly.
    bool ok() const { return m_zip != nullptr; }
    // Each buffer lives in its own heap string because zip_source_buffer with 0 as its last
    // argument does not take ownership. The unique_ptr keeps the bytes at one address even when
    // m_keep grows and moves its elements, whereas a short string moved inside the vector could
    // change address.
    void add(const std::string& name, std::string data, bool store = false) {
        m_keep.push_back(std::make_unique<std::string>(std::move(data))); // borrowed until zip_close
        zip_source_t* s = zip_source_buffer(m_zip, m_keep.back()->data(), m_keep.back()->size(), 0);
        // zip_file_add returns the new entry's index, which selects the entry whose compression is
        // set next. Entries keep the order of the add calls.
        zip_int64_t i = zip_file_add(m_zip, name.c_str(), s, 0);
        // Level 6 applies only to deflate. Stored entries, used here for noise media, are written
        // as they are.
        zip_set_file_compression(m_zip, static_cast<zip_uint64_t>(i), store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 6);
    }
    // libzip reads the borrowed buffers and writes the archive only at this point, so m_keep must
    // outlive this call. Returns true when zip_close reports success.
    bool close() { return zip_close(m_zip) == 0; }

private:
    zip_t* m_zip = nullptr;
    std::vector<std::unique_ptr<std::string>> m_keep;
};

// Writes content types and root relationships, then one slide part per slide, then the
// presentation part and its relationships, then an optional stored picture. n appears only in the
// slide titles.
bool WritePptx(const std::string& path, int n, int slides, std::size_t mediaBytes, std::mt19937& rng) {
    ZipWriter z(path);
    if (!z.ok())
        return false;
    z.add("[Content_Types].xml", "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/"
                                 "2006/content-types\"><Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                                 "</Types>");
    z.add("_rels/.rels", "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/"
                         "2006/relationships\"><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/"
                         "officeDocument/2006/relationships/officeDocument\" Target=\"ppt/presentation.xml\"/>"
                         "</Relationships>");
    std::string pres = std::string("<?xml version=\"1.0\"?><p:presentation") + kNs + "><p:sldIdLst>";
    std::string rels = "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/"
                       "2006/relationships\">";
    // Slide s gets relationship id rId(s+1) and slide id 255+s in both presentation.xml and its
    // .rels, so the two agree. For example, slide 1 is rId2 with id 256, and slide 3 is rId4 with
    // id 258.
    for (int s = 1; s <= slides; ++s) {
        std::string id = "rId" + std::to_string(s + 1);
        pres += "<p:sldId id=\"" + std::to_string(255 + s) + "\" r:id=\"" + id + "\"/>";
        rels += "<Relationship Id=\"" + id +
                "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                "relationships/slide\" Target=\"slides/slide" +
                std::to_string(s) + ".xml\"/>";
        // Slides are added inside the loop, so in the zip they come before presentation.xml, which
        // is only complete after the loop ends.
        z.add("ppt/slides/slide" + std::to_string(s) + ".xml",
              std::string("<?xml version=\"1.0\"?><p:sld") + kNs + "><p:cSld><p:spTree>" +
                  Shape("Deck " + std::to_string(n) + " Quarterly Review slide " + std::to_string(s)) +
                  Shape("Body text of the slide with several words in it") + "</p:spTree></p:cSld></p:sld>");
    }
    z.add("ppt/presentation.xml", pres + "</p:sldIdLst></p:presentation>");
    z.add("ppt/_rels/presentation.xml.rels", rels + "</Relationships>");
    // A media size of zero writes no picture entry. Otherwise the noise is stored uncompressed, so
    // the entry's size in the archive stays at mediaBytes.
    if (mediaBytes)
        z.add("ppt/media/image1.png", Noise(mediaBytes, rng), true);
    return z.close();
}

// Writes per-page text matching WritePptx as two frames per page, then a styles part defining the
// Default master page that every page names, a manifest, and an optional stored picture.
bool WriteOdp(const std::string& path, int n, int pages, std::size_t mediaBytes, std::mt19937& rng) {
    ZipWriter z(path);
    if (!z.ok())
        return false;
    const std::string ns = " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
                           " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
                           " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
                           " xmlns:presentation=\"urn:oasis:names:tc:opendocument:xmlns:presentation:1.0\""
                           " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
                           " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
                           " office:version=\"1.2\"";
    // The mimetype entry goes first and uncompressed, as the OpenDocument package layout expects.
    z.add("mimetype", "application/vnd.oasis.opendocument.presentation", true);
    std::string content =
        "<?xml version=\"1.0\"?><office:document-content" + ns + "><office:body><office:presentation>";
    for (int p = 1; p <= pages; ++p) {
        content += "<draw:page draw:name=\"page" + std::to_string(p) + "\" draw:master-page-name=\"Default\">";
        // The second element is wrapped in std::string so that both elements of the braced list
        // have one type.
        for (const std::string& text : {"Deck " + std::to_string(n) + " Quarterly Review page " + std::to_string(p),
                                        std::string("Body text of the page with several words in it")})
            content += "<draw:frame presentation:class=\"title\" svg:width=\"20cm\" svg:height=\"3cm\">"
                       "<draw:text-box><text:p>" +
                       text + "</text:p></draw:text-box></draw:frame>";
        content += "</draw:page>";
    }
    z.add("content.xml", content + "</office:presentation></office:body></office:document-content>");
    z.add("styles.xml", "<?xml version=\"1.0\"?><office:document-styles" + ns +
                            "><office:master-styles><style:master-page style:name=\"Default\"/>"
                            "</office:master-styles></office:document-styles>");
    z.add("META-INF/manifest.xml",
          "<?xml version=\"1.0\"?><manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:"
          "manifest:1.0\"><manifest:file-entry manifest:full-path=\"/\" manifest:media-type=\"application/"
          "vnd.oasis.opendocument.presentation\"/></manifest:manifest>");
    if (mediaBytes)
        z.add("Pictures/image1.png", Noise(mediaBytes, rng), true);
    return z.close();
}

// Builds one PptDeck with a slide of two text boxes per slide, takes the streams of the built
// file, optionally appends a noise stream, and saves the compound-file image to path. It returns
// true once save returns.
bool WritePpt(const std::string& path, int n, int slides, std::size_t padBytes, std::mt19937& rng) {
    using namespace deckwright::test;
    PptDeck deck;
    for (int s = 1; s <= slides; ++s) {
        std::string title = "Deck " + std::to_string(n) + " Quarterly Review slide " + std::to_string(s);
        // The title holds only ASCII characters, so widening each char to char16_t yields its
        // UTF-16 text.
        deck.slides.push_back(PptSlide{TextBoxShape(std::u16string(title.begin(), title.end())) +
                                       TextBoxShape(u"Body text of the slide with several words in it")});
    }
    PptFile file = BuildPpt(deck);
    auto streams = file.streams();
    if (padBytes)
        streams.push_back({"Pictures", Noise(padBytes, rng)}); // pictures live in a stream of their own
    CfbImage(streams).save(path);
    return true;
}

// Returns false if the file could not be opened or the write or flush failed, since the stream
// state keeps every earlier failure.
bool WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

} // namespace

namespace deckwright::test {
// The one fixture helper the compound-file builder needs.
void WriteFile(const std::string& path, const std::string& bytes) {
    // Writes through a temporary stream that closes at the end of this statement; no result is
    // reported.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
} // namespace deckwright::test

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(
            stderr,
            "usage: make_decks pptx|odp|ppt|jspptx|lodp FOLDER COUNT SLIDES[-MAX] MEDIA_BYTES [MAX_MEDIA_BYTES]\n"
            "  each deck gets SLIDES slides and a picture of MEDIA_BYTES random bytes; with MAX\n"
            "  and MAX_MEDIA_BYTES, counts and sizes are spread evenly over the decks\n"
            "  jspptx: .pptx as a JavaScript generator writes them (theme, master, layouts, notes, pictures)\n"
            "  lodp: .odp as LibreOffice Impress writes them (long automatic styles, pictures, thumbnail)\n");
        return 2;
    }
    // argv[1] to argv[5] exist here because argc is at least 6.
    std::string kind = argv[1], folder = argv[2];
    // atoi gives 0 for text that is not a number, and then the loop writes nothing.
    int count = std::atoi(argv[3]);
    // SLIDES may be a range "A-B", spread evenly over the decks like the media sizes.
    std::string slideArg = argv[4];
    // atoi stops at the dash, so "5-20" gives 5 here and the text after the dash gives 20. Without
    // a dash, both ends are the same.
    int slides = std::atoi(slideArg.c_str());
    auto dash = slideArg.find('-');
    int maxSlides = dash == std::string::npos ? slides : std::atoi(slideArg.c_str() + dash + 1);
    // MAX_MEDIA_BYTES defaults to MEDIA_BYTES, which gives every deck the same picture size.
    std::size_t media = std::strtoull(argv[5], nullptr, 10);
    std::size_t maxMedia = argc > 6 ? std::strtoull(argv[6], nullptr, 10) : media;
    // The fixed seed makes the noise sequence the same on every run. Decks draw from this one
    // generator in order, so the bytes of deck i depend on the decks written before it.
    std::mt19937 rng(42);
    for (int i = 1; i <= count; ++i) {
        // Spreads sizes linearly from the low end to the high end. With MEDIA_BYTES 1000, MAX 5000
        // and COUNT 5, deck 3 gets 1000 + 4000*2/4 = 3000. A single deck gets the low end, which
        // also avoids dividing by zero.
        std::size_t bytes = count > 1 ? media + (maxMedia - media) * static_cast<std::size_t>(i - 1) /
                                                    static_cast<std::size_t>(count - 1)
                                      : media;
        // Slides use the same integer spread: "5-20" over 4 decks gives 5, 10, 15 and 20 (deck 2
        // is 5 + 15*1/3 = 10).
        int n = count > 1 ? slides + (maxSlides - slides) * (i - 1) / (count - 1) : slides;
        // For example, kind pptx and deck 7 give "/Presentation00007.pptx". jspptx and lodp files
        // take the extension of the format they hold, and any other kind is used as the extension
        // itself.
        char name[64];
        std::snprintf(name, sizeof name, "/Presentation%05d.%s", i,
                      kind == "jspptx" ? "pptx"
                      : kind == "lodp" ? "odp"
                                       : kind.c_str());
        std::string path = folder + name;
        using namespace deckwright::bench;
        // Every other generated .pptx streams its parts (sizes after the data), as JSZip does when asked to.
        bool ok = kind == "jspptx" ? WriteBytes(path, JsGeneratorPptx(i, n, bytes, i % 2 == 0, rng))
                  : kind == "lodp" ? WriteBytes(path, LibreOfficeOdp(i, n, bytes, rng))
                  : kind == "pptx" ? WritePptx(path, i, n, bytes, rng)
                  : kind == "odp"  ? WriteOdp(path, i, n, bytes, rng)
                  : kind == "ppt"  ? WritePpt(path, i, n, bytes, rng)
                                   : false;
        // An unknown kind leaves ok false, so it is reported as an unwritable path and the run
        // ends with 1. Decks already written are kept.
        if (!ok) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
