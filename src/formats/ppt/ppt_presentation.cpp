// Binary PowerPoint: current user, saved-edit chain and persist directory, slide list, slide drawings, headers/footers.
#include "formats/ppt/ppt_presentation.h"

#include "base/limits.h"
#include "base/utf8.h"
#include "formats/byte_cursor.h"
#include "formats/document_dates.h"
#include "formats/ppt/compound_file.h"
#include "formats/ppt/ppt_records.h"
#include "formats/shape_list_presentation.h"
#include "formats/stand_in_text.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace deckwright {

namespace {

using namespace ppt;

constexpr const char* kOldFormat = "The presentation was saved by PowerPoint 95 or earlier, which cannot be read";
constexpr std::uint32_t kHeaderTokenEncrypted = 0xF3D1C4DF;
constexpr std::uint32_t kUserEditLength = 28;
constexpr std::uint32_t kUserEditLengthWithCrypt = 32;
// Each fast save adds one edit; no real file comes near this many.
constexpr std::size_t kMaxEdits = limits::kMaxSavedEdits;

// recInstance values that tell the lists and the header/footer sets apart.
constexpr int kSlideList = 0;
constexpr int kMasterList = 1;
constexpr int kSlideHeadersFooters = 3;
constexpr int kNotesHeadersFooters = 4;
constexpr int kHeaderString = 1;
constexpr int kFooterString = 2;

// Placeholder types of a master's footer and header.
constexpr std::uint8_t kMasterFooter = 9;
constexpr std::uint8_t kMasterHeader = 10;

// OfficeArtFSP flags.
constexpr std::uint32_t kGroupShape = 0x001;
constexpr std::uint32_t kPatriarch = 0x004;
constexpr std::uint32_t kDeleted = 0x008;
constexpr std::uint32_t kOleShape = 0x010;
constexpr std::uint32_t kConnector = 0x100;
constexpr std::uint32_t kBackground = 0x400;

// SlideAtom flag: the slide shows its master's own shapes.
constexpr std::uint16_t kFollowsMasterObjects = 0x1;

using Layout = std::array<std::uint8_t, 8>;

// Shape types that cannot hold a text frame: lines, connectors, picture frames (pictures, media, OLE),
// ActiveX controls, and WordArt, whose text is a geometry property rather than a text body.
bool TypeHoldsText(std::uint16_t shapeType) {
    if (shapeType == 20 || shapeType == 75 || shapeType == 201)
        return false;
    if (shapeType >= 32 && shapeType <= 40)
        return false;
    if ((shapeType >= 24 && shapeType <= 31) || (shapeType >= 136 && shapeType <= 175))
        return false;
    return true;
}

// Placeholder types of a slide layout whose text the slide list holds.
bool IsTextPlaceholder(std::uint8_t type) {
    return (type >= 1 && type <= 4) || (type >= 13 && type <= 18);
}

struct SlideEntry {
    std::uint32_t persistId = 0;
    std::uint64_t textBegin = 0; // the text records that follow the slide's entry in the slide list
    std::uint64_t textEnd = 0;
};

using PersistMap = std::unordered_map<std::uint32_t, std::uint32_t>;

// What the edit chain and the document record tell at open.
struct DocumentIndex {
    PersistMap persist;
    std::vector<SlideEntry> slides;
    std::optional<Record> masterList;
    std::optional<Record> slideHeadersFooters;
    std::optional<Record> notesHeadersFooters;
    std::uint32_t notesMasterId = 0;
};

std::optional<Record> Optional(const Record* r) {
    return r ? std::optional<Record>(*r) : std::nullopt;
}

Result<std::string> ReadBody(CfbStream& doc, const Record& r, const std::string& what) {
    if (r.length > limits::kMaxPartBytes)
        return limits::Passed(
            RecordDamaged(what + " holds more than " + std::to_string(limits::kMaxPartBytes >> 20) + " MiB"));
    return doc.read(r.offset + kHeaderSize, r.length);
}

// One text body: its characters and the fields that stand in them as "*".
struct TextBody {
    std::u16string units;
    std::vector<std::pair<std::uint32_t, std::uint16_t>> fields; // position, field record type
};

// Splits a run of text records (a client text box, or a slide's part of the slide list) into bodies:
// each text header starts one and its first text atom gives the characters.
std::vector<TextBody> TextBodies(const std::vector<Record>& records) {
    std::vector<TextBody> bodies;
    bool filled = true;
    for (const Record& r : records) {
        if (r.type == kTextHeaderAtom) {
            bodies.emplace_back();
            filled = false;
        } else if ((r.type == kTextCharsAtom || r.type == kTextBytesAtom) && !filled) {
            bodies.back().units = TextUnits(r);
            filled = true;
        } else if ((r.type == kSlideNumberMCAtom || r.type == kHeaderMCAtom || r.type == kFooterMCAtom) &&
                   !bodies.empty()) {
            ByteCursor c(r.body);
            std::uint32_t position = c.u32le();
            if (c.ok())
                bodies.back().fields.emplace_back(position, r.type);
        }
    }
    return bodies;
}

// UTF-8 text of a body as it shows. Slide numbers are filled in (on a slide); header and footer fields
// only occur on masters, where the text they stand for is read from the header/footer set instead; dates
// (today's, at display time) cannot be known and keep their "*".
Result<std::string> Render(TextBody body, int slide, const std::string& where) {
    std::sort(body.fields.begin(), body.fields.end(), std::greater<>());
    std::u16string number;
    for (char d : std::to_string(slide))
        number += static_cast<char16_t>(d);
    for (auto [at, type] : body.fields) {
        if (at >= body.units.size() || body.units[at] != u'*' || (type == kSlideNumberMCAtom && slide == 0))
            continue;
        body.units.replace(at, 1, type == kSlideNumberMCAtom ? number : std::u16string());
    }
    std::string text = Utf16ToUtf8(body.units);
    if (text.size() > limits::kMaxPlaceTextBytes)
        return limits::Passed(RecordDamaged(limits::TooMuchPlaceText(where)));
    return text;
}

// A rectangle of a drawing: the slide's master units, or a group's own coordinates.
struct Rect {
    std::int64_t left = 0, top = 0, right = 0, bottom = 0;
};

// What only a slide's whole description needs of a shape; gathered when asked for.
struct ShapeDetail {
    std::optional<Rect> clientAnchor; // on the slide
    std::optional<Rect> childAnchor;  // in the group's coordinates
    std::optional<Rect> groupSpace;   // a group's coordinates for its members
    bool table = false;               // a group that stands for a table
    bool picture = false;             // names a picture to show
    std::u16string description;       // alternative text
};

// What a shape container says about the shape.
struct ShapeParts {
    std::uint16_t type = 0;
    std::uint32_t flags = 0;
    bool external = false; // an OLE object, a movie or a sound
    std::optional<std::int32_t> placeholderPosition;
    std::uint8_t placeholderType = 0;
    std::optional<std::vector<Record>> textbox; // the client text box's records
};

void ReadShapeRecord(const Record& part, ShapeDetail& detail);

// `detail`, when given, is filled from the records that only a slide's whole description reads.
Result<ShapeParts> ParseShape(const Record& container, ShapeDetail* detail = nullptr) {
    auto parts = Children(container.body, container.offset + kHeaderSize);
    if (!parts)
        return parts.failure();
    ShapeParts shape;
    for (const Record& part : parts.value()) {
        if (detail)
            ReadShapeRecord(part, *detail);
        if (part.type == kFsp) {
            ByteCursor c(part.body);
            c.u32le(); // shape id
            shape.flags = c.u32le();
            shape.type = part.instance;
        } else if (part.type == kClientData) {
            auto items = Children(part.body, part.offset + kHeaderSize);
            if (!items)
                return items.failure();
            for (const Record& item : items.value()) {
                if (item.type == kExObjRefAtom) {
                    shape.external = true;
                } else if (item.type == kPlaceholderAtom) {
                    ByteCursor c(item.body);
                    auto position = static_cast<std::int32_t>(c.u32le());
                    std::uint8_t type = c.u8();
                    if (c.ok()) {
                        shape.placeholderPosition = position;
                        shape.placeholderType = type;
                    }
                }
            }
        } else if (part.type == kClientTextbox) {
            auto items = Children(part.body, part.offset + kHeaderSize);
            if (!items)
                return items.failure();
            shape.textbox = std::move(items.value());
        }
    }
    return shape;
}

// Shape property ids read for the description.
constexpr std::uint16_t kPictureProperty = 0x0104;
constexpr std::uint16_t kDescriptionProperty = 0x0381;
constexpr std::uint16_t kTableProperty = 0x039F;
constexpr std::uint32_t kIsTable = 0x1;

// Complex properties holding an array whose size some writers give without the array's 6-byte header.
bool IsArrayProperty(std::uint16_t id) {
    return id == 0x0145 || id == 0x0146 || id == 0x0155 || id == 0x0156 || id == 0x0157 || id == 0x0197 || id == 0x0383;
}

// A property table: fixed entries first, then the complex properties' data in the entries' order.
void ReadProperties(const Record& table, ShapeDetail& detail) {
    ByteCursor entries(table.body);
    const std::size_t count = table.instance;
    if (count * 6 > table.body.size())
        return;
    std::size_t complexAt = count * 6;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint16_t opid = entries.u16le();
        std::uint32_t op = entries.u32le();
        const std::uint16_t id = opid & 0x3FFF;
        if (!(opid & 0x8000)) {
            if (id == kTableProperty && (op & kIsTable))
                detail.table = true;
            else if (id == kPictureProperty)
                detail.picture = true;
            continue;
        }
        std::uint64_t length = op;
        if (IsArrayProperty(id) && table.body.size() - complexAt >= 6) {
            ByteCursor header(table.body.substr(complexAt, 6));
            std::uint64_t elements = header.u16le();
            header.u16le(); // allocated
            std::uint64_t size = header.u16le();
            if (size == 0xFFF0)
                size = 4;
            if (length == elements * size)
                length += 6;
        }
        // Data past the table's end leaves the rest of the complex properties unknown.
        if (length > table.body.size() - complexAt)
            return;
        std::string_view data = table.body.substr(complexAt, static_cast<std::size_t>(length));
        complexAt += static_cast<std::size_t>(length);
        if (id == kDescriptionProperty) {
            Record text;
            text.body = data;
            detail.description = TextUnits(text);
            if (auto end = detail.description.find(u'\0'); end != std::u16string::npos)
                detail.description.resize(end);
        }
    }
}

