// Reading one OpenDocument XML part only as far as a reader needs: inflated piece by piece, parsed up to the end of
// a page.
#pragma once

#include "base/result.h"
#include "formats/xml_part.h"

#include <pugixml.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace deckwright {

// Whether a media type names an OpenDocument presentation or presentation template.
bool IsOdfPresentationType(std::string_view mediaType);

// Pulls the next bytes of a part into buffer; 0 at its end.
using ByteSource = std::function<Result<std::size_t>(char* buffer, std::size_t size)>;

// A content part or flat document (or styles.xml), read lazily. The part is inflated a block at a time; to reach
// the end of page n, its bytes are searched for page end tags and, once there are n of them, pugixml parses the
// bytes up to the last one. The tree is taken when the parse ran out of input just after closing page n of the
// presentation body; an end tag inside a comment, CDATA or a foreign element only costs another try. Past a few
// tries, or at the end of the part, the whole part is parsed. Every parse is under the limits and checks of
// ParseXmlPart; a part malformed only after the page a reader needs is never found out by that reader.
class OdfPartParser {
public:
    OdfPartParser(std::string name, ByteSource source);

    // Reads until page n of the presentation body is complete, or the whole part when it has fewer pages.
    Status readPages(int n);
    // Reads the whole part.
    Status readAll();
    // Lets go of the source (a package streams one part at a time) and keeps what was read; reading further
    // fails from then on.
    void detach();
    bool detached() const { return m_detached; }

    const std::string& name() const { return m_name; }
    bool complete() const { return m_complete; }
    // The tree of the last parse (empty before the first); its nodes are valid until the next read.
    pugi::xml_node root() const { return m_part ? m_part->root() : pugi::xml_node(); }
    pugi::xml_node presentation() const { return m_presentation; }
    // Complete pages in the tree (all of them once the whole part was read), and page n (1-based) of them.
    int pages() const { return static_cast<int>(m_pages.size()); }
    pugi::xml_node page(int n) const;

private:
    Status pull();
    Status take(XmlPart part, bool complete);
    Failure stick(Failure why);
    std::optional<std::size_t> nextPageEnd(std::string_view* tag);

    std::string m_name;
    ByteSource m_source;
    // The bytes inflated so far, grown without first zero-filling the room a read is about to fill.
    class Inflated {
    public:
        // Room for n more bytes at the end; grew(k) then keeps k of them.
        char* room(std::size_t n);
        void grew(std::size_t k) { m_size += k; }
        std::string_view view() const { return {m_data.get(), m_size}; }
        std::size_t size() const { return m_size; }
        void release();

    private:
        std::unique_ptr<char[]> m_data;
        std::size_t m_size = 0;
        std::size_t m_capacity = 0;
    };

    Inflated m_bytes;
    bool m_ended = false;
    bool m_detached = false;
    bool m_wholeTried = false;
    std::size_t m_searchFrom = 0;
    int m_endTagsSeen = 0;
    int m_tries = 0;

    std::optional<Failure> m_failure; // a read that failed fails again
    std::optional<XmlPart> m_part;
    bool m_complete = false;
    pugi::xml_node m_presentation;
    std::vector<pugi::xml_node> m_pages;
};

} // namespace deckwright
