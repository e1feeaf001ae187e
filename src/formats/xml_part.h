// Parsing one XML part under the reader limits, and namespace-aware element lookups for pugixml.
#pragma once

#include "base/result.h"

#include <pugixml.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace deckwright {

// A parsed part; the document keeps the inflated bytes it was parsed from.
struct XmlPart {
    std::string name;
    std::unique_ptr<pugi::xml_document> doc;
    pugi::xml_node root() const { return doc->document_element(); }
};

// What becomes of text made only of white space between elements: OOXML keeps its text in leaf elements, but
// in an OpenDocument paragraph the space between two spans is content.
enum class XmlSpace { DropBetweenElements, Keep };

// Parses bytes of the named part. A DOCTYPE, malformed XML or nesting deeper than the limit fails.
Result<XmlPart> ParseXmlPart(std::string name, std::string_view bytes, XmlSpace space = XmlSpace::DropBetweenElements);

// Parses the first bytes of a part, which may end inside open elements (*cut says whether they did; which ones, the
// caller has to tell from the tree). The limits and checks are those of ParseXmlPart and their failures are final;
// other malformation, which more bytes might mend, gives nullopt.
Result<std::optional<XmlPart>> ParseXmlPrefix(std::string name, std::string_view bytes, XmlSpace space,
                                              bool* cut = nullptr);

// The part of a qualified name after its prefix.
std::string_view LocalName(const char* qualifiedName);
// The namespace URI that a node's (or attribute's) prefix is bound to in scope; empty when unbound.
std::string_view NamespaceOf(pugi::xml_node node);
std::string_view NamespaceOfAttribute(pugi::xml_node owner, pugi::xml_attribute attr);

// A namespace known under one or two URIs (OOXML's transitional and strict forms, for instance).
struct NamespaceSet {
    std::string_view first;
    std::string_view second = {};
    bool contains(std::string_view uri) const { return uri == first || (!second.empty() && uri == second); }
};

bool IsElement(pugi::xml_node node, NamespaceSet ns, std::string_view local);
// First child element with that namespace and local name; an empty node when there is none.
pugi::xml_node Child(pugi::xml_node node, NamespaceSet ns, std::string_view local);
// Attribute with that namespace and local name; an empty attribute when there is none.
pugi::xml_attribute Attribute(pugi::xml_node node, NamespaceSet ns, std::string_view local);

} // namespace deckwright
