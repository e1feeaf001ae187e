// Run journals: chained JSON lines written as a run goes, their checks when read back, the list of runs and
// the undo of one.
#include "engine/run_journal.h"

#include "base/paths.h"
#include "base/positioned_read.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace deckwright {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kJournalKind = "deckwright run";
constexpr int kJournalVersion = 1;
constexpr std::string_view kNamePrefix = "run-";
constexpr std::string_view kNameSuffix = ".jsonl";
// Every line ends so: its chain hash as the last member of its object.
constexpr std::string_view kChainKey = ",\"chain\":\"";
constexpr std::string_view kLineEnd = "\"}";
// The hex length of a SHA-256 digest; Body() and chained() expect the hash at exactly this many
// characters before the closing quote and brace.
constexpr std::size_t kHashDigits = 64;
// Far past what a run of a million files writes: a bigger file is no journal of this program's.
constexpr std::uint64_t kMaxJournalBytes = std::uint64_t(1) << 30;

// Only lowercase hex digits pass, which is what ToHex writes; an empty view passes too.
bool IsHex(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Two lowercase digits per byte, high nibble first: the byte 0xC3 becomes "c3".
std::string ToHex(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(2 * bytes.size());
    for (unsigned char c : bytes) {
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
    return out;
}

std::optional<std::string> FromHex(std::string_view hex) {
    // An odd length or any uppercase or non-hex character gives nothing, so GetPath reports a
    // damaged hex path as absent; "4a" gives the byte 0x4A.
    if (hex.size() % 2 != 0 || !IsHex(hex))
        return std::nullopt;
    auto digit = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
    std::string out;
    for (std::size_t i = 0; i < hex.size(); i += 2)
        out += static_cast<char>(digit(hex[i]) * 16 + digit(hex[i + 1]));
    return out;
}

// A path in a line: as text when it is UTF-8, else its bytes in hex under key + "Hex", so that the journal names
// exactly the file the run made.
void PutPath(Json& j, const std::string& key, const std::string& path) {
    // A path equal to its UTF-8-repaired form is stored as text; any other is stored as hex, so
    // its bytes come back unchanged.
    if (ValidUtf8(path) == path)
        j[key] = path;
    else
        j[key + "Hex"] = ToHex(path);
}

std::optional<std::string> GetPath(const nlohmann::json& j, const std::string& key) {
    // The text member wins over the hex one; a hex member that does not decode counts as absent.
    if (auto it = j.find(key); it != j.end() && it->is_string())
        return it->get<std::string>();
    if (auto it = j.find(key + "Hex"); it != j.end() && it->is_string())
        return FromHex(it->get<std::string>());
    return std::nullopt;
}

// UTC to the microsecond: "20240501T123045.123456Z" for names (sorted as the times are), ISO 8601 in lines.
std::string Stamp(std::chrono::system_clock::time_point t, bool forName) {
    using namespace std::chrono;
    const auto us = duration_cast<microseconds>(t.time_since_epoch()).count();
    // Floors toward negative infinity so the fraction is never negative: us = -1 gives seconds =
    // -1 and micro = 999999.
    const auto seconds = us / 1000000 - (us % 1000000 < 0 ? 1 : 0);
    const auto micro = us - seconds * 1000000;
    std::time_t whole = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&whole, &utc);
    char date[32];
    std::strftime(date, sizeof date, forName ? "%Y%m%dT%H%M%S" : "%Y-%m-%dT%H:%M:%S", &utc);
    char out[48];
    std::snprintf(out, sizeof out, "%s.%06dZ", date, static_cast<int>(micro));
    return out;
}

bool IsJournalName(std::string_view name) {
    // The shape's first character is skipped (kShape[i + 1]): the stamp must be the remaining 23
    // characters, 8 digits, T, 6 digits, a dot, 6 digits and Z, which is what Stamp writes for
    // names.
    constexpr std::string_view kShape = "dddddddddTdddddd.ddddddZ"; // d: a digit
    if (!name.starts_with(kNamePrefix) || !name.ends_with(kNameSuffix))
        return false;
    std::string_view stamp = name.substr(kNamePrefix.size(), name.size() - kNamePrefix.size() - kNameSuffix.size());
    if (stamp.size() != kShape.size() - 1)
        return false;
    for (std::size_t i = 0; i < stamp.size(); ++i) {
        char want = kShape[i + 1];
        if (want == 'd' ? (stamp[i] < '0' || stamp[i] > '9') : stamp[i] != want)
            return false;
    }
    return true;
}

// The journals' names in the folder, sorted: oldest first. None when the folder does not exist.
Result<std::vector<std::string>> JournalNames(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        // A missing folder is an empty list, not a failure, so a first run and ListRuns on a fresh
        // system see no journals.
        if (errno == ENOENT)
            return std::vector<std::string>{};
        return SystemFailure("Cannot read the runs folder " + folder, errno);
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir))
        if (IsJournalName(entry->d_name))
            names.emplace_back(entry->d_name);
    ::closedir(dir);
    // Equal-length stamps that start with the date sort as text in time order, so the front of the
    // list holds the oldest runs.
    std::sort(names.begin(), names.end());
    return names;
}

