// PresentationML: slide order from the presentation part, shapes of the slide tree, master header/footer, and
// slides described whole with what their layouts, masters, charts and diagrams add.
#include "formats/ooxml/ooxml_presentation.h"

#include "base/limits.h"
#include "formats/document_dates.h"
#include "formats/shape_list_presentation.h"
#include "formats/stand_in_text.h"
#include "formats/xml_part.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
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

// Builds the name of the relationships part that belongs to a part. For "ppt/slides/slide1.xml" it
// gives "ppt/slides/_rels/slide1.xml.rels". For the empty name, which OpenOoxmlPresentation passes
// for the package root, it gives "_rels/.rels".
std::string RelsPartOf(const std::string& part) {
    auto slash = part.rfind('/');
    std::string dir = slash == std::string::npos ? "" : part.substr(0, slash + 1);
    std::string file = slash == std::string::npos ? part : part.substr(slash + 1);
    return dir + "_rels/" + file + ".rels";
}

// Value of one hexadecimal digit in either letter case, or -1 for any other character;
// ResolvePartTarget decodes a percent escape only when both digits give 0 or more.
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// One entry of a relationships part. Only its type and resolved target are kept; the entry's id is
// the key of RelationshipMap.
struct Relationship {
    std::string type;
    std::string target; // resolved part name; empty for external targets
};

using RelationshipMap = std::map<std::string, Relationship, std::less<>>;

// Text of one paragraph: runs and fields, soft breaks as VT.
void AppendParagraph(pugi::xml_node p, std::string& out) {
    // Only direct children of the paragraph are read. A run or field without an a:t child adds
    // nothing, because the empty node's text is the empty string.
    for (pugi::xml_node c = p.first_child(); c; c = c.next_sibling()) {
        if (IsElement(c, kDml, "r") || IsElement(c, kDml, "fld")) {
            std::string_view run = Child(c, kDml, "t").text().get();
            // A run past the limit is not copied: one byte over is enough to fail.
            if (out.size() + run.size() > limits::kMaxPlaceTextBytes) {
                // Example: with the limit L, out holding L-2 bytes and a 5-byte run, out becomes
                // L+1 bytes long. The size test in TextBodyText then fails the body, so the
                // padding bytes are never returned.
                out.resize(limits::kMaxPlaceTextBytes + 1);
                return;
            }
            out += run;
        } else if (IsElement(c, kDml, "br")) {
            // A soft break is a vertical tab, while TextBodyText puts a carriage return between
            // paragraphs. The two kinds of break stay distinct in the text.
            out += '\v';
        }
        // The break alone can carry out one byte past the limit; stopping here leaves the failure
        // to the caller's size check.
        if (out.size() > limits::kMaxPlaceTextBytes)
            return;
    }
}

