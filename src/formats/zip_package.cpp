// libzip behind a small interface that reads only the checked directory and enforces the inflation limits.
#include "formats/zip_package.h"

#include "base/ascii_case.h"
#include "base/limits.h"
#include "base/positioned_read.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <libdeflate.h>
#include <new>
#include <sys/stat.h>
#include <zip.h>
#include <zlib.h>

namespace deckwright {

namespace {

constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kInZip64 = 0xFFFFFFFF;
constexpr std::uint16_t kUtf8NamesFlag = 1u << 11;
// libzip looks for end records in the last 64 KiB + 42 bytes; the gap keeps everything but ours out of that.
constexpr std::uint64_t kEndGap = 0xFFFF + 22 + 20 + 64;
// File bytes read at a time for the part being read (a whole small part comes with its local header).
constexpr std::size_t kReadAheadBytes = 1u << 20;
// Compressed bytes handed to zlib at a time.
constexpr std::size_t kInflateInputBytes = 64u << 10;
constexpr std::uint16_t kMethodStore = 0, kMethodDeflate = 8;
// A streamed deflated part up to this size, stored and declared, is inflated whole at its first read; a larger one
// is inflated as it is read, so that a reader that needs only its beginning inflates no more than that.
constexpr std::uint64_t kWholeStreamedBytes = 1u << 20;

struct DecompressorFree {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// One per thread: making one costs more than inflating a small part.
libdeflate_decompressor* ThreadDecompressor() {
    thread_local std::unique_ptr<libdeflate_decompressor, DecompressorFree> d(libdeflate_alloc_decompressor());
    return d.get();
}

std::uint32_t Crc32(std::uint32_t crc, const char* bytes, std::size_t n) {
    return libdeflate_crc32(crc, bytes, n);
}

void Put16(std::string& s, std::uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, std::uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}
void Put64(std::string& s, std::uint64_t v) {
    Put32(s, static_cast<std::uint32_t>(v));
    Put32(s, static_cast<std::uint32_t>(v >> 32));
}

// The central directory libzip reads: the checked entries with their checked values and nothing else (no
// comments, no extra fields but the zip64 one), each local offset moved by shift.
std::string DirectoryForLibzip(const ZipDirectory& d, std::uint64_t shift) {
    std::string out;
    for (const ZipEntryInfo& e : d.entries) {
        std::uint64_t local = e.local + shift;
        bool bigSize = e.size >= kInZip64, bigStored = e.stored >= kInZip64, bigLocal = local >= kInZip64;
        std::string extra;
        if (bigSize || bigStored || bigLocal) {
            std::string values;
            if (bigSize)
                Put64(values, e.size);
            if (bigStored)
                Put64(values, e.stored);
            if (bigLocal)
                Put64(values, local);
            Put16(extra, 1);
            Put16(extra, static_cast<std::uint32_t>(values.size()));
            extra += values;
        }
        Put32(out, kCentralSignature);
        Put16(out, 45);                        // made by
        Put16(out, 45);                        // needed
        Put16(out, e.flags & ~kUtf8NamesFlag); // names are compared as bytes
        Put16(out, e.method);
        Put16(out, 0);    // time
        Put16(out, 0x21); // date: 1 January 1980
        Put32(out, e.crc);
        Put32(out, bigStored ? kInZip64 : static_cast<std::uint32_t>(e.stored));
        Put32(out, bigSize ? kInZip64 : static_cast<std::uint32_t>(e.size));
        Put16(out, static_cast<std::uint32_t>(e.name.size()));
        Put16(out, static_cast<std::uint32_t>(extra.size()));
        Put16(out, 0); // comment
        Put16(out, 0); // disk
        Put16(out, 0); // internal attributes
        Put32(out, 0); // external attributes
        Put32(out, bigLocal ? kInZip64 : static_cast<std::uint32_t>(local));
        out += e.name;
        out += extra;
    }
    return out;
}

std::string Folded(std::string s) {
    return FoldAscii(std::move(s));
}

// The kind of a libzip error that has no description of ours: the system's refusals are I/O, the rest is what the
// archive holds.
FailureKind LibzipKind(int code) {
    switch (code) {
    case ZIP_ER_MEMORY:
        return FailureKind::OutOfMemory;
    case ZIP_ER_SEEK:
    case ZIP_ER_READ:
    case ZIP_ER_OPEN:
    case ZIP_ER_CLOSE:
    case ZIP_ER_TELL:
        return FailureKind::Io;
    default:
        return FailureKind::Damaged;
    }
}

Failure PartTooLarge(const std::string& name) {
    return limits::Passed(damaged(name + " is larger than " + std::to_string(limits::kMaxPartBytes >> 20) + " MiB"));
}

zip_int64_t SourceCallback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    return static_cast<ZipPackage*>(state)->sourceCommand(data, length, static_cast<int>(command));
}

} // namespace

Result<std::unique_ptr<ZipPackage>> ZipPackage::open(UniqueFd fd, std::uint64_t fileSize, const CancelToken& cancel,
                                                     const HeldBytes& whole) {
    // Without memory for the package, fd is closed on the way out all the same.
    std::unique_ptr<ZipPackage> package(new (std::nothrow) ZipPackage(std::move(fd), cancel));
    if (!package)
        return OutOfMemory();
    return Guarded([&]() -> Result<std::unique_ptr<ZipPackage>> {
        auto directory = ReadZipDirectory(package->m_fd.get(), fileSize, whole);
        if (!directory)
            return directory.failure();
        package->m_dir = std::move(directory.value());
        if (Status s = package->start(); !s)
            return s.failure();
        return std::move(package);
    });
}

ZipPackage::ZipPackage(UniqueFd fd, const CancelToken& cancel) : m_fd(std::move(fd)), m_cancel(cancel) {}

ZipPackage::~ZipPackage() {
    if (m_zip)
        zip_discard(m_zip); // frees the source too
    else if (m_source)
        zip_source_free(m_source);
}

Status ZipPackage::start() {
    m_names.reserve(m_dir.entries.size());
    for (std::size_t i = 0; i < m_dir.entries.size(); ++i) {
        m_names.emplace(m_dir.entries[i].name, i);
        m_folded.emplace(Folded(m_dir.entries[i].name), i);
    }
    m_checked.assign(m_dir.entries.size(), false);
    m_dataAt.assign(m_dir.entries.size(), 0);
    for (const ZipEntryInfo& e : m_dir.entries)
        m_extents.emplace_back(e.local, e.limit);
    std::sort(m_extents.begin(), m_extents.end());
    return {};
}

Status ZipPackage::startLibzip() {
    if (m_zip)
        return {};
    if (m_libzipFailure)
        return *m_libzipFailure;
    // The shown package: [directory][the file's entries][gap][end record]. The directory goes first so that its
    // size does not depend on where it lies.
    std::string first = DirectoryForLibzip(m_dir, 0);
    m_directory = DirectoryForLibzip(m_dir, first.size());
    if (m_directory.size() != first.size()) // a local offset crossed into zip64 with the shift
        m_directory = DirectoryForLibzip(m_dir, m_directory.size());
    m_virtualSize = m_directory.size() + m_dir.entriesEnd + kEndGap + 22;

    zip_error_t error;
    zip_error_init(&error);
    if (!m_source)
        m_source = zip_source_function_create(SourceCallback, this, &error);
    if (!m_source) {
        zip_error_fini(&error);
        return OutOfMemory();
    }
    m_zip = zip_open_from_source(m_source, ZIP_RDONLY, &error);
    int code = zip_error_code_zip(&error);
    zip_error_fini(&error);
    if (!m_zip) {
        if (code == ZIP_ER_MEMORY)
            return OutOfMemory();
        Failure why = damaged("the zip directory cannot be read (libzip error " + std::to_string(code) + ")");
        why.kind = LibzipKind(code);
        m_libzipFailure = why;
        return why;
    }
    return {};
}

std::int64_t ZipPackage::sourceCommand(void* data, std::uint64_t length, int command) {
    const std::uint64_t entriesAt = m_directory.size();
    const std::uint64_t gapAt = entriesAt + m_dir.entriesEnd;
    const std::uint64_t endAt = m_virtualSize - 22;
    switch (static_cast<zip_source_cmd_t>(command)) {
    case ZIP_SOURCE_OPEN:
        m_position = 0;
        return 0;
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->size = m_virtualSize;
        st->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR: {
        auto* codes = static_cast<int*>(data);
        codes[0] = ZIP_ER_READ;
        codes[1] = 0;
        return 2 * sizeof(int);
    }
    case ZIP_SOURCE_SEEK: {
        zip_error_t error;
        zip_error_init(&error);
        zip_int64_t to = zip_source_seek_compute_offset(m_position, m_virtualSize, data, length, &error);
        zip_error_fini(&error);
        if (to < 0)
            return -1;
        m_position = static_cast<std::uint64_t>(to);
        return 0;
    }
    case ZIP_SOURCE_TELL:
        return static_cast<zip_int64_t>(m_position);
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL,
                                              ZIP_SOURCE_SUPPORTS, -1);
    case ZIP_SOURCE_READ: {
        auto* out = static_cast<char*>(data);
        std::uint64_t done = 0;
        while (done < length && m_position < m_virtualSize) {
            std::uint64_t want = length - done;
            std::uint64_t n;
            if (m_position < entriesAt) {
                n = std::min(want, entriesAt - m_position);
                std::memcpy(out + done, m_directory.data() + m_position, n);
            } else if (m_position < gapAt) {
                n = std::min(want, gapAt - m_position);
                auto bytes = fileBytes(m_position - entriesAt, static_cast<std::size_t>(n));
                if (!bytes)
                    return -1;
                if (bytes->empty()) {
                    m_readFailure = shorterThanOpened();
                    return -1;
                }
                n = bytes->size();
                std::memcpy(out + done, bytes->data(), n);
            } else if (m_position < endAt) {
                n = std::min(want, endAt - m_position);
                std::memset(out + done, 0, n);
            } else {
                std::string end;
                Put32(end, kEndSignature);
                Put32(end, 0);
                Put16(end, static_cast<std::uint32_t>(m_dir.entries.size()));
                Put16(end, static_cast<std::uint32_t>(m_dir.entries.size()));
                Put32(end, static_cast<std::uint32_t>(entriesAt));
                Put32(end, 0);
                Put16(end, 0);
                std::uint64_t from = m_position - endAt;
                n = std::min(want, end.size() - from);
                std::memcpy(out + done, end.data() + from, n);
            }
            done += n;
            m_position += n;
        }
        return static_cast<zip_int64_t>(done);
    }
    default:
        return -1;
    }
}

