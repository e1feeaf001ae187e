// Working copies, kernel fast paths for copying, and placing without replacing.
#include "engine/file_copy.h"

#include "base/positioned_read.h"
#include "engine/text_rules.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/random.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <limits>
#include <mutex>
#include <new>
#include <random>
#include <string_view>
#include <thread>
#include <vector>

namespace deckwright {

namespace {

constexpr int kMaxCandidates = 100000;
constexpr const char* kPrefix = ".deckwright-";
constexpr const char* kSuffix = ".part";
constexpr std::size_t kRandomChars = 6;
constexpr std::string_view kNameChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// Names to try before a folder full of planted look-alikes counts as a failure.
constexpr int kNameAttempts = 1000;

// The random part of a working copy's name, letters and digits as mkostemps draws them.
std::string RandomPart() {
    std::string part;
    while (part.size() < kRandomChars) {
        unsigned char bytes[16];
        if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
            // The kernel's pool not ready yet: the name only needs to be hard to guess, not secret.
            thread_local std::mt19937 fallback{std::random_device{}()};
            for (unsigned char& b : bytes)
                b = static_cast<unsigned char>(fallback());
        }
        // Bytes past the last whole multiple of 62 are dropped, so that every character is as likely.
        for (unsigned char b : bytes)
            if (b < 248 && part.size() < kRandomChars)
                part += kNameChars[b % kNameChars.size()];
    }
    return part;
}

// Whether a name is of the exact form the working copies are created under, so that a user's file named
// ".deckwright-notes.part" is never taken for one.
bool IsWorkingCopyName(std::string_view name) {
    const std::string_view prefix = kPrefix, suffix = kSuffix;
    if (name.size() != prefix.size() + kRandomChars + suffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(suffix))
        return false;
    std::string_view part = name.substr(prefix.size(), kRandomChars);
    return std::all_of(part.begin(), part.end(), [](char c) { return kNameChars.find(c) != std::string_view::npos; });
}

// Errors by which a file system says it keeps no permissions (FAT, some FUSE ones), as opposed to a real failure.
bool StoresNoPermissions(int err) {
    return err == ENOSYS || err == EPERM || err == EOPNOTSUPP || err == ENOTSUP;
}

// A failure of a step of copying or placing, with the reason it inherits (and so its kind).
Failure Prefixed(const std::string& prefix, const Failure& why) {
    return Failure{why.kind, why.systemError, prefix + why.description};
}

// The process umask, read once without changing it (other threads may be creating files).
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

Failure CopyCancelled() {
    return fail(FailureKind::Cancelled, "The copy was cancelled");
}

// Writes the n bytes of one piece of the copy at offset `at`, going on after short writes and interruptions; the
// disk "fills up" past maxBytes (a test's full disk) when not 0. hash, when given, takes the piece after it.
Status WritePiece(int dst, const char* bytes, std::size_t n, std::uint64_t at, std::uint64_t maxBytes,
                  Sha256Stream* hash) {
    if (maxBytes && at + n > maxBytes)
        return SystemFailure("Cannot write the copy", ENOSPC);
    for (std::size_t off = 0; off < n;) {
        ssize_t w = ::pwrite(dst, bytes + off, n - off, static_cast<off_t>(at + off));
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return SystemFailure("Cannot write the copy", errno);
        }
        off += static_cast<std::size_t>(w);
    }
    return hash ? hash->add(bytes, n) : Status{};
}

// hash, when given, takes every byte written, from done on. knownSize, when not 0, ends the copy there as the
// kernel's ways do.
Status ReadWriteCopy(int src, int dst, std::uint64_t done, std::uint64_t maxBytes, const CancelToken& cancel,
                     std::uint64_t knownSize = 0, Sha256Stream* hash = nullptr) {
    // One buffer per thread: zeroing a fresh megabyte for every small file would cost more than its copy.
    thread_local std::vector<char> buffer(1 << 20);
    for (;;) {
        if (cancel.cancelled())
            return CopyCancelled();
        auto got = ReadAt(src, done, buffer.data(), buffer.size());
        if (!got)
            return got.failure();
        std::size_t len = got.value();
        if (len == 0)
            return {};
        if (Status written = WritePiece(dst, buffer.data(), len, done, maxBytes, hash); !written)
            return written;
        done += len;
        if (knownSize && done >= knownSize && !maxBytes)
            return {};
    }
}

// Writes bytes already in memory (the whole source, read once) into dst from offset 0, with the same stops as a
// copy read from the file: cancel between pieces, the disk full past maxBytes. hash, when given, takes every byte.
Status WriteHeldBytes(std::string_view bytes, int dst, std::uint64_t maxBytes, const CancelToken& cancel,
                      Sha256Stream* hash) {
    constexpr std::size_t kPieceBytes = 1u << 20;
    for (std::size_t done = 0; done < bytes.size();) {
        if (cancel.cancelled())
            return CopyCancelled();
        std::size_t len = std::min(kPieceBytes, bytes.size() - done);
        if (Status written = WritePiece(dst, bytes.data() + done, len, done, maxBytes, hash); !written)
            return written;
        done += len;
    }
    return {};
}

// The kernel's ways of copying, fastest first; a copy starts at the first one known to work between its two
// file systems.
enum class CopyWay { Clone, CopyRange, SendFile, ReadWrite };