std::optional<Rect> ReadRect(std::string_view body, bool anchorOrder) {
    ByteCursor c(body);
    Rect r;
    auto i32 = [&] { return static_cast<std::int64_t>(static_cast<std::int32_t>(c.u32le())); };
    auto i16 = [&] { return static_cast<std::int64_t>(static_cast<std::int16_t>(c.u16le())); };
    if (anchorOrder) {
        // A slide's anchor: top, left, right, bottom, as 16-bit values in the short form.
        const bool small = body.size() < 16;
        auto next = [&] { return small ? i16() : i32(); };
        r.top = next();
        r.left = next();
        r.right = next();
        r.bottom = next();
    } else {
        r.left = i32();
        r.top = i32();
        r.right = i32();
        r.bottom = i32();
    }
    return c.ok() ? std::optional<Rect>(r) : std::nullopt;
}

void ReadShapeRecord(const Record& part, ShapeDetail& detail) {
    switch (part.type) {
    case kClientAnchor:
        detail.clientAnchor = ReadRect(part.body, true);
        break;
    case kChildAnchor:
        detail.childAnchor = ReadRect(part.body, false);
        break;
    case kFspgr:
        detail.groupSpace = ReadRect(part.body, false);
        break;
    case kFopt:
    case kTertiaryFopt:
        ReadProperties(part, detail);
        break;
    default:
        break;
    }
}

// The text body a shape shows: its own, the slide list's through a reference, or, for a placeholder
// with neither, the slide-list text its place in the layout points to (the i-th text placeholder of
// the layout owns the i-th text). Null when the shape shows none.
std::optional<TextBody> ShapeText(const ShapeParts& shape, const std::vector<TextBody>& listTexts,
                                  const Layout& layout) {
    auto listText = [&](std::int64_t index) -> std::optional<TextBody> {
        // A reference past the slide's texts shows nothing, as in PowerPoint.
        if (index < 0 || static_cast<std::uint64_t>(index) >= listTexts.size())
            return std::nullopt;
        return listTexts[static_cast<std::size_t>(index)];
    };
    if (shape.textbox) {
        if (const Record* ref = FindChild(*shape.textbox, kOutlineTextRefAtom)) {
            ByteCursor c(ref->body);
            auto index = static_cast<std::int32_t>(c.u32le());
            return c.ok() ? listText(index) : std::nullopt;
        }
        auto own = TextBodies(*shape.textbox);
        if (!own.empty())
            return std::move(own.front());
    }
    std::int32_t position = shape.placeholderPosition.value_or(-1);
    if (position < 0 || position >= static_cast<std::int32_t>(layout.size()) ||
        !IsTextPlaceholder(layout[static_cast<std::size_t>(position)]))
        return std::nullopt;
    std::int64_t index = 0;
    for (std::int32_t i = 0; i < position; ++i)
        index += IsTextPlaceholder(layout[static_cast<std::size_t>(i)]);
    return listText(index);
}

// A slide, master or notes record read whole and checked down to its last record.
struct Container {
    Record record;
    std::unique_ptr<const std::string> bytes; // the children's bodies point into it
    std::vector<Record> children;
};

// The top-level shapes' group of a container's drawing; none when it has no drawing. The whole
// container was checked, so nothing here can fail.
std::optional<Record> ShapesGroup(const Container& c) {
    const Record* drawing = FindChild(c.children, kDrawing);
    if (!drawing)
        return std::nullopt;
    auto inDrawing = Children(drawing->body, drawing->offset + kHeaderSize);
    const Record* dg = inDrawing ? FindChild(inDrawing.value(), kDgContainer) : nullptr;
    if (!dg)
        return std::nullopt;
    auto inDg = Children(dg->body, dg->offset + kHeaderSize);
    return inDg ? Optional(FindChild(inDg.value(), kSpgrContainer)) : std::nullopt;
}

