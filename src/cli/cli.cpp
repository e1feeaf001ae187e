// deckwright-cli: options, the ordered run over the given files, and the report lines.
#include "cli/cli.h"

#include "base/numeric.h"
#include "base/paths.h"
#include "base/version.h"
#include "cli/ordered_runner.h"
#include "cli/printable.h"
#include "cli/run_history.h"
#include "engine/name_pattern.h"
#include "engine/rename_session.h"
#include "front/rename_mode_texts.h"
#include "queue/folder_walk.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <map>
#include <ostream>
#include <sys/resource.h>
#include <sys/stat.h>

namespace deckwright {

namespace {

// These are the short mode names for --mode. When none of them matches, the mode's display text is
// tried through RenameModeFromText. std::less<> lets find take the option's string as it is.
const std::map<std::string, RenameMode, std::less<>> kModeNames = {
    {"first", RenameMode::FirstSlide}, {"header", RenameMode::Header},  {"footer", RenameMode::Footer},
    {"slide2", RenameMode::Slide2},    {"last", RenameMode::LastSlide}, {"slide", RenameMode::SlideY},
    {"title", RenameMode::Title},
};

// Printed after the options by --help.
constexpr const char* kFooter = R"help(Modes:
  first    the first words of slide 1 ("Rename by x first word(s)")
  header   the slide master's header
  footer   the slide master's footer
  slide2   slide 2 (no text when there is none)
  last     the last slide
  slide    slide Y, given with --slide Y
  title    the title of slide 1: its title placeholder, else its top-most text
           (paragraphs joined by spaces)
  The exact display text of a mode is accepted too.

Each file's byte copy lands in DIR as "NAME.EXT" (NAME cleaned from the text, EXT the file's own
extension); an existing file is never replaced: "NAME (2).EXT" and so on are tried in turn, and a
file that already holds the same bytes counts as done. The given files are never changed.
NAME loses line breaks, tabs and * | \ / : " < > ?, and leading dots; a text with nothing left (or
nothing but spaces and dots) keeps the file's own name. So that Windows opens the copy, its stem loses
trailing dots and spaces, and a device name (CON, PRN, AUX, NUL, COM1..9, LPT1..9) gets "_" after it.
A name longer than 255 bytes is cut after its last whole word (or character) that fits.

