// Byte copies that never replace or half-write a file: working copies, fast copying, no-replace placing.
#pragma once

#include "base/cancel_token.h"
#include "base/positioned_read.h"
#include "base/result.h"
#include "base/unique_fd.h"
#include "engine/copy_fingerprint.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unordered_map>
#include <utility>
#include <vector>

namespace deckwright {

// The queued file, opened once: the readers read it and the working copy is filled from this descriptor.
class SourceFile {
public:
    // O_NONBLOCK: a FIFO put where the file was must not hang the run (callers refuse what is not regular).
    // A regular file no larger than holdUpTo bytes is read whole at once: the readers and the copy take its bytes
    // from memory then, so a small deck is read once.
    static Result<std::unique_ptr<SourceFile>> open(const std::string& path, std::uint64_t holdUpTo = 0);
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;

    int fd() const { return m_fd.get(); }
    const std::string& path() const { return m_path; }
    const struct stat& status() const { return m_stat; }
    bool regular() const { return S_ISREG(m_stat.st_mode); }
    // The permissions a fresh `cp` gives its copy: the file's, less the process umask.
    mode_t copyMode() const;
    // Whether the path still names this file and it kept the size and times it had when opened.
    bool unchanged() const;
    // Every byte of the file, when it was read whole at open; else empty.
    const HeldBytes& whole() const { return m_whole; }

private:
    SourceFile(std::string path, UniqueFd fd, const struct stat& st)
        : m_path(std::move(path)), m_fd(std::move(fd)), m_stat(st) {}
    std::string m_path;
    UniqueFd m_fd;
    struct stat m_stat {};
    HeldBytes m_whole;
};

class PlacementMemo;

struct Placement {
    std::string path;          // where the bytes now are
    bool alreadyThere = false; // an identical file was found there; nothing was written
};

// Where placing stands when the file system offers neither a rename that never replaces nor hard links, so
// that it reserves the name instead (see PlaceWorkingCopy).
enum class PlacingStep {
    Waiting,   // another run holds the folder's placing lock: this one waits for it
    Locked,    // the lock is held; whatever a killed holder left is dealt with
    Journaled, // the journal names the name about to be reserved
    Reserved,  // the name holds an empty reservation
    Renamed,   // the copy replaced the reservation
    Cleared,   // the journal is clear; the lock file is about to go
};

// The calls of copying and placing that some file systems refuse (FAT, exFAT, FUSE ones), as an object a test
// can hand in to have them refuse as a file system it cannot mount would. Each returns 0 or an errno value;
// an unset one is the real call.
struct FileSystemCalls {
    std::function<int(int fd, mode_t mode)> setMode;
    // Renames without ever replacing a file: EEXIST when `to` exists. When set, it stands for every way of
    // placing below.
    std::function<int(const std::string& from, const std::string& to)> renameNoReplace;
    // renameat2 with RENAME_NOREPLACE (EINVAL where the file system lacks it: exFAT, FAT through FUSE).
    std::function<int(const std::string& from, const std::string& to)> renameExclusive;
    // A hard link (EPERM where the file system has none).
    std::function<int(const std::string& from, const std::string& to)> link;
    // Told of each step of placing by reservation as it is reached: a test stops the process there, or
    // holds the step while another run starts.
    std::function<void(PlacingStep)> reached;
};

// A hidden working copy in the output folder (".deckwright-" + 6 random letters or digits + ".part"), created
// exclusively with the given mode and held under an advisory lock (flock) while it exists, so that a later run
// can tell a live run's copy from one a killed run left; removed on destruction unless it became the output.
// `calls` serve filling and placing it.
class WorkingCopy {
public:
    static Result<std::unique_ptr<WorkingCopy>> create(const std::string& folder, mode_t mode = 0600,
                                                       FileSystemCalls calls = {});
    ~WorkingCopy();
    WorkingCopy(const WorkingCopy&) = delete;
    WorkingCopy& operator=(const WorkingCopy&) = delete;

