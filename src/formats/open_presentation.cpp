// Opens a presentation by recognising its container from the first bytes, not from the extension.
#include "formats/open_presentation.h"

#include "base/positioned_read.h"
#include "base/unique_fd.h"
#include "formats/odp/odp_presentation.h"
#include "formats/ooxml/ooxml_presentation.h"
#include "formats/ppt/ppt_presentation.h"
#include "formats/zip_package.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace deckwright {

namespace {

constexpr unsigned char kZipLocal[] = {'P', 'K', 3, 4};
constexpr unsigned char kZipEmpty[] = {'P', 'K', 5, 6};
constexpr unsigned char kOle2[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

bool StartsWith(const unsigned char* head, std::size_t n, const unsigned char* magic, std::size_t m) {
    return n >= m && std::memcmp(head, magic, m) == 0;
}

// Whether the file begins, after an optional UTF-8 byte order mark and white space, with "<".
bool StartsAsXml(int fd) {
    unsigned char head[512];
    ssize_t n = ::pread(fd, head, sizeof head, 0);
    if (n <= 0)
        return false;
    auto got = static_cast<std::size_t>(n);
    std::size_t i = got >= 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF ? 3 : 0;
    while (i < got && (head[i] == ' ' || head[i] == '\t' || head[i] == '\r' || head[i] == '\n'))
        ++i;
    return i < got && head[i] == '<';
}

} // namespace

Result<std::unique_ptr<Presentation>> OpenPresentation(const std::string& path, const CancelToken& cancel) {
    // O_NONBLOCK: a FIFO must not hang the open; it is refused below as not a regular file.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd)
        return SystemFailure("Cannot open the file", errno);
    return OpenPresentation(fd.get(), cancel);
}

namespace {

Result<std::unique_ptr<Presentation>> OpenDuplicate(UniqueFd fd, const struct stat& st, const CancelToken& cancel,
                                                    const HeldBytes& whole) {
    unsigned char head[8] = {};
    std::size_t got = 0;
    if (whole.whole(static_cast<std::uint64_t>(st.st_size))) {
        got = std::min(sizeof head, whole.size());
        std::memcpy(head, whole.view().data(), got);
    } else {
        ssize_t n = ::pread(fd.get(), head, sizeof head, 0);
        if (n < 0)
            return ReadError(errno);
        got = static_cast<std::size_t>(n);
    }
    if (StartsWith(head, got, kZipLocal, 4) || StartsWith(head, got, kZipEmpty, 4)) {
        auto package = ZipPackage::open(std::move(fd), static_cast<std::uint64_t>(st.st_size), cancel, whole);
        if (!package)
            return package.failure();
        if (IsOdfPackage(*package.value()))
            return OpenOdpPresentation(std::move(package.value()));
        return OpenOoxmlPresentation(std::move(package.value()));
    }
    if (StartsAsXml(fd.get()))
        return OpenFlatOdpPresentation(std::move(fd), cancel);
    if (StartsWith(head, got, kOle2, 8))
        return OpenPptPresentation(std::move(fd), cancel, nullptr, whole);
    return NotAPresentation();
}

} // namespace

Result<std::unique_ptr<Presentation>> OpenPresentation(int callerFd, const CancelToken& cancel,
                                                       const HeldBytes& whole) {
    struct stat st {};
    if (::fstat(callerFd, &st) != 0)
        return ReadError(errno);
    if (!S_ISREG(st.st_mode))
        return NotAPresentation();
    // The readers own their descriptor; a duplicate shares the open file, so nothing is opened again.
    UniqueFd fd(::fcntl(callerFd, F_DUPFD_CLOEXEC, 0));
    if (!fd)
        return SystemFailure("Cannot open the file", errno);
    // Whoever owns the duplicate when memory runs out has closed it on the way out.
    return Guarded([&] { return OpenDuplicate(std::move(fd), st, cancel, whole); });
}

} // namespace deckwright