// Joins the a:p children of a text body, with '\r' between paragraphs and none at the end. A null
// or empty body gives "". Two paragraphs "A" and "B", where the first ends in a soft break, give
// "A\v\rB". A body past the limit fails with TooMuchPlaceText for where.
Result<std::string> TextBodyText(pugi::xml_node txBody, const std::string& where) {
    std::string out;
    bool first = true;
    for (pugi::xml_node p = txBody.first_child(); p; p = p.next_sibling()) {
        if (!IsElement(p, kDml, "p"))
            continue;
        // The separator goes before each paragraph but the first. Every paragraph therefore
        // counts, even an empty one: two empty paragraphs give "\r".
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
    // Any other node passes through unchanged, so callers can resolve every child of a tree the
    // same way.
    if (!IsElement(node, kMc, "AlternateContent"))
        return node;
    pugi::xml_node branch = Child(node, kMc, "Fallback");
    if (!branch)
        branch = Child(node, kMc, "Choice");
    // Only the first element child of the chosen branch stands for the shape. A branch that is
    // absent or has no element gives an empty node, which callers then reject through
    // IsShapeElement.
    for (pugi::xml_node c = branch.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element)
            return c;
    return {};
}

// The six PresentationML elements that occupy a place on a slide. Other children of a shape tree
// or group, such as its non-visual and shape properties, are not shapes and are skipped.
bool IsShapeElement(pugi::xml_node n) {
    static constexpr std::string_view kShapes[] = {"sp", "grpSp", "graphicFrame", "cxnSp", "pic", "contentPart"};
    for (auto s : kShapes)
        if (IsElement(n, kPml, s))
            return true;
    return false;
}

constexpr NamespaceSet kChart = {"http://schemas.openxmlformats.org/drawingml/2006/chart",
                                 "http://purl.oclc.org/ooxml/drawingml/chart"};
constexpr NamespaceSet kChartEx = {"http://schemas.microsoft.com/office/drawing/2014/chartex"};
constexpr NamespaceSet kDgm = {"http://schemas.openxmlformats.org/drawingml/2006/diagram",
                               "http://purl.oclc.org/ooxml/drawingml/diagram"};
constexpr NamespaceSet kDsp = {"http://schemas.microsoft.com/office/drawing/2008/diagram"};
constexpr NamespaceSet kDc = {"http://purl.org/dc/elements/1.1/"};
constexpr NamespaceSet kDcTerms = {"http://purl.org/dc/terms/"};

// Shapes one slide's description may hold, members of groups included. Each costs a few hundred bytes beyond the
// parsed tree, so the markup limit alone would allow a gigabyte; no real slide comes near this.
constexpr std::size_t kMaxDescribedShapes = 250000;

// Suffix test; a suffix longer than s never matches.
bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// Failures that say something about the file, as opposed to the run (cancelled, out of memory, the disk): only
// these may stay with one shape while the rest of the slide is read.
bool OfTheFile(const Failure& f) {
    // Only damaged and too-large failures qualify. Any other kind ends the reading of the slide,
    // the template or the properties wherever this test is applied.
    return f.kind == FailureKind::Damaged || f.kind == FailureKind::TooLarge;
}

// An ST_Coordinate: EMU, or in strict packages a number with a unit.
std::optional<std::int64_t> Coordinate(std::string_view s) {
    std::int64_t whole = 0;
    // A bare integer is taken as EMU and must use the whole string. "12.5" fails this parse and,
    // having no unit suffix, gives nullopt.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), whole);
    if (ec == std::errc() && end == s.data() + s.size())
        return whole;
    // EMU per unit. Example: "2.5cm" gives 2.5 * 360000 = 900000 EMU, and "1in" gives 914400. An
    // empty string, as an absent attribute yields, matches nothing and gives nullopt.
    static constexpr std::pair<std::string_view, double> kUnits[] = {
        {"mm", 36000.0}, {"cm", 360000.0}, {"in", 914400.0}, {"pt", 12700.0}, {"pc", 152400.0}, {"pi", 152400.0}};
    for (auto [unit, emu] : kUnits) {
        if (!EndsWith(s, unit))
            continue;
        std::string_view number = s.substr(0, s.size() - unit.size());
        double value = 0;
        auto [at, err] = std::from_chars(number.data(), number.data() + number.size(), value);
        // The number before the unit must be wholly numeric, and a product that is not finite is
        // refused.
        if (err != std::errc() || at != number.data() + number.size() || !std::isfinite(value * emu))
            return std::nullopt;
        // The product is clamped to ±9.2e18 before rounding so that the result fits in int64,
        // whose bounds lie just beyond.
        return static_cast<std::int64_t>(std::llround(std::clamp(value * emu, -9.2e18, 9.2e18)));
    }
    return std::nullopt;
}

struct Point {
    // Each axis is optional on its own; a shape may give only x or only y.
    std::optional<std::int64_t> x, y;
};

// A null node gives both axes nullopt. A present node with one attribute absent or unreadable
// leaves only that axis empty.
Point PointOf(pugi::xml_node n, const char* xName, const char* yName) {
    Point p;
    if (n) {
        p.x = Coordinate(n.attribute(xName).value());
        p.y = Coordinate(n.attribute(yName).value());
    }
    return p;
}

// Maps a coordinate of one group level to the slide's: origin + scale * v, per axis.
struct Axis {
    double origin = 0, scale = 1;
    // Values that cannot be represented are pinned to the int64 extremes. A NaN fails the "< 0"
    // test and so gives the maximum.
    std::int64_t map(std::int64_t v) const {
        double out = origin + scale * static_cast<double>(v);
        if (!std::isfinite(out))
            return out < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
        return static_cast<std::int64_t>(std::llround(std::clamp(out, -9.2e18, 9.2e18)));
    }
    // The level inside a group whose frame is off/ext and whose children are laid out in chOff/chExt.
    Axis inside(std::optional<std::int64_t> off, std::optional<std::int64_t> ext, std::optional<std::int64_t> chOff,
                std::optional<std::int64_t> chExt) const {
        // The group's scale is ext / chExt. It is 1 when either is absent or when chExt is zero,
        // so that there is no division by zero.
        double s = ext && chExt && *chExt != 0 ? static_cast<double>(*ext) / static_cast<double>(*chExt) : 1.0;
        // An absent offset takes the other one's value. Example: off 1000, ext 2000, chOff 0,
        // chExt 1000 give s = 2 and a new origin of origin + scale * 1000. A child at 500 then
        // lands at 1000 + 2 * 500 = 2000 on the outer level.
        double o = static_cast<double>(off.value_or(chOff.value_or(0)));
        double c = static_cast<double>(chOff.value_or(off.value_or(0)));
        return {origin + scale * (o - c * s), scale * s};
    }
};

struct Transform {
    // The default of both axes (origin 0, scale 1) maps slide-level coordinates unchanged;
    // describe and readTemplate start from it.
    Axis x, y;
};

// The a:xfrm (p:xfrm for graphic frames) that places a shape.
pugi::xml_node XfrmOf(pugi::xml_node shape) {
    // For other elements, p:cxnSp and p:contentPart among them, the search goes through p:spPr.
    // Where that element is absent the result is an empty node, and PointOf then yields no
    // position.
    if (IsElement(shape, kPml, "graphicFrame"))
        return Child(shape, kPml, "xfrm");
    if (IsElement(shape, kPml, "grpSp"))
        return Child(Child(shape, kPml, "grpSpPr"), kDml, "xfrm");
    return Child(Child(shape, kPml, "spPr"), kDml, "xfrm");
}

// The shape's p:ph, found in whichever non-visual properties it has (p:nvSpPr, p:nvPicPr, ...).
pugi::xml_node PlaceholderOf(pugi::xml_node shape) {
    // Only the first element of the PresentationML namespace whose local name starts with "nv" is
    // searched. The p:ph must sit directly in its p:nvPr.
    for (pugi::xml_node c = shape.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && LocalName(c.name()).substr(0, 2) == "nv" && kPml.contains(NamespaceOf(c)))
            return Child(Child(c, kPml, "nvPr"), kPml, "ph");
    return {};
}

// Maps the raw type attribute to a role. An absent type is a body placeholder, and any type not
// listed, "obj" included, is Other.
PlaceholderRole RoleOf(std::string_view type) {
    static constexpr std::pair<std::string_view, PlaceholderRole> kRoles[] = {
        {"title", PlaceholderRole::Title},
        {"ctrTitle", PlaceholderRole::CenteredTitle},
        {"subTitle", PlaceholderRole::Subtitle},
        {"body", PlaceholderRole::Body},
        {"", PlaceholderRole::Body},
        {"dt", PlaceholderRole::Date},
        {"ftr", PlaceholderRole::Footer},
        {"sldNum", PlaceholderRole::SlideNumber},
        {"hdr", PlaceholderRole::Header}};
    for (auto [name, role] : kRoles)
        if (type == name)
            return role;
    return PlaceholderRole::Other;
}

// Placeholder types as layouts and masters are searched for them: a typeless placeholder is an object (body)
// one; a centred title takes the master's title, a subtitle the master's body.
std::string_view MatchType(std::string_view type) {
    // Example: "", "obj" and "body" all match as "body"; other types match only themselves.
    return type.empty() || type == "obj" ? "body" : type;
}
std::string_view FamilyOf(std::string_view type) {
    type = MatchType(type);
    // Example: "ctrTitle" becomes "title", "subTitle" becomes "body", and "" becomes "body"
    // through MatchType.
    return type == "ctrTitle" ? "title" : type == "subTitle" ? "body" : type;
}

// The next node of a walk in document order that does not enter n; empty after the last node under root.
pugi::xml_node NextAfter(pugi::xml_node n, pugi::xml_node root) {
    // Climbs until it finds an ancestor with a following sibling, stopping at root. In root > [a >
    // [b], c], NextAfter(b) gives c and NextAfter(c) gives an empty node.
    while (n && n != root && !n.next_sibling())
        n = n.parent();
    return !n || n == root ? pugi::xml_node() : n.next_sibling();
}

// The same failure that TextBodyText reports, for limits that a caller checks itself.
Failure TooMuchText(const std::string& where) {
    return limits::Passed(damaged(limits::TooMuchPlaceText(where)));
}

// Declared ahead because OoxmlPresentation calls it and it is defined after the class.
Result<RelationshipMap> ReadRelationships(ZipPackage& package, const std::string& sourcePart);

// The presentation behind an open PresentationML package. Slides are read from the package on each
// call, through relationship ids of the presentation part. Layouts, masters, charts, diagrams and
// document properties are cached by part name, so each is parsed at most once until release.
class OoxmlPresentation final : public ShapeListPresentation {
public:
    // slideIds are relationship ids of the presentation part in slide order; partFor resolves them
    // through rels on each read.
    OoxmlPresentation(std::unique_ptr<ZipPackage> package, std::string partName, RelationshipMap rels,
                      std::vector<std::string> slideIds, std::string masterId, std::string notesMasterId,
                      std::string corePart)
        : m_package(std::move(package)), m_partName(std::move(partName)), m_rels(std::move(rels)),
          m_slideIds(std::move(slideIds)), m_masterId(std::move(masterId)), m_notesMasterId(std::move(notesMasterId)),
          m_corePart(std::move(corePart)) {}

protected:
    // Counts the sldId entries, including any whose relationship cannot be resolved; such a slide
    // fails only when it is read.
    Result<int> countSlides() override { return static_cast<int>(m_slideIds.size()); }

    Result<std::vector<ShapeInfo>> readSlide(int n) override {
        std::string where = "slide " + std::to_string(n);
        // n counts from 1, so slide n uses entry n-1.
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
        // Only direct children of the shape tree are listed. A group is one entry, and the text of
        // its members is not collected.
        for (pugi::xml_node c = tree.first_child(); c; c = c.next_sibling()) {
            pugi::xml_node shape = ResolveAlternate(c);
            if (!IsShapeElement(shape))
                continue;
            ShapeInfo info;
            // Only autoshapes, text boxes and placeholders (p:sp) can hold text; groups, pictures,
            // graphic frames (tables, charts, diagrams, OLE), connectors and ink cannot.
            info.hasTextFrame = IsElement(shape, kPml, "sp");
            if (info.hasTextFrame) {
                // Here one over-long text body fails the whole slide; describe instead keeps such
                // a failure with its shape.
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
        // A failure, or a header placeholder that the slide master has, ends the search. A found
        // placeholder whose text is empty still counts, so the notes master is then not consulted.
        if (!master || master.value())
            return master ? *master.value() : Result<std::string>(master.failure());
        // Slide masters seldom carry a header; PowerPoint keeps it on the notes master.
        auto notes = placeholderText(m_notesMasterId, "notes master", "hdr");
        if (!notes)
            return notes.failure();
        // With neither master holding a header placeholder, or no master ids at all, the header is
        // "".
        return notes.value().value_or(std::string());
    }

    Result<std::string> readFooter() override {
        // Only the slide master is searched for a footer; there is no fallback to the notes
        // master.
        auto master = placeholderText(m_masterId, "slide master", "ftr");
        if (!master)
            return master.failure();
        return master.value().value_or(std::string());
    }

    void release() override {
        // Frees the package and every cached part. The relationship ids, part names and slide list
        // are kept.
        m_package.reset();
        m_templates.clear();
        m_charts.clear();
        m_diagrams.clear();
        m_properties.reset();
    }

    // Reads slide n, which counts from 1, with its layout and master. Failures of the file stay
    // with the shape or template they concern. Other failures, such as cancellation or memory, end
    // the description.
    Result<SlideDescription> describe(int n) override {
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
        Result<RelationshipMap> rels = ReadRelationships(*m_package, part.value());
        // A relationships part that is damaged or too large does not end the slide. It leaves the
        // slide without layout or master, and the failure is reported in their place.
        if (!rels && !OfTheFile(rels.failure()))
            return rels.failure();

        // The layout and master give placeholders their positions and the slide their own shapes; when either
        // cannot be read the slide's shapes still can.
        const TemplatePart* layout = nullptr;
        const TemplatePart* master = nullptr;
        std::optional<Failure> layoutFault, masterFault;
        if (!rels) {
            layoutFault = rels.failure();
        } else if (const Relationship* rel = FirstOfType(rels.value(), "/slideLayout")) {
            // A template that cannot be read comes back as a cached part whose failure member is
            // set; only failures outside the file come back as an error here.
            auto got = templatePart(rel->target, "sldLayout", "slide layout");
            if (!got)
                return got.failure();
            if (got.value()->failure) {
                layoutFault = got.value()->failure;
            } else {
                layout = got.value();
                // The master's name comes from the layout's own relationships, which readTemplate
                // stored in its master member.
                if (!layout->master.empty()) {
                    // The layout pointer stays valid while the master is fetched: adding to the
                    // std::map of templates does not move existing entries.
                    auto m = templatePart(layout->master, "sldMaster", "slide master");
                    if (!m)
                        return m.failure();
                    if (m.value()->failure)
                        masterFault = m.value()->failure;
                    else
                        master = m.value();
                }
            }
        }

        std::size_t count = 0;
        // count points at a local counter shared by all shapes and group members of this slide, so
        // kMaxDescribedShapes bounds the slide as a whole.
        Source src{part.value(), &rels, where + ": " + part.value(), {}, &count};
        // The layout comes before the master, which is the order in which InheritedPosition looks
        // for a placeholder's position.
        for (const TemplatePart* t : {layout, master})
            if (t)
                src.chain.push_back(t);
        SlideDescription d;
        pugi::xml_node tree = Child(Child(root, kPml, "cSld"), kPml, "spTree");
        for (pugi::xml_node c = tree.first_child(); c; c = c.next_sibling()) {
            pugi::xml_node shape = ResolveAlternate(c);
            if (!IsShapeElement(shape))
                continue;
            // Top-level shapes start from the identity transform, so their offsets are slide
            // coordinates.
            auto item = describeShape(shape, src, {});
            if (!item)
                return item.failure();
            d.items.push_back(std::move(item.value()));
        }

        // A slide whose showMasterSp is "0" or "false" inherits nothing. A layout that hides
        // master shapes drops only the master's shapes, and its own still show.
        if (ShowsMasterShapes(root)) {
            // In drawing order: the master's shapes lie beneath the layout's.
            if (!layout || layout->showsMasterShapes) {
                if (master)
                    d.inherited.insert(d.inherited.end(), master->shown.begin(), master->shown.end());
                else if (masterFault)
                    d.inherited.push_back(Unreadable(*masterFault));
            }
            if (layout)
                d.inherited.insert(d.inherited.end(), layout->shown.begin(), layout->shown.end());
            else if (layoutFault)
                d.inherited.push_back(Unreadable(*layoutFault));
        }
        return d;
    }

    Result<DocumentProperties> readDocumentProperties() override {
        // Results and file failures are both cached. Any other failure is returned without being
        // stored, so a later call reads the part again.
        if (!m_properties) {
            auto properties = readProperties();
            if (!properties && !OfTheFile(properties.failure()))
                return properties.failure();
            m_properties = std::move(properties);
        }
        return *m_properties;
    }

private:
    // A slide layout or master as the slides that use it see it, read once.
    struct TemplatePart {
        // type is the raw attribute and idx is the index, "0" when absent. off is the offset as
        // written in the template, without any group mapping.
        struct Placeholder {
            std::string type, idx;
            Point off;
        };
        std::optional<Failure> failure; // the part could not be read: it gives nothing
        std::vector<Placeholder> placeholders;
        std::vector<SlideItem> shown; // its shapes that are no placeholders and show something
        // Taken from the template root's showMasterSp; it is true unless that attribute is "0" or
        // "false".
        bool showsMasterShapes = true;
        std::string master; // a layout's master part
    };

    // The part whose shapes are being described: where its relationships lead, where its placeholders inherit.
    struct Source {
        std::string part;
        // May hold a failure, and related then reports that failure for every lookup made through
        // this source.
        const Result<RelationshipMap>* rels;
        std::string where;
        std::vector<const TemplatePart*> chain; // a slide's layout, then its master
        std::size_t* count;                     // shapes described so far
    };

    // Visits entries in key order and matches the type by suffix, so both namespace forms of a
    // relationship type are accepted.
    static const Relationship* FirstOfType(const RelationshipMap& rels, std::string_view typeEnd) {
        for (const auto& [id, rel] : rels)
            if (EndsWith(rel.type, typeEnd))
                return &rel;
        return nullptr;
    }

    static bool ShowsMasterShapes(pugi::xml_node root) {
        // An absent attribute reads as "" and shows the shapes; only "0" and "false" hide them.
        std::string_view v = root.attribute("showMasterSp").value();
        return v != "0" && v != "false";
    }

    // Stands for the shapes of a layout or master that could not be read.
    static SlideItem Unreadable(Failure why) {
        SlideItem item;
        item.kind = SlideItem::Kind::Other;
        item.failure = std::move(why);
        return item;
    }

    // Three passes, each stricter than the next. The first wants the same matched type and index,
    // the second any index, the third the same family. Example: a slide's "ctrTitle" finds a
    // layout "ctrTitle" in the first pass, and on a master with only "title" it matches in the
    // third pass.
    static const TemplatePart::Placeholder* Match(const TemplatePart& t, std::string_view type, std::string_view idx) {
        for (const auto& ph : t.placeholders)
            if (MatchType(ph.type) == MatchType(type) && ph.idx == idx)
                return &ph;
        for (const auto& ph : t.placeholders)
            if (MatchType(ph.type) == MatchType(type))
                return &ph;
        for (const auto& ph : t.placeholders)
            if (FamilyOf(ph.type) == FamilyOf(type))
                return &ph;
        return nullptr;
    }

    // Where a placeholder without a position of its own is drawn: its layout's counterpart's, then its master's.
    static Point InheritedPosition(const std::vector<const TemplatePart*>& chain, std::string type, std::string idx) {
        // When a matching placeholder has no offset of its own, the search goes on in the next
        // part with that placeholder's type and index. Example: a slide's typeless idx 1 finds a
        // layout body idx 1 without an offset, and the master is then searched for body idx 1.
        for (const TemplatePart* t : chain) {
            const TemplatePart::Placeholder* ph = Match(*t, type, idx);
            if (!ph)
                continue;
            // A position with only one axis is returned as it is; the other axis stays unset.
            if (ph->off.x || ph->off.y)
                return ph->off;
            type = ph->type;
            idx = ph->idx;
        }
        return {};
    }

    static std::string IndexOf(pugi::xml_node ph) {
        // An absent or empty idx is taken as "0", so a slide placeholder and its template
        // counterpart compare alike when both leave it out.
        std::string idx = ph.attribute("idx").value();
        return idx.empty() ? "0" : idx;
    }

    Result<std::string> related(const Source& src, std::string_view id) {
        // The part's relationships could not be read, so every relationship through this source
        // reports that failure.
        if (!*src.rels)
            return src.rels->failure();
        auto it = src.rels->value().find(id);
        if (it == src.rels->value().end())
            return damaged(src.where + ": relationship \"" + std::string(id) + "\"" + missing());
        // An empty target marks an external relationship or one that did not resolve to a part.
        if (it->second.target.empty())
            return damaged(src.where + ": relationship \"" + std::string(id) + "\" points outside the package");
        return it->second.target;
    }

    // The shape described; failures of the file stay with the shape, others (a cancelled run, no memory, the
    // disk) end the description.
    Result<SlideItem> describeShape(pugi::xml_node shape, const Source& src, const Transform& t) {
        // Counting happens before anything else, so group members and template shapes each use one
        // unit of the budget.
        if (++*src.count > kMaxDescribedShapes)
            return limits::Passed(
                damaged(src.where + " holds more than " + std::to_string(kMaxDescribedShapes) + " shapes"));
        SlideItem item;
        pugi::xml_node xfrm = XfrmOf(shape);
        Point off = PointOf(Child(xfrm, kDml, "off"), "x", "y");
        // Each axis is mapped through the group transform on its own, and an axis without an
        // offset stays unset.
        if (off.y)
            item.top = t.y.map(*off.y);
        if (off.x)
            item.left = t.x.map(*off.x);
        if (pugi::xml_node ph = PlaceholderOf(shape)) {
            item.role = RoleOf(ph.attribute("type").value());
            // A placeholder inherits only when it gives neither coordinate. The inherited offset
            // is used as the template stores it, without the current group's transform.
            if (!off.x && !off.y) {
                Point inherited = InheritedPosition(src.chain, ph.attribute("type").value(), IndexOf(ph));
                item.top = inherited.y;
                item.left = inherited.x;
            }
        }
        if (IsElement(shape, kPml, "sp")) {
            item.kind = SlideItem::Kind::Shape;
            item.hasTextFrame = true;
            // An over-long text body becomes the item's failure instead of ending the slide.
            auto text = TextBodyText(Child(shape, kPml, "txBody"), src.where);
            if (text)
                item.text = std::move(text.value());
            else
                item.failure = text.failure();
        } else if (IsElement(shape, kPml, "grpSp")) {
            item.kind = SlideItem::Kind::Group;
            Point ext = PointOf(Child(xfrm, kDml, "ext"), "cx", "cy");
            Point chOff = PointOf(Child(xfrm, kDml, "chOff"), "x", "y");
            Point chExt = PointOf(Child(xfrm, kDml, "chExt"), "cx", "cy");
            // Members are placed through the composed transform, one level deeper for each nested
            // group.
            Transform inner{t.x.inside(off.x, ext.x, chOff.x, chExt.x), t.y.inside(off.y, ext.y, chOff.y, chExt.y)};
            for (pugi::xml_node c = shape.first_child(); c; c = c.next_sibling()) {
                pugi::xml_node member = ResolveAlternate(c);
                if (!IsShapeElement(member))
                    continue;
                // Recursion depth follows the nesting of groups. A member's failure, which can
                // only be one that ends the description or the shape count limit, ends the whole
                // group.
                auto described = describeShape(member, src, inner);
                if (!described)
                    return described.failure();
                item.members.push_back(std::move(described.value()));
            }
        } else if (IsElement(shape, kPml, "graphicFrame")) {
            if (auto done = describeFrame(shape, src, item); !done)
                return done.failure();
        } else if (IsElement(shape, kPml, "pic")) {
            item.kind = SlideItem::Kind::Picture;
            pugi::xml_node props = Child(Child(shape, kPml, "nvPicPr"), kPml, "cNvPr");
            // The alt text is descr, or title when descr is empty. Text over the limit becomes the
            // item's failure, not its text.
            std::string_view alt = props.attribute("descr").value();
            if (alt.empty())
                alt = props.attribute("title").value();
            if (alt.size() > limits::kMaxPlaceTextBytes)
                item.failure = TooMuchText(src.where);
            else
                item.text = alt;
        } else {
            // Connectors and content parts carry only their position.
            item.kind = SlideItem::Kind::Other;
        }
        return item;
    }

    Status describeFrame(pugi::xml_node frame, const Source& src, SlideItem& item) {
        pugi::xml_node data = Child(Child(frame, kDml, "graphic"), kDml, "graphicData");
        // Starts as Other; a graphic frame holding an OLE object or anything else unrecognised
        // keeps that kind.
        item.kind = SlideItem::Kind::Other;
        if (pugi::xml_node table = Child(data, kDml, "tbl")) {
            item.kind = SlideItem::Kind::Table;
            // The table is one place: its cells together are held to the limit of one shape's text.
            std::size_t bytes = 0;
            for (pugi::xml_node tr = table.first_child(); tr; tr = tr.next_sibling()) {
                if (!IsElement(tr, kDml, "tr"))
                    continue;
                std::vector<std::string> row;
                for (pugi::xml_node tc = tr.first_child(); tc; tc = tc.next_sibling()) {
                    if (!IsElement(tc, kDml, "tc"))
                        continue;
                    auto text = TextBodyText(Child(tc, kDml, "txBody"), src.where);
                    // The running total includes the current cell before the test. Once the
                    // table's cells together exceed one shape's limit, the table fails.
                    if (text && (bytes += text->size()) > limits::kMaxPlaceTextBytes)
                        text = TooMuchText(src.where);
                    if (!text) {
                        // Any failing cell, whether a cell's own text or the running total is too
                        // long, drops every cell read so far. The table keeps only the failure,
                        // and the rest of the slide continues.
                        item.cells.clear();
                        item.failure = text.failure();
                        return Status::success();
                    }
                    row.push_back(std::move(text.value()));
                }
                // A row is added even when it has no a:tc children, so row counts follow the a:tr
                // elements.
                item.cells.push_back(std::move(row));
            }
        } else if (pugi::xml_node ids = Child(data, kDgm, "relIds")) {
            item.kind = SlideItem::Kind::Diagram;
            // The r:dm attribute names the diagram's data part, which is looked up through the
            // slide's relationships.
            auto texts = diagramTexts(Attribute(ids, kRel, "dm").value(), src);
            if (texts)
                item.texts = texts.value();
            else if (OfTheFile(texts.failure()))
                item.failure = texts.failure();
            else
                return texts.failure();
        } else if (pugi::xml_node chart = Child(data, kChart, "chart")) {
            item.kind = SlideItem::Kind::Chart;
            // The chart part is named by the r:id of c:chart and resolved through the
            // relationships of the describing part.
            auto title = chartTitle(Attribute(chart, kRel, "id").value(), src);
            if (title)
                item.text = title.value();
            else if (OfTheFile(title.failure()))
                item.failure = title.failure();
            else
                return title.failure();
        } else if (Child(data, kChartEx, "chart")) {
            // Newer chart kinds keep their title in a part of another schema; it is not read.
            item.kind = SlideItem::Kind::Chart;
        }
        return Status::success();
    }

    Result<TemplatePart*> templatePart(const std::string& part, std::string_view rootName, const std::string& what) {
        // Cached entries include parts that failed for a reason in the file. A failure from
        // outside the file is returned without being cached.
        if (auto it = m_templates.find(part); it != m_templates.end())
            return &it->second;
        auto read = readTemplate(part, rootName, what);
        if (!read)
            return read.failure();
        return &m_templates.emplace(part, std::move(read.value())).first->second;
    }

    // Fails only for what is no fault of the file; the file's faults are kept in the part's failure.
    Result<TemplatePart> readTemplate(const std::string& part, std::string_view rootName, const std::string& what) {
        TemplatePart t;
        // A failure outside the file propagates. A failure of the file turns the whole template
        // into an entry that holds only that failure, so shapes already collected are dropped.
        auto fault = [&](Failure f) -> Result<TemplatePart> {
            if (!OfTheFile(f))
                return f;
            t.failure = std::move(f);
            t.placeholders.clear();
            t.shown.clear();
            return std::move(t);
        };
        // An empty name comes from a relationship whose target is external or does not resolve.
        if (part.empty())
            return fault(damaged(what + ": the relationship points outside the package"));
        auto xml = load(part, what);
        if (!xml)
            return fault(xml.failure());
        pugi::xml_node root = xml->root();
        if (!IsElement(root, kPml, rootName))
            return fault(damaged(what + ": " + part + " is not a " + what));
        t.showsMasterShapes = ShowsMasterShapes(root);
        Result<RelationshipMap> rels = ReadRelationships(*m_package, part);
        // Unlike a slide, a template whose relationships cannot be read gives nothing.
        if (!rels)
            return fault(rels.failure());
        // For a layout this is its master. A part without such a relationship leaves master empty.
        if (const Relationship* rel = FirstOfType(rels.value(), "/slideMaster"))
            t.master = rel->target;
        std::size_t count = 0;
        // Each template counts its shapes separately from the slides that use it.
        Source src{part, &rels, what + ": " + part, {}, &count};
        pugi::xml_node tree = Child(Child(root, kPml, "cSld"), kPml, "spTree");
        for (pugi::xml_node c = tree.first_child(); c; c = c.next_sibling()) {
            pugi::xml_node shape = ResolveAlternate(c);
            if (!IsShapeElement(shape))
                continue;
            if (pugi::xml_node ph = PlaceholderOf(shape)) {
                // Placeholders are recorded so that slides can inherit their positions, and are
                // never shown as template shapes.
                t.placeholders.push_back(
                    {ph.attribute("type").value(), IndexOf(ph), PointOf(Child(XfrmOf(shape), kDml, "off"), "x", "y")});
                continue;
            }
            auto item = describeShape(shape, src, {});
            if (!item)
                return fault(item.failure());
            // Empty boxes and lines are decoration; text, groups, pictures, tables, charts and diagrams are not.
            const SlideItem& i = item.value();
            // A shape counts as shown when it has text or a failure. Items of kind Other, such as
            // connectors or unrecognised frames, are left out.
            bool shows = i.kind == SlideItem::Kind::Shape ? !i.text.empty() || i.failure.has_value()
                                                          : i.kind != SlideItem::Kind::Other;
            if (shows)
                t.shown.push_back(std::move(item.value()));
        }
        return t;
    }

    Result<std::string> chartTitle(std::string_view id, const Source& src) {
        // A relationship failure is returned before the cache is consulted and is not stored.
        auto part = related(src, id);
        if (!part)
            return part.failure();
        // The cache is keyed by resolved part name, so frames on several slides that use one chart
        // read it once.
        if (auto it = m_charts.find(part.value()); it != m_charts.end())
            return it->second;
        auto title = readChartTitle(part.value());
        if (title || OfTheFile(title.failure()))
            m_charts.emplace(part.value(), title);
        return title;
    }

    Result<std::string> readChartTitle(const std::string& part) {
        auto xml = load(part, "chart");
        if (!xml)
            return xml.failure();
        pugi::xml_node root = xml->root();
        if (!IsElement(root, kChart, "chartSpace"))
            return damaged("chart: " + part + " is not a chart");
        // An absent title or tx element gives empty nodes all the way down, and the title is then
        // "".
        pugi::xml_node tx = Child(Child(Child(root, kChart, "chart"), kChart, "title"), kChart, "tx");
        if (pugi::xml_node rich = Child(tx, kChart, "rich"))
            return TextBodyText(rich, "chart: " + part);
        // A title taken from a cell keeps the cell's text with the reference.
        pugi::xml_node cached = Child(Child(Child(tx, kChart, "strRef"), kChart, "strCache"), kChart, "pt");
        std::string_view text = Child(cached, kChart, "v").text().get();
        if (text.size() > limits::kMaxPlaceTextBytes)
            return TooMuchText("chart: " + part);
        return std::string(text);
    }

    Result<std::vector<std::string>> diagramTexts(std::string_view dataId, const Source& src) {
        auto part = related(src, dataId);
        if (!part)
            return part.failure();
        // Keyed by the data part; failures outside the file are not cached.
        if (auto it = m_diagrams.find(part.value()); it != m_diagrams.end())
            return it->second;
        auto texts = readDiagramTexts(part.value(), src);
        if (texts || OfTheFile(texts.failure()))
            m_diagrams.emplace(part.value(), texts);
        return texts;
    }

    Result<std::vector<std::string>> readDiagramTexts(const std::string& dataPart, const Source& src) {
        auto data = load(dataPart, "diagram");
        if (!data)
            return data.failure();
        pugi::xml_node root = data->root();
        if (!IsElement(root, kDgm, "dataModel"))
            return damaged("diagram: " + dataPart + " is not a diagram");
        // PowerPoint saves the laid-out diagram as a drawing whose shapes hold the text as shown, in reading
        // order; the data model's points, which a layout starts from, serve when there is no drawing to read.
        std::string drawingId;
        // The first dsp:dataModelExt with a relId names the drawing. That id is resolved through
        // the relationships of the part describing the shape, not those of the data part.
        for (pugi::xml_node ext = Child(root, kDgm, "extLst").first_child(); ext && drawingId.empty();
             ext = ext.next_sibling())
            drawingId = Child(ext, kDsp, "dataModelExt").attribute("relId").value();
        if (!drawingId.empty()) {
            auto drawing = related(src, drawingId);
            // The drawing is used when it is present in the package and its read succeeds or fails
            // for a reason outside the file. When it is absent or damaged, the data model's points
            // are read instead.
            if (drawing && m_package->has(drawing.value())) {
                auto texts = drawingTexts(drawing.value());
                if (texts || !OfTheFile(texts.failure()))
                    return texts;
            }
        }
        std::vector<std::string> texts;
        std::size_t bytes = 0;
        for (pugi::xml_node pt = Child(root, kDgm, "ptLst").first_child(); pt; pt = pt.next_sibling()) {
            std::string_view type = pt.attribute("type").value();
            // Transitions and presentation points carry no text of the author's.
            if (!IsElement(pt, kDgm, "pt") || !(type.empty() || type == "node" || type == "asst" || type == "doc"))
                continue;
            // Each kept point contributes the text of its dgm:t, and all of them together are held
            // to one shape's limit.
            if (auto added = AddText(Child(pt, kDgm, "t"), "diagram: " + dataPart, texts, bytes); !added)
                return added.failure();
        }
        return texts;
    }

    Result<std::vector<std::string>> drawingTexts(const std::string& part) {
        auto xml = load(part, "diagram drawing");
        if (!xml)
            return xml.failure();
        if (!IsElement(xml->root(), kDsp, "drawing"))
            return damaged("diagram drawing: " + part + " is not a diagram drawing");
        pugi::xml_node tree = Child(xml->root(), kDsp, "spTree");
        std::vector<std::string> texts;
        std::size_t bytes = 0;
        // Walks the drawing in document order. Each dsp:sp contributes its text body, and its
        // subtree is skipped; any other node is entered, so the members of groups are reached.
        for (pugi::xml_node n = tree.first_child(); n;) {
            if (IsElement(n, kDsp, "sp")) {
                if (auto added = AddText(Child(n, kDsp, "txBody"), "diagram drawing: " + part, texts, bytes); !added)
                    return added.failure();
                n = NextAfter(n, tree);
            } else {
                n = n.first_child() ? n.first_child() : NextAfter(n, tree);
            }
        }
        return texts;
    }

    // Adds a text body's text when it has any; a diagram's texts together are held to one shape's limit.
    static Status AddText(pugi::xml_node body, const std::string& where, std::vector<std::string>& texts,
                          std::size_t& bytes) {
        auto text = TextBodyText(body, where);
        if (!text)
            return text.failure();
        // Empty bodies add nothing to the total and are not listed, so a diagram of blank shapes
        // yields no texts.
        if ((bytes += text->size()) > limits::kMaxPlaceTextBytes)
            return TooMuchText(where);
        if (!text->empty())
            texts.push_back(std::move(text.value()));
        return Status::success();
    }

    // Title, creator and creation day of the core properties part.
    Result<DocumentProperties> readProperties() {
        // The part named by the package relationships is used when it exists; otherwise the usual
        // docProps/core.xml is used. With neither present, all properties are empty.
        std::string part = !m_corePart.empty() && m_package->has(m_corePart) ? m_corePart : "docProps/core.xml";
        if (!m_package->has(part))
            return DocumentProperties();
        auto xml = load(part, "document properties");
        if (!xml)
            return xml.failure();
        // Only direct text and CDATA children are joined, and child elements are ignored. ASCII
        // whitespace is trimmed at both ends, so "  Q3 plan\n" gives "Q3 plan", and an absent
        // element gives "".
        auto text = [&](pugi::xml_node n) -> Result<std::string> {
            std::string value;
            for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
                if (c.type() != pugi::node_pcdata && c.type() != pugi::node_cdata)
                    continue;
                value += c.value();
                if (value.size() > limits::kMaxPlaceTextBytes)
                    return TooMuchText("document properties: " + part);
            }
            auto first = value.find_first_not_of(" \t\r\n");
            if (first == std::string::npos)
                return std::string();
            return value.substr(first, value.find_last_not_of(" \t\r\n") + 1 - first);
        };
        pugi::xml_node root = xml->root();
        auto title = text(Child(root, kDc, "title"));
        auto creator = text(Child(root, kDc, "creator"));
        auto created = text(Child(root, kDcTerms, "created"));
        // All three are read first; the first failure in the order title, creator, created is
        // returned.
        for (const auto* value : {&title, &creator, &created})
            if (!*value)
                return value->failure();
        return DocumentProperties{std::move(title.value()), std::move(creator.value()), TimestampDay(created.value())};
    }

    // Parts after the cut of a package that lost its end are missing for that reason.
    std::string missing() const {
        // Adds the reason for an absent part to the messages that report one.
        return m_package->cutShort() ? " is missing (the file is cut short)" : " is missing";
    }

    Result<std::string> partFor(const std::string& id, const std::string& where) {
        // Looks up ids in the presentation part's relationships only: slides, the slide master and
        // the notes master.
        auto it = m_rels.find(id);
        if (it == m_rels.end())
            return damaged(where + ": relationship " + id + " of " + m_partName + missing());
        if (it->second.target.empty())
            return damaged(where + ": relationship " + id + " points outside the package");
        return it->second.target;
    }

    Result<XmlPart> load(const std::string& part, const std::string& where) {
        // The presence check comes first so that an absent part gets the "missing" message instead
        // of a read error.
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
        // A presentation without a master list passes an empty id; that gives "no such
        // placeholder", not a failure.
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
            // Only a p:sp whose p:ph sits in p:nvSpPr is considered, and the type must equal the
            // given one exactly; the first match is used.
            pugi::xml_node ph = Child(Child(Child(sp, kPml, "nvSpPr"), kPml, "nvPr"), kPml, "ph");
            if (!ph || std::string_view(ph.attribute("type").value()) != type)
                continue;
            auto text = TextBodyText(Child(sp, kPml, "txBody"), what + ": " + part.value());
            if (!text)
                return text.failure();
            // Text that IsStandInText accepts yields an empty string. That still counts as a found
            // placeholder, so readHeader stops at this master.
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
    std::string m_corePart; // the package's core properties part, when its relationships name one

    // What describeSlide and documentTitle read, each part once.
    std::map<std::string, TemplatePart, std::less<>> m_templates;
    // Chart titles by resolved part name, including failures of the file, so those are reported
    // again without rereading.
    std::map<std::string, Result<std::string>, std::less<>> m_charts;
    std::map<std::string, Result<std::vector<std::string>>, std::less<>> m_diagrams;
    // Empty until the first readDocumentProperties call; after that it holds the result or the
    // failure of the file.
    std::optional<Result<DocumentProperties>> m_properties;
};

Result<RelationshipMap> ReadRelationships(ZipPackage& package, const std::string& sourcePart) {
    RelationshipMap map;
    std::string relsPart = RelsPartOf(sourcePart);
    // A part without a relationships part has no relationships; that is not a failure.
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
        // TargetMode is compared exactly. External targets, and targets that do not resolve, keep
        // an empty target, which later lookups report as leading outside the package.
        if (std::string_view(r.attribute("TargetMode").value()) != "External") {
            auto target = ResolvePartTarget(sourcePart, r.attribute("Target").value());
            if (target)
                rel.target = std::move(target.value());
        }
        // When two entries share an Id the first is kept, since emplace does not replace. An entry
        // without an Id is stored under "".
        map.emplace(r.attribute("Id").value(), std::move(rel));
    }
    return map;
}

// The relationship id of the first item of a list under the presentation root; later masters are
// not used.
std::string FirstId(pugi::xml_node root, std::string_view list, std::string_view item) {
    pugi::xml_node first = Child(Child(root, kPml, list), kPml, item);
    return Attribute(first, kRel, "id").value();
}

} // namespace

Result<std::string> ResolvePartTarget(const std::string& sourcePart, const std::string& target) {
    std::string decoded;
    for (std::size_t i = 0; i < target.size(); ++i) {
        // Percent escapes are decoded only when two hexadecimal digits follow. A lone or malformed
        // "%" is kept as it is.
        if (target[i] == '%' && i + 2 < target.size() && HexValue(target[i + 1]) >= 0 && HexValue(target[i + 2]) >= 0) {
            decoded += static_cast<char>(HexValue(target[i + 1]) * 16 + HexValue(target[i + 2]));
            i += 2;
        } else {
            decoded += target[i];
        }
    }
    // The test runs after decoding, so an escaped "://" is refused as well.
    if (decoded.empty() || decoded.find("://") != std::string::npos)
        return damaged("relationship target \"" + target + "\" is not a part of the package");
    std::string path;
    // A relative target is taken from the source part's directory, and a target starting with "/"
    // from the package root. Example: "../slideLayouts/slideLayout2.xml" from
    // "ppt/slides/slide1.xml" gives "ppt/slideLayouts/slideLayout2.xml".
    if (decoded.front() != '/') {
        auto slash = sourcePart.rfind('/');
        path = slash == std::string::npos ? "" : sourcePart.substr(0, slash + 1);
    }
    path += decoded;
    std::vector<std::string> segments;
    std::size_t start = 0;
    // "<=" lets the last segment be taken when the path has no final "/". Empty segments, from
    // "//", a leading "/" or a trailing "/", are skipped like ".".
    while (start <= path.size()) {
        auto next = path.find('/', start);
        if (next == std::string::npos)
            next = path.size();
        std::string segment = path.substr(start, next - start);
        start = next + 1;
        if (segment.empty() || segment == ".")
            continue;
        if (segment == "..") {
            // A ".." with no segment left to remove would climb above the package root, and that
            // is a failure.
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
    // A target that reduces to nothing, such as "/" or "./", names no part.
    if (out.empty())
        return damaged("relationship target \"" + target + "\" is not a part of the package");
    return out;
}

Result<std::unique_ptr<Presentation>> OpenOoxmlPresentation(std::unique_ptr<ZipPackage> package) {
    // The package root's relationships, read with an empty source name, point to the main part and
    // the core properties.
    auto packageRels = ReadRelationships(*package, "");
    if (!packageRels)
        return packageRels.failure();
    std::string mainPart, corePart;
    // If several officeDocument relationships exist, the last one in key order wins. Core
    // properties are matched by suffix, and an external one leaves corePart empty.
    for (const auto& [id, rel] : packageRels.value()) {
        for (auto type : kOfficeDocumentTypes)
            if (rel.type == type && !rel.target.empty())
                mainPart = rel.target;
        if (EndsWith(rel.type, "/metadata/core-properties"))
            corePart = rel.target;
    }
    // Packages without a root relationships part still open where the usual part name is present.
    if (mainPart.empty() && package->has("ppt/presentation.xml"))
        mainPart = "ppt/presentation.xml";
    // A main part that is named but absent counts as not a presentation, unless the package is cut
    // short.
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
    // A package whose main part is no p:presentation, such as another kind of office document, is
    // not a presentation.
    if (!IsElement(root, kPml, "presentation"))
        return NotAPresentation();
    // Part names are compared ignoring case, so two entries that differ only in case make one part ambiguous.
    if (auto clash = package->namesDifferingInCase())
        return damaged("the part names \"" + clash->first + "\" and \"" + clash->second +
                       "\" differ only in letter case");

    // Unlike a slide's relationships, those of the presentation part must be readable for the file
    // to open.
    auto rels = ReadRelationships(*package, mainPart);
    if (!rels)
        return rels.failure();
    std::vector<std::string> slideIds;
    // Slide order is the order of sldId elements. An id that is absent or unknown fails only when
    // its slide is read.
    for (pugi::xml_node s = Child(root, kPml, "sldIdLst").first_child(); s; s = s.next_sibling())
        if (IsElement(s, kPml, "sldId"))
            slideIds.emplace_back(Attribute(s, kRel, "id").value());
    // Only the first slide master and notes master are used, for the header and footer.
    std::string master = FirstId(root, "sldMasterIdLst", "sldMasterId");
    std::string notesMaster = FirstId(root, "notesMasterIdLst", "notesMasterId");
    return std::unique_ptr<Presentation>(new OoxmlPresentation(std::move(package), mainPart, std::move(rels.value()),
                                                               std::move(slideIds), master, notesMaster,
                                                               std::move(corePart)));
}

} // namespace deckwright
