// The zip end record and central directory, read from the end of the file in one go; local headers on demand.
#include "formats/zip_directory.h"

#include "base/limits.h"
#include "base/positioned_read.h"
#include "formats/byte_cursor.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <unordered_set>

namespace deckwright {

namespace {

constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kEnd64Signature = 0x06064b50;
constexpr std::uint32_t kLocator64Signature = 0x07064b50;
constexpr std::uint32_t kDescriptorSignature = 0x08074b50;
constexpr std::size_t kEndBytes = 22, kLocatorBytes = 20, kEnd64Bytes = 56, kLocalBytes = kZipLocalHeaderBytes;
constexpr std::uint16_t kDataDescriptorFlag = 1u << 3;
constexpr std::uint32_t kInZip64 = 0xFFFFFFFF;
// Read from the end of the file at open: the end record with the longest comment, and the directory of any
// ordinary deck with it (a small file is read whole, local headers and parts included).
constexpr std::size_t kTailBytes = 256u << 10;
// Read at a time while walking local headers without a directory.
constexpr std::size_t kWalkWindowBytes = 256u << 10;

std::uint64_t U64(ByteCursor& c) {
    std::uint64_t low = c.u32le();
    return low | std::uint64_t(c.u32le()) << 32;
}

// An entry name as a description shows it: quoted, control bytes as "?", long names cut.
std::string Shown(std::string_view name) {
    std::string out = "\"";
    for (std::size_t i = 0; i < name.size() && i < 120; ++i) {
        auto c = static_cast<unsigned char>(name[i]);
        out += c < 32 || c == 127 ? '?' : name[i];
    }
    return out + (name.size() > 120 ? "...\"" : "\"");
}

Failure DirectoryTooLarge() {
    return limits::Passed(
        damaged("the zip directory is larger than " + std::to_string(limits::kMaxZipDirectoryBytes >> 20) + " MiB"));
}

// Bytes [offset, offset + n) of the file: from the bytes already read when they hold them, else read.
class FileBytes {
public:
    FileBytes(int fd, std::string_view held, std::uint64_t heldAt, std::uint64_t fileSize)
        : m_fd(fd), m_held(held), m_heldAt(heldAt), m_end(fileSize) {}