// Bytes of the file at offset: from the bytes read with the directory, from the read-ahead of the part being
// read, or read now (up to the end of that part, at most kReadAheadBytes at a time).
Result<std::string_view> ZipPackage::fileBytes(std::uint64_t offset, std::size_t n) {
    // The bytes read with the directory reach to the end of the file, so whatever they hold is all there is.
    const std::uint64_t tailAt = m_dir.tail.offset();
    if (offset >= tailAt && offset - tailAt <= m_dir.tail.size())
        return m_dir.tail.view().substr(static_cast<std::size_t>(offset - tailAt), n);
    if (offset >= m_window.offset() && offset + n <= m_window.offset() + m_window.size())
        return m_window.view().substr(static_cast<std::size_t>(offset - m_window.offset()), n);
    if (m_cancel.cancelled()) {
        m_cancelled = true;
        return ReadCancelled();
    }
    // Up to the end of the entry the bytes belong to: a small part comes whole with its local header.
    std::uint64_t end = offset + n;
    auto after = std::upper_bound(m_extents.begin(), m_extents.end(), offset,
                                  [](std::uint64_t at, const auto& extent) { return at < extent.first; });
    if (after != m_extents.begin())
        end = std::max(end, std::prev(after)->second);
    end = std::min<std::uint64_t>(end, offset + std::max<std::uint64_t>(n, kReadAheadBytes));
    if (tailAt >= offset + n && end > tailAt)
        end = tailAt; // those bytes are held already
    auto got = HeldBytes::read(m_fd.get(), offset, static_cast<std::size_t>(end - offset));
    if (!got) {
        m_readFailure = got.failure();
        return got.failure();
    }
    m_window = std::move(got.value());
    return m_window.view().substr(0, n);
}

