// Compound-file parsing: header, DIFAT, FAT, the root storage's directory tree and the mini stream.
#include "formats/ppt/compound_file.h"

#include "base/ascii_case.h"
#include "base/limits.h"
#include "base/positioned_read.h"
#include "base/utf8.h"
#include "formats/byte_cursor.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace deckwright {

namespace {

// Sector numbers above this value are not sectors: the chain walkers treat the end-of-chain marker
// on its own and refuse any other larger value as a free or reserved link.
constexpr std::uint32_t kMaxRegularSector = 0xFFFFFFFA;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
// Marks a missing left, right or child link in the directory tree; such a link is skipped when it
// comes off the stack.
constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;
// Streams smaller than the cutoff live in the mini stream in 64-byte mini sectors; larger ones use
// regular sectors. For example, a 4095-byte stream is mini and a 4096-byte one is not.
constexpr std::uint32_t kMiniSectorSize = 64;
constexpr std::uint64_t kMiniStreamCutoff = 4096;
constexpr std::size_t kHeaderSize = 512;
constexpr std::size_t kEntrySize = 128;
constexpr std::size_t kHeaderDifatEntries = 109;
// Only entries of these two types are kept in m_entries; other types are still walked for their
// siblings but not recorded.
constexpr std::uint8_t kStorage = 1;
constexpr std::uint8_t kStream = 2;
constexpr std::uint8_t kRootStorage = 5;
// A presentation's root storage holds a handful of entries; thousands mean a hostile directory.
constexpr std::size_t kMaxRootEntries = limits::kMaxCompoundRootEntries;

// Every structural error of the container goes through here, so its messages share one prefix.
Failure cfbDamaged(const std::string& detail) {
    return damaged("compound file: " + detail);
}

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// Name lookups ignore ASCII case, so "Pictures" and "PICTURES" match the same entry.
bool NamesEqual(std::string_view a, std::string_view b) {
    return EqualIgnoringAsciiCase(a, b);
}

// Entry names are UTF-16; the names looked up are ASCII, so other characters only need to stay distinct.
std::string EntryName(std::string_view raw, std::uint16_t lengthBytes) {
    // The stored length counts bytes including the terminator and is capped by the raw field, so
    // at most 32 units are read. For example, "Pictures" has length 18, which gives 9 units; the
    // ninth is 0, so 8 characters come out.
    std::size_t units = std::min<std::size_t>(lengthBytes, raw.size()) / 2;
    std::string out;
    for (std::size_t i = 0; i < units; ++i) {
        unsigned c = static_cast<unsigned char>(raw[2 * i]) | (static_cast<unsigned char>(raw[2 * i + 1]) << 8);
        if (c == 0)
            break;
        AppendUtf8(out, c);
    }
    return out;
}

// Rounds up; b must not be zero. For example, CeilDiv(4097, 4096) is 2 and CeilDiv(4096, 4096) is
// 1.
std::uint64_t CeilDiv(std::uint64_t a, std::uint64_t b) {
    return a / b + (a % b != 0);
}

} // namespace

// ---- CfbStream ----

CfbStream::CfbStream(CompoundFile& file, std::string name, std::uint64_t size, bool mini,
                     std::vector<std::uint32_t> chain)
    : m_file(file), m_name(std::move(name)), m_size(size), m_mini(mini), m_chain(std::move(chain)) {}

