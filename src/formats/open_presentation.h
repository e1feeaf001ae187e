// Opens a presentation of any supported format, recognised by its content rather than its extension.
#pragma once

#include "base/cancel_token.h"
#include "base/positioned_read.h"
#include "base/result.h"
#include "formats/presentation.h"

#include <memory>
#include <string>

namespace deckwright {

// Opens a presentation by its path.
Result<std::unique_ptr<Presentation>> OpenPresentation(const std::string& path,
                                                       const CancelToken& cancel = NeverCancelled());
// The same from a descriptor open for reading that stays the caller's: the presentation holds a duplicate
// of it, so the caller may close fd at any time, and the file is never opened again by path. The duplicate
// shares the file offset: copy from fd with positioned calls (pread, copy_file_range with offsets).
// Long reads give up with a cancelled failure once `cancel` is set; it must outlive the presentation.
// whole, when it holds every byte of the file as the caller read it, is read instead of the file where the
// reader can (the zip-based formats).
Result<std::unique_ptr<Presentation>> OpenPresentation(int fd, const CancelToken& cancel = NeverCancelled(),
                                                       const HeldBytes& whole = {});

} // namespace deckwright
