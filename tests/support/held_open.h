// Opening a presentation both ways a run may: read from the file, or from its bytes read whole first (as a run
// reads a small deck), so that a test can hold the two to the same outcome.
#pragma once

#include "base/positioned_read.h"
#include "base/unique_fd.h"
#include "formats/open_presentation.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>

namespace deckwright::test {

enum class ReadFrom { File, HeldBytes };

inline const char* NameOf(ReadFrom from) {
    return from == ReadFrom::File ? "read from the file" : "read from its bytes held in memory";
}

inline Result<std::unique_ptr<Presentation>> OpenPresentationFrom(const std::string& path, ReadFrom from) {
    if (from == ReadFrom::File)
        return OpenPresentation(path);
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    if (!fd || ::fstat(fd.get(), &st) != 0)
        return SystemFailure("Cannot open the file", errno);
    auto whole = HeldBytes::read(fd.get(), 0, static_cast<std::size_t>(st.st_size));
    if (!whole)
        return whole.failure();
    return OpenPresentation(fd.get(), NeverCancelled(), whole.value());
}

} // namespace deckwright::test
