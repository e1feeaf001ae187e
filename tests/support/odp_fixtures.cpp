// OpenDocument parts and packages from XML snippets.
#include "support/odp_fixtures.h"

namespace deckwright::test::odp {

// The attributes string is appended as given, so it must begin with a space; the default
// draw:name="p" is added only when no "draw:name=" text appears in it, e.g. Page("x", "
// draw:style-name=\"s\"") yields <draw:page draw:name="p" draw:style-name="s">x</draw:page>.
std::string Page(const std::string& inner, const std::string& attributes) {
    std::string name = attributes.find("draw:name=") == std::string::npos ? " draw:name=\"p\"" : "";
    return "<draw:page" + name + attributes + ">" + inner + "</draw:page>";
}

std::string TextBox(const std::string& inner) {
    return "<draw:frame><draw:text-box>" + inner + "</draw:text-box></draw:frame>";
}

std::string Content(const std::string& presentation) {
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content") + kNamespaces +
           "><office:body><office:presentation>" + presentation +
           "</office:presentation></office:body>"
           "</office:document-content>";
}

std::string Styles(const std::string& masterStyles) {
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-styles") + kNamespaces +
           "><office:master-styles>" + masterStyles + "</office:master-styles></office:document-styles>";
}

std::vector<ZipEntry> OdpEntries(const std::string& presentation, const std::string& masterStyles,
                                 const std::string& mimetype) {
    // The mimetype entry goes first with its third field true so it is stored, while content.xml
    // keeps the default and is compressed.
    std::vector<ZipEntry> e = {{"mimetype", mimetype, true}, {"content.xml", Content(presentation)}};
    // An empty masterStyles leaves styles.xml out of the package entirely rather than writing an
    // empty one.
    if (!masterStyles.empty())
        e.push_back({"styles.xml", Styles(masterStyles)});
    return e;
}

std::string Master(const std::string& name, const std::vector<std::pair<std::string, std::string>>& frames,
                   const std::string& notes) {
    // Name, class and paragraph text are spliced in unescaped, so callers pass XML-safe values;
    // the notes element, when given, follows all frames.
    std::string x = "<style:master-page style:name=\"" + name + "\">";
    for (const auto& [cls, paragraphs] : frames)
        x += "<draw:frame presentation:class=\"" + cls + "\"><draw:text-box>" + paragraphs +
             "</draw:text-box></draw:frame>";
    if (!notes.empty())
        x += "<presentation:notes>" + notes + "</presentation:notes>";
    return x + "</style:master-page>";
}

} // namespace deckwright::test::odp
