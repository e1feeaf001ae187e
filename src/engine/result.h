// Result<T>: a value or a failure description that callers cannot silently drop.
#pragma once

#include <new>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace deckwright {

// A failure as a value: a short description that says what went wrong and where.
struct Failure {
    std::string description;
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

private:
    std::optional<Failure> m_failure;
};

inline Failure fail(std::string description) {
    return Failure{std::move(description)};
}

// Common descriptions shared by every reader.
inline constexpr const char* kNotAPresentation = "Not a presentation file";
inline constexpr const char* kPasswordProtected = "The presentation is password-protected";
inline constexpr const char* kOutOfMemory = "Not enough memory to read the file";
// A read stopped because the run is being cancelled.
inline constexpr const char* kReadCancelled = "The read was cancelled";
inline Failure damaged(const std::string& detail) {
    return Failure{"The file is damaged: " + detail};
}

// Runs a read whose result is a Result; running out of memory inside it is a failure that says so, never a
// crash nor a damaged file.
template <class Read>
auto Guarded(Read&& read) -> decltype(read()) {
    try {
        return read();
    } catch (const std::bad_alloc&) {
        return fail(kOutOfMemory);
    }
}

} // namespace deckwright
