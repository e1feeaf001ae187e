// Test fixtures: temporary folders, zips written from strings, and small PresentationML packages.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace deckwright::test {

// A fresh folder removed with everything in it at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

struct ZipEntry {
    std::string name;
    std::string data;
    bool stored = false; // no compression
};

void WriteZip(const std::string& path, const std::vector<ZipEntry>& entries);
void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
// Names in a folder, sorted.
std::vector<std::string> ListFolder(const std::string& path);

// Namespace declarations used by the XML snippets of the tests.
inline constexpr const char* kPmlNs = "http://schemas.openxmlformats.org/presentationml/2006/main";
inline constexpr const char* kDmlNs = "http://schemas.openxmlformats.org/drawingml/2006/main";
inline constexpr const char* kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// A text shape (p:sp) with one paragraph per entry.
std::string TextShape(const std::vector<std::string>& paragraphs);
// A placeholder shape of the given type ("ftr", "hdr", "title") holding one paragraph.
std::string Placeholder(const std::string& type, const std::string& text);

// Builds a .pptx from the spTree contents of each slide, in presentation order.
struct PptxSpec {
    std::vector<std::string> slides;         // spTree inner XML per slide
    std::vector<std::string> slidePartNames; // optional part names, by presentation order
    std::string masterTree;                  // spTree inner XML of the slide master
    std::string notesMasterTree;             // spTree inner XML of a notes master; none when empty
    bool strict = false;                     // strict OOXML namespaces
};
std::vector<ZipEntry> PptxEntries(const PptxSpec& spec);
void WritePptx(const std::string& path, const PptxSpec& spec);

// Runs body in a forked child process (whose limits and identity stay its own) and returns what body
// returned; body may end the child early with _exit, whose status lands in *exitStatus when given.
std::string InChild(const std::function<std::string()>& body, int* exitStatus = nullptr);

// Lowers the descriptor limit to the lowest free descriptor: every further open fails with EMFILE, while
// the descriptors already open stay usable.
bool UseUpDescriptors();

} // namespace deckwright::test
