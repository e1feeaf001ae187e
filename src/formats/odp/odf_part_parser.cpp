// Inflating a part a block at a time and parsing it with pugixml only up to the end of the page a reader needs.
#include "formats/odp/odf_part_parser.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

namespace deckwright {

namespace {

constexpr NamespaceSet kOffice = {"urn:oasis:names:tc:opendocument:xmlns:office:1.0"};
constexpr NamespaceSet kDraw = {"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"};

constexpr std::string_view kPresentationTypes[] = {
    "application/vnd.oasis.opendocument.presentation",
    "application/vnd.oasis.opendocument.presentation-template",
};

// Inflated bytes pulled at a time: about what a small deck's content holds before its first page ends.
constexpr std::size_t kBlockBytes = 32u << 10;
// Parses of a part's beginning that may fail to end on a page (end tags in comments or foreign elements) before the
// whole part is parsed instead.
constexpr int kMaxPrefixTries = 8;

bool IsNameByte(char c) {
    auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' || u == '_' ||
           u == '.' || u >= 0x80;
}

pugi::xml_node LastElementChild(pugi::xml_node n) {
    pugi::xml_node c = n.last_child();
    while (c && c.type() != pugi::node_element)
        c = c.previous_sibling();
    return c;
}

pugi::xml_node PresentationOf(pugi::xml_node root) {
    return Child(Child(root, kOffice, "body"), kOffice, "presentation");
}

// Whether a tree parsed from a part's beginning ends just after page n of the presentation body closed: the last
// element of the body is page n, written with the end tag's name, and nothing below it on the way to the end
// carries that name (the end tag might have closed such an element instead, leaving the page open).
bool EndsAfterPage(pugi::xml_node root, std::string_view endTagName, int n) {
    pugi::xml_node presentation = PresentationOf(root);
    int pages = 0;
    for (pugi::xml_node c = presentation.first_child(); c; c = c.next_sibling())
        if (IsElement(c, kDraw, "page"))
            ++pages;
    pugi::xml_node last = LastElementChild(presentation);
    if (pages < n || !last || !IsElement(last, kDraw, "page") || last.name() != endTagName)
        return false;
    for (pugi::xml_node d = LastElementChild(last); d; d = LastElementChild(d))
        if (d.name() == endTagName)
            return false;
    return true;
}

constexpr std::string_view kAutomaticStylesStart = "<office:automatic-styles";
constexpr std::string_view kAutomaticStylesEnd = "</office:automatic-styles>";

// The end of the tag that starts at `at` ('<'): just past its '>', skipping quoted attribute values; npos when the
// bytes end first. *selfClosing tells "<name .../>".
std::size_t TagEnd(std::string_view bytes, std::size_t at, bool* selfClosing) {
    char quote = 0;
    for (std::size_t i = at + 1; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (quote) {
            quote = c == quote ? 0 : quote;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            *selfClosing = bytes[i - 1] == '/';
            return i + 1;
        }
    }
    return std::string_view::npos;
}

// Where a part's automatic styles lie, as the bytes to leave out of a parse: no reader looks at them, and
// LibreOffice writes about a hundred kilobytes of them before the first page, which would otherwise be parsed on
// every read. Only a span that is certainly the whole element and a child of the root is given: the bytes before
// it hold nothing but tags (no comment, CDATA, doctype or processing instruction past the XML declaration, which
// could hide or fake a tag), it opens directly inside the root element, and no comment, CDATA, instruction or
// second start of it comes before its first end tag. Whatever its prefix stands for, an element of that name is
// none a reader looks for, so leaving it out changes no text.
std::optional<std::pair<std::size_t, std::size_t>> AutomaticStylesSpan(std::string_view bytes) {
    const std::size_t start = bytes.find(kAutomaticStylesStart);
    if (start == std::string_view::npos || start + kAutomaticStylesStart.size() >= bytes.size())
        return std::nullopt;
    const char after = bytes[start + kAutomaticStylesStart.size()];
    if (after != '>' && after != ' ' && after != '\t' && after != '\r' && after != '\n')
        return std::nullopt;
    int depth = 0;
    bool first = true;
    for (std::size_t at = bytes.find('<'); at < start; at = bytes.find('<', at)) {
        const char next = bytes[at + 1];
        if (next == '!' || (next == '?' && !first))
            return std::nullopt;
        first = false;
        if (next == '?') {
            at = bytes.find("?>", at);
            if (at >= start)
                return std::nullopt;
            at += 2;
            continue;
        }
        bool selfClosing = false;
        const std::size_t end = TagEnd(bytes, at, &selfClosing);
        if (end > start)
            return std::nullopt;
        depth += next == '/' ? -1 : selfClosing ? 0 : 1;
        at = end;
    }
    bool selfClosing = false;
    const std::size_t inside = TagEnd(bytes, start, &selfClosing);
    if (depth != 1 || inside == std::string_view::npos || selfClosing)
        return std::nullopt;
    // One pass over the tags inside, to the first end tag of the element.
    for (std::size_t at = bytes.find('<', inside); at != std::string_view::npos; at = bytes.find('<', at + 1)) {
        const std::string_view tag = bytes.substr(at);
        if (tag.size() < 2 || tag[1] == '!' || tag[1] == '?' || tag.starts_with(kAutomaticStylesStart))
            return std::nullopt;
        if (tag.starts_with(kAutomaticStylesEnd))
            return std::make_pair(start, at + kAutomaticStylesEnd.size());
    }
    return std::nullopt;
}

// ParseXmlPrefix of the bytes, leaving the automatic styles out where they can safely be (see AutomaticStylesSpan).
Result<std::optional<XmlPart>> ParsePrefixWithoutStyles(const std::string& name, std::string_view bytes,
                                                        bool* cut = nullptr) {
    auto span = AutomaticStylesSpan(bytes);
    if (!span)
        return ParseXmlPrefix(name, bytes, XmlSpace::Keep, cut);
    std::string kept;
    kept.reserve(bytes.size() - (span->second - span->first));
    kept.append(bytes.substr(0, span->first)).append(bytes.substr(span->second));
    auto parsed = ParseXmlPrefix(name, kept, XmlSpace::Keep, cut);
    if (!parsed) // told again from the part's own bytes, so that the offsets in it are the part's
        return ParseXmlPrefix(name, bytes, XmlSpace::Keep, cut);
    return parsed;
}

} // namespace

bool IsOdfPresentationType(std::string_view mediaType) {
    return std::find(std::begin(kPresentationTypes), std::end(kPresentationTypes), mediaType) !=
           std::end(kPresentationTypes);
}

OdfPartParser::OdfPartParser(std::string name, ByteSource source)
    : m_name(std::move(name)), m_source(std::move(source)) {}

pugi::xml_node OdfPartParser::page(int n) const {
    if (n < 1 || n > pages())
        return {};
    return m_pages[static_cast<std::size_t>(n - 1)];
}

char* OdfPartParser::Inflated::room(std::size_t n) {
    if (m_capacity - m_size < n) {
        std::size_t capacity = std::max(m_size + n, 2 * m_capacity);
        auto data = std::make_unique_for_overwrite<char[]>(capacity);
        if (m_size)
            std::memcpy(data.get(), m_data.get(), m_size);
        m_data = std::move(data);
        m_capacity = capacity;
    }
    return m_data.get() + m_size;
}

void OdfPartParser::Inflated::release() {
    m_data.reset();
    m_size = m_capacity = 0;
}

void OdfPartParser::detach() {
    m_source = nullptr;
    m_detached = true;
    m_bytes.release();
}

Status OdfPartParser::pull() {
    if (m_detached)
        // The readers start a fresh parser rather than read on from a detached one: a fault of ours if reached.
        return fail(FailureKind::Unexpected, m_name + " is no longer open for reading");
    // A short block is usually the last: one more read makes sure, so that a small part is parsed once, whole.
    for (int reads = 0; reads < 2 && !m_ended; ++reads) {
        auto got = m_source(m_bytes.room(kBlockBytes), kBlockBytes);
        if (!got)
            return got.failure();
        m_bytes.grew(got.value());
        if (got.value() == 0) {
            m_ended = true;
            m_source = nullptr;
        } else if (got.value() == kBlockBytes) {
            break;
        }
    }
    return {};
}

// The end of the next end tag whose local name is "page" ("</page>" or "</prefix:page>"), with the tag's name.
std::optional<std::size_t> OdfPartParser::nextPageEnd(std::string_view* tag) {
    std::string_view bytes = m_bytes.view();
    for (std::size_t at = bytes.find("page>", m_searchFrom); at != std::string_view::npos;
         at = bytes.find("page>", at + 1)) {
        std::size_t start = at;
        if (start > 0 && bytes[start - 1] == ':') {
            --start;
            while (start > 0 && IsNameByte(bytes[start - 1]))
                --start;
        }
        if (start < 2 || bytes.substr(start - 2, 2) != "</" || bytes[start] == ':')
            continue;
        *tag = bytes.substr(start, at + 4 - start);
        m_searchFrom = at + 5;
        return at + 5;
    }
    // A tag cut by the end of the bytes so far is found again once more bytes came.
    if (bytes.size() > 256)
        m_searchFrom = std::max(m_searchFrom, bytes.size() - 256);
    return std::nullopt;
}

Status OdfPartParser::readPages(int n) {
    if (m_complete || pages() >= n)
        return {};
    if (m_failure)
        return *m_failure;
    for (;;) {
        // With the whole part at hand, one parse of all of it serves every later read too; when it fails, the
        // pages before the damage may still read.
        if (m_ended && !m_wholeTried) {
            m_wholeTried = true;
            bool cut = false;
            auto whole = ParsePrefixWithoutStyles(m_name, m_bytes.view(), &cut);
            if (!whole)
                return stick(whole.failure());
            if (whole.value() && !cut) {
                m_bytes.release();
                return take(std::move(*whole.value()), true);
            }
        }
        std::string_view tag;
        auto end = nextPageEnd(&tag);
        if (!end) {
            if (m_ended)
                return readAll();
            if (Status pulled = pull(); !pulled)
                return stick(pulled.failure());
            continue;
        }
        // Page n ends at the n-th page end tag at the earliest.
        if (++m_endTagsSeen < n)
            continue;
        if (++m_tries > kMaxPrefixTries)
            return readAll();
        auto parsed = ParsePrefixWithoutStyles(m_name, m_bytes.view().substr(0, *end));
        if (!parsed)
            return stick(parsed.failure());
        if (parsed.value() && EndsAfterPage(parsed.value()->root(), tag, n))
            return take(std::move(*parsed.value()), false);
    }
}

Status OdfPartParser::readAll() {
    if (m_complete)
        return {};
    if (m_failure)
        return *m_failure;
    while (!m_ended)
        if (Status pulled = pull(); !pulled)
            return stick(pulled.failure());
    auto parsed = ParseXmlPart(m_name, m_bytes.view(), XmlSpace::Keep);
    m_bytes.release();
    if (!parsed)
        return stick(parsed.failure());
    return take(std::move(parsed.value()), true);
}

Failure OdfPartParser::stick(Failure why) {
    m_failure = why;
    return why;
}

Status OdfPartParser::take(XmlPart part, bool complete) {
    m_part = std::move(part);
    m_complete = complete;
    m_presentation = PresentationOf(m_part->root());
    m_pages.clear();
    for (pugi::xml_node c = m_presentation.first_child(); c; c = c.next_sibling())
        if (IsElement(c, kDraw, "page"))
            m_pages.push_back(c);
    return {};
}

} // namespace deckwright