// Per pair of file systems, the first way that did not refuse; remembered so that later copies between the same
// two skip the calls that would only fail again.
class CopyWays {
public:
    CopyWay first(dev_t src, dev_t dst) {
        std::lock_guard lock(m_mutex);
        for (const auto& r : m_routes)
            if (r.src == src && r.dst == dst)
                return r.way;
        return CopyWay::Clone;
    }
    void refused(dev_t src, dev_t dst, CopyWay way) {
        std::lock_guard lock(m_mutex);
        for (auto& r : m_routes)
            if (r.src == src && r.dst == dst) {
                r.way = std::max(r.way, static_cast<CopyWay>(static_cast<int>(way) + 1));
                return;
            }
        if (m_routes.size() < 16)
            m_routes.push_back({src, dst, static_cast<CopyWay>(static_cast<int>(way) + 1)});
    }

private:
    struct Route {
        dev_t src, dst;
        CopyWay way;
    };
    std::mutex m_mutex;
    std::vector<Route> m_routes;
};

CopyWays g_copyWays;

// Errors by which copy_file_range and sendfile say "not between these two", as opposed to a real failure.
bool Refused(int err) {
    return err == EXDEV || err == ENOSYS || err == EINVAL || err == EOPNOTSUPP || err == EBADF;
}

bool SameFileState(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// Errors that say a file cannot be the one sought, as opposed to the process or the system running short of
// something (descriptors, memory) or the disk failing.
bool MeansNotThere(int err) {
    return err == ENOENT || err == ENOTDIR || err == EACCES || err == EPERM || err == ELOOP || err == ENXIO ||
           err == ENAMETOOLONG;
}

constexpr std::size_t kBlock = 1 << 16;

// Two read buffers per thread (null when out of memory), never zeroed: a run over many files of one name
// compares and checksums often.
char* ThreadBlock(int which) {
    thread_local std::unique_ptr<char[]> blocks[2];
    if (!blocks[which])
        blocks[which].reset(new (std::nothrow) char[kBlock]);
    return blocks[which].get();
}

// Compares the open file a with the file at path b; see SameBytes.
Result<bool> SameBytesAs(int fa, const std::string& a, const std::string& b) {
    const std::string what = "Cannot compare " + b + " with " + a;
    auto couldNot = [&](int err) { return SystemFailure(what, err); };
    // A FIFO planted under a candidate name must not block the comparison.
    UniqueFd fb(::open(b.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fb) {
        if (MeansNotThere(errno))
            return false;
        return couldNot(errno);
    }
    struct stat sa {
    }, sb{};
    if (::fstat(fa, &sa) != 0 || ::fstat(fb.get(), &sb) != 0)
        return couldNot(errno);
    Result<bool> same = false;
    if (S_ISREG(sa.st_mode) && S_ISREG(sb.st_mode) && sa.st_size == sb.st_size) {
        char* ba = ThreadBlock(0);
        char* bb = ThreadBlock(1);
        if (!ba || !bb)
            return couldNot(ENOMEM);
        same = true;
        for (std::uint64_t off = 0;;) {
            auto na = ReadAt(fa, off, ba, kBlock);
            auto nb = ReadAt(fb.get(), off, bb, kBlock);
            if (!na || !nb) {
                same = Prefixed(what + ": ", !na ? na.failure() : nb.failure());
                break;
            }
            if (na.value() != nb.value() || std::memcmp(ba, bb, na.value()) != 0) {
                same = false;
                break;
            }
            if (na.value() == 0)
                break;
            off += na.value();
        }
    }
    return same;
}

// A checksum of every byte of the open file.
Result<std::uint32_t> ChecksumOf(int fd) {
    char* block = ThreadBlock(0);
    if (!block)
        return ReadError(ENOMEM);
    uLong sum = ::crc32(0L, Z_NULL, 0);
    for (std::uint64_t off = 0;;) {
        auto n = ReadAt(fd, off, block, kBlock);
        if (!n)
            return n.failure();
        if (n.value() == 0)
            return static_cast<std::uint32_t>(sum);
        sum = ::crc32_z(sum, reinterpret_cast<const Bytef*>(block), n.value());
        off += n.value();
    }
}

// The checksum of the regular file at path if it still has the given size; nullopt otherwise.
std::optional<std::uint32_t> ChecksumOfFile(const std::string& path, std::uint64_t size) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd)
        return std::nullopt;
    struct stat st {};
    if (::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) == size)
        if (auto sum = ChecksumOf(fd.get()))
            return sum.value();
    return std::nullopt;
}

} // namespace

namespace {

// The checksum of the bytes being placed, read once: true once known, false when the file they are read from
// cannot be read as it was (then a comparison says what is wrong), a failure when the working copy cannot.
Result<bool> ChecksumOurs(PlacementMemo::Bytes& ours) {
    if (ours.checksum)
        return true;
    if (ours.fd >= 0) {
        auto got = ChecksumOf(ours.fd);
        if (!got)
            return got.failure();
        ours.checksum = got.value();
    } else {
        ours.checksum = ChecksumOfFile(ours.path, ours.size);
    }
    return ours.checksum.has_value();
}

} // namespace

