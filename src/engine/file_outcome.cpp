// Outcome names and the two written forms of a run's account: CSV rows and JSON lines.
#include "engine/file_outcome.h"

#include "base/utf8.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace deckwright {

std::string_view OutcomeName(OutcomeKind kind) {
    switch (kind) {
    case OutcomeKind::Renamed:
        return "renamed";
    case OutcomeKind::AlreadyThere:
        return "already-there";
    case OutcomeKind::NoText:
        return "no-text";
    case OutcomeKind::Failed:
        return "failed";
    case OutcomeKind::Stopped:
        return "stopped";
    case OutcomeKind::Planned:
        return "planned";
    case OutcomeKind::Skipped:
        return "skipped";
    }
    // Reached only for a value outside the listed enumerators, such as an integer cast to
    // OutcomeKind; such a value is reported as failed.
    return "failed";
}

std::string_view FailureKindName(FailureKind kind) {
    switch (kind) {
    case FailureKind::NotAPresentation:
        return "not-a-presentation";
    case FailureKind::Damaged:
        return "damaged";
    case FailureKind::Encrypted:
        return "encrypted";
    case FailureKind::TooOld:
        return "too-old";
    case FailureKind::TooLarge:
        return "too-large";
    case FailureKind::NoSlides:
        return "no-slides";
    case FailureKind::MissingSlide:
        return "missing-slide";
    case FailureKind::NotOpen:
        return "not-open";
    case FailureKind::SourceChanged:
        return "source-changed";
    case FailureKind::NameRefused:
        return "name-refused";
    case FailureKind::PathTooLong:
        return "path-too-long";
    case FailureKind::Io:
        return "io";
    case FailureKind::NoSpace:
        return "no-space";
    case FailureKind::TooManyFiles:
        return "too-many-files";
    case FailureKind::OutOfMemory:
        return "out-of-memory";
    case FailureKind::Cancelled:
        return "cancelled";
    case FailureKind::Unexpected:
        return "unexpected";
    }
    return "unexpected";
}

std::string FileOutcome::firstCause() const {
    // An empty string means no problem was recorded, and the CSV writer then leaves the error cell
    // empty.
    return problems.empty() ? std::string() : problems.front().failure.description;
}

std::vector<ErrorReport> FileOutcome::reports() const {
    std::vector<ErrorReport> out;
    out.reserve(problems.size());
    // Every report carries the same location, kRenameFile, and only the step number and
    // description differ; the failure kind is left out here, while the JSON line keeps it.
    for (const auto& p : problems)
        out.push_back(ErrorReport{p.failure.description, location::kRenameFile, p.step});
    return out;
}

std::string ValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // DecodeUtf8 moves i past the sequence it read and clears valid when that sequence is
    // ill-formed. A well-formed sequence is copied byte for byte, and an ill-formed one is
    // replaced by the encoding of the code point it returned.
    for (std::size_t i = 0; i < text.size();) {
        std::size_t start = i;
        bool valid = true;
        char32_t cp = DecodeUtf8(text, i, &valid);
        if (valid)
            out.append(text.substr(start, i - start));
        else
            AppendUtf8(out, cp);
    }
    return out;
}

namespace {

void CsvField(std::ostream& out, std::string_view raw) {
    std::string field = ValidUtf8(raw);
    // A spreadsheet would run a cell that begins so as a formula (a slide text can be written to leak or
    // mislead): the quote makes it text.
    if (!field.empty() && std::string_view("=+-@\t\r").find(field.front()) != std::string_view::npos)
        field.insert(0, 1, '\'');
    // Quoting is needed only for a comma, a double quote, CR or LF, and it is applied after the
    // marker quote: =a,b becomes '=a,b, which is then written inside double quotes.
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
        out << field;
        return;
    }
    out << '"';
    // Each double quote is doubled inside the quoted field, so a"b is written as "a""b".
    for (char c : field) {
        if (c == '"')
            out << '"';
        out << c;
    }
    out << '"';
}

} // namespace

void WriteOutcomesCsv(std::ostream& out, const std::vector<FileOutcome>& outcomes) {
    // The header's column order must match the order in which the loop writes cells. The outcome
    // name is a fixed word with no comma or quote, so it is written without escaping.
    out << "source,outcome,destination,text,error,from,edited\r\n";
    for (const auto& o : outcomes) {
        CsvField(out, o.source);
        out << ',' << OutcomeName(o.kind) << ',';
        CsvField(out, o.destination);
        out << ',';
        CsvField(out, o.text);
        out << ',';
        CsvField(out, o.firstCause());
        out << ',';
        CsvField(out, o.from);
        // A false edited flag leaves the last cell empty rather than writing no.
        out << ',' << (o.edited ? "yes" : "") << "\r\n";
    }
}

std::string OutcomesCsv(const std::vector<FileOutcome>& outcomes) {
    std::ostringstream out;
    WriteOutcomesCsv(out, outcomes);
    return out.str();
}

std::string OutcomeJsonLine(const FileOutcome& o) {
    // Insertion order keeps the fields in the documented order; every text is made valid UTF-8 first, so the
    // writer's strict mode never meets a byte it cannot encode.
    nlohmann::ordered_json j;
    // Source, outcome, text and reports are always written; destination, from, edited and error
    // appear only when set, so a reader must treat them as optional.
    j["source"] = ValidUtf8(o.source);
    j["outcome"] = std::string(OutcomeName(o.kind));
    if (!o.destination.empty())
        j["destination"] = ValidUtf8(o.destination);
    j["text"] = ValidUtf8(o.text);
    if (!o.from.empty())
        j["from"] = o.from;
    if (o.edited)
        j["edited"] = true;
    if (!o.problems.empty())
        j["error"] = ValidUtf8(o.firstCause());
    // Reports is written even when there are no problems, as an empty array.
    auto reports = nlohmann::ordered_json::array();
    for (const auto& p : o.problems) {
        nlohmann::ordered_json report;
        report["step"] = p.step;
        report["where"] = location::kRenameFile;
        report["description"] = ValidUtf8(p.failure.description);
        report["kind"] = std::string(FailureKindName(p.failure.kind));
        reports.push_back(std::move(report));
    }
    j["reports"] = std::move(reports);
    // dump() with no indent puts the whole object on one line, and no line end is appended.
    return j.dump();
}

} // namespace deckwright
