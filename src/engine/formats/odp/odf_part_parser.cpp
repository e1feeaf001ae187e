// libxml2's push parser fed on demand, building a pugixml tree of the parts of a document a reader needs.
#include "engine/formats/odp/odf_part_parser.h"

#include "engine/limits.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <mutex>
#include <string_view>

namespace deckwright {

namespace {

// These are compared with the URI that libxml2 resolves for each element, so a part that binds
// these namespaces to other prefixes still matches.
constexpr std::string_view kOfficeNs = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr std::string_view kDrawNs = "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0";

constexpr std::string_view kPresentationTypes[] = {
    "application/vnd.oasis.opendocument.presentation",
    "application/vnd.oasis.opendocument.presentation-template",
};

// Bytes pulled from the source at a time, and bytes handed to the parser at a time: the parser runs at most this
// far past the point a caller needed.
constexpr std::size_t kBlockBytes = 64u << 10;
// A 64 KiB block is handed over as sixteen 4 KiB feeds, and runUntil tests its condition before
// each feed.
constexpr std::size_t kFeedBytes = 4u << 10;

std::string_view View(const xmlChar* s) {
    return s ? std::string_view(reinterpret_cast<const char*>(s)) : std::string_view();
}

// Rebuilds the name as written: prefix draw and local name page give draw:page, and no prefix
// gives the local name alone.
std::string Qualified(const xmlChar* prefix, const xmlChar* local) {
    std::string name;
    if (prefix) {
        name = View(prefix);
        name += ':';
    }
    name += View(local);
    return name;
}

// Without entity substitution libxml2 hands an escaped ampersand in an attribute value on as "&#38;"; every other
// reference arrives decoded.
std::string AttributeValue(const xmlChar* begin, const xmlChar* end) {
    // libxml2 gives the value as begin and end pointers, not as a terminated string. For example,
    // a&#38;b becomes a&b, and all other text is copied unchanged.
    std::string_view raw(reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin));
    std::string value;
    value.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size();) {
        if (raw.compare(i, 5, "&#38;") == 0) {
            value += '&';
            i += 5;
        } else {
            value += raw[i++];
        }
    }
    return value;
}

void InitLibxml() {
    static std::once_flag once;
    // call_once ensures that the library is initialised a single time, even when parses start on
    // several threads at once.
    std::call_once(once, [] { xmlInitParser(); });
}

} // namespace

bool IsOdfPresentationType(std::string_view mediaType) {
    return std::find(std::begin(kPresentationTypes), std::end(kPresentationTypes), mediaType) !=
           std::end(kPresentationTypes);
}

// The callbacks libxml2 calls with the parser as its user data.
struct OdfPartParser::Sax {
    static OdfPartParser& Self(void* ctx) { return *static_cast<OdfPartParser*>(ctx); }

    // attrs holds five pointers per attribute: local name, prefix, URI, value begin and value end.
    // The unnamed int is libxml2's count of defaulted attributes, which is unused here.
    static void StartElement(void* ctx, const xmlChar* local, const xmlChar* prefix, const xmlChar* uri, int nsCount,
                             const xmlChar** ns, int attrCount, int, const xmlChar** attrs) {
        Self(ctx).startElement(local, prefix, uri, nsCount, ns, attrCount, attrs);
    }
    static void EndElement(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) { Self(ctx).endElement(); }
    static void Characters(void* ctx, const xmlChar* chars, int len) {
        Self(ctx).characters(reinterpret_cast<const char*>(chars), len);
    }
    // A DOCTYPE is refused before its internal subset is read, so no entity is ever declared.
    static void InternalSubset(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) {
        OdfPartParser& self = Self(ctx);
        self.stop(damaged(self.m_name + " has a DOCTYPE, which a package part may not have"));
    }
    // Returning null for every name means that no entity beyond the predefined ones is ever
    // resolved.
    static xmlEntityPtr GetEntity(void*, const xmlChar*) { return nullptr; }
    static void Error(void* ctx, xmlErrorPtr error) {
        OdfPartParser& self = Self(ctx);
        // Only the first fatal error is kept and warnings are dropped, so the message names where
        // the part first went wrong.
        if (!error || error->level != XML_ERR_FATAL || !self.m_fatal.empty())
            return;
        std::string message = error->message ? error->message : "malformed";
        while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
            message.pop_back();
        self.m_fatal = message + " at line " + std::to_string(error->line) + ", column " + std::to_string(error->int2);
    }
};

