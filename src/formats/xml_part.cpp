// XML parsing under limits and namespace resolution by walking the declarations in scope.
#include "formats/xml_part.h"

#include "base/limits.h"
#include "base/utf8.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace deckwright {

namespace {

// Depth of the deepest element, walked without recursion.
int MaxDepth(pugi::xml_node root) {
    int depth = 0, deepest = 0;
    pugi::xml_node node = root.first_child();
    if (!node)
        return 0;
    depth = 1;
    while (node) {
        if (depth > deepest)
            deepest = depth;
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        while (node && !node.next_sibling() && node != root) {
            node = node.parent();
            --depth;
        }
        if (!node || node == root)
            break;
        node = node.next_sibling();
    }
    return deepest;
}

// How many '<' and '=' bytes there are: an upper bound on the elements, text runs and attributes pugixml makes.
// One pass that the compiler vectorises: '=' is too common for memchr to skip far.
std::uint64_t MarkupCount(std::string_view s) {
    std::uint64_t n = 0;
    for (std::size_t at = 0; at < s.size();) {
        // Blocks small enough that the per-block count cannot overflow its 32 bits.
        std::size_t end = std::min(s.size(), at + (std::size_t(1) << 30));
        std::uint32_t block = 0;
        for (; at < end; ++at)
            block += static_cast<std::uint32_t>(s[at] == '<') + static_cast<std::uint32_t>(s[at] == '=');
        n += block;
    }
    return n;
}

// Offset of the first byte that does not belong to a well-formed UTF-8 sequence; nullopt when there is none.
std::optional<std::size_t> InvalidUtf8At(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        // Runs of ASCII, eight bytes at a time: most of any part.
        std::uint64_t word;
        while (i + 8 <= s.size() && (std::memcpy(&word, s.data() + i, 8), (word & 0x8080808080808080ull) == 0))
            i += 8;
        if (i == s.size())
            break;
        std::size_t at = i;
        bool valid = true;
        DecodeUtf8(s, i, &valid);
        if (!valid)
            return at;
    }
    return std::nullopt;
}

std::string_view PrefixOf(const char* qualifiedName) {
    const char* colon = std::strchr(qualifiedName, ':');
    return colon ? std::string_view(qualifiedName, static_cast<std::size_t>(colon - qualifiedName))
                 : std::string_view();
}

std::string_view Resolve(pugi::xml_node node, std::string_view prefix) {
    if (prefix == "xml")
        return "http://www.w3.org/XML/1998/namespace";
    for (; node && node.type() == pugi::node_element; node = node.parent()) {
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
            const char* n = a.name();
            if (std::strncmp(n, "xmlns", 5) != 0)
                continue;
            if (prefix.empty() ? n[5] == '\0' : (n[5] == ':' && prefix == std::string_view(n + 6)))
                return a.value();
        }
    }
    return {};
}

} // namespace

namespace {

// Parses bytes under the limits; with cutAllowed, input that runs out inside open elements is taken as it is and
// any other malformation gives nullopt.
Result<std::optional<XmlPart>> Parse(std::string name, std::string_view bytes, XmlSpace space, bool cutAllowed,
                                     bool* wasCut = nullptr) {
    // pugixml parses a part in one call; a cancelled run is honoured by the reads that bring the bytes.
    // pugixml has no node limit of its own, so the markup that becomes nodes is counted before it parses.
    if (MarkupCount(bytes) > limits::kMaxXmlMarkup)
        return limits::Passed(
            damaged(name + " holds more than " + std::to_string(limits::kMaxXmlMarkup) + " tags and attributes"));
    auto doc = std::make_unique<pugi::xml_document>();
    // parse_ws_pcdata_single keeps a text run made only of spaces; parse_doctype lets us see and refuse one.
    // pugixml ignores parse_ws_pcdata while parse_ws_pcdata_single is set, so only one of them is given.
    unsigned options = pugi::parse_default | pugi::parse_doctype |
                       (space == XmlSpace::Keep ? pugi::parse_ws_pcdata : pugi::parse_ws_pcdata_single);
    pugi::xml_parse_result parsed = doc->load_buffer(bytes.data(), bytes.size(), options, pugi::encoding_auto);
    if (parsed.status == pugi::status_out_of_memory)
        return OutOfMemory();
    // pugixml reports elements left open at the end as a mismatch at the last byte, and keeps what it parsed.
    bool cut = cutAllowed && parsed.status == pugi::status_end_element_mismatch && !bytes.empty() &&
               static_cast<std::size_t>(parsed.offset) + 1 == bytes.size();
    if (wasCut)
        *wasCut = cut;
    if (!parsed && !cut) {
        if (cutAllowed)
            return std::optional<XmlPart>();
        return damaged(name + " is not well-formed XML (" + parsed.description() + " at offset " +
                       std::to_string(parsed.offset) + ")");
    }
    // pugixml takes UTF-8 bytes as they come; text that is not UTF-8 would reach the names unchecked.
    if (parsed.encoding == pugi::encoding_utf8)
        if (auto at = InvalidUtf8At(bytes))
            return damaged(name + " is not valid UTF-8 (at offset " + std::to_string(*at) + ")");
    for (pugi::xml_node n = doc->first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_doctype)
            return damaged(name + " has a DOCTYPE, which a package part may not have");
    if (!doc->document_element())
        return damaged(name + " has no root element");
    if (MaxDepth(*doc) > limits::kMaxXmlDepth)
        return limits::Passed(
            damaged(name + " nests elements deeper than " + std::to_string(limits::kMaxXmlDepth) + " levels"));
    return std::optional<XmlPart>(XmlPart{std::move(name), std::move(doc)});
}

} // namespace

Result<XmlPart> ParseXmlPart(std::string name, std::string_view bytes, XmlSpace space) {
    auto parsed = Parse(std::move(name), bytes, space, false);
    if (!parsed)
        return parsed.failure();
    return std::move(*parsed.value());
}

Result<std::optional<XmlPart>> ParseXmlPrefix(std::string name, std::string_view bytes, XmlSpace space, bool* cut) {
    return Parse(std::move(name), bytes, space, true, cut);
}

std::string_view LocalName(const char* qualifiedName) {
    const char* colon = std::strchr(qualifiedName, ':');
    return colon ? std::string_view(colon + 1) : std::string_view(qualifiedName);
}

std::string_view NamespaceOf(pugi::xml_node node) {
    return Resolve(node, PrefixOf(node.name()));
}

std::string_view NamespaceOfAttribute(pugi::xml_node owner, pugi::xml_attribute attr) {
    std::string_view prefix = PrefixOf(attr.name());
    // An unprefixed attribute is in no namespace.
    return prefix.empty() ? std::string_view() : Resolve(owner, prefix);
}

bool IsElement(pugi::xml_node node, NamespaceSet ns, std::string_view local) {
    return node.type() == pugi::node_element && LocalName(node.name()) == local && ns.contains(NamespaceOf(node));
}

pugi::xml_node Child(pugi::xml_node node, NamespaceSet ns, std::string_view local) {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (IsElement(c, ns, local))
            return c;
    return {};
}

pugi::xml_attribute Attribute(pugi::xml_node node, NamespaceSet ns, std::string_view local) {
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
        if (LocalName(a.name()) == local && ns.contains(NamespaceOfAttribute(node, a)))
            return a;
    return {};
}

} // namespace deckwright
