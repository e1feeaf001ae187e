// Checks of a zip archive's own directory before libzip reads it: counts, bounds, overlaps, local headers.
#pragma once

#include "engine/result.h"

namespace deckwright {

// Reads the end record and the central directory of the archive in fd (positional reads only) and fails
// with a description of the first thing that does not hold together: an entry count over the limit or that
// disagrees with the directory, a directory or an entry outside the file, entries that overlap, a name that
// appears twice, a local header that disagrees with its directory entry.
Status CheckZipDirectory(int fd);

} // namespace deckwright
