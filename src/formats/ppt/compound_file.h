// Read-only OLE2 compound file: the root storage's streams, read on demand through checked sector chains.
#pragma once

#include "base/cancel_token.h"
#include "base/positioned_read.h"
#include "base/result.h"
#include "base/unique_fd.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace deckwright {

class CompoundFile;

// One stream of a compound file. It reads through its file, which must outlive it.
class CfbStream {
public:
    const std::string& name() const { return m_name; }
    std::uint64_t size() const { return m_size; }
    // Bytes [offset, offset + length) of the stream; fails past the end or on a truncated sector.
    Result<std::string> read(std::uint64_t offset, std::size_t length);
    // Whether the run asked reads to give up.
    bool cancelled() const;

private:
    friend class CompoundFile;
    CfbStream(CompoundFile& file, std::string name, std::uint64_t size, bool mini, std::vector<std::uint32_t> chain);
    Status readUnit(std::size_t index, std::string& out, std::size_t from, std::size_t length);

    CompoundFile& m_file;
    std::string m_name;
    std::uint64_t m_size;
    bool m_mini;                        // held in the mini stream, in 64-byte sectors
    std::vector<std::uint32_t> m_chain; // the stream's sectors in order
    std::size_t m_cachedUnit = SIZE_MAX;
    std::string m_cache; // the last sector read whole, for the many small record-header reads
};

class CompoundFile {
public:
    // Keeps fd. Reads the header, the FAT and the root storage's entries; nothing else. Reads give up with a
    // cancelled failure once `cancel` is set; it must outlive the file. whole, when it holds every byte of the
    // file, is read instead of the file.
    static Result<std::unique_ptr<CompoundFile>> open(UniqueFd fd, const CancelToken& cancel = NeverCancelled(),
                                                      const HeldBytes& whole = {});
    CompoundFile(const CompoundFile&) = delete;
    CompoundFile& operator=(const CompoundFile&) = delete;

    // Whether the root storage holds a stream of that name (names compare ignoring ASCII case).
    bool hasStream(std::string_view name) const;
    // Opens a stream of the root storage; its sector chain is walked and checked on the first open.
    Result<std::unique_ptr<CfbStream>> openStream(std::string_view name);

private:
    friend class CfbStream;
    struct Entry {
        std::string name;
        std::uint8_t type = 0;
        std::uint32_t start = 0;
        std::uint64_t size = 0;
    };
    static constexpr std::uint32_t kNoOwner = 0;

    CompoundFile(UniqueFd fd, const CancelToken& cancel, const HeldBytes& whole)
        : m_fd(std::move(fd)), m_cancel(cancel), m_whole(whole) {}
    // Up to n bytes at offset, from the held bytes when there are any, else read.
    Result<std::size_t> readAt(std::uint64_t offset, char* out, std::size_t n);
    Status readHeader();
    Status loadFat();
    Status readRootEntries();
    Status loadMiniStream();
    Result<std::vector<std::uint32_t>> walkChain(std::uint32_t start, std::uint64_t needed, bool toEnd,
                                                 const std::string& what);
    Result<std::vector<std::uint32_t>> walkMiniChain(std::uint32_t start, std::uint64_t needed,
                                                     const std::string& what);
    Status readSector(std::uint32_t sector, std::size_t from, std::size_t length, char* out);
    Status claim(std::uint32_t sector, std::uint32_t owner);
    std::uint32_t newOwner(std::string what);

    UniqueFd m_fd;
    const CancelToken& m_cancel;
    HeldBytes m_whole; // every byte of the file when the caller held them, else empty
    std::uint64_t m_fileSize = 0;
    int m_majorVersion = 3;
    std::uint32_t m_sectorSize = 512;
    std::uint32_t m_sectorCount = 0; // sectors that start inside the file
    std::uint32_t m_firstDirectory = 0;
    std::uint32_t m_firstMiniFat = 0;
    std::uint32_t m_miniFatSectors = 0;
    std::uint32_t m_firstDifat = 0;
    std::uint32_t m_difatSectors = 0;
    std::uint32_t m_fatSectors = 0;
    std::vector<std::uint32_t> m_headerDifat;

    std::vector<std::uint32_t> m_fat;
    std::vector<std::uint32_t> m_owner;    // per sector: the chain that uses it, so loops and sharing show
    std::vector<std::string> m_ownerNames; // by owner id
    std::vector<Entry> m_entries;          // children of the root storage
    Entry m_root;
    bool m_miniLoaded = false;
    std::vector<std::uint32_t> m_miniFat;
    std::vector<std::uint32_t> m_miniStreamChain;
    std::vector<std::pair<std::size_t, std::vector<std::uint32_t>>> m_chains; // by entry index, once walked
};

} // namespace deckwright
