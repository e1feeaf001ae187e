// Positioned reads that leave the file offset alone, so that one descriptor serves the readers and a copy.
#pragma once

#include "base/result.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace deckwright {

// Reads up to n bytes at offset into out, going on after short reads and interruptions; fewer only where the
// file ends.
Result<std::size_t> ReadAt(int fd, std::uint64_t offset, char* out, std::size_t n);
// The same into a string as long as what was read.
Result<std::string> ReadAt(int fd, std::uint64_t offset, std::size_t n);

// "Cannot read the file: " and the system's words for the error number.
Failure ReadError(int error);

} // namespace deckwright
