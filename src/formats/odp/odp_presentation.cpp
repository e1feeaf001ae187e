// OpenDocument presentations: pages of the body in order, their top-level shapes, declared header and footer.
#include "formats/odp/odp_presentation.h"

#include "base/limits.h"
#include "base/positioned_read.h"
#include "base/unique_fd.h"
#include "formats/odp/odf_part_parser.h"
#include "formats/shape_list_presentation.h"
#include "formats/stand_in_text.h"
#include "formats/xml_part.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace deckwright {

namespace {

constexpr NamespaceSet kOffice = {"urn:oasis:names:tc:opendocument:xmlns:office:1.0"};
constexpr NamespaceSet kText = {"urn:oasis:names:tc:opendocument:xmlns:text:1.0"};
constexpr NamespaceSet kDraw = {"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"};
constexpr NamespaceSet kDr3d = {"urn:oasis:names:tc:opendocument:xmlns:dr3d:1.0"};
constexpr NamespaceSet kTable = {"urn:oasis:names:tc:opendocument:xmlns:table:1.0"};
constexpr NamespaceSet kPresentation = {"urn:oasis:names:tc:opendocument:xmlns:presentation:1.0"};
constexpr NamespaceSet kStyle = {"urn:oasis:names:tc:opendocument:xmlns:style:1.0"};
constexpr NamespaceSet kManifest = {"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0"};

// Namespaces that OpenDocument itself defines or borrows; elements of any other are foreign.
bool IsOdfNamespace(std::string_view uri) {
    constexpr std::string_view kOasis = "urn:oasis:names:tc:opendocument:xmlns:";
    constexpr std::string_view kBorrowed[] = {
        "http://www.w3.org/1999/xlink",         "http://purl.org/dc/elements/1.1/",
        "http://www.w3.org/1998/Math/MathML",   "http://www.w3.org/2002/xforms",
        "http://www.w3.org/1999/xhtml",         "http://www.w3.org/2003/g/data-view#",
        "http://www.w3.org/XML/1998/namespace",
    };
    if (uri.substr(0, kOasis.size()) == kOasis)
        return true;
    return std::find(std::begin(kBorrowed), std::end(kBorrowed), uri) != std::end(kBorrowed);
}

bool OneOf(std::string_view local, std::initializer_list<std::string_view> names) {
    for (auto n : names)
        if (local == n)
            return true;
    return false;
}

Failure TooMuchText(const std::string& where) {
    return limits::Passed(damaged(limits::TooMuchPlaceText(where)));
}

// Visits the subtree under root in document order without recursion. enter() says whether to go into a node's
// children; leave() is called for each node that was entered, after its children.
template <class Enter, class Leave>
void Walk(pugi::xml_node root, Enter enter, Leave leave) {
    pugi::xml_node node = root.first_child();
    while (node) {
        if (enter(node)) {
            if (node.first_child()) {
                node = node.first_child();
                continue;
            }
            leave(node);
        }
        while (!node.next_sibling()) {
            node = node.parent();
            if (!node || node == root)
                return;
            leave(node);
        }
        node = node.next_sibling();
    }
}

// The text of one text container (a text box or a shape body): paragraphs and headings, in lists too, joined by
// CR; white space inside paragraphs collapsed as OpenDocument prescribes, so that the line breaks and indentation
// of pretty-printed XML are not taken as text.
class TextGatherer {
public:
    // Master pages show fields as stand-ins (a page number field holds "<number>" in the writer's language); there
    // they count as empty, whatever they hold.
    enum class Fields { Content, StandIns };
    explicit TextGatherer(Fields fields = Fields::Content) : m_fields(fields) {}