// Holds one unit (a sector, or a mini sector for mini streams) in m_cache so that small reads of
// the same unit read the file once. The last unit is shorter: for a 1000-byte mini stream, unit 15
// holds 1000 - 960 = 40 bytes.
Status CfbStream::readUnit(std::size_t index, std::string& out, std::size_t from, std::size_t length) {
    const std::size_t unit = m_mini ? kMiniSectorSize : m_file.m_sectorSize;
    if (m_cachedUnit != index) {
        std::size_t unitLength = static_cast<std::size_t>(std::min<std::uint64_t>(unit, m_size - index * unit));
        m_cache.resize(unitLength);
        // The cache is marked invalid before the read, so a failed read leaves no half-filled
        // buffer marked as valid.
        m_cachedUnit = SIZE_MAX;
        std::uint32_t sector = m_chain[index];
        Status read;
        if (m_mini) {
            // A mini sector number is an offset into the mini stream. That offset is split into a
            // regular sector of the mini stream's chain and a position inside it: mini sector 10
            // with 512-byte sectors is byte 640, so sector 1 of the chain at offset 128. Because
            // 64 divides both sector sizes, a mini sector never spans two sectors.
            std::uint64_t at = std::uint64_t(sector) * kMiniSectorSize;
            std::size_t big = static_cast<std::size_t>(at / m_file.m_sectorSize);
            read = m_file.readSector(m_file.m_miniStreamChain[big], static_cast<std::size_t>(at % m_file.m_sectorSize),
                                     unitLength, m_cache.data());
        } else {
            read = m_file.readSector(sector, 0, unitLength, m_cache.data());
        }
        if (!read)
            return read;
        m_cachedUnit = index;
    }
    // from + length must lie within the cached unit; read() ensures this by taking at most unit -
    // within bytes.
    out.append(m_cache, from, length);
    return {};
}

bool CfbStream::cancelled() const {
    return m_file.m_cancel.cancelled();
}

Result<std::string> CfbStream::read(std::uint64_t offset, std::size_t length) {
    // The check is written as length > m_size - offset so that offset + length cannot overflow.
    if (offset > m_size || length > m_size - offset)
        return cfbDamaged("reading past the end of stream " + Quoted(m_name));
    const std::size_t unit = m_mini ? kMiniSectorSize : m_file.m_sectorSize;
    std::string out;
    out.reserve(length);
    while (length > 0) {
        if (cancelled())
            return ReadCancelled();
        auto index = static_cast<std::size_t>(offset / unit);
        auto within = static_cast<std::size_t>(offset % unit);
        // The fast path bypasses and keeps the unit cache. It applies only to regular streams at a
        // unit boundary with at least one whole unit left.
        if (!m_mini && within == 0 && length >= unit) {
            // Whole sectors go straight to the output, contiguous runs in one read.
            std::size_t run = 1;
            // Sector k lies at file offset (k + 1) * sectorSize, so consecutive sector numbers are
            // consecutive bytes. For a chain 7, 8, 9, 20 and a read of 1636 bytes from offset 0
            // with 512-byte sectors, sectors 7 to 9 come in one 1536-byte read and the last 100
            // bytes come from sector 20 through readUnit.
            while ((run + 1) * unit <= length && index + run < m_chain.size() &&
                   m_chain[index + run] == m_chain[index] + run)
                ++run;
            std::size_t before = out.size();
            out.resize(before + run * unit);
            if (Status s = m_file.readSector(m_chain[index], 0, run * unit, out.data() + before); !s)
                return s.failure();
            offset += run * unit;
            length -= run * unit;
            continue;
        }
        std::size_t take = std::min(unit - within, length);
        if (Status s = readUnit(index, out, within, take); !s)
            return s.failure();
        offset += take;
        length -= take;
    }
    return out;
}

// ---- CompoundFile ----

Result<std::unique_ptr<CompoundFile>> CompoundFile::open(UniqueFd fd, const CancelToken& cancel,
                                                         const HeldBytes& whole) {
    // The order matters: readHeader sets the sector size and count that loadFat checks against,
    // and the directory chain can only be walked once the FAT is loaded. The mini stream is loaded
    // later, on the first open of a mini stream.
    std::unique_ptr<CompoundFile> file(new CompoundFile(std::move(fd), cancel, whole));
    if (Status s = file->readHeader(); !s)
        return s.failure();
    if (Status s = file->loadFat(); !s)
        return s.failure();
    if (Status s = file->readRootEntries(); !s)
        return s.failure();
    return file;
}