    // Fills the working copy with every byte of the open source and gives it the mode cp would where it was not
    // created with it and the file system keeps permissions at all. The source must stay alive until the copy is
    // placed: placing checks that it did not change meanwhile. The copy stops with a cancelled failure once
    // `cancel` is set. diskFullAfter, when not 0, has the disk fill up after that many
    // bytes (what a test makes of a full disk). fingerprinted asks for the copy's fingerprint: taken from the
    // bytes as they are written where the copy goes through a buffer.
    Status fill(const SourceFile& source, const CancelToken& cancel = NeverCancelled(), std::uint64_t diskFullAfter = 0,
                bool fingerprinted = false);
    // The same, opening the source by its path first.
    Status fill(const std::string& sourcePath, const CancelToken& cancel = NeverCancelled());
    const std::string& path() const { return m_path; }
    // The copy's descriptor, open for reading and writing while the copy exists.
    int fd() const { return m_fd.get(); }
    bool filled() const { return m_filled; }
    // The size and SHA-256 of the filled copy: those taken while filling it, else read back from it.
    Result<CopyFingerprint> fingerprint() const;
    // Removes the file now (idempotent).
    void remove();

private:
    WorkingCopy(std::string path, UniqueFd fd, const struct stat& st, FileSystemCalls calls)
        : m_path(std::move(path)), m_fd(std::move(fd)), m_dev(st.st_dev), m_mode(st.st_mode & 0777),
          m_calls(std::move(calls)) {}
    friend Result<Placement> PlaceWorkingCopy(WorkingCopy& copy, const std::string& destination, PlacementMemo* memo);

    std::string m_path;
    UniqueFd m_fd;
    dev_t m_dev = 0;
    mode_t m_mode = 0; // as created
    FileSystemCalls m_calls;
    bool m_filled = false;
    bool m_present = true;
    const SourceFile* m_source = nullptr;
    std::optional<CopyFingerprint> m_fingerprint; // taken while filling
    std::unique_ptr<SourceFile> m_ownSource;      // when filled by path
};

// Removes the working copies that runs killed before they could clean up left in the folder: every regular file
// named exactly as WorkingCopy names them whose lock can be taken (a live run holds the lock on its own). Also
// finishes what a run killed while placing by reservation left (see PlaceWorkingCopy): its empty reservation
// goes, its placed copy stays, and so does its placing lock's file. Returns how many working copies and
// reservations were removed; failures are ignored (a copy that stays is only a hidden file).
int RemoveStaleWorkingCopies(const std::string& folder);

// What a run has learnt of the names it met in its output folder: the size of the file each one holds and,
// once a comparison needs it, a checksum of its bytes. With it a run over many files of one name reads each
// file once instead of once per earlier namesake, and passes over the names it knows without asking the file
// system. It only ever serves to pass over a name whose file certainly differs (the sizes or the checksums
// differ); a name whose file may hold the same bytes is compared byte by byte as without it. Per destination
// it also keeps the candidates its walks have passed filed by size and checksum, so that a walk looks again
// only at those that may hold its bytes and then goes on where the last walk stopped: each file costs about
// the same however many namesakes came before it. Changes made behind the run's back go unseen: a name freed
// meanwhile is passed over, so the copy gets a later number. One run, one thread at a time.
class PlacementMemo {
public:
    // The bytes being placed: their size, and where to read them should a checksum be needed.
    struct Bytes {
        std::uint64_t size = 0;
        int fd = -1;      // read from this descriptor when >= 0,
        std::string path; // else from this file
        std::optional<std::uint32_t> checksum;
    };
    // Whether the file at candidate is known to this run and certainly not these bytes. A failure when the
    // bytes being placed cannot be read.
    Result<bool> knownDifferent(const std::string& candidate, Bytes& ours);
    // candidate holds the bytes of the file at readFrom (which may be candidate itself); size and checksum
    // when known.
    void learn(const std::string& candidate, std::string readFrom, std::optional<std::uint64_t> size,
               std::optional<std::uint32_t> checksum);

    // Where a walk over destination's candidates (numbered as CandidateName numbers them) may start: the
    // numbers below `from` that earlier walks passed and whose files may hold these bytes (ascending), and
    // the first number no walk has passed yet. Every other number below `from` is known to hold other bytes.
    struct Start {
        std::vector<int> earlier;
        int from = 1;
    };
    Start start(const std::string& destination, Bytes& ours);
    // A walk over destination went past number k == start().from, named candidate, after it was learnt (or
    // was already known): later walks start after it.
    void passed(const std::string& destination, int k, const std::string& candidate);

