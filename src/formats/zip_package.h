// Read-only access to the parts of a zip package (OOXML, OpenDocument) with bounded inflation.
#pragma once

#include "base/cancel_token.h"
#include "base/result.h"
#include "base/unique_fd.h"
#include "formats/zip_directory.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct zip;
struct zip_file;
struct zip_source;
struct z_stream_s;

namespace deckwright {

class ZipPackage;

// One part being inflated, piece by piece, for a reader that may stop early. The package's limits hold for what
// comes out. Several parts may be open at once; the package must outlive them. Stored and deflated parts (all but
// a few odd ones) are read here with zlib, the others through libzip.
class ZipPartReader {
public:
    ~ZipPartReader();
    ZipPartReader(const ZipPartReader&) = delete;
    ZipPartReader& operator=(const ZipPartReader&) = delete;

    const std::string& name() const { return m_name; }
    // The size the directory declares (it may lie; the limits are checked on what comes out).
    std::uint64_t declaredSize() const { return m_declared; }
    // Up to n more bytes into out; 0 at the end of the part (once its checksum and size have been checked).
    Result<std::size_t> read(char* out, std::size_t n);

private:
    friend class ZipPackage;
    ZipPartReader(ZipPackage& package, zip_file* file, std::string name, std::uint64_t stored, std::uint64_t declared);
    Failure failed(Failure why);
    // The next bytes of a stored or deflated part, checksum and all; 0 at its end, as libzip would give them.
    Result<std::size_t> readDirect(char* out, std::size_t n);
    Result<std::size_t> inflateDirect(char* out, std::size_t n);
    void inflateWhole(std::uint64_t most);
    Result<std::size_t> counted(std::size_t count);
    Result<std::size_t> ended();

    ZipPackage& m_package;
    zip_file* m_file;
    std::string m_name;
    std::uint64_t m_stored;
    std::uint64_t m_declared;
    std::uint64_t m_out = 0;
    bool m_done = false;

    // Read here rather than through libzip: where the data lies and what is left of it, the inflater (made at
    // the first read that needs it), the stored bytes it is given, and the checksum of what came out.
    bool m_direct = false;
    bool m_deflated = false;
    bool m_open = false;
    std::uint64_t m_at = 0;
    std::uint64_t m_left = 0;
    std::unique_ptr<z_stream_s> m_inflater;
    // A deflated part inflated whole at its first read, when its declared size is within every limit and the
    // data inflates to exactly that size; handed out from here. Otherwise zlib streams it.
    bool m_wholeTried = false;
    bool m_haveWhole = false;
    std::string m_whole;
    std::size_t m_wholeAt = 0;
    std::string m_input;
    bool m_streamEnded = false;
    std::uint32_t m_expectedCrc = 0;
    std::uint32_t m_crc = 0;
};

class ZipPackage {
public:
    // Keeps fd (closed with the package). The directory is read at once, the parts on demand, never the file as
    // a whole (unless it is small enough to come with the directory's read).
    // Reads give up with a cancelled failure once `cancel` is set; it must outlive the package. whole, when it
    // holds every byte of the file, is read instead of the file.
    static Result<std::unique_ptr<ZipPackage>> open(UniqueFd fd, std::uint64_t fileSize,
                                                    const CancelToken& cancel = NeverCancelled(),
                                                    const HeldBytes& whole = {});
    ~ZipPackage();
    ZipPackage(const ZipPackage&) = delete;
    ZipPackage& operator=(const ZipPackage&) = delete;

    // Whether a part exists (exact name first, then ignoring case as part names are case-insensitive).
    bool has(const std::string& name) const;
    // Two entry names that differ only in letter case (the first such pair), if the package holds any.
    std::optional<std::pair<std::string, std::string>> namesDifferingInCase() const;
    // Whether the package lost its directory and its end: parts after the cut are missing.
    bool cutShort() const { return m_dir.cutShort; }
    // The run's cancel token, for the readers that parse the parts.
    const CancelToken& cancelToken() const { return m_cancel; }
    // The inflated bytes of one part, bounded by the per-part, per-file and ratio limits.
    Result<std::string> read(const std::string& name);
    // The same, piece by piece.
    Result<std::unique_ptr<ZipPartReader>> openPart(const std::string& name);

    // Read by the libzip source: bytes of the package as libzip is shown it.
    std::int64_t sourceCommand(void* data, std::uint64_t length, int command);

private:
    friend class ZipPartReader;
    ZipPackage(UniqueFd fd, const CancelToken& cancel);
    Status start();
    // libzip over the checked directory, for the parts compressed with methods other than deflate.
    Status startLibzip();
    std::optional<std::size_t> locate(const std::string& name) const;
    Result<std::string_view> fileBytes(std::uint64_t offset, std::size_t n);
    Failure readFailure(const std::string& name, int zipCode);
    static Failure shorterThanOpened();

    UniqueFd m_fd;
    const CancelToken& m_cancel;
    ZipDirectory m_dir;
    std::unordered_map<std::string, std::size_t> m_names;
    std::unordered_map<std::string, std::size_t> m_folded; // ASCII lower case: the first entry of each
    std::vector<bool> m_checked;                           // local header checked, per entry
    std::vector<std::uint64_t> m_dataAt;                   // where the data begins, once its header was checked

    // What libzip is shown: a directory made from the checked one, the entries' bytes, then an end record far
    // enough behind them that no other record can be taken for it.
    std::string m_directory;
    std::uint64_t m_virtualSize = 0;
    std::uint64_t m_position = 0;
    zip_source* m_source = nullptr;
    zip* m_zip = nullptr;
    std::optional<Failure> m_libzipFailure; // libzip could not open the directory

    // File bytes read ahead for the part being read, up to its end.
    HeldBytes m_window;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> m_extents; // each entry's offset and limit, in file order
    std::optional<Failure> m_readFailure;                           // why the last file read for libzip failed
    bool m_cancelled = false;

    std::uint64_t m_inflated = 0;
};

} // namespace deckwright
