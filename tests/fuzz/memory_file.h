// The fuzz input as a memory file: the readers take it as a caller's descriptor, and nothing touches the disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace deckwright::fuzz {

// A descriptor holding exactly the input, or -1 when none could be made.
inline int MemoryFileOf(const std::uint8_t* data, std::size_t size) {
    int fd = ::memfd_create("deckwright-fuzz", MFD_CLOEXEC);
    if (fd < 0)
        return -1;
    for (std::size_t done = 0; done < size;) {
        ssize_t n = ::write(fd, data + done, size - done);
        if (n <= 0) {
            ::close(fd);
            return -1;
        }
        done += static_cast<std::size_t>(n);
    }
    return fd;
}

} // namespace deckwright::fuzz
