// Positioned reads that leave the file offset alone, so that one descriptor serves the readers and a copy.
#pragma once

#include "base/result.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace deckwright {

// Reads up to n bytes at offset into out, going on after short reads and interruptions; fewer only where the
// file ends.
Result<std::size_t> ReadAt(int fd, std::uint64_t offset, char* out, std::size_t n);
// The same into a string as long as what was read.
Result<std::string> ReadAt(int fd, std::uint64_t offset, std::size_t n);

// Bytes of a file read in one go, shared without copying: a small deck is read once, and its readers and its copy
// take their bytes from here.
class HeldBytes {
public:
    HeldBytes() = default;
    // n bytes at offset, fewer only where the file ends; not zero-filled first (that would cost as much again).
    static Result<HeldBytes> read(int fd, std::uint64_t offset, std::size_t n);

    std::string_view view() const { return {m_data.get(), m_size}; }
    std::uint64_t offset() const { return m_offset; }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    // Whether these are every byte of a file of the given size.
    bool whole(std::uint64_t fileSize) const { return m_data && m_offset == 0 && m_size == fileSize; }

private:
    std::shared_ptr<const char[]> m_data;
    std::size_t m_size = 0;
    std::uint64_t m_offset = 0;
};

// "Cannot read the file: " and the system's words for the error number.
Failure ReadError(int error);

} // namespace deckwright
