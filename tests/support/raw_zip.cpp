// Zip archives laid out byte by byte on zlib's deflate and crc32.
#include "support/raw_zip.h"

#include <zlib.h>

#include <fstream>
#include <stdexcept>

namespace deckwright::test {

namespace {

// Writes v little-endian, low byte first, so 0x0314 becomes the bytes 0x14 then 0x03, as every zip
// header field expects.
void Append16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

// Two 16-bit halves, low half first, give the four little-endian bytes of a 32-bit field.
void Append32(std::string& out, std::uint32_t v) {
    Append16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    Append16(out, static_cast<std::uint16_t>(v >> 16));
}

// zlib's CRC-32 starting from 0, taken over the uncompressed bytes, which is what zip headers
// record.
std::uint32_t Crc(const std::string& bytes) {
    return static_cast<std::uint32_t>(
        ::crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// Throws instead of silently truncating a length into a header field of two bytes; Narrow32 does
// the same for four-byte fields.
std::uint16_t Narrow16(std::size_t n) {
    if (n > 0xFFFF)
        throw std::invalid_argument("field too large for a zip header");
    return static_cast<std::uint16_t>(n);
}

std::uint32_t Narrow32(std::size_t n) {
    if (n > 0xFFFFFFFFu)
        throw std::invalid_argument("field too large for a zip header");
    return static_cast<std::uint32_t>(n);
}

} // namespace

std::string Deflate(const std::string& bytes, int level) {
    z_stream z{};
    // Window bits of -15 ask for raw deflate with no zlib header or trailer, the stream that zip
    // method 8 stores.
    if (::deflateInit2(&z, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    char chunk[1 << 16];
    int rc = Z_OK;
    // Z_FINISH is repeated while deflate reports Z_OK, which means the output chunk filled; each
    // pass appends only the bytes it produced.
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        rc = ::deflate(&z, Z_FINISH);
        out.append(chunk, sizeof chunk - z.avail_out);
    }
    ::deflateEnd(&z);
    // Any end other than Z_STREAM_END, such as Z_BUF_ERROR, leaves the output incomplete, so it
    // throws after the stream is freed.
    if (rc != Z_STREAM_END)
        throw std::runtime_error("deflate did not finish");
    return out;
}

RawZip::RawZip(const std::vector<RawZipEntry>& entries) {
    std::string directory;
    std::vector<std::size_t> centralInDirectory;
    for (const RawZipEntry& e : entries) {
        // The CRC and the uncompressed size come from e.content, while the stored size and the
        // bytes written come from data.
        std::string data = e.deflate ? Deflate(e.content, e.level) : e.content;
        std::uint16_t method = e.deflate ? 8 : 0;
        std::uint32_t crc = Crc(e.content);
        // The local header's offset is kept so tests can patch it and is written into the central
        // record's offset field.
        std::size_t at = m_bytes.size();
        m_local.push_back(at);
        m_stored.push_back(Narrow32(data.size()));

        Append32(m_bytes, 0x04034b50);
        Append16(m_bytes, 20);       // version needed
        Append16(m_bytes, 1u << 11); // names are UTF-8
        Append16(m_bytes, method);
        Append16(m_bytes, 0);    // time
        Append16(m_bytes, 0x21); // date: 1980-01-01
        Append32(m_bytes, crc);
        Append32(m_bytes, Narrow32(data.size()));
        Append32(m_bytes, Narrow32(e.content.size()));
        Append16(m_bytes, Narrow16(e.name.size()));
        Append16(m_bytes, 0);
        m_bytes += e.name;
        m_bytes += data;

        // These offsets are relative to the directory string until it is appended after all local
        // data.
        centralInDirectory.push_back(directory.size());
        Append32(directory, 0x02014b50);
        Append16(directory, 0x0314); // made by: Unix, 2.0
        Append16(directory, 20);
        Append16(directory, 1u << 11);
        Append16(directory, method);
        Append16(directory, 0);
        Append16(directory, 0x21);
        Append32(directory, crc);
        Append32(directory, Narrow32(data.size()));
        Append32(directory, Narrow32(e.content.size()));
        Append16(directory, Narrow16(e.name.size()));
        Append16(directory, 0); // extra
        Append16(directory, 0); // comment
        Append16(directory, 0); // disk
        Append16(directory, 0); // internal attributes
        // The upper 16 bits carry the Unix mode, here a regular file with permissions 0644.
        Append32(directory, 0100644u << 16);
        Append32(directory, Narrow32(at));
        directory += e.name;
    }
    std::size_t directoryAt = m_bytes.size();
    for (std::size_t offset : centralInDirectory)
        m_central.push_back(directoryAt + offset);
    m_bytes += directory;
    // The end record lists disk numbers 0, the entry count twice, the directory's size and its
    // absolute offset.
    m_end = m_bytes.size();
    Append32(m_bytes, 0x06054b50);
    Append16(m_bytes, 0);
    Append16(m_bytes, 0);
    Append16(m_bytes, Narrow16(entries.size()));
    Append16(m_bytes, Narrow16(entries.size()));
    Append32(m_bytes, Narrow32(directory.size()));
    Append32(m_bytes, Narrow32(directoryAt));
    Append16(m_bytes, 0); // comment
}

void RawZip::put16(std::size_t at, std::uint16_t value) {
    // A field must lie wholly inside the archive; put32 goes through this check for each of its
    // two halves.
    if (at + 2 > m_bytes.size())
        throw std::out_of_range("field past the end of the archive");
    m_bytes[at] = static_cast<char>(value & 0xFF);
    m_bytes[at + 1] = static_cast<char>(value >> 8);
}

void RawZip::put32(std::size_t at, std::uint32_t value) {
    put16(at, static_cast<std::uint16_t>(value & 0xFFFF));
    put16(at + 2, static_cast<std::uint16_t>(value >> 16));
}

void RawZip::save(const std::string& path) const {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(m_bytes.data(), static_cast<std::streamsize>(m_bytes.size()));
    // The stream's state is checked only after the write, so a failure either to open or to write
    // throws here.
    if (!f)
        throw std::runtime_error("cannot write " + path);
}

} // namespace deckwright::test
