// Reader for legacy binary PowerPoint presentations (.ppt .pps .pot) held in an OLE2 compound file.
#pragma once

#include "base/cancel_token.h"
#include "base/positioned_read.h"
#include "base/unique_fd.h"
#include "formats/presentation.h"

#include <cstdint>
#include <memory>

namespace deckwright {

// What opening a presentation read, for those who watch the work stay bounded.
struct PptReadCounts {
    std::uint64_t persistDirectories = 0; // saved edits that share one directory read it once
};

// Keeps fd, opened read-only. An OLE2 file without a "PowerPoint Document" stream is "Not a presentation
// file"; an encrypted presentation, or an encrypted OOXML package, is password-protected.
// Reads give up once `cancel` is set (it must outlive the presentation); `counts`, when given, is added to.
// whole, when it holds every byte of the file, is read instead of the file.
Result<std::unique_ptr<Presentation>> OpenPptPresentation(UniqueFd fd, const CancelToken& cancel = NeverCancelled(),
                                                          PptReadCounts* counts = nullptr, const HeldBytes& whole = {});

} // namespace deckwright
