// Builders for compound files and binary PowerPoint documents, laid out the way Office writes them.
#include "support/ppt_fixtures.h"

#include "support/fixtures.h"

#include <optional>
#include <stdexcept>

namespace deckwright::test {

namespace {

// Sector sizes of a version-3 file, and the size below which a stream goes to the mini stream: a
// 4095-byte stream is mini, a 4096-byte one takes regular sectors.
constexpr std::uint32_t kSector = 512;
constexpr std::uint32_t kMiniSector = 64;
constexpr std::uint32_t kCutoff = 4096;
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;
constexpr std::uint32_t kFatSectorMark = 0xFFFFFFFD;

// Rounds up and gives 0 for a size of 0, e.g. CeilDiv(100, 64) is 2 mini sectors; the result is
// narrowed to 32 bits.
std::uint32_t CeilDiv(std::size_t a, std::size_t b) {
    return static_cast<std::uint32_t>((a + b - 1) / b);
}

// Widens each byte to a UTF-16LE unit with a zero high byte and appends a two-byte terminator, so
// "Root Entry" gives 22 bytes, the length the directory entry records.
std::string Utf16Name(const std::string& ascii) {
    std::string out;
    for (char c : ascii)
        out += std::string{c, '\0'};
    return out + std::string(2, '\0');
}

} // namespace

// Both writers store little-endian, low byte first, into bytes that must already exist at the
// offset.
void PutU16(std::string& bytes, std::size_t offset, std::uint16_t value) {
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>(value >> 8);
}

void PutU32(std::string& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string U16(std::uint16_t value) {
    std::string s(2, '\0');
    PutU16(s, 0, value);
    return s;
}

std::string U32(std::uint32_t value) {
    std::string s(4, '\0');
    PutU32(s, 0, value);
    return s;
}

// ---- compound file ----

CfbImage::CfbImage(const std::vector<CfbStreamSpec>& streams) {
    // First pass only sizes the image, e.g. streams of 100 and 5000 bytes need 2 mini sectors and
    // 10 regular ones.
    std::uint32_t miniSectors = 0, bigSectors = 0;
    for (const auto& s : streams) {
        if (s.data.size() < kCutoff)
            miniSectors += CeilDiv(s.data.size(), kMiniSector);
        else
            bigSectors += CeilDiv(s.data.size(), kSector);
    }
    // The root takes entry 0, and a 512-byte sector holds four 128-byte entries, so three entries
    // fit one directory sector.
    const std::uint32_t entries = static_cast<std::uint32_t>(streams.size()) + 1;
    const std::uint32_t dirSectors = CeilDiv(entries, 4);
    const std::uint32_t miniFatSectors = CeilDiv(miniSectors, kSector / 4);
    // The mini stream is itself stored in regular sectors: 2 mini sectors are 128 bytes, which
    // fits one sector.
    const std::uint32_t miniStreamSectors = CeilDiv(std::size_t(miniSectors) * kMiniSector, kSector);
    // The FAT must also describe its own sectors, so it grows until its 128 entries per sector
    // cover everything; in the 100/5000 example 1+1+1+1+10 = 14 sectors fit one FAT sector.
    std::uint32_t fatSectors = 1;
    while (CeilDiv(fatSectors + dirSectors + miniFatSectors + miniStreamSectors + bigSectors, kSector / 4) > fatSectors)
        ++fatSectors;
    // The header lists at most 109 FAT sectors and no DIFAT sectors are written, so larger images
    // are refused with an exception.
    if (fatSectors > 109)
        throw std::runtime_error("CfbImage: too large for a header-only DIFAT");
    const std::uint32_t total = fatSectors + dirSectors + miniFatSectors + miniStreamSectors + bigSectors;
    // Layout in the example: FAT in sector 0, directory in 1, mini FAT in 2, mini stream in 3, the
    // 5000-byte stream in 4 to 13.
    m_directory = fatSectors;
    m_miniFat = m_directory + dirSectors;
    const std::uint32_t miniStream = m_miniFat + miniFatSectors;

    // A 512-byte header precedes sector 0, which is why sectorOffset(n) is 512 + 512n; everything
    // starts zeroed.
    m_bytes.assign(512 + std::size_t(total) * kSector, '\0');
    // Every FAT entry starts free, then the chains below overwrite the used ones.
    for (std::uint32_t i = 0; i < fatSectors * (kSector / 4); ++i)
        PutU32(m_bytes, sectorOffset(0) + i * 4, kFreeSector);
    // Links count consecutive sectors and ends the last with kEndOfChain; a count of 0 writes
    // nothing.
    auto chain = [&](std::uint32_t first, std::uint32_t count) {
        for (std::uint32_t i = 0; i < count; ++i)
            setFat(first + i, i + 1 < count ? first + i + 1 : kEndOfChain);
    };
    for (std::uint32_t i = 0; i < fatSectors; ++i)
        setFat(i, kFatSectorMark);
    chain(m_directory, dirSectors);
    chain(m_miniFat, miniFatSectors);
    chain(miniStream, miniStreamSectors);

    // Header.
    const unsigned char signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    // Header fields: minor version 0x3E, major version 3, byte order mark, sector shift 9 (512
    // bytes), mini shift 6 (64 bytes), then FAT count, first directory sector, cutoff, mini FAT
    // start and count, and no DIFAT sectors.
    m_bytes.replace(0, 8, reinterpret_cast<const char*>(signature), 8);
    PutU16(m_bytes, 24, 0x3E);
    PutU16(m_bytes, 26, 3);
    PutU16(m_bytes, 28, 0xFFFE);
    PutU16(m_bytes, 30, 9);
    PutU16(m_bytes, 32, 6);
    PutU32(m_bytes, 44, fatSectors);
    PutU32(m_bytes, 48, m_directory);
    PutU32(m_bytes, 56, kCutoff);
    PutU32(m_bytes, 60, miniFatSectors ? m_miniFat : kEndOfChain);
    PutU32(m_bytes, 64, miniFatSectors);
    PutU32(m_bytes, 68, kEndOfChain);
    PutU32(m_bytes, 72, 0);
    // Because the FAT sits first, the header's FAT list is just 0 to fatSectors-1, and the other
    // slots are free.
    for (std::uint32_t i = 0; i < 109; ++i)
        PutU32(m_bytes, 76 + i * 4, i < fatSectors ? i : kFreeSector);
    for (std::uint32_t i = 0; i < miniFatSectors * (kSector / 4); ++i)
        setMiniFat(i, kFreeSector);

    // Directory: the root, then one entry per stream.
    auto writeEntry = [&](std::uint32_t index, const std::string& name, std::uint8_t type, std::uint32_t start,
                          std::uint32_t size, std::uint32_t right, std::uint32_t child) {
        // Each entry is 128 bytes: name at 0, its byte length with terminator at 64, type at 66 (5
        // root, 2 stream) and colour at 67; the left sibling is always empty.
        std::size_t at = sectorOffset(m_directory) + std::size_t(index) * 128;
        std::string n = Utf16Name(name);
        m_bytes.replace(at, n.size(), n);
        PutU16(m_bytes, at + 64, static_cast<std::uint16_t>(n.size()));
        m_bytes[at + 66] = static_cast<char>(type);
        m_bytes[at + 67] = 1; // black
        PutU32(m_bytes, at + kLeft, kNoStream);
        PutU32(m_bytes, at + kRight, right);
        PutU32(m_bytes, at + kChild, child);
        PutU32(m_bytes, at + kStart, start);
        PutU32(m_bytes, at + kSize, size);
    };
    // Unused entries in the last directory sector get explicit no-stream links, because zero bytes
    // there would read as links to entry 0.
    for (std::uint32_t i = entries; i < dirSectors * 4; ++i) {
        std::size_t at = sectorOffset(m_directory) + std::size_t(i) * 128;
        PutU32(m_bytes, at + kLeft, kNoStream);
        PutU32(m_bytes, at + kRight, kNoStream);
        PutU32(m_bytes, at + kChild, kNoStream);
    }
    // The root's start and size describe the mini stream, whose size is the mini sectors in use
    // times 64; its child is entry 1 whenever there is any stream.
    writeEntry(0, "Root Entry", 5, miniSectors ? miniStream : kEndOfChain, miniSectors * kMiniSector, kNoStream,
               streams.empty() ? kNoStream : 1);

    // Mini sectors are handed out from 0 and regular ones right after the mini stream, in the
    // order the streams are given.
    std::uint32_t nextMini = 0, nextBig = miniStream + miniStreamSectors;
    for (std::uint32_t i = 0; i < streams.size(); ++i) {
        const auto& s = streams[i];
        std::uint32_t start = kEndOfChain;
        // An empty stream takes no sector at all and keeps kEndOfChain as its start.
        if (s.data.size() < kCutoff) {
            std::uint32_t count = CeilDiv(s.data.size(), kMiniSector);
            if (count) {
                start = nextMini;
                for (std::uint32_t k = 0; k < count; ++k)
                    setMiniFat(nextMini + k, k + 1 < count ? nextMini + k + 1 : kEndOfChain);
                // The data lands at its mini sector's place inside the mini stream; the tail of
                // its last mini sector stays zero.
                m_bytes.replace(sectorOffset(miniStream) + std::size_t(nextMini) * kMiniSector, s.data.size(), s.data);
                nextMini += count;
            }
        } else {
            std::uint32_t count = CeilDiv(s.data.size(), kSector);
            start = nextBig;
            chain(nextBig, count);
            m_bytes.replace(sectorOffset(nextBig), s.data.size(), s.data);
            nextBig += count;
        }
        m_names.push_back(s.name);
        m_starts.push_back(start);
        // Each stream entry links to the next as its right sibling and the last has none, which
        // makes the chain of right siblings the root points into.
        writeEntry(i + 1, s.name, 2, start, static_cast<std::uint32_t>(s.data.size()),
                   i + 1 < streams.size() ? i + 2 : kNoStream, kNoStream);
    }
}

void CfbImage::save(const std::string& path) const {
    WriteFile(path, m_bytes);
}

// Linear search returning the first match for duplicate names; the index is one past the list
// position because the root holds entry 0, and an unknown name throws.
std::uint32_t CfbImage::entry(const std::string& stream) const {
    for (std::size_t i = 0; i < m_names.size(); ++i)
        if (m_names[i] == stream)
            return static_cast<std::uint32_t>(i + 1);
    throw std::runtime_error("CfbImage: no stream " + stream);
}

// For a stream under 4096 bytes this is a mini sector index, otherwise a regular sector; an empty
// stream gives kEndOfChain.
std::uint32_t CfbImage::start(const std::string& stream) const {
    return m_starts[entry(stream) - 1];
}

std::uint32_t CfbImage::sectorCount() const {
    // Counts sectors from the byte size, so sectors added by grow are included.
    return static_cast<std::uint32_t>((m_bytes.size() - 512) / kSector);
}

std::uint32_t CfbImage::fat(std::uint32_t sector) const {
    // FAT sectors are contiguous from sector 0, so entry n lies n*4 bytes past the first, even
    // beyond the first FAT sector.
    std::size_t at = sectorOffset(0) + std::size_t(sector) * 4;
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(m_bytes[at + i]);
    return v;
}

void CfbImage::setFat(std::uint32_t sector, std::uint32_t next) {
    PutU32(m_bytes, sectorOffset(0) + sector * 4, next);
}

void CfbImage::setMiniFat(std::uint32_t miniSector, std::uint32_t next) {
    // The mini FAT is contiguous from its first sector, so mini sector n's entry is n*4 bytes past
    // it.
    PutU32(m_bytes, sectorOffset(m_miniFat) + miniSector * 4, next);
}

void CfbImage::setEntry(std::uint32_t entry, std::size_t field, std::uint32_t value) {
    // The field is a byte offset inside the 128-byte entry, such as kStart or kSize.
    PutU32(m_bytes, sectorOffset(m_directory) + std::size_t(entry) * 128 + field, value);
}

void CfbImage::grow(std::uint32_t sectors) {
    // Appended sectors are zero and nothing else is updated, so the header and FAT still describe
    // the old size.
    m_bytes.append(std::size_t(sectors) * kSector, '\0');
}

// ---- PowerPoint records ----

std::string Atom(std::uint16_t type, const std::string& body, std::uint16_t instance, std::uint16_t version) {
    // The first 16 bits pack the version in the low 4 bits and the instance above it, e.g.
    // instance 2 and version 2 give 0x0022; then the type and the body length.
    return U16(static_cast<std::uint16_t>((instance << 4) | (version & 0xF))) + U16(type) +
           U32(static_cast<std::uint32_t>(body.size())) + body;
}

std::string Container(std::uint16_t type, const std::vector<std::string>& children, std::uint16_t instance) {
    std::string body;
    for (const auto& c : children)
        body += c;
    // Version 0xF marks a container, and its length counts every child's bytes, headers included.
    return Atom(type, body, instance, 0xF);
}

// Code units are written little-endian with no terminator; WideZ adds one.
std::string Utf16(const std::u16string& text) {
    std::string out;
    for (char16_t c : text)
        out += U16(static_cast<std::uint16_t>(c));
    return out;
}

std::string TextChars(const std::u16string& text) {
    return Atom(0x0FA0, Utf16(text));
}
std::string TextBytes(const std::string& latin1) {
    return Atom(0x0FA8, latin1);
}
std::string CString(const std::u16string& text, std::uint16_t instance) {
    return Atom(0x0FBA, Utf16(text), instance);
}

std::string TextBody(const std::u16string& text, std::uint32_t textType) {
    // A 4-byte text-type atom (default 4) followed by the characters.
    return Atom(0x0F9F, U32(textType)) + TextChars(text);
}

std::string ShapeContainer(std::uint16_t shapeType, std::uint32_t flags, const std::string& clientData,
                           const std::string& clientTextbox) {
    // The shape atom carries shape id 1025 and the flags, with the shape type as instance; empty
    // client data or text box strings add nothing.
    return Container(0xF004, {Atom(0xF00A, U32(1025) + U32(flags), shapeType, 2), clientData, clientTextbox});
}

std::string ClientData(const std::vector<std::string>& records) {
    return Container(0xF011, records);
}
std::string ClientTextbox(const std::vector<std::string>& records) {
    return Container(0xF00D, records);
}

std::string TextBoxShape(const std::u16string& text) {
    return ShapeContainer(kTextBoxShape, kPlainShape, "", ClientTextbox({TextBody(text)}));
}

std::string PlaceholderAtom(std::int32_t position, std::uint8_t type) {
    // Eight body bytes: the position as a 32-bit value (negative ones in two's complement), then
    // the type byte and three zero bytes.
    return Atom(0x0BC3, U32(static_cast<std::uint32_t>(position)) + std::string{static_cast<char>(type), 0, 0, 0});
}

std::string OutlineTextRef(std::int32_t index) {
    return Atom(0x0F9E, U32(static_cast<std::uint32_t>(index)));
}
std::string ExternalObjectRef() {
    return Atom(0x0BC1, U32(1));
}
std::string SlideNumberField(std::uint32_t position) {
    return Atom(0x0FD8, U32(position));
}
std::string FooterField(std::uint32_t position) {
    return Atom(0x0FFA, U32(position));
}

std::string Group(const std::vector<std::string>& members) {
    // Every group's own shape gets id 1024 with zero extent, and shapes from ShapeContainer all
    // get 1025, so shape ids repeat within a drawing.
    std::vector<std::string> children = {
        Container(0xF004, {Atom(0xF009, std::string(16, '\0'), 0, 1), Atom(0xF00A, U32(1024) + U32(0x201), 0, 2)})};
    children.insert(children.end(), members.begin(), members.end());
    return Container(0xF003, children);
}

namespace {

std::string Drawing(const std::string& shapes) {
    // The first shape in the top group, differing from Group's own shape only in its flags; the
    // caller's shapes follow it unchanged.
    std::string patriarch =
        Container(0xF004, {Atom(0xF009, std::string(16, '\0'), 0, 1), Atom(0xF00A, U32(1024) + U32(0x005), 0, 2)});
    return Container(
        0x040C, {Container(0xF002, {Atom(0xF008, U32(2) + U32(1025), 1), Container(0xF003, {patriarch, shapes})})});
}

// Copies at most 8 layout bytes, ignores the rest and leaves missing ones zero; the body is 24
// bytes, with the two 16-bit zeros last, the first of which SetSlideFlags overwrites.
std::string SlideAtom(const std::vector<std::uint8_t>& layout) {
    std::string types(8, '\0');
    for (std::size_t i = 0; i < layout.size() && i < 8; ++i)
        types[i] = static_cast<char>(layout[i]);
    return Atom(0x03EF, U32(0) + types + U32(2) + U32(0) + U16(0) + U16(0), 0, 2);
}

std::string SlidePersist(std::uint32_t persistId, std::uint32_t slideId) {
    // A 20-byte body: persist id, two zero words, the slide id, and a zero word.
    return Atom(0x03F3, U32(persistId) + U32(0) + U32(0) + U32(slideId) + U32(0));
}

std::string UserEdit(std::uint32_t lastEdit, std::uint32_t persistDirectory, std::uint32_t seed,
                     std::optional<std::uint32_t> crypt = std::nullopt) {
    // The second field is the offset of the previous user edit, which lets addEdit chain edits
    // backwards; with crypt the session's persist id is appended, making the body 32 bytes instead
    // of 28.
    std::string body = U32(256) + U16(0) + std::string{0, 3} + U32(lastEdit) + U32(persistDirectory) + U32(1) +
                       U32(seed) + U16(1) + U16(0);
    if (crypt)
        body += U32(*crypt);
    return Atom(0x0FF5, body);
}

std::string PersistDirectory(std::uint32_t firstId, const std::vector<std::uint32_t>& offsets) {
    // The header word keeps the entry count above bit 20 and the first persist id below it, e.g.
    // four objects from id 1 give 0x00400001; the offsets follow in id order.
    std::string body = U32(static_cast<std::uint32_t>(offsets.size() << 20) | firstId);
    for (auto o : offsets)
        body += U32(o);
    return Atom(0x1772, body);
}

} // namespace

std::string SlideRecord(const PptSlide& slide) {
    return Container(0x03EE, {SlideAtom(slide.layout), Drawing(slide.shapes)});
}

PptFile BuildPpt(const PptDeck& deck) {
    // Every object is placed in persist id order, so its id is its position plus one: with 2
    // slides and a notes master, slides take 3 and 4 and the notes master 3+2 = 5.
    const auto slides = static_cast<std::uint32_t>(deck.slides.size());
    // Persist ids: 1 the document, 2 the master, then the slides, the notes master and a crypt session if any.
    const std::uint32_t notesMasterId = deck.notesMasterShapes.empty() ? 0 : 3 + slides;
    std::string slideList;
    for (std::uint32_t i = 0; i < slides; ++i)
        slideList += SlidePersist(3 + i, 256 + i) + deck.slides[i].listText;
    // The document atom records the notes master's persist id, 0 when there is none.
    std::vector<std::string> documentParts = {
        Atom(0x03E9,
             U32(5760) + U32(4320) + U32(4320) + U32(5760) + U32(1) + U32(2) + U32(notesMasterId) + U32(0) + U16(1) +
                 U16(0) + std::string(4, '\0'),
             0, 1),
        Container(0x0FF0, {SlidePersist(2, 0x80000000)}, 1),
    };
    // Header and footer sets are containers with instance 3 for slides and 4 for notes, each
    // starting with a zero atom before the caller's children.
    if (!deck.slideHeadersFooters.empty())
        documentParts.push_back(Container(0x0FD9, {Atom(0x0FDA, U32(0)), deck.slideHeadersFooters}, 3));
    if (!deck.notesHeadersFooters.empty())
        documentParts.push_back(Container(0x0FD9, {Atom(0x0FDA, U32(0)), deck.notesHeadersFooters}, 4));
    // Slide i's entry carries persist id 3+i and slide id 256+i, followed by that slide's listText
    // records.
    documentParts.push_back(Container(0x0FF0, {slideList}, 0));
    documentParts.push_back(Atom(0x03EA, ""));

    PptFile file;
    std::vector<std::uint32_t> offsets;
    // Offsets are relative to the document stream's start and are recorded in placement order,
    // which is the persist id order the directory relies on.
    auto place = [&](const std::string& record) {
        offsets.push_back(static_cast<std::uint32_t>(file.document.size()));
        file.document += record;
        return offsets.back();
    };
    file.documentOffset = place(Container(0x03E8, documentParts));
    std::vector<std::string> master = {SlideAtom({1, 2})};
    if (!deck.masterHeadersFooters.empty())
        master.push_back(Container(0x0FD9, {Atom(0x0FDA, U32(0)), deck.masterHeadersFooters}));
    master.push_back(Drawing(deck.masterShapes));
    place(Container(0x03F8, master));
    for (const auto& s : deck.slides)
        file.slideOffsets.push_back(place(SlideRecord(s)));
    if (notesMasterId)
        place(Container(0x03F0, {Atom(0x03F1, U32(0) + U32(0), 0, 1), Drawing(deck.notesMasterShapes)}));
    std::optional<std::uint32_t> crypt;
    if (deck.cryptSession) {
        place(Container(0x2F14, {Atom(0x0000, std::string(16, '\0'))}));
        // Placed last, the crypt session's persist id equals the number of objects so far, e.g. 5
        // after a document, a master and 2 slides.
        crypt = static_cast<std::uint32_t>(offsets.size());
    }
    // One directory run from id 1 covers every placed object, and the user edit's seed is the
    // highest persist id in use.
    auto directory = static_cast<std::uint32_t>(file.document.size());
    file.document += PersistDirectory(1, offsets);
    file.userEditOffset = static_cast<std::uint32_t>(file.document.size());
    file.document += UserEdit(0, directory, static_cast<std::uint32_t>(offsets.size()), crypt);

    // The last user edit's offset sits at body byte 8, which is byte 16 of the whole atom, the
    // place addEdit patches.
    std::string user = U32(0x14) + U32(0xE391C05F) + U32(file.userEditOffset) + U16(0) + U16(0x03F4) +
                       std::string{3, 0} + U16(0) + U32(8);
    file.currentUser = Atom(0x0FF6, user);
    return file;
}

void PptFile::addEdit(std::uint32_t persistId, const std::string& record) {
    // The record goes after all earlier data, followed by a one-entry directory that maps
    // persistId to it and a user edit linking back to the previous edit, so repeated calls chain
    // newest to oldest.
    auto at = static_cast<std::uint32_t>(document.size());
    document += record;
    auto directory = static_cast<std::uint32_t>(document.size());
    document += PersistDirectory(persistId, {at});
    auto edit = static_cast<std::uint32_t>(document.size());
    document += UserEdit(userEditOffset, directory, 64);
    userEditOffset = edit;
    // Repoints the Current User atom at the new edit so a reader starts from it.
    PutU32(currentUser, 16, edit);
}

std::vector<CfbStreamSpec> PptFile::streams() const {
    // Small streams end up in the mini stream when the compound file is built.
    return {{"Current User", currentUser}, {"PowerPoint Document", document}};
}

void PptFile::save(const std::string& path) const {
    CfbImage(streams()).save(path);
}

// ---- what a slide's whole description reads ----

std::string ClientAnchor(std::int32_t top, std::int32_t left, std::int32_t right, std::int32_t bottom, bool small) {
    std::string body;
    // The short form writes each value as 16 bits, so -1 becomes 0xFFFF and the body is 8 bytes
    // instead of 16.
    for (std::int32_t v : {top, left, right, bottom})
        body += small ? U16(static_cast<std::uint16_t>(v)) : U32(static_cast<std::uint32_t>(v));
    return Atom(0xF010, body);
}

std::string ChildAnchor(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    std::string body;
    for (std::int32_t v : {left, top, right, bottom})
        body += U32(static_cast<std::uint32_t>(v));
    return Atom(0xF00F, body);
}

std::string ShapeProperties(const std::vector<ShapeProperty>& properties, bool tertiary) {
    std::string entries, data;
    // Each entry is 6 bytes; complex entries set bit 0x8000 and their data follows all entries in
    // the same order, e.g. id 0x0080 with 10 bytes gives entry 0x8080 and size 10.
    for (const auto& p : properties) {
        if (p.complex.empty()) {
            entries += U16(p.id) + U32(p.value);
        } else {
            entries += U16(static_cast<std::uint16_t>(p.id | 0x8000)) +
                       U32(p.value ? p.value : static_cast<std::uint32_t>(p.complex.size()));
            data += p.complex;
        }
    }
    // The instance holds the property count and the version is 3; tertiary only changes the record
    // type.
    return Atom(tertiary ? 0xF122 : 0xF00B, entries + data, static_cast<std::uint16_t>(properties.size()), 3);
}

std::string WideZ(const std::u16string& text) {
    return Utf16(text) + U16(0);
}

std::string ShapeWith(std::uint16_t shapeType, std::uint32_t flags, const std::vector<std::string>& records) {
    // The same shape atom as ShapeContainer, then the given records in order.
    std::vector<std::string> children = {Atom(0xF00A, U32(1025) + U32(flags), shapeType, 2)};
    children.insert(children.end(), records.begin(), records.end());
    return Container(0xF004, children);
}

std::string GroupWith(const std::array<std::int32_t, 4>& space, const std::vector<std::string>& records,
                      const std::vector<std::string>& members) {
    std::string extent;
    // The group's coordinate space becomes the 16-byte body of its own extent atom.
    for (std::int32_t v : space)
        extent += U32(static_cast<std::uint32_t>(v));
    std::vector<std::string> own = {Atom(0xF009, extent, 0, 1), Atom(0xF00A, U32(1024) + U32(0x201), 0, 2)};
    own.insert(own.end(), records.begin(), records.end());
    std::vector<std::string> children = {Container(0xF004, own)};
    children.insert(children.end(), members.begin(), members.end());
    return Container(0xF003, children);
}

void SetSlideFlags(PptFile& file, std::size_t slide, std::uint16_t flags) {
    // The slide record's header, the slide atom's header, then layout (12 bytes) and master and notes ids.
    PutU16(file.document, file.slideOffsets.at(slide) + 8 + 8 + 12 + 8, flags);
}

namespace {
std::string PaddedTo4(std::string s) {
    // Pads to a multiple of 4: a size of 13 gains 3 bytes, 12 gains none.
    s.append((4 - s.size() % 4) % 4, '\0');
    return s;
}
} // namespace

std::string StringValue(const std::string& bytes) {
    // The count includes the terminator: "abc" gives 2+2+4+4 = 12 bytes and needs no padding.
    return PaddedTo4(U16(0x001E) + U16(0) + U32(static_cast<std::uint32_t>(bytes.size() + 1)) + bytes + '\0');
}

std::string WideStringValue(const std::u16string& text) {
    // The count is in characters including the terminator, while the bytes are twice as many
    // before padding.
    return PaddedTo4(U16(0x001F) + U16(0) + U32(static_cast<std::uint32_t>(text.size() + 1)) + WideZ(text));
}

std::string FileTimeValue(std::uint64_t fileTime) {
    // The 64-bit value is split into its low half first, then its high half.
    return U16(0x0040) + U16(0) + U32(static_cast<std::uint32_t>(fileTime)) +
           U32(static_cast<std::uint32_t>(fileTime >> 32));
}

std::string SummaryInformation(std::optional<std::uint16_t> codePage, const std::string& title) {
    std::vector<std::pair<std::uint32_t, std::string>> values;
    // Property 1 holds the code page as a 16-bit value padded to 4 bytes; property 2 holds the
    // title.
    if (codePage)
        values.emplace_back(1, U16(0x0002) + U16(0) + U16(*codePage) + U16(0));
    if (!title.empty())
        values.emplace_back(2, title);
    return SummaryInformation(values);
}

std::string SummaryInformation(const std::vector<std::pair<std::uint32_t, std::string>>& values) {
    std::string table, data;
    // Value offsets count from the section start: an 8-byte section header plus 8 bytes per
    // id/offset pair, so with 2 properties the first value sits at 24.
    std::size_t at = 8 + values.size() * 8;
    for (const auto& [id, value] : values) {
        table += U32(id) + U32(static_cast<std::uint32_t>(at + data.size()));
        data += value;
    }
    std::string set = table + data;
    // The section size includes its own 8-byte header of size and count.
    set = U32(static_cast<std::uint32_t>(set.size() + 8)) + U32(static_cast<std::uint32_t>(values.size())) + set;
    const unsigned char format[16] = {0xE0, 0x85, 0x9F, 0xF2, 0xF9, 0x4F, 0x68, 0x10,
                                      0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9};
    // The header is 28 bytes up to the section count, plus the 16-byte format id and the 4-byte
    // offset, so the only section starts at 48, right after it.
    std::string head = U16(0xFFFE) + U16(0) + U32(0x00020006) + std::string(16, '\0') + U32(1) +
                       std::string(reinterpret_cast<const char*>(format), 16) + U32(48);
    return head + set;
}

} // namespace deckwright::test
