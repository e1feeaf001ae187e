// OpenDocument presentations: pages of the body in order, their top-level shapes, declared header and footer.
#include "formats/odp/odp_presentation.h"

#include "base/limits.h"
#include "base/positioned_read.h"
#include "base/unique_fd.h"
#include "formats/document_dates.h"
#include "formats/odp/odf_part_parser.h"
#include "formats/shape_list_presentation.h"
#include "formats/stand_in_text.h"
#include "formats/xml_part.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace deckwright {

namespace {

constexpr NamespaceSet kOffice = {"urn:oasis:names:tc:opendocument:xmlns:office:1.0"};
constexpr NamespaceSet kText = {"urn:oasis:names:tc:opendocument:xmlns:text:1.0"};
constexpr NamespaceSet kDraw = {"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"};
constexpr NamespaceSet kDr3d = {"urn:oasis:names:tc:opendocument:xmlns:dr3d:1.0"};
constexpr NamespaceSet kTable = {"urn:oasis:names:tc:opendocument:xmlns:table:1.0"};
constexpr NamespaceSet kPresentation = {"urn:oasis:names:tc:opendocument:xmlns:presentation:1.0"};
constexpr NamespaceSet kStyle = {"urn:oasis:names:tc:opendocument:xmlns:style:1.0"};
constexpr NamespaceSet kManifest = {"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0"};

// Namespaces that OpenDocument itself defines or borrows; elements of any other are foreign.
bool IsOdfNamespace(std::string_view uri) {
    constexpr std::string_view kOasis = "urn:oasis:names:tc:opendocument:xmlns:";
    constexpr std::string_view kBorrowed[] = {
        "http://www.w3.org/1999/xlink",         "http://purl.org/dc/elements/1.1/",
        "http://www.w3.org/1998/Math/MathML",   "http://www.w3.org/2002/xforms",
        "http://www.w3.org/1999/xhtml",         "http://www.w3.org/2003/g/data-view#",
        "http://www.w3.org/XML/1998/namespace",
    };
    if (uri.substr(0, kOasis.size()) == kOasis)
        return true;
    return std::find(std::begin(kBorrowed), std::end(kBorrowed), uri) != std::end(kBorrowed);
}

bool OneOf(std::string_view local, std::initializer_list<std::string_view> names) {
    for (auto n : names)
        if (local == n)
            return true;
    return false;
}

Failure TooMuchText(const std::string& where) {
    return limits::Passed(damaged(limits::TooMuchPlaceText(where)));
}

// Visits the subtree under root in document order without recursion. enter() says whether to go into a node's
// children; leave() is called for each node that was entered, after its children.
template <class Enter, class Leave>
void Walk(pugi::xml_node root, Enter enter, Leave leave) {
    pugi::xml_node node = root.first_child();
    while (node) {
        if (enter(node)) {
            if (node.first_child()) {
                node = node.first_child();
                continue;
            }
            leave(node);
        }
        while (!node.next_sibling()) {
            node = node.parent();
            if (!node || node == root)
                return;
            leave(node);
        }
        node = node.next_sibling();
    }
}

// The text of one text container (a text box or a shape body): paragraphs and headings, in lists too, joined by
// CR; white space inside paragraphs collapsed as OpenDocument prescribes, so that the line breaks and indentation
// of pretty-printed XML are not taken as text.
class TextGatherer {
public:
    // Master pages show fields as stand-ins (a page number field holds "<number>" in the writer's language); there
    // they count as empty, whatever they hold.
    enum class Fields { Content, StandIns };
    explicit TextGatherer(Fields fields = Fields::Content) : m_fields(fields) {}

    // False when the text outgrew the limit.
    bool gather(pugi::xml_node container) {
        Walk(
            container, [this](pugi::xml_node n) { return enter(n); }, [this](pugi::xml_node n) { leave(n); });
        return !m_overflow;
    }
    std::string take() { return std::move(m_out); }

private:
    bool enter(pugi::xml_node n) {
        if (m_overflow)
            return false;
        if (!m_paragraph)
            return enterBlock(n);
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
            appendCharacters(n.value());
            return false;
        }
        if (n.type() != pugi::node_element)
            return false;
        std::string_view ns = NamespaceOf(n);
        if (!kText.contains(ns)) {
            // Of OpenDocument's own elements only text markup shows its content: drawings anchored in the text,
            // annotations and presentation fields do not. Foreign elements are transparent: their content is
            // text unless they say it is not for processing.
            if (IsOdfNamespace(ns))
                return false;
            return std::string_view(Attribute(n, kOffice, "process-content").value()) != "false";
        }
        std::string_view local = LocalName(n.name());
        if (m_fields == Fields::StandIns && local == "page-number")
            return false;
        if (local == "s") {
            appendKept(' ', SpaceCount(n));
            return false;
        }
        if (local == "tab") {
            appendKept('\t', 1);
            return false;
        }
        if (local == "line-break") {
            appendKept('\v', 1);
            return false;
        }
        // A footnote's body, ruby annotations and heading numbers are not the running text.
        return !OneOf(local, {"note-body", "ruby-text", "number"});
    }

    bool enterBlock(pugi::xml_node n) {
        if (n.type() != pugi::node_element || !kText.contains(NamespaceOf(n)))
            return false;
        std::string_view local = LocalName(n.name());
        if (local == "p" || local == "h") {
            if (!m_first)
                m_out += '\r';
            m_first = false;
            m_paragraph = n;
            m_collapsing = true;
            return true;
        }
        // List labels (text:number) are skipped by falling through: they are formatting, not text.
        return OneOf(local, {"list", "list-item", "list-header", "section", "numbered-paragraph"});
    }

    void leave(pugi::xml_node n) {
        if (n == m_paragraph)
            m_paragraph = pugi::xml_node();
    }

