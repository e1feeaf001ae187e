// Local headers, raw deflate, data descriptors and the central directory, written as zip writers lay them out.
#include "zip_writer.h"

#include <zlib.h>

#include <stdexcept>
#include <unordered_map>

namespace deckwright::bench {

namespace {

// Bit 3 of the general-purpose flags: the local header's CRC and sizes are zero, and the real
// values follow the data in a data descriptor.
constexpr std::uint16_t kStreamedFlag = 1u << 3;
constexpr std::uint16_t kDosTime = (12u << 11) | (30u << 5);     // 12:30:00
constexpr std::uint16_t kDosDate = (44u << 9) | (5u << 5) | 14u; // 14 May 2024

// Writes the low 16 bits of v least significant byte first, as every zip field is stored: 0x1234
// becomes the bytes 34 12.
void Put16(std::string& s, std::uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, std::uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

std::string Deflate(const std::string& data) {
    z_stream z{};
    // Window bits of -15 ask for raw deflate with no zlib header or trailer, which is what a
    // method 8 zip entry holds.
    if (deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    // deflateBound gives an upper bound for the whole output, so a single deflate call with
    // Z_FINISH has room to end the stream.
    std::string out(deflateBound(&z, data.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    int done = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    if (done != Z_STREAM_END)
        throw std::runtime_error("deflate");
    return out;
}

// The parts every deck of a program shares (theme, master, layouts) are deflated once; the deck's own parts only
// pass through the memo, which starts afresh once it holds a few thousand.
const std::string& Deflated(const std::string& data) {
    // Keyed by the uncompressed text itself, so identical parts of different decks are deflated
    // only once.
    static std::unordered_map<std::string, std::string> done;
    static std::string last;
    if (data.size() > (256u << 10)) // pictures: each deck has its own
        return last = Deflate(data);
    // Emptying the whole map bounds its memory; after that, even the shared parts are deflated
    // again on their next use.
    if (done.size() > 4096)
        done.clear();
    auto it = done.find(data);
    if (it == done.end())
        it = done.emplace(data, Deflate(data)).first;
    return it->second;
}

} // namespace

void ZipWriter::add(const std::string& name, const std::string& data, Method method) {
    Central e{name, 0, static_cast<std::uint16_t>(method == Method::Deflate ? 8 : 0), 0, 0, 0, 0};
    // The CRC is always taken over the uncompressed data, whether the entry is stored or deflated.
    e.crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
    // Copied at once because the reference from Deflated may be overwritten or cleared by its next
    // call.
    std::string body = method == Method::Deflate ? Deflated(data) : data;
    e.stored = static_cast<std::uint32_t>(body.size());
    e.size = static_cast<std::uint32_t>(data.size());
    // The offset of this entry's local header, which its central directory record points back to.
    e.local = static_cast<std::uint32_t>(m_out.size());
    // Only deflated entries stream; a stored entry, such as a folder, keeps its CRC and sizes in
    // the header even in a streamed archive.
    bool streamed = m_streamed && method == Method::Deflate;
    if (streamed)
        e.flags |= kStreamedFlag;
    // Local header: signature, version needed 2.0, flags, method, time, date, CRC, compressed
    // size, uncompressed size, name length and a zero extra length.
    Put32(m_out, 0x04034b50);
    Put16(m_out, 20);
    Put16(m_out, e.flags);
    Put16(m_out, e.method);
    Put16(m_out, kDosTime);
    Put16(m_out, kDosDate);
    Put32(m_out, streamed ? 0 : e.crc);
    Put32(m_out, streamed ? 0 : e.stored);
    Put32(m_out, streamed ? 0 : e.size);
    Put16(m_out, static_cast<std::uint32_t>(name.size()));
    Put16(m_out, 0);
    m_out += name;
    m_out += body;
    if (streamed) {
        // Data descriptor with its optional signature; it carries the values that were left as
        // zero in the header.
        Put32(m_out, 0x08074b50);
        Put32(m_out, e.crc);
        Put32(m_out, e.stored);
        Put32(m_out, e.size);
    }
    m_entries.push_back(std::move(e));
}

std::string ZipWriter::finish() {
    std::string directory;
    for (const Central& e : m_entries) {
        Put32(directory, 0x02014b50);
        Put16(directory, 20); // made by: MS-DOS, 2.0
        Put16(directory, 20);
        Put16(directory, e.flags);
        Put16(directory, e.method);
        Put16(directory, kDosTime);
        Put16(directory, kDosDate);
        Put32(directory, e.crc);
        Put32(directory, e.stored);
        Put32(directory, e.size);
        Put16(directory, static_cast<std::uint32_t>(e.name.size()));
        Put16(directory, 0);                               // extra
        Put16(directory, 0);                               // comment
        Put16(directory, 0);                               // disk
        Put16(directory, 0);                               // internal attributes
        Put32(directory, e.name.back() == '/' ? 0x10 : 0); // external: the folder bit
        Put32(directory, e.local);
        directory += e.name;
    }
    std::string out = std::move(m_out);
    // The directory starts right after the last entry's data, and the end record stores this
    // offset.
    auto at = static_cast<std::uint32_t>(out.size());
    out += directory;
    // End record: signature, two zero disk numbers, the entry count for this disk and in total,
    // the directory's size and offset, and a zero comment length.
    Put32(out, 0x06054b50);
    Put32(out, 0);
    Put16(out, static_cast<std::uint32_t>(m_entries.size()));
    Put16(out, static_cast<std::uint32_t>(m_entries.size()));
    Put32(out, static_cast<std::uint32_t>(directory.size()));
    Put32(out, at);
    Put16(out, 0);
    m_entries.clear();
    return out;
}

} // namespace deckwright::bench