    // False when the text outgrew the limit.
    bool gather(pugi::xml_node container) {
        Walk(
            container, [this](pugi::xml_node n) { return enter(n); }, [this](pugi::xml_node n) { leave(n); });
        return !m_overflow;
    }
    std::string take() { return std::move(m_out); }

private:
    bool enter(pugi::xml_node n) {
        if (m_overflow)
            return false;
        if (!m_paragraph)
            return enterBlock(n);
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
            appendCharacters(n.value());
            return false;
        }
        if (n.type() != pugi::node_element)
            return false;
        std::string_view ns = NamespaceOf(n);
        if (!kText.contains(ns)) {
            // Of OpenDocument's own elements only text markup shows its content: drawings anchored in the text,
            // annotations and presentation fields do not. Foreign elements are transparent: their content is
            // text unless they say it is not for processing.
            if (IsOdfNamespace(ns))
                return false;
            return std::string_view(Attribute(n, kOffice, "process-content").value()) != "false";
        }
        std::string_view local = LocalName(n.name());
        if (m_fields == Fields::StandIns && local == "page-number")
            return false;
        if (local == "s") {
            appendKept(' ', SpaceCount(n));
            return false;
        }
        if (local == "tab") {
            appendKept('\t', 1);
            return false;
        }
        if (local == "line-break") {
            appendKept('\v', 1);
            return false;
        }
        // A footnote's body, ruby annotations and heading numbers are not the running text.
        return !OneOf(local, {"note-body", "ruby-text", "number"});
    }

    bool enterBlock(pugi::xml_node n) {
        if (n.type() != pugi::node_element || !kText.contains(NamespaceOf(n)))
            return false;
        std::string_view local = LocalName(n.name());
        if (local == "p" || local == "h") {
            if (!m_first)
                m_out += '\r';
            m_first = false;
            m_paragraph = n;
            m_collapsing = true;
            return true;
        }
        // List labels (text:number) are skipped by falling through: they are formatting, not text.
        return OneOf(local, {"list", "list-item", "list-header", "section", "numbered-paragraph"});
    }

    void leave(pugi::xml_node n) {
        if (n == m_paragraph)
            m_paragraph = pugi::xml_node();
    }

    // A run of white space characters becomes one space, and none at the start of the paragraph. One at its end
    // stays: OpenDocument 1.2 dropped the rule that removed it, and LibreOffice keeps it.
    void appendCharacters(std::string_view chars) {
        for (char c : chars) {
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                if (m_collapsing)
                    continue;
                m_out += ' ';
                m_collapsing = true;
            } else {
                m_out += c;
                m_collapsing = false;
            }
        }
        checkSize();
    }

    // Characters given by markup are never collapsed.
    void appendKept(char c, std::size_t count) {
        // One past the limit is enough to fail; a hostile count must not allocate more.
        std::size_t room = limits::kMaxPlaceTextBytes + 1 - std::min(m_out.size(), limits::kMaxPlaceTextBytes);
        m_out.append(std::min(count, room), c);
        m_collapsing = false;
        checkSize();
    }

    void checkSize() {
        if (m_out.size() > limits::kMaxPlaceTextBytes)
            m_overflow = true;
    }

    // text:c is a positive count, saturated just past the text limit; anything else stands for one space.
    static std::size_t SpaceCount(pugi::xml_node s) {
        std::string_view c = Attribute(s, kText, "c").value();
        std::size_t count = 0;
        for (char d : c) {
            if (d < '0' || d > '9')
                return 1;
            count = std::min(count * 10 + static_cast<std::size_t>(d - '0'), limits::kMaxPlaceTextBytes + 1);
        }
        return count == 0 ? 1 : count;
    }

    Fields m_fields;
    std::string m_out;
    pugi::xml_node m_paragraph;
    bool m_first = true;
    bool m_collapsing = true;
    bool m_overflow = false;
};

Result<std::string> ContainerText(pugi::xml_node container, const std::string& where,
                                  TextGatherer::Fields fields = TextGatherer::Fields::Content) {
    TextGatherer gatherer(fields);
    if (!gatherer.gather(container))
        return TooMuchText(where);
    return gatherer.take();
}

// A top-level drawing shape: whether it has a text frame, and the element that holds its paragraphs (empty for an
// empty placeholder).
struct ShapeNode {
    bool hasTextFrame = false;
    pugi::xml_node textContainer;
};

