// Folder walk on POSIX directories: each folder read once, its names sorted as a Windows volume lists them.
#include "queue/folder_walk.h"

#include "base/ascii_case.h"
#include "base/paths.h"
#include "base/unique_fd.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace deckwright {

namespace {

std::size_t CharLength(std::string_view t, std::size_t i) {
    std::size_t n = 1;
    while (i + n < t.size() && (static_cast<unsigned char>(t[i + n]) & 0xC0) == 0x80)
        ++n;
    return n;
}

// Glob match on UTF-8 text, ignoring ASCII case; "?" takes one whole character.
bool Glob(std::string_view p, std::string_view s) {
    std::size_t pi = 0, si = 0, starP = std::string_view::npos, starS = 0;
    while (si < s.size()) {
        if (pi < p.size() && p[pi] == '*') {
            starP = pi++;
            starS = si;
        } else if (pi < p.size() && p[pi] == '?') {
            ++pi;
            si += CharLength(s, si);
        } else if (pi < p.size() && FoldAscii(p[pi]) == FoldAscii(s[si])) {
            ++pi;
            ++si;
        } else if (starP != std::string_view::npos) {
            pi = starP + 1;
            si = starS += CharLength(s, starS);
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

struct DirCloser {
    void operator()(DIR* d) const { ::closedir(d); }
};

// A listing that failed: the errno of the failure.
struct ListingError {
    int error;
};

struct FolderEntry {
    std::string name;
    unsigned char type; // d_type, resolved with lstat where the file system does not say
};

// Opens a folder for listing. A folder the walk found itself is opened without following a link in its last
// component, so one swapped for a link since it was found is never entered; the folders a caller names may
// be links (the user chose them).
DIR* OpenFolder(const std::string& folder, bool found, const FolderOpenFault& openFault) {
    if (openFault) {
        if (int err = openFault(folder)) {
            errno = err;
            return nullptr;
        }
    }
    std::string path = folder.empty() ? "." : folder;
    int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    if (found) {
        // A trailing separator would make the kernel follow a link whatever the flags say.
        while (path.size() > 1 && path.back() == '/')
            path.pop_back();
        flags |= O_NOFOLLOW;
    }
    UniqueFd fd(::open(path.c_str(), flags));
    if (!fd)
        return nullptr;
    DIR* dir = ::fdopendir(fd.get());
    if (!dir) {
        int err = errno;
        fd.reset();
        errno = err;
        return nullptr;
    }
    fd.release(); // the stream owns it now
    return dir;
}

// One entry checked as a listable file: it matches the pattern and is an openable regular file (links
// followed). A plain file costs one access check; links and dot-files one stat more.
std::optional<ListedFile> Qualify(int dfd, const FolderEntry& e, std::string_view pattern) {
    if (e.type == DT_DIR || !WildcardMatch(pattern, e.name))
        return std::nullopt;
    if (e.type != DT_REG) {
        struct stat target {};
        if (::fstatat(dfd, e.name.c_str(), &target, 0) != 0 || !S_ISREG(target.st_mode))
            return std::nullopt;
    }
    if (::faccessat(dfd, e.name.c_str(), R_OK, AT_EACCESS) != 0)
        return std::nullopt;
    ListedFile file{e.name, false};
    if (e.name.front() == '.' && e.type == DT_REG) {
        struct stat st {};
        file.plainHidden = ::fstatat(dfd, e.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                           (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    }
    return file;
}

struct FolderListing {
    std::vector<std::string> subfolders; // in the order the file system returns them
    std::vector<ListedFile> files;       // the qualifying files, in listing order (only when a pattern is given)
};

// Reads one folder once; with a pattern, its files are qualified through the same open descriptor, so the
// folder is never opened again by name.
FolderListing ReadFolder(const std::string& folder, bool found, const EventPump& events, const std::string* pattern,
                         const FolderOpenFault& openFault = {}) {
    std::unique_ptr<DIR, DirCloser> dir(OpenFolder(folder, found, openFault));
    if (!dir)
        throw ListingError{errno};
    int dfd = ::dirfd(dir.get());
    FolderListing listing;
    errno = 0;
    while (dirent* e = ::readdir(dir.get())) {
        if (events)
            events();
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) {
            unsigned char type = e->d_type;
            if (type == DT_UNKNOWN) {
                struct stat st {};
                if (::fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0)
                    type = S_ISDIR(st.st_mode)   ? DT_DIR
                           : S_ISLNK(st.st_mode) ? DT_LNK
                           : S_ISREG(st.st_mode) ? DT_REG
                                                 : DT_UNKNOWN;
            }
            if (type == DT_DIR) { // a link to a folder is DT_LNK: never entered
                listing.subfolders.emplace_back(e->d_name);
            } else if (pattern) {
                if (auto file = Qualify(dfd, FolderEntry{e->d_name, type}, *pattern))
                    listing.files.push_back(std::move(*file));
            }
        }
        errno = 0;
    }
    if (errno != 0)
        throw ListingError{errno};
    std::sort(listing.files.begin(), listing.files.end(),
              [](const ListedFile& a, const ListedFile& b) { return ListingLess(a.name, b.name); });
    return listing;
}

// The qualifying files of each listed folder, kept by the walk so that no folder is read twice.
struct WalkCache {
    std::string pattern;
    std::unordered_map<std::string, std::vector<ListedFile>> files;
};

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

// Failures after which a folder simply drops out of the walk: access denied, or it vanished or was swapped for
// a link. Anything else (out of descriptors or memory, a disk error, a path longer than the system takes) is
// reported, since the files below the folder would otherwise be missing without a word.
bool DropsOutSilently(int error) {
    return error == EACCES || error == EPERM || error == ENOENT || error == ENOTDIR || error == ELOOP;
}

// True when the folder is known to be gone or to be something else now. A path the lookup cannot take (too
// long, say) is not known to be gone: the open that follows fails and reports it.
bool FolderGone(const std::string& folder) {
    struct stat st {};
    if (folder.empty())
        return true;
    if (::stat(folder.c_str(), &st) == 0)
        return !S_ISDIR(st.st_mode);
    return DropsOutSilently(errno);
}

// `found` is false for the folders a caller passes in, true for those the walk found below them.
void Walk(std::vector<std::string>& folders, bool recurse, ReportSink& sink, const EventPump& events, WalkCache* cache,
          const FolderOpenFault& openFault, bool found = false) {
    StepGuard guard(location::kGetSubDirectories, sink);
    std::vector<std::string> below;
    guard.step(104, [&] { below.clear(); });

    guard.step(106, [&] {
        for (std::size_t i = 0; i < folders.size(); ++i) {
            const std::string d = folders[i];
            if (FolderGone(d))
                continue;
            if (events)
                events();
            // The system bit is never set here, so no folder is a protected system folder: all are listed.
            try {
                FolderListing listing = ReadFolder(d, found, events, cache ? &cache->pattern : nullptr, openFault);
                std::sort(listing.subfolders.begin(), listing.subfolders.end(), ListingLess);
                std::string base = d.back() == '/' ? d : d + "/";
                // Every name is entered, whatever bytes it holds and however long the path grows.
                for (const std::string& n : listing.subfolders)
                    below.push_back(base + n + "/");
                if (cache)
                    cache->files[d] = std::move(listing.files);
            } catch (const ListingError& e) {
                // Any failure but those leaves the folder in the list, reported.
                if (!DropsOutSilently(e.error)) {
                    guard.fail(118, "Cannot read the folder " + d + ": " + std::strerror(e.error));
                    continue;
                }
                auto it = std::find(folders.begin(), folders.end(), d);
                if (it == folders.end())
                    continue;
                auto at = static_cast<std::size_t>(it - folders.begin());
                folders.erase(it);
                if (at <= i)
                    --i; // go on with the entry that followed d
            }
        }
    });
    if (recurse && !below.empty())
        guard.step(150, [&] { Walk(below, true, sink, events, cache, openFault, true); });
    guard.step(152, [&] {
        for (const std::string& f : below) {
            if (FolderGone(f))
                continue;
            if (events)
                events();
            folders.push_back(f);
        }
    });
}

// "/" stays "/": doubling it would give "//", which path tidying keeps as a leading double separator.
std::string WithTrailingSeparator(const std::string& folder) {
    return !folder.empty() && folder.back() == '/' ? folder : folder + "/";
}

// Queues the qualifying files of each walked folder, from the listings the walk kept. A file was qualified
// relative to its open folder, so its whole path may still be longer than the system takes; such a file is
// reported rather than queued, as nothing could open it by that path.
int QueueWalkedFiles(const std::vector<std::string>& folders, const WalkCache& cache, FileQueue& queue,
                     ReportSink& sink, const std::string& addedFolder) {
    StepGuard guard(location::kGetSubDirectories, sink);
    int added = 0;
    for (const std::string& entry : folders) {
        auto listed = cache.files.find(entry);
        if (listed == cache.files.end())
            continue; // never listed (it could not be read, and that was reported): nothing of it is queued
        std::string f = entry.substr(0, entry.size() - 1);
        for (const ListedFile& file : listed->second) {
            if (file.name.front() == '~' || file.plainHidden)
                continue;
            std::string path = TidyPath(f + "/" + file.name);
            if (path.size() >= PATH_MAX) {
                guard.fail(118, "Cannot read the file " + path + ": " + std::strerror(ENAMETOOLONG));
                continue;
            }
            queue.Add(path, addedFolder);
            ++added;
        }
    }
    return added;
}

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

bool WildcardMatch(std::string_view pattern, std::string_view name) {
    if (Glob(pattern, name))
        return true;
    // "x.*" also matches "x": the dot and what follows are optional, as Windows matches.
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
        Glob(pattern.substr(0, pattern.size() - 2), name))
        return true;
    if (IsThreeLetterExtensionPattern(pattern)) {
        auto dot = name.rfind('.');
        if (dot != std::string_view::npos && name.size() - dot - 1 > 3)
            return Glob(pattern.substr(2), name.substr(dot + 1, 3));
    }
    return false;
}

bool ListingLess(const std::string& a, const std::string& b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        char x = FoldAscii(a[i]), y = FoldAscii(b[i]);
        if (x != y)
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

bool IsExistingFile(const std::string& path) {
    // O_NONBLOCK: a FIFO must not hang the probe; it is refused below as not a regular file.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd)
        return false;
    struct stat st {};
    return ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<ListedFile> ListFolderFilesWithAttributes(const std::string& folder, std::string_view pattern) {
    try {
        const std::string p(pattern);
        return ReadFolder(folder, false, {}, &p).files;
    } catch (const ListingError&) {
        return {};
    }
}

std::vector<std::string> ListFolderFiles(const std::string& folder, std::string_view pattern) {
    std::vector<std::string> names;
    for (auto& f : ListFolderFilesWithAttributes(folder, pattern))
        names.push_back(std::move(f.name));
    return names;
}

void GetSubDirectories2016(std::vector<std::string>& folders, bool recurse, ReportSink& sink, const EventPump& events) {
    Walk(folders, recurse, sink, events, nullptr, {});
}

int QueueFolderTree(const std::string& folder, const std::string& extension, FileQueue& queue, ReportSink& sink,
                    const EventPump& events, const FolderOpenFault& openFault) {
    std::vector<std::string> folders{WithTrailingSeparator(folder)};
    WalkCache cache{"*." + extension, {}};
    Walk(folders, true, sink, events, &cache, openFault);
    return QueueWalkedFiles(folders, cache, queue, sink, folder);
}

void QueueDroppedPaths(const std::vector<std::string>& paths, FileQueue& queue, ReportSink& sink,
                       const EventPump& events) {
    for (const std::string& p : paths) {
        int attributes = AttributeValue(p);
        if (attributes >= 0 && (attributes & attr::kFolder) && FolderExists(p)) {
            std::vector<std::string> folders{WithTrailingSeparator(p)};
            WalkCache cache{"*.*", {}};
            Walk(folders, true, sink, events, &cache, {});
            QueueWalkedFiles(folders, cache, queue, sink, p);
        } else {
            queue.Add(p);
        }
    }
}

} // namespace deckwright