Result<bool> PlacementMemo::knownDifferent(const std::string& candidate, Bytes& ours) {
    ++m_candidatesTried;
    auto it = m_known.find(candidate);
    if (it == m_known.end() || !it->second.known)
        return false;
    Known& known = it->second;
    // Whatever cannot be learnt now is left to the byte comparison, which says what is wrong.
    auto forget = [&] {
        known.known = false;
        known.readFrom.clear();
        known.size.reset();
        known.checksum.reset();
        refile(known);
        return false;
    };
    if (!known.size) {
        struct stat st {};
        if (::stat(known.readFrom.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            return forget();
        known.size = static_cast<std::uint64_t>(st.st_size);
        refile(known);
    }
    if (*known.size != ours.size)
        return true;
    if (!ours.checksum) {
        auto sum = ChecksumOurs(ours);
        if (!sum)
            return sum.failure();
        if (!sum.value())
            return forget();
        ++m_filesRead;
    }
    if (!known.checksum) {
        known.checksum = ChecksumOfFile(known.readFrom, *known.size);
        if (!known.checksum)
            return forget();
        ++m_filesRead;
        refile(known);
    }
    return *known.checksum != *ours.checksum;
}

void PlacementMemo::learn(const std::string& candidate, std::string readFrom, std::optional<std::uint64_t> size,
                          std::optional<std::uint32_t> checksum) {
    Known& known = m_known[candidate];
    known.known = true;
    known.readFrom = std::move(readFrom);
    known.size = size;
    known.checksum = size ? checksum : std::nullopt;
    refile(known);
}

std::set<int>& PlacementMemo::slot(Series& series, const std::optional<std::uint64_t>& size,
                                   const std::optional<std::uint32_t>& checksum) {
    if (!size)
        return series.sizeless;
    if (!checksum)
        return series.bySize[*size];
    return series.bySum[{*size, *checksum}];
}

void PlacementMemo::refile(Known& known) {
    std::optional<std::uint64_t> size = known.known ? known.size : std::nullopt;
    std::optional<std::uint32_t> checksum = size ? known.checksum : std::nullopt;
    if (size == known.filedSize && checksum == known.filedChecksum)
        return;
    for (auto [series, k] : known.filed) {
        Series& s = m_series[series];
        std::set<int>& from = slot(s, known.filedSize, known.filedChecksum);
        from.erase(k);
        // Empty sets go, so that "any file of this size" stays a look-up.
        if (from.empty() && known.filedSize) {
            if (known.filedChecksum)
                s.bySum.erase({*known.filedSize, *known.filedChecksum});
            else
                s.bySize.erase(*known.filedSize);
        }
        slot(s, size, checksum).insert(k);
    }
    known.filedSize = size;
    known.filedChecksum = checksum;
}

std::size_t PlacementMemo::seriesOf(const std::string& destination) {
    auto [it, added] = m_seriesIndex.try_emplace(destination, m_series.size());
    if (added)
        m_series.emplace_back();
    return it->second;
}

PlacementMemo::Start PlacementMemo::start(const std::string& destination, Bytes& ours) {
    const Series& series = m_series[seriesOf(destination)];
    Start start;
    start.from = series.next;
    auto take = [&](const std::set<int>& ks) { start.earlier.insert(start.earlier.end(), ks.begin(), ks.end()); };
    // A file whose size or checksum is not known yet may hold our bytes; so may one of our size whose
    // checksum is ours. Only the rest is known to differ.
    take(series.sizeless);
    if (auto it = series.bySize.find(ours.size); it != series.bySize.end())
        take(it->second);
    auto first = series.bySum.lower_bound({ours.size, 0});
    auto last = series.bySum.upper_bound({ours.size, std::numeric_limits<std::uint32_t>::max()});
    if (first != last) {
        bool hadSum = ours.checksum.has_value();
        auto sum = ChecksumOurs(ours);
        if (sum && sum.value()) {
            if (!hadSum)
                ++m_filesRead;
            first = series.bySum.lower_bound({ours.size, *ours.checksum});
            last = series.bySum.upper_bound({ours.size, *ours.checksum});
        }
        // When our bytes cannot be read, every file of our size is looked at, and the first says what is wrong.
        for (; first != last; ++first)
            take(first->second);
    }
    std::sort(start.earlier.begin(), start.earlier.end());
    return start;
}

void PlacementMemo::passed(const std::string& destination, int k, const std::string& candidate) {
    std::size_t id = seriesOf(destination);
    Series& series = m_series[id];
    if (k != series.next)
        return;
    Known& known = m_known[candidate];
    known.filed.emplace_back(id, k);
    slot(series, known.filedSize, known.filedChecksum).insert(k);
    ++series.next;
}

namespace {

// The copy between two descriptors whose file systems are known (0 when not). dst's offset must be 0
// (sendfile writes there). knownSize, when not 0, is the source's size as opened: the copy stops there without
// asking for more, and a source that changed since is caught before the copy is placed.
// hash, when given, is for the copy's fingerprint: where the copy would go through sendfile it goes through a
// buffer instead, which hash takes every byte from (reading the copy back after sendfile costs more); *hashed
// then says the hash holds the whole copy. Copies the kernel makes without a buffer leave it unset.
// Whether dst became a clone of src sharing its extents (btrfs, XFS): a copy that costs neither time nor room, so
// it is tried even when the bytes are in memory already. A pair of file systems that refuses is not asked again.
bool Cloned(int src, dev_t srcDev, int dst, dev_t dstDev) {
    if (srcDev == 0 || dstDev == 0 || g_copyWays.first(srcDev, dstDev) != CopyWay::Clone)
        return false;
    if (::ioctl(dst, FICLONE, src) == 0)
        return true;
    g_copyWays.refused(srcDev, dstDev, CopyWay::Clone);
    return false;
}

Status CopyBytesBetween(int src, dev_t srcDev, int dst, dev_t dstDev, std::uint64_t maxBytes, std::uint64_t knownSize,
                        const CancelToken& cancel, Sha256Stream* hash, bool* hashed) {
    const bool known = srcDev != 0 && dstDev != 0 && !maxBytes;
    CopyWay way = known ? g_copyWays.first(srcDev, dstDev) : maxBytes ? CopyWay::CopyRange : CopyWay::Clone;
    auto refuse = [&](CopyWay w) {
        if (known)
            g_copyWays.refused(srcDev, dstDev, w);
    };
    if (way == CopyWay::Clone) {
        if (::ioctl(dst, FICLONE, src) == 0)
            return {};
        refuse(CopyWay::Clone);
        way = CopyWay::CopyRange;
    }
    std::uint64_t done = 0;
    // Counts a chunk the kernel copied: the copy is then complete, failed, or goes on (nullopt).
    auto counted = [&](std::uint64_t n) -> std::optional<Status> {
        if (n == 0)
            return Status{};
        done += n;
        if (maxBytes && done > maxBytes)
            return Status(SystemFailure("Cannot write the copy", ENOSPC));
        if (knownSize && done >= knownSize && !maxBytes)
            return Status{};
        return std::nullopt;
    };
    // Both in-kernel ways copy in chunks, so a cancel or a size limit takes effect between them.
    auto chunk = [&] { return maxBytes ? static_cast<std::size_t>(maxBytes - done) + 1 : std::size_t(64u << 20); };
    while (way == CopyWay::CopyRange) {
        if (cancel.cancelled())
            return CopyCancelled();
        loff_t in = static_cast<loff_t>(done), out = static_cast<loff_t>(done);
        ssize_t n = ::copy_file_range(src, &in, dst, &out, chunk(), 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && Refused(errno) && done == 0) {
            refuse(CopyWay::CopyRange);
            way = CopyWay::SendFile;
            break;
        }
        if (n < 0 && Refused(errno))
            return ReadWriteCopy(src, dst, done, maxBytes, cancel);
        if (n < 0)
            return SystemFailure("Cannot write the copy", errno);
        if (auto end = counted(static_cast<std::uint64_t>(n)))
            return *end;
    }
    if (way == CopyWay::SendFile && hash && done == 0) {
        Status copied = ReadWriteCopy(src, dst, 0, maxBytes, cancel, knownSize, hash);
        *hashed = static_cast<bool>(copied);
        return copied;
    }
    // Between file systems copy_file_range refuses; sendfile still copies inside the kernel, page cache to page
    // cache, with no round trip through a buffer. It writes at dst's own offset, which starts at 0.
    while (way == CopyWay::SendFile) {
        if (cancel.cancelled())
            return CopyCancelled();
        off_t in = static_cast<off_t>(done);
        ssize_t n = ::sendfile(dst, src, &in, chunk());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && Refused(errno) && done == 0) {
            refuse(CopyWay::SendFile);
            break;
        }
        if (n < 0 && Refused(errno))
            break;
        if (n < 0)
            return SystemFailure("Cannot write the copy", errno);
        if (auto end = counted(static_cast<std::uint64_t>(n)))
            return *end;
    }
    return ReadWriteCopy(src, dst, done, maxBytes, cancel);
}

} // namespace

Result<std::unique_ptr<SourceFile>> SourceFile::open(const std::string& path, std::uint64_t holdUpTo) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd)
        return SystemFailure("Cannot open the file", errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return SystemFailure("Cannot open the file", errno);
    std::unique_ptr<SourceFile> source(new SourceFile(path, std::move(fd), st));
    const auto size = static_cast<std::uint64_t>(st.st_size);
    if (S_ISREG(st.st_mode) && size > 0 && size <= holdUpTo) {
        auto whole = HeldBytes::read(source->fd(), 0, static_cast<std::size_t>(size));
        if (!whole)
            return whole.failure();
        // A file cut meanwhile is left to the readers, which read it from the descriptor and tell it.
        if (whole->whole(size))
            source->m_whole = std::move(whole.value());
    }
    return source;
}