// Frames take their nature from their content: a text box has a text frame; images, objects (charts, OLE,
// embedded documents), plugins and tables do not.
ShapeNode ClassifyFrame(pugi::xml_node frame) {
    for (pugi::xml_node c = frame.first_child(); c; c = c.next_sibling()) {
        if (IsElement(c, kDraw, "text-box"))
            return {true, c};
        if (IsElement(c, kTable, "table"))
            return {};
        if (c.type() == pugi::node_element && kDraw.contains(NamespaceOf(c)) &&
            OneOf(LocalName(c.name()), {"image", "object", "object-ole", "plugin", "applet", "floating-frame"}))
            return {};
    }
    // A placeholder the author has not filled yet still takes text, as an empty one.
    if (std::string_view(Attribute(frame, kPresentation, "placeholder").value()) == "true")
        return {true, {}};
    return {};
}

// nullopt for children of a page that are not shapes (notes, forms, animations, annotations, titles).
std::optional<ShapeNode> ClassifyShape(pugi::xml_node n) {
    // A hyperlink wraps the shape it links from.
    while (IsElement(n, kDraw, "a")) {
        pugi::xml_node inner = n.first_child();
        while (inner && inner.type() != pugi::node_element)
            inner = inner.next_sibling();
        n = inner;
    }
    if (!n || n.type() != pugi::node_element)
        return std::nullopt;
    std::string_view ns = NamespaceOf(n);
    std::string_view local = LocalName(n.name());
    if (kDr3d.contains(ns) && local == "scene")
        return ShapeNode{};
    if (!kDraw.contains(ns))
        return std::nullopt;
    if (local == "frame")
        return ClassifyFrame(n);
    // Closed and open outlines, custom shapes and callouts are autoshapes that take text. Straight lines,
    // connectors and dimension lines are connectors; groups, form controls and page thumbnails hold no text of
    // their own.
    if (OneOf(local, {"rect", "ellipse", "circle", "polygon", "regular-polygon", "polyline", "path", "custom-shape",
                      "caption"}))
        return ShapeNode{true, n};
    if (OneOf(local, {"g", "connector", "line", "measure", "control", "page-thumbnail"}))
        return ShapeNode{};
    return std::nullopt;
}

// All character data of an element (declarations hold plain text).
std::string PlainText(pugi::xml_node n) {
    std::string out;
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
            out += c.value();
    return out;
}

enum class Place { Header, Footer };

Failure TooLargeDocument() {
    return limits::Passed(
        damaged("the document is larger than " + std::to_string(limits::kMaxPartBytes >> 20) + " MiB"));
}

// The bytes of a flat document, from its start, never more than one part may hold.
ByteSource FileSource(int fd, const CancelToken& cancel) {
    auto offset = std::make_shared<std::uint64_t>(0);
    return [fd, offset, &cancel](char* buffer, std::size_t size) -> Result<std::size_t> {
        if (cancel.cancelled())
            return ReadCancelled();
        if (*offset > limits::kMaxPartBytes)
            return TooLargeDocument();
        auto want = static_cast<std::size_t>(std::min<std::uint64_t>(size, limits::kMaxPartBytes + 1 - *offset));
        for (;;) {
            ssize_t n = ::pread(fd, buffer, want, static_cast<off_t>(*offset));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return ReadError(errno);
            *offset += static_cast<std::uint64_t>(n);
            if (*offset > limits::kMaxPartBytes)
                return TooLargeDocument();
            return static_cast<std::size_t>(n);
        }
    };
}

ByteSource PartSource(std::unique_ptr<ZipPartReader> part) {
    std::shared_ptr<ZipPartReader> shared(std::move(part));
    return [shared](char* buffer, std::size_t size) { return shared->read(buffer, size); };
}

// The checks of a content part or flat document that the first read of its beginning can make.
Status CheckContent(const OdfPartParser& parser, bool flat) {
    pugi::xml_node root = parser.root();
    if (flat) {
        if (!IsElement(root, kOffice, "document") ||
            !IsOdfPresentationType(Attribute(root, kOffice, "mimetype").value()))
            return NotAPresentation();
    } else if (!IsElement(root, kOffice, "document-content")) {
        return damaged(parser.name() + " is not an OpenDocument content part");
    }
    if (!parser.presentation())
        return damaged(parser.name() + " holds no presentation body");
    return {};
}