Result<std::size_t> CompoundFile::readAt(std::uint64_t offset, char* out, std::size_t n) {
    // Held bytes are used only when they cover the whole file (readHeader drops them otherwise).
    // Reads past their end return fewer bytes, just as a read at end of file does.
    if (m_whole.empty())
        return ReadAt(m_fd.get(), offset, out, n);
    std::string_view bytes = m_whole.view();
    if (offset >= bytes.size())
        return std::size_t(0);
    std::string_view part = bytes.substr(static_cast<std::size_t>(offset), n);
    std::memcpy(out, part.data(), part.size());
    return part.size();
}

Status CompoundFile::readSector(std::uint32_t sector, std::size_t from, std::size_t length, char* out) {
    // The header takes the slot before sector 0, so sector 3 with 512-byte sectors starts at byte
    // 2048. With 4096-byte sectors, the header slot is 4096 bytes long.
    std::uint64_t at = (std::uint64_t(sector) + 1) * m_sectorSize + from;
    auto got = readAt(at, out, length);
    if (!got)
        return got.failure();
    // A short read means truncation. The message names the sector where the data stops, which for
    // a multi-sector run can be later than the first one.
    if (got.value() < length)
        return cfbDamaged("the file ends inside sector " +
                          std::to_string(sector + (from + got.value()) / m_sectorSize) + " (it is truncated)");
    return {};
}

// Owner ids are 1-based indexes into m_ownerNames, and 0 is kept for unowned sectors. Each chain
// walk gets its own id.
std::uint32_t CompoundFile::newOwner(std::string what) {
    m_ownerNames.push_back(std::move(what));
    return static_cast<std::uint32_t>(m_ownerNames.size()); // 0 stays "no owner"
}

// Each sector may belong to one chain only. Meeting its own owner again means the chain loops, and
// another owner means two chains share the sector; both cases are refused. The caller must first
// check that sector < m_sectorCount, the size of m_owner.
Status CompoundFile::claim(std::uint32_t sector, std::uint32_t owner) {
    std::uint32_t& slot = m_owner[sector];
    if (slot == owner)
        return cfbDamaged("the sector chain of " + m_ownerNames[owner - 1] + " loops at sector " +
                          std::to_string(sector));
    if (slot != kNoOwner)
        return cfbDamaged("sector " + std::to_string(sector) + " is used by both " + m_ownerNames[slot - 1] + " and " +
                          m_ownerNames[owner - 1]);
    slot = owner;
    return {};
}

