// The zip end record, central directory and local headers, surveyed with positional reads (APPNOTE 4.3).
#include "engine/formats/zip_directory.h"

#include "engine/formats/byte_cursor.h"
#include "engine/limits.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>
#include <vector>

namespace deckwright {

namespace {

// Signatures that open each record: a local header, a central directory entry, the end record, the
// zip64 end record and the zip64 locator. Each reader compares the first u32le it reads against
// one of them.
constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kEnd64Signature = 0x06064b50;
constexpr std::uint32_t kLocator64Signature = 0x07064b50;
// Fixed record sizes before any variable part. For example, the 22-byte end record is the
// signature, 16 bytes of disk numbers, counts, size and offset, then a 2-byte comment length.
constexpr std::size_t kEndBytes = 22, kLocatorBytes = 20, kEnd64Bytes = 56, kLocalBytes = 30;
constexpr std::uint16_t kDataDescriptorFlag = 1u << 3;
// A 32-bit size or offset of all ones in a directory entry means the real 64-bit value sits in the
// entry's zip64 extra field.
constexpr std::uint32_t kInZip64 = 0xFFFFFFFF;

// Low half first, so halves 0x1 then 0x2 give 0x200000001.
std::uint64_t U64(ByteCursor& c) {
    std::uint64_t low = c.u32le();
    return low | std::uint64_t(c.u32le()) << 32;
}

// An entry name as a description shows it: quoted, control bytes as "?", long names cut.
std::string Shown(std::string_view name) {
    // At most 120 bytes are copied. A 125-byte name shows as its first 120 bytes followed by "..."
    // inside the quotes. Bytes of 128 and above are kept as they are.
    std::string out = "\"";
    for (std::size_t i = 0; i < name.size() && i < 120; ++i) {
        auto c = static_cast<unsigned char>(name[i]);
        out += c < 32 || c == 127 ? '?' : name[i];
    }
    return out + (name.size() > 120 ? "...\"" : "\"");
}

// Up to n bytes at offset; fewer only where the file ends.
Result<std::string> ReadAt(int fd, std::uint64_t offset, std::size_t n) {
    // The buffer is sized to n up front and shrunk to what arrived. An interrupted read is
    // retried, and a short read continues from `got`. A zero read means end of file, so callers
    // that need all n bytes must compare the size.
    std::string out(n, '\0');
    std::size_t got = 0;
    while (got < n) {
        ssize_t r = ::pread(fd, out.data() + got, n - got, static_cast<off_t>(offset + got));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return fail("Cannot read the file: " + std::string(std::strerror(errno)));
        if (r == 0)
            break;
        got += static_cast<std::size_t>(r);
    }
    out.resize(got);
    return out;
}

struct Directory {
    std::uint64_t entries = 0;
    std::uint64_t size = 0;
    std::uint64_t offset = 0; // also where the entries' data must end
};

// The end record is the last signature whose comment reaches exactly to the end of the file; failing that the
// last signature at all, as some tools leave bytes after an archive.
std::size_t FindEndRecord(std::string_view tail) {
    // Scans backward from the last position where a whole 22-byte record fits. For a 100-byte
    // tail, the first candidate is 78; a tail under 22 bytes runs no iteration and yields npos.
    std::size_t last = std::string_view::npos;
    for (std::size_t p = tail.size() >= kEndBytes ? tail.size() - kEndBytes + 1 : 0; p-- > 0;) {
        ByteCursor c(tail.substr(p));
        if (c.u32le() != kEndSignature)
            continue;
        // Scanning backward, the first signature met is the last in the file, kept as the
        // fallback.
        if (last == std::string_view::npos)
            last = p;
        // Skips disk numbers, counts, directory size and offset to reach the comment length. A
        // record at 78 of a 100-byte tail with comment length 0 ends exactly at 100 and is
        // returned.
        c.skip(16);
        if (p + kEndBytes + c.u16le() == tail.size())
            return p;
    }
    return last;
}

Result<Directory> ReadEndRecord(int fd, std::uint64_t fileSize) {
    // The comment length is 16 bits, so the end record starts within 22 + 65535 bytes of the end
    // of the file; a smaller file is read whole.
    auto tailBytes = static_cast<std::size_t>(std::min<std::uint64_t>(fileSize, kEndBytes + 0xFFFF));
    auto tail = ReadAt(fd, fileSize - tailBytes, tailBytes);
    if (!tail)
        return tail.failure();
    std::size_t at = FindEndRecord(tail.value());
    if (at == std::string_view::npos)
        return damaged("the zip directory is missing (the file may be truncated)");
    // Turns the tail index into a file offset. A 200000-byte file with a 65557-byte tail and the
    // record at 65000 gives 199443.
    std::uint64_t endAt = fileSize - tail.value().size() + at;

    // Starts after the four signature bytes.
    ByteCursor c(std::string_view(tail.value()).substr(at + 4));
    std::uint32_t disk = c.u16le(), directoryDisk = c.u16le();
    std::uint64_t entriesHere = c.u16le(), entries = c.u16le();
    Directory d;
    d.entries = entries;
    d.size = c.u32le();
    d.offset = c.u32le();

    // A zip64 locator just before the end record points at the zip64 end record, which holds the real values.
    if (endAt >= kLocatorBytes) {
        // The locator, if any, occupies exactly the 20 bytes before the end record. endAt is at
        // least 20 here, so the read is full.
        auto locator = ReadAt(fd, endAt - kLocatorBytes, kLocatorBytes);
        if (!locator)
            return locator.failure();
        ByteCursor l(locator.value());
        if (l.u32le() == kLocator64Signature && l.ok()) {
            // The disk that holds the zip64 end record; the 8-byte offset follows.
            l.skip(4);
            std::uint64_t end64 = U64(l);
            std::uint64_t locatorAt = endAt - kLocatorBytes;
            // The zip64 end record needs 56 bytes before the locator. With the locator at 1000, an
            // offset up to 944 passes.
            if (end64 > locatorAt || locatorAt - end64 < kEnd64Bytes)
                return damaged("the zip64 end record (offset " + std::to_string(end64) + ") lies outside the archive");
            auto record = ReadAt(fd, end64, kEnd64Bytes);
            if (!record)
                return record.failure();
            ByteCursor e(record.value());
            if (e.u32le() != kEnd64Signature)
                return damaged("the zip64 end record is missing at offset " + std::to_string(end64));
            e.skip(12); // record size, versions
            disk = e.u32le();
            directoryDisk = e.u32le();
            entriesHere = U64(e);
            entries = U64(e);
            d.entries = entries;
            d.size = U64(e);
            d.offset = U64(e);
            // From here the directory must end before the zip64 end record rather than the classic
            // one.
            endAt = end64;
        }
    }

    // Only single-disk archives are read, so both disk numbers must be zero.
    if (disk != 0 || directoryDisk != 0)
        return damaged("the zip archive is split over several disks");
    // On a single disk, the entries on this disk are all the entries.
    if (entriesHere != entries)
        return damaged("the zip end record gives two entry counts (" + std::to_string(entriesHere) + " and " +
                       std::to_string(entries) + ")");
    // Before anything is allocated per entry.
    if (entries > limits::kMaxZipEntries)
        return damaged("the zip archive has " + std::to_string(entries) + " entries, more than " +
                       std::to_string(limits::kMaxZipEntries));
    // Compares the offset first and then the size against the remainder, so offset + size is never
    // computed and cannot overflow. For example, offset 900, size 200 and endAt 1000 fails because
    // 200 > 100.
    if (d.offset > endAt || d.size > endAt - d.offset)
        return damaged("the zip directory (" + std::to_string(d.size) + " bytes at offset " + std::to_string(d.offset) +
                       ") runs past its end record at offset " + std::to_string(endAt));
    // This bound also caps the single allocation CheckZipDirectory makes to read the directory.
    if (d.size > limits::kMaxZipDirectoryBytes)
        return damaged("the zip directory is larger than " + std::to_string(limits::kMaxZipDirectoryBytes >> 20) +
                       " MiB");
    return d;
}

// stored is the compressed size, size the inflated size, and local the offset of the entry's local
// header.
struct Entry {
    std::string_view name; // points into the directory bytes
    std::uint16_t method = 0;
    std::uint32_t crc = 0;
    std::uint64_t stored = 0, size = 0, local = 0;
};

Result<std::vector<Entry>> ReadEntries(std::string_view directory, std::uint64_t declared) {
    std::vector<Entry> entries;
    // The declared count has already been bounded by kMaxZipEntries in ReadEndRecord.
    entries.reserve(static_cast<std::size_t>(declared));
    ByteCursor c(directory);
    while (c.left() > 0) {
        std::size_t at = c.pos();
        // A directory whose bytes end in the middle of a signature fails here through c.ok().
        if (c.u32le() != kCentralSignature || !c.ok())
            return damaged("the zip directory holds something other than an entry at byte " + std::to_string(at));
        // Refuses an extra entry before it is parsed, so the vector never grows past the declared
        // count.
        if (entries.size() == declared)
            return damaged("the zip directory declares " + std::to_string(declared) + " entries but holds more");
        Entry e;
        // Version made by, version needed and flags.
        c.skip(6); // versions, flags
        e.method = c.u16le();
        c.skip(4); // time, date
        e.crc = c.u32le();
        std::uint32_t stored = c.u32le(), size = c.u32le();
        std::uint16_t nameLength = c.u16le(), extraLength = c.u16le(), commentLength = c.u16le();
        // The first disk takes 2 bytes, internal attributes 2 and external attributes 4.
        c.skip(8); // first disk, attributes
        std::uint32_t local = c.u32le();
        e.name = c.bytes(nameLength);
        std::string_view extra = c.bytes(extraLength);
        c.skip(commentLength);
        // A single check after the fixed fields, name, extra and comment catches an entry that
        // runs past the end of the directory.
        if (!c.ok())
            return damaged("zip directory entry " + std::to_string(entries.size() + 1) + " is cut short");
        e.stored = stored;
        e.size = size;
        e.local = local;
        // Values too large for 32 bits sit in the zip64 extra field, in this order, each only when needed.
        if (size == kInZip64 || stored == kInZip64 || local == kInZip64) {
            // Extra blocks are a 2-byte id, a 2-byte length and that many bytes. Blocks with an id
            // other than 1 are stepped over.
            ByteCursor x(extra);
            bool found = false;
            while (x.has(4) && !found) {
                std::uint16_t id = x.u16le();
                ByteCursor z(x.bytes(x.u16le()));
                if (id != 1)
                    continue;
                if (size == kInZip64)
                    e.size = U64(z);
                if (stored == kInZip64)
                    e.stored = U64(z);
                if (local == kInZip64)
                    e.local = U64(z);
                // Counts as found only if the id-1 block held every flagged value and its header
                // was whole.
                found = z.ok() && x.ok();
            }
            if (!found)
                return damaged("the zip directory entry " + Shown(e.name) + " lacks the zip64 values it refers to");
        }
        entries.push_back(e);
    }
    // Also fails when the directory holds fewer entries than declared.
    if (entries.size() != declared)
        return damaged("the zip directory declares " + std::to_string(declared) + " entries but holds " +
                       std::to_string(entries.size()));
    return entries;
}

Failure Disagrees(std::string_view name, const char* what) {
    return damaged("the local header of " + Shown(name) + " disagrees with the zip directory about its " + what);
}

Status CheckEntries(int fd, const Directory& d, const std::vector<Entry>& entries) {
    // The set holds views into the directory bytes. Exact duplicates fail; names differing only in
    // case pass here.
    std::unordered_set<std::string_view> names;
    names.reserve(entries.size());
    for (const Entry& e : entries)
        if (!names.insert(e.name).second)
            return damaged("the zip archive holds two entries named " + Shown(e.name));

    struct Extent {
        std::uint64_t begin, end;
        std::string_view name;
    };
    std::vector<Extent> extents;
    extents.reserve(entries.size());
    for (const Entry& e : entries) {
        // A local header needs its 30 fixed bytes before the directory starts.
        if (e.local > d.offset || d.offset - e.local < kLocalBytes)
            return damaged("the entry " + Shown(e.name) + " starts at offset " + std::to_string(e.local) +
                           ", past the end of the entries at offset " + std::to_string(d.offset));
        // Reads the name along with the header so the two names can be compared. A read cut short
        // by the end of the file makes the cursor fail below.
        auto head = ReadAt(fd, e.local, kLocalBytes + e.name.size());
        if (!head)
            return head.failure();
        ByteCursor h(head.value());
        if (h.u32le() != kLocalSignature || !h.ok())
            return damaged("the local header of " + Shown(e.name) + " is missing at offset " + std::to_string(e.local));
        // Skips the version needed.
        h.skip(2);
        std::uint16_t flags = h.u16le(), method = h.u16le();
        // Skips the time and date.
        h.skip(4);
        std::uint32_t crc = h.u32le(), stored = h.u32le(), size = h.u32le();
        std::uint16_t nameLength = h.u16le(), extraLength = h.u16le();
        // !h.ok() also catches a header cut short by the end of the file.
        if (nameLength != e.name.size() || h.bytes(nameLength) != e.name || !h.ok())
            return Disagrees(e.name, "name");
        if (method != e.method)
            return Disagrees(e.name, "compression method");
        // With a data descriptor the local header may leave the checksum and sizes out.
        if (!(flags & kDataDescriptorFlag) &&
            (crc != e.crc || (stored != kInZip64 && stored != e.stored) || (size != kInZip64 && size != e.size)))
            return Disagrees(e.name, "checksum or sizes");
        // The local extra field may differ in length from the directory's. For example, a header
        // at 0 with an 11-byte name and no extra puts the data at 41.
        std::uint64_t data = e.local + kLocalBytes + nameLength + extraLength;
        // The check is written without a sum, so it cannot overflow: the data must end at or
        // before the directory's start.
        if (data > d.offset || e.stored > d.offset - data)
            return damaged("the data of " + Shown(e.name) + " (" + std::to_string(e.stored) +
                           " bytes) runs past the end of the entries");
        // Each extent covers the local header through the end of the compressed data.
        extents.push_back({e.local, data + e.stored, e.name});
    }
    // After sorting by start, any overlap shows between neighbours. If extents i and j overlap,
    // extent i+1 starts no later than j, so it also starts before i ends.
    std::sort(extents.begin(), extents.end(), [](const Extent& a, const Extent& b) { return a.begin < b.begin; });
    for (std::size_t i = 1; i < extents.size(); ++i)
        if (extents[i].begin < extents[i - 1].end)
            return damaged("the entries " + Shown(extents[i - 1].name) + " and " + Shown(extents[i].name) + " overlap");
    return {};
}

} // namespace

// The order matters: ReadEndRecord bounds the directory's size and place before its bytes are
// allocated and read.
Status CheckZipDirectory(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return fail("Cannot read the file: " + std::string(std::strerror(errno)));
    auto d = ReadEndRecord(fd, static_cast<std::uint64_t>(st.st_size));
    if (!d)
        return d.failure();
    auto bytes = ReadAt(fd, d->offset, static_cast<std::size_t>(d->size));
    if (!bytes)
        return bytes.failure();
    // A short read here means the file ends inside the directory.
    if (bytes->size() != d->size)
        return damaged("the zip directory is cut short (the file may be truncated)");
    auto entries = ReadEntries(bytes.value(), d->entries);
    if (!entries)
        return entries.failure();
    // The entries' names point into `bytes`, which stays alive until CheckEntries returns.
    return CheckEntries(fd, d.value(), entries.value());
}

} // namespace deckwright