// The document is read lazily: opening and the first slide read content.xml to the end of its first page, slide n
// to the end of page n, the count to the end; only the header and footer read styles.xml.
class OdpPresentation final : public ShapeListPresentation {
public:
    OdpPresentation(std::unique_ptr<ZipPackage> package, UniqueFd fd, const CancelToken& cancel,
                    std::unique_ptr<OdfPartParser> content)
        : m_package(std::move(package)), m_fd(std::move(fd)), m_cancel(cancel), m_content(std::move(content)),
          m_stylesName(m_package ? "styles.xml" : m_content->name()) {}

    // A fresh reader of the content part (or flat document), read to the end of its first page.
    static Result<std::unique_ptr<OdfPartParser>> OpenContent(ZipPackage* package, int fd, const CancelToken& cancel) {
        std::unique_ptr<OdfPartParser> parser;
        if (package) {
            auto part = package->openPart("content.xml");
            if (!part)
                return part.failure();
            parser = std::make_unique<OdfPartParser>("content.xml", PartSource(std::move(part.value())));
        } else {
            parser = std::make_unique<OdfPartParser>("the document", FileSource(fd, cancel));
        }
        Status read = parser->readPages(1);
        if (!read)
            return read.failure();
        Status checked = CheckContent(*parser, !package);
        if (!checked)
            return checked.failure();
        return parser;
    }

protected:
    Result<int> countSlides() override {
        Status read = readContent(0);
        if (!read)
            return read.failure();
        return m_content->pages();
    }

    Result<bool> hasSlide(int n) override {
        if (n < 1)
            return false;
        Status read = readContent(n);
        if (!read)
            return read.failure();
        return m_content->pages() >= n;
    }

    Result<std::vector<ShapeInfo>> readSlide(int n) override {
        Status read = readContent(n);
        if (!read)
            return read.failure();
        pugi::xml_node page = m_content->page(n);
        if (!page)
            return fail(FailureKind::MissingSlide, "Slide " + std::to_string(n) + " does not exist");
        std::string where = "slide " + std::to_string(n) + ": " + m_content->name();
        std::vector<ShapeInfo> shapes;
        for (pugi::xml_node c = page.first_child(); c; c = c.next_sibling()) {
            auto shape = ClassifyShape(c);
            if (!shape)
                continue;
            ShapeInfo info;
            info.hasTextFrame = shape->hasTextFrame;
            if (info.hasTextFrame) {
                auto text = ContainerText(shape->textContainer, where);
                if (!text)
                    return text.failure();
                info.text = std::move(text.value());
            }
            shapes.push_back(std::move(info));
        }
        return shapes;
    }

    Result<std::string> readHeader() override { return placeText(Place::Header); }
    Result<std::string> readFooter() override { return placeText(Place::Footer); }

    void release() override {
        m_styles.reset();
        m_content.reset();
        m_package.reset();
        m_fd.reset();
    }

private:
    // Reads the content part as far as its first n pages, or whole (n = 0). A reader that let go of its part for
    // styles.xml and is asked for more starts again.
    Status readContent(int n) {
        if (m_content && m_content->detached() && !(n > 0 ? m_content->pages() >= n : m_content->complete()))
            m_content.reset();
        if (!m_content) {
            auto fresh = OpenContent(m_package.get(), m_fd.get(), m_cancel);
            if (!fresh)
                return fresh.failure();
            m_content = std::move(fresh.value());
        }
        Status read = n > 0 ? m_content->readPages(n) : m_content->readAll();
        if (!read)
            return read;
        return CheckContent(*m_content, !m_package);
    }