mode_t SourceFile::copyMode() const {
    return (m_stat.st_mode & 0777) & ~ProcessUmask();
}

bool SourceFile::unchanged() const {
    // The descriptor shows a change made in place; the path shows the file replaced or removed.
    struct stat now {
    }, named{};
    return ::fstat(m_fd.get(), &now) == 0 && SameFileState(now, m_stat) && ::stat(m_path.c_str(), &named) == 0 &&
           SameFileState(named, m_stat);
}

Result<std::unique_ptr<WorkingCopy>> WorkingCopy::create(const std::string& folder, mode_t mode,
                                                         FileSystemCalls calls) {
    std::string dir = folder.empty() ? "." : folder;
    if (dir.back() != '/')
        dir += '/';
    for (int attempt = 1;; ++attempt) {
        std::string path = dir + kPrefix + RandomPart() + kSuffix;
        // Exclusive creation never opens what is there already, a planted link included. Created with the
        // copy's own mode, it needs no later change of permissions where the file system applies the mode.
        UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, mode & 0777));
        if (!fd) {
            if (errno == EEXIST && attempt < kNameAttempts)
                continue;
            return SystemFailure("Cannot create a working copy in " + folder, errno);
        }
        // A run cleaning the folder may take the lock of the new file before this one does and remove its
        // name: then start again under a new name.
        struct stat st {};
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 && ::fstat(fd.get(), &st) == 0) {
            if (st.st_nlink > 0)
                return std::unique_ptr<WorkingCopy>(
                    new WorkingCopy(std::move(path), std::move(fd), st, std::move(calls)));
            continue;
        }
        int err = errno;
        fd.reset();
        ::unlink(path.c_str());
        return SystemFailure("Cannot create a working copy in " + folder, err);
    }
}