// Shapes of a drawing that the slide does not show: a group's own shape, the patriarch, deleted shapes and the
// background.
bool NotShown(const ShapeParts& shape, bool first) {
    return (first && (shape.flags & kGroupShape)) || (shape.flags & (kPatriarch | kDeleted | kBackground));
}

bool HoldsTextFrame(const ShapeParts& shape) {
    return !(shape.flags & (kGroupShape | kOleShape | kConnector)) && !shape.external && TypeHoldsText(shape.type);
}

constexpr std::uint16_t kPictureFrame = 75;

PlaceholderRole RoleOf(std::uint8_t type) {
    switch (type) {
    case 0x00:
        return PlaceholderRole::None;
    case 0x01: // master title
    case 0x0D:
    case 0x11: // vertical title
        return PlaceholderRole::Title;
    case 0x03: // master centre title
    case 0x0F:
        return PlaceholderRole::CenteredTitle;
    case 0x04: // master subtitle
    case 0x10:
        return PlaceholderRole::Subtitle;
    case 0x02: // master body
    case 0x06: // master notes body
    case 0x0C: // notes body
    case 0x0E:
    case 0x12: // vertical body
        return PlaceholderRole::Body;
    case 0x07:
        return PlaceholderRole::Date;
    case 0x08:
        return PlaceholderRole::SlideNumber;
    case 0x09:
        return PlaceholderRole::Footer;
    case 0x0A:
        return PlaceholderRole::Header;
    default:
        return PlaceholderRole::Other;
    }
}

// The master placeholder whose place a slide placeholder without an anchor takes: the main master has no centred
// title or subtitle of its own, so those fall back on its title and body.
PlaceholderRole MasterRoleFor(PlaceholderRole role) {
    if (role == PlaceholderRole::CenteredTitle)
        return PlaceholderRole::Title;
    if (role == PlaceholderRole::Subtitle)
        return PlaceholderRole::Body;
    return role;
}

// Maps a group's own coordinates onto the slide's.
struct Frame {
    bool known = true; // false below a group with no anchor or no coordinate space
    double fromX = 0, fromY = 0, toX = 0, toY = 0, scaleX = 1, scaleY = 1;

    Rect map(const Rect& r) const {
        auto x = [&](std::int64_t v) { return Round(toX + (double(v) - fromX) * scaleX); };
        auto y = [&](std::int64_t v) { return Round(toY + (double(v) - fromY) * scaleY); };
        return {x(r.left), y(r.top), x(r.right), y(r.bottom)};
    }

    // Hostile scales can take a position anywhere: it is kept where doubles still count in whole units.
    static std::int64_t Round(double v) {
        constexpr double kMax = double(std::int64_t(1) << 53);
        if (std::isnan(v))
            return 0;
        return std::llround(std::clamp(v, -kMax, kMax));
    }
};

// Where the texts of one description come from.
struct Scope {
    const std::vector<TextBody>& texts;
    const Layout& layout;
    int slide;
    const std::string& where;
};

// A shape's rectangle on the slide: a top-level shape's anchor as it is, a member's through its group.
std::optional<Rect> Placed(const ShapeDetail& detail, const Frame& frame, bool inGroup) {
    if (inGroup && detail.childAnchor)
        return frame.known ? std::optional<Rect>(frame.map(*detail.childAnchor)) : std::nullopt;
    if (detail.clientAnchor)
        return detail.clientAnchor;
    return inGroup ? std::nullopt : detail.childAnchor;
}

void SetPosition(SlideItem& item, const std::optional<Rect>& rect) {
    if (rect) {
        item.top = rect->top;
        item.left = rect->left;
    }
}

// The text a shape shows, as the shape-by-shape reads give it; a failure stays with the item.
void SetText(SlideItem& item, const ShapeParts& shape, const Scope& scope) {
    auto body = ShapeText(shape, scope.texts, scope.layout);
    if (!body)
        return;
    auto text = Render(std::move(*body), scope.slide, scope.where);
    if (text)
        item.text = std::move(text.value());
    else
        item.failure = text.failure();
}

SlideItem DescribeGroup(const Record& group, const Frame& parent, int depth, const Scope& scope);

// One member of a drawing's group; none for shapes the slide does not show.
// depth counts the groups the member is in: 0 for a slide's own shapes.
std::optional<SlideItem> DescribeMember(const Record& member, bool first, const Frame& frame, int depth,
                                        const Scope& scope) {
    if (member.type == kSpgrContainer)
        return DescribeGroup(member, frame, depth, scope);
    const bool inGroup = depth > 0;
    if (member.type != kSpContainer)
        return std::nullopt;
    ShapeDetail detail;
    auto shape = ParseShape(member, &detail);
    SlideItem item;
    if (!shape) {
        item.failure = shape.failure();
        return item;
    }
    if (NotShown(shape.value(), first))
        return std::nullopt;
    if (shape->placeholderPosition)
        item.role = RoleOf(shape->placeholderType);
    SetPosition(item, Placed(detail, frame, inGroup));
    item.hasTextFrame = HoldsTextFrame(shape.value());
    if (item.hasTextFrame) {
        item.kind = SlideItem::Kind::Shape;
        SetText(item, shape.value(), scope);
    } else if (!shape->external && !(shape->flags & (kOleShape | kGroupShape)) &&
               (shape->type == kPictureFrame || detail.picture)) {
        item.kind = SlideItem::Kind::Picture;
        item.text = Utf16ToUtf8(detail.description);
        if (item.text.size() > limits::kMaxPlaceTextBytes) {
            item.text.clear();
            item.failure = limits::Passed(RecordDamaged(limits::TooMuchPlaceText(scope.where)));
        }
    } else {
        item.kind = SlideItem::Kind::Other;
    }
    return item;
}

// A table's cells, row by row: cells of one row share their top edge, and a row reads left to right whatever
// order the shapes were saved in. Border lines hold no text and are no cells.
void GatherCells(SlideItem& table, const std::vector<Record>& members, std::size_t from, const Scope& scope) {
    struct Cell {
        std::int64_t top, left;
        std::string text;
    };
    std::vector<Cell> cells;
    constexpr std::int64_t kUnplaced = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = from; i < members.size(); ++i) {
        if (members[i].type != kSpContainer)
            continue;
        ShapeDetail detail;
        auto shape = ParseShape(members[i], &detail);
        if (!shape) {
            if (!table.failure)
                table.failure = shape.failure();
            continue;
        }
        if (NotShown(shape.value(), false) || !HoldsTextFrame(shape.value()))
            continue;
        SlideItem cell;
        SetText(cell, shape.value(), scope);
        if (cell.failure && !table.failure)
            table.failure = cell.failure;
        std::optional<Rect> at = detail.childAnchor ? detail.childAnchor : detail.clientAnchor;
        cells.push_back({at ? at->top : kUnplaced, at ? at->left : kUnplaced, std::move(cell.text)});
    }
    std::stable_sort(cells.begin(), cells.end(),
                     [](const Cell& a, const Cell& b) { return a.top != b.top ? a.top < b.top : a.left < b.left; });
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i == 0 || cells[i].top != cells[i - 1].top)
            table.cells.emplace_back();
        table.cells.back().push_back(std::move(cells[i].text));
    }
}