    // Header and footer texts are declared once in the body (presentation:header-decl, presentation:footer-decl)
    // and pages choose one by name (presentation:use-header-name, presentation:use-footer-name); the master's
    // header and footer frames only show a field that stands for the chosen declaration. So the presentation's
    // footer is the declaration the first page uses (the header may be chosen by its notes page), else the first
    // one declared. A document with no declaration (older writers put literal text in the frame) falls back to the
    // text of the footer frame of the first page's master, where the header may also sit on the master's notes
    // page, as PowerPoint keeps headers on the notes master.
    // Whether the master shows the footer does not matter: PowerPoint gives the text of a hidden footer too.
    Result<std::string> placeText(Place place) {
        const char* what = place == Place::Header ? "header" : "footer";
        std::string decl = std::string(what) + "-decl";
        std::string use = std::string("use-") + what + "-name";

        Status read = readContent(1);
        if (!read)
            return read.failure();
        std::string chosen;
        if (pugi::xml_node first = m_content->page(1)) {
            chosen = Attribute(first, kPresentation, use).value();
            if (chosen.empty() && place == Place::Header)
                chosen = Attribute(Child(first, kPresentation, "notes"), kPresentation, use).value();
        }
        // The schema puts the declarations before the pages, so what is read up to the first page holds them all.
        pugi::xml_node declared, firstDeclared;
        for (pugi::xml_node d = m_content->presentation().first_child(); d; d = d.next_sibling()) {
            if (!IsElement(d, kPresentation, decl))
                continue;
            if (!firstDeclared)
                firstDeclared = d;
            if (!chosen.empty() && Attribute(d, kPresentation, "name").value() == chosen) {
                declared = d;
                break;
            }
        }
        if (!declared)
            declared = firstDeclared;

        std::string text;
        if (declared) {
            text = PlainText(declared);
            if (text.size() > limits::kMaxPlaceTextBytes)
                return TooMuchText(std::string(what) + ": " + m_content->name());
        } else {
            auto master = masterPage();
            if (!master)
                return master.failure();
            pugi::xml_node frame = ClassFrame(master.value(), what);
            if (!frame && place == Place::Header)
                frame = ClassFrame(Child(master.value(), kPresentation, "notes"), what);
            auto shape = ClassifyShape(frame);
            if (shape && shape->hasTextFrame) {
                auto frameText = ContainerText(shape->textContainer, std::string(what) + ": " + m_stylesName,
                                               TextGatherer::Fields::StandIns);
                if (!frameText)
                    return frameText.failure();
                text = std::move(frameText.value());
            }
        }
        return IsStandInText(text) ? std::string() : text;
    }

    static pugi::xml_node ClassFrame(pugi::xml_node page, std::string_view cls) {
        for (pugi::xml_node c = page.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element && Attribute(c, kPresentation, "class").value() == cls)
                return c;
        return {};
    }

    // The master page of the first page, else the first master page; an empty node when there is none.
    Result<pugi::xml_node> masterPage() {
        auto styles = masterStyles();
        if (!styles)
            return styles.failure();
        std::string_view wanted;
        if (pugi::xml_node first = m_content->page(1))
            wanted = Attribute(first, kDraw, "master-page-name").value();
        pugi::xml_node first;
        for (pugi::xml_node m = styles.value().first_child(); m; m = m.next_sibling()) {
            if (!IsElement(m, kStyle, "master-page"))
                continue;
            if (!first)
                first = m;
            if (!wanted.empty() && Attribute(m, kStyle, "name").value() == wanted)
                return m;
        }
        return first;
    }

    // office:master-styles: in the same document for a flat file (before its body), else in styles.xml, read on
    // first need and only as far as its end.
    Result<pugi::xml_node> masterStyles() {
        if (!m_package) {
            for (int n : {1, 0}) {
                Status read = readContent(n);
                if (!read)
                    return read.failure();
                // Master styles come before the body, so the beginning that holds the first page holds them.
                if (pugi::xml_node masters = Child(m_content->root(), kOffice, "master-styles"))
                    return masters;
            }
            return pugi::xml_node();
        }
        if (!m_styles) {
            if (!m_package->has(m_stylesName))
                return pugi::xml_node();
            // A package streams one part at a time: the content reader keeps what it read and lets go of its part.
            if (m_content)
                m_content->detach();
            auto part = m_package->openPart(m_stylesName);
            if (!part)
                return part.failure();
            auto styles = std::make_unique<OdfPartParser>(m_stylesName, PartSource(std::move(part.value())));
            Status read = styles->readAll();
            if (!read)
                return read.failure();
            styles->detach();
            m_styles = std::move(styles);
        }
        return Child(m_styles->root(), kOffice, "master-styles");
    }

    // The package outlives the parsers that stream its parts.
    std::unique_ptr<ZipPackage> m_package; // null for a flat document
    UniqueFd m_fd;                         // the flat document; -1 for a package
    const CancelToken& m_cancel;
    std::unique_ptr<OdfPartParser> m_content;
    std::string m_stylesName;
    std::unique_ptr<OdfPartParser> m_styles;
};

