// Test fixtures: compound files and binary PowerPoint documents built in memory, open to damage before use.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace deckwright::test {

inline constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
inline constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;

void PutU16(std::string& bytes, std::size_t offset, std::uint16_t value);
void PutU32(std::string& bytes, std::size_t offset, std::uint32_t value);
std::string U16(std::uint16_t value);
std::string U32(std::uint32_t value);

struct CfbStreamSpec {
    std::string name;
    std::string data;
};

// A version-3 compound file (512-byte sectors) with the given streams in its root storage. Streams
// under 4096 bytes go to the mini stream, as writers do. Sectors in order: FAT, directory, mini FAT,
// mini stream, then each large stream; the root's children hang as a chain of right siblings.
class CfbImage {
public:
    explicit CfbImage(const std::vector<CfbStreamSpec>& streams);

    std::string& bytes() { return m_bytes; }
    void save(const std::string& path) const;

    // Directory fields of an entry, by their offset inside the 128-byte entry.
    static constexpr std::size_t kLeft = 68, kRight = 72, kChild = 76, kStart = 116, kSize = 120;

    std::uint32_t entry(const std::string& stream) const; // directory index; the root is 0
    std::uint32_t start(const std::string& stream) const; // first sector, or first mini sector
    std::uint32_t directorySector() const { return m_directory; }
    std::uint32_t sectorCount() const;
    std::size_t sectorOffset(std::uint32_t sector) const { return 512 + std::size_t(sector) * 512; }

    std::uint32_t fat(std::uint32_t sector) const;
    void setFat(std::uint32_t sector, std::uint32_t next);
    void setMiniFat(std::uint32_t miniSector, std::uint32_t next);
    void setEntry(std::uint32_t entry, std::size_t field, std::uint32_t value);
    void setHeader(std::size_t offset, std::uint32_t value) { PutU32(m_bytes, offset, value); }
    // Appends empty sectors, for damage that needs a bigger file.
    void grow(std::uint32_t sectors);

private:
    std::string m_bytes;
    std::vector<std::string> m_names;
    std::vector<std::uint32_t> m_starts;
    std::uint32_t m_directory = 0;
    std::uint32_t m_miniFat = 0;
};

// Shape types and shape flags of the drawing records.
inline constexpr std::uint16_t kRectangle = 1, kLineShape = 20, kConnectorShape = 32, kPictureFrame = 75,
                               kWordArt = 136, kTextBoxShape = 202;
inline constexpr std::uint32_t kPlainShape = 0xA00; // has an anchor and a shape type
inline constexpr std::uint32_t kOleFlag = 0x010, kConnectorFlag = 0x100, kDeletedFlag = 0x008;

// Binary PowerPoint records.
std::string Atom(std::uint16_t type, const std::string& body, std::uint16_t instance = 0, std::uint16_t version = 0);
std::string Container(std::uint16_t type, const std::vector<std::string>& children, std::uint16_t instance = 0);
// Text atoms: UTF-16 characters, and 8-bit characters (code points up to 255).
std::string TextChars(const std::u16string& text);
std::string TextBytes(const std::string& latin1);
std::string Utf16(const std::u16string& text);
// A header/footer string: instance 1 header, 2 footer.
std::string CString(const std::u16string& text, std::uint16_t instance);
// A text body as a client text box or the slide list holds it.
std::string TextBody(const std::u16string& text, std::uint32_t textType = 4);

// A shape container: its kind and flags, then client data and client text box records (already
// wrapped or empty for none).
std::string ShapeContainer(std::uint16_t shapeType, std::uint32_t flags, const std::string& clientData = "",
                           const std::string& clientTextbox = "");
std::string TextBoxShape(const std::u16string& text);
std::string ClientData(const std::vector<std::string>& records);
std::string ClientTextbox(const std::vector<std::string>& records);
std::string PlaceholderAtom(std::int32_t position, std::uint8_t type);
// Client data and text box items: a reference into the slide list's texts, a link to an OLE object,
// movie or sound, and the fields that stand as "*" at a position of the text.
std::string OutlineTextRef(std::int32_t index);
std::string ExternalObjectRef();
std::string SlideNumberField(std::uint32_t position);
std::string FooterField(std::uint32_t position);
// A group: its own shape first, then its members.
std::string Group(const std::vector<std::string>& members);

