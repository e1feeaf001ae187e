// Positioned reads that survive interruptions and short reads.
#include "engine/read_at.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace deckwright {

Result<std::size_t> ReadAt(int fd, void* out, std::size_t n, std::uint64_t offset) {
    auto* bytes = static_cast<char*>(out);
    std::size_t got = 0;
    // got only grows on success, so an EINTR retries at the same offset.
    while (got < n) {
        ssize_t r = ::pread(fd, bytes + got, n - got, static_cast<off_t>(offset + got));
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return fail("Cannot read the file: " + std::string(std::strerror(errno)));
        }
        // End of file: fewer than n bytes come back, with no failure.
        if (r == 0)
            break;
        got += static_cast<std::size_t>(r);
    }
    return got;
}

Result<std::string> ReadStringAt(int fd, std::uint64_t offset, std::size_t n) {
    // Sized for n bytes, then cut to what was read, so a read that runs into the end of the file
    // gives a shorter string.
    std::string out(n, '\0');
    auto got = ReadAt(fd, out.data(), n, offset);
    if (!got)
        return got.failure();
    out.resize(got.value());
    return out;
}

} // namespace deckwright
