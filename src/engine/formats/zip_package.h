// Read-only access to the parts of a zip package (OOXML, OpenDocument) with bounded inflation.
#pragma once

#include "engine/result.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

struct zip;

namespace deckwright {

class ZipPackage {
public:
    // Takes ownership of fd (closed with the package). The file is read on demand, never as a whole.
    static Result<std::unique_ptr<ZipPackage>> open(int fd, const std::string& path);
    ~ZipPackage();
    ZipPackage(const ZipPackage&) = delete;
    ZipPackage& operator=(const ZipPackage&) = delete;

    // Whether a part exists (exact name first, then ignoring case as part names are case-insensitive).
    bool has(const std::string& name) const;
    // Two entry names that differ only in letter case (the first such pair), if the package holds any.
    std::optional<std::pair<std::string, std::string>> namesDifferingInCase() const;
    // The inflated bytes of one part, bounded by the per-part, per-file and ratio limits.
    Result<std::string> read(const std::string& name);

private:
    explicit ZipPackage(zip* archive) : m_zip(archive) {}
    std::int64_t locate(const std::string& name) const;

    zip* m_zip;
    std::uint64_t m_inflated = 0;
};

} // namespace deckwright
