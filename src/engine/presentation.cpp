// Opens a presentation by recognising its container from the first bytes, not from the extension.
#include "engine/presentation.h"

#include "engine/formats/odp/odp_presentation.h"
#include "engine/formats/ooxml/ooxml_presentation.h"
#include "engine/formats/ppt/ppt_presentation.h"
#include "engine/formats/zip_package.h"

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

class BuiltInApp final : public PresentationApp {
public:
    Result<std::unique_ptr<Presentation>> open(const std::string& path) override { return OpenPresentation(path); }
    Result<std::unique_ptr<Presentation>> open(int fd, const std::string& path) override {
        return OpenPresentation(fd, path);
    }
};

} // namespace

Result<std::unique_ptr<Presentation>> OpenPresentation(const std::string& path) {
    // O_NONBLOCK: a FIFO must not hang the open; it is refused below as not a regular file.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return fail("Cannot open the file: " + std::string(std::strerror(errno)));
    auto opened = OpenPresentation(fd, path);
    ::close(fd);
    return opened;
}

namespace {

Result<std::unique_ptr<Presentation>> OpenDuplicate(int fd, const struct stat& st) {
    unsigned char head[8] = {};
    ssize_t n = ::pread(fd, head, sizeof head, 0);
    if (n < 0) {
        int err = errno;
        ::close(fd);
        return fail("Cannot read the file: " + std::string(std::strerror(err)));
    }
    auto got = static_cast<std::size_t>(n);
    if (StartsWith(head, got, kZipLocal, 4) || StartsWith(head, got, kZipEmpty, 4)) {
        auto package = ZipPackage::open(fd, static_cast<std::uint64_t>(st.st_size)); // owns fd from here
        if (!package)
            return package.failure();
        if (IsOdfPackage(*package.value()))
            return OpenOdpPresentation(std::move(package.value()));
        return OpenOoxmlPresentation(std::move(package.value()));
    }
    if (StartsAsXml(fd))
        return OpenFlatOdpPresentation(fd); // owns fd from here
    if (StartsWith(head, got, kOle2, 8))
        return OpenPptPresentation(fd); // owns fd from here
    ::close(fd);
    return fail(kNotAPresentation);
}

} // namespace

Result<std::unique_ptr<Presentation>> OpenPresentation(int callerFd, const std::string& /*path: the readers name parts, not files*/) {
    struct stat st {};
    if (::fstat(callerFd, &st) != 0)
        return fail("Cannot read the file: " + std::string(std::strerror(errno)));
    if (!S_ISREG(st.st_mode))
        return fail(kNotAPresentation);
    // The readers own their descriptor; a duplicate shares the open file, so nothing is opened again.
    int fd = ::fcntl(callerFd, F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return fail("Cannot open the file: " + std::string(std::strerror(errno)));
    // Whoever owns the duplicate when memory runs out has closed it on the way out.
    return Guarded([&] { return OpenDuplicate(fd, st); });
}

std::unique_ptr<PresentationApp> CreateBuiltInPresentationApp() {
    return std::make_unique<BuiltInApp>();
}

PresentationAppFactory BuiltInPresentationAppFactory() {
    return []() -> Result<std::unique_ptr<PresentationApp>> { return CreateBuiltInPresentationApp(); };
}

} // namespace deckwright