OdfPartParser::OdfPartParser(std::string name, ByteSource source, OdfPartKind kind)
    : m_name(std::move(name)), m_source(std::move(source)), m_kind(kind), m_block(kBlockBytes) {}

OdfPartParser::~OdfPartParser() {
    if (m_ctxt)
        xmlFreeParserCtxt(m_ctxt);
}

pugi::xml_node OdfPartParser::page(int n) const {
    // A page counts only once its end tag was read. With 3 pages completed and a fourth still
    // open, page(4) is empty while pageBuilt(4) holds; a dropped page is returned as the empty
    // node left in m_pages.
    if (n < 1 || n > m_pagesCompleted || static_cast<std::size_t>(n) > m_pages.size())
        return {};
    return m_pages[static_cast<std::size_t>(n - 1)];
}

void OdfPartParser::stop(Failure why) {
    if (!m_failure)
        m_failure = std::move(why);
    if (m_ctxt)
        xmlStopParser(m_ctxt);
}

Status OdfPartParser::feed(const char* data, std::size_t size, bool last) {
    if (!m_ctxt) {
        InitLibxml();
        xmlSAXHandler sax{};
        sax.initialized = XML_SAX2_MAGIC;
        sax.startElementNs = &Sax::StartElement;
        sax.endElementNs = &Sax::EndElement;
        sax.characters = &Sax::Characters;
        sax.ignorableWhitespace = &Sax::Characters;
        sax.internalSubset = &Sax::InternalSubset;
        sax.getEntity = &Sax::GetEntity;
        sax.serror = &Sax::Error;
        // No chunk yet: the encoding is detected from the first bytes fed.
        m_ctxt = xmlCreatePushParserCtxt(&sax, this, nullptr, 0, nullptr);
        if (!m_ctxt)
            return fail("Not enough memory to read the file");
        // No network, CDATA as plain characters; no entity substitution, no DTD loading (the defaults).
        xmlCtxtUseOptions(m_ctxt, XML_PARSE_NONET | XML_PARSE_NOCDATA);
    }
    // The return code is not read. A failure raised from a callback through stop takes precedence,
    // then libxml2's well-formedness flag together with the message kept by Error.
    xmlParseChunk(m_ctxt, data, static_cast<int>(size), last ? 1 : 0);
    if (m_failure)
        return *m_failure;
    if (!m_ctxt->wellFormed) {
        m_failure = damaged(m_name + " is not well-formed XML (" + (m_fatal.empty() ? "malformed" : m_fatal) + ")");
        return *m_failure;
    }
    return {};
}