struct PptSlide {
    std::string shapes = {};               // shape and group containers in order
    std::string listText = {};             // records following the slide's entry in the slide list
    std::vector<std::uint8_t> layout = {}; // the slide layout's placeholder types (up to 8)
};

struct PptDeck {
    std::vector<PptSlide> slides = {};
    std::string masterShapes = {};         // shapes of the slide master's drawing
    std::string masterHeadersFooters = {}; // children of the master's own header/footer set; none when empty
    std::string slideHeadersFooters = {};  // children of the document's slide header/footer set
    std::string notesHeadersFooters = {};  // children of the document's notes header/footer set
    std::string notesMasterShapes = {};    // shapes of a notes master; none when empty
    bool cryptSession = false;             // an encrypted document's crypt session record
};

// A PowerPoint Document stream and its Current User stream, with the offsets tests damage.
struct PptFile {
    std::string document;
    std::string currentUser;
    std::uint32_t documentOffset = 0;
    std::uint32_t userEditOffset = 0;
    std::vector<std::uint32_t> slideOffsets;

    // Appends a saved edit that replaces one persist object (1 the document, 2 the master, 3... the slides).
    void addEdit(std::uint32_t persistId, const std::string& record);
    std::vector<CfbStreamSpec> streams() const;
    void save(const std::string& path) const;
};

PptFile BuildPpt(const PptDeck& deck);
// A slide record as BuildPpt writes it, for saved edits.
std::string SlideRecord(const PptSlide& slide);

// ---- what a slide's whole description reads ----

// A slide shape's anchor (top, left, right, bottom; the short form holds 16-bit values) and a group member's
// anchor in its group's coordinates (left, top, right, bottom).
std::string ClientAnchor(std::int32_t top, std::int32_t left, std::int32_t right, std::int32_t bottom,
                         bool small = false);
std::string ChildAnchor(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);

// One entry of a shape's property table (its id with the blip flag where it applies); a property with
// `complex` data is flagged complex and sized by it, or by `value` when that is not 0 (some writers give an
// array's size without its header).
struct ShapeProperty {
    std::uint16_t id = 0;
    std::uint32_t value = 0;
    std::string complex = {};
};
// A property table; tertiary, the one later versions write beside the first.
std::string ShapeProperties(const std::vector<ShapeProperty>& properties, bool tertiary = false);
// A string property's data: UTF-16 and a terminating zero.
std::string WideZ(const std::u16string& text);

// A shape container from its kind, flags and further records in order (anchor, properties, client data, text).
std::string ShapeWith(std::uint16_t shapeType, std::uint32_t flags, const std::vector<std::string>& records);
// A group whose own shape lays its members out in `space` (left, top, right, bottom) and carries `records`
// (its anchor, its properties).
std::string GroupWith(const std::array<std::int32_t, 4>& space, const std::vector<std::string>& records,
                      const std::vector<std::string>& members);
// Sets the slide atom's flags of slide i (from 0) as BuildPpt wrote it; 1 shows the master's own shapes.
void SetSlideFlags(PptFile& file, std::size_t slide, std::uint16_t flags);

// A SummaryInformation property set stream with a code page property, when given, and a title property, when
// `title` (a typed value from StringValue or WideStringValue) is not empty.
std::string SummaryInformation(std::optional<std::uint16_t> codePage, const std::string& title);
// One with the given properties (id, typed value), their values in the order given.
std::string SummaryInformation(const std::vector<std::pair<std::uint32_t, std::string>>& properties);
std::string StringValue(const std::string& bytes);       // an 8-bit string in the set's code page
std::string WideStringValue(const std::u16string& text); // a UTF-16 string
std::string FileTimeValue(std::uint64_t fileTime);       // 100-ns intervals since 1601
inline const std::string kSummaryStreamName = "\005SummaryInformation";

} // namespace deckwright::test
