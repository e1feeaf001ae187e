// Writes a folder of generated .pptx decks (and optionally one very large one) for the benchmarks.
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

const char* kNs = " xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\""
                  " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
                  " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

std::string Shape(const std::string& text) {
    return "<p:sp><p:nvSpPr><p:cNvPr id=\"2\" name=\"Title\"/><p:cNvSpPr/><p:nvPr><p:ph type=\"title\"/></p:nvPr>"
           "</p:nvSpPr><p:spPr/><p:txBody><a:bodyPr/><a:p><a:r><a:rPr lang=\"en-US\"/><a:t>" +
           text + "</a:t></a:r></a:p></p:txBody></p:sp>";
}

bool WriteDeck(const std::string& path, int n, std::size_t mediaBytes, std::mt19937& rng) {
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z)
        return false;
    std::vector<std::string> keep; // zip_source_buffer borrows the bytes until zip_close
    auto add = [&](const std::string& name, std::string data, bool store = false) {
        keep.push_back(std::move(data));
        zip_source_t* s = zip_source_buffer(z, keep.back().data(), keep.back().size(), 0);
        zip_int64_t i = zip_file_add(z, name.c_str(), s, 0);
        zip_set_file_compression(z, static_cast<zip_uint64_t>(i), store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 6);
    };
    keep.reserve(16);
    add("[Content_Types].xml", "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                               "content-types\"><Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>");
    add("_rels/.rels", "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                       "relationships\"><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/"
                       "officeDocument/2006/relationships/officeDocument\" Target=\"ppt/presentation.xml\"/>"
                       "</Relationships>");
    std::string pres = std::string("<?xml version=\"1.0\"?><p:presentation") + kNs + "><p:sldIdLst>";
    std::string rels = "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                       "relationships\">";
    for (int s = 1; s <= 3; ++s) {
        std::string id = "rId" + std::to_string(s + 1);
        pres += "<p:sldId id=\"" + std::to_string(255 + s) + "\" r:id=\"" + id + "\"/>";
        rels += "<Relationship Id=\"" + id +
                "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                "relationships/slide\" Target=\"slides/slide" +
                std::to_string(s) + ".xml\"/>";
        add("ppt/slides/slide" + std::to_string(s) + ".xml",
            std::string("<?xml version=\"1.0\"?><p:sld") + kNs + "><p:cSld><p:spTree>" +
                Shape("Deck " + std::to_string(n) + " Quarterly Review slide " + std::to_string(s)) +
                Shape("Body text of the slide with several words in it") + "</p:spTree></p:cSld></p:sld>");
    }
    add("ppt/presentation.xml", pres + "</p:sldIdLst></p:presentation>");
    add("ppt/_rels/presentation.xml.rels", rels + "</Relationships>");
    if (mediaBytes) {
        std::string media(mediaBytes, '\0');
        for (auto& c : media)
            c = static_cast<char>(rng());
        add("ppt/media/image1.png", std::move(media), true);
    }
    return zip_close(z) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_decks FOLDER COUNT [MEDIA_BYTES] [BIG_BYTES]\n");
        return 2;
    }
    std::string folder = argv[1];
    int count = std::atoi(argv[2]);
    std::size_t media = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 30000;
    std::mt19937 rng(42);
    for (int i = 1; i <= count; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "/Presentation%05d.pptx", i);
        if (!WriteDeck(folder + name, i, media, rng)) {
            std::fprintf(stderr, "cannot write %s%s\n", folder.c_str(), name);
            return 1;
        }
    }
    if (argc > 4) {
        std::size_t big = std::strtoull(argv[4], nullptr, 10);
        if (!WriteDeck(folder + "/Big.pptx", 0, big, rng))
            return 1;
    }
    return 0;
}