SlideItem DescribeGroup(const Record& group, const Frame& parent, int depth, const Scope& scope) {
    SlideItem item;
    item.kind = SlideItem::Kind::Group;
    // Groups whose records do not say they are containers escaped the check of the record tree.
    if (depth >= kMaxNesting) {
        item.failure = limits::Passed(RecordDamaged("groups nest deeper than " + std::to_string(kMaxNesting) +
                                                    " levels at offset " + std::to_string(group.offset)));
        return item;
    }
    const bool inGroup = depth > 0;
    auto members = Children(group.body, group.offset + kHeaderSize);
    if (!members) {
        item.failure = members.failure();
        return item;
    }
    ShapeDetail own;
    std::size_t from = 0;
    if (!members->empty() && members->front().type == kSpContainer) {
        auto shape = ParseShape(members->front(), &own);
        if (!shape) {
            item.failure = shape.failure();
            return item;
        }
        if (shape->flags & kGroupShape)
            from = 1;
        else
            own = {};
    }
    std::optional<Rect> rect = Placed(own, parent, inGroup);
    SetPosition(item, rect);
    Frame inner;
    inner.known = rect && own.groupSpace;
    if (inner.known) {
        const Rect& space = *own.groupSpace;
        inner.fromX = double(space.left);
        inner.fromY = double(space.top);
        inner.toX = double(rect->left);
        inner.toY = double(rect->top);
        // A group with no extent in its own coordinates keeps its members' sizes.
        if (space.right != space.left)
            inner.scaleX = (double(rect->right) - double(rect->left)) / (double(space.right) - double(space.left));
        if (space.bottom != space.top)
            inner.scaleY = (double(rect->bottom) - double(rect->top)) / (double(space.bottom) - double(space.top));
    }
    if (own.table) {
        item.kind = SlideItem::Kind::Table;
        GatherCells(item, members.value(), from, scope);
        return item;
    }
    for (std::size_t i = from; i < members->size(); ++i)
        if (auto member = DescribeMember(members.value()[i], false, inner, depth + 1, scope))
            item.members.push_back(std::move(*member));
    return item;
}

// The top-level shapes of a slide's or master's drawing, as the shape-by-shape reads count them.
Result<std::vector<SlideItem>> DescribeDrawing(const Container& container, const Scope& scope) {
    std::vector<SlideItem> items;
    std::optional<Record> group = ShapesGroup(container);
    if (!group)
        return items;
    auto members = Children(group->body, group->offset + kHeaderSize);
    if (!members)
        return members.failure();
    for (std::size_t i = 0; i < members->size(); ++i)
        if (auto item = DescribeMember(members.value()[i], i == 0, Frame{}, 0, scope))
            items.push_back(std::move(*item));
    return items;
}

constexpr std::string_view kSummaryStream = "\005SummaryInformation";

// A property the document cannot give is left empty; the system's refusals and a cancelled run still fail the read.
template <typename T>
Result<T> Unreadable(const Failure& failure) {
    if (failure.kind == FailureKind::Damaged)
        return T();
    return failure;
}

// Windows-1252's characters 0x80-0x9F; the rest of the code page is Latin-1. Unassigned bytes show as U+FFFD.
constexpr std::array<char16_t, 32> kCp1252High = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                                  0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// An 8-bit string in the property set's code page; none for a code page this reader does not know, unless
// the string is plain ASCII, which they all share.
std::optional<std::string> FromCodePage(std::string_view bytes, std::uint16_t codePage) {
    constexpr std::uint16_t kUtf8 = 65001, kWindowsLatin = 1252, kLatin1 = 28591;
    std::string out;
    if (codePage == kUtf8) {
        for (std::size_t i = 0; i < bytes.size();)
            AppendUtf8(out, DecodeUtf8(bytes, i));
        return out;
    }
    for (char ch : bytes) {
        auto b = static_cast<unsigned char>(ch);
        if (b < 0x80)
            out += ch;
        else if (codePage == kWindowsLatin && b < 0xA0)
            AppendUtf8(out, kCp1252High[b - 0x80]);
        else if (codePage == kWindowsLatin || codePage == kLatin1)
            AppendUtf8(out, b);
        else
            return std::nullopt;
    }
    return out;
}

std::string TrimSpace(std::string text) {
    constexpr const char* kSpace = " \t\r\n\v\f";
    std::size_t end = text.find_last_not_of(kSpace);
    if (end == std::string::npos)
        return std::string();
    text.erase(end + 1);
    text.erase(0, text.find_first_not_of(kSpace));
    return text;
}

