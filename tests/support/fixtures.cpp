// Fixture builders on libzip.
#include "support/fixtures.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace deckwright::test {

namespace fs = std::filesystem;

// mkdtemp replaces the trailing XXXXXX in place, so it needs the string's writable buffer. It
// creates the folder with owner-only permissions.
TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "deckwright-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

// Every filesystem call here takes an error_code, so the destructor never throws, even when the
// tree is partly gone.
TempDir::~TempDir() {
    std::error_code ec;
    // Restore write permission so read-only fixtures can be removed.
    for (auto it = fs::recursive_directory_iterator(m_path, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_directory(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(m_path, ec);
}

// Creates or truncates the archive. Each entry is stored, or deflated at level 9, and its name is
// flagged as UTF-8.
void WriteZip(const std::string& path, const std::vector<ZipEntry>& entries) {
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z)
        throw std::runtime_error("zip_open failed");
    for (const auto& e : entries) {
        // The source points into the entry's data without copying it. libzip reads it when
        // zip_close writes the archive, so entries must outlive that call, which the const
        // reference ensures.
        zip_source_t* src = zip_source_buffer(z, e.data.data(), e.data.size(), 0);
        zip_int64_t idx = zip_file_add(z, e.name.c_str(), src, ZIP_FL_ENC_UTF_8);
        if (idx < 0)
            throw std::runtime_error("zip_file_add failed for " + e.name);
        zip_set_file_compression(z, static_cast<zip_uint64_t>(idx), e.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9);
    }
    // zip_close writes the archive to disk, and its failure is the only sign that a write failed.
    if (zip_close(z) != 0)
        throw std::runtime_error("zip_close failed");
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Names are sorted by byte value, so tests can compare folders without depending on the system's
// listing order. directory_iterator throws if the folder is missing.
std::vector<std::string> ListFolder(const std::string& path) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(path))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The text box holds one paragraph per string. An empty string becomes an empty paragraph, and
// text is put in as given, so callers pass text that is already valid XML.
std::string TextShape(const std::vector<std::string>& paragraphs) {
    std::string x = "<p:sp><p:nvSpPr><p:cNvPr id=\"2\" name=\"T\"/><p:cNvSpPr txBox=\"1\"/><p:nvPr/></p:nvSpPr>"
                    "<p:spPr/><p:txBody><a:bodyPr/>";
    for (const auto& p : paragraphs)
        x += p.empty() ? "<a:p/>" : "<a:p><a:r><a:t>" + p + "</a:t></a:r></a:p>";
    return x + "</p:txBody></p:sp>";
}

std::string Placeholder(const std::string& type, const std::string& text) {
    return "<p:sp><p:nvSpPr><p:cNvPr id=\"3\" name=\"P\"/><p:cNvSpPr/><p:nvPr><p:ph type=\"" + type +
           "\"/></p:nvPr></p:nvSpPr><p:spPr/><p:txBody><a:bodyPr/><a:p><a:r><a:t>" + text +
           "</a:t></a:r></a:p></p:txBody></p:sp>";
}

// The strict flag switches the three document namespaces and the relationship type prefix. The
// package relationship and content type namespaces stay the same either way.
std::vector<ZipEntry> PptxEntries(const PptxSpec& spec) {
    std::string pml = spec.strict ? "http://purl.oclc.org/ooxml/presentationml/main" : kPmlNs;
    std::string dml = spec.strict ? "http://purl.oclc.org/ooxml/drawingml/main" : kDmlNs;
    std::string rel = spec.strict ? "http://purl.oclc.org/ooxml/officeDocument/relationships" : kRelNs;
    std::string relType = spec.strict ? "http://purl.oclc.org/ooxml/officeDocument/relationships/"
                                      : "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    std::string ns = " xmlns:p=\"" + pml + "\" xmlns:a=\"" + dml + "\" xmlns:r=\"" + rel + "\"";
    const std::string pkgRels = "http://schemas.openxmlformats.org/package/2006/relationships";

    std::vector<ZipEntry> e;
    e.push_back({"[Content_Types].xml",
                 "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                 "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>"});
    e.push_back({"_rels/.rels", "<?xml version=\"1.0\"?><Relationships xmlns=\"" + pkgRels +
                                    "\"><Relationship Id=\"rId1\" Type=\"" + relType +
                                    "officeDocument\" Target=\"ppt/presentation.xml\"/></Relationships>"});
    std::string pres = "<?xml version=\"1.0\"?><p:presentation" + ns +
                       "><p:sldMasterIdLst><p:sldMasterId id=\"2147483648\" r:id=\"rIdM\"/></p:sldMasterIdLst>";
    // The notes master appears only when its tree is non-empty: in the presentation's list, in its
    // relationships and as a part.
    if (!spec.notesMasterTree.empty())
        pres += "<p:notesMasterIdLst><p:notesMasterId r:id=\"rIdN\"/></p:notesMasterIdLst>";
    pres += "<p:sldIdLst>";
    std::string rels = "<?xml version=\"1.0\"?><Relationships xmlns=\"" + pkgRels + "\">";
    rels += "<Relationship Id=\"rIdM\" Type=\"" + relType + "slideMaster\" Target=\"slideMasters/slideMaster1.xml\"/>";
    if (!spec.notesMasterTree.empty())
        rels +=
            "<Relationship Id=\"rIdN\" Type=\"" + relType + "notesMaster\" Target=\"notesMasters/notesMaster1.xml\"/>";
    for (std::size_t i = 0; i < spec.slides.size(); ++i) {
        std::string id = "rIdS" + std::to_string(i + 1);
        // Names from slidePartNames replace the default "slides/slideN.xml" for as many slides as
        // they cover. All are relative to "ppt/".
        std::string part =
            i < spec.slidePartNames.size() ? spec.slidePartNames[i] : "slides/slide" + std::to_string(i + 1) + ".xml";
        // Slide ids count up from 256 in slide order, each linked to relationship rIdS1, rIdS2 and
        // so on.
        pres += "<p:sldId id=\"" + std::to_string(256 + i) + "\" r:id=\"" + id + "\"/>";
        rels += "<Relationship Id=\"" + id + "\" Type=\"" + relType + "slide\" Target=\"" + part + "\"/>";
        e.push_back({"ppt/" + part, "<?xml version=\"1.0\"?><p:sld" + ns + "><p:cSld><p:spTree>" + spec.slides[i] +
                                        "</p:spTree></p:cSld></p:sld>"});
    }
    pres += "</p:sldIdLst></p:presentation>";
    rels += "</Relationships>";
    e.push_back({"ppt/presentation.xml", pres});
    e.push_back({"ppt/_rels/presentation.xml.rels", rels});
    e.push_back({"ppt/slideMasters/slideMaster1.xml", "<?xml version=\"1.0\"?><p:sldMaster" + ns +
                                                          "><p:cSld><p:spTree>" + spec.masterTree +
                                                          "</p:spTree></p:cSld></p:sldMaster>"});
    if (!spec.notesMasterTree.empty())
        e.push_back({"ppt/notesMasters/notesMaster1.xml", "<?xml version=\"1.0\"?><p:notesMaster" + ns +
                                                              "><p:cSld><p:spTree>" + spec.notesMasterTree +
                                                              "</p:spTree></p:cSld></p:notesMaster>"});
    return e;
}

void WritePptx(const std::string& path, const PptxSpec& spec) {
    WriteZip(path, PptxEntries(spec));
}

std::string InChild(const std::function<std::string()>& body, int* exitStatus) {
    int fds[2];
    if (::pipe(fds) != 0)
        return "no pipe";
    pid_t pid = ::fork();
    // The child ends with _exit, so it never returns into the calling test. Stack objects such as
    // a TempDir are then not destroyed twice, and stdio buffers are not flushed twice. The body
    // may itself _exit with a code of its own.
    if (pid == 0) {
        ::close(fds[0]);
        std::string said = body();
        (void)!::write(fds[1], said.data(), said.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string got;
    char buf[4096];
    // Reads until end of file, which comes only when the child's write end closes. The parent
    // closed its own copy first, or this read would never end.
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        got.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (exitStatus)
        *exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return got;
}

bool UseUpDescriptors() {
    // dup returns the lowest free descriptor number. A soft limit equal to that number makes every
    // later open fail with EMFILE: if 0 to 4 are open, the number is 5 and the limit becomes 5.
    int lowest = ::dup(0);
    if (lowest < 0)
        return false;
    ::close(lowest);
    struct rlimit lim {};
    ::getrlimit(RLIMIT_NOFILE, &lim);
    lim.rlim_cur = static_cast<rlim_t>(lowest);
    // Returns false if the limit could not be set, so callers can skip rather than test without
    // exhausted descriptors.
    return ::setrlimit(RLIMIT_NOFILE, &lim) == 0;
}

} // namespace deckwright::test
