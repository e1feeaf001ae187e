// SHA-256 fingerprints of copies: what a run records of each copy it made, so that undoing it removes only
// copies whose bytes nobody changed since.
#pragma once

#include "base/result.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace deckwright {

struct CopyFingerprint {
    std::uint64_t size = 0;
    std::string sha256; // 64 lower-case hex digits

    bool operator==(const CopyFingerprint&) const = default;
};

// The SHA-256 of the bytes, as 64 lower-case hex digits.
Result<std::string> Sha256Hex(std::string_view bytes);

// The size and SHA-256 of bytes given a piece at a time, as they pass on their way into a copy.
class Sha256Stream {
public:
    static Result<Sha256Stream> start();
    Status add(const char* bytes, std::size_t n);
    // Once all bytes were added; the stream is spent then.
    Result<CopyFingerprint> finish();

private:
    struct ContextFree {
        void operator()(evp_md_ctx_st* c) const;
    };
    std::unique_ptr<evp_md_ctx_st, ContextFree> m_context;
    std::uint64_t m_size = 0;
};

// The size and SHA-256 of every byte of the open file, read with pread from offset 0 to its end: the
// descriptor's offset is left alone, so a working copy can be fingerprinted right after it was filled.
Result<CopyFingerprint> FingerprintOf(int fd);

} // namespace deckwright