// The title, author and creation day of a SummaryInformation property set stream; each empty when the set has none.
// A set that cannot be found fails as damaged; a property of another type, in a code page not known here or
// running past the stream's end is left empty, and the others are still read.
Result<DocumentProperties> SummaryProperties(CfbStream& stream) {
    constexpr std::uint32_t kCodePageId = 1, kTitleId = 2, kAuthorId = 4, kCreatedId = 12;
    constexpr std::uint16_t kShort = 0x0002, kString = 0x001E, kWideString = 0x001F, kFileTime = 0x0040, kUtf16 = 1200;
    static constexpr unsigned char kSummaryFormat[16] = {0xE0, 0x85, 0x9F, 0xF2, 0xF9, 0x4F, 0x68, 0x10,
                                                         0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9};
    auto broken = [](const std::string& detail) { return damaged("SummaryInformation: " + detail); };
    const std::uint64_t size = stream.size();
    if (size < 48)
        return broken("the property set stream is cut short");
    auto head = stream.read(0, 48);
    if (!head)
        return head.failure();
    ByteCursor c(head.value());
    if (c.u16le() != 0xFFFE)
        return broken("not a property set stream");
    c.skip(2 + 4 + 16); // version, system, class id
    if (c.u32le() == 0)
        return DocumentProperties();
    std::string_view format = c.bytes(16);
    const std::uint64_t set = c.u32le();
    if (format != std::string_view(reinterpret_cast<const char*>(kSummaryFormat), 16))
        return broken("the first property set is not the summary information");
    if (set > size || size - set < 8)
        return broken("the property set lies past the stream's end");
    auto setHead = stream.read(set, 8);
    if (!setHead)
        return setHead.failure();
    ByteCursor h(setHead.value());
    h.u32le(); // the set's size
    const std::uint64_t count = h.u32le();
    if (count > (size - set - 8) / 8)
        return broken("the property set lists more properties than it holds");
    auto table = stream.read(set + 8, static_cast<std::size_t>(count * 8));
    if (!table)
        return table.failure();
    std::optional<std::uint64_t> titleAt, authorAt, createdAt, codePageAt;
    ByteCursor t(table.value());
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint32_t id = t.u32le();
        std::uint64_t at = set + t.u32le();
        std::optional<std::uint64_t>* slot = id == kTitleId      ? &titleAt
                                             : id == kAuthorId   ? &authorAt
                                             : id == kCreatedId  ? &createdAt
                                             : id == kCodePageId ? &codePageAt
                                                                 : nullptr;
        if (slot && !*slot)
            *slot = at;
    }
    auto value = [&](std::uint64_t at) -> Result<std::string> {
        if (at > size || size - at < 8)
            return broken("a property lies past the stream's end");
        return stream.read(at, 8);
    };
    std::uint16_t codePage = 1252;
    if (codePageAt) {
        auto v = value(*codePageAt);
        if (!v)
            return v.failure();
        ByteCursor p(v.value());
        if (p.u16le() == kShort) {
            p.skip(2);
            codePage = p.u16le();
        }
    }
    auto text = [&](std::optional<std::uint64_t> at, const std::string& what) -> Result<std::string> {
        if (!at)
            return std::string();
        auto v = value(*at);
        if (!v)
            return v.failure();
        ByteCursor p(v.value());
        const std::uint16_t type = p.u16le();
        p.skip(2);
        const std::uint64_t length = p.u32le();
        if (type != kString && type != kWideString)
            return std::string();
        const std::uint64_t bytes = type == kWideString ? length * 2 : length;
        // A length past the stream's end is damage, whatever its size.
        if (bytes > size - *at - 8)
            return broken(what + " runs past the stream's end");
        if (bytes > limits::kMaxPlaceTextBytes)
            return limits::Passed(broken(limits::TooMuchPlaceText(what)));
        auto data = stream.read(*at + 8, static_cast<std::size_t>(bytes));
        if (!data)
            return data.failure();
        std::string out;
        if (type == kWideString || codePage == kUtf16) {
            Record units;
            units.body = data.value();
            std::u16string wide = TextUnits(units);
            wide.resize(std::min(wide.size(), wide.find(u'\0')));
            out = Utf16ToUtf8(wide);
        } else {
            std::string_view narrow = data.value();
            narrow = narrow.substr(0, std::min(narrow.size(), narrow.find('\0')));
            auto converted = FromCodePage(narrow, codePage);
            if (!converted)
                return std::string();
            out = std::move(*converted);
        }
        return TrimSpace(std::move(out));
    };
    auto day = [&](std::optional<std::uint64_t> at) -> Result<std::string> {
        if (!at)
            return std::string();
        if (*at > size || size - *at < 12)
            return broken("the creation time runs past the stream's end");
        auto v = stream.read(*at, 12);
        if (!v)
            return v.failure();
        ByteCursor p(v.value());
        if (p.u16le() != kFileTime)
            return std::string();
        p.skip(2);
        const std::uint64_t low = p.u32le();
        return FileTimeDay(static_cast<std::uint64_t>(p.u32le()) << 32 | low);
    };
    auto readable = [](Result<std::string> read) { return read ? read : Unreadable<std::string>(read.failure()); };
    auto title = readable(text(titleAt, "the title"));
    auto author = readable(text(authorAt, "the author"));
    auto created = readable(day(createdAt));
    for (const auto* read : {&title, &author, &created})
        if (!*read)
            return read->failure();
    return DocumentProperties{std::move(title.value()), std::move(author.value()), std::move(created.value())};
}

class PptPresentation final : public ShapeListPresentation {
public:
    PptPresentation(std::unique_ptr<CompoundFile> file, std::unique_ptr<CfbStream> doc, DocumentIndex index)
        : m_file(std::move(file)), m_doc(std::move(doc)), m_index(std::move(index)) {}

    Result<SlideDescription> describeSlide(int n) override {
        auto count = slideCount();
        if (!count)
            return count.failure();
        if (n < 1 || n > count.value()) {
            // The failure every read of a missing slide gives.
            auto missing = shapeCount(n);
            if (!missing)
                return missing.failure();
            return fail(FailureKind::Unexpected, "Slide " + std::to_string(n) + " does not exist");
        }
        return Guarded([&] { return describeWhole(n); });
    }

protected:
    Result<int> countSlides() override { return static_cast<int>(m_index.slides.size()); }

    Result<std::vector<ShapeInfo>> readSlide(int n) override {
        const std::string where = "slide " + std::to_string(static_cast<std::uint64_t>(n));
        auto source = loadSlide(n, where);
        if (!source)
            return source.failure();

        std::vector<ShapeInfo> shapes;
        std::optional<Record> group = ShapesGroup(source->container);
        if (!group)
            return shapes;
        auto members = Children(group->body, group->offset + kHeaderSize);
        if (!members)
            return members.failure();
        for (std::size_t i = 0; i < members->size(); ++i) {
            const Record& member = members.value()[i];
            if (member.type == kSpgrContainer) {
                shapes.push_back({}); // a group is one shape; the text inside it is not gathered
                continue;
            }
            if (member.type != kSpContainer)
                continue;
            auto shape = ParseShape(member);
            if (!shape)
                return shape.failure();
            if (NotShown(shape.value(), i == 0))
                continue;
            ShapeInfo info;
            info.hasTextFrame = HoldsTextFrame(shape.value());
            if (info.hasTextFrame) {
                if (auto body = ShapeText(shape.value(), source->texts, source->layout)) {
                    auto text = Render(std::move(*body), n, where);
                    if (!text)
                        return text.failure();
                    info.text = std::move(text.value());
                }
            }
            shapes.push_back(std::move(info));
        }
        return shapes;
    }

    // The first non-empty of: the slide set's header, the slide master's header placeholder, the notes
    // set's header, the notes master's header placeholder. PowerPoint keeps headers with notes and handouts.
    Result<std::string> readHeader() override {
        auto text = documentString(m_index.slideHeadersFooters, kHeaderString, "the slide header and footer");
        if (!text || !text->empty())
            return text;
        auto master = mainMaster();
        if (!master)
            return master.failure();
        if (master.value()) {
            text = placeholderText(*master.value(), kMasterHeader, "the slide master");
            if (!text || !text->empty())
                return text;
        }
        text = documentString(m_index.notesHeadersFooters, kHeaderString, "the notes header and footer");
        if (!text || !text->empty())
            return text;
        if (m_index.notesMasterId == 0)
            return std::string();
        auto notes = load(m_index.notesMasterId, kNotes, "the notes master");
        if (!notes)
            return notes.failure();
        return placeholderText(notes.value(), kMasterHeader, "the notes master");
    }

    // The first non-empty of: the slide master's own header/footer set, the document's slide set (older
    // files keep it only there), the slide master's footer placeholder (newer files type it there).
    Result<std::string> readFooter() override {
        auto master = mainMaster();
        if (!master)
            return master.failure();
        if (master.value()) {
            if (const Record* set = FindChild(master.value()->children, kHeadersFooters)) {
                auto text = setString(set->body, set->offset, kFooterString, "the slide master");
                if (!text || !text->empty())
                    return text;
            }
        }
        auto text = documentString(m_index.slideHeadersFooters, kFooterString, "the slide header and footer");
        if (!text || !text->empty() || !master.value())
            return text;
        return placeholderText(*master.value(), kMasterFooter, "the slide master");
    }

    Result<DocumentProperties> readDocumentProperties() override {
        if (!m_properties) {
            // Only the system's refusals and a cancelled run fail it, and the next read tries again.
            auto properties = readProperties();
            if (!properties)
                return properties.failure();
            m_properties = std::move(properties.value());
        }
        return *m_properties;
    }

