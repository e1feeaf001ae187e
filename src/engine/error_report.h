// Error reports of guarded procedures, the sinks that show them, and the numbered-step guard.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace deckwright {

// The location tag of the one-file rename, which every report of a file's steps carries.
namespace location {
inline constexpr const char* kRenameFile = "Vellumsort2021/08/31.Powerpoint1.RenameFile";
} // namespace location

// The address the report asks the user to write to (a build setting).
std::string_view SupportAddress();

struct ErrorReport {
    std::string description;
    std::string location;
    int line = 0;

    // The message exactly as the report box shows it (CR LF after the description, two bare CRs
    // before the request line).
    std::string messageText() const;
    // The same facts on one line, for terminals and logs.
    std::string oneLine() const;

    bool operator==(const ErrorReport&) const = default;
};

// Where reports go: a modal box in the window, stderr in the command line, a list in tests.
class ReportSink {
public:
    virtual ~ReportSink() = default;
    virtual void report(const ErrorReport& report) = 0;
};

// Keeps every report in order; used by tests and to replay reports of work done off-thread.
class ReportList : public ReportSink {
public:
    void report(const ErrorReport& report) override { m_reports.push_back(report); }
    const std::vector<ErrorReport>& reports() const { return m_reports; }
    bool empty() const { return m_reports.empty(); }
    void replayTo(ReportSink& sink) const {
        for (const auto& r : m_reports)
            sink.report(r);
    }

private:
    std::vector<ErrorReport> m_reports;
};

// Thrown by unguarded routines to fail the guarded step that called them.
class StepFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Thrown when the program is closing: it is not a failure, so no guard reports it; it unwinds to the
// event handler that started the work.
struct Cancelled {};

// Runs the numbered steps of one guarded procedure: a step that fails is reported with the
// procedure's location and the step's number, and the procedure goes on with its next step.
class StepGuard {
public:
    StepGuard(std::string location, ReportSink& sink) : m_location(std::move(location)), m_sink(sink) {}

    // Runs one step (or a loop-setting step together with its whole loop). Returns false when it failed.
    template <class F>
    bool step(int number, F&& body) {
        try {
            body();
            return true;
        } catch (const Cancelled&) {
            throw;
        } catch (const std::exception& e) {
            fail(number, e.what());
        } catch (...) {
            fail(number, "Unknown failure");
        }
        return false;
    }

    // Reports a failure of the given step without running anything.
    void fail(int number, std::string description) noexcept;

    int failures() const { return m_failures; }

private:
    std::string m_location;
    ReportSink& m_sink;
    int m_failures = 0;
};

} // namespace deckwright
