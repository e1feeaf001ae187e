// Byte copies that never replace or half-write a file: working copies, fast copying, no-replace placing.
#pragma once

#include "engine/result.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <sys/stat.h>

namespace deckwright {

// Set from a signal handler or the window's close: copies stop at the next chunk.
void RequestCancel();
bool CancelRequested();
void ResetCancel();

// Copies every byte of srcFd into dstFd (both at offset 0): reflink, then copy_file_range, then read/write.
// maxBytes limits the copy for fault-injection tests (0 = no limit; the copy fails once it is reached).
Status CopyFileBytes(int srcFd, int dstFd, std::uint64_t maxBytes = 0);

struct Placement {
    std::string path;          // where the bytes now are
    bool alreadyThere = false; // an identical file was found there; nothing was written
};

// A hidden working copy in the output folder, created exclusively with mode 0600; removed on
// destruction unless it became the output.
class WorkingCopy {
public:
    static Result<std::unique_ptr<WorkingCopy>> create(const std::string& folder);
    ~WorkingCopy();
    WorkingCopy(const WorkingCopy&) = delete;
    WorkingCopy& operator=(const WorkingCopy&) = delete;

    // Fills the working copy with the bytes of the source file and gives it the mode cp would.
    Status fill(const std::string& sourcePath);
    // Whether the source still is the file, of the same size and times, that was copied.
    bool sourceUnchanged() const;
    const std::string& path() const { return m_path; }
    bool filled() const { return m_filled; }
    // Removes the file now (idempotent).
    void remove();

    // Test hook: the next fill fails after this many bytes (0 = off).
    static void failFillsAfter(std::uint64_t bytes);

private:
    WorkingCopy(std::string path, int fd) : m_path(std::move(path)), m_fd(fd) {}
    friend Result<Placement> PlaceWorkingCopy(WorkingCopy& copy, const std::string& destination);

    std::string m_path;
    int m_fd = -1;
    bool m_filled = false;
    bool m_present = true;
    std::string m_source;
    struct stat m_sourceStat {};
};

// Candidate names for a destination: "NAME.EXT", then "NAME (2).EXT", "NAME (3).EXT", ...; NAME is
// shortened (FitNameStem) where the whole name would be longer than kMaxNameBytes.
std::string CandidateName(const std::string& destination, int k);

// Moves the filled working copy to the first free candidate without ever replacing a file; stops at a
// candidate that already holds the same bytes. Fails without placing anything when the source changed since
// it was copied, as the text read from it may then not describe the copy.
Result<Placement> PlaceWorkingCopy(WorkingCopy& copy, const std::string& destination);

// What PlaceWorkingCopy would do, without writing: candidates already taken on disk or in `planned`
// are passed over unless the one on disk holds the source's bytes.
Result<Placement> PlanPlacement(const std::string& sourcePath, const std::string& destination,
                                const std::set<std::string>& planned);

// True when both files exist and hold the same bytes.
bool SameBytes(const std::string& a, const std::string& b);

} // namespace deckwright
