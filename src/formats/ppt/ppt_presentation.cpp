// Binary PowerPoint: current user, saved-edit chain and persist directory, slide list, slide drawings, headers/footers.
#include "formats/ppt/ppt_presentation.h"

#include "base/limits.h"
#include "formats/byte_cursor.h"
#include "formats/ppt/compound_file.h"
#include "formats/ppt/ppt_records.h"
#include "formats/shape_list_presentation.h"
#include "formats/stand_in_text.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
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

// What a shape container says about the shape.
struct ShapeParts {
    std::uint16_t type = 0;
    std::uint32_t flags = 0;
    bool external = false; // an OLE object, a movie or a sound
    std::optional<std::int32_t> placeholderPosition;
    std::uint8_t placeholderType = 0;
    std::optional<std::vector<Record>> textbox; // the client text box's records
};

Result<ShapeParts> ParseShape(const Record& container) {
    auto parts = Children(container.body, container.offset + kHeaderSize);
    if (!parts)
        return parts.failure();
    ShapeParts shape;
    for (const Record& part : parts.value()) {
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

class PptPresentation final : public ShapeListPresentation {
public:
    PptPresentation(std::unique_ptr<CompoundFile> file, std::unique_ptr<CfbStream> doc, DocumentIndex index)
        : m_file(std::move(file)), m_doc(std::move(doc)), m_index(std::move(index)) {}

protected:
    Result<int> countSlides() override { return static_cast<int>(m_index.slides.size()); }

    Result<std::vector<ShapeInfo>> readSlide(int n) override {
        const SlideEntry& entry = m_index.slides[static_cast<std::size_t>(n - 1)];
        const std::string where = "slide " + std::to_string(static_cast<std::uint64_t>(n));
        auto slide = load(entry.persistId, kSlide, where);
        if (!slide)
            return slide.failure();
        Layout layout{};
        if (const Record* atom = FindChild(slide->children, kSlideAtom)) {
            ByteCursor c(atom->body);
            c.skip(4); // layout geometry
            for (auto& t : layout)
                t = c.u8();
            if (!c.ok())
                layout.fill(0);
        }
        auto texts = slideListTexts(entry, where);
        if (!texts)
            return texts.failure();

        std::vector<ShapeInfo> shapes;
        std::optional<Record> group = ShapesGroup(slide.value());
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
            // The group's first shape describes the group itself.
            if ((i == 0 && (shape->flags & kGroupShape)) || (shape->flags & (kPatriarch | kDeleted | kBackground)))
                continue;
            ShapeInfo info;
            info.hasTextFrame = !(shape->flags & (kGroupShape | kOleShape | kConnector)) && !shape->external &&
                                TypeHoldsText(shape->type);
            if (info.hasTextFrame) {
                if (auto body = ShapeText(shape.value(), texts.value(), layout)) {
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

    void release() override {
        m_master.reset();
        m_doc.reset();
        m_file.reset();
    }

private:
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
    return index;
}

} // namespace

Result<std::unique_ptr<Presentation>> OpenPptPresentation(UniqueFd fd, const CancelToken& cancel,
                                                          PptReadCounts* counts) {
    auto file = CompoundFile::open(std::move(fd), cancel);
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
