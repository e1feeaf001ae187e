// Test fixtures: OpenDocument presentation parts and packages written from XML snippets.
#pragma once

#include "support/fixtures.h"

#include <string>
#include <utility>
#include <vector>

namespace deckwright::test::odp {

// Namespace declarations for the snippets' prefixes: office, style, text, table, draw, presentation, dr3d, svg,
// chart, xlink, dc, meta and officeooo.
inline constexpr const char* kNamespaces =
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
    " xmlns:presentation=\"urn:oasis:names:tc:opendocument:xmlns:presentation:1.0\""
    " xmlns:dr3d=\"urn:oasis:names:tc:opendocument:xmlns:dr3d:1.0\""
    " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
    " xmlns:chart=\"urn:oasis:names:tc:opendocument:xmlns:chart:1.0\""
    " xmlns:xlink=\"http://www.w3.org/1999/xlink\""
    " xmlns:dc=\"http://purl.org/dc/elements/1.1/\""
    " xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\""
    " xmlns:officeooo=\"http://openoffice.org/2009/office\"";
inline constexpr const char* kOdp = "application/vnd.oasis.opendocument.presentation";

// A draw:page (named "p" unless the attributes name it).
std::string Page(const std::string& inner, const std::string& attributes = "");
// A frame holding a text box with the given paragraphs.
std::string TextBox(const std::string& inner);
// content.xml with the given office:presentation content.
std::string Content(const std::string& presentation);
// styles.xml with the given office:master-styles content.
std::string Styles(const std::string& masterStyles);
// A package as LibreOffice lays it out: the mimetype first and stored, then content.xml and styles.xml (only when
// there are master styles).
std::vector<ZipEntry> OdpEntries(const std::string& presentation, const std::string& masterStyles = "",
                                 const std::string& mimetype = kOdp);
// A master page holding frames of the given presentation classes (class, paragraph XML), and notes when given.
std::string Master(const std::string& name, const std::vector<std::pair<std::string, std::string>>& frames,
                   const std::string& notes = "");

} // namespace deckwright::test::odp