    void release() override {
        m_properties.reset();
        m_master.reset();
        m_doc.reset();
        m_file.reset();
    }

private:
    // A slide's records and what its text placeholders and master objects depend on.
    struct SlideSource {
        Container container;
        Layout layout{};
        bool followsMaster = true; // shows the master's own shapes
        std::vector<TextBody> texts;
    };

    Result<SlideSource> loadSlide(int n, const std::string& where) {
        const SlideEntry& entry = m_index.slides[static_cast<std::size_t>(n - 1)];
        auto slide = load(entry.persistId, kSlide, where);
        if (!slide)
            return slide.failure();
        SlideSource source{std::move(slide.value()), {}, true, {}};
        if (const Record* atom = FindChild(source.container.children, kSlideAtom)) {
            ByteCursor c(atom->body);
            c.skip(4); // layout geometry
            for (auto& t : source.layout)
                t = c.u8();
            if (!c.ok())
                source.layout.fill(0);
            c.skip(8); // master and notes ids
            std::uint16_t flags = c.u16le();
            if (c.ok())
                source.followsMaster = (flags & kFollowsMasterObjects) != 0;
        }
        auto texts = slideListTexts(entry, where);
        if (!texts)
            return texts.failure();
        source.texts = std::move(texts.value());
        return source;
    }

    Result<SlideDescription> describeWhole(int n) {
        const std::string where = "slide " + std::to_string(static_cast<std::uint64_t>(n));
        auto source = loadSlide(n, where);
        if (!source)
            return source.failure();
        SlideDescription d;
        auto items = DescribeDrawing(source->container, Scope{source->texts, source->layout, n, where});
        if (!items)
            return items.failure();
        d.items = std::move(items.value());
        const bool unplaced = std::any_of(d.items.begin(), d.items.end(), [](const SlideItem& item) {
            return item.role != PlaceholderRole::None && !item.top;
        });
        if (!source->followsMaster && !unplaced)
            return d;
        auto master = mainMaster();
        if (!master)
            return master.failure();
        if (!master.value())
            return d;
        // The master's own text shows on every slide; slide numbers on it are the slide's.
        const std::vector<TextBody> noTexts;
        const Layout noLayout{};
        const std::string masterWhere = "the slide master";
        auto masterItems = DescribeDrawing(*master.value(), Scope{noTexts, noLayout, n, masterWhere});
        if (!masterItems)
            return masterItems.failure();
        for (SlideItem& item : d.items) {
            if (item.role == PlaceholderRole::None || item.top)
                continue;
            const PlaceholderRole want = MasterRoleFor(item.role);
            for (const SlideItem& m : masterItems.value()) {
                if (m.role == want && m.top) {
                    item.top = m.top;
                    item.left = m.left;
                    break;
                }
            }
        }
        if (!source->followsMaster)
            return d;
        for (SlideItem& m : masterItems.value()) {
            if (m.role != PlaceholderRole::None)
                continue;
            const bool shows = m.kind == SlideItem::Kind::Group || m.kind == SlideItem::Kind::Table ||
                               m.kind == SlideItem::Kind::Picture || (m.hasTextFrame && (!m.text.empty() || m.failure));
            if (shows)
                d.inherited.push_back(std::move(m));
        }
        return d;
    }

    // The properties of the SummaryInformation property set; empty when the stream is missing or cannot be made
    // sense of, since they are a nicety the presentation can do without.
    Result<DocumentProperties> readProperties() {
        if (!m_file->hasStream(kSummaryStream))
            return DocumentProperties();
        auto stream = m_file->openStream(kSummaryStream);
        if (!stream)
            return Unreadable<DocumentProperties>(stream.failure());
        auto properties = SummaryProperties(*stream.value());
        if (!properties)
            return Unreadable<DocumentProperties>(properties.failure());
        return properties;
    }

    // The container that the persist directory gives for an id, of the expected type, read and checked.
    Result<Container> load(std::uint32_t persistId, std::uint16_t type, const std::string& what) {
        auto it = m_index.persist.find(persistId);
        if (it == m_index.persist.end())
            return RecordDamaged(what + ": persist object " + std::to_string(persistId) +
                                 " is not in the persist directory");
        auto r = ReadRecordAt(*m_doc, it->second, m_doc->size());
        if (!r)
            return r.failure();
        if (r->type != type)
            return RecordDamaged(what + ": the record at offset " + std::to_string(it->second) +
                                 " is not of the expected kind");
        auto body = ReadBody(*m_doc, r.value(), what);
        if (!body)
            return body.failure();
        Container c{r.value(), std::make_unique<const std::string>(std::move(body.value())), {}};
        const std::uint64_t base = r->offset + kHeaderSize;
        if (Status s = CheckRecordTree(*c.bytes, base); !s)
            return s.failure();
        auto children = Children(*c.bytes, base);
        if (!children)
            return children.failure();
        c.children = std::move(children.value());
        return c;
    }

    // The texts of the slide list that follow the slide's entry, one per text header.
    Result<std::vector<TextBody>> slideListTexts(const SlideEntry& entry, const std::string& where) {
        if (entry.textEnd <= entry.textBegin)
            return std::vector<TextBody>();
        Record range;
        range.offset = entry.textBegin - kHeaderSize;
        range.length = static_cast<std::uint32_t>(
            std::min<std::uint64_t>(entry.textEnd - entry.textBegin, std::uint64_t(limits::kMaxPartBytes) + 1));
        auto bytes = ReadBody(*m_doc, range, where + ": the slide list text");
        if (!bytes)
            return bytes.failure();
        auto records = Children(bytes.value(), entry.textBegin);
        if (!records)
            return records.failure();
        return TextBodies(records.value());
    }

    // The first main master of the master list (title masters are skipped), read once.
    Result<const Container*> mainMaster() {
        if (m_masterLooked)
            return m_master.get();
        if (m_index.masterList) {
            const Record& list = *m_index.masterList;
            auto entries = ReadChildrenAt(*m_doc, list.offset + kHeaderSize, list.end());
            if (!entries)
                return entries.failure();
            for (const Record& e : entries.value()) {
                if (e.type != kSlidePersistAtom)
                    continue;
                auto id = m_doc->read(e.offset + kHeaderSize, std::min<std::uint32_t>(e.length, 4));
                if (!id)
                    return id.failure();
                ByteCursor c(id.value());
                std::uint32_t persistId = c.u32le();
                auto it = m_index.persist.find(persistId);
                if (!c.ok() || it == m_index.persist.end())
                    continue;
                auto head = ReadRecordAt(*m_doc, it->second, m_doc->size());
                if (!head)
                    return head.failure();
                if (head->type != kMainMaster)
                    continue;
                auto master = load(persistId, kMainMaster, "the slide master");
                if (!master)
                    return master.failure();
                m_master = std::make_unique<Container>(std::move(master.value()));
                break;
            }
        }
        m_masterLooked = true;
        return m_master.get();
    }