Name pattern (--pattern): literal text around tokens, e.g. "{folder} - {text}", "{n} {text}",
"{text} ({modified})". {text} the selected words; {name} the file's name without extension;
{folder} the name of its folder; {modified} its modification date (YYYY-MM-DD); {created} and
{author} the deck's own properties (empty when absent); {slides} its slide count; {n} its number in
the queue, zero-padded to the width of the count. The whole name is cleaned as above and fitted to
255 bytes by shortening {text} first. A file whose words are empty still gets no copy.
With --keep-tree, a file found in a folder PATH lands in DIR/ + its path from the folder's parent
(adding Courses/ puts Courses/2023/Intro.pptx's copy in DIR/Courses/2023/); other files land in DIR.
Letters (--letters):
  basic  letters outside Windows-1252 become "?", accents are dropped ("Café" gives "Caf")
  keep   every letter of every script stays ("Привет мир" gives "Привет мир"); words of Chinese,
         Japanese, Thai, Lao, Khmer and Burmese are told apart by a dictionary, so --words counts them
  latin  as keep, then spelt in plain Latin letters ("Привет мир" gives "Privet mir")

A folder PATH is searched with all folders below it, level by level (links to folders are not
followed); its files whose extension matches --ext are queued, except names beginning with "~" and
hidden (dot) files that are not read-only.

Output: one line per file on stdout, "SOURCE -> DESTINATION", "SOURCE: no text" or, for the files
an interrupted run did not reach, "SOURCE: stopped"; on stderr, one line "SOURCE: CAUSE" for each
file that failed (the first thing that went wrong; --verbose prints every failing step with its
place and step number instead), then the summary "N renamed, N already there, N without text,
N failed". Control characters and direction overrides in paths and text print as "?".

With --json, stdout gets one JSON object per file in queue order, one per line:
  {"source": ..., "outcome": ..., "destination": ..., "text": ..., "from": ..., "error": ...,
   "reports": [{"step": N, "where": ..., "description": ..., "kind": ...}, ...]}
outcome is renamed, already-there, no-text, failed or stopped (planned instead of renamed with
--dry-run); edited is true for a name typed in the window's preview; kind says what went wrong (damaged,
encrypted, not-a-presentation, io, no-space, ...); destination is there when a copy was placed
(or would be, with --dry-run); error (the first report's description) when a step failed; text is
the selected text, from where it came from (slide N, header, footer). Bytes of a path that are not UTF-8 appear as U+FFFD. stderr gets no line per
file (unless --verbose), only the summary.

Exit status: 0 nothing failed, 1 some file failed or raised a problem (or the run was interrupted),
2 usage error.

Examples:
  deckwright-cli --out renamed/ --words 3 decks/*.pptx
  deckwright-cli --mode footer --print-text talk.pptx
  deckwright-cli --json --dry-run --out renamed/ decks/ > plan.jsonl)help";

// The options as parsed. --words, --slide and --pause stay text so that ToInt32 and ToInt16 can
// check them later and the usage message can quote the bad value. A jobs value of 0 means --jobs
// was not given.
struct Options {
    std::string out;
    std::string mode = "first";
    std::string words = "1";
    std::string slide;
    std::string pause = "0";
    bool dryRun = false;
    bool printText = false;
    bool keepLetters = false;
    std::string letters;
    bool lookInside = false;
    bool lookFurther = false;
    std::string pattern = "{text}";
    bool keepTree = false;
    unsigned jobs = 0;
    std::string ext = "ppt";
    bool list = false;
    bool json = false;
    bool verbose = false;
    HistoryOptions history;
    std::vector<std::string> paths;
};

class StreamSink : public ReportSink {
public:
    // The source is made printable once; each report then prints as "SOURCE: report" on its own
    // line.
    StreamSink(std::ostream& err, const std::string& source) : m_err(err), m_source(Printable(source)) {}
    void report(const ErrorReport& r) override { m_err << m_source << ": " << Printable(r.oneLine()) << '\n'; }

private:
    std::ostream& m_err;
    std::string m_source;
};

// A slide text on one printed line: its line breaks and tabs become spaces, and any other control character
// (an escape sequence hidden in a hostile deck, say) shows as "?" so it never reaches the terminal.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n' || c == '\t' || c == '\v')
            c = ' ';
    return Printable(text);
}

// Status 2 is the usage error of the exit statuses in the help footer.
int Usage(std::ostream& err, const std::string& message) {
    err << "deckwright-cli: " << message << "\nRun 'deckwright-cli --help' for usage.\n";
    return 2;
}

// Each file on its way holds up to three descriptors (the source, the reader's own, the working copy) and the
// runner keeps up to two files per job on their way: more jobs than the descriptor limit allows would only
// make files fail with "Too many open files".
unsigned JobsWithinDescriptorLimit() {
    // Example: a limit of 1024 leaves (1024 - 16) / 6 = 168 jobs, and a limit of 16 or less gives
    // 0, which the clamp raises to 1. An unreadable or unlimited limit gives 256, the same ceiling
    // --jobs accepts.
    struct rlimit lim {};
    if (::getrlimit(RLIMIT_NOFILE, &lim) != 0 || lim.rlim_cur == RLIM_INFINITY)
        return 256;
    constexpr rlim_t kReserved = 16; // standard streams, a folder being walked, a comparison's two files
    constexpr rlim_t kPerJob = 6;
    rlim_t room = lim.rlim_cur > kReserved ? (lim.rlim_cur - kReserved) / kPerJob : 0;
    return static_cast<unsigned>(std::clamp<rlim_t>(room, 1, 256));
}

} // namespace

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // This token is never set by anything outside the run, so only the session's own stop (such as
    // a failed write to out) can end it early.
    CancelToken interrupt;
    return runCli(args, out, err, interrupt);
}

// The order is: parse, then a history command if one was given, then the run options are checked,
// the queue is built and the files are read and copied. openFault is only handed to the folder
// walk.
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, CancelToken& interrupt,
           const FolderOpenFault& openFault) {
    Options o;
    CLI::App app("Gives copies of presentation files (.pptx and its relatives, .ppt, .odp) the names their "
                 "slide text says they should have.",
                 "deckwright-cli");
    app.footer(kFooter);
    app.add_option("--out", o.out, "Folder that receives the renamed copies (required unless --print-text)")
        ->type_name("DIR");
    app.add_option("--mode", o.mode, "Where the name comes from: first, header, footer, slide2, last, slide, title")
        ->type_name("MODE");
    app.add_option("--words", o.words, "How many words of the text make the name (default 1)")->type_name("X");
    app.add_option("--slide", o.slide, "The slide number Y for --mode slide")->type_name("Y");
    app.add_option("--pause", o.pause, "Seconds to wait between files (default 0)")->type_name("SECONDS");
    app.add_flag("--dry-run", o.dryRun, "Print what would be done; write nothing");
    auto* printText = app.add_flag("--print-text", o.printText,
                                   "Print each file's selected text; write nothing (ends with \"N printed, N without "
                                   "text, N failed\")");
    auto* letters =
        app.add_option("--letters", o.letters,
                       "Letters in names: basic (Windows-1252 letters only, accents dropped; the default), keep "
                       "(every letter of every script), latin (spelt in plain Latin letters)")
            ->type_name("CHOICE")
            ->check(CLI::IsMember({"basic", "keep", "latin"}));
    app.add_flag("--keep-letters", o.keepLetters, "The same as --letters keep")->excludes(letters);
    app.add_flag("--look-inside", o.lookInside,
                 "The slide modes also read text inside groups, tables and diagrams, and chart titles");
    app.add_flag("--look-further", o.lookFurther,
                 "When the chosen place gives no name, try the title of slide 1, the slide's inner text, its "
                 "pictures' descriptions, its master's text, later slides' titles, the document's title");
    app.add_option("--pattern", o.pattern,
                   "The name around the words, e.g. \"{folder} - {text}\" (default {text}; see Name pattern below)")
        ->type_name("PATTERN");
    app.add_flag("--keep-tree", o.keepTree,
                 "Files found in a folder PATH land in the same sub-folders of DIR, the folder's own name first");
    app.add_option("--jobs", o.jobs, "Files read in parallel (default: the number of cores)")
        ->type_name("N")
        ->check(CLI::Range(1u, 256u));
    app.add_option("--ext", o.ext,
                   "Extension of the files taken from a folder PATH (default ppt, which also finds .pptx and .pptm; "
                   "* for every file)")
        ->type_name("EXT");
    auto* list =
        app.add_flag("--list", o.list, "Print the files that would be queued, one per line; read and write nothing");
    app.add_flag("--json", o.json, "Print one JSON object per file instead of the text lines (see Output below)")
        ->excludes(list)
        ->excludes(printText);
    app.add_flag("--verbose", o.verbose, "Print every failing step of a file, not only its first cause");
    app.set_version_flag("--version", std::string("deckwright-cli ") + kVersion, "Print the version and stop");
    AddHistoryOptions(app, o.history);
    app.add_option("PATH", o.paths, "Presentation files, or folders whose whole tree is searched");

    // CLI11's vector overload of parse takes the arguments in reverse order, popping them from the
    // back, so they are reversed first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        // Help and version arrive as exceptions. Both print to out and return 0; any other parse
        // error is a usage error with status 2.
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::CallForVersion& e) {
        out << e.what() << '\n';
        return 0;
    } catch (const CLI::ParseError& e) {
        return Usage(err, e.what());
    }
    // A history command runs on its own: it needs no PATH and none of the run options, and only
    // --dry-run is passed through to it.
    if (HistoryCommandGiven(app)) {
        if (auto refused = HistoryUsageError(app))
            return Usage(err, *refused);
        return RunHistoryCommand(o.history, o.dryRun, out, err);
    }
    if (o.paths.empty())
        return Usage(err, "PATH is required");

    RunOptions run;
    // The short name is tried first and then the exact display text; anything else is a usage
    // error.
    if (auto named = kModeNames.find(o.mode); named != kModeNames.end())
        run.mode = named->second;
    else if (auto shown = RenameModeFromText(o.mode))
        run.mode = *shown;
    else
        return Usage(err, "unknown mode \"" + o.mode + "\"");

    // --words goes through ToInt32, so "2.5" gives 2, "3.5" gives 4 and "two" is refused. No range
    // is checked here.
    auto x = ToInt32(o.words);
    if (!x)
        return Usage(err, "--words must be a whole number, not \"" + o.words + "\"");
    run.words = *x;
    // --slide is parsed only in slide mode; with any other mode its text is ignored unchecked.
    if (run.mode == RenameMode::SlideY) {
        if (o.slide.empty())
            return Usage(err, "--mode slide needs --slide Y");
        auto parsed = ToInt32(o.slide);
        if (!parsed)
            return Usage(err, "--slide must be a whole number, not \"" + o.slide + "\"");
        run.slide = *parsed;
    }
    // ToInt16 refuses "40000" as out of range. A negative number passes here, and it alone does
    // not make jobs 1 below.
    auto pause = ToInt16(o.pause);
    if (!pause)
        return Usage(err, "--pause must be a whole number of seconds, not \"" + o.pause + "\"");
    run.pauseSeconds = *pause;
    // --print-text and --list write nothing, so they need no --out. Otherwise the folder must
    // exist before anything is queued, and its absence exits with 2 but without the usage hint.
    if (!o.printText && !o.list) {
        if (o.out.empty())
            return Usage(err, "--out DIR is required (or use --print-text)");
        if (!FolderExists(o.out)) {
            err << "Folder does not exist. Please select another folder.\n";
            return 2;
        }
    }
    if (o.ext.empty())
        return Usage(err, "--ext needs an extension (or * for every file)");
    // The pattern is only checked here; the run gets its text, not the parsed form.
    if (auto pattern = ParseNamePattern(o.pattern); !pattern)
        return Usage(err, pattern.failure().description);

    // Files are queued as given; a folder contributes its tree's files in walk order.
    FileQueue queue;
    bool walkFailed = false;
    for (const auto& p : o.paths) {
        // A path that is not an existing folder, a missing file included, is queued as given, and
        // any trouble with it shows when it is read.
        if (!FolderExists(p)) {
            queue.Add(p);
            continue;
        }
        ReportList walkReports;
        // The walk's reports go to stderr at once, under the folder's path. Any of them makes the
        // final status 1 even when every file succeeds.
        QueueFolderTree(p, o.ext, queue, walkReports, {}, openFault);
        StreamSink walkSink(err, p);
        walkReports.replayTo(walkSink);
        walkFailed = walkFailed || !walkReports.empty();
    }
    // --list stops once the queue is built, printing one path per line; its status is 1 only when
    // a folder walk reported something.
    if (o.list) {
        for (const auto& item : queue.Items())
            out << Printable(item) << '\n';
        return walkFailed ? 1 : 0;
    }
    std::vector<QueuedFile> files;
    files.reserve(static_cast<std::size_t>(queue.Count()));
    // Queue positions are 1-based, while files and o.paths are 0-based: files[i] is queue item i +
    // 1, numbered i + 1 for {n} and padded to the count.
    for (int i = 1; i <= queue.Count(); ++i) {
        QueuedFile file(queue.Item(i));
        file.number = static_cast<std::size_t>(i);
        file.queueSize = static_cast<std::size_t>(queue.Count());
        file.addedFolder = queue.AddedFolder(i);
        files.push_back(std::move(file));
    }
    // From here on o.paths holds the queued files, the files found in each folder in place of the
    // folder, in the same order as files. The runner and the loop at the end index both with the
    // same i.
    o.paths = queue.Items();

    // hardware_concurrency may return 0, hence the floor of 1. The descriptor cap below also
    // bounds an explicit --jobs.
    unsigned jobs = o.jobs ? o.jobs : std::max(1u, std::thread::hardware_concurrency());
    if (*pause > 0)
        jobs = 1; // a pause spaces out the files; reading ahead would defeat it
    jobs = std::min(jobs, JobsWithinDescriptorLimit());
    run.outputFolder = o.out;
    // --letters wins; --keep-letters counts only when --letters is absent, and the parser already
    // refuses both together. An empty value and "basic" both give Basic.
    run.letters = o.letters == "keep" || (o.letters.empty() && o.keepLetters) ? Letters::Keep
                  : o.letters == "latin"                                      ? Letters::Latin
                                                                              : Letters::Basic;
    run.dryRun = o.dryRun;
    run.lookInside = o.lookInside;
    run.lookFurther = o.lookFurther;
    run.pattern = o.pattern;
    run.keepTree = o.keepTree;

    SessionEnvironment environment;
    environment.cancel = &interrupt;
    RenameSession session(run, environment);
    // --print-text only reads text; otherwise the session picks the action. The journal is told
    // whether that action makes copies.
    const auto action = o.printText ? RenameSession::Action::ReadText : session.defaultAction();
    CommandLineJournal journal(action == RenameSession::Action::Copy, run.outputFolder, o.mode, err);
    // The number of files whose outcomes have been shown, in queue order. Every file from this
    // index on is reported through notReached after the runner returns.
    std::size_t reached = 0;

    // Reports travel with each file and are shown when its turn comes, so that every file's lines stay together
    // and in queue order.
    auto show = [&](const FileOutcome& outcome) {
        // Every outcome goes to the journal first, whatever is printed for it.
        journal.record(outcome);
        const std::string& source = outcome.source;
        if (o.json) {
            out << OutcomeJsonLine(outcome) << '\n';
        } else if (o.printText && outcome.kind != OutcomeKind::Stopped) {
            // The source prefix appears only when more than one file is queued. A stopped file
            // skips this branch and prints "stopped" below.
            out << (o.paths.size() > 1 ? Printable(source) + ": " : std::string()) << OneLine(outcome.text) << '\n';
        } else if (outcome.kind == OutcomeKind::Renamed || outcome.kind == OutcomeKind::AlreadyThere ||
                   outcome.kind == OutcomeKind::Planned) {
            out << Printable(source) << " -> " << Printable(outcome.destination) << '\n';
        } else if (outcome.kind == OutcomeKind::NoText) {
            out << Printable(source) << ": no text\n";
        } else if (outcome.kind == OutcomeKind::Stopped) {
            out << Printable(source) << ": stopped\n";
        }
        // --verbose sends every report to stderr, even with --json. Otherwise only the text output
        // shows a line, with the first cause, and only for a file that recorded problems.
        if (o.verbose)
            for (const auto& r : outcome.reports())
                err << Printable(source) << ": " << Printable(r.oneLine()) << '\n';
        else if (!o.json && !outcome.problems.empty())
            err << Printable(source) << ": " << Printable(OneLine(outcome.firstCause())) << '\n';
        out.flush();
        if (!out) // nobody reads the output any more: stop as if interrupted
            session.cancel();
    };

    // prepare (the first callable) may run for several files at once on up to jobs threads. finish
    // (the second) is called for the files in queue order, and returning false ends the run. The
    // third turns a message about file i into a prepared job holding one Unexpected problem at
    // step 0, so that file is finished and shown like the rest.
    RunOrdered<PreparedRename>(
        o.paths.size(), jobs, [&](std::size_t i) { return session.prepare(files[i], action); },
        [&](std::size_t i, PreparedRename& job) {
            show(session.finish(job, action));
            // reached is set before the stop checks, so the file just shown is not reported again
            // as not reached.
            reached = i + 1;
            // A set interrupt is turned into a stop request after each file, so the run ends
            // before the next file and without a pause.
            if (interrupt.cancelled())
                session.cancel();
            if (session.stopRequested())
                return false;
            // There is no pause after the last file, and a stop requested during a pause ends the
            // run as well.
            if (i + 1 < o.paths.size())
                session.pauseBetweenFiles();
            return !session.stopRequested();
        },
        [&](std::size_t i, const std::string& what) {
            PreparedRename job;
            job.path = o.paths[i];
            job.options = session.options();
            job.problems.push_back(StepProblem{0, fail(FailureKind::Unexpected, what)});
            return job;
        });
    // Each file the run did not get to (after a stop, say) is shown through notReached, as the
    // help footer's "SOURCE: stopped" line.
    for (std::size_t i = reached; i < o.paths.size(); ++i)
        show(session.notReached(o.paths[i]));

    journal.finish();
    const RunTally& tally = session.tally();
    // The run counts as interrupted when any file was stopped or the token is set, even if every
    // file was finished.
    const bool interrupted = tally.stopped > 0 || interrupt.cancelled();
    if (interrupted)
        err << "Interrupted.\n";
    // With --print-text, the renamed count is the number of files whose text was printed.
    if (o.printText)
        err << tally.renamed << " printed, " << tally.noText << " without text, " << tally.failed << " failed\n";
    else
        err << tally.summary() << '\n';
    // Status 1 comes from any failed file, any file with problems, an interruption or a folder
    // walk that reported something; otherwise 0.
    return tally.failed > 0 || tally.withProblems > 0 || interrupted || walkFailed ? 1 : 0;
}

} // namespace deckwright
