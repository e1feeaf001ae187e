// Failures made from the system's error numbers.
#include "base/result.h"

#include <cerrno>
#include <cstring>

namespace deckwright {

Failure SystemFailure(std::string what, int error) {
    FailureKind kind = FailureKind::Io;
    // Only a full disk or quota, running out of descriptors and ENOMEM get kinds of their own;
    // every other number (EACCES or EIO, say) is Io.
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        kind = FailureKind::NoSpace;
        break;
    case EMFILE:
    case ENFILE:
        kind = FailureKind::TooManyFiles;
        break;
    case ENOMEM:
        kind = FailureKind::OutOfMemory;
        break;
    default:
        break;
    }
    return Failure{kind, error, std::move(what) + ": " + std::strerror(error)};
}

} // namespace deckwright