    // A run of white space characters becomes one space, and none at the start of the paragraph. One at its end
    // stays: OpenDocument 1.2 dropped the rule that removed it, and LibreOffice keeps it.
    void appendCharacters(std::string_view chars) {
        for (char c : chars) {
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                if (m_collapsing)
                    continue;
                m_out += ' ';
                m_collapsing = true;
            } else {
                m_out += c;
                m_collapsing = false;
            }
        }
        checkSize();
    }

    // Characters given by markup are never collapsed.
    void appendKept(char c, std::size_t count) {
        // One past the limit is enough to fail; a hostile count must not allocate more.
        std::size_t room = limits::kMaxPlaceTextBytes + 1 - std::min(m_out.size(), limits::kMaxPlaceTextBytes);
        m_out.append(std::min(count, room), c);
        m_collapsing = false;
        checkSize();
    }

    void checkSize() {
        if (m_out.size() > limits::kMaxPlaceTextBytes)
            m_overflow = true;
    }

    // text:c is a positive count, saturated just past the text limit; anything else stands for one space.
    static std::size_t SpaceCount(pugi::xml_node s) {
        std::string_view c = Attribute(s, kText, "c").value();
        std::size_t count = 0;
        for (char d : c) {
            if (d < '0' || d > '9')
                return 1;
            count = std::min(count * 10 + static_cast<std::size_t>(d - '0'), limits::kMaxPlaceTextBytes + 1);
        }
        return count == 0 ? 1 : count;
    }

    Fields m_fields;
    std::string m_out;
    pugi::xml_node m_paragraph;
    bool m_first = true;
    bool m_collapsing = true;
    bool m_overflow = false;
};

Result<std::string> ContainerText(pugi::xml_node container, const std::string& where,
                                  TextGatherer::Fields fields = TextGatherer::Fields::Content) {
    TextGatherer gatherer(fields);
    if (!gatherer.gather(container))
        return TooMuchText(where);
    return gatherer.take();
}

// A top-level drawing shape: whether it has a text frame, and the element that holds its paragraphs (empty for an
// empty placeholder).
struct ShapeNode {
    bool hasTextFrame = false;
    pugi::xml_node textContainer;
};

// The first child that gives a frame its nature: a text box, table, image, object (charts, OLE, embedded
// documents), plugin or the like; empty when there is none.
pugi::xml_node FrameContent(pugi::xml_node frame) {
    for (pugi::xml_node c = frame.first_child(); c; c = c.next_sibling()) {
        if (IsElement(c, kDraw, "text-box") || IsElement(c, kTable, "table"))
            return c;
        if (c.type() == pugi::node_element && kDraw.contains(NamespaceOf(c)) &&
            OneOf(LocalName(c.name()), {"image", "object", "object-ole", "plugin", "applet", "floating-frame"}))
            return c;
    }
    return {};
}

// Frames take their nature from their content: a text box has a text frame; images, objects, plugins and tables
// do not.
ShapeNode ClassifyFrame(pugi::xml_node frame) {
    pugi::xml_node content = FrameContent(frame);
    if (IsElement(content, kDraw, "text-box"))
        return {true, content};
    if (content)
        return {};
    // A placeholder the author has not filled yet still takes text, as an empty one.
    if (std::string_view(Attribute(frame, kPresentation, "placeholder").value()) == "true")
        return {true, {}};
    return {};
}

// A hyperlink wraps the shape it links from: the shape inside.
pugi::xml_node Unlinked(pugi::xml_node n) {
    while (IsElement(n, kDraw, "a")) {
        pugi::xml_node inner = n.first_child();
        while (inner && inner.type() != pugi::node_element)
            inner = inner.next_sibling();
        n = inner;
    }
    return n;
}

// nullopt for children of a page that are not shapes (notes, forms, animations, annotations, titles).
std::optional<ShapeNode> ClassifyShape(pugi::xml_node n) {
    n = Unlinked(n);
    if (!n || n.type() != pugi::node_element)
        return std::nullopt;
    std::string_view ns = NamespaceOf(n);
    std::string_view local = LocalName(n.name());
    if (kDr3d.contains(ns) && local == "scene")
        return ShapeNode{};
    if (!kDraw.contains(ns))
        return std::nullopt;
    if (local == "frame")
        return ClassifyFrame(n);
    // Closed and open outlines, custom shapes and callouts are autoshapes that take text. Straight lines,
    // connectors and dimension lines are connectors; groups, form controls and page thumbnails hold no text of
    // their own.
    if (OneOf(local, {"rect", "ellipse", "circle", "polygon", "regular-polygon", "polyline", "path", "custom-shape",
                      "caption"}))
        return ShapeNode{true, n};
    if (OneOf(local, {"g", "connector", "line", "measure", "control", "page-thumbnail"}))
        return ShapeNode{};
    return std::nullopt;
}

// All character data of an element (declarations hold plain text).
std::string PlainText(pugi::xml_node n) {
    std::string out;
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
            out += c.value();
    return out;
}

// Whole slides: kinds, roles, positions, tables, charts, pictures and the master page's own drawings.

constexpr NamespaceSet kSvg = {"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"};
constexpr NamespaceSet kChart = {"urn:oasis:names:tc:opendocument:xmlns:chart:1.0"};
constexpr NamespaceSet kXlink = {"http://www.w3.org/1999/xlink"};
constexpr NamespaceSet kDc = {"http://purl.org/dc/elements/1.1/"};
constexpr NamespaceSet kMeta = {"urn:oasis:names:tc:opendocument:xmlns:meta:1.0"};

// Text of one description as a whole. A text:s count lets one shape reach the per-shape limit with a few bytes of
// markup, so a page of many such shapes is bounded too, by what one part may inflate to.
constexpr std::uint64_t kMaxDescriptionTextBytes = limits::kMaxPartBytes;
// Positions and offsets past a kilometre are no positions: the bound keeps sums of them from overflowing.
constexpr std::int64_t kMaxCoordinate = 100'000'000;

