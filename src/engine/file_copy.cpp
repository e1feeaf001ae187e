// Working copies, kernel fast paths for copying, and placing without replacing.
#include "engine/file_copy.h"

#include "engine/text_rules.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <vector>

namespace deckwright {

namespace {

std::atomic<bool> g_cancel{false};
std::atomic<std::uint64_t> g_failFillsAfter{0};

constexpr int kMaxCandidates = 100000;

std::string ErrnoText(int err) {
    return std::strerror(err);
}

// The process umask, read without changing it (other threads may be creating files).
mode_t ProcessUmask() {
    static const mode_t mask = [] {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("Umask:", 0) == 0)
                return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
        return static_cast<mode_t>(022);
    }();
    return mask;
}

Status ReadWriteCopy(int src, int dst, std::uint64_t done, std::uint64_t maxBytes) {
    std::vector<char> buffer(1 << 20);
    for (;;) {
        if (CancelRequested())
            return fail("The copy was cancelled");
        ssize_t n = ::pread(src, buffer.data(), buffer.size(), static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail("Cannot read the file: " + ErrnoText(errno));
        }
        if (n == 0)
            return {};
        std::size_t len = static_cast<std::size_t>(n);
        if (maxBytes && done + len > maxBytes)
            return fail("Cannot write the copy: " + ErrnoText(ENOSPC));
        for (std::size_t off = 0; off < len;) {
            ssize_t w = ::pwrite(dst, buffer.data() + off, len - off, static_cast<off_t>(done + off));
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                return fail("Cannot write the copy: " + ErrnoText(errno));
            }
            off += static_cast<std::size_t>(w);
        }
        done += len;
    }
}

} // namespace

void RequestCancel() {
    g_cancel.store(true);
}
bool CancelRequested() {
    return g_cancel.load(std::memory_order_relaxed);
}
void ResetCancel() {
    g_cancel.store(false);
}

Status CopyFileBytes(int src, int dst, std::uint64_t maxBytes) {
    if (!maxBytes && ::ioctl(dst, FICLONE, src) == 0)
        return {};
    std::uint64_t done = 0;
    for (;;) {
        if (CancelRequested())
            return fail("The copy was cancelled");
        std::size_t chunk = 64u << 20;
        if (maxBytes)
            chunk = static_cast<std::size_t>(maxBytes - done) + 1;
        loff_t in = static_cast<loff_t>(done), out = static_cast<loff_t>(done);
        ssize_t n = ::copy_file_range(src, &in, dst, &out, chunk, 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP || errno == EBADF)
                return ReadWriteCopy(src, dst, done, maxBytes);
            return fail("Cannot write the copy: " + ErrnoText(errno));
        }
        if (n == 0)
            return {};
        done += static_cast<std::uint64_t>(n);
        if (maxBytes && done > maxBytes)
            return fail("Cannot write the copy: " + ErrnoText(ENOSPC));
    }
}

Result<std::unique_ptr<WorkingCopy>> WorkingCopy::create(const std::string& folder) {
    std::string dir = folder.empty() ? "." : folder;
    if (dir.back() != '/')
        dir += '/';
    std::string pattern = dir + ".deckwright-XXXXXX.part";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    // mkostemps creates the file exclusively with mode 0600.
    int fd = ::mkostemps(buf.data(), 5, O_CLOEXEC);
    if (fd < 0)
        return fail("Cannot create a working copy in " + folder + ": " + ErrnoText(errno));
    return std::unique_ptr<WorkingCopy>(new WorkingCopy(std::string(buf.data()), fd));
}

WorkingCopy::~WorkingCopy() {
    remove();
}

void WorkingCopy::remove() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_present) {
        ::unlink(m_path.c_str());
        m_present = false;
    }
}

void WorkingCopy::failFillsAfter(std::uint64_t bytes) {
    g_failFillsAfter.store(bytes);
}

