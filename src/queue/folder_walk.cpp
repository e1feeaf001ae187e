// Folder walk on POSIX directories: one listing per folder, sorted the way the rules expect.
#include "queue/folder_walk.h"

#include "engine/paths.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace deckwright {

namespace {

constexpr std::size_t kMaxPathChars = 260;

char FoldCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::size_t CharCount(std::string_view s) {
    std::size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

// Glob match on UTF-8 text; "?" takes one whole character.
bool Glob(std::string_view p, std::string_view s) {
    std::size_t pi = 0, si = 0, starP = std::string_view::npos, starS = 0;
    auto charLen = [](std::string_view t, std::size_t i) {
        std::size_t n = 1;
        while (i + n < t.size() && (static_cast<unsigned char>(t[i + n]) & 0xC0) == 0x80)
            ++n;
        return n;
    };
    while (si < s.size()) {
        if (pi < p.size() && p[pi] == '*') {
            starP = pi++;
            starS = si;
        } else if (pi < p.size() && p[pi] == '?') {
            ++pi;
            si += charLen(s, si);
        } else if (pi < p.size() && FoldCase(p[pi]) == FoldCase(s[si])) {
            ++pi;
            ++si;
        } else if (starP != std::string_view::npos) {
            pi = starP + 1;
            si = starS += charLen(s, starS);
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*')
        ++pi;
    return pi == p.size();
}

bool IsThreeLetterExtensionPattern(std::string_view p) {
    return p.size() == 5 && p[0] == '*' && p[1] == '.' &&
           std::none_of(p.begin() + 2, p.end(), [](char c) { return c == '*' || c == '?' || c == '.'; });
}

int AttributesFromStat(std::string_view name, const struct stat& st, bool isLink) {
    int a = 0;
    if (!name.empty() && name.front() == '.')
        a |= attr::kHidden;
    if (!(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)))
        a |= attr::kReadOnly;
    if (S_ISDIR(st.st_mode))
        a |= attr::kFolder;
    if (S_ISREG(st.st_mode))
        a |= attr::kArchive;
    if (isLink)
        a |= attr::kReparsePoint;
    return a;
}

struct DirCloser {
    void operator()(DIR* d) const { ::closedir(d); }
};

// A listing that failed: the errno of the failure.
struct ListingError {
    int error;
};

// Immediate subfolders of a folder (links to folders are not entered), in listing order.
std::vector<std::string> SubfolderNames(const std::string& folder, const EventPump& events) {
    std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
    if (!dir)
        throw ListingError{errno};
    std::vector<std::string> names;
    errno = 0;
    while (dirent* e = ::readdir(dir.get())) {
        if (events)
            events();
        bool isDir = e->d_type == DT_DIR;
        if (e->d_type == DT_UNKNOWN) {
            struct stat st {};
            isDir = ::fstatat(::dirfd(dir.get()), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
        }
        if (isDir)
            names.emplace_back(e->d_name);
        errno = 0;
    }
    if (errno != 0)
        throw ListingError{errno};
    std::sort(names.begin(), names.end(), ListingLess);
    return names;
}

bool IsRootFolder(const std::string& path) { return path.find_first_not_of('/') == std::string::npos; }

} // namespace

int AttributeValue(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return -1;
    bool isLink = S_ISLNK(st.st_mode);
    if (isLink) {
        struct stat target {};
        if (::stat(path.c_str(), &target) == 0)
            st = target;
    }
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    return AttributesFromStat(FileNameOf(trimmed), st, isLink);
}

bool IsProtectedSystemFolder(int attributes) { return attributes == 22 || attributes == 1046; }

bool WildcardMatch(std::string_view pattern, std::string_view name) {
    if (Glob(pattern, name))
        return true;
    // "x.*" also matches "x": the dot and what follows are optional, as Windows matches.
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" && Glob(pattern.substr(0, pattern.size() - 2), name))
        return true;
    if (IsThreeLetterExtensionPattern(pattern)) {
        auto dot = name.rfind('.');
        if (dot != std::string_view::npos && dot + 1 < name.size()) {
            std::string_view ext = name.substr(dot + 1);
            if (ext.size() > 3 && Glob(pattern.substr(2), ext.substr(0, 3)))
                return true;
        }
    }
    return false;
}

bool ListingLess(const std::string& a, const std::string& b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        char x = FoldCase(a[i]), y = FoldCase(b[i]);
        if (x != y)
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

bool HasUnsafeCharacters(std::string_view name) {
    for (std::size_t i = 0; i < name.size();) {
        auto b0 = static_cast<unsigned char>(name[i]);
        int len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + static_cast<std::size_t>(len) > name.size())
            return true;
        char32_t cp = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
        for (int k = 1; k < len; ++k) {
            auto b = static_cast<unsigned char>(name[i + static_cast<std::size_t>(k)]);
            if ((b & 0xC0) != 0x80)
                return true;
            cp = (cp << 6) | (b & 0x3F);
        }
        constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return true;
        if (cp < 32 || (cp >= 127 && cp <= 159) || cp == '?')
            return true;
        i += static_cast<std::size_t>(len);
    }
    return false;
}

bool IsExistingFile(const std::string& path) {
    // O_NONBLOCK: a FIFO must not hang the probe; it is refused below as not a regular file.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return regular;
}

std::vector<ListedFile> ListFolderFilesWithAttributes(const std::string& folder, std::string_view pattern) {
    std::vector<ListedFile> out;
    std::string dirPath = folder.empty() ? "." : folder;
    std::unique_ptr<DIR, DirCloser> dir(::opendir(dirPath.c_str()));
    if (!dir)
        return out;
    int dfd = ::dirfd(dir.get());
    while (dirent* e = ::readdir(dir.get())) {
        if (e->d_type == DT_DIR || !WildcardMatch(pattern, e->d_name))
            continue;
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        // One open per matching name proves it is an openable regular file and gives its mode.
        int fd = ::openat(dfd, e->d_name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
        ::close(fd);
        if (!regular)
            continue;
        bool isLink = e->d_type == DT_LNK;
        if (e->d_type == DT_UNKNOWN) {
            struct stat own {};
            isLink = ::fstatat(dfd, e->d_name, &own, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(own.st_mode);
        }
        out.push_back({e->d_name, AttributesFromStat(e->d_name, st, isLink)});
    }
    std::sort(out.begin(), out.end(), [](const ListedFile& a, const ListedFile& b) { return ListingLess(a.name, b.name); });
    return out;
}

std::vector<std::string> ListFolderFiles(const std::string& folder, std::string_view pattern) {
    std::vector<std::string> names;
    for (auto& f : ListFolderFilesWithAttributes(folder, pattern))
        names.push_back(std::move(f.name));
    return names;
}

void GetSubDirectories2016(std::vector<std::string>& folders, bool recurse, ReportSink& sink, const EventPump& events) {
    StepGuard guard(location::kGetSubDirectories, sink);
    std::vector<std::string> found;
    guard.step(100, [] {});
    guard.step(102, [] {});
    guard.step(104, [&] { found.clear(); });

    bool listedOne = false; // from the first listed folder on, failures of a folder are handled silently
    guard.step(106, [&] {
        for (std::size_t i = 0; i < folders.size(); ++i) {
            const std::string d = folders[i];
            auto dropFolder = [&](int error) {
                if (error != EACCES && error != EPERM && error != ENOENT && error != ENOTDIR)
                    return;
                auto it = std::find(folders.begin(), folders.end(), d);
                if (it == folders.end())
                    return;
                std::size_t at = static_cast<std::size_t>(it - folders.begin());
                folders.erase(it);
                if (at <= i)
                    --i; // go on with the entry that followed d
            };
            if (!FolderExists(d))
                continue;
            if (CharCount(d) >= kMaxPathChars)
                continue;
            int attributes = AttributeValue(d);
            if (attributes < 0) {
                int error = errno;
                if (!listedOne)
                    guard.fail(112, std::strerror(error));
                else
                    dropFolder(error);
                continue;
            }
            if (events)
                events();
            if (!IsRootFolder(d) && IsProtectedSystemFolder(attributes))
                continue;
            listedOne = true;
            try {
                std::string base = d.back() == '/' ? d : d + "/";
                for (const std::string& n : SubfolderNames(d, events)) {
                    if (CharCount(n) >= kMaxPathChars || HasUnsafeCharacters(n) || n.find('?') != std::string::npos ||
                        n == "." || n == "..")
                        continue;
                    found.push_back(base + n + "/");
                }
            } catch (const ListingError& e) {
                dropFolder(e.error);
            }
        }
    });
    if (recurse && !found.empty())
        guard.step(150, [&] { GetSubDirectories2016(found, true, sink, events); });
    guard.step(152, [&] {
        for (const std::string& f : found) {
            if (!FolderExists(f))
                continue;
            if (events)
                events();
            int attributes = AttributeValue(f);
            if (IsRootFolder(f) || !IsProtectedSystemFolder(attributes))
                folders.push_back(f);
        }
    });
}

namespace {

// "/" stays "/": doubling it would give "//", which path tidying keeps as a leading double separator.
std::string WithTrailingSeparator(const std::string& folder) {
    return !folder.empty() && folder.back() == '/' ? folder : folder + "/";
}

// Queues the qualifying files of each walked folder.
int QueueWalkedFiles(const std::vector<std::string>& folders, std::string_view pattern, FileQueue& queue) {
    int added = 0;
    for (const std::string& entry : folders) {
        std::string f = entry.substr(0, entry.size() - 1);
        for (const ListedFile& file : ListFolderFilesWithAttributes(f, pattern)) {
            if (!file.name.empty() && file.name.front() == '~')
                continue;
            if (file.attributes == attr::kHidden + attr::kArchive)
                continue;
            queue.Add(TidyPath(f + "/" + file.name));
            ++added;
        }
    }
    return added;
}

} // namespace

int QueueFolderTree(const std::string& folder, const std::string& extension, FileQueue& queue, ReportSink& sink,
                    const EventPump& events) {
    std::vector<std::string> folders{WithTrailingSeparator(folder)};
    GetSubDirectories2016(folders, true, sink, events);
    return QueueWalkedFiles(folders, "*." + extension, queue);
}

void QueueDroppedPaths(const std::vector<std::string>& paths, FileQueue& queue, ReportSink& sink,
                       const EventPump& events) {
    for (const std::string& p : paths) {
        int attributes = AttributeValue(p);
        if (attributes >= 0 && (attributes & attr::kFolder) && FolderExists(p)) {
            std::vector<std::string> folders{WithTrailingSeparator(p)};
            GetSubDirectories2016(folders, true, sink, events);
            QueueWalkedFiles(folders, "*.*", queue);
        } else {
            queue.Add(p);
        }
    }
}

} // namespace deckwright