bool IsXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && IsXmlSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsXmlSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

std::int64_t Clamped(std::int64_t v) {
    return std::clamp(v, -kMaxCoordinate, kMaxCoordinate);
}

// An OpenDocument length ("2.5cm", "-10mm", "1in", "72pt", "6pc", "96px") in 1/100 mm; nullopt for anything else.
std::optional<std::int64_t> LengthOf(std::string_view s) {
    s = Trimmed(s);
    double value = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc())
        return std::nullopt;
    std::string_view unit(end, static_cast<std::size_t>(s.data() + s.size() - end));
    double per = unit == "cm"   ? 1000.0
                 : unit == "mm" ? 100.0
                 : unit == "in" ? 2540.0
                 : unit == "pt" ? 2540.0 / 72
                 : unit == "pc" ? 2540.0 / 6
                 : unit == "px" ? 2540.0 / 96
                                : 0.0;
    double v = value * per;
    if (per == 0.0 || !std::isfinite(v) || std::fabs(v) > static_cast<double>(kMaxCoordinate))
        return std::nullopt;
    return std::llround(v);
}

struct Offset {
    std::int64_t x = 0, y = 0;
};

// The translate steps of a draw:transform ("rotate (0.3) translate (2cm 1cm)") summed; nullopt when there is
// none. The other steps turn or stretch a shape about its own origin, which moves its corner little.
std::optional<Offset> TranslationOf(std::string_view transform) {
    std::optional<Offset> sum;
    constexpr std::string_view kStep = "translate";
    for (std::size_t at = transform.find(kStep); at != std::string_view::npos;
         at = transform.find(kStep, at + kStep.size())) {
        std::size_t open = transform.find_first_not_of(" \t\r\n", at + kStep.size());
        if (open == std::string_view::npos || transform[open] != '(')
            continue;
        std::size_t close = transform.find(')', open);
        if (close == std::string_view::npos)
            break;
        std::string_view args = transform.substr(open + 1, close - open - 1);
        std::string_view parts[2];
        std::size_t count = 0;
        for (std::size_t i = 0; i < args.size() && count < 2;) {
            std::size_t from = args.find_first_not_of(" \t\r\n,", i);
            if (from == std::string_view::npos)
                break;
            std::size_t to = args.find_first_of(" \t\r\n,", from);
            if (to == std::string_view::npos)
                to = args.size();
            parts[count++] = args.substr(from, to - from);
            i = to;
        }
        auto x = count > 0 ? LengthOf(parts[0]) : std::nullopt;
        auto y = count > 1 ? LengthOf(parts[1]) : std::optional<std::int64_t>(0);
        if (!x || !y)
            continue;
        Offset o = sum.value_or(Offset{});
        sum = Offset{Clamped(o.x + *x), Clamped(o.y + *y)};
    }
    return sum;
}

struct Position {
    std::optional<std::int64_t> top, left;
};

// Where an element's top-left corner is, as it gives it: svg:x and svg:y (the nearer ends of a line), moved by
// its draw:transform.
Position PositionOf(pugi::xml_node e) {
    Position p;
    if (OneOf(LocalName(e.name()), {"line", "connector", "measure"})) {
        auto nearer = [&](const char* a, const char* b) {
            auto u = LengthOf(Attribute(e, kSvg, a).value());
            auto v = LengthOf(Attribute(e, kSvg, b).value());
            return u && v ? std::optional(std::min(*u, *v)) : u ? u : v;
        };
        p.left = nearer("x1", "x2");
        p.top = nearer("y1", "y2");
    } else {
        p.left = LengthOf(Attribute(e, kSvg, "x").value());
        p.top = LengthOf(Attribute(e, kSvg, "y").value());
    }
    if (auto t = TranslationOf(Attribute(e, kDraw, "transform").value())) {
        p.left = Clamped(p.left.value_or(0) + t->x);
        p.top = Clamped(p.top.value_or(0) + t->y);
    }
    return p;
}

PlaceholderRole RoleOf(std::string_view cls) {
    if (cls.empty())
        return PlaceholderRole::None;
    if (cls == "title")
        return PlaceholderRole::Title;
    if (cls == "subtitle")
        return PlaceholderRole::Subtitle;
    if (cls == "outline" || cls == "text")
        return PlaceholderRole::Body;
    if (cls == "date-time")
        return PlaceholderRole::Date;
    if (cls == "footer")
        return PlaceholderRole::Footer;
    if (cls == "page-number")
        return PlaceholderRole::SlideNumber;
    if (cls == "header")
        return PlaceholderRole::Header;
    return PlaceholderRole::Other;
}

// The presentation classes of placeholders; a master's shape of another class (or none) is its own drawing.
bool IsPlaceholderClass(std::string_view cls) {
    return OneOf(cls, {"title", "outline", "subtitle", "text", "graphic", "object", "chart", "table", "orgchart",
                       "page", "notes", "handout", "header", "footer", "date-time", "page-number"});
}

std::string_view ClassOf(pugi::xml_node e) {
    return Attribute(e, kPresentation, "class").value();
}

// What a draw:object turned out to hold: a chart and its title, something else, or a failure to tell.
struct ObjectInfo {
    bool chart = false;
    std::string title;
    std::optional<Failure> failure;
};
using ObjectReader = std::function<ObjectInfo(pugi::xml_node object, const std::string& where)>;

// The chart of an embedded document's root (office:document-content in a package, office:document inline).
ObjectInfo ChartOf(pugi::xml_node root, const std::string& where) {
    pugi::xml_node chart = Child(Child(Child(root, kOffice, "body"), kOffice, "chart"), kChart, "chart");
    ObjectInfo info;
    if (!chart)
        return info;
    info.chart = true;
    auto title = ContainerText(Child(chart, kChart, "title"), where);
    if (title)
        info.title = std::move(title.value());
    else
        info.failure = title.failure();
    return info;
}

