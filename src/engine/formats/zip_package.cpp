// libzip behind a small interface that enforces the inflation limits.
#include "engine/formats/zip_package.h"

#include "engine/formats/zip_directory.h"
#include "engine/limits.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include <unistd.h>
#include <zip.h>

namespace deckwright {

namespace {

// Known libzip open codes get specific messages. Any other code takes libzip's own text from a
// temporary error that is initialised and then released.
Failure zipOpenFailure(int code) {
    switch (code) {
    case ZIP_ER_NOZIP:
        return damaged("the zip directory is missing (the file may be truncated)");
    case ZIP_ER_INCONS:
        return damaged("the zip archive is inconsistent");
    case ZIP_ER_MEMORY:
        return fail("Not enough memory to open the file");
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
        return damaged("the zip archive cannot be read (the file may be truncated)");
    default: {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        return damaged(text);
    }
    }
}

// Turns a libzip read or close error for one part into a message that names the part.
Failure ReadFailure(const std::string& name, zip_error_t* error) {
    switch (zip_error_code_zip(error)) {
    case ZIP_ER_CRC:
        return damaged(name + " does not match its checksum");
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
        return damaged(name + " holds corrupt compressed data");
    case ZIP_ER_EOF:
        return damaged(name + " is cut short");
    default:
        return damaged(name + ": " + zip_error_strerror(error));
    }
}

} // namespace

// CheckZipDirectory uses only pread, so the descriptor's offset is unchanged when libzip takes it.
// The path is unused.
Result<std::unique_ptr<ZipPackage>> ZipPackage::open(int fd, const std::string&) {
    // The directory is surveyed first: that enforces the entry limit before libzip allocates per entry, and it
    // says what is inconsistent where libzip (even with ZIP_CHECKCONS) only says that something is.
    Status surveyed = CheckZipDirectory(fd);
    // Ownership of fd was taken, so it is closed on every failure. On success, libzip closes it
    // with the archive.
    if (!surveyed) {
        ::close(fd);
        return surveyed.failure();
    }
    int code = 0;
    zip* archive = zip_fdopen(fd, ZIP_RDONLY, &code);
    if (!archive) {
        ::close(fd);
        return zipOpenFailure(code);
    }
    return std::unique_ptr<ZipPackage>(new ZipPackage(archive));
}

ZipPackage::~ZipPackage() {
    // zip_discard closes the archive and its descriptor without writing anything back.
    zip_discard(m_zip);
}

std::int64_t ZipPackage::locate(const std::string& name) const {
    // ZIP_FL_ENC_RAW compares the stored bytes without encoding conversion. The case-insensitive
    // lookup runs only when the exact one misses.
    std::int64_t index = zip_name_locate(m_zip, name.c_str(), ZIP_FL_ENC_RAW);
    if (index < 0)
        index = zip_name_locate(m_zip, name.c_str(), ZIP_FL_NOCASE | ZIP_FL_ENC_RAW);
    return index;
}

bool ZipPackage::has(const std::string& name) const {
    return locate(name) >= 0;
}

std::optional<std::pair<std::string, std::string>> ZipPackage::namesDifferingInCase() const {
    std::unordered_map<std::string, std::string> folded;
    // Maps each lowercased name to the first name seen with it. CheckZipDirectory has already
    // refused exact duplicates, so any collision is a pair like "Slide1.xml" and "slide1.xml",
    // returned in directory order.
    std::int64_t count = zip_get_num_entries(m_zip, 0);
    for (std::int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(m_zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        if (!raw)
            continue;
        std::string name = raw, key = name;
        std::transform(key.begin(), key.end(), key.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        auto [it, inserted] = folded.emplace(std::move(key), name);
        if (!inserted)
            return std::make_pair(it->second, name);
    }
    return std::nullopt;
}

Result<std::string> ZipPackage::read(const std::string& name) {
    std::int64_t index = locate(name);
    if (index < 0)
        return damaged(name + " is missing");
    auto idx = static_cast<zip_uint64_t>(index);

    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(m_zip, idx, 0, &st) != 0)
        return damaged(name + ": " + zip_strerror(m_zip));
    // Refuses on the declared size before anything is inflated; the actual output is checked again
    // below.
    if ((st.valid & ZIP_STAT_SIZE) && st.size > limits::kMaxPartBytes)
        return damaged(name + " is larger than " + std::to_string(limits::kMaxPartBytes >> 20) + " MiB");
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
        return fail(kPasswordProtected);

    zip_file_t* file = zip_fopen_index(m_zip, idx, 0);
    if (!file) {
        int code = zip_error_code_zip(zip_get_error(m_zip));
        if (code == ZIP_ER_COMPNOTSUPP)
            return damaged(name + " is compressed with method " + std::to_string(st.comp_method) +
                           ", which cannot be read");
        if (code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_ENCRNOTSUPP)
            return fail(kPasswordProtected);
        return damaged(name + ": " + zip_strerror(m_zip));
    }

    // An unknown stored size counts as 0, so the ratio check below fails such a part once it
    // inflates past kRatioFloorBytes.
    std::uint64_t stored = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
    std::string out;
    // The declared size is only a hint: it may lie, so no more is reserved than the ratio limit allows.
    if (st.valid & ZIP_STAT_SIZE)
        out.reserve(static_cast<std::size_t>(
            std::min({st.size, limits::kMaxPartBytes, stored * limits::kMaxInflateRatio + limits::kRatioFloorBytes})));
    // Limits are checked after each chunk, so output can pass a limit by at most one 64 KiB chunk
    // before failing.
    char buffer[64 * 1024];
    for (;;) {
        zip_int64_t got = zip_fread(file, buffer, sizeof buffer);
        if (got < 0) {
            Failure why = ReadFailure(name, zip_file_get_error(file));
            zip_fclose(file);
            return why;
        }
        if (got == 0)
            break;
        out.append(buffer, static_cast<std::size_t>(got));
        // m_inflated keeps counting across every read on this package, failed ones included, so
        // the per-file limit covers all parts together.
        m_inflated += static_cast<std::uint64_t>(got);
        // The declared sizes may lie, so the limits are checked on what actually came out.
        if (out.size() > limits::kMaxPartBytes) {
            zip_fclose(file);
            return damaged(name + " is larger than " + std::to_string(limits::kMaxPartBytes >> 20) + " MiB");
        }
        if (m_inflated > limits::kMaxFileInflatedBytes) {
            zip_fclose(file);
            return damaged("more than " + std::to_string(limits::kMaxFileInflatedBytes >> 20) +
                           " MiB would have to be inflated");
        }
        // With 2000 bytes stored, this fails once the output reaches 200100 bytes, where integer
        // division first gives more than 2000.
        if (out.size() > limits::kRatioFloorBytes && out.size() / limits::kMaxInflateRatio > stored) {
            zip_fclose(file);
            return damaged(name + " inflates at a ratio beyond " + std::to_string(limits::kMaxInflateRatio) +
                           ":1 (a zip bomb?)");
        }
    }
    // zip_fclose reports errors found at the end of the stream, such as a checksum mismatch, so it
    // is mapped like a read error.
    if (int code = zip_fclose(file); code != 0) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        Failure why = ReadFailure(name, &error);
        zip_error_fini(&error);
        return why;
    }
    // libzip checks the checksum but not the size; a size that lies hides what a part really holds.
    if ((st.valid & ZIP_STAT_SIZE) && out.size() != st.size)
        return damaged(name + " inflates to " + std::to_string(out.size()) + " bytes, not the " +
                       std::to_string(st.size) + " its header declares");
    return out;
}

} // namespace deckwright
