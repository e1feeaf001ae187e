// SHA-256 fingerprints of copies: what a run records of each copy it made, so that undoing it removes only
// copies whose bytes nobody changed since.
#pragma once

#include "base/result.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace deckwright {

struct CopyFingerprint {
    std::uint64_t size = 0;
    std::string sha256; // 64 lower-case hex digits

    bool operator==(const CopyFingerprint&) const = default;
};

// The SHA-256 of the bytes, as 64 lower-case hex digits.
Result<std::string> Sha256Hex(std::string_view bytes);

// The size and SHA-256 of every byte of the open file, read with pread from offset 0 to its end: the
// descriptor's offset is left alone, so a working copy can be fingerprinted right after it was filled.
Result<CopyFingerprint> FingerprintOf(int fd);

} // namespace deckwright