// Describes the shapes of one page (a slide or a master page).
class Describer {
public:
    Describer(std::string where, TextGatherer::Fields fields, const ObjectReader& objects,
              const std::map<std::string, Position, std::less<>>* masterPlaces, std::uint64_t* textBytes)
        : m_where(std::move(where)), m_fields(fields), m_objects(objects), m_masterPlaces(masterPlaces),
          m_textBytes(textBytes) {}

    // n is a shape (ClassifyShape gives it); offset is what the groups around it move it by.
    SlideItem item(pugi::xml_node n, Offset offset) {
        std::optional<ShapeNode> shape = ClassifyShape(n);
        pugi::xml_node e = Unlinked(n);
        SlideItem it;
        it.role = RoleOf(ClassOf(e));
        if (IsElement(e, kDraw, "g")) {
            it.kind = SlideItem::Kind::Group;
            // Members carry page coordinates of their own; only a transform of the group moves them.
            Offset inner = offset;
            if (auto t = TranslationOf(Attribute(e, kDraw, "transform").value()))
                inner = {Clamped(inner.x + t->x), Clamped(inner.y + t->y)};
            for (pugi::xml_node c = e.first_child(); c; c = c.next_sibling()) {
                if (!ClassifyShape(c))
                    continue;
                SlideItem member = item(c, inner);
                it.top = Lesser(it.top, member.top);
                it.left = Lesser(it.left, member.left);
                it.members.push_back(std::move(member));
            }
            return it;
        }
        Position p = PositionOf(e);
        if (p.top)
            it.top = Clamped(*p.top + offset.y);
        if (p.left)
            it.left = Clamped(*p.left + offset.x);
        // A placeholder placed by its master says nothing of where it is.
        if ((!it.top || !it.left) && m_masterPlaces && !ClassOf(e).empty()) {
            if (auto at = m_masterPlaces->find(ClassOf(e)); at != m_masterPlaces->end()) {
                it.top = it.top ? it.top : at->second.top;
                it.left = it.left ? it.left : at->second.left;
            }
        }

        pugi::xml_node content = IsElement(e, kDraw, "frame") ? FrameContent(e) : pugi::xml_node();
        if (shape && shape->hasTextFrame) {
            it.kind = SlideItem::Kind::Shape;
            it.hasTextFrame = true;
            setText(it, [&] { return ContainerText(shape->textContainer, m_where, m_fields); });
        } else if (IsElement(content, kTable, "table")) {
            it.kind = SlideItem::Kind::Table;
            tableCells(content, it);
        } else if (IsElement(content, kDraw, "image")) {
            it.kind = SlideItem::Kind::Picture;
            setText(it, [&] { return AltText(e); });
        } else if (IsElement(content, kDraw, "object")) {
            ObjectInfo object = m_objects(content, m_where);
            it.kind = object.chart ? SlideItem::Kind::Chart : SlideItem::Kind::Other;
            it.failure = object.failure;
            if (!it.failure)
                setText(it, [&] { return Result<std::string>(std::move(object.title)); });
        } else {
            it.kind = SlideItem::Kind::Other;
        }
        return it;
    }

private:
    static std::optional<std::int64_t> Lesser(std::optional<std::int64_t> a, std::optional<std::int64_t> b) {
        return a && b ? std::optional(std::min(*a, *b)) : a ? a : b;
    }

    // The picture's description, else its title.
    Result<std::string> AltText(pugi::xml_node frame) const {
        std::string text = PlainText(Child(frame, kSvg, "desc"));
        if (text.empty())
            text = PlainText(Child(frame, kSvg, "title"));
        if (text.size() > limits::kMaxPlaceTextBytes)
            return TooMuchText(m_where);
        return text;
    }

    // Counts text against the description's bound; false (with the item's failure set) once past it.
    bool spend(SlideItem& it, std::size_t bytes) {
        *m_textBytes += bytes;
        if (*m_textBytes <= kMaxDescriptionTextBytes)
            return true;
        it.failure = limits::Passed(
            damaged(m_where + " holds more than " + std::to_string(kMaxDescriptionTextBytes >> 20) + " MiB of text"));
        return false;
    }

    template <class Read>
    void setText(SlideItem& it, Read read) {
        if (*m_textBytes > kMaxDescriptionTextBytes) {
            spend(it, 0);
            return;
        }
        Result<std::string> text = read();
        if (!text)
            it.failure = text.failure();
        else if (spend(it, text->size()))
            it.text = std::move(text.value());
    }

    // Rows may sit in header rows, row blocks and row groups, which nest.
    void tableCells(pugi::xml_node table, SlideItem& it) {
        std::size_t bytes = 0;
        Walk(
            table,
            [&](pugi::xml_node n) {
                if (it.failure || n.type() != pugi::node_element || !kTable.contains(NamespaceOf(n)))
                    return false;
                std::string_view local = LocalName(n.name());
                if (local != "table-row")
                    return OneOf(local, {"table-header-rows", "table-rows", "table-row-group"});
                std::vector<std::string> row;
                for (pugi::xml_node c = n.first_child(); c && !it.failure; c = c.next_sibling()) {
                    if (!IsElement(c, kTable, "table-cell") && !IsElement(c, kTable, "covered-table-cell"))
                        continue;
                    auto text = ContainerText(c, m_where, m_fields);
                    if (!text) {
                        it.failure = text.failure();
                    } else if ((bytes += text->size()) > limits::kMaxPlaceTextBytes) {
                        it.failure = TooMuchText(m_where);
                    } else if (spend(it, text->size())) {
                        row.push_back(std::move(text.value()));
                    }
                }
                it.cells.push_back(std::move(row));
                return false;
            },
            [](pugi::xml_node) {});
        if (it.failure)
            it.cells.clear();
    }