WorkingCopy::~WorkingCopy() {
    remove();
}

void WorkingCopy::remove() {
    // The name goes before the descriptor (and with it the lock), so no other run ever removes a live copy.
    if (m_present) {
        ::unlink(m_path.c_str());
        m_present = false;
    }
    m_fd.reset();
}

Status WorkingCopy::fill(const std::string& sourcePath, const CancelToken& cancel) {
    auto source = SourceFile::open(sourcePath);
    if (!source)
        return source.failure();
    m_ownSource = std::move(source.value());
    return fill(*m_ownSource, cancel);
}

Status WorkingCopy::fill(const SourceFile& source, const CancelToken& cancel, std::uint64_t diskFullAfter,
                         bool fingerprinted) {
    if (!m_fd)
        return fail(FailureKind::Unexpected, "The working copy is gone");
    if (!source.regular())
        return fail(FailureKind::NotAPresentation, "Cannot copy the file: it is not a regular file");
    m_source = &source;
    m_fingerprint.reset();
    std::optional<Sha256Stream> hash;
    if (fingerprinted) {
        auto started = Sha256Stream::start();
        if (!started)
            return started.failure();
        hash.emplace(std::move(started.value()));
    }
    bool hashed = false;
    const auto size = static_cast<std::uint64_t>(source.status().st_size);
    Status copied;
    if (source.whole().whole(size)) {
        // Read once already: cloned where the file systems can, else written from memory, which saves reading
        // the file again; either way the bytes in memory give the fingerprint.
        if (!diskFullAfter && Cloned(source.fd(), source.status().st_dev, m_fd.get(), m_dev)) {
            if (hash)
                copied = hash->add(source.whole().view().data(), source.whole().size());
        } else {
            copied = WriteHeldBytes(source.whole().view(), m_fd.get(), diskFullAfter, cancel, hash ? &*hash : nullptr);
        }
        hashed = hash && copied;
    } else {
        // The working copy is new, so its offset is 0.
        copied = CopyBytesBetween(source.fd(), source.status().st_dev, m_fd.get(), m_dev, diskFullAfter, size, cancel,
                                  hash ? &*hash : nullptr, &hashed);
    }
    if (!copied) {
        // Never leave a partial copy behind, not even a hidden one (it is also removed on the way out).
        [[maybe_unused]] int emptied = ::ftruncate(m_fd.get(), 0);
        return copied;
    }
    // The output gets the permissions a fresh `cp` would give it, where the file system keeps permissions at all:
    // a complete copy is not lost for want of them (`cp` keeps it too).
    if (mode_t wanted = source.copyMode(); wanted != m_mode) {
        int err = m_calls.setMode ? m_calls.setMode(m_fd.get(), wanted) : ::fchmod(m_fd.get(), wanted) == 0 ? 0 : errno;
        if (err != 0 && !StoresNoPermissions(err))
            return SystemFailure("Cannot set the permissions of the copy", err);
        if (err == 0)
            m_mode = wanted;
    }
    if (hashed) {
        auto print = hash->finish();
        if (!print)
            return print.failure();
        m_fingerprint = std::move(print.value());
    }
    m_filled = true;
    return {};
}

Result<CopyFingerprint> WorkingCopy::fingerprint() const {
    if (m_fingerprint)
        return *m_fingerprint;
    return FingerprintOf(m_fd.get());
}

namespace {

// The folder's placing lock, there only while a run places by reservation (see PlaceWorkingCopy). Its bytes are
// the journal: kJournalHead, a state byte (kActive while a name is being reserved, kClear otherwise), a newline
// and that name with a newline. The name is written while the state says clear and the state flipped by itself
// after, so that a kill or a failed write never leaves an active state naming half a name.
constexpr const char* kPlacingLock = ".deckwright-placing.lock";
constexpr std::string_view kJournalHead = "deckwright placing ";
constexpr char kActive = 'A', kClear = '-';
// How long a run waits for another run's placing lock before it gives the name up: a live holder keeps it for a
// few calls, so only a stopped process makes a run wait that long.
constexpr auto kLockWait = std::chrono::seconds(30);
// Times a lock file may be found replaced between opening and locking it before something is wrong.
constexpr int kLockReopens = 1000;

// The folder part of a path, with its slash; empty for a bare name (the working directory).
std::string FolderPart(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

struct Journal {
    bool active = false;
    std::string name; // when active
};

// The journal in the lock file; nullopt when the file is not one (someone else's file under that name).
std::optional<Journal> ReadJournal(int fd) {
    char buf[kJournalHead.size() + 2 + kMaxNameBytes + 1];
    auto got = ReadAt(fd, 0, buf, sizeof buf);
    if (!got)
        return std::nullopt;
    std::string_view text(buf, got.value());
    if (text.empty())
        return Journal{}; // just created
    if (text.size() < kJournalHead.size() + 2 || !text.starts_with(kJournalHead) ||
        text[kJournalHead.size() + 1] != '\n')
        return std::nullopt;
    char state = text[kJournalHead.size()];
    if (state == kClear)
        return Journal{};
    std::string_view rest = text.substr(kJournalHead.size() + 2);
    std::size_t end = rest.find('\n');
    if (state != kActive || end == 0 || end == std::string_view::npos)
        return std::nullopt;
    std::string_view name = rest.substr(0, end);
    if (name.find('/') != std::string_view::npos || name == "." || name == "..")
        return std::nullopt;
    return Journal{true, std::string(name)};
}

// 0 or an errno value.
int WriteJournal(int fd, std::string_view bytes, off_t at) {
    while (!bytes.empty()) {
        ssize_t w = ::pwrite(fd, bytes.data(), bytes.size(), at);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return w < 0 ? errno : EIO;
        bytes.remove_prefix(static_cast<std::size_t>(w));
        at += w;
    }
    return 0;
}

int SetJournalState(int fd, char state) {
    return WriteJournal(fd, std::string_view(&state, 1), static_cast<off_t>(kJournalHead.size()));
}

enum class LockTry { Taken, Busy, Replaced, Failed };

// Opens the folder's placing lock (creating it when `create`) and takes it when free. The lock counts only while
// the name still names the locked file: a holder removes the name before letting go, and whoever locked the
// file meanwhile must start again on the next one (Replaced; also when there is none and `create` is false).
LockTry TryPlacingLock(const std::string& folder, bool create, UniqueFd& out, int& err) {
    const std::string path = folder + kPlacingLock;
    UniqueFd fd(
        ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (create ? O_CREAT : 0), 0600));
    if (!fd) {
        err = errno;
        return err == ENOENT && !create ? LockTry::Replaced : LockTry::Failed;
    }
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        err = errno;
        return err == EWOULDBLOCK ? LockTry::Busy : LockTry::Failed;
    }
    struct stat held {
    }, named{};
    if (::fstat(fd.get(), &held) != 0) {
        err = errno;
        return LockTry::Failed;
    }
    if (::lstat(path.c_str(), &named) != 0 || named.st_dev != held.st_dev || named.st_ino != held.st_ino)
        return LockTry::Replaced;
    // Someone else's file under that name is neither written to nor removed.
    if (!S_ISREG(held.st_mode) || !ReadJournal(fd.get())) {
        err = EBUSY;
        return LockTry::Failed;
    }
    out = std::move(fd);
    return LockTry::Taken;
}

