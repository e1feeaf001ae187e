// Record headers checked against their parents, and the two text encodings of PowerPoint's text atoms.
#include "formats/ppt/ppt_records.h"

#include "base/utf8.h"
#include "formats/byte_cursor.h"

#include <algorithm>

namespace deckwright::ppt {

namespace {

// Reads the 8-byte header little-endian: the low 4 bits of the first 16-bit word are the version
// and the upper 12 bits the instance, so 0x03EF gives version 0xF (a container) and instance 0x3E.
// It does not check that 8 bytes remain, so every caller checks first; body stays empty.
Record ParseHeader(ByteCursor& c, std::uint64_t offset) {
    Record r;
    std::uint16_t verInstance = c.u16le();
    r.version = verInstance & 0xF;
    r.instance = verInstance >> 4;
    r.type = c.u16le();
    r.length = c.u32le();
    r.offset = offset;
    return r;
}

// Always four uppercase digits, from shifts 12, 8, 4 and 0: kSlide gives "0x03EE".
std::string Hex(std::uint16_t v) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string s = "0x";
    for (int shift = 12; shift >= 0; shift -= 4)
        s += kDigits[(v >> shift) & 0xF];
    return s;
}

// Only called once r.end() exceeds limit, so the subtraction cannot wrap.
Failure PastParent(const Record& r, std::uint64_t limit) {
    return RecordDamaged("the record at offset " + std::to_string(r.offset) + " (type " + Hex(r.type) + ") runs " +
                         std::to_string(r.end() - limit) + " bytes past its parent");
}

} // namespace

Failure RecordDamaged(const std::string& detail) {
    return damaged("PowerPoint Document: " + detail);
}

Result<Record> ReadRecordAt(CfbStream& stream, std::uint64_t offset, std::uint64_t limit) {
    // Clamping to the stream's size also catches a parent whose stated length runs past the
    // stream's end.
    limit = std::min(limit, stream.size());
    // Comparing offset first keeps limit - offset from wrapping below zero.
    if (offset > limit || limit - offset < kHeaderSize)
        return RecordDamaged("no record fits at offset " + std::to_string(offset));
    auto bytes = stream.read(offset, kHeaderSize);
    if (!bytes)
        return bytes.failure();
    ByteCursor c(bytes.value());
    Record r = ParseHeader(c, offset);
    // Offset 100 with length 50 ends at 158; with a limit of 150 this reports 8 bytes past the
    // parent.
    if (r.end() > limit)
        return PastParent(r, limit);
    return r;
}

// Records come back with empty bodies. Each step advances at least 8 bytes and never past end,
// because ReadRecordAt checked that, so the loop ends and end - begin cannot wrap.
Result<std::vector<Record>> ReadChildrenAt(CfbStream& stream, std::uint64_t begin, std::uint64_t end) {
    std::vector<Record> out;
    // Fewer than 8 trailing bytes cannot hold a record; writers leave such padding now and then.
    while (end - begin >= kHeaderSize) {
        auto r = ReadRecordAt(stream, begin, end);
        if (!r)
            return r.failure();
        begin = r->end();
        out.push_back(r.value());
    }
    return out;
}

// The bodies are views into body, so body's bytes must outlive the result; under 8 trailing bytes
// are skipped silently.
Result<std::vector<Record>> Children(std::string_view body, std::uint64_t base) {
    std::vector<Record> out;
    ByteCursor c(body);
    while (c.has(kHeaderSize)) {
        std::uint64_t at = base + c.pos();
        Record r = ParseHeader(c, at);
        if (!c.has(r.length))
            return PastParent(r, base + body.size());
        r.body = c.bytes(r.length);
        out.push_back(r);
    }
    return out;
}

// Only containers are descended; a child's body starts 8 bytes after its header, and depth grows
// by one per level.
Status CheckRecordTree(std::string_view body, std::uint64_t base, int depth) {
    if (depth > kMaxNesting)
        return limits::Passed(RecordDamaged("records nest deeper than " + std::to_string(kMaxNesting) +
                                            " levels at offset " + std::to_string(base)));
    auto children = Children(body, base);
    if (!children)
        return children.failure();
    for (const Record& r : children.value())
        if (r.isContainer())
            if (Status s = CheckRecordTree(r.body, r.offset + kHeaderSize, depth + 1); !s)
                return s;
    return {};
}

// The pointer points into children and is valid only while that vector is unchanged.
const Record* FindChild(const std::vector<Record>& children, std::uint16_t type, int instance) {
    for (const Record& r : children)
        if (r.type == type && (instance < 0 || r.instance == instance))
            return &r;
    return nullptr;
}

// Any type but kTextBytesAtom, kCString included, is read as UTF-16LE; an odd last byte is
// dropped.
std::u16string TextUnits(const Record& atom) {
    std::u16string units;
    if (atom.type == kTextBytesAtom) {
        units.reserve(atom.body.size());
        for (char b : atom.body)
            units += static_cast<char16_t>(static_cast<unsigned char>(b));
        return units;
    }
    units.reserve(atom.body.size() / 2);
    for (std::size_t i = 0; i + 1 < atom.body.size(); i += 2)
        units += static_cast<char16_t>(static_cast<unsigned char>(atom.body[i]) |
                                       (static_cast<unsigned char>(atom.body[i + 1]) << 8));
    return units;
}

std::string Utf16ToUtf8(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        std::uint32_t u = units[i];
        // Bytes D83D DE00 give 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00u));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

} // namespace deckwright::ppt