Status WorkingCopy::fill(const std::string& sourcePath) {
    if (m_fd < 0)
        return fail("The working copy is gone");
    // O_NONBLOCK: a FIFO put where the file was must not hang the run; it is refused below.
    int src = ::open(sourcePath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (src < 0)
        return fail("Cannot open the file: " + ErrnoText(errno));
    struct stat st {};
    if (::fstat(src, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(src);
        return fail("Cannot copy the file: it is not a regular file");
    }
    m_source = sourcePath;
    m_sourceStat = st;
    Status copied = CopyFileBytes(src, m_fd, g_failFillsAfter.exchange(0));
    ::close(src);
    if (!copied) {
        // Never leave a partial copy behind, not even a hidden one (it is also removed on the way out).
        [[maybe_unused]] int emptied = ::ftruncate(m_fd, 0);
        return copied;
    }
    // The output gets the permissions a fresh `cp` would give it.
    (void)::fchmod(m_fd, (st.st_mode & 0777) & ~ProcessUmask());
    m_filled = true;
    return {};
}

bool WorkingCopy::sourceUnchanged() const {
    struct stat now {};
    if (::stat(m_source.c_str(), &now) != 0)
        return false;
    const struct stat& then = m_sourceStat;
    return now.st_dev == then.st_dev && now.st_ino == then.st_ino && now.st_size == then.st_size &&
           now.st_mtim.tv_sec == then.st_mtim.tv_sec && now.st_mtim.tv_nsec == then.st_mtim.tv_nsec &&
           now.st_ctim.tv_sec == then.st_ctim.tv_sec && now.st_ctim.tv_nsec == then.st_ctim.tv_nsec;
}

std::string CandidateName(const std::string& destination, int k) {
    std::size_t slash = destination.rfind('/');
    std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::size_t dot = destination.rfind('.');
    std::size_t stemEnd = dot == std::string::npos || dot < nameStart ? destination.size() : dot;
    std::string stem = destination.substr(nameStart, stemEnd - nameStart);
    std::string tail = (k > 1 ? " (" + std::to_string(k) + ")" : std::string()) + destination.substr(stemEnd);
    // A title longer than the file system allows is shortened rather than costing the copy; when not even
    // one character of it fits beside the extension, the name is left for the file system to refuse.
    if (stem.size() + tail.size() > kMaxNameBytes && tail.size() < kMaxNameBytes) {
        std::string fitted = FitNameStem(stem, kMaxNameBytes - tail.size());
        if (!fitted.empty())
            stem = std::move(fitted);
    }
    return destination.substr(0, nameStart) + stem + tail;
}

bool SameBytes(const std::string& a, const std::string& b) {
    // A FIFO planted under a candidate name must not block the comparison.
    int fa = ::open(a.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fa < 0)
        return false;
    int fb = ::open(b.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fb < 0) {
        ::close(fa);
        return false;
    }
    bool same = false;
    struct stat sa {
    }, sb{};
    if (::fstat(fa, &sa) == 0 && ::fstat(fb, &sb) == 0 && S_ISREG(sa.st_mode) && S_ISREG(sb.st_mode) &&
        sa.st_size == sb.st_size) {
        same = true;
        std::vector<char> ba(1 << 16), bb(1 << 16);
        for (;;) {
            ssize_t na = ::read(fa, ba.data(), ba.size());
            ssize_t nb = na > 0 ? ::read(fb, bb.data(), static_cast<std::size_t>(na)) : 0;
            if (na < 0 || nb != na || std::memcmp(ba.data(), bb.data(), static_cast<std::size_t>(na)) != 0) {
                same = na == 0 && nb == 0;
                break;
            }
            if (na == 0)
                break;
        }
    }
    ::close(fa);
    ::close(fb);
    return same;
}

namespace {

// Renames without replacing: EEXIST when the target exists.
int RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return errno;
    // File systems without RENAME_NOREPLACE: a hard link never replaces either.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    if (errno == EEXIST)
        return EEXIST;
    // Neither (FAT, some network file systems): reserve the name exclusively, then rename over our reservation.
    int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    ::close(fd);
    if (::rename(from.c_str(), to.c_str()) == 0)
        return 0;
    int err = errno;
    ::unlink(to.c_str());
    return err;
}

} // namespace

Result<Placement> PlaceWorkingCopy(WorkingCopy& copy, const std::string& destination) {
    if (!copy.m_present || !copy.m_filled)
        return fail("There is no complete copy to place (the copy of the file failed)");
    if (!copy.sourceUnchanged())
        return fail("The file was changed or removed while it was being renamed, so its copy was not placed");
    for (int k = 1; k <= kMaxCandidates; ++k) {
        std::string candidate = CandidateName(destination, k);
        int err = RenameNoReplace(copy.m_path, candidate);
        if (err == 0) {
            copy.m_present = false;
            copy.remove();
            return Placement{candidate, false};
        }
        if (err != EEXIST)
            return fail("Cannot write " + candidate + ": " + ErrnoText(err));
        if (SameBytes(candidate, copy.m_path)) {
            copy.remove();
            return Placement{candidate, true};
        }
    }
    return fail("Cannot write " + destination + ": too many files of that name");
}

Result<Placement> PlanPlacement(const std::string& sourcePath, const std::string& destination,
                                const std::set<std::string>& planned) {
    for (int k = 1; k <= kMaxCandidates; ++k) {
        std::string candidate = CandidateName(destination, k);
        if (planned.count(candidate))
            continue;
        struct stat st {};
        if (::lstat(candidate.c_str(), &st) != 0) {
            if (errno == ENOENT)
                return Placement{candidate, false};
            return fail("Cannot write " + candidate + ": " + ErrnoText(errno));
        }
        if (SameBytes(candidate, sourcePath))
            return Placement{candidate, true};
    }
    return fail("Cannot write " + destination + ": too many files of that name");
}

} // namespace deckwright