// Takes the folder's placing lock, waiting for a live run that holds it; 0 or an errno value.
int TakePlacingLock(const std::string& folder, const FileSystemCalls& calls, UniqueFd& out) {
    const auto until = std::chrono::steady_clock::now() + kLockWait;
    auto pause = std::chrono::milliseconds(1);
    bool told = false;
    for (int reopened = 0;;) {
        int err = 0;
        switch (TryPlacingLock(folder, true, out, err)) {
        case LockTry::Taken:
            return 0;
        case LockTry::Failed:
            // A FUSE file system looks the name up and opens it in two requests: the last holder's removal in
            // between makes the open say ENOENT, although the folder is there.
            if (err == ENOENT && ++reopened <= kLockReopens)
                continue;
            return err;
        case LockTry::Replaced:
            if (++reopened > kLockReopens)
                return EAGAIN;
            continue;
        case LockTry::Busy:
            break;
        }
        if (!told && calls.reached) {
            told = true;
            calls.reached(PlacingStep::Waiting);
        }
        if (std::chrono::steady_clock::now() >= until)
            return EWOULDBLOCK;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
}

// Deals with what a holder killed while reserving left: the name its journal names is removed while it holds
// an empty regular file, which only the killed run's reservation can be (a file found there before is never
// journaled); a name holding bytes holds the copy it placed and stays. 0 or an errno value; the journal stays
// active while its reservation could not be removed.
int FinishKilledPlacing(const std::string& folder, int lock, int& removed) {
    auto journal = ReadJournal(lock);
    if (!journal || !journal->active)
        return 0;
    const std::string path = folder + journal->name;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0) {
        if (::unlink(path.c_str()) != 0 && errno != ENOENT)
            return errno;
        ++removed;
    }
    return SetJournalState(lock, kClear);
}

// Lets the lock go, the name first when the journal is clear, so that the file does not stay in the folder; an
// active journal stays for the next run to finish.
void DropPlacingLock(const std::string& folder, UniqueFd& lock, bool clear) {
    if (clear)
        ::unlink((folder + kPlacingLock).c_str());
    lock.reset();
}

} // namespace