Status CompoundFile::readHeader() {
    struct stat st {};
    if (::fstat(m_fd.get(), &st) != 0)
        return ReadError(errno);
    m_fileSize = static_cast<std::uint64_t>(st.st_size);
    // Held bytes that do not match the file's current size are dropped, and every later read then
    // goes to the descriptor.
    if (!m_whole.whole(m_fileSize))
        m_whole = {};
    // Only the first 512 bytes are read even when sectors are 4096 bytes; the rest of that header
    // slot is never read.
    if (m_fileSize < kHeaderSize)
        return cfbDamaged("the file is shorter than its 512-byte header");
    std::string header(kHeaderSize, '\0');
    auto got = readAt(0, header.data(), kHeaderSize);
    if (!got)
        return got.failure();
    if (got.value() < kHeaderSize)
        return cfbDamaged("the file is shorter than its 512-byte header");

    ByteCursor c(header);
    c.skip(8 + 16); // signature, class id
    c.u16le();      // minor version
    m_majorVersion = c.u16le();
    std::uint16_t byteOrder = c.u16le();
    std::uint16_t sectorShift = c.u16le();
    std::uint16_t miniShift = c.u16le();
    // Six bytes that this reader does not use.
    c.skip(6);
    c.u32le(); // directory sector count (version 4 only, not needed)
    m_fatSectors = c.u32le();
    m_firstDirectory = c.u32le();
    c.u32le(); // transaction signature
    c.u32le(); // mini stream cutoff: always 4096
    m_firstMiniFat = c.u32le();
    m_miniFatSectors = c.u32le();
    m_firstDifat = c.u32le();
    m_difatSectors = c.u32le();
    for (std::size_t i = 0; i < kHeaderDifatEntries; ++i)
        m_headerDifat.push_back(c.u32le());

    if (m_majorVersion != 3 && m_majorVersion != 4)
        return cfbDamaged("unknown format version " + std::to_string(m_majorVersion));
    if (byteOrder != 0xFFFE)
        return cfbDamaged("the byte-order mark is wrong");
    // Version 3 files use 512-byte sectors and version 4 files 4096; either size is read whatever the version says.
    if (sectorShift != 9 && sectorShift != 12)
        return cfbDamaged("sector size 2^" + std::to_string(sectorShift) + " is neither 512 nor 4096");
    if (miniShift != 6)
        return cfbDamaged("mini sector size 2^" + std::to_string(miniShift) + " is not 64");
    m_sectorSize = 1u << sectorShift;
    // The sector count is the file size after the header slot, rounded up; a partial last sector
    // fails later as truncation when it is read. For example, a 5000-byte file with 512-byte
    // sectors gives ceil(4488 / 512) = 9 sectors. The cap keeps the count within uint32 while
    // still covering every regular sector number.
    std::uint64_t sectors = m_fileSize > m_sectorSize ? CeilDiv(m_fileSize - m_sectorSize, m_sectorSize) : 0;
    m_sectorCount = static_cast<std::uint32_t>(std::min<std::uint64_t>(sectors, kMaxRegularSector + 1ull));
    return {};
}

Status CompoundFile::loadFat() {
    // Each FAT sector has to be a sector of the file, so a larger declared count is refused before
    // any allocation that depends on it.
    if (m_fatSectors > m_sectorCount)
        return cfbDamaged("the header declares " + std::to_string(m_fatSectors) + " FAT sectors but the file holds " +
                          std::to_string(m_sectorCount) + " sectors");
    m_owner.assign(m_sectorCount, kNoOwner);
    const std::uint32_t perSector = m_sectorSize / 4;

    // The DIFAT lists every FAT sector: 109 in the header, the rest in a chain of DIFAT sectors.
    std::vector<std::uint32_t> fatSectors;
    for (std::size_t i = 0; i < kHeaderDifatEntries && fatSectors.size() < m_fatSectors; ++i)
        fatSectors.push_back(m_headerDifat[i]);
    const std::uint32_t difatOwner = newOwner("the DIFAT");
    std::uint32_t next = m_firstDifat;
    std::string sector(m_sectorSize, '\0');
    // DIFAT sectors hold perSector - 1 entries and end with the number of the next DIFAT sector;
    // with 512-byte sectors, that is 127 entries plus the link.
    while (fatSectors.size() < m_fatSectors) {
        // The chain ended (end of chain or any other non-sector value) before listing as many FAT
        // sectors as the header declares.
        if (next > kMaxRegularSector)
            return cfbDamaged("the DIFAT lists " + std::to_string(fatSectors.size()) + " of the " +
                              std::to_string(m_fatSectors) + " FAT sectors");
        if (next >= m_sectorCount)
            return cfbDamaged("the DIFAT chain points outside the file at sector " + std::to_string(next));
        if (Status s = claim(next, difatOwner); !s)
            return s;
        if (Status s = readSector(next, 0, m_sectorSize, sector.data()); !s)
            return s;
        ByteCursor c(sector);
        for (std::uint32_t i = 0; i + 1 < perSector && fatSectors.size() < m_fatSectors; ++i)
            fatSectors.push_back(c.u32le());
        c.seek(m_sectorSize - 4);
        next = c.u32le();
    }

    // FAT sectors past those covering the file's own sectors describe nothing that can be read.
    const auto needed =
        static_cast<std::size_t>(std::min<std::uint64_t>(m_fatSectors, CeilDiv(m_sectorCount, perSector)));
    const std::uint32_t fatOwner = newOwner("the FAT");
    m_fat.resize(needed * perSector);
    for (std::size_t i = 0; i < needed; ++i) {
        std::uint32_t s = fatSectors[i];
        if (s >= m_sectorCount)
            return cfbDamaged("FAT sector " + std::to_string(i) + " lies outside the file (sector " +
                              std::to_string(s) + ")");
        if (Status st = claim(s, fatOwner); !st)
            return st;
        if (Status st = readSector(s, 0, m_sectorSize, sector.data()); !st)
            return st;
        ByteCursor c(sector);
        for (std::uint32_t j = 0; j < perSector; ++j)
            m_fat[i * perSector + j] = c.u32le();
    }
    return {};
}

