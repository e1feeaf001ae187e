// Bounds on what a reader will inflate, parse or gather from one file, so hostile input fails cleanly.
#pragma once

#include "base/result.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace deckwright::limits {

// Inflated bytes of one XML part (a flat XML document counts as one part). Checked on the bytes that actually
// come out, since the sizes a zip header declares may lie.
inline constexpr std::uint64_t kMaxPartBytes = 64ull << 20;
// Inflated bytes of all parts read from one file, re-reads included.
inline constexpr std::uint64_t kMaxFileInflatedBytes = 256ull << 20;
// Inflate ratio (inflated : stored) that fails a part once it has inflated past kRatioFloorBytes. Real parts
// stay well under 100:1; deflate tops out near 1000:1.
inline constexpr std::uint64_t kMaxInflateRatio = 100;
inline constexpr std::uint64_t kRatioFloorBytes = 100ull << 10;
// Entries of one zip package, checked from the end record before the directory is read.
inline constexpr std::uint64_t kMaxZipEntries = 20000;
// Bytes of a zip package's central directory: kMaxZipEntries entries with names of a few hundred bytes fit with
// room to spare; anything larger is read into memory for no reason.
inline constexpr std::uint64_t kMaxZipDirectoryBytes = 16ull << 20;
// Markup of one XML part, counted as its '<' and '=' bytes before parsing. Each becomes a pugixml node or
// attribute of 40 to 64 bytes (two nodes where white space between elements is kept), so dense markup would
// cost 15 to 25 times the part's size; real parts have one every 25 bytes or so, well under this even at
// kMaxPartBytes. At the limit a part's tree takes at most about half a gigabyte.
inline constexpr std::uint64_t kMaxXmlMarkup = 4'000'000;
// Element nesting of an XML part. Nothing walks the tree recursively, but nothing real nests this deep either.
inline constexpr int kMaxXmlDepth = 256;
// Compound files (.ppt): sector chains are bounded by the file's own sector count and checked against one
// shared map of owners, so no separate limit is needed for them. The root storage's entries are capped, as
// are the saved edits a presentation stream chains together and the nesting of its records (each record's
// length is also checked against its parent's).
inline constexpr std::size_t kMaxCompoundRootEntries = 4096;
inline constexpr std::size_t kMaxSavedEdits = 100000;
// Objects a presentation stream's persist directories may give (slides, masters, notes, embedded objects: real
// decks have thousands). Each costs a few dozen bytes of map; the directories' bytes together may not exceed the
// stream's, so no directory is read twice.
inline constexpr std::size_t kMaxPersistObjects = 1000000;
inline constexpr int kMaxRecordNesting = 64;
// Text gathered for one place (one shape, header or footer).
inline constexpr std::size_t kMaxPlaceTextBytes = 10u << 20;

// What every reader says when a place's text passes kMaxPlaceTextBytes; `where` names the shape.
inline std::string TooMuchPlaceText(const std::string& where) {
    return where + " holds more than " + std::to_string(kMaxPlaceTextBytes >> 20) + " MiB of text in one shape";
}

// A reader failing because a limit was passed: the description is the one given (they read as damage, which is
// how users have always been told), the kind says that a limit, not the file's structure, stopped the read.
inline Failure Passed(Failure described) {
    described.kind = FailureKind::TooLarge;
    return described;
}

} // namespace deckwright::limits
