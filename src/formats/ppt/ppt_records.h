// PowerPoint binary records: record types, header reads from a stream or a buffer, text atoms to UTF-8.
#pragma once

#include "base/limits.h"
#include "base/result.h"
#include "formats/ppt/compound_file.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace deckwright::ppt {

// Record types of [MS-PPT] and [MS-ODRAW] that the reader looks at.
enum RecordType : std::uint16_t {
    kDocument = 0x03E8,
    kDocumentAtom = 0x03E9,
    kSlide = 0x03EE,
    kSlideAtom = 0x03EF,
    kNotes = 0x03F0,
    kSlidePersistAtom = 0x03F3,
    kMainMaster = 0x03F8,
    kDrawing = 0x040C,
    kExObjRefAtom = 0x0BC1,
    kPlaceholderAtom = 0x0BC3,
    kOutlineTextRefAtom = 0x0F9E,
    kTextHeaderAtom = 0x0F9F,
    kTextCharsAtom = 0x0FA0,
    kTextBytesAtom = 0x0FA8,
    kCString = 0x0FBA,
    kSlideNumberMCAtom = 0x0FD8,
    kHeadersFooters = 0x0FD9,
    kSlideListWithText = 0x0FF0,
    kUserEditAtom = 0x0FF5,
    kCurrentUserAtom = 0x0FF6,
    kHeaderMCAtom = 0x0FF9,
    kFooterMCAtom = 0x0FFA,
    kPersistDirectoryAtom = 0x1772,
    kCryptSession10Container = 0x2F14,
    kDgContainer = 0xF002,
    kSpgrContainer = 0xF003,
    kSpContainer = 0xF004,
    kFspgr = 0xF009,
    kFsp = 0xF00A,
    kFopt = 0xF00B,
    kClientTextbox = 0xF00D,
    kChildAnchor = 0xF00F,
    kClientAnchor = 0xF010,
    kClientData = 0xF011,
    kTertiaryFopt = 0xF122,
};

inline constexpr std::uint64_t kHeaderSize = 8;
inline constexpr int kMaxNesting = limits::kMaxRecordNesting;

struct Record {
    std::uint16_t version = 0;
    std::uint16_t instance = 0;
    std::uint16_t type = 0;
    std::uint32_t length = 0;
    std::uint64_t offset = 0; // of the header, in the stream
    std::string_view body;    // set for records held in memory

    bool isContainer() const { return version == 0xF; }
    std::uint64_t end() const { return offset + kHeaderSize + length; }
};

// The record whose header starts at offset and must end by limit; damaged when it runs past.
Result<Record> ReadRecordAt(CfbStream& stream, std::uint64_t offset, std::uint64_t limit);

// The header records that fill [begin, end) of a stream, read one header at a time.
Result<std::vector<Record>> ReadChildrenAt(CfbStream& stream, std::uint64_t begin, std::uint64_t end);

// The children of a record held in memory, each checked against the bytes its parent holds.
// base is the stream offset of body's first byte, for the descriptions.
Result<std::vector<Record>> Children(std::string_view body, std::uint64_t base);

// Checks every container below body, recursively, against its parent and the nesting bound.
Status CheckRecordTree(std::string_view body, std::uint64_t base, int depth = 1);

// The first child of the given type (and instance, when not negative); null when there is none.
const Record* FindChild(const std::vector<Record>& children, std::uint16_t type, int instance = -1);

// "The file is damaged: PowerPoint Document: " and the detail.
Failure RecordDamaged(const std::string& detail);

// The UTF-16 code units of a text atom or string: 8-bit text atoms hold the low bytes (Latin-1).
std::u16string TextUnits(const Record& atom);
// UTF-8 of UTF-16 code units; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view units);

} // namespace deckwright::ppt