// Collapses runs of "/" and drops a trailing one, so that two spellings of one folder compare equal.
std::string Normal(std::string_view path) {
    // "//a//b/" becomes "/a/b", and "/" stays "/"; "." and ".." steps are left for InOrBelow to
    // reject.
    std::string out;
    for (char c : path)
        if (c != '/' || out.empty() || out.back() != '/')
            out += c;
    if (out.size() > 1 && out.back() == '/')
        out.pop_back();
    return out;
}

// Whether folder is root or a folder below it, reached without "." or ".." steps.
bool InOrBelow(const std::string& folder, const std::string& root) {
    if (folder == root)
        return true;
    // With root "/out" the prefix is "/out/", so "/outside" does not count as below it; then every
    // step of the rest is checked, e.g. "/out/sub" passes and "/out/../etc" fails on "..".
    const std::string prefix = root == "/" ? root : root + "/";
    if (folder.compare(0, prefix.size(), prefix) != 0)
        return false;
    std::string_view rest = std::string_view(folder).substr(prefix.size());
    while (!rest.empty()) {
        std::size_t end = rest.find('/');
        std::string_view step = rest.substr(0, end);
        if (step == "." || step == "..")
            return false;
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return true;
}

std::string WorkingFolder() {
    std::string buffer(4096, '\0');
    // The buffer doubles while getcwd reports ERANGE; any other error gives an empty folder, with
    // which Absolute leaves relative paths as they are.
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
    return buffer.c_str();
}

std::string Absolute(const std::string& path, const std::string& workingFolder) {
    // Only relative, non-empty paths are prefixed: "a/b.pptx" in "/home/x" becomes
    // "/home/x/a/b.pptx".
    return path.empty() || path.front() == '/' || workingFolder.empty() ? path : workingFolder + "/" + path;
}

// Creates the folder and those above it that are missing, each private to the user as state folders are.
Status MakeFolders(const std::string& folder) {
    // Creates each prefix that ends before a "/" and then the whole path: "/a/b" makes "/a" then
    // "/a/b"; the leading "/" is never made because i starts at 1.
    for (std::size_t i = 1; i <= folder.size(); ++i) {
        if (i < folder.size() && folder[i] != '/')
            continue;
        std::string part = folder.substr(0, i);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return SystemFailure("Cannot create the folder " + part + " for the run journal", errno);
    }
    // mkdir also reports EEXIST when a file holds the name, so the loop alone cannot tell a folder
    // from a file in the way.
    if (!FolderExists(folder))
        return fail(FailureKind::Io,
                    "Cannot create the folder " + folder + " for the run journal: a file is in the way");
    return {};
}

// Leaves kKeptRuns journals, the new one among them whatever the clock did.
void RemoveOldJournals(const std::string& folder, const std::string& newName) {
    auto names = JournalNames(folder);
    if (!names)
        return;
    // The new journal is taken out first, so it survives even when a clock set back makes its
    // stamp sort before older names.
    std::erase(names.value(), newName);
    const std::size_t others = kKeptRuns - 1;
    // Names are oldest first, so the loop unlinks all but the last kKeptRuns - 1 of them: with 3
    // kept and 5 present, i = 0 and 1 pass (0 + 3 < 5, 1 + 3 < 5) and the two oldest go. Failed
    // unlinks are ignored.
    for (std::size_t i = 0; i + others < names->size(); ++i)
        ::unlink((folder + "/" + names.value()[i]).c_str());
}

std::optional<OutcomeKind> OutcomeFromName(std::string_view name) {
    // Only these five outcomes are accepted in a journal; a file line naming any other is reported
    // as damaged.
    for (auto kind : {OutcomeKind::Renamed, OutcomeKind::AlreadyThere, OutcomeKind::NoText, OutcomeKind::Failed,
                      OutcomeKind::Stopped})
        if (OutcomeName(kind) == name)
            return kind;
    return std::nullopt;
}

FailureKind FailureKindFromName(std::string_view name) {
    // Tries every value from 0 up to Unexpected; an unknown name falls back to Unexpected, so a
    // report's kind never makes a line damaged.
    for (int k = 0; k <= static_cast<int>(FailureKind::Unexpected); ++k)
        if (FailureKindName(static_cast<FailureKind>(k)) == name)
            return static_cast<FailureKind>(k);
    return FailureKind::Unexpected;
}

std::string StringOr(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    // A missing member or one of another type both read as the empty string.
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Checks one journal's text line by line; `path` names it in every failure.
class JournalReader {
public:
    explicit JournalReader(std::string path) { m_run.path = std::move(path); }

    Result<RunRecord> read(std::string_view text) {
        // Lines are split on "\n" and numbered from 1; text ending in a newline ends the loop with
        // no empty last line.
        if (text.empty())
            return damaged(0, "it is empty");
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            std::string_view line =
                text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
            ++m_number;
            // Only a final line without a newline that does not check out may be cut short; a
            // whole final line is taken as any other.
            if (end == std::string_view::npos && !chained(line)) {
                // A run killed while writing leaves the start of a line; anything else is not the program's.
                if (m_number == 1 || !(line.starts_with("{\"file\":") || line.starts_with("{\"end\":")))
                    return damaged(m_number, "is cut short and is not the start of a journal line");
                // A cut line after a valid heading that starts like a file or end line is dropped
                // and the run is marked cutShort instead of damaged.
                m_run.cutShort = true;
                break;
            }
            if (Status s = take(line); !s)
                return s.failure();
            start = end == std::string_view::npos ? text.size() : end + 1;
        }
        return std::move(m_run);
    }

private:
    Failure damaged(std::size_t line, const std::string& what) const {
        return fail(FailureKind::Damaged, "The run journal " + m_run.path + " is damaged: " +
                                              (line ? "line " + std::to_string(line) + " " : std::string()) + what);
    }

    // The line without its chain member, when it has one.
    static std::optional<std::string> Body(std::string_view line) {
        // The tail is the 10-character chain key, 64 hash digits and the 2-character end, 76 in
        // all; the line must be longer, end with the end and carry the key at that place.
        const std::size_t tail = kChainKey.size() + kHashDigits + kLineEnd.size();
        if (line.size() <= tail || !line.ends_with(kLineEnd) ||
            line.substr(line.size() - tail, kChainKey.size()) != kChainKey)
            return std::nullopt;
        // The body is the line up to the chain key plus "}", the very text append() hashed.
        return std::string(line.substr(0, line.size() - tail)) + "}";
    }

    // Whether the line is whole and follows from the line before it.
    bool chained(std::string_view line) const {
        auto body = Body(line);
        if (!body)
            return false;
        auto hash = Sha256Hex(m_chain + "\n" + *body);
        return hash && line.substr(line.size() - kLineEnd.size() - kHashDigits, kHashDigits) == hash.value();
    }

    Status take(std::string_view line) {
        auto body = Body(line);
        if (!body)
            return damaged(m_number, "is not a journal line");
        if (!chained(line))
            return damaged(m_number, "does not follow from the line before it: a line was changed, removed or moved");
        // The chain moves on before the JSON is parsed, and a failure in this line ends the read
        // anyway.
        m_chain = std::string(line.substr(line.size() - kLineEnd.size() - kHashDigits, kHashDigits));
        auto j = nlohmann::json::parse(*body, nullptr, false);
        if (j.is_discarded() || !j.is_object())
            return damaged(m_number, "is not a JSON object");
        // nlohmann throws on get<>() of a wrong type; that becomes a damaged line and not an
        // escaping exception.
        try {
            return meaning(j);
        } catch (const nlohmann::json::exception&) {
            return damaged(m_number, "holds a value of the wrong type");
        }
    }

    Status meaning(const nlohmann::json& j) {
        // Once an end line has been read, any further line is damaged.
        if (m_run.finished)
            return damaged(m_number, "comes after the end of the run");
        if (m_number == 1)
            return heading(j);
        if (j.contains("file"))
            return file(j);
        // The body no longer holds the chain member, so a true end line has the single "end"
        // member.
        if (j.contains("end") && j.size() == 1 && j["end"].is_string()) {
            m_run.finished = true;
            return {};
        }
        return damaged(m_number, "is neither a file of the run nor its end");
    }

    Status heading(const nlohmann::json& j) {
        // The output folder must be absolute: copy() checks every recorded copy against it.
        auto output = GetPath(j, "output");
        if (StringOr(j, "journal") != kJournalKind || !j.contains("version") || !j["version"].is_number_integer())
            return damaged(1, "is not the heading of a run");
        if (j["version"].get<std::int64_t>() != kJournalVersion)
            return damaged(1, "is of a journal version this program does not know");
        if (!output || output->empty() || output->front() != '/' || StringOr(j, "started").empty())
            return damaged(1, "lacks the run's start or its output folder");
        m_run.started = StringOr(j, "started");
        m_run.heading.outputFolder = *output;
        m_run.heading.mode = StringOr(j, "mode");
        return {};
    }

    Status file(const nlohmann::json& j) {
        const auto& f = j["file"];
        // Besides "file", only a "copy" member is allowed; anything else in the line makes it
        // damaged.
        if (!f.is_object() || !f.contains("source") || !f["source"].is_string() || !f.contains("outcome") ||
            !f["outcome"].is_string() || j.size() > (j.contains("copy") ? 2u : 1u))
            return damaged(m_number, "is not a file's report");
        FileOutcome o;
        o.source = f["source"].get<std::string>();
        auto kind = OutcomeFromName(f["outcome"].get<std::string>());
        if (!kind)
            return damaged(m_number, "has an outcome this program does not know");
        o.kind = *kind;
        o.destination = StringOr(f, "destination");
        o.text = StringOr(f, "text");
        o.from = StringOr(f, "from");
        // Reports are read leniently: entries that are not objects are skipped, and a missing step
        // reads as 0.
        if (auto reports = f.find("reports"); reports != f.end() && reports->is_array())
            for (const auto& r : *reports)
                if (r.is_object())
                    o.problems.push_back(StepProblem{r.value("step", 0), fail(FailureKindFromName(StringOr(r, "kind")),
                                                                              StringOr(r, "description"))});
        if (j.contains("copy")) {
            if (Status s = copy(j["copy"], o); !s)
                return s;
        }
        m_run.files.push_back(std::move(o));
        return {};
    }

    Status copy(const nlohmann::json& c, FileOutcome& o) {
        if (o.kind != OutcomeKind::Renamed)
            return damaged(m_number, "records a copy of a file that was not renamed");
        // A copy with a non-object value, no path, a size that is not unsigned or a digest that is
        // not 64 lowercase hex digits is damaged.
        auto path = c.is_object() ? GetPath(c, "path") : std::nullopt;
        const std::string sha = c.is_object() ? StringOr(c, "sha256") : std::string();
        if (!path || !c.contains("size") || !c["size"].is_number_unsigned() || sha.size() != kHashDigits || !IsHex(sha))
            return damaged(m_number, "records a copy without its path, size or SHA-256");
        // Undo removes files: only ever where the run wrote them, in the output folder or (the tree kept) below it.
        const std::size_t slash = path->rfind('/');
        const std::string name = slash == std::string::npos ? std::string() : path->substr(slash + 1);
        if (name.empty() || name == "." || name == ".." ||
            !InOrBelow(Normal(path->substr(0, slash + 1)), Normal(m_run.heading.outputFolder)))
            return damaged(m_number, "records a copy outside the run's output folder: " + ValidUtf8(*path));
        // The file's destination is written as text; the copy's path must be that same text once
        // repaired, and its exact bytes then replace the destination.
        if (ValidUtf8(*path) != o.destination)
            return damaged(m_number, "records a copy at another path than the file's destination");
        o.destination = *path;
        o.copy = CopyFingerprint{c["size"].get<std::uint64_t>(), sha};
        return {};
    }

    RunRecord m_run;
    std::string m_chain;
    std::size_t m_number = 0;
};

// What became of one copy; see UndoRun.
UndoItem UndoCopy(const std::string& path, const CopyFingerprint& print, bool dryRun) {
    // Starts as Removed; each check that fails returns through leave() with the action and cause
    // changed, and a dry run that passes every check returns Removed, meaning it would be removed.
    UndoItem item{path, UndoAction::Removed, {}};
    auto leave = [&](UndoAction action, std::string cause) {
        item.action = action;
        item.cause = std::move(cause);
        return item;
    };
    auto systemCause = [](const char* what, int error) { return SystemFailure(what, error).description; };
    struct stat seen {};
    if (::lstat(path.c_str(), &seen) != 0)
        return errno == ENOENT || errno == ENOTDIR ? leave(UndoAction::Missing, {})
                                                   : leave(UndoAction::Failed, systemCause("Cannot look at it", errno));
    if (S_ISLNK(seen.st_mode))
        return leave(UndoAction::ChangedKept, "a symbolic link is there now");
    if (!S_ISREG(seen.st_mode))
        return leave(UndoAction::ChangedKept, "something other than a file is there now");
    // A size mismatch is settled from lstat alone, before the file is opened and hashed.
    if (static_cast<std::uint64_t>(seen.st_size) != print.size)
        return leave(UndoAction::ChangedKept, "its size changed since the run");
    // O_NOFOLLOW turns a link swapped in since lstat into ELOOP; O_NONBLOCK keeps the open from
    // waiting if something other than a file was swapped in.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd) {
        if (errno == ELOOP)
            return leave(UndoAction::ChangedKept, "a symbolic link is there now");
        return errno == ENOENT ? leave(UndoAction::Missing, {})
                               : leave(UndoAction::Failed, systemCause("Cannot open it", errno));
    }
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0)
        return leave(UndoAction::Failed, systemCause("Cannot look at it", errno));
    // Same device and inode show that the file opened is the one lstat saw.
    if (opened.st_dev != seen.st_dev || opened.st_ino != seen.st_ino)
        return leave(UndoAction::ChangedKept, "it was replaced while being checked");
    auto now = FingerprintOf(fd.get());
    if (!now)
        return leave(UndoAction::Failed, now.error());
    // Size and SHA-256 must both match the journal, so only the bytes the run wrote are removed.
    if (now.value() != print)
        return leave(UndoAction::ChangedKept, "its bytes changed since the run");
    if (dryRun)
        return item;
    // The name must still be the file just read: unlink takes a name, not a descriptor.
    struct stat again {};
    // A rename between the hash and the unlink would make unlink remove another file; this last
    // lstat narrows that window.
    if (::lstat(path.c_str(), &again) != 0 || again.st_dev != opened.st_dev || again.st_ino != opened.st_ino)
        return leave(UndoAction::ChangedKept, "it was replaced while being checked");
    if (::unlink(path.c_str()) != 0)
        return errno == ENOENT ? leave(UndoAction::Missing, {})
                               : leave(UndoAction::Failed, systemCause("Cannot remove it", errno));
    return item;
}

} // namespace

