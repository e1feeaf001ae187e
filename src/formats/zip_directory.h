// A zip archive's own directory, read and checked before anything is inflated: counts, bounds, overlaps, names,
// and (as each part is read) its local header.
#pragma once

#include "base/positioned_read.h"
#include "base/result.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace deckwright {

struct ZipEntryInfo {
    std::string name;
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint32_t crc = 0;
    std::uint64_t stored = 0; // bytes as stored (compressed)
    std::uint64_t size = 0;   // bytes once inflated, as declared
    std::uint64_t local = 0;  // offset of its local header
    // Where its local header and data must have ended: the start of the entry that follows it in the file, or
    // the end of the entries; next is that entry's index (npos for the end of the entries).
    std::uint64_t limit = 0;
    std::size_t next = std::string::npos;

    bool encrypted() const { return flags & 1u; }
};

struct ZipDirectory {
    std::vector<ZipEntryInfo> entries; // in directory order
    std::uint64_t fileSize = 0;
    std::uint64_t entriesEnd = 0; // where the entries' data ends (the directory's offset)
    // The bytes at the end of the file that were read to find the directory (the whole of a small file, or the
    // whole file as the caller held it), kept so that reads falling inside them need no system call.
    HeldBytes tail;
    // No end record was there: the entries were found by walking the local headers from the start ...
    bool recovered = false;
    // ... and the walk ended inside an entry, so the parts after it are not there.
    bool cutShort = false;
};

inline constexpr std::size_t kZipLocalHeaderBytes = 30;

// Reads the end record and the central directory from the end of the file, in one read unless the directory
// lies further back than the bytes read, and fails with a description of the first thing that does not hold
// together: an entry count over the limit or that disagrees with the directory, two end records one inside the
// other's comment, a directory or an entry outside the file, entries that overlap, a name that appears twice.
// Without any end record, the entries are those the local headers give, read from the start under the same
// limits. Local headers are not read here: see CheckLocalHeader.
// whole, when it holds every byte of the file, is read instead of the file.
Result<ZipDirectory> ReadZipDirectory(int fd, std::uint64_t fileSize, const HeldBytes& whole = {});

// Checks the local header of entry i against the directory, given bytes of the file from the entry's offset on
// (at least its fixed part and name where the file has them), and returns the offset of the entry's data.
Result<std::uint64_t> CheckLocalHeader(const ZipDirectory& d, std::size_t i, std::string_view header);

} // namespace deckwright