    // Up to n bytes; fewer only where the file ends.
    Result<std::string_view> at(std::uint64_t offset, std::size_t n, std::size_t readAhead = 0) {
        if (offset >= m_heldAt && offset - m_heldAt <= m_held.size()) {
            std::string_view v(m_held);
            v.remove_prefix(static_cast<std::size_t>(offset - m_heldAt));
            if (v.size() >= n || m_heldAt + m_held.size() >= m_end)
                return v.substr(0, n);
        }
        auto got = ReadAt(m_fd, offset, std::max(n, readAhead));
        if (!got)
            return got.failure();
        m_own = std::move(got.value());
        m_held = m_own;
        m_heldAt = offset;
        if (m_held.size() < std::max(n, readAhead))
            m_end = offset + m_held.size();
        return std::string_view(m_held).substr(0, n);
    }

private:
    int m_fd;
    std::string m_own;
    std::string_view m_held;
    std::uint64_t m_heldAt;
    std::uint64_t m_end; // the end of the file
};

struct EndRecord {
    std::uint64_t at = 0;
    std::uint64_t entries = 0, entriesHere = 0;
    std::uint64_t size = 0, offset = 0;
    std::uint32_t disk = 0, directoryDisk = 0;
    std::uint64_t commentEnd = 0;
};

// The fields of an end record at offset at of the file, whose bytes from there on are given.
EndRecord ParseEndRecord(std::string_view from, std::uint64_t at) {
    ByteCursor c(from);
    c.skip(4);
    EndRecord r;
    r.at = at;
    r.disk = c.u16le();
    r.directoryDisk = c.u16le();
    r.entriesHere = c.u16le();
    r.entries = c.u16le();
    r.size = c.u32le();
    r.offset = c.u32le();
    r.commentEnd = at + kEndBytes + c.u16le();
    return r;
}

// What a real end record looks like: one disk, one count, a directory before it and a comment inside the file.
bool Plausible(const EndRecord& r, std::uint64_t fileSize) {
    return r.disk == 0 && r.directoryDisk == 0 && r.entries == r.entriesHere && r.offset <= r.at &&
           r.size <= r.at - r.offset && r.commentEnd <= fileSize;
}

// The end record is the last signature whose comment reaches exactly to the end of the file; failing that the
// last signature at all, as some tools leave bytes after an archive. A second plausible end record inside the
// chosen one's comment, or one whose comment holds the chosen one, makes the archive ambiguous: zip readers
// differ in which they take, so it is refused.
Result<std::optional<EndRecord>> FindEndRecord(std::string_view tail, std::uint64_t tailAt, std::uint64_t fileSize) {
    std::size_t searched = std::min<std::size_t>(tail.size(), kEndBytes + 0xFFFF);
    std::size_t from = tail.size() - searched;
    std::vector<EndRecord> found;
    for (std::size_t p = tail.size() >= kEndBytes ? tail.size() - kEndBytes + 1 : 0; p > from;) {
        // The whole tail is searched: memrchr skips to the next byte that can start a signature.
        const void* hit = ::memrchr(tail.data() + from, 'P', p - from);
        if (!hit)
            break;
        p = static_cast<std::size_t>(static_cast<const char*>(hit) - tail.data());
        ByteCursor c(tail.substr(p));
        if (c.u32le() == kEndSignature)
            found.push_back(ParseEndRecord(tail.substr(p), tailAt + p));
    }
    if (found.empty())
        return std::optional<EndRecord>();
    const EndRecord* chosen = &found.front();
    for (const EndRecord& r : found)
        if (r.commentEnd == fileSize) {
            chosen = &r;
            break;
        }
    for (const EndRecord& r : found) {
        if (&r == chosen || !Plausible(r, fileSize))
            continue;
        bool inChosen = r.at > chosen->at && r.at < chosen->commentEnd;
        bool holdsChosen = r.at < chosen->at && chosen->at < r.commentEnd;
        if (inChosen || holdsChosen)
            return damaged("the zip archive has two end records (at offsets " +
                           std::to_string(std::min(r.at, chosen->at)) + " and " +
                           std::to_string(std::max(r.at, chosen->at)) + "), one inside the other's comment");
    }
    return std::optional<EndRecord>(*chosen);
}

// Replaces the end record's values by those of the zip64 end record, when a locator just before it points at one.
Status ReadZip64(FileBytes& file, EndRecord& r) {
    if (r.at < kLocatorBytes)
        return {};
    auto locator = file.at(r.at - kLocatorBytes, kLocatorBytes);
    if (!locator)
        return locator.failure();
    ByteCursor l(locator.value());
    if (l.u32le() != kLocator64Signature || !l.ok())
        return {};
    l.skip(4);
    std::uint64_t end64 = U64(l);
    std::uint64_t locatorAt = r.at - kLocatorBytes;
    if (end64 > locatorAt || locatorAt - end64 < kEnd64Bytes)
        return damaged("the zip64 end record (offset " + std::to_string(end64) + ") lies outside the archive");
    auto record = file.at(end64, kEnd64Bytes);
    if (!record)
        return record.failure();
    ByteCursor e(record.value());
    if (e.u32le() != kEnd64Signature)
        return damaged("the zip64 end record is missing at offset " + std::to_string(end64));
    e.skip(12); // record size, versions
    r.disk = e.u32le();
    r.directoryDisk = e.u32le();
    r.entriesHere = U64(e);
    r.entries = U64(e);
    r.size = U64(e);
    r.offset = U64(e);
    r.at = end64;
    return {};
}

Status CheckEndRecord(const EndRecord& r) {
    if (r.disk != 0 || r.directoryDisk != 0)
        return damaged("the zip archive is split over several disks");
    if (r.entriesHere != r.entries)
        return damaged("the zip end record gives two entry counts (" + std::to_string(r.entriesHere) + " and " +
                       std::to_string(r.entries) + ")");
    // Before anything is allocated per entry.
    if (r.entries > limits::kMaxZipEntries)
        return limits::Passed(damaged("the zip archive has " + std::to_string(r.entries) + " entries, more than " +
                                      std::to_string(limits::kMaxZipEntries)));
    if (r.offset > r.at || r.size > r.at - r.offset)
        return damaged("the zip directory (" + std::to_string(r.size) + " bytes at offset " + std::to_string(r.offset) +
                       ") runs past its end record at offset " + std::to_string(r.at));
    if (r.size > limits::kMaxZipDirectoryBytes)
        return DirectoryTooLarge();
    return {};
}

// Values too large for 32 bits sit in the zip64 extra field, in this order, each only when its field says so.
bool ReadZip64Extra(std::string_view extra, bool size, bool stored, bool local, ZipEntryInfo& e) {
    ByteCursor x(extra);
    while (x.has(4)) {
        std::uint16_t id = x.u16le();
        ByteCursor z(x.bytes(x.u16le()));
        if (id != 1)
            continue;
        if (size)
            e.size = U64(z);
        if (stored)
            e.stored = U64(z);
        if (local)
            e.local = U64(z);
        return z.ok() && x.ok();
    }
    return false;
}

Result<std::vector<ZipEntryInfo>> ReadEntries(std::string_view directory, std::uint64_t declared) {
    std::vector<ZipEntryInfo> entries;
    entries.reserve(static_cast<std::size_t>(declared));
    ByteCursor c(directory);
    while (c.left() > 0) {
        std::size_t at = c.pos();
        if (c.u32le() != kCentralSignature || !c.ok())
            return damaged("the zip directory holds something other than an entry at byte " + std::to_string(at));
        if (entries.size() == declared)
            return damaged("the zip directory declares " + std::to_string(declared) + " entries but holds more");
        ZipEntryInfo e;
        c.skip(4); // versions
        e.flags = c.u16le();
        e.method = c.u16le();
        c.skip(4); // time, date
        e.crc = c.u32le();
        std::uint32_t stored = c.u32le(), size = c.u32le();
        std::uint16_t nameLength = c.u16le(), extraLength = c.u16le(), commentLength = c.u16le();
        c.skip(8); // first disk, attributes
        std::uint32_t local = c.u32le();
        e.name = c.bytes(nameLength);
        std::string_view extra = c.bytes(extraLength);
        c.skip(commentLength);
        if (!c.ok())
            return damaged("zip directory entry " + std::to_string(entries.size() + 1) + " is cut short");
        e.stored = stored;
        e.size = size;
        e.local = local;
        if ((size == kInZip64 || stored == kInZip64 || local == kInZip64) &&
            !ReadZip64Extra(extra, size == kInZip64, stored == kInZip64, local == kInZip64, e))
            return damaged("the zip directory entry " + Shown(e.name) + " lacks the zip64 values it refers to");
        entries.push_back(std::move(e));
    }
    if (entries.size() != declared)
        return damaged("the zip directory declares " + std::to_string(declared) + " entries but holds " +
                       std::to_string(entries.size()));
    return entries;
}

// Without a directory: the entries that the local headers give, one after the other from the start, up to
// the first thing that is not a local header (the remains of a directory, or the end of the file).
Result<ZipDirectory> WalkLocalHeaders(FileBytes& file, std::uint64_t fileSize) {
    ZipDirectory d;
    d.recovered = true;
    std::uint64_t pos = 0, nameBytes = 0;
    for (;;) {
        auto head = file.at(pos, kLocalBytes, kWalkWindowBytes);
        if (!head)
            return head.failure();
        ByteCursor h(head.value());
        std::uint32_t signature = h.u32le();
        if (!h.ok() || signature == kCentralSignature || signature == kEndSignature)
            break;
        if (signature != kLocalSignature) {
            d.cutShort = true;
            break;
        }
        if (d.entries.size() == limits::kMaxZipEntries)
            return limits::Passed(
                damaged("the zip archive has more than " + std::to_string(limits::kMaxZipEntries) + " entries"));
        ZipEntryInfo e;
        e.local = pos;
        h.skip(2);
        e.flags = h.u16le();
        e.method = h.u16le();
        h.skip(4);
        e.crc = h.u32le();
        std::uint32_t stored = h.u32le(), size = h.u32le();
        std::uint16_t nameLength = h.u16le(), extraLength = h.u16le();
        if (!h.ok()) {
            d.cutShort = true;
            break;
        }
        auto names = file.at(pos + kLocalBytes, std::size_t(nameLength) + extraLength, kWalkWindowBytes);
        if (!names)
            return names.failure();
        if (names->size() < std::size_t(nameLength) + extraLength) {
            d.cutShort = true;
            break;
        }
        e.name = names->substr(0, nameLength);
        e.stored = stored;
        e.size = size;
        if ((size == kInZip64 || stored == kInZip64) &&
            !ReadZip64Extra(names->substr(nameLength), size == kInZip64, stored == kInZip64, false, e))
            return damaged("the zip directory is missing and the local header of " + Shown(e.name) +
                           " lacks the zip64 values it refers to");
        if ((e.flags & kDataDescriptorFlag) && e.stored == 0 && e.size == 0 && e.method != 0)
            return damaged("the zip directory is missing and the entry " + Shown(e.name) +
                           " gives its size only after its data");
        nameBytes += nameLength;
        if (nameBytes > limits::kMaxZipDirectoryBytes)
            return DirectoryTooLarge();
        std::uint64_t data = pos + kLocalBytes + nameLength + extraLength;
        if (e.stored > fileSize - std::min(data, fileSize)) {
            d.cutShort = true;
            break;
        }
        pos = data + e.stored;
        d.entries.push_back(std::move(e));
        if (d.entries.back().flags & kDataDescriptorFlag) {
            // Checksum and sizes follow the data, with or without a signature, sizes of 8 bytes in zip64.
            auto descriptor = file.at(pos, 4, kWalkWindowBytes);
            if (!descriptor)
                return descriptor.failure();
            ByteCursor s(descriptor.value());
            pos += (s.u32le() == kDescriptorSignature && s.ok() ? 4 : 0) + 12;
        }
    }
    if (d.entries.empty())
        return damaged("the zip directory is missing (the file may be truncated)");
    d.entriesEnd = std::min(pos, fileSize);
    return d;
}

// Names, bounds and overlaps of the entries, each taken as at least its fixed header, name and stored data.
Status CheckEntries(ZipDirectory& d) {
    std::unordered_set<std::string_view> names;
    names.reserve(d.entries.size());
    for (const ZipEntryInfo& e : d.entries)
        if (!names.insert(e.name).second)
            return damaged("the zip archive holds two entries named " + Shown(e.name));

    std::vector<std::size_t> order(d.entries.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const ZipEntryInfo& e = d.entries[i];
        if (e.local > d.entriesEnd || d.entriesEnd - e.local < kLocalBytes)
            return damaged("the entry " + Shown(e.name) + " starts at offset " + std::to_string(e.local) +
                           ", past the end of the entries at offset " + std::to_string(d.entriesEnd));
        std::uint64_t data = e.local + kLocalBytes + e.name.size();
        if (data > d.entriesEnd || e.stored > d.entriesEnd - data)
            return damaged("the data of " + Shown(e.name) + " (" + std::to_string(e.stored) +
                           " bytes) runs past the end of the entries");
        order[i] = i;
    }
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return d.entries[a].local < d.entries[b].local; });
    for (std::size_t k = 0; k < order.size(); ++k) {
        ZipEntryInfo& e = d.entries[order[k]];
        e.limit = d.entriesEnd;
        if (k + 1 == order.size())
            continue;
        const ZipEntryInfo& next = d.entries[order[k + 1]];
        if (e.local + kLocalBytes + e.name.size() + e.stored > next.local)
            return damaged("the entries " + Shown(e.name) + " and " + Shown(next.name) + " overlap");
        e.limit = next.local;
        e.next = order[k + 1];
    }
    return {};
}

