// A streaming parse of one OpenDocument XML part that builds only what a reader asks for and stops there.
#pragma once

#include "engine/result.h"

#include <pugixml.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

typedef struct _xmlParserCtxt xmlParserCtxt;

namespace deckwright {

// Pulls the next bytes of a part into buffer; 0 at its end.
using ByteSource = std::function<Result<std::size_t>(char* buffer, std::size_t size)>;

// Whether a media type names an OpenDocument presentation or presentation template.
bool IsOdfPresentationType(std::string_view mediaType);

enum class OdfPartKind {
    Content,  // content.xml of a package: office:document-content
    FlatFile, // a flat document: office:document of a presentation type, master styles and body in one
    Styles,   // styles.xml of a package: only its master styles are built
};

// Parses a part with libxml2's push parser, fed a few KiB at a time, into a pugixml tree that holds the root
// element, the presentation body with its declarations, only the pages asked for and, where the kind has them, the
// master styles. Nothing else is built, and parsing goes no further than a caller's condition needs. Element names
// and namespace declarations are kept as written, so the tree answers namespace lookups like a full parse.
// Limits: the markup count and nesting depth of everything parsed; no DTD, no entity but the predefined ones, no
// network.
class OdfPartParser {
public:
    OdfPartParser(std::string name, ByteSource source, OdfPartKind kind);
    ~OdfPartParser();
    OdfPartParser(const OdfPartParser&) = delete;
    OdfPartParser& operator=(const OdfPartParser&) = delete;

    // Parses on until done() holds or the part has ended; a failure is final.
    Status runUntil(const std::function<bool()>& done);
    // Lets go of the source (a package streams one part at a time) and keeps the tree; a run that would need more
    // of the part fails from then on.
    void detach() {
        m_source = nullptr;
        m_detached = true;
    }
    bool detached() const { return m_detached; }

    const std::string& name() const { return m_name; }
    bool ended() const { return m_ended; }
    // Whether the root element was a presentation document of the expected kind (known once the root started).
    bool rootSeen() const { return m_rootSeen; }
    pugi::xml_node root() const { return m_doc.document_element(); }
    // office:presentation once its start tag was read, else empty; whether its end tag was read.
    pugi::xml_node presentation() const { return m_presentation; }
    bool presentationEnded() const { return m_presentationEnded; }
    // office:master-styles (flat documents and styles.xml), and whether its end tag was read.
    pugi::xml_node masterStyles() const { return m_masterStyles; }
    bool masterStylesEnded() const { return m_masterStylesEnded; }

    // Pages whose end tag was read.
    int pagesCompleted() const { return m_pagesCompleted; }
    int pagesStarted() const { return m_pagesStarted; }
    // Page n (1-based) if it was built and completed and is still kept, else an empty node. Every page is built
    // as the parse passes it, but only page 1, the wanted page and the latest page are kept.
    pugi::xml_node page(int n) const;
    // Whether page n is being built or was built and is still kept.
    bool pageBuilt(int n) const {
        return n >= 1 && static_cast<std::size_t>(n) <= m_pages.size() && m_pages[static_cast<std::size_t>(n - 1)];
    }
    // Keeps page n when the parse reaches it; to be set before the first run, since a run may go a little past
    // what its condition needed.
    void wantPage(int n) { m_wantedPage = n; }

private:
    enum class Role { Root, Body, Presentation, MasterStyles, Page, Inside, Skipped };

    struct Sax;
    friend struct Sax;

    // Names and values as libxml2 gives them (xmlChar is unsigned char).
    using Chars = const unsigned char*;
    void startElement(Chars local, Chars prefix, Chars uri, int nsCount, Chars* ns, int attrCount, Chars* attrs);
    void endElement();
    void characters(const char* chars, int len);
    void stop(Failure why);
    void flushText();
    Role roleOf(Role parent, std::string_view uri, std::string_view local);
    Status feed(const char* data, std::size_t size, bool last);

    std::string m_name;
    ByteSource m_source;
    OdfPartKind m_kind;
    xmlParserCtxt* m_ctxt = nullptr;
    std::vector<char> m_block;
    std::size_t m_blockAt = 0, m_blockEnd = 0;
    std::uint64_t m_fed = 0;
    bool m_first = true;
    bool m_ended = false;
    bool m_detached = false;
    std::optional<Failure> m_failure;
    std::string m_fatal;

    pugi::xml_document m_doc;
    pugi::xml_node m_cursor;
    std::vector<Role> m_roles;
    std::string m_text;
    std::uint64_t m_markup = 0;
    bool m_rootSeen = false;
    pugi::xml_node m_presentation, m_masterStyles;
    bool m_presentationEnded = false, m_masterStylesEnded = false;
    std::vector<pugi::xml_node> m_pages; // by index; empty where not built or no longer kept
    int m_pagesStarted = 0, m_pagesCompleted = 0;
    int m_wantedPage = 0;
};

} // namespace deckwright