// With toEnd set, the walk follows links until end of chain, as for the directory and the mini
// FAT. Otherwise it stops after `needed` links and fails if the chain ends earlier; with needed 0,
// it returns an empty chain. Claiming every sector bounds each walk by m_sectorCount links.
Result<std::vector<std::uint32_t>> CompoundFile::walkChain(std::uint32_t start, std::uint64_t needed, bool toEnd,
                                                           const std::string& what) {
    const std::uint32_t owner = newOwner(what);
    std::vector<std::uint32_t> chain;
    std::uint32_t cur = start;
    while (toEnd || chain.size() < needed) {
        // A chain may have millions of links; a cancelled run should not wait for them.
        if ((chain.size() & 0xFFFF) == 0xFFFF && m_cancel.cancelled())
            return ReadCancelled();
        if (cur == kEndOfChain) {
            if (toEnd)
                break;
            return cfbDamaged(what + " needs " + std::to_string(needed) + " sectors but its chain ends after " +
                              std::to_string(chain.size()));
        }
        if (cur > kMaxRegularSector)
            return cfbDamaged(
                "the sector chain of " + what +
                (chain.empty() ? std::string(" starts") : " breaks after sector " + std::to_string(chain.back())) +
                " with a free or reserved link");
        if (cur >= m_sectorCount)
            return cfbDamaged("the sector chain of " + what + " points outside the file at sector " +
                              std::to_string(cur));
        if (Status s = claim(cur, owner); !s)
            return s.failure();
        chain.push_back(cur);
        // A sector inside the file can still lie beyond the loaded FAT when too few FAT sectors
        // were listed; its entry is then missing.
        if (cur >= m_fat.size())
            return cfbDamaged("sector " + std::to_string(cur) + " has no FAT entry");
        cur = m_fat[cur];
    }
    return chain;
}