std::string DefaultRunsFolder() {
    // Trailing slashes are dropped, but "/" stays: "/home/x//" becomes "/home/x".
    auto trimmed = [](std::string folder) {
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        return folder;
    };
    // XDG_STATE_HOME is used only when absolute; otherwise HOME, and when HOME is unset or empty,
    // the password entry's home folder.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/')
        return trimmed(state) + "/deckwright/runs";
    std::string home;
    if (const char* h = std::getenv("HOME"); h && h[0] != '\0') {
        home = h;
    } else {
        std::vector<char> buffer(16384);
        struct passwd entry {};
        struct passwd* found = nullptr;
        if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
            home = found->pw_dir;
    }
    // No home at all gives an empty folder, which start() reports as a failure.
    if (home.empty())
        return {};
    return trimmed(home) + "/.local/state/deckwright/runs";
}

Status RunJournal::start(const std::string& runsFolder, std::chrono::system_clock::time_point startTime,
                         const RunHeading& heading) {
    // start() may be called again: the state of any earlier journal is cleared first, under the
    // same lock that record() and finish() take.
    std::lock_guard lock(m_mutex);
    try {
        m_fd.reset();
        m_failure.reset();
        m_chain.clear();
        m_path.clear();
        if (runsFolder.empty())
            return giveUp(fail(FailureKind::Io, "There is no folder for the run journal: neither XDG_STATE_HOME nor "
                                                "a home folder is set"));
        if (Status made = MakeFolders(runsFolder); !made)
            return giveUp(made.failure());
        m_workingFolder = WorkingFolder();
        // Two runs started within the same microsecond: the later takes the next one, so names stay in order.
        auto t = startTime;
        // O_EXCL never reuses an existing journal; on EEXIST the stamp moves on a microsecond, at
        // most 1000 times, and the heading's start time is the one that got the name.
        for (int attempt = 0;; ++attempt, t += std::chrono::microseconds(1)) {
            m_path = runsFolder + "/" + std::string(kNamePrefix) + Stamp(t, true) + std::string(kNameSuffix);
            m_fd.reset(::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600));
            if (m_fd)
                break;
            if (errno != EEXIST || attempt == 1000)
                return giveUp(SystemFailure("Cannot create the run journal " + m_path, errno));
        }
        Json j;
        j["journal"] = kJournalKind;
        j["version"] = kJournalVersion;
        j["started"] = Stamp(t, false);
        // The output folder is made absolute so that undo does not depend on the folder a later
        // process runs in.
        PutPath(j, "output", Absolute(heading.outputFolder, m_workingFolder));
        j["mode"] = ValidUtf8(heading.mode);
        // append() has already given up on failure, so the failure is returned as it is.
        if (Status written = append(j.dump()); !written)
            return written;
        // Old journals are removed only once the new one holds its heading.
        RemoveOldJournals(runsFolder, FileNameOf(m_path));
        return {};
    } catch (const std::bad_alloc&) {
        return giveUp(OutOfMemory());
    }
}