    std::string m_where;
    TextGatherer::Fields m_fields;
    const ObjectReader& m_objects;
    const std::map<std::string, Position, std::less<>>* m_masterPlaces;
    std::uint64_t* m_textBytes;
};

// Whether a master's own shape shows something a reader could take for the slide's: text, a picture, a group.
bool ShowsSomething(const SlideItem& it) {
    switch (it.kind) {
    case SlideItem::Kind::Picture:
    case SlideItem::Kind::Group:
        return true;
    case SlideItem::Kind::Table:
        return it.failure || std::any_of(it.cells.begin(), it.cells.end(), [](const auto& row) {
                   return std::any_of(row.begin(), row.end(), [](const std::string& c) { return !c.empty(); });
               });
    case SlideItem::Kind::Shape:
    case SlideItem::Kind::Chart:
        return it.failure || !it.text.empty();
    default:
        return false;
    }
}

// The master page of that name, else the first master page; an empty node when there is none.
pugi::xml_node MasterPageNamed(pugi::xml_node masterStyles, std::string_view wanted) {
    pugi::xml_node first;
    for (pugi::xml_node m = masterStyles.first_child(); m; m = m.next_sibling()) {
        if (!IsElement(m, kStyle, "master-page"))
            continue;
        if (!first)
            first = m;
        if (!wanted.empty() && Attribute(m, kStyle, "name").value() == wanted)
            return m;
    }
    return first;
}

// The part an object link names ("./Object 1" is the folder of an embedded document); empty for links out of
// the package.
std::string ObjectContentPart(std::string_view href) {
    while (href.substr(0, 2) == "./")
        href.remove_prefix(2);
    while (!href.empty() && href.back() == '/')
        href.remove_suffix(1);
    if (href.empty() || href.front() == '/' || href.find(':') != std::string_view::npos ||
        href.find("..") != std::string_view::npos)
        return {};
    return std::string(href) + "/content.xml";
}

enum class Place { Header, Footer };

Failure TooLargeDocument() {
    return limits::Passed(
        damaged("the document is larger than " + std::to_string(limits::kMaxPartBytes >> 20) + " MiB"));
}

// The bytes of a flat document, from its start, never more than one part may hold.
ByteSource FileSource(int fd, const CancelToken& cancel) {
    auto offset = std::make_shared<std::uint64_t>(0);
    return [fd, offset, &cancel](char* buffer, std::size_t size) -> Result<std::size_t> {
        if (cancel.cancelled())
            return ReadCancelled();
        if (*offset > limits::kMaxPartBytes)
            return TooLargeDocument();
        auto want = static_cast<std::size_t>(std::min<std::uint64_t>(size, limits::kMaxPartBytes + 1 - *offset));
        for (;;) {
            ssize_t n = ::pread(fd, buffer, want, static_cast<off_t>(*offset));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return ReadError(errno);
            *offset += static_cast<std::uint64_t>(n);
            if (*offset > limits::kMaxPartBytes)
                return TooLargeDocument();
            return static_cast<std::size_t>(n);
        }
    };
}

ByteSource PartSource(std::unique_ptr<ZipPartReader> part) {
    std::shared_ptr<ZipPartReader> shared(std::move(part));
    return [shared](char* buffer, std::size_t size) { return shared->read(buffer, size); };
}

// The checks of a content part or flat document that the first read of its beginning can make.
Status CheckContent(const OdfPartParser& parser, bool flat) {
    pugi::xml_node root = parser.root();
    if (flat) {
        if (!IsElement(root, kOffice, "document") ||
            !IsOdfPresentationType(Attribute(root, kOffice, "mimetype").value()))
            return NotAPresentation();
    } else if (!IsElement(root, kOffice, "document-content")) {
        return damaged(parser.name() + " is not an OpenDocument content part");
    }
    if (!parser.presentation())
        return damaged(parser.name() + " holds no presentation body");
    return {};
}

// The document is read lazily: opening and the first slide read content.xml to the end of its first page, slide n
// to the end of page n, the count to the end; only the header and footer read styles.xml.
class OdpPresentation final : public ShapeListPresentation {
public:
    OdpPresentation(std::unique_ptr<ZipPackage> package, UniqueFd fd, const CancelToken& cancel,
                    std::unique_ptr<OdfPartParser> content)
        : m_package(std::move(package)), m_fd(std::move(fd)), m_cancel(cancel), m_content(std::move(content)),
          m_stylesName(m_package ? "styles.xml" : m_content->name()) {}

    // A fresh reader of the content part (or flat document), read to the end of its first page.
    static Result<std::unique_ptr<OdfPartParser>> OpenContent(ZipPackage* package, int fd, const CancelToken& cancel) {
        std::unique_ptr<OdfPartParser> parser;
        if (package) {
            auto part = package->openPart("content.xml");
            if (!part)
                return part.failure();
            parser = std::make_unique<OdfPartParser>("content.xml", PartSource(std::move(part.value())));
        } else {
            parser = std::make_unique<OdfPartParser>("the document", FileSource(fd, cancel));
        }
        Status read = parser->readPages(1);
        if (!read)
            return read.failure();
        Status checked = CheckContent(*parser, !package);
        if (!checked)
            return checked.failure();
        return parser;
    }

protected:
    Result<int> countSlides() override {
        Status read = readContent(0);
        if (!read)
            return read.failure();
        return m_content->pages();
    }

    Result<bool> hasSlide(int n) override {
        if (n < 1)
            return false;
        Status read = readContent(n);
        if (!read)
            return read.failure();
        return m_content->pages() >= n;
    }

