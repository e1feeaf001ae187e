// Test fixtures: compound files and binary PowerPoint documents built in memory, open to damage before use.
#pragma once

#include <cstdint>
#include <string>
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

} // namespace deckwright::test