    // One string of a header/footer set held in memory; empty when absent or a stand-in.
    static Result<std::string> setString(std::string_view body, std::uint64_t offset, int which,
                                         const std::string& what) {
        auto items = Children(body, offset + kHeaderSize);
        if (!items)
            return items.failure();
        const Record* string = FindChild(items.value(), kCString, which);
        if (!string)
            return std::string();
        auto text = Render(TextBody{TextUnits(*string), {}}, 0, what);
        if (text && IsStandInText(text.value()))
            return std::string();
        return text;
    }

    // One string of a header/footer set of the document record.
    Result<std::string> documentString(const std::optional<Record>& set, int which, const std::string& what) {
        if (!set)
            return std::string();
        auto body = ReadBody(*m_doc, *set, what);
        if (!body)
            return body.failure();
        return setString(body.value(), set->offset, which, what);
    }

    // The text of a master's placeholder of the given type; empty when it has none or shows a stand-in.
    static Result<std::string> placeholderText(const Container& master, std::uint8_t type, const std::string& what) {
        std::optional<Record> group = ShapesGroup(master);
        if (!group)
            return std::string();
        auto members = Children(group->body, group->offset + kHeaderSize);
        if (!members)
            return members.failure();
        for (const Record& member : members.value()) {
            if (member.type != kSpContainer)
                continue;
            auto shape = ParseShape(member);
            if (!shape)
                return shape.failure();
            if (!shape->placeholderPosition || shape->placeholderType != type || !shape->textbox)
                continue;
            auto bodies = TextBodies(*shape->textbox);
            if (bodies.empty())
                return std::string();
            auto text = Render(std::move(bodies.front()), 0, what);
            if (text && IsStandInText(text.value()))
                return std::string();
            return text;
        }
        return std::string();
    }

    std::unique_ptr<CompoundFile> m_file;
    std::unique_ptr<CfbStream> m_doc;
    DocumentIndex m_index;
    bool m_masterLooked = false;
    std::unique_ptr<Container> m_master;
    std::optional<DocumentProperties> m_properties; // once read
};

// The offset of the latest saved edit, from the Current User stream.
Result<std::uint32_t> CurrentEditOffset(CompoundFile& file) {
    if (!file.hasStream("Current User"))
        return damaged("the Current User stream is missing");
    auto user = file.openStream("Current User");
    if (!user)
        return user.failure();
    auto bytes = user.value()->read(0, static_cast<std::size_t>(std::min<std::uint64_t>(user.value()->size(), 20)));
    if (!bytes)
        return bytes.failure();
    ByteCursor c(bytes.value());
    c.u16le();
    std::uint16_t type = c.u16le();
    c.u32le(); // record length
    c.u32le(); // size of the fixed part
    std::uint32_t token = c.u32le();
    std::uint32_t offset = c.u32le();
    if (!c.ok() || type != kCurrentUserAtom) {
        // PowerPoint 95 wrote a Current User stream of its own kind beside this directory stream.
        if (file.hasStream("PersistentStorage Directory"))
            return fail(FailureKind::TooOld, kOldFormat);
        return damaged("Current User: the current user record is missing or cut short");
    }
    if (token == kHeaderTokenEncrypted)
        return PasswordProtected();
    return offset;
}

struct UserEdit {
    std::uint32_t lastEdit = 0;
    std::uint32_t persistDirectory = 0;
    std::uint32_t documentId = 0;
    std::optional<std::uint32_t> cryptSessionId;
};

Result<UserEdit> ReadUserEdit(CfbStream& doc, std::uint64_t offset) {
    auto r = ReadRecordAt(doc, offset, doc.size());
    if (!r)
        return r.failure();
    if (r->type != kUserEditAtom || r->length < kUserEditLength)
        return RecordDamaged("no saved-edit record at offset " + std::to_string(offset));
    auto body = doc.read(offset + kHeaderSize, std::min(r->length, kUserEditLengthWithCrypt));
    if (!body)
        return body.failure();
    ByteCursor c(body.value());
    UserEdit edit;
    c.u32le(); // last slide viewed
    c.u32le(); // versions
    edit.lastEdit = c.u32le();
    edit.persistDirectory = c.u32le();
    edit.documentId = c.u32le();
    c.u32le(); // persist id seed
    c.u32le(); // last view, unused
    if (r->length >= kUserEditLengthWithCrypt)
        edit.cryptSessionId = c.u32le();
    return edit;
}

// Adds the entries of a persist directory that a later edit has not already given. bytesRead counts the
// directories' bytes so far: honest directories are separate records, so together they fit in the stream.
Status MergePersistDirectory(CfbStream& doc, std::uint64_t offset, PersistMap& persist, std::uint64_t& bytesRead,
                             PptReadCounts* counts) {
    auto r = ReadRecordAt(doc, offset, doc.size());
    if (!r)
        return r.failure();
    if (r->type != kPersistDirectoryAtom)
        return RecordDamaged("no persist directory at offset " + std::to_string(offset));
    bytesRead += r->length;
    if (bytesRead > doc.size())
        return RecordDamaged("the persist directories overlap (they hold more bytes than the stream)");
    auto body = ReadBody(doc, r.value(), "the persist directory at offset " + std::to_string(offset));
    if (!body)
        return body.failure();
    if (counts)
        ++counts->persistDirectories;
    ByteCursor c(body.value());
    while (c.has(4)) {
        if (doc.cancelled())
            return ReadCancelled();
        std::uint32_t head = c.u32le();
        std::uint32_t first = head & 0xFFFFF;
        std::uint32_t count = head >> 20;
        // LibreOffice writes all objects as one run and lets counts past 4095 overflow the 12-bit field;
        // a run whose overflowed count lands exactly on the end of the directory is taken whole.
        if (std::size_t rest = c.left() / 4; count < rest && c.left() % 4 == 0 && (rest - count) % 4096 == 0)
            count = static_cast<std::uint32_t>(rest);
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint32_t at = c.u32le();
            if (!c.ok())
                return RecordDamaged("the persist directory at offset " + std::to_string(offset) + " is cut short");
            persist.try_emplace(first + i, at);
            if (persist.size() > limits::kMaxPersistObjects)
                return limits::Passed(RecordDamaged("the persist directories give more than " +
                                                    std::to_string(limits::kMaxPersistObjects) + " objects"));
        }
    }
    return {};
}

// The edits the walk from the Current User stream left out, newest first. Offsets to previous edits are all a
// stream has to chain its edits, so once one is damaged the older edits are found only among the stream's
// top-level records, read one header at a time from the start up to the first that does not fit. The walk is
// linear in the stream and stops when the edits would pass the same bound as the chain's.
Result<std::vector<std::uint64_t>> UnreachedEdits(CfbStream& doc, const std::unordered_set<std::uint64_t>& seen) {
    std::vector<std::uint64_t> edits;
    for (std::uint64_t at = 0; doc.size() - at >= kHeaderSize;) {
        if (doc.cancelled())
            return ReadCancelled();
        auto r = ReadRecordAt(doc, at, doc.size());
        if (!r)
            break;
        if (r->type == kUserEditAtom && r->length >= kUserEditLength && !seen.count(at)) {
            if (seen.size() + edits.size() >= kMaxEdits)
                return limits::Passed(
                    RecordDamaged("the chain of saved edits is longer than " + std::to_string(kMaxEdits)));
            edits.push_back(at);
        }
        at = r->end();
    }
    // Fast saves append, so the later an edit lies in the stream the newer it is.
    std::reverse(edits.begin(), edits.end());
    return edits;
}