Status OdfPartParser::runUntil(const std::function<bool()>& done) {
    // Each pass feeds at most one 4 KiB slice, so done() is tested between slices and the parse
    // runs at most one slice past what was needed.
    while (!m_failure && !m_ended && !done()) {
        if (m_blockAt == m_blockEnd) {
            // After detach the tree stays usable, but once its block is used up a run can no
            // longer read, and that failure is final.
            if (m_detached)
                return fail(m_name + " is no longer open for reading");
            auto got = m_source(m_block.data(), m_block.size());
            if (!got) {
                m_failure = got.failure();
                break;
            }
            m_blockAt = 0;
            m_blockEnd = got.value();
            // A zero read ends the part. If m_roles still holds entries, elements are still open,
            // and that case gets its own message; otherwise the final chunk with last set lets
            // libxml2 report whatever is left.
            if (m_blockEnd == 0) {
                m_ended = true;
                m_source = nullptr;
                // libxml2 calls a part that stops inside its elements "extra content"; say what happened.
                if (!m_roles.empty() && !m_failure)
                    m_failure = damaged(m_name + " is not well-formed XML (it ends inside an open element, after " +
                                        std::to_string(m_fed) + " bytes)");
                else
                    (void)feed(nullptr, 0, true);
                break;
            }
            if (m_first) {
                m_first = false;
                // Some writers put a byte order mark and line breaks before the XML declaration, which XML does
                // not allow; read such a part from its declaration, as the parser would have.
                std::string_view head(m_block.data(), m_blockEnd);
                // For a block that starts with the byte order mark, then CR, LF, then <?xml, at is
                // 3 and text is 5, so feeding starts at offset 5; with no whitespace, text equals
                // at and nothing is skipped.
                std::size_t at = head.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
                std::size_t text = head.find_first_not_of(" \t\r\n", at);
                if (text != std::string_view::npos && text > at && head.substr(text, 5) == "<?xml")
                    m_blockAt = text;
            }
        }
        std::size_t n = std::min(kFeedBytes, m_blockEnd - m_blockAt);
        Status fed = feed(m_block.data() + m_blockAt, n, false);
        // The offset and the count advance even when the feed failed; m_fed supplies the byte
        // count in the message for a part that ends inside an element.
        m_blockAt += n;
        m_fed += n;
        if (!fed)
            break;
    }
    if (m_failure)
        return *m_failure;
    return {};
}

OdfPartParser::Role OdfPartParser::roleOf(Role parent, std::string_view uri, std::string_view local) {
    // Decides what is built. Below the root: office:body unless the part is styles.xml, and the
    // first office:master-styles unless the part is content.xml. Below the body: the first
    // office:presentation. Below that, draw:page becomes a Page and other children become Inside,
    // while everything under a Skipped element is skipped.
    switch (parent) {
    case Role::Skipped:
        return Role::Skipped;
    case Role::Root:
        if (uri == kOfficeNs && local == "body" && m_kind != OdfPartKind::Styles)
            return Role::Body;
        if (uri == kOfficeNs && local == "master-styles" && m_kind != OdfPartKind::Content && !m_masterStyles)
            return Role::MasterStyles;
        return Role::Skipped;
    case Role::Body:
        return uri == kOfficeNs && local == "presentation" && !m_presentation ? Role::Presentation : Role::Skipped;
    case Role::Presentation: {
        if (uri != kDrawNs || local != "page")
            return Role::Inside;
        // Starting page k drops page k-1 unless it is page 1 or the wanted page. With page 5
        // wanted, starting 4 drops 3, starting 6 keeps 5, and starting 7 drops 6.
        int k = ++m_pagesStarted;
        // Building a page costs less than parsing it; keeping the latest one means that the last slide, asked for
        // after the count, needs no second parse.
        int previous = k - 1;
        if (previous > 1 && previous != m_wantedPage && static_cast<std::size_t>(previous) <= m_pages.size() &&
            m_pages[previous - 1]) {
            m_presentation.remove_child(m_pages[previous - 1]);
            m_pages[previous - 1] = pugi::xml_node();
        }
        m_pages.resize(static_cast<std::size_t>(k));
        return Role::Page;
    }
    default:
        return Role::Inside;
    }
}