    Result<std::vector<ShapeInfo>> readSlide(int n) override {
        Status read = readContent(n);
        if (!read)
            return read.failure();
        pugi::xml_node page = m_content->page(n);
        if (!page)
            return fail(FailureKind::MissingSlide, "Slide " + std::to_string(n) + " does not exist");
        std::string where = "slide " + std::to_string(n) + ": " + m_content->name();
        std::vector<ShapeInfo> shapes;
        for (pugi::xml_node c = page.first_child(); c; c = c.next_sibling()) {
            auto shape = ClassifyShape(c);
            if (!shape)
                continue;
            ShapeInfo info;
            info.hasTextFrame = shape->hasTextFrame;
            if (info.hasTextFrame) {
                auto text = ContainerText(shape->textContainer, where);
                if (!text)
                    return text.failure();
                info.text = std::move(text.value());
            }
            shapes.push_back(std::move(info));
        }
        return shapes;
    }

    Result<std::string> readHeader() override { return placeText(Place::Header); }
    Result<std::string> readFooter() override { return placeText(Place::Footer); }

    // Slide n whole: its shapes, then the master page's own drawings. The content is read as far as page n, the
    // master styles and the chart objects the page shows on first need.
    // Slide n whole: its shapes, then the master page's own drawings. The content is read as far as page n, the
    // master styles and the chart objects the page shows on first need.
    Result<SlideDescription> describe(int n) override {
        Status read = readContent(n);
        if (!read)
            return read.failure();
        if (!m_content->page(n))
            return fail(FailureKind::MissingSlide, "Slide " + std::to_string(n) + " does not exist");

        // Master styles sit in styles.xml, or in a flat document before its body, so within what is read already.
        pugi::xml_node masters;
        std::optional<Failure> mastersFailed;
        if (m_package) {
            auto styles = masterStyles();
            if (styles)
                masters = styles.value();
            else if (styles.kind() == FailureKind::Cancelled)
                return styles.failure();
            else
                mastersFailed = styles.failure();
        } else {
            masters = Child(m_content->root(), kOffice, "master-styles");
        }
        // Taken after reading styles.xml, which keeps the content's tree as it was.
        pugi::xml_node page = m_content->page(n);
        pugi::xml_node master = MasterPageNamed(masters, Attribute(page, kDraw, "master-page-name").value());

        std::map<std::string, Position, std::less<>> places;
        for (pugi::xml_node c = master.first_child(); c; c = c.next_sibling())
            if (ClassifyShape(c) && !ClassOf(Unlinked(c)).empty())
                places.emplace(ClassOf(Unlinked(c)), PositionOf(Unlinked(c)));

        std::optional<Failure> stop;
        ObjectReader objects = [&](pugi::xml_node object, const std::string& where) {
            ObjectInfo info = readObject(object, where);
            if (info.failure && info.failure->kind == FailureKind::Cancelled)
                stop = info.failure;
            return info;
        };
        std::uint64_t textBytes = 0;
        SlideDescription d;
        Describer slide("slide " + std::to_string(n) + ": " + m_content->name(), TextGatherer::Fields::Content, objects,
                        &places, &textBytes);
        for (pugi::xml_node c = page.first_child(); c; c = c.next_sibling())
            if (ClassifyShape(c))
                d.items.push_back(slide.item(c, {}));

        if (mastersFailed) {
            // The slide's own shapes stand; what the master would add cannot be told.
            SlideItem unknown;
            unknown.kind = SlideItem::Kind::Other;
            unknown.failure = std::move(mastersFailed);
            d.inherited.push_back(std::move(unknown));
        } else if (master) {
            std::string name = Attribute(master, kStyle, "name").value();
            Describer own("master page " + name + ": " + (m_package ? m_stylesName : m_content->name()),
                          TextGatherer::Fields::StandIns, objects, nullptr, &textBytes);
            for (pugi::xml_node c = master.first_child(); c; c = c.next_sibling()) {
                if (!ClassifyShape(c) || IsPlaceholderClass(ClassOf(Unlinked(c))))
                    continue;
                SlideItem it = own.item(c, {});
                if (ShowsSomething(it))
                    d.inherited.push_back(std::move(it));
            }
        }
        if (stop)
            return *stop;
        return d;
    }

    Result<DocumentProperties> readDocumentProperties() override {
        if (!m_properties) {
            auto properties = readProperties();
            // A cancelled read says nothing of the file: the next one reads it again.
            if (!properties && properties.kind() == FailureKind::Cancelled)
                return properties;
            m_properties = std::move(properties);
        }
        return *m_properties;
    }

    void release() override {
        m_objects.clear();
        m_properties.reset();
        m_styles.reset();
        m_content.reset();
        m_package.reset();
        m_fd.reset();
    }

private:
    // Reads the content part as far as its first n pages, or whole (n = 0). A reader that let go of its part for
    // styles.xml and is asked for more starts again.
    Status readContent(int n) {
        if (m_content && m_content->detached() && !(n > 0 ? m_content->pages() >= n : m_content->complete()))
            m_content.reset();
        if (!m_content) {
            auto fresh = OpenContent(m_package.get(), m_fd.get(), m_cancel);
            if (!fresh)
                return fresh.failure();
            m_content = std::move(fresh.value());
        }
        Status read = n > 0 ? m_content->readPages(n) : m_content->readAll();
        if (!read)
            return read;
        return CheckContent(*m_content, !m_package);
    }