Status RunJournal::record(const FileOutcome& outcome) {
    std::lock_guard lock(m_mutex);
    // With no open journal (never started, given up or finished), records are dropped as a success
    // so a run goes on.
    if (!m_fd)
        return {};
    try {
        FileOutcome o = outcome;
        // Destinations are made absolute here so that the copy's path and the destination agree
        // when read back.
        o.destination = Absolute(o.destination, m_workingFolder);
        std::string body = "{\"file\":" + OutcomeJsonLine(o);
        // Only an outcome with a fingerprint and a destination gets a copy member; the reader
        // accepts one only on a Renamed outcome.
        if (o.copy && !o.destination.empty()) {
            Json copy;
            PutPath(copy, "path", o.destination);
            copy["size"] = o.copy->size;
            copy["sha256"] = o.copy->sha256;
            body += ",\"copy\":" + copy.dump();
        }
        body += "}";
        return append(body);
    } catch (const std::bad_alloc&) {
        return giveUp(OutOfMemory());
    }
}

Status RunJournal::finish(std::chrono::system_clock::time_point endTime) {
    std::lock_guard lock(m_mutex);
    if (!m_fd)
        return {};
    try {
        Json j;
        j["end"] = Stamp(endTime, false);
        Status written = append(j.dump());
        // The file is closed whether or not the end line was written, so later records are
        // ignored.
        m_fd.reset();
        return written;
    } catch (const std::bad_alloc&) {
        return giveUp(OutOfMemory());
    }
}