Failure Disagrees(std::string_view name, const char* what) {
    return damaged("the local header of " + Shown(name) + " disagrees with the zip directory about its " + what);
}

} // namespace

Result<ZipDirectory> ReadZipDirectory(int fd, std::uint64_t fileSize, const HeldBytes& whole) {
    ZipDirectory d;
    d.fileSize = fileSize;
    if (whole.whole(fileSize)) {
        d.tail = whole;
    } else {
        auto tailBytes = static_cast<std::size_t>(std::min<std::uint64_t>(fileSize, kTailBytes));
        auto tail = HeldBytes::read(fd, fileSize - tailBytes, tailBytes);
        if (!tail)
            return tail.failure();
        d.tail = std::move(tail.value());
        if (d.tail.size() != tailBytes) {
            // The size was taken when the file was opened: it has been cut since.
            Failure shorter = damaged("the file is shorter than its size says");
            shorter.kind = FailureKind::SourceChanged;
            return shorter;
        }
    }
    FileBytes file(fd, d.tail.view(), d.tail.offset(), fileSize);

    auto end = FindEndRecord(d.tail.view(), d.tail.offset(), fileSize);
    if (!end)
        return end.failure();
    if (!end.value()) {
        auto walked = WalkLocalHeaders(file, fileSize);
        if (!walked)
            return walked.failure();
        walked->fileSize = fileSize;
        walked->tail = std::move(d.tail);
        if (Status s = CheckEntries(walked.value()); !s)
            return s.failure();
        return walked;
    }
    EndRecord r = *end.value();
    if (Status s = ReadZip64(file, r); !s)
        return s.failure();
    if (Status s = CheckEndRecord(r); !s)
        return s.failure();
    d.entriesEnd = r.offset;
    auto directory = file.at(r.offset, static_cast<std::size_t>(r.size));
    if (!directory)
        return directory.failure();
    if (directory->size() != r.size)
        return damaged("the zip directory is cut short (the file may be truncated)");
    auto entries = ReadEntries(directory.value(), r.entries);
    if (!entries)
        return entries.failure();
    d.entries = std::move(entries.value());
    if (Status s = CheckEntries(d); !s)
        return s.failure();
    return d;
}

