// Bounds on what a reader will inflate, parse or gather from one file, so hostile input fails cleanly.
#pragma once

#include <cstdint>

namespace deckwright::limits {

// Inflated bytes of one XML part.
inline constexpr std::uint64_t kMaxPartBytes = 64ull << 20;
// Inflated bytes of all parts read from one file.
inline constexpr std::uint64_t kMaxFileInflatedBytes = 256ull << 20;
// Inflate ratio (inflated : stored) that fails a part once it has inflated past kRatioFloorBytes.
inline constexpr std::uint64_t kMaxInflateRatio = 100;
inline constexpr std::uint64_t kRatioFloorBytes = 100ull << 10;
// Entries of one zip package.
inline constexpr std::int64_t kMaxZipEntries = 20000;
// Text gathered for one place (one shape, header or footer).
inline constexpr std::size_t kMaxPlaceTextBytes = 10u << 20;
// Element nesting of an XML part.
inline constexpr int kMaxXmlDepth = 256;

} // namespace deckwright::limits