bool RunJournal::active() const {
    std::lock_guard lock(m_mutex);
    return static_cast<bool>(m_fd);
}

std::string RunJournal::path() const {
    std::lock_guard lock(m_mutex);
    return m_path;
}

std::optional<Failure> RunJournal::failure() const {
    std::lock_guard lock(m_mutex);
    return m_failure;
}

Status RunJournal::append(const std::string& body) {
    // The hash covers the previous line's hash, a newline and the body without its chain member,
    // which JournalReader rebuilds.
    auto chain = Sha256Hex(m_chain + "\n" + body);
    if (!chain)
        return giveUp(chain.failure());
    // The body's closing "}" is replaced by the chain member and a new closing, so the hash is
    // always the object's last member.
    std::string line = body.substr(0, body.size() - 1);
    line += kChainKey;
    line += chain.value();
    line += kLineEnd;
    line += '\n';
    // One write puts the whole line in the file; only a full disk or an error leaves part of it.
    for (std::size_t done = 0; done < line.size();) {
        ssize_t n = ::write(m_fd.get(), line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes is reported as a full disk; a line left half written reads back as
        // cut short.
        if (n <= 0)
            return giveUp(SystemFailure("Cannot write the run journal " + m_path, n < 0 ? errno : ENOSPC));
        done += static_cast<std::size_t>(n);
    }
    // The chain moves on only after the whole line is on disk.
    m_chain = std::move(chain.value());
    return {};
}

Status RunJournal::giveUp(Failure failure) {
    // Closing the descriptor makes record() and finish() no-ops from here on; the failure stays
    // for failure().
    m_fd.reset();
    m_failure = failure;
    return failure;
}

Result<RunRecord> ReadRunJournal(const std::string& path) {
    // Guarded turns running out of memory during the read into a failure.
    return Guarded([&]() -> Result<RunRecord> {
        // O_NONBLOCK keeps opening a FIFO from blocking; the S_ISREG check below then rejects it.
        UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (!fd)
            return SystemFailure("Cannot open the run journal " + path, errno);
        struct stat st {};
        if (::fstat(fd.get(), &st) != 0)
            return SystemFailure("Cannot read the run journal " + path, errno);
        if (!S_ISREG(st.st_mode))
            return fail(FailureKind::Io, "Cannot read the run journal " + path + ": it is not a file");
        // The limit (1 GiB) is checked before the whole file is read into memory.
        if (static_cast<std::uint64_t>(st.st_size) > kMaxJournalBytes)
            return fail(FailureKind::TooLarge, "The run journal " + path + " is too large to be one");
        auto text = ReadAt(fd.get(), 0, static_cast<std::size_t>(st.st_size));
        if (!text)
            return fail(text.kind(), "Cannot read the run journal " + path + ": " + text.error());
        return JournalReader(path).read(text.value());
    });
}

Result<std::vector<ListedRun>> ListRuns(const std::string& runsFolder) {
    // Only a failure to list the folder fails; each journal's own read result, damaged or not, is
    // kept in its entry.
    auto names = JournalNames(runsFolder);
    if (!names)
        return names.failure();
    std::vector<ListedRun> runs;
    for (const auto& name : names.value()) {
        std::string path = runsFolder + "/" + name;
        runs.push_back(ListedRun{path, ReadRunJournal(path)});
    }
    return runs;
}

std::string UndoTally::summary() const {
    // A dry run gives e.g. "3 would be removed, 0 changed since and kept, 1 missing, 0 failed".
    return std::to_string(removed) + (dryRun ? " would be removed, " : " removed, ") + std::to_string(changedKept) +
           " changed since and kept, " + std::to_string(missing) + " missing, " + std::to_string(failed) + " failed";
}

UndoReport UndoRun(const RunRecord& run, bool dryRun) {
    UndoReport report;
    report.tally.dryRun = dryRun;
    for (const auto& file : run.files) {
        // Files with no recorded copy are left out of both the tally and the items.
        if (!file.copy)
            continue;
        UndoItem item = UndoCopy(file.destination, *file.copy, dryRun);
        switch (item.action) {
        case UndoAction::Removed:
            ++report.tally.removed;
            break;
        case UndoAction::ChangedKept:
            ++report.tally.changedKept;
            break;
        case UndoAction::Missing:
            ++report.tally.missing;
            break;
        case UndoAction::Failed:
            ++report.tally.failed;
            break;
        }
        report.items.push_back(std::move(item));
    }
    return report;
}

} // namespace deckwright
