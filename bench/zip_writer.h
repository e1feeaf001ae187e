// A zip writer for the benchmark decks that lays entries out as the writing programs do: folder entries, deflate
// through zlib, and sizes after the data (flag bit 3) where the program streams its entries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace deckwright::bench {

class ZipWriter {
public:
    enum class Method { Store, Deflate };
    // streamed: deflated entries get their checksum and sizes in a data descriptor after the data, with zeros in
    // the local header (JSZip with streamFiles, LibreOffice); stored ones keep them in the header.
    explicit ZipWriter(bool streamed) : m_streamed(streamed) {}
    void add(const std::string& name, const std::string& data, Method method = Method::Deflate);
    // A folder entry ("ppt/" and the like): stored, empty.
    void folder(const std::string& name) { add(name, std::string(), Method::Store); }
    // The whole archive, central directory and end record included.
    std::string finish();

private:
    struct Central {
        std::string name;
        std::uint16_t flags, method;
        std::uint32_t crc, stored, size, local;
    };
    bool m_streamed;
    std::string m_out;
    std::vector<Central> m_entries;
};

} // namespace deckwright::bench