    // Header and footer texts are declared once in the body (presentation:header-decl, presentation:footer-decl)
    // and pages choose one by name (presentation:use-header-name, presentation:use-footer-name); the master's
    // header and footer frames only show a field that stands for the chosen declaration. So the presentation's
    // footer is the declaration the first page uses (the header may be chosen by its notes page), else the first
    // one declared. A document with no declaration (older writers put literal text in the frame) falls back to the
    // text of the footer frame of the first page's master, where the header may also sit on the master's notes
    // page, as PowerPoint keeps headers on the notes master.
    // Whether the master shows the footer does not matter: PowerPoint gives the text of a hidden footer too.
    Result<std::string> placeText(Place place) {
        const char* what = place == Place::Header ? "header" : "footer";
        std::string decl = std::string(what) + "-decl";
        std::string use = std::string("use-") + what + "-name";

        Status read = readContent(1);
        if (!read)
            return read.failure();
        std::string chosen;
        if (pugi::xml_node first = m_content->page(1)) {
            chosen = Attribute(first, kPresentation, use).value();
            if (chosen.empty() && place == Place::Header)
                chosen = Attribute(Child(first, kPresentation, "notes"), kPresentation, use).value();
        }
        // The schema puts the declarations before the pages, so what is read up to the first page holds them all.
        pugi::xml_node declared, firstDeclared;
        for (pugi::xml_node d = m_content->presentation().first_child(); d; d = d.next_sibling()) {
            if (!IsElement(d, kPresentation, decl))
                continue;
            if (!firstDeclared)
                firstDeclared = d;
            if (!chosen.empty() && Attribute(d, kPresentation, "name").value() == chosen) {
                declared = d;
                break;
            }
        }
        if (!declared)
            declared = firstDeclared;

        std::string text;
        if (declared) {
            text = PlainText(declared);
            if (text.size() > limits::kMaxPlaceTextBytes)
                return TooMuchText(std::string(what) + ": " + m_content->name());
        } else {
            auto master = masterPage();
            if (!master)
                return master.failure();
            pugi::xml_node frame = ClassFrame(master.value(), what);
            if (!frame && place == Place::Header)
                frame = ClassFrame(Child(master.value(), kPresentation, "notes"), what);
            auto shape = ClassifyShape(frame);
            if (shape && shape->hasTextFrame) {
                auto frameText = ContainerText(shape->textContainer, std::string(what) + ": " + m_stylesName,
                                               TextGatherer::Fields::StandIns);
                if (!frameText)
                    return frameText.failure();
                text = std::move(frameText.value());
            }
        }
        return IsStandInText(text) ? std::string() : text;
    }

    static pugi::xml_node ClassFrame(pugi::xml_node page, std::string_view cls) {
        for (pugi::xml_node c = page.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element && Attribute(c, kPresentation, "class").value() == cls)
                return c;
        return {};
    }

    // The master page of the first page, else the first master page; an empty node when there is none.
    Result<pugi::xml_node> masterPage() {
        auto styles = masterStyles();
        if (!styles)
            return styles.failure();
        std::string_view wanted;
        if (pugi::xml_node first = m_content->page(1))
            wanted = Attribute(first, kDraw, "master-page-name").value();
        return MasterPageNamed(styles.value(), wanted);
    }

    // What a draw:object holds: inline in a flat document, else the embedded document's content part, read once.
    ObjectInfo readObject(pugi::xml_node object, const std::string& where) {
        if (pugi::xml_node inline_ = Child(object, kOffice, "document"))
            return ChartOf(inline_, where);
        std::string part = ObjectContentPart(Attribute(object, kXlink, "href").value());
        if (!m_package || part.empty() || !m_package->has(part))
            return {};
        if (auto known = m_objects.find(part); known != m_objects.end())
            return known->second;
        ObjectInfo info;
        auto bytes = m_package->read(part);
        if (!bytes) {
            info.failure = bytes.failure();
        } else if (auto xml = ParseXmlPart(part, std::move(bytes.value()), XmlSpace::Keep); !xml) {
            info.failure = xml.failure();
        } else {
            info = ChartOf(xml->root(), where + ": " + part);
        }
        if (!info.failure || info.failure->kind != FailureKind::Cancelled)
            m_objects.emplace(part, info);
        return info;
    }

    // Title, first author and creation day of the document's metadata.
    Result<DocumentProperties> readProperties() {
        std::optional<XmlPart> part;
        pugi::xml_node meta;
        std::string name = "meta.xml";
        if (m_package) {
            if (!m_package->has(name))
                return DocumentProperties();
            auto bytes = m_package->read(name);
            if (!bytes)
                return bytes.failure();
            auto xml = ParseXmlPart(name, std::move(bytes.value()), XmlSpace::Keep);
            if (!xml)
                return xml.failure();
            part = std::move(xml.value());
            meta = Child(part->root(), kOffice, "meta");
        } else {
            // The metadata come first in a flat document, before its body.
            Status read = readContent(1);
            if (!read)
                return read.failure();
            name = m_content->name();
            meta = Child(m_content->root(), kOffice, "meta");
        }
        auto text = [&](pugi::xml_node n, const std::string& what) -> Result<std::string> {
            std::string all = PlainText(n);
            if (all.size() > limits::kMaxPlaceTextBytes)
                return limits::Passed(damaged("the " + what + " in " + name + " is larger than " +
                                              std::to_string(limits::kMaxPlaceTextBytes >> 20) + " MiB"));
            return std::string(Trimmed(all));
        };
        auto title = text(Child(meta, kDc, "title"), "title");
        // The author is who first made the document; dc:creator names whoever saved it last.
        auto author = text(Child(meta, kMeta, "initial-creator"), "author");
        if (author && author->empty())
            author = text(Child(meta, kDc, "creator"), "author");
        auto created = text(Child(meta, kMeta, "creation-date"), "creation date");
        for (const auto* value : {&title, &author, &created})
            if (!*value)
                return value->failure();
        return DocumentProperties{std::move(title.value()), std::move(author.value()), TimestampDay(created.value())};
    }