Status CompoundFile::readRootEntries() {
    auto chain = walkChain(m_firstDirectory, 0, true, "the directory");
    if (!chain)
        return chain.failure();
    const std::size_t perSector = m_sectorSize / kEntrySize;
    // Each sector holds sectorSize / 128 entries, so three 512-byte directory sectors give entry
    // ids 0 to 11.
    const std::size_t count = chain->size() * perSector;
    if (count == 0)
        return cfbDamaged("the directory is empty");

    std::string raw(kEntrySize, '\0');
    // Reads one 128-byte entry directly from its sector, through the shared raw buffer. The
    // sibling and child links come out through the reference arguments rather than as part of the
    // Entry.
    auto readEntry = [&](std::size_t id, Entry& e, std::uint32_t& left, std::uint32_t& right,
                         std::uint32_t& child) -> Status {
        if (Status s = readSector(chain.value()[id / perSector], (id % perSector) * kEntrySize, kEntrySize, raw.data());
            !s)
            return s;
        ByteCursor c(raw);
        std::string_view name = c.bytes(64);
        std::uint16_t nameLength = c.u16le();
        e.name = EntryName(name, nameLength);
        e.type = c.u8();
        c.u8(); // colour
        left = c.u32le();
        right = c.u32le();
        child = c.u32le();
        c.skip(16 + 4 + 8 + 8); // class id, state bits, times
        e.start = c.u32le();
        std::uint64_t low = c.u32le(), high = c.u32le();
        // Version 3 writers may leave junk in the high half of the size.
        e.size = m_majorVersion == 3 ? low : (high << 32 | low);
        return {};
    };

    std::uint32_t left = 0, right = 0, child = 0;
    if (Status s = readEntry(0, m_root, left, right, child); !s)
        return s;
    if (m_root.type != kRootStorage)
        return cfbDamaged("the first directory entry is not the root storage");

    // The root's children form a binary tree; it is walked with an explicit stack and a visited map.
    std::vector<bool> visited(count);
    // Entry 0 is marked as visited, so a link back to the root is reported as a loop.
    visited[0] = true;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> stack; // (entry, the entry pointing at it)
    // Only the root's child subtree is pushed. The child links of entries inside it are read but
    // never followed, so m_entries holds only the root's direct children.
    stack.emplace_back(child, 0);
    std::size_t seen = 0;
    while (!stack.empty()) {
        auto [id, from] = stack.back();
        stack.pop_back();
        if (id == kNoEntry)
            continue;
        if (id >= count)
            return cfbDamaged("directory entry " + std::to_string(from) + " points to entry " + std::to_string(id) +
                              ", which does not exist");
        if (visited[id])
            return cfbDamaged("the directory tree loops at entry " + std::to_string(id));
        visited[id] = true;
        // Counting happens after the loop check, so every counted entry is distinct.
        if (++seen > kMaxRootEntries)
            return limits::Passed(
                cfbDamaged("the root storage lists more than " + std::to_string(kMaxRootEntries) + " entries"));
        Entry e;
        if (Status s = readEntry(id, e, left, right, child); !s)
            return s;
        // Entries are stored in depth-first order of the tree, and lookups by name take the first
        // match in that order.
        if (e.type == kStream || e.type == kStorage)
            m_entries.push_back(std::move(e));
        stack.emplace_back(left, id);
        stack.emplace_back(right, id);
    }
    return {};
}

Status CompoundFile::loadMiniStream() {
    // Runs once per file, and the flag is set only after everything has succeeded. The mini stream
    // is the root entry's data, stored in regular sectors starting at m_root.start.
    if (m_miniLoaded)
        return {};
    // Bounding the size by the file size keeps the number of needed sectors within the file before
    // the chain is walked.
    if (m_root.size > m_fileSize)
        return cfbDamaged("the mini stream declares " + std::to_string(m_root.size) +
                          " bytes, more than the file holds");
    auto chain = walkChain(m_root.start, CeilDiv(m_root.size, m_sectorSize), false, "the mini stream");
    if (!chain)
        return chain.failure();
    m_miniStreamChain = std::move(chain.value());

    // Only the mini FAT sectors that cover the mini stream are read.
    const std::uint64_t miniSectors = m_root.size / kMiniSectorSize;
    const std::uint32_t perSector = m_sectorSize / 4;
    auto fatChain = walkChain(m_firstMiniFat, 0, true, "the mini FAT");
    if (!fatChain)
        return fatChain.failure();
    std::string sector(m_sectorSize, '\0');
    for (std::uint32_t s : fatChain.value()) {
        // Whole sectors are appended, so m_miniFat can end up longer than miniSectors. If the
        // chain is too short, walkMiniChain later reports the missing entries.
        if (m_miniFat.size() >= miniSectors)
            break;
        if (Status st = readSector(s, 0, m_sectorSize, sector.data()); !st)
            return st;
        ByteCursor c(sector);
        for (std::uint32_t j = 0; j < perSector; ++j)
            m_miniFat.push_back(c.u32le());
    }
    m_miniLoaded = true;
    return {};
}