// The manifest's root media type, and whether content.xml is encrypted.
struct Manifest {
    std::string mediaType;
    bool contentEncrypted = false;
};

Result<Manifest> ReadManifest(ZipPackage& package) {
    const std::string name = "META-INF/manifest.xml";
    auto bytes = package.read(name);
    if (!bytes)
        return bytes.failure();
    auto xml = ParseXmlPart(name, std::move(bytes.value()));
    if (!xml)
        return xml.failure();
    Manifest manifest;
    for (pugi::xml_node e = xml->root().first_child(); e; e = e.next_sibling()) {
        if (!IsElement(e, kManifest, "file-entry"))
            continue;
        std::string_view path = Attribute(e, kManifest, "full-path").value();
        if (path == "/")
            manifest.mediaType = Attribute(e, kManifest, "media-type").value();
        if ((path == "content.xml" || path == "/content.xml") && Child(e, kManifest, "encryption-data"))
            manifest.contentEncrypted = true;
    }
    return manifest;
}

// Whether the start of an XML file names an OpenDocument presentation type (the template type begins with it), to
// tell a broken flat presentation from XML of some other kind. The root element carries office:mimetype after its
// namespace declarations.
bool HeadNamesPresentation(std::string_view bytes) {
    std::string_view head = bytes.substr(0, 64u << 10);
    return head.find("application/vnd.oasis.opendocument.presentation") != std::string_view::npos;
}

} // namespace

bool IsOdfPackage(ZipPackage& package) {
    return package.has("mimetype") || package.has("META-INF/manifest.xml");
}

Result<std::unique_ptr<Presentation>> OpenOdpPresentation(std::unique_ptr<ZipPackage> package) {
    bool hasManifest = package->has("META-INF/manifest.xml");
    std::string mediaType;
    if (package->has("mimetype")) {
        auto bytes = package->read("mimetype");
        if (!bytes)
            return bytes.failure();
        mediaType = std::move(bytes.value());
    } else if (hasManifest) {
        auto read = ReadManifest(*package);
        if (!read)
            return read.failure();
        mediaType = read->mediaType;
    }
    if (!IsOdfPresentationType(mediaType))
        return NotAPresentation();

    if (!package->has("content.xml"))
        return damaged("content.xml is missing");
    auto content = OdpPresentation::OpenContent(package.get(), -1, package->cancelToken());
    if (!content) {
        // Encrypted parts are stored deflated after encryption, so content.xml only looks like damage; the
        // manifest, read only then, tells which it is.
        if (hasManifest) {
            auto manifest = ReadManifest(*package);
            if (manifest && manifest->contentEncrypted)
                return PasswordProtected();
        }
        return content.failure();
    }
    const CancelToken& cancel = package->cancelToken();
    return std::unique_ptr<Presentation>(
        new OdpPresentation(std::move(package), UniqueFd(), cancel, std::move(content.value())));
}

Result<std::unique_ptr<Presentation>> OpenFlatOdpPresentation(UniqueFd fd, const CancelToken& cancel) {
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return ReadError(errno);
    auto size = static_cast<std::uint64_t>(st.st_size);
    if (size > limits::kMaxPartBytes) {
        auto head = ReadAt(fd.get(), 0, 64u << 10);
        if (!head)
            return head.failure();
        if (!HeadNamesPresentation(head.value()))
            return NotAPresentation();
        return TooLargeDocument();
    }
    auto content = OdpPresentation::OpenContent(nullptr, fd.get(), cancel);
    if (!content) {
        // XML of another kind, or not XML at all, is no presentation; a broken one is damaged.
        if (content.kind() == FailureKind::NotAPresentation)
            return content.failure();
        auto head = ReadAt(fd.get(), 0, 64u << 10);
        if (!head)
            return head.failure();
        return HeadNamesPresentation(head.value()) ? content.failure() : NotAPresentation();
    }
    return std::unique_ptr<Presentation>(
        new OdpPresentation(nullptr, std::move(fd), cancel, std::move(content.value())));
}

} // namespace deckwright