Result<std::uint64_t> CheckLocalHeader(const ZipDirectory& d, std::size_t i, std::string_view header) {
    const ZipEntryInfo& e = d.entries.at(i);
    ByteCursor h(header);
    if (h.u32le() != kLocalSignature || !h.ok())
        return damaged("the local header of " + Shown(e.name) + " is missing at offset " + std::to_string(e.local));
    h.skip(2);
    std::uint16_t flags = h.u16le(), method = h.u16le();
    h.skip(4);
    std::uint32_t crc = h.u32le(), stored = h.u32le(), size = h.u32le();
    std::uint16_t nameLength = h.u16le(), extraLength = h.u16le();
    if (nameLength != e.name.size() || h.bytes(nameLength) != e.name || !h.ok())
        return Disagrees(e.name, "name");
    if (method != e.method)
        return Disagrees(e.name, "compression method");
    // With a data descriptor the local header may leave the checksum and sizes out.
    if (!(flags & kDataDescriptorFlag) &&
        (crc != e.crc || (stored != kInZip64 && stored != e.stored) || (size != kInZip64 && size != e.size)))
        return Disagrees(e.name, "checksum or sizes");
    std::uint64_t data = e.local + kLocalBytes + nameLength + extraLength;
    if (data > e.limit || e.stored > e.limit - data) {
        if (e.next == std::string::npos)
            return damaged("the data of " + Shown(e.name) + " (" + std::to_string(e.stored) +
                           " bytes) runs past the end of the entries");
        return damaged("the entries " + Shown(e.name) + " and " + Shown(d.entries[e.next].name) + " overlap");
    }
    return data;
}

} // namespace deckwright