// The checked directory placed the entries inside the file: it has been cut since.
Failure ZipPackage::shorterThanOpened() {
    Failure why = damaged("the file is shorter than when it was opened");
    why.kind = FailureKind::SourceChanged;
    return why;
}

std::optional<std::size_t> ZipPackage::locate(const std::string& name) const {
    if (auto it = m_names.find(name); it != m_names.end())
        return it->second;
    if (auto it = m_folded.find(Folded(name)); it != m_folded.end())
        return it->second;
    return std::nullopt;
}

bool ZipPackage::has(const std::string& name) const {
    return locate(name).has_value();
}

std::optional<std::pair<std::string, std::string>> ZipPackage::namesDifferingInCase() const {
    if (m_folded.size() == m_names.size())
        return std::nullopt;
    std::unordered_map<std::string, const std::string*> seen;
    for (const ZipEntryInfo& e : m_dir.entries) {
        auto [it, inserted] = seen.emplace(Folded(e.name), &e.name);
        if (!inserted)
            return std::make_pair(*it->second, e.name);
    }
    return std::nullopt;
}

Failure ZipPackage::readFailure(const std::string& name, int zipCode) {
    if (m_cancelled)
        return ReadCancelled();
    if (m_readFailure)
        return *m_readFailure;
    switch (zipCode) {
    case ZIP_ER_MEMORY:
        return OutOfMemory();
    case ZIP_ER_CRC:
        return damaged(name + " does not match its checksum");
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
        return damaged(name + " holds corrupt compressed data");
    case ZIP_ER_EOF:
        return damaged(name + " is cut short");
    default: {
        zip_error_t error;
        zip_error_init_with_code(&error, zipCode);
        Failure why = damaged(name + ": " + zip_error_strerror(&error));
        why.kind = LibzipKind(zipCode);
        zip_error_fini(&error);
        return why;
    }
    }
}

