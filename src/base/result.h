// Result<T>: a value or a failure description that callers cannot silently drop.
#pragma once

#include <new>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace deckwright {

// What kind of thing went wrong: callers branch on this, never on the description.
enum class FailureKind {
    NotAPresentation, // not a file of a supported format (or not a regular file at all)
    Damaged,          // a supported format whose structure is broken
    Encrypted,        // password-protected
    TooOld,           // saved by PowerPoint 95 or earlier
    TooLarge,         // past one of the reader limits
    NoSlides,         // a presentation without slides
    MissingSlide,     // the slide asked for does not exist
    NotOpen,          // a read of a presentation that is not (or no longer) open
    SourceChanged,    // the queued file changed while it was being read or copied
    NameRefused,      // the output folder's file system does not accept the name
    PathTooLong,      // the copy's path is longer than the output folder's file system allows
    Io,               // the system refused a read, a write or a lookup
    NoSpace,          // the disk (or the user's quota) is full
    TooManyFiles,     // out of file descriptors
    OutOfMemory,
    Cancelled,  // the run is being stopped: not a fault of the file
    Unexpected, // anything else: a fault of ours
};

// A failure as a value: its kind, the system's error number where the system refused something (0 otherwise),
// and a short description that says what went wrong and where.
struct Failure {
    FailureKind kind = FailureKind::Unexpected;
    int systemError = 0;
    std::string description;

    bool operator==(const Failure&) const = default;
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(Failure failure) : m_value(std::move(failure)) {}

    bool ok() const { return std::holds_alternative<T>(m_value); }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<T>(m_value); }
    const T& value() const& { return std::get<T>(m_value); }
    T&& value() && { return std::get<T>(std::move(m_value)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const std::string& error() const { return std::get<Failure>(m_value).description; }
    const Failure& failure() const { return std::get<Failure>(m_value); }
    FailureKind kind() const { return failure().kind; }

private:
    std::variant<T, Failure> m_value;
};

// Result of an operation that yields nothing but may fail.
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(Failure failure) : m_failure(std::move(failure)) {}
    static Status success() { return Status(); }

    bool ok() const { return !m_failure.has_value(); }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return m_failure->description; }
    const Failure& failure() const { return *m_failure; }
    FailureKind kind() const { return m_failure->kind; }

private:
    std::optional<Failure> m_failure;
};

inline Failure fail(FailureKind kind, std::string description) {
    return Failure{kind, 0, std::move(description)};
}
// A failure of unknown kind (being phased out: every failure should say its kind).
inline Failure fail(std::string description) {
    return Failure{FailureKind::Unexpected, 0, std::move(description)};
}

// `what` followed by ": " and the system's words for the error number; the kind follows from the number (a full
// disk, too many open files and no memory are kinds of their own).
Failure SystemFailure(std::string what, int error);

// Failures every reader shares, with their descriptions.
inline Failure NotAPresentation() {
    return fail(FailureKind::NotAPresentation, "Not a presentation file");
}
inline Failure PasswordProtected() {
    return fail(FailureKind::Encrypted, "The presentation is password-protected");
}
inline Failure OutOfMemory() {
    return fail(FailureKind::OutOfMemory, "Not enough memory to read the file");
}
// A read stopped because the run is being cancelled.
inline Failure ReadCancelled() {
    return fail(FailureKind::Cancelled, "The read was cancelled");
}
inline Failure damaged(const std::string& detail) {
    return fail(FailureKind::Damaged, "The file is damaged: " + detail);
}

// Runs a read whose result is a Result; running out of memory inside it is a failure that says so, never a
// crash nor a damaged file.
template <class Read>
auto Guarded(Read&& read) -> decltype(read()) {
    try {
        return read();
    } catch (const std::bad_alloc&) {
        return OutOfMemory();
    }
}

} // namespace deckwright
