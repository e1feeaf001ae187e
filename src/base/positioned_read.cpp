// pread until done, the end of the file or a real error.
#include "base/positioned_read.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace deckwright {

Result<std::size_t> ReadAt(int fd, std::uint64_t offset, char* out, std::size_t n) {
    std::size_t got = 0;
    while (got < n) {
        // pread may return fewer bytes than asked, so the loop reads on from offset + got. An
        // interrupted call (EINTR) is retried, any other error fails the whole read, and a return
        // of 0 (end of file) leaves got below n.
        ssize_t r = ::pread(fd, out + got, n - got, static_cast<off_t>(offset + got));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return ReadError(errno);
        if (r == 0)
            break;
        got += static_cast<std::size_t>(r);
    }
    return got;
}

Result<std::string> ReadAt(int fd, std::uint64_t offset, std::size_t n) {
    // The string is sized to n first and then shrunk to the bytes actually read, so a read at or
    // past the end of the file gives an empty string.
    std::string out(n, '\0');
    auto got = ReadAt(fd, offset, out.data(), n);
    if (!got)
        return got.failure();
    out.resize(got.value());
    return out;
}

Result<HeldBytes> HeldBytes::read(int fd, std::uint64_t offset, std::size_t n) {
    // At least one byte is allocated so that even a zero-length read holds a buffer, and whole()
    // can test m_data.
    std::shared_ptr<char[]> data = std::make_shared_for_overwrite<char[]>(n == 0 ? 1 : n);
    auto got = ReadAt(fd, offset, data.get(), n);
    if (!got)
        return got.failure();
    HeldBytes held;
    held.m_data = std::move(data);
    held.m_size = got.value();
    held.m_offset = offset;
    return held;
}

Failure ReadError(int error) {
    return SystemFailure("Cannot read the file", error);
}

} // namespace deckwright