Result<std::unique_ptr<ZipPartReader>> ZipPackage::openPart(const std::string& name) {
    auto index = locate(name);
    if (!index)
        return damaged(name + (m_dir.cutShort ? " is missing (the file is cut short)" : " is missing"));
    const ZipEntryInfo& e = m_dir.entries[*index];
    if (e.size > limits::kMaxPartBytes)
        return PartTooLarge(name);
    if (e.encrypted())
        return PasswordProtected();

    m_readFailure.reset();
    m_cancelled = false;
    if (!m_checked[*index]) {
        auto header = fileBytes(e.local, kZipLocalHeaderBytes + e.name.size());
        if (!header)
            return header.failure();
        auto data = CheckLocalHeader(m_dir, *index, header.value());
        if (!data)
            return data.failure();
        m_checked[*index] = true;
        m_dataAt[*index] = data.value();
    }

    if (e.method == kMethodStore || e.method == kMethodDeflate) {
        std::unique_ptr<ZipPartReader> reader(new ZipPartReader(*this, nullptr, name, e.stored, e.size));
        reader->m_direct = true;
        reader->m_open = true;
        reader->m_at = m_dataAt[*index];
        reader->m_left = e.stored;
        reader->m_expectedCrc = e.crc;
        reader->m_deflated = e.method == kMethodDeflate;
        return reader;
    }

    if (Status opened = startLibzip(); !opened)
        return opened.failure();
    zip_file_t* file = zip_fopen_index(m_zip, *index, 0);
    if (!file) {
        int code = zip_error_code_zip(zip_get_error(m_zip));
        zip_error_clear(m_zip);
        if (code == ZIP_ER_COMPNOTSUPP)
            return damaged(name + " is compressed with method " + std::to_string(e.method) + ", which cannot be read");
        if (code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_ENCRNOTSUPP)
            return PasswordProtected();
        return readFailure(name, code);
    }
    return std::unique_ptr<ZipPartReader>(new ZipPartReader(*this, file, name, e.stored, e.size));
}

Result<std::string> ZipPackage::read(const std::string& name) {
    auto part = openPart(name);
    if (!part)
        return part.failure();
    ZipPartReader& reader = *part.value();
    if (reader.m_direct && reader.m_deflated && !m_cancel.cancelled()) {
        reader.inflateWhole(limits::kMaxPartBytes);
        if (reader.m_haveWhole) {
            // What the reads below would do, in one step: within the limits (checked before inflating), so
            // counting cannot fail, and the checksum and size are checked as at the end of any read.
            std::string whole = std::move(reader.m_whole);
            reader.m_haveWhole = false;
            reader.m_crc = Crc32(0, whole.data(), whole.size());
            if (auto count = reader.counted(whole.size()); !count)
                return count.failure();
            if (auto end = reader.ended(); !end)
                return end.failure();
            return whole;
        }
    }
    std::string out;
    // The declared size is only a hint: it may lie, so no more is reserved than the ratio limit allows.
    try {
        out.reserve(static_cast<std::size_t>(
            std::min({reader.declaredSize(), limits::kMaxPartBytes,
                      reader.m_stored * limits::kMaxInflateRatio + limits::kRatioFloorBytes})));
    } catch (const std::bad_alloc&) {
        return OutOfMemory();
    }
    char buffer[64 * 1024];
    for (;;) {
        auto got = reader.read(buffer, sizeof buffer);
        if (!got)
            return got.failure();
        if (got.value() == 0)
            return out;
        out.append(buffer, got.value());
    }
}

