// Writes COUNT copies of a template OpenDocument presentation, each with its own words at the start of every
// paragraph of the body, so that a folder of real-looking .odp files (as LibreOffice lays them out) can be timed.
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Entry {
    std::string name;
    std::string data;
    bool stored;
};

bool ReadTemplate(const char* path, std::vector<Entry>& entries) {
    int err = 0;
    zip_t* z = zip_open(path, ZIP_RDONLY, &err);
    if (!z)
        return false;
    zip_int64_t count = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) != 0)
            return false;
        Entry e{st.name, std::string(st.size, '\0'), st.comp_method == ZIP_CM_STORE};
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        if (!f || zip_fread(f, e.data.data(), st.size) != static_cast<zip_int64_t>(st.size))
            return false;
        zip_fclose(f);
        entries.push_back(std::move(e));
    }
    zip_discard(z);
    return true;
}

bool WriteDeck(const std::string& path, const std::vector<Entry>& entries) {
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z)
        return false;
    for (const auto& e : entries) {
        zip_source_t* s = zip_source_buffer(z, e.data.data(), e.data.size(), 0);
        zip_int64_t i = zip_file_add(z, e.name.c_str(), s, 0);
        if (i < 0)
            return false;
        zip_set_file_compression(z, static_cast<zip_uint64_t>(i), e.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 6);
    }
    return zip_close(z) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: make_odp_decks TEMPLATE.odp FOLDER COUNT\n");
        return 2;
    }
    std::vector<Entry> entries;
    if (!ReadTemplate(argv[1], entries)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    Entry* content = nullptr;
    for (auto& e : entries)
        if (e.name == "content.xml")
            content = &e;
    std::size_t body = content ? content->data.find("<office:body>") : std::string::npos;
    if (body == std::string::npos) {
        std::fprintf(stderr, "%s has no body\n", argv[1]);
        return 1;
    }
    // Every paragraph and header or footer declaration gets the deck's words, so that no two decks share the text
    // of any place (shared texts would time the name collisions, not the reading).
    std::vector<std::size_t> marks;
    for (const char* tag : {"<text:p>", "<text:p ", "<presentation:header-decl ", "<presentation:footer-decl "})
        for (std::size_t at = content->data.find(tag, body); at != std::string::npos;
             at = content->data.find(tag, at + 1)) {
            std::size_t end = content->data.find('>', at);
            if (end != std::string::npos && content->data[end - 1] != '/')
                marks.push_back(end + 1);
        }
    std::sort(marks.rbegin(), marks.rend());
    const std::string original = content->data;
    int count = std::atoi(argv[3]);
    for (int i = 1; i <= count; ++i) {
        content->data = original;
        for (std::size_t at : marks)
            content->data.insert(at, "Deck " + std::to_string(i) + " ");
        char name[64];
        std::snprintf(name, sizeof name, "/Presentation%05d.odp", i);
        if (!WriteDeck(argv[2] + std::string(name), entries)) {
            std::fprintf(stderr, "cannot write %s%s\n", argv[2], name);
            return 1;
        }
    }
    return 0;
}