void OdfPartParser::startElement(Chars localName, Chars prefix, Chars uri, int nsCount, Chars* ns, int attrCount,
                                 Chars* attributes) {
    flushText();
    // Skipped elements count too: an element with two namespace declarations and three attributes
    // adds 6.
    m_markup += 1 + static_cast<std::uint64_t>(nsCount) + static_cast<std::uint64_t>(attrCount);
    if (m_markup > limits::kMaxXmlMarkup)
        return stop(
            damaged(m_name + " holds more than " + std::to_string(limits::kMaxXmlMarkup) + " tags and attributes"));
    // The depth is checked before the push, and m_roles includes skipped elements, so its size is
    // the full nesting depth.
    if (m_roles.size() >= static_cast<std::size_t>(limits::kMaxXmlDepth))
        return stop(
            damaged(m_name + " nests elements deeper than " + std::to_string(limits::kMaxXmlDepth) + " levels"));
    std::string_view local = View(localName), space = View(uri);

    Role role;
    if (m_roles.empty()) {
        role = Role::Root;
        if (m_kind == OdfPartKind::Content && (space != kOfficeNs || local != "document-content"))
            return stop(damaged(m_name + " is not an OpenDocument content part"));
        if (m_kind == OdfPartKind::FlatFile) {
            std::string_view mediaType;
            for (int i = 0; i < attrCount; ++i) {
                const xmlChar** a = attributes + 5 * i;
                // A flat root with no office:mimetype attribute leaves the media type empty and is
                // refused as not a presentation.
                if (View(a[2]) == kOfficeNs && View(a[0]) == "mimetype")
                    mediaType =
                        std::string_view(reinterpret_cast<const char*>(a[3]), static_cast<std::size_t>(a[4] - a[3]));
            }
            if (space != kOfficeNs || local != "document" || !IsOdfPresentationType(mediaType))
                return stop(fail(kNotAPresentation));
        }
        m_rootSeen = true;
    } else {
        role = roleOf(m_roles.back(), space, local);
    }
    // Skipped roles are pushed as well, so each end tag pops the entry that its start tag pushed.
    m_roles.push_back(role);
    if (role == Role::Skipped)
        return;

    // A built element's parent is always built too, because children of a Skipped element are
    // skipped, so the cursor is that parent.
    pugi::xml_node parent = role == Role::Root ? pugi::xml_node(m_doc) : m_cursor;
    pugi::xml_node node = parent.append_child(Qualified(prefix, localName).c_str());
    for (int i = 0; i < nsCount; ++i) {
        // Copying the declarations onto the node lets the pugixml tree resolve prefixes as the
        // source did; a null prefix is the default namespace.
        std::string name = ns[2 * i] ? "xmlns:" + std::string(View(ns[2 * i])) : "xmlns";
        std::string_view value = View(ns[2 * i + 1]);
        node.append_attribute(name.c_str()).set_value(value.data(), value.size());
    }
    for (int i = 0; i < attrCount; ++i) {
        const xmlChar** a = attributes + 5 * i;
        std::string value = AttributeValue(a[3], a[4]);
        node.append_attribute(Qualified(a[1], a[0]).c_str()).set_value(value.data(), value.size());
    }
    m_cursor = node;
    if (role == Role::Presentation)
        m_presentation = node;
    else if (role == Role::MasterStyles)
        m_masterStyles = node;
    else if (role == Role::Page)
        m_pages[static_cast<std::size_t>(m_pagesStarted - 1)] = node;
}

void OdfPartParser::endElement() {
    flushText();
    if (m_roles.empty())
        return;
    Role role = m_roles.back();
    m_roles.pop_back();
    // Counting at the end tag is what lets page(n) return page n only once it is complete.
    if (role == Role::Page)
        ++m_pagesCompleted;
    if (role == Role::Presentation)
        m_presentationEnded = true;
    if (role == Role::MasterStyles)
        m_masterStylesEnded = true;
    if (role != Role::Skipped)
        m_cursor = m_cursor.parent();
}

// Root, body, presentation and master-styles elements lose their text, and skipped elements keep
// none.
void OdfPartParser::characters(const char* chars, int len) {
    // Text matters only inside pages, declarations and master pages; between the outer elements it is layout.
    if (!m_roles.empty() && (m_roles.back() == Role::Inside || m_roles.back() == Role::Page))
        m_text.append(chars, static_cast<std::size_t>(len));
}

void OdfPartParser::flushText() {
    // Text split across several callbacks is gathered in m_text and becomes one text node at the
    // next start or end tag, under the element the cursor is on.
    if (m_text.empty())
        return;
    m_cursor.append_child(pugi::node_pcdata).set_value(m_text.data(), m_text.size());
    m_text.clear();
}

} // namespace deckwright