ZipPartReader::ZipPartReader(ZipPackage& package, zip_file* file, std::string name, std::uint64_t stored,
                             std::uint64_t declared)
    : m_package(package), m_file(file), m_name(std::move(name)), m_stored(stored), m_declared(declared) {}

ZipPartReader::~ZipPartReader() {
    if (m_file)
        zip_fclose(m_file);
    if (m_inflater && m_open)
        inflateEnd(m_inflater.get());
}

Failure ZipPartReader::failed(Failure why) {
    if (m_file)
        zip_fclose(m_file);
    m_file = nullptr;
    if (m_inflater && m_open)
        inflateEnd(m_inflater.get());
    m_open = false;
    return why;
}

Result<std::size_t> ZipPartReader::read(char* out, std::size_t n) {
    if (m_direct ? !m_open : !m_file) {
        if (m_done)
            return std::size_t(0);
        // Only a reader that reads on after a failure gets here: a fault of ours, not of the file.
        return fail(FailureKind::Unexpected, m_name + " can no longer be read");
    }
    if (m_package.m_cancel.cancelled())
        return failed(ReadCancelled());
    if (m_direct)
        return readDirect(out, n);
    zip_int64_t got = zip_fread(m_file, out, n);
    if (got < 0)
        return failed(m_package.readFailure(m_name, zip_error_code_zip(zip_file_get_error(m_file))));
    if (got == 0) {
        int code = zip_fclose(m_file);
        m_file = nullptr;
        if (code != 0)
            return m_package.readFailure(m_name, code);
        return ended();
    }
    return counted(static_cast<std::size_t>(got));
}

// Stored bytes as they are, deflated ones inflated whole or through zlib. As with libzip, data that ends before its
// deflate stream does is taken as the end of the part (the checksum tells), and bytes after the stream's end are not
// read.
Result<std::size_t> ZipPartReader::readDirect(char* out, std::size_t n) {
    if (n == 0)
        return std::size_t(0);
    if (!m_deflated) {
        std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(n, m_left));
        if (want == 0)
            return ended();
        auto bytes = m_package.fileBytes(m_at, want);
        if (!bytes)
            return failed(bytes.failure());
        if (bytes->empty())
            return failed(m_package.shorterThanOpened());
        std::memcpy(out, bytes->data(), bytes->size());
        m_at += bytes->size();
        m_left -= bytes->size();
        m_crc = Crc32(m_crc, out, bytes->size());
        return counted(bytes->size());
    }
    if (!m_wholeTried)
        inflateWhole(kWholeStreamedBytes);
    if (m_haveWhole) {
        std::size_t want = std::min(n, m_whole.size() - m_wholeAt);
        if (want == 0)
            return ended();
        std::memcpy(out, m_whole.data() + m_wholeAt, want);
        m_wholeAt += want;
        m_crc = Crc32(m_crc, out, want);
        return counted(want);
    }
    return inflateDirect(out, n);
}

// A deflated part whole at once, when that can pass no limit: its declared size is within the part's, the file's
// and the ratio's limits, and the data must inflate to exactly that size. Anything else (damage, a size that lies,
// a failed read) is left to zlib's streaming, which meets it again and tells it as it always has.
void ZipPartReader::inflateWhole(std::uint64_t most) {
    m_wholeTried = true;
    const std::uint64_t size = m_declared;
    if (size > most || m_stored > most || m_out != 0 || m_left != m_stored)
        return;
    if (size > limits::kMaxPartBytes || m_package.m_inflated + size > limits::kMaxFileInflatedBytes ||
        (size > limits::kRatioFloorBytes && size / limits::kMaxInflateRatio > m_stored))
        return;
    libdeflate_decompressor* decompressor = ThreadDecompressor();
    if (!decompressor)
        return;
    auto bytes = m_package.fileBytes(m_at, static_cast<std::size_t>(m_stored));
    if (!bytes || bytes->size() != m_stored)
        return;
    try {
        m_whole.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        return;
    }
    if (libdeflate_deflate_decompress(decompressor, bytes->data(), bytes->size(), m_whole.data(), m_whole.size(),
                                      nullptr) != LIBDEFLATE_SUCCESS) {
        std::string().swap(m_whole);
        return;
    }
    m_haveWhole = true;
}