    // Files read in full so far, to checksum them or to compare them byte by byte with the bytes being placed:
    // what shows that the work stays linear in the number of files.
    std::uint64_t filesRead() const { return m_filesRead; }
    void countComparison() { ++m_filesRead; }
    // Candidates looked at so far, whether passed over or asked about on disk: what shows that a walk does not
    // grow with the number of namesakes before it.
    std::uint64_t candidatesTried() const { return m_candidatesTried; }

private:
    // Which files of a series may hold given bytes: by what is known of them.
    struct Series {
        int next = 1;                                  // every number below was passed by a walk and is filed below
        std::set<int> sizeless;                        // not known, or of a size not known yet
        std::map<std::uint64_t, std::set<int>> bySize; // of a known size, checksum not known yet
        std::map<std::pair<std::uint64_t, std::uint32_t>, std::set<int>> bySum;
    };
    struct Known {
        bool known = false; // false once forgotten: then it is compared again
        std::string readFrom;
        std::optional<std::uint64_t> size;
        std::optional<std::uint32_t> checksum;
        // Where the name is filed: which series and numbers, and under what it was filed there.
        std::vector<std::pair<std::size_t, int>> filed;
        std::optional<std::uint64_t> filedSize;
        std::optional<std::uint32_t> filedChecksum;
    };
    std::set<int>& slot(Series& series, const std::optional<std::uint64_t>& size,
                        const std::optional<std::uint32_t>& checksum);
    // Moves the name's numbers to where what is now known of it puts them.
    void refile(Known& known);
    std::size_t seriesOf(const std::string& destination);

    std::unordered_map<std::string, Known> m_known;
    std::unordered_map<std::string, std::size_t> m_seriesIndex;
    std::vector<Series> m_series;
    std::uint64_t m_filesRead = 0;
    std::uint64_t m_candidatesTried = 0;
};

// Candidate names for a destination: "NAME.EXT", then "NAME (2).EXT", "NAME (3).EXT", ...; NAME is
// shortened (FitNameStem) where the whole name would be longer than kMaxNameBytes.
std::string CandidateName(const std::string& destination, int k);

// Moves the filled working copy to the first free candidate without ever replacing a file; stops at a
// candidate that already holds the same bytes. Where the file system has neither a rename that never replaces
// nor hard links, a name is reserved as an empty file created exclusively and the copy renamed over it, under
// the folder's placing lock (".deckwright-placing.lock", flock'ed, there only while a run places): so no run
// ever compares its bytes with another's empty reservation, and the lock file's journal names the name being
// reserved, so that the empty file of a run killed meanwhile is told from a user's empty file and removed by
// the next run to take the lock (or the clean-up). Fails without placing anything when the source changed since
// it was copied, as the text read from it may then not describe the copy. A name the output folder's file
// system refuses (FAT's "?", say) fails as NameRefused.
// memo, when given, is the run's: it is consulted and taught.
Result<Placement> PlaceWorkingCopy(WorkingCopy& copy, const std::string& destination, PlacementMemo* memo = nullptr);

// The destinations a dry run has given out so far, each with the source whose copy would land there.
using PlannedNames = std::map<std::string, std::string>;

// What PlaceWorkingCopy would do, without writing: candidates already taken on disk or in `planned`
// are passed over unless the one there holds (or would hold) the source's bytes, just as a real run
// finds its own earlier copy of a twin already there.
Result<Placement> PlanPlacement(const std::string& sourcePath, const std::string& destination,
                                const PlannedNames& planned, PlacementMemo* memo = nullptr);

// Whether both files hold the same bytes: true or false when they could be compared (a missing, unreadable
// or non-regular file is not the same), a failure when they could not (out of descriptors or memory, a
// read error), so that a caller never takes "could not compare" for "different".
Result<bool> SameBytes(const std::string& a, const std::string& b);

} // namespace deckwright