    // office:master-styles: in the same document for a flat file (before its body), else in styles.xml, read on
    // first need and only as far as its end.
    Result<pugi::xml_node> masterStyles() {
        if (!m_package) {
            for (int n : {1, 0}) {
                Status read = readContent(n);
                if (!read)
                    return read.failure();
                // Master styles come before the body, so the beginning that holds the first page holds them.
                if (pugi::xml_node masters = Child(m_content->root(), kOffice, "master-styles"))
                    return masters;
            }
            return pugi::xml_node();
        }
        if (m_stylesFailure)
            return *m_stylesFailure;
        if (!m_styles) {
            if (!m_package->has(m_stylesName))
                return pugi::xml_node();
            // A package streams one part at a time: the content reader keeps what it read and lets go of its part.
            if (m_content)
                m_content->detach();
            auto part = m_package->openPart(m_stylesName);
            if (!part)
                return part.failure();
            auto styles = std::make_unique<OdfPartParser>(m_stylesName, PartSource(std::move(part.value())));
            Status read = styles->readAll();
            if (!read) {
                // Read once: a damaged part stays damaged, while a cancelled read may be tried again.
                if (read.kind() != FailureKind::Cancelled)
                    m_stylesFailure = read.failure();
                return read.failure();
            }
            styles->detach();
            m_styles = std::move(styles);
        }
        return Child(m_styles->root(), kOffice, "master-styles");
    }

    // The package outlives the parsers that stream its parts.
    std::unique_ptr<ZipPackage> m_package; // null for a flat document
    UniqueFd m_fd;                         // the flat document; -1 for a package
    const CancelToken& m_cancel;
    std::unique_ptr<OdfPartParser> m_content;
    std::string m_stylesName;
    std::unique_ptr<OdfPartParser> m_styles;
    std::optional<Failure> m_stylesFailure;
    std::map<std::string, ObjectInfo> m_objects; // embedded documents' content parts read so far
    std::optional<Result<DocumentProperties>> m_properties;
};

// The manifest's root media type, and whether content.xml is encrypted.
struct Manifest {
    std::string mediaType;
    bool contentEncrypted = false;
};

Result<Manifest> ReadManifest(ZipPackage& package) {
    const std::string name = "META-INF/manifest.xml";
    auto bytes = package.read(name);
    if (!bytes)
        return bytes.failure();
    auto xml = ParseXmlPart(name, std::move(bytes.value()));
    if (!xml)
        return xml.failure();
    Manifest manifest;
    for (pugi::xml_node e = xml->root().first_child(); e; e = e.next_sibling()) {
        if (!IsElement(e, kManifest, "file-entry"))
            continue;
        std::string_view path = Attribute(e, kManifest, "full-path").value();
        if (path == "/")
            manifest.mediaType = Attribute(e, kManifest, "media-type").value();
        if ((path == "content.xml" || path == "/content.xml") && Child(e, kManifest, "encryption-data"))
            manifest.contentEncrypted = true;
    }
    return manifest;
}

// Whether the start of an XML file names an OpenDocument presentation type (the template type begins with it), to
// tell a broken flat presentation from XML of some other kind. The root element carries office:mimetype after its
// namespace declarations.
bool HeadNamesPresentation(std::string_view bytes) {
    std::string_view head = bytes.substr(0, 64u << 10);
    return head.find("application/vnd.oasis.opendocument.presentation") != std::string_view::npos;
}

} // namespace

bool IsOdfPackage(ZipPackage& package) {
    return package.has("mimetype") || package.has("META-INF/manifest.xml");
}

Result<std::unique_ptr<Presentation>> OpenOdpPresentation(std::unique_ptr<ZipPackage> package) {
    bool hasManifest = package->has("META-INF/manifest.xml");
    std::string mediaType;
    if (package->has("mimetype")) {
        auto bytes = package->read("mimetype");
        if (!bytes)
            return bytes.failure();
        mediaType = std::move(bytes.value());
    } else if (hasManifest) {
        auto read = ReadManifest(*package);
        if (!read)
            return read.failure();
        mediaType = read->mediaType;
    }
    if (!IsOdfPresentationType(mediaType))
        return NotAPresentation();

    if (!package->has("content.xml"))
        return damaged("content.xml is missing");
    auto content = OdpPresentation::OpenContent(package.get(), -1, package->cancelToken());
    if (!content) {
        // Encrypted parts are stored deflated after encryption, so content.xml only looks like damage; the
        // manifest, read only then, tells which it is.
        if (hasManifest) {
            auto manifest = ReadManifest(*package);
            if (manifest && manifest->contentEncrypted)
                return PasswordProtected();
        }
        return content.failure();
    }
    const CancelToken& cancel = package->cancelToken();
    return std::unique_ptr<Presentation>(
        new OdpPresentation(std::move(package), UniqueFd(), cancel, std::move(content.value())));
}

Result<std::unique_ptr<Presentation>> OpenFlatOdpPresentation(UniqueFd fd, const CancelToken& cancel) {
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return ReadError(errno);
    auto size = static_cast<std::uint64_t>(st.st_size);
    if (size > limits::kMaxPartBytes) {
        auto head = ReadAt(fd.get(), 0, 64u << 10);
        if (!head)
            return head.failure();
        if (!HeadNamesPresentation(head.value()))
            return NotAPresentation();
        return TooLargeDocument();
    }
    auto content = OdpPresentation::OpenContent(nullptr, fd.get(), cancel);
    if (!content) {
        // XML of another kind, or not XML at all, is no presentation; a broken one is damaged.
        if (content.kind() == FailureKind::NotAPresentation)
            return content.failure();
        auto head = ReadAt(fd.get(), 0, 64u << 10);
        if (!head)
            return head.failure();
        return HeadNamesPresentation(head.value()) ? content.failure() : NotAPresentation();
    }
    return std::unique_ptr<Presentation>(
        new OdpPresentation(nullptr, std::move(fd), cancel, std::move(content.value())));
}

} // namespace deckwright
