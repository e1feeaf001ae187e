// PresentationML: slide order from the presentation part, shapes of the slide tree, master header/footer.
#include "formats/ooxml/ooxml_presentation.h"

#include "base/limits.h"
#include "formats/shape_list_presentation.h"
#include "formats/stand_in_text.h"
#include "formats/xml_part.h"

#include <map>
#include <optional>
#include <vector>

namespace deckwright {

namespace {

constexpr NamespaceSet kPml = {"http://schemas.openxmlformats.org/presentationml/2006/main",
                               "http://purl.oclc.org/ooxml/presentationml/main"};
constexpr NamespaceSet kDml = {"http://schemas.openxmlformats.org/drawingml/2006/main",
                               "http://purl.oclc.org/ooxml/drawingml/main"};
constexpr NamespaceSet kRel = {"http://schemas.openxmlformats.org/officeDocument/2006/relationships",
                               "http://purl.oclc.org/ooxml/officeDocument/relationships"};
constexpr NamespaceSet kPkgRel = {"http://schemas.openxmlformats.org/package/2006/relationships"};
constexpr NamespaceSet kMc = {"http://schemas.openxmlformats.org/markup-compatibility/2006"};
constexpr std::string_view kOfficeDocumentTypes[] = {
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument",
    "http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument",
};

std::string RelsPartOf(const std::string& part) {
    auto slash = part.rfind('/');
    std::string dir = slash == std::string::npos ? "" : part.substr(0, slash + 1);
    std::string file = slash == std::string::npos ? part : part.substr(slash + 1);
    return dir + "_rels/" + file + ".rels";
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

struct Relationship {
    std::string type;
    std::string target; // resolved part name; empty for external targets
};

using RelationshipMap = std::map<std::string, Relationship, std::less<>>;

// Text of one paragraph: runs and fields, soft breaks as VT.
void AppendParagraph(pugi::xml_node p, std::string& out) {
    for (pugi::xml_node c = p.first_child(); c; c = c.next_sibling()) {
        if (IsElement(c, kDml, "r") || IsElement(c, kDml, "fld")) {
            std::string_view run = Child(c, kDml, "t").text().get();
            // A run past the limit is not copied: one byte over is enough to fail.
            if (out.size() + run.size() > limits::kMaxPlaceTextBytes) {
                out.resize(limits::kMaxPlaceTextBytes + 1);
                return;
            }
            out += run;
        } else if (IsElement(c, kDml, "br")) {
            out += '\v';
        }
        if (out.size() > limits::kMaxPlaceTextBytes)
            return;
    }
}

Result<std::string> TextBodyText(pugi::xml_node txBody, const std::string& where) {
    std::string out;
    bool first = true;
    for (pugi::xml_node p = txBody.first_child(); p; p = p.next_sibling()) {
        if (!IsElement(p, kDml, "p"))
            continue;
        if (!first)
            out += '\r';
        first = false;
        AppendParagraph(p, out);
        if (out.size() > limits::kMaxPlaceTextBytes)
            return limits::Passed(damaged(limits::TooMuchPlaceText(where)));
    }
    return out;
}

// mc:AlternateContent stands for one shape: the fallback where given (what any consumer understands),
// else the first choice.
pugi::xml_node ResolveAlternate(pugi::xml_node node) {
    if (!IsElement(node, kMc, "AlternateContent"))
        return node;
    pugi::xml_node branch = Child(node, kMc, "Fallback");
    if (!branch)
        branch = Child(node, kMc, "Choice");
    for (pugi::xml_node c = branch.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element)
            return c;
    return {};
}

bool IsShapeElement(pugi::xml_node n) {
    static constexpr std::string_view kShapes[] = {"sp", "grpSp", "graphicFrame", "cxnSp", "pic", "contentPart"};
    for (auto s : kShapes)
        if (IsElement(n, kPml, s))
            return true;
    return false;
}

class OoxmlPresentation final : public ShapeListPresentation {
public:
    OoxmlPresentation(std::unique_ptr<ZipPackage> package, std::string partName, RelationshipMap rels,
                      std::vector<std::string> slideIds, std::string masterId, std::string notesMasterId)
        : m_package(std::move(package)), m_partName(std::move(partName)), m_rels(std::move(rels)),
          m_slideIds(std::move(slideIds)), m_masterId(std::move(masterId)), m_notesMasterId(std::move(notesMasterId)) {}

protected:
    Result<int> countSlides() override { return static_cast<int>(m_slideIds.size()); }

    Result<std::vector<ShapeInfo>> readSlide(int n) override {
        std::string where = "slide " + std::to_string(n);
        auto part = partFor(m_slideIds[static_cast<std::size_t>(n - 1)], where);
        if (!part)
            return part.failure();
        auto xml = load(part.value(), where);
        if (!xml)
            return xml.failure();
        pugi::xml_node root = xml->root();
        if (!IsElement(root, kPml, "sld"))
            return damaged(where + ": " + part.value() + " is not a slide");
        pugi::xml_node tree = Child(Child(root, kPml, "cSld"), kPml, "spTree");
        std::vector<ShapeInfo> shapes;
        for (pugi::xml_node c = tree.first_child(); c; c = c.next_sibling()) {
            pugi::xml_node shape = ResolveAlternate(c);
            if (!IsShapeElement(shape))
                continue;
            ShapeInfo info;
            // Only autoshapes, text boxes and placeholders (p:sp) can hold text; groups, pictures,
            // graphic frames (tables, charts, diagrams, OLE), connectors and ink cannot.
            info.hasTextFrame = IsElement(shape, kPml, "sp");
            if (info.hasTextFrame) {
                auto text = TextBodyText(Child(shape, kPml, "txBody"), where + ": " + part.value());
                if (!text)
                    return text.failure();
                info.text = std::move(text.value());
            }
            shapes.push_back(std::move(info));
        }
        return shapes;
    }

    Result<std::string> readHeader() override {
        auto master = placeholderText(m_masterId, "slide master", "hdr");
        if (!master || master.value())
            return master ? *master.value() : Result<std::string>(master.failure());
        // Slide masters seldom carry a header; PowerPoint keeps it on the notes master.
        auto notes = placeholderText(m_notesMasterId, "notes master", "hdr");
        if (!notes)
            return notes.failure();
        return notes.value().value_or(std::string());
    }

    Result<std::string> readFooter() override {
        auto master = placeholderText(m_masterId, "slide master", "ftr");
        if (!master)
            return master.failure();
        return master.value().value_or(std::string());
    }

    void release() override { m_package.reset(); }

private:
    // Parts after the cut of a package that lost its end are missing for that reason.
    std::string missing() const {
        return m_package->cutShort() ? " is missing (the file is cut short)" : " is missing";
    }

    Result<std::string> partFor(const std::string& id, const std::string& where) {
        auto it = m_rels.find(id);
        if (it == m_rels.end())
            return damaged(where + ": relationship " + id + " of " + m_partName + missing());
        if (it->second.target.empty())
            return damaged(where + ": relationship " + id + " points outside the package");
        return it->second.target;
    }

    Result<XmlPart> load(const std::string& part, const std::string& where) {
        if (!m_package->has(part))
            return damaged(where + ": " + part + missing());
        auto bytes = m_package->read(part);
        if (!bytes)
            return bytes.failure();
        return ParseXmlPart(part, std::move(bytes.value()));
    }

    // Text of the master's placeholder of the given type; nullopt when the master has no such placeholder.
    Result<std::optional<std::string>> placeholderText(const std::string& id, const std::string& what,
                                                       std::string_view type) {
        if (id.empty())
            return std::optional<std::string>();
        auto part = partFor(id, what);
        if (!part)
            return part.failure();
        auto xml = load(part.value(), what);
        if (!xml)
            return xml.failure();
        pugi::xml_node tree = Child(Child(xml->root(), kPml, "cSld"), kPml, "spTree");
        for (pugi::xml_node c = tree.first_child(); c; c = c.next_sibling()) {
            pugi::xml_node sp = ResolveAlternate(c);
            if (!IsElement(sp, kPml, "sp"))
                continue;
            pugi::xml_node ph = Child(Child(Child(sp, kPml, "nvSpPr"), kPml, "nvPr"), kPml, "ph");
            if (!ph || std::string_view(ph.attribute("type").value()) != type)
                continue;
            auto text = TextBodyText(Child(sp, kPml, "txBody"), what + ": " + part.value());
            if (!text)
                return text.failure();
            if (IsStandInText(text.value()))
                return std::optional<std::string>(std::string());
            return std::optional<std::string>(std::move(text.value()));
        }
        return std::optional<std::string>();
    }

    std::unique_ptr<ZipPackage> m_package;
    std::string m_partName;
    RelationshipMap m_rels;
    std::vector<std::string> m_slideIds;
    std::string m_masterId;
    std::string m_notesMasterId;
};

Result<RelationshipMap> ReadRelationships(ZipPackage& package, const std::string& sourcePart) {
    RelationshipMap map;
    std::string relsPart = RelsPartOf(sourcePart);
    if (!package.has(relsPart))
        return map;
    auto bytes = package.read(relsPart);
    if (!bytes)
        return bytes.failure();
    auto xml = ParseXmlPart(relsPart, std::move(bytes.value()));
    if (!xml)
        return xml.failure();
    for (pugi::xml_node r = xml->root().first_child(); r; r = r.next_sibling()) {
        if (!IsElement(r, kPkgRel, "Relationship"))
            continue;
        Relationship rel;
        rel.type = r.attribute("Type").value();
        if (std::string_view(r.attribute("TargetMode").value()) != "External") {
            auto target = ResolvePartTarget(sourcePart, r.attribute("Target").value());
            if (target)
                rel.target = std::move(target.value());
        }
        map.emplace(r.attribute("Id").value(), std::move(rel));
    }
    return map;
}

std::string FirstId(pugi::xml_node root, std::string_view list, std::string_view item) {
    pugi::xml_node first = Child(Child(root, kPml, list), kPml, item);
    return Attribute(first, kRel, "id").value();
}

} // namespace

Result<std::string> ResolvePartTarget(const std::string& sourcePart, const std::string& target) {
    std::string decoded;
    for (std::size_t i = 0; i < target.size(); ++i) {
        if (target[i] == '%' && i + 2 < target.size() && HexValue(target[i + 1]) >= 0 && HexValue(target[i + 2]) >= 0) {
            decoded += static_cast<char>(HexValue(target[i + 1]) * 16 + HexValue(target[i + 2]));
            i += 2;
        } else {
            decoded += target[i];
        }
    }
    if (decoded.empty() || decoded.find("://") != std::string::npos)
        return damaged("relationship target \"" + target + "\" is not a part of the package");
    std::string path;
    if (decoded.front() != '/') {
        auto slash = sourcePart.rfind('/');
        path = slash == std::string::npos ? "" : sourcePart.substr(0, slash + 1);
    }
    path += decoded;
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= path.size()) {
        auto next = path.find('/', start);
        if (next == std::string::npos)
            next = path.size();
        std::string segment = path.substr(start, next - start);
        start = next + 1;
        if (segment.empty() || segment == ".")
            continue;
        if (segment == "..") {
            if (segments.empty())
                return damaged("relationship target \"" + target + "\" leaves the package");
            segments.pop_back();
            continue;
        }
        segments.push_back(std::move(segment));
    }
    std::string out;
    for (const auto& s : segments)
        out += (out.empty() ? "" : "/") + s;
    if (out.empty())
        return damaged("relationship target \"" + target + "\" is not a part of the package");
    return out;
}

Result<std::unique_ptr<Presentation>> OpenOoxmlPresentation(std::unique_ptr<ZipPackage> package) {
    auto packageRels = ReadRelationships(*package, "");
    if (!packageRels)
        return packageRels.failure();
    std::string mainPart;
    for (const auto& [id, rel] : packageRels.value())
        for (auto type : kOfficeDocumentTypes)
            if (rel.type == type && !rel.target.empty())
                mainPart = rel.target;
    // Packages without a root relationships part still open where the usual part name is present.
    if (mainPart.empty() && package->has("ppt/presentation.xml"))
        mainPart = "ppt/presentation.xml";
    if (mainPart.empty() || !package->has(mainPart)) {
        // What is left of a cut package cannot tell what it was.
        if (package->cutShort())
            return damaged("the zip directory is missing and the file is cut short (it may be truncated)");
        return NotAPresentation();
    }

    auto bytes = package->read(mainPart);
    if (!bytes)
        return bytes.failure();
    auto xml = ParseXmlPart(mainPart, std::move(bytes.value()));
    if (!xml)
        return xml.failure();
    pugi::xml_node root = xml->root();
    if (!IsElement(root, kPml, "presentation"))
        return NotAPresentation();
    // Part names are compared ignoring case, so two entries that differ only in case make one part ambiguous.
    if (auto clash = package->namesDifferingInCase())
        return damaged("the part names \"" + clash->first + "\" and \"" + clash->second +
                       "\" differ only in letter case");

    auto rels = ReadRelationships(*package, mainPart);
    if (!rels)
        return rels.failure();
    std::vector<std::string> slideIds;
    for (pugi::xml_node s = Child(root, kPml, "sldIdLst").first_child(); s; s = s.next_sibling())
        if (IsElement(s, kPml, "sldId"))
            slideIds.emplace_back(Attribute(s, kRel, "id").value());
    std::string master = FirstId(root, "sldMasterIdLst", "sldMasterId");
    std::string notesMaster = FirstId(root, "notesMasterIdLst", "notesMasterId");
    return std::unique_ptr<Presentation>(new OoxmlPresentation(std::move(package), mainPart, std::move(rels.value()),
                                                               std::move(slideIds), master, notesMaster));
}

} // namespace deckwright
