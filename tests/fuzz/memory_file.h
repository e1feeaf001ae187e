// The fuzz input as a memory file: the readers take it as a caller's descriptor, and nothing touches the disk.
#pragma once

#include "base/unique_fd.h"

#include <cstddef>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace deckwright::fuzz {

// A descriptor holding exactly the input; none when it could not be made.
inline UniqueFd MemoryFileOf(const std::uint8_t* data, std::size_t size) {
    UniqueFd fd(::memfd_create("deckwright-fuzz", MFD_CLOEXEC));
    if (!fd)
        return fd;
    for (std::size_t done = 0; done < size;) {
        ssize_t n = ::write(fd.get(), data + done, size - done);
        if (n <= 0)
            return UniqueFd();
        done += static_cast<std::size_t>(n);
    }
    return fd;
}

} // namespace deckwright::fuzz
