// Positioned reads that survive interruptions and short reads: the one pread loop of the engine.
#pragma once

#include "engine/result.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace deckwright {

// Reads up to n bytes at offset into out; fewer only where the file ends. Fails with "Cannot read the file: "
// and the system's reason.
Result<std::size_t> ReadAt(int fd, void* out, std::size_t n, std::uint64_t offset);

// The same into a string of the bytes read.
Result<std::string> ReadStringAt(int fd, std::uint64_t offset, std::size_t n);

} // namespace deckwright