int RemoveStaleWorkingCopies(const std::string& folder) {
    int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0)
        return 0;
    DIR* dir = ::fdopendir(dfd);
    if (!dir) {
        ::close(dfd);
        return 0;
    }
    int removed = 0;
    // A killed run's placing lock (with its journal) is finished first: it may name a reservation.
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    UniqueFd lock;
    int err = 0;
    if (TryPlacingLock(prefix, false, lock, err) == LockTry::Taken)
        DropPlacingLock(prefix, lock, FinishKilledPlacing(prefix, lock.get(), removed) == 0);
    while (dirent* e = ::readdir(dir)) {
        if (!IsWorkingCopyName(e->d_name))
            continue;
        // O_NOFOLLOW: a link planted under such a name is never followed, and only the link would go.
        UniqueFd fd(::openat(dfd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (!fd)
            continue;
        struct stat st {};
        if (::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 &&
            ::unlinkat(dfd, e->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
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

Result<bool> SameBytes(const std::string& a, const std::string& b) {
    UniqueFd fa(::open(a.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fa) {
        if (MeansNotThere(errno))
            return false;
        return SystemFailure("Cannot compare " + b + " with " + a, errno);
    }
    return SameBytesAs(fa.get(), a, b);
}

namespace {

// Where the file system has neither a rename that never replaces nor hard links: reserves the name as an
// empty file created exclusively and renames the copy over it, under the folder's placing lock, with the journal
// naming the name before it is reserved; see PlaceWorkingCopy. 0, EEXIST when the name is taken, or an errno
// value.
int PlaceByReserving(const std::string& from, const std::string& to, const FileSystemCalls& calls) {
    const std::string folder = FolderPart(to);
    const std::string name = to.substr(folder.size());
    auto reach = [&](PlacingStep step) {
        if (calls.reached)
            calls.reached(step);
    };
    UniqueFd lock;
    if (int err = TakePlacingLock(folder, calls, lock))
        return err;
    int removed = 0;
    if (int err = FinishKilledPlacing(folder, lock.get(), removed)) {
        DropPlacingLock(folder, lock, false);
        return err;
    }
    reach(PlacingStep::Locked);
    // Ends with the journal clear when it could be cleared, the lock let go.
    auto done = [&](int result) {
        bool clear = SetJournalState(lock.get(), kClear) == 0;
        if (clear)
            reach(PlacingStep::Cleared);
        DropPlacingLock(folder, lock, clear);
        return result;
    };
    // Only a name found free is journaled, so that a file that was there before is never taken for a
    // reservation.
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) {
        DropPlacingLock(folder, lock, true);
        return EEXIST;
    }
    if (errno != ENOENT) {
        int err = errno;
        DropPlacingLock(folder, lock, true);
        return err;
    }
    const std::string record = std::string(kJournalHead) + kClear + '\n' + name + '\n';
    if (int err = WriteJournal(lock.get(), record, 0); err != 0 || (err = SetJournalState(lock.get(), kActive)) != 0)
        return done(err);
    reach(PlacingStep::Journaled);
    UniqueFd reservation(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600));
    if (!reservation)
        return done(errno);
    // Closed before the rename: a FUSE file system keeps a file that is open when replaced as a hidden one.
    reservation.reset();
    reach(PlacingStep::Reserved);
    if (::rename(from.c_str(), to.c_str()) != 0) {
        int err = errno;
        if (::unlink(to.c_str()) != 0 && errno != ENOENT) {
            DropPlacingLock(folder, lock, false); // the journal still names the reservation
            return err;
        }
        return done(err);
    }
    reach(PlacingStep::Renamed);
    return done(0);
}

// Whether a run may be placing by reservation in the folder: its placing lock file is there. If so, this waits
// for its turn (finishing what a killed run left) and says true.
bool AwaitedOtherPlacing(const std::string& folder, const FileSystemCalls& calls) {
    struct stat st {};
    if (::lstat((folder + kPlacingLock).c_str(), &st) != 0)
        return false;
    UniqueFd lock;
    if (TakePlacingLock(folder, calls, lock) != 0)
        return false;
    int removed = 0;
    DropPlacingLock(folder, lock, FinishKilledPlacing(folder, lock.get(), removed) == 0);
    return true;
}

// Renames without replacing: EEXIST when the target exists.
int RenameNoReplace(const std::string& from, const std::string& to, const FileSystemCalls& calls) {
    if (calls.renameNoReplace)
        return calls.renameNoReplace(from, to);
    // The kernel itself says EEXIST to both calls where the name is taken, before the file system could refuse
    // the call: the name may then hold another run's empty reservation (or a killed run's), to be waited for
    // (or removed) and the name tried again, rather than compared.
    for (int round = 0;; ++round) {
        int err = calls.renameExclusive ? calls.renameExclusive(from, to)
                  : ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0 ? 0
                                                                                                     : errno;
        if (err == 0)
            return 0;
        if (err != EEXIST && err != EINVAL && err != ENOSYS && err != EOPNOTSUPP)
            return err;
        // File systems without RENAME_NOREPLACE: a hard link never replaces either.
        if (err != EEXIST)
            err = calls.link ? calls.link(from, to) : ::link(from.c_str(), to.c_str()) == 0 ? 0 : errno;
        if (err == 0) {
            if (::unlink(from.c_str()) == 0)
                return 0;
            // The copy would keep two names; take the new one back so that the failure places nothing.
            err = errno;
            ::unlink(to.c_str());
            return err;
        }
        if (err == EEXIST) {
            if (round < kLockReopens && AwaitedOtherPlacing(FolderPart(to), calls))
                continue;
            return EEXIST;
        }
        return PlaceByReserving(from, to, calls);
    }
}

// Whether a failed rename to candidate says that the output folder's file system will not take the name, as
// opposed to the folder or the working copy being gone or the disk failing. FAT refuses "?" with EINVAL (fusefat
// with EPERM); exFAT says ENOENT. Those two otherwise mean that something on the way is gone or forbidden, so they
// count only while the folder holds the working copy the run just made there.
bool NameRefused(int err, const std::string& workingCopy, const std::string& candidate) {
    std::size_t slash = candidate.rfind('/');
    std::size_t nameBytes = candidate.size() - (slash == std::string::npos ? 0 : slash + 1);
    struct stat st {};
    switch (err) {
    case EINVAL:
    case EILSEQ:
        return true;
    case ENAMETOOLONG: // a name of our own length limit or less, in a path that is not itself too long
        return nameBytes <= kMaxNameBytes && candidate.size() < PATH_MAX;
    case EPERM:
    case ENOENT: {
        std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : candidate.substr(0, slash);
        return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && ::lstat(workingCopy.c_str(), &st) == 0;
    }
    default:
        return false;
    }
}

} // namespace

namespace {

// What a candidate name holds, as a walk over the candidates finds it.
enum class Candidate {
    Ours,      // the name is free, and now (or in the plan) holds our bytes
    Same,      // a file there already holds our bytes
    Different, // a file there holds other bytes: on to the next name
};

// The one walk of placing and planning: "NAME.EXT", "NAME (2).EXT", ..., passing over the names the memo
// knows to hold other bytes, and asking `visit` about the rest until one is ours or the same. With a memo it
// looks again only at the names earlier walks passed that may hold our bytes, then goes on from where they
// stopped.
Result<Placement> WalkCandidates(const std::string& destination, PlacementMemo* memo, PlacementMemo::Bytes& ours,
                                 const std::function<Result<Candidate>(const std::string&)>& visit) {
    // Where the bytes land at candidate; nullopt to go on to the next.
    auto at = [&](const std::string& candidate) -> Result<std::optional<Placement>> {
        if (memo) {
            auto differs = memo->knownDifferent(candidate, ours);
            if (!differs)
                return differs.failure();
            if (differs.value())
                return std::optional<Placement>();
        }
        auto found = visit(candidate);
        if (!found)
            return found.failure();
        if (found.value() == Candidate::Different)
            return std::optional<Placement>();
        return std::optional(Placement{candidate, found.value() == Candidate::Same});
    };
    PlacementMemo::Start start;
    if (memo)
        start = memo->start(destination, ours);
    for (int k : start.earlier) {
        auto placed = at(CandidateName(destination, k));
        if (!placed)
            return placed.failure();
        if (placed.value())
            return std::move(*placed.value());
    }
    for (int k = start.from; k <= kMaxCandidates; ++k) {
        std::string candidate = CandidateName(destination, k);
        auto placed = at(candidate);
        if (!placed)
            return placed.failure();
        if (memo)
            memo->passed(destination, k, candidate);
        if (placed.value())
            return std::move(*placed.value());
    }
    return fail(FailureKind::Io, "Cannot write " + destination + ": too many files of that name");
}

} // namespace

Result<Placement> PlaceWorkingCopy(WorkingCopy& copy, const std::string& destination, PlacementMemo* memo) {
    if (!copy.m_present || !copy.m_filled || !copy.m_source)
        return fail(FailureKind::Unexpected, "There is no complete copy to place (the copy of the file failed)");
    if (!copy.m_source->unchanged())
        return fail(FailureKind::SourceChanged,
                    "The file was changed or removed while it was being renamed, so its copy was not placed");
    // The copy holds the source's bytes as opened, which the check above found unchanged.
    PlacementMemo::Bytes ours;
    ours.size = static_cast<std::uint64_t>(copy.m_source->status().st_size);
    ours.fd = copy.m_fd.get();
    auto learn = [&](const std::string& candidate, bool ourBytes) {
        if (memo)
            memo->learn(candidate, candidate, ourBytes ? std::optional(ours.size) : std::nullopt,
                        ourBytes ? ours.checksum : std::nullopt);
    };
    return WalkCandidates(destination, memo, ours, [&](const std::string& candidate) -> Result<Candidate> {
        int err = RenameNoReplace(copy.m_path, candidate, copy.m_calls);
        if (err == 0) {
            copy.m_present = false;
            copy.remove();
            learn(candidate, true);
            return Candidate::Ours;
        }
        if (err != EEXIST && NameRefused(err, copy.m_path, candidate))
            return Failure{FailureKind::NameRefused, err,
                           "The output folder's file system does not accept the name \"" +
                               candidate.substr(candidate.rfind('/') + 1) + "\""};
        if (err != EEXIST)
            return SystemFailure("Cannot write " + candidate, err);
        if (memo)
            memo->countComparison();
        auto same = SameBytesAs(copy.m_fd.get(), copy.m_path, candidate);
        if (!same)
            return same.failure();
        learn(candidate, same.value());
        if (!same.value())
            return Candidate::Different;
        copy.remove();
        return Candidate::Same;
    });
}

Result<Placement> PlanPlacement(const std::string& sourcePath, const std::string& destination,
                                const PlannedNames& planned, PlacementMemo* memo) {
    PlacementMemo::Bytes ours;
    ours.path = sourcePath;
    struct stat sourceStat {};
    if (memo && ::stat(sourcePath.c_str(), &sourceStat) == 0 && S_ISREG(sourceStat.st_mode))
        ours.size = static_cast<std::uint64_t>(sourceStat.st_size);
    else
        memo = nullptr; // nothing to go by
    auto learn = [&](const std::string& candidate, const std::string& readFrom, bool ourBytes) {
        if (memo)
            memo->learn(candidate, readFrom, ourBytes ? std::optional(ours.size) : std::nullopt,
                        ourBytes ? ours.checksum : std::nullopt);
    };
    // A name taken by an earlier file of the plan, or on disk, is compared with the source's bytes.
    auto compare = [&](const std::string& candidate, const std::string& holder) -> Result<Candidate> {
        if (memo)
            memo->countComparison();
        auto same = SameBytes(sourcePath, holder);
        if (!same)
            return same.failure();
        if (same.value()) {
            learn(candidate, sourcePath, true);
            return Candidate::Same;
        }
        learn(candidate, holder, false);
        return Candidate::Different;
    };
    return WalkCandidates(destination, memo, ours, [&](const std::string& candidate) -> Result<Candidate> {
        if (auto taken = planned.find(candidate); taken != planned.end())
            return compare(candidate, taken->second);
        struct stat st {};
        if (::lstat(candidate.c_str(), &st) != 0) {
            if (errno != ENOENT)
                return SystemFailure("Cannot write " + candidate, errno);
            learn(candidate, sourcePath, true);
            return Candidate::Ours;
        }
        return compare(candidate, candidate);
    });
}

} // namespace deckwright