Result<std::vector<std::uint32_t>> CompoundFile::walkMiniChain(std::uint32_t start, std::uint64_t needed,
                                                               const std::string& what) {
    // Mini sector numbers must address whole mini sectors inside the root entry's data.
    const std::uint64_t miniSectors = m_root.size / kMiniSectorSize;
    std::vector<std::uint32_t> chain;
    std::uint32_t cur = start;
    // Mini streams are shorter than 4096 bytes, so a chain has at most 64 links to compare.
    while (chain.size() < needed) {
        if (cur == kEndOfChain)
            return cfbDamaged(what + " needs " + std::to_string(needed) + " mini sectors but its chain ends after " +
                              std::to_string(chain.size()));
        if (cur >= miniSectors)
            return cfbDamaged("the mini sector chain of " + what + " points outside the mini stream at mini sector " +
                              std::to_string(cur));
        // Loops are found by searching this chain itself rather than through the owner map used
        // for regular sectors.
        if (std::find(chain.begin(), chain.end(), cur) != chain.end())
            return cfbDamaged("the mini sector chain of " + what + " loops at mini sector " + std::to_string(cur));
        chain.push_back(cur);
        if (cur >= m_miniFat.size())
            return cfbDamaged("mini sector " + std::to_string(cur) + " has no mini FAT entry");
        cur = m_miniFat[cur];
    }
    return chain;
}

bool CompoundFile::hasStream(std::string_view name) const {
    // Only streams among the root's direct children are found, and names are compared ignoring
    // ASCII case.
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& e) { return e.type == kStream && NamesEqual(e.name, name); });
}

Result<std::unique_ptr<CfbStream>> CompoundFile::openStream(std::string_view name) {
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [&](const Entry& e) { return e.type == kStream && NamesEqual(e.name, name); });
    if (it == m_entries.end())
        return cfbDamaged("stream " + Quoted(std::string(name)) + " is missing");
    const Entry& e = *it;
    const auto index = static_cast<std::size_t>(it - m_entries.begin());
    // Mini streams read from the mini stream, so opening one may load it first; a 0-byte stream
    // needs no chain at all.
    const bool mini = e.size < kMiniStreamCutoff;
    // The lambda refers to e through m_entries. The stream it builds keeps a copy of the name
    // together with a reference to this file, so the file must outlive the streams it hands out.
    auto make = [&](std::vector<std::uint32_t> chain) {
        return std::unique_ptr<CfbStream>(new CfbStream(*this, e.name, e.size, mini, std::move(chain)));
    };
    // A chain claims its sectors once; opening the stream again reuses it.
    for (const auto& [opened, chain] : m_chains)
        if (opened == index)
            return make(chain);

    const std::string what = "stream " + Quoted(e.name);
    Result<std::vector<std::uint32_t>> chain = std::vector<std::uint32_t>();
    if (e.size == 0) {
        // nothing to walk
    } else if (mini) {
        if (Status s = loadMiniStream(); !s)
            return s.failure();
        // A mini stream of e.size bytes needs ceil(e.size / 64) mini sectors; for example, 1000
        // bytes need 16.
        chain = walkMiniChain(e.start, CeilDiv(e.size, kMiniSectorSize), what);
    } else {
        // Bounding the size by the file size keeps the needed sector count within the file before
        // the walk starts.
        if (e.size > m_fileSize)
            return cfbDamaged(what + " declares " + std::to_string(e.size) + " bytes, more than the file holds");
        chain = walkChain(e.start, CeilDiv(e.size, m_sectorSize), false, what);
    }
    if (!chain)
        return chain.failure();
    m_chains.emplace_back(index, chain.value());
    return make(std::move(chain.value()));
}

} // namespace deckwright