Result<std::size_t> ZipPartReader::inflateDirect(char* out, std::size_t n) {
    if (!m_inflater) {
        auto inflater = std::make_unique<z_stream>();
        if (inflateInit2(inflater.get(), -MAX_WBITS) != Z_OK)
            return failed(OutOfMemory());
        m_inflater = std::move(inflater);
    }
    z_stream& z = *m_inflater;
    z.next_out = reinterpret_cast<Bytef*>(out);
    z.avail_out = static_cast<uInt>(std::min<std::size_t>(n, 1u << 30));
    // The buffer is filled whole unless the part ends first, as libzip fills it.
    while (z.avail_out > 0 && !m_streamEnded) {
        if (z.avail_in == 0) {
            if (m_left == 0)
                break;
            // The part's own copy: the package's read-ahead moves on when another part is read meanwhile.
            std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(kInflateInputBytes, m_left));
            auto bytes = m_package.fileBytes(m_at, want);
            if (!bytes)
                return failed(bytes.failure());
            if (bytes->empty())
                return failed(m_package.shorterThanOpened());
            m_input.assign(bytes->data(), bytes->size());
            m_at += m_input.size();
            m_left -= m_input.size();
            z.next_in = reinterpret_cast<Bytef*>(m_input.data());
            z.avail_in = static_cast<uInt>(m_input.size());
        }
        int code = inflate(&z, Z_NO_FLUSH);
        if (code == Z_STREAM_END) {
            m_streamEnded = true;
        } else if (code == Z_MEM_ERROR) {
            return failed(OutOfMemory());
        } else if (code == Z_DATA_ERROR || code == Z_NEED_DICT) {
            return failed(damaged(m_name + " holds corrupt compressed data"));
        } else if (code != Z_OK && code != Z_BUF_ERROR) {
            return failed(fail(FailureKind::Unexpected, m_name + ": zlib error " + std::to_string(code)));
        }
    }
    std::size_t got = static_cast<std::size_t>(z.next_out - reinterpret_cast<Bytef*>(out));
    if (got == 0)
        return ended();
    m_crc = Crc32(m_crc, out, got);
    return counted(got);
}

Result<std::size_t> ZipPartReader::ended() {
    if (m_direct) {
        if (m_inflater)
            inflateEnd(m_inflater.get());
        m_open = false;
        m_haveWhole = false;
        std::string().swap(m_whole);
        if (m_crc != m_expectedCrc)
            return damaged(m_name + " does not match its checksum");
    }
    // libzip checks the checksum but not the size; a size that lies hides what a part really holds.
    if (m_out != m_declared)
        return damaged(m_name + " inflates to " + std::to_string(m_out) + " bytes, not the " +
                       std::to_string(m_declared) + " its header declares");
    m_done = true;
    return std::size_t(0);
}

Result<std::size_t> ZipPartReader::counted(std::size_t count) {
    m_out += count;
    m_package.m_inflated += count;
    // The declared sizes may lie, so the limits are checked on what actually came out.
    if (m_out > limits::kMaxPartBytes)
        return failed(PartTooLarge(m_name));
    if (m_package.m_inflated > limits::kMaxFileInflatedBytes)
        return failed(limits::Passed(damaged("more than " + std::to_string(limits::kMaxFileInflatedBytes >> 20) +
                                             " MiB would have to be inflated")));
    if (m_out > limits::kRatioFloorBytes && m_out / limits::kMaxInflateRatio > m_stored)
        return failed(limits::Passed(damaged(m_name + " inflates at a ratio beyond " +
                                             std::to_string(limits::kMaxInflateRatio) + ":1 (a zip bomb?)")));
    return count;
}

} // namespace deckwright
