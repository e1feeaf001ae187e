// Zip archives laid out byte by byte, so that a test can make any header field lie.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace deckwright::test {

struct RawZipEntry {
    std::string name;
    std::string content;  // the part's bytes before compression
    bool deflate = false; // raw deflate (method 8) instead of stored (method 0)
    int level = 6;        // zlib's level when deflated
};

// A consistent archive: local headers with their data in order, the central directory, the end record.
// The offsets of every record stay known so that a test can overwrite single fields afterwards.
class RawZip {
public:
    explicit RawZip(const std::vector<RawZipEntry>& entries);

    std::string& bytes() { return m_bytes; }
    const std::string& bytes() const { return m_bytes; }
    void save(const std::string& path) const;

    std::size_t local(std::size_t entry) const { return m_local.at(entry); }
    std::size_t central(std::size_t entry) const { return m_central.at(entry); }
    std::size_t end() const { return m_end; }
    // Bytes of entry i as stored (after compression).
    std::uint32_t storedSize(std::size_t entry) const { return m_stored.at(entry); }

    // Field offsets inside a local header, a central header and the end record (APPNOTE 4.3.7, 4.3.12, 4.3.16).
    static constexpr std::size_t kLocalMethod = 8, kLocalCrc = 14, kLocalStoredSize = 18, kLocalSize = 22,
                                 kLocalNameLength = 26, kLocalName = 30;
    static constexpr std::size_t kCentralMethod = 10, kCentralCrc = 16, kCentralStoredSize = 20, kCentralSize = 24,
                                 kCentralNameLength = 28, kCentralOffset = 42, kCentralName = 46;
    static constexpr std::size_t kEndEntriesHere = 8, kEndEntries = 10, kEndDirectorySize = 12,
                                 kEndDirectoryOffset = 16;

    void put16(std::size_t at, std::uint16_t value);
    void put32(std::size_t at, std::uint32_t value);

private:
    std::string m_bytes;
    std::vector<std::size_t> m_local, m_central;
    std::vector<std::uint32_t> m_stored;
    std::size_t m_end = 0;
};

// Raw deflate of the bytes at the given zlib level.
std::string Deflate(const std::string& bytes, int level = 9);

} // namespace deckwright::test