// Fills the ids the chain left out from the persist directories of the edits it did not reach, newest first.
// The chain's own entries stay, and the directories count against the same bytes and objects as the chain's.
Status MergeUnreachedEdits(CfbStream& doc, DocumentIndex& index, const std::unordered_set<std::uint64_t>& seen,
                           std::unordered_set<std::uint64_t>& directories, std::uint64_t& directoryBytes,
                           PptReadCounts* counts) {
    auto edits = UnreachedEdits(doc, seen);
    if (!edits)
        return edits.failure();
    for (std::uint64_t at : edits.value()) {
        auto edit = ReadUserEdit(doc, at);
        if (!edit)
            return edit.failure();
        if (directories.insert(edit->persistDirectory).second)
            if (Status s = MergePersistDirectory(doc, edit->persistDirectory, index.persist, directoryBytes, counts);
                !s)
                return s.failure();
    }
    return {};
}

Result<DocumentIndex> IndexDocument(CompoundFile& file, CfbStream& doc, PptReadCounts* counts) {
    auto current = CurrentEditOffset(file);
    if (!current)
        return current.failure();

    DocumentIndex index;
    std::optional<UserEdit> latest;
    std::unordered_set<std::uint64_t> seen, directories;
    std::uint64_t directoryBytes = 0;
    // Each fast save appends an edit whose persist directory overrides those of the older edits. A chain that
    // comes back to an edit already read is read up to there, as other readers do; a directory shared by
    // several edits adds nothing the second time, since the newer edit's entries win anyway.
    for (std::uint64_t at = current.value();;) {
        if (doc.cancelled())
            return ReadCancelled();
        if (!seen.insert(at).second)
            break;
        if (seen.size() > kMaxEdits)
            return limits::Passed(
                RecordDamaged("the chain of saved edits is longer than " + std::to_string(kMaxEdits)));
        auto edit = ReadUserEdit(doc, at);
        if (!edit)
            return edit.failure();
        if (!latest)
            latest = edit.value();
        if (directories.insert(edit->persistDirectory).second)
            if (Status s = MergePersistDirectory(doc, edit->persistDirectory, index.persist, directoryBytes, counts);
                !s)
                return s.failure();
        if (edit->lastEdit == 0)
            break;
        at = edit->lastEdit;
    }
    // A chain that lost its link to older edits (one naming itself as its previous, say) lacks objects that
    // only those gave; they are looked for once, and only when an object the document needs is missing.
    bool lookedFurther = false;
    auto lookFurther = [&]() -> Status {
        if (lookedFurther)
            return {};
        lookedFurther = true;
        return MergeUnreachedEdits(doc, index, seen, directories, directoryBytes, counts);
    };
    if (!index.persist.count(latest->documentId))
        if (Status s = lookFurther(); !s)
            return s.failure();

    if (latest->cryptSessionId) {
        auto it = index.persist.find(*latest->cryptSessionId);
        if (it != index.persist.end()) {
            auto r = ReadRecordAt(doc, it->second, doc.size());
            if (r && r->type == kCryptSession10Container)
                return PasswordProtected();
        }
    }

    auto it = index.persist.find(latest->documentId);
    if (it == index.persist.end())
        return RecordDamaged("the document record is not in the persist directory");
    auto document = ReadRecordAt(doc, it->second, doc.size());
    if (!document)
        return document.failure();
    if (document->type != kDocument)
        return RecordDamaged("the record at offset " + std::to_string(it->second) + " is not the document record");
    auto parts = ReadChildrenAt(doc, document->offset + kHeaderSize, document->end());
    if (!parts)
        return parts.failure();
    index.masterList = Optional(FindChild(parts.value(), kSlideListWithText, kMasterList));
    index.slideHeadersFooters = Optional(FindChild(parts.value(), kHeadersFooters, kSlideHeadersFooters));
    index.notesHeadersFooters = Optional(FindChild(parts.value(), kHeadersFooters, kNotesHeadersFooters));
    if (const Record* atom = FindChild(parts.value(), kDocumentAtom)) {
        auto bytes = doc.read(atom->offset + kHeaderSize, std::min<std::uint32_t>(atom->length, 28));
        if (!bytes)
            return bytes.failure();
        ByteCursor c(bytes.value());
        c.skip(24); // slide and notes sizes, zoom
        index.notesMasterId = c.ok() ? c.u32le() : 0;
    }

    // The slide list gives the slides in presentation order, each followed by its placeholders' texts.
    if (const Record* list = FindChild(parts.value(), kSlideListWithText, kSlideList)) {
        auto entries = ReadChildrenAt(doc, list->offset + kHeaderSize, list->end());
        if (!entries)
            return entries.failure();
        for (const Record& e : entries.value()) {
            if (e.type == kSlidePersistAtom) {
                auto id = doc.read(e.offset + kHeaderSize, std::min<std::uint32_t>(e.length, 4));
                if (!id)
                    return id.failure();
                ByteCursor c(id.value());
                SlideEntry slide;
                slide.persistId = c.u32le();
                if (!c.ok())
                    return RecordDamaged("the slide list entry at offset " + std::to_string(e.offset) +
                                         " is cut short");
                slide.textBegin = slide.textEnd = e.end();
                index.slides.push_back(slide);
            } else if (!index.slides.empty()) {
                index.slides.back().textEnd = e.end();
            }
        }
    }
    const bool missing = (index.notesMasterId != 0 && !index.persist.count(index.notesMasterId)) ||
                         std::any_of(index.slides.begin(), index.slides.end(),
                                     [&](const SlideEntry& slide) { return !index.persist.count(slide.persistId); });
    if (missing)
        if (Status s = lookFurther(); !s)
            return s.failure();
    return index;
}

} // namespace

Result<std::unique_ptr<Presentation>> OpenPptPresentation(UniqueFd fd, const CancelToken& cancel, PptReadCounts* counts,
                                                          const HeldBytes& whole) {
    auto file = CompoundFile::open(std::move(fd), cancel, whole);
    if (!file)
        return file.failure();
    CompoundFile& cfb = *file.value();
    // Office keeps an encrypted OOXML package in a compound file under these two streams.
    if (cfb.hasStream("EncryptionInfo") && cfb.hasStream("EncryptedPackage"))
        return PasswordProtected();
    if (!cfb.hasStream("PowerPoint Document")) {
        // PowerPoint 4.0 kept its presentation in a stream of this name.
        if (cfb.hasStream("PP40"))
            return fail(FailureKind::TooOld, kOldFormat);
        return NotAPresentation();
    }
    auto doc = cfb.openStream("PowerPoint Document");
    if (!doc)
        return doc.failure();
    auto index = IndexDocument(cfb, *doc.value(), counts);
    if (!index)
        return index.failure();
    return std::unique_ptr<Presentation>(
        new PptPresentation(std::move(file.value()), std::move(doc.value()), std::move(index.value())));
}

} // namespace deckwright
