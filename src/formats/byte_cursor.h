// Bounds-checked little-endian reads over a byte buffer, with a sticky failure flag.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace deckwright {

// Every read past the end yields zero and clears ok() for good, so a parser can read a whole
// structure and test once.
class ByteCursor {
public:
    ByteCursor() = default;
    explicit ByteCursor(std::string_view data) : m_data(data) {}

    bool ok() const { return m_ok; }
    std::size_t pos() const { return m_pos; }
    std::size_t left() const { return m_ok ? m_data.size() - m_pos : 0; }

    // Whether n more bytes are there, without failing the cursor.
    bool has(std::size_t n) const { return m_ok && n <= m_data.size() - m_pos; }

    std::uint8_t u8() { return static_cast<std::uint8_t>(take(1)); }
    std::uint16_t u16le() { return static_cast<std::uint16_t>(take(2)); }
    std::uint32_t u32le() { return static_cast<std::uint32_t>(take(4)); }

    // The next n bytes; empty (and failed) when fewer are left.
    std::string_view bytes(std::size_t n) {
        if (!has(n)) {
            m_ok = false;
            return {};
        }
        std::string_view out = m_data.substr(m_pos, n);
        m_pos += n;
        return out;
    }

    void skip(std::size_t n) { (void)bytes(n); }

    void seek(std::size_t pos) {
        if (!m_ok || pos > m_data.size())
            m_ok = false;
        else
            m_pos = pos;
    }

private:
    std::uint64_t take(std::size_t n) {
        std::string_view b = bytes(n);
        std::uint64_t v = 0;
        for (std::size_t i = b.size(); i-- > 0;)
            v = (v << 8) | static_cast<unsigned char>(b[i]);
        return v;
    }

    std::string_view m_data;
    std::size_t m_pos = 0;
    bool m_ok = true;
};

} // namespace deckwright
