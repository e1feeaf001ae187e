// The level-by-level folder walk, one folder's matching files, and the file probes they use.
#pragma once

#include "engine/error_report.h"
#include "queue/file_queue.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace deckwright {

namespace location {
// The location tag that the folder walk's reports carry.
inline constexpr const char* kGetSubDirectories = "Quennbrook2021/08/31.AddFolder.GetSubDirectories2016";
} // namespace location

// Attribute values as the walk and the drop test them: read-only 1, hidden 2 (name begins with "."), folder 16,
// archive 32 (regular file), reparse point 1024 (symbolic link). System 4 is never set on Linux.
namespace attr {
inline constexpr int kReadOnly = 1;
inline constexpr int kHidden = 2;
inline constexpr int kFolder = 16;
inline constexpr int kArchive = 32;
inline constexpr int kReparsePoint = 1024;
} // namespace attr

// Attribute value of a path (the link itself for a symbolic link); -1 when it cannot be read.
int AttributeValue(const std::string& path);

// Case-insensitive "*" and "?" matching; a trailing ".*" also matches names without a dot, and "*." plus
// a three-letter extension also matches extensions that begin with those letters (as short names do).
bool WildcardMatch(std::string_view pattern, std::string_view name);
// Listing order: by name ignoring case, ties broken by the exact bytes.
bool ListingLess(const std::string& a, const std::string& b);

// True when the path names a regular file (after following links) that can be opened for reading.
bool IsExistingFile(const std::string& path);

// A file of one folder as the listing found it.
struct ListedFile {
    std::string name;
    bool plainHidden = false; // attribute value exactly 34: a writable dot-file that is not a link
};
// Names of the openable files of one folder that match the pattern, in listing order. Hidden files are
// included; folders are not.
std::vector<ListedFile> ListFolderFilesWithAttributes(const std::string& folder, std::string_view pattern);
std::vector<std::string> ListFolderFiles(const std::string& folder, std::string_view pattern);

// Asked before each folder is opened for listing (a test's faults); a nonzero errno fails that open with it.
using FolderOpenFault = std::function<int(const std::string& folder)>;

// Lets pending window events run; empty outside a window.
using EventPump = std::function<void()>;

// Appends every folder below the listed ones, level by level (each path ends with "/"), whatever bytes their
// names hold and however long their paths grow. Folders that cannot be listed because access is denied or they
// vanished are removed; links to folders are not entered. A folder that cannot be opened or read for any other
// reason (out of descriptors, a disk error, a path longer than the system takes) stays and is reported, naming
// the folder.
void GetSubDirectories2016(std::vector<std::string>& folders, bool recurse, ReportSink& sink,
                           const EventPump& events = {});

// Queues the qualifying files of a folder tree: names matching "*." + extension, not beginning with "~",
// openable, attribute value not exactly 34. A file whose path is longer than the system takes is reported
// instead, naming it. Returns the number queued.
int QueueFolderTree(const std::string& folder, const std::string& extension, FileQueue& queue, ReportSink& sink,
                    const EventPump& events = {}, const FolderOpenFault& openFault = {});

// A drop: files queued unchanged, folders walked with every file ("*.*"), in drop order.
void QueueDroppedPaths(const std::vector<std::string>& paths, FileQueue& queue, ReportSink& sink,
                       const EventPump& events = {});

} // namespace deckwright
