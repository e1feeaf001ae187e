// SHA-256 through OpenSSL's EVP interface.
#include "engine/copy_fingerprint.h"

#include "base/positioned_read.h"

#include <openssl/evp.h>

#include <memory>
#include <vector>

namespace deckwright {

namespace {

// Deleter so that a Context frees its EVP context on every return path, including early failures.
struct ContextFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using Context = std::unique_ptr<EVP_MD_CTX, ContextFree>;

Failure HashFailure() {
    return fail(FailureKind::Unexpected, "Cannot compute a SHA-256 checksum (the crypto library refused)");
}

// Fetched once: OpenSSL looks the digest up under a lock at every init given EVP_sha256().
const EVP_MD* Sha256() {
    // A function-local static, so the fetch runs once even with several threads. If the fetch
    // fails, the built-in EVP_sha256 is used instead. The fetched digest is kept for the life of
    // the process.
    static const EVP_MD* const md = [] {
        const EVP_MD* fetched = EVP_MD_fetch(nullptr, "SHA256", nullptr);
        return fetched ? fetched : EVP_sha256();
    }();
    return md;
}

Result<Context> NewSha256() {
    Context c(EVP_MD_CTX_new());
    if (!c)
        return OutOfMemory();
    if (EVP_DigestInit_ex(c.get(), Sha256(), nullptr) != 1)
        return HashFailure();
    return c;
}

// For SHA-256, length is 32, giving 64 lowercase hex characters. The high nibble comes first, so
// byte 0xA7 becomes "a7".
Result<std::string> HexDigest(EVP_MD_CTX* c) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(c, digest, &length) != 1)
        return HashFailure();
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0xF];
    }
    return hex;
}

} // namespace

Result<std::string> Sha256Hex(std::string_view bytes) {
    auto c = NewSha256();
    if (!c)
        return c.failure();
    if (EVP_DigestUpdate(c.value().get(), bytes.data(), bytes.size()) != 1)
        return HashFailure();
    return HexDigest(c.value().get());
}

void Sha256Stream::ContextFree::operator()(evp_md_ctx_st* c) const {
    EVP_MD_CTX_free(c);
}

Result<Sha256Stream> Sha256Stream::start() {
    auto c = NewSha256();
    if (!c)
        return c.failure();
    Sha256Stream stream;
    // Moves the context from the local Context into the stream's own deleter type without freeing
    // it.
    stream.m_context.reset(c.value().release());
    return stream;
}

Status Sha256Stream::add(const char* bytes, std::size_t n) {
    // An empty add skips the library call but still succeeds and leaves the size unchanged.
    if (n > 0 && EVP_DigestUpdate(m_context.get(), bytes, n) != 1)
        return HashFailure();
    m_size += n;
    return {};
}

Result<CopyFingerprint> Sha256Stream::finish() {
    auto hex = HexDigest(m_context.get());
    if (!hex)
        return hex.failure();
    return CopyFingerprint{m_size, std::move(hex.value())};
}

// Each read starts at the number of bytes hashed so far, held in print.size. For a 600 KiB file,
// reads return 256, 256 and 88 KiB, and the short third read ends the loop. An empty file hashes
// nothing and gives size 0. A file of exactly 512 KiB needs a third read that returns 0.
Result<CopyFingerprint> FingerprintOf(int fd) {
    return Guarded([&]() -> Result<CopyFingerprint> {
        auto c = NewSha256();
        if (!c)
            return c.failure();
        // One buffer per thread: a fresh zeroed one for every small copy cost more than hashing it.
        thread_local std::vector<char> chunk(256 * 1024);
        CopyFingerprint print;
        for (;;) {
            auto got = ReadAt(fd, print.size, chunk.data(), chunk.size());
            if (!got)
                return got.failure();
            if (got.value() > 0 && EVP_DigestUpdate(c.value().get(), chunk.data(), got.value()) != 1)
                return HashFailure();
            print.size += got.value();
            // ReadAt comes back short only at the end of the file.
            if (got.value() < chunk.size())
                break;
        }
        auto hex = HexDigest(c.value().get());
        if (!hex)
            return hex.failure();
        print.sha256 = std::move(hex.value());
        return print;
    });
}

} // namespace deckwright
