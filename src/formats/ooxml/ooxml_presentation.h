// Reader for PresentationML packages (.pptx .pptm .ppsx .ppsm .potx .potm), transitional and strict.
#pragma once

#include "formats/presentation.h"
#include "formats/zip_package.h"

#include <memory>

namespace deckwright {

// Opens the package's presentation part; a package without one is "Not a presentation file".
Result<std::unique_ptr<Presentation>> OpenOoxmlPresentation(std::unique_ptr<ZipPackage> package);

// Resolves a relationship target against the part that holds the relationship; fails when the
// target leaves the package.
Result<std::string> ResolvePartTarget(const std::string& sourcePart, const std::string& target);

} // namespace deckwright
