// Reader for legacy binary PowerPoint presentations (.ppt .pps .pot) held in an OLE2 compound file.
#pragma once

#include "engine/presentation.h"

#include <cstdint>
#include <memory>

namespace deckwright {

// Takes ownership of fd, opened read-only. An OLE2 file without a "PowerPoint Document" stream is
// "Not a presentation file"; an encrypted presentation, or an encrypted OOXML package, is password-protected.
Result<std::unique_ptr<Presentation>> OpenPptPresentation(int fd);

// How many persist directories have been read since the program started: tests count them to show that
// saved edits sharing one directory read it once.
std::uint64_t PersistDirectoryReads();

} // namespace deckwright
