// Reader for OpenDocument presentations: packages (.odp .otp) and flat XML documents (.fodp).
#pragma once

#include "base/unique_fd.h"
#include "formats/presentation.h"
#include "formats/zip_package.h"

#include <memory>

namespace deckwright {

// Whether a zip package is laid out as an OpenDocument package (a "mimetype" entry or a manifest).
bool IsOdfPackage(ZipPackage& package);

// Opens an OpenDocument presentation or template package; other packages are "Not a presentation file".
Result<std::unique_ptr<Presentation>> OpenOdpPresentation(std::unique_ptr<ZipPackage> package);

// Opens a flat XML presentation, which keeps fd. XML that is not one is "Not a presentation file".
Result<std::unique_ptr<Presentation>> OpenFlatOdpPresentation(UniqueFd fd,
                                                              const CancelToken& cancel = NeverCancelled());

} // namespace deckwright
