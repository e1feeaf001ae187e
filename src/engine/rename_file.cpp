// The numbered steps of the one-file rename; each failing step is recorded and the next one runs.
#include "engine/rename_file.h"

#include "base/paths.h"
#include "engine/slide_text.h"
#include "engine/text_rules.h"

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <new>
#include <optional>
#include <sys/stat.h>

namespace deckwright {

namespace {

// Decks up to this size are read whole at once (held per file being read, so per job): the readers find every
// part in memory and the copy is written from there, so the file is read once instead of twice.
constexpr std::uint64_t kReadWholeUpTo = 2u << 20;

// Ends the step that threw it with this failure.
struct StepFailed {
    Failure failure;
};

template <class T>
T Take(Result<T>&& r) {
    if (!r)
        throw StepFailed{r.failure()};
    return std::move(r).value();
}

void Check(const Status& s) {
    if (!s)
        throw StepFailed{s.failure()};
}

[[noreturn]] void Fail(FailureKind kind, std::string description) {
    throw StepFailed{fail(kind, std::move(description))};
}

Presentation& Open(const std::unique_ptr<Presentation>& p) {
    if (!p)
        Fail(FailureKind::NotOpen, "The presentation is not open");
    return *p;
}

// Runs the numbered steps of one file: a step that fails is recorded under its number, and the caller goes on.
class Steps {
public:
    explicit Steps(std::vector<StepProblem>& into) : m_into(into) {}

    template <class F>
    bool step(int number, F&& body) {
        try {
            body();
            return true;
        } catch (const StepFailed& f) {
            record(number, f.failure);
        } catch (const std::bad_alloc&) {
            record(number, OutOfMemory());
        } catch (const std::exception& e) {
            record(number, fail(FailureKind::Unexpected, e.what()));
        } catch (...) {
            record(number, fail(FailureKind::Unexpected, "Unknown failure"));
        }
        return false;
    }

private:
    void record(int number, Failure failure) noexcept {
        try {
            m_into.push_back(StepProblem{number, std::move(failure)});
        } catch (...) {
            // Out of memory even for the record: the file still fails, by the missing copy.
        }
    }
    std::vector<StepProblem>& m_into;
};

// Records the failures of the shapes of a described slide under the step that reads a shape's text.
void RecordShapeFailures(Steps& steps, int step, const std::vector<SlideItem>& items) {
    for (const auto& item : items) {
        if (item.failure)
            steps.step(step, [&] { throw StepFailed{*item.failure}; });
        RecordShapeFailures(steps, step, item.members);
    }
}

// Gathers every text of one slide, groups, tables, diagrams and chart titles included: base is the step that
// describes the slide, base + 4 the step of a shape whose text could not be read.
void GatherInside(Steps& steps, int base, const std::unique_ptr<Presentation>& pres,
                  const std::function<int()>& slideNumber, std::string& gathered) {
    SlideDescription slide;
    if (!steps.step(base, [&] { slide = Take(Open(pres).describeSlide(slideNumber())); }))
        return;
    RecordShapeFailures(steps, base + 4, slide.items);
    for (const auto& text : InsideTexts(slide)) {
        gathered += FlattenShapeText(text);
        gathered += ' ';
    }
}

// Gathers the text frames of one slide: base is the loop-bound step, the shape steps follow it. With look-inside,
// the slide's groups, tables, diagrams and chart titles are read too.
void GatherSlide(Steps& steps, int base, const std::unique_ptr<Presentation>& pres,
                 const std::function<int()>& slideNumber, std::string& gathered, bool lookInside = false) {
    if (lookInside)
        return GatherInside(steps, base, pres, slideNumber, gathered);
    int count = 0;
    if (!steps.step(base, [&] { count = Take(Open(pres).shapeCount(slideNumber())); }))
        return; // the bound could not be read: the loop is not entered
    for (int i = 1; i <= count; ++i) {
        bool hasFrame = false;
        if (!steps.step(base + 2, [&] { hasFrame = Take(Open(pres).hasTextFrame(slideNumber(), i)); }))
            continue;
        if (!hasFrame)
            continue;
        std::optional<std::string> text;
        if (!steps.step(base + 4, [&] { text = Take(Open(pres).shapeText(slideNumber(), i)); }))
            continue;
        steps.step(base + 6, [&] {
            gathered += FlattenShapeText(*text);
            gathered += ' ';
        });
    }
}

// Whether words are runs between white space of any kind: in the title mode and wherever an option reads more
// than the six places of old did. Those keep their single-space rule.
bool WhiteSpaceWords(const RunOptions& o) {
    return o.mode == RenameMode::Title || o.lookInside || o.lookFurther;
}

// Keeps the first words of the gathered text; base is the step that selects them. Words of scripts written
// without spaces are told apart only where letters of every script are kept.
void SelectWords(Steps& steps, int base, std::string& gathered, const RunOptions& o) {
    steps.step(base,
               [&] { gathered = TakeFirstWords(gathered, o.words, o.letters != Letters::Basic, WhiteSpaceWords(o)); });
}

// The words of a text that give a name under the options, or nothing when its name would be empty.
std::optional<std::string> NamingWords(std::string_view text, const RunOptions& o) {
    std::string words = TrimSpaces(TakeFirstWords(FlattenShapeText(text), o.words, o.letters != Letters::Basic, true));
    std::string name = CleanSelectedText(words, o.letters);
    if (OnlySpacesAndDots(name) || DropLeadingDots(name).empty())
        return std::nullopt;
    return words;
}

// The file name as placed, made one Windows can open (copies are often carried there). The stem is cut to
// fit here rather than at placement, so that no cut can end it in a dot or space or leave a device name; a
// dot that ends the name is an empty extension, which Windows would drop too.
std::string WindowsSafeName(const std::string& name) {
    std::size_t dot = name.rfind('.');
    bool extension = dot != std::string::npos && dot + 1 < name.size();
    std::string stem = extension ? name.substr(0, dot) : name;
    std::string tail = extension ? name.substr(dot) : std::string();
    // The "_" after a device name can make the stem one byte too long: the second pass cuts it again.
    for (int pass = 0; pass < 2; ++pass) {
        if (stem.size() + tail.size() > kMaxNameBytes && tail.size() < kMaxNameBytes) {
            std::string fitted = FitNameStem(stem, kMaxNameBytes - tail.size());
            if (!fitted.empty())
                stem = std::move(fitted);
        }
        stem = WindowsSafeStem(stem);
    }
    return (stem.empty() ? "_" : stem) + tail;
}

std::string Joined(const std::vector<std::string>& texts) {
    std::string out;
    for (const auto& t : texts)
        out += (out.empty() ? "" : " ") + OnOneLine(t);
    return out;
}

// The places a file without a name looks at next, in turn: the title of slide 1, the chosen slide's inner text,
// its pictures' descriptions, the text its master shows, the title of each later slide, the document's title
// unless a program chose it. Reads that fail here are passed over: the chosen place's failures were told.
std::optional<std::pair<std::string, std::string>> LookFurther(Presentation& pres, const RunOptions& o, int chosen) {
    std::map<int, std::optional<SlideDescription>> described;
    auto describe = [&](int n) -> const SlideDescription* {
        auto it = described.find(n);
        if (it == described.end()) {
            auto d = pres.describeSlide(n);
            it = described.emplace(n, d ? std::optional(std::move(d.value())) : std::nullopt).first;
        }
        return it->second ? &*it->second : nullptr;
    };
    auto slide = [](int n) { return "slide " + std::to_string(n); };
    auto tryText = [&](const std::string& text,
                       std::string from) -> std::optional<std::pair<std::string, std::string>> {
        if (auto words = NamingWords(text, o))
            return std::pair(std::move(*words), std::move(from));
        return std::nullopt;
    };
    if (const SlideDescription* first = describe(1))
        if (auto found = tryText(TitleOf(*first), slide(1) + " title"))
            return found;
    if (const SlideDescription* d = chosen > 0 ? describe(chosen) : nullptr) {
        if (auto found = tryText(Joined(InsideTexts(*d)), slide(chosen) + " groups, tables and diagrams"))
            return found;
        if (auto found = tryText(Joined(PictureTexts(*d)), slide(chosen) + " picture text"))
            return found;
        if (auto found = tryText(Joined(MasterTexts(*d)), slide(chosen) + " master text"))
            return found;
    }
    auto count = pres.slideCount();
    for (int n = std::max(chosen, 1) + 1; count && n <= count.value(); ++n)
        if (const SlideDescription* d = describe(n))
            if (auto found = tryText(TitleOf(*d), slide(n) + " title"))
                return found;
    auto title = pres.documentTitle();
    if (title && !IsDefaultDocumentTitle(title.value()))
        return tryText(title.value(), "document title");
    return std::nullopt;
}

// Whether the slide exists; base is its step.
bool HasSlide(Steps& steps, int base, const std::unique_ptr<Presentation>& pres, int n) {
    bool exists = false;
    steps.step(base, [&] { exists = Take(Open(pres).slideCount()) >= n; });
    return exists;
}

// The path the copy is placed at (before a number is added where it is taken): the selected words cleaned into a
// name, the file's own extension, the output folder. Each part is a step of its own.
std::string Destination(Steps& steps, const PreparedRename& job) {
    std::string name = job.selectedText;
    if (job.edited || job.pattern.wordsAlone()) {
        // The words were counted in the title's own script; they are spelt in Latin letters only now.
        if (job.options.letters == Letters::Latin)
            steps.step(280, [&] { name = SpellInLatin(name); });
        steps.step(282, [&] { name = ReplaceNameChars(name); });
        steps.step(306, [&] { name = FilterLetters(name, job.options.letters); });
    } else {
        steps.step(282, [&] {
            PatternValues values = job.values;
            values.text = job.selectedText;
            const Letters letters = job.options.letters;
            auto clean = [letters](std::string_view part) {
                std::string cleaned(part);
                if (letters == Letters::Latin)
                    cleaned = SpellInLatin(cleaned);
                return FilterLetters(ReplaceNameChars(cleaned), letters);
            };
            const std::size_t tail = job.extension.size() + 1;
            name = ExpandNamePattern(job.pattern, values, clean, tail < kMaxNameBytes ? kMaxNameBytes - tail : 0);
            // A token with nothing to say leaves no double space ("{n} {author} - {text}" without an author).
            std::string single;
            for (char c : TrimSpaces(name))
                if (c != ' ' || single.empty() || single.back() != ' ')
                    single += c;
            name = std::move(single);
        });
    }

    std::string intermediate, destination;
    steps.step(310, [&] {
        // A copy is never hidden: leading dots go, and a text with nothing else, or nothing but spaces and dots,
        // keeps the file's own name.
        std::string visible = OnlySpacesAndDots(name) ? std::string() : DropLeadingDots(name);
        intermediate = visible.empty() ? job.path : job.folderPart + "/" + visible + "." + job.extension;
    });
    steps.step(312, [&] {
        std::string file = FileNameOf(intermediate);
        std::string visible = DropLeadingDots(file);
        if (visible.empty()) // a name made only of dots
            visible = "_" + file;
        destination =
            (job.copyFolder.empty() ? job.options.outputFolder : job.copyFolder) + "/" + WindowsSafeName(visible);
    });
    steps.step(314, [&] { destination = TidyPath(destination); });
    return destination;
}

// The copy's folder and the ones above it up to the output folder, made as `mkdir -p` makes them.
void MakeCopyFolder(const PreparedRename& job) {
    std::string root = TidyPath(job.options.outputFolder);
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    if (job.copyFolder.size() <= root.size() || job.copyFolder.compare(0, root.size(), root) != 0)
        return;
    std::size_t at = root.size();
    while (at < job.copyFolder.size()) {
        std::size_t next = job.copyFolder.find('/', at + 1);
        if (next == std::string::npos)
            next = job.copyFolder.size();
        std::string folder = job.copyFolder.substr(0, next);
        at = next;
        if (::mkdir(folder.c_str(), 0777) == 0)
            continue;
        const int err = errno;
        struct stat st {};
        if (err == EEXIST && ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            continue;
        if (err == ENAMETOOLONG)
            Fail(FailureKind::PathTooLong,
                 "The folder " + folder + " is too long a path for the output folder's file system");
        if (err == EEXIST)
            Fail(FailureKind::Io, "Cannot make the folder " + folder + ": a file of that name is in the way");
        throw StepFailed{SystemFailure("Cannot make the folder " + folder, err)};
    }
}

// The date of a time as YYYY-MM-DD in the local time zone.
std::string LocalDate(std::time_t t) {
    std::tm local{};
    if (!::localtime_r(&t, &local))
        return {};
    char text[16];
    return std::strftime(text, sizeof text, "%Y-%m-%d", &local) ? std::string(text) : std::string();
}

// A file that already sits, byte for byte, under the name the copy would get (or one of its first numbered forms):
// found before the working copy is made, so that a rerun on a full disk does not fail for copies already made.
// Only a few names are looked at: the placing walk remains the judge for the rest.
std::string CopyAlreadyThere(const PreparedRename& job) {
    std::vector<StepProblem> ignored;
    Steps quiet(ignored);
    const std::string destination = Destination(quiet, job);
    if (!ignored.empty() || !job.source)
        return {};
    const auto size = job.source->status().st_size;
    for (int k = 1; k <= 8; ++k) {
        std::string candidate = CandidateName(destination, k);
        struct stat st {};
        if (::lstat(candidate.c_str(), &st) != 0)
            return {}; // a free name: the copy is needed
        if (!S_ISREG(st.st_mode) || st.st_size != size)
            continue;
        auto same = SameBytes(job.path, candidate);
        if (same && same.value())
            return candidate;
    }
    return {};
}

// Only a file that gave a name is copied; the copy is made from the descriptor the text was read from. The
// file's date is taken from the same descriptor.
void MakeCopyIfNamed(Steps& steps, PreparedRename& job, const RenameContext& context, bool makeCopy) {
    if (job.source)
        job.values.modified = LocalDate(job.source->status().st_mtime);
    if (!makeCopy || job.selectedText.empty())
        return;
    job.alreadyThere = CopyAlreadyThere(job);
    if (!job.alreadyThere.empty())
        return;
    steps.step(114, [&] {
        MakeCopyFolder(job);
        auto copy = WorkingCopy::create(job.copyFolder, job.source ? job.source->copyMode() : 0600);
        if (!copy && copy.failure().systemError == ENAMETOOLONG)
            Fail(FailureKind::PathTooLong,
                 "The folder " + job.copyFolder + " is too long a path for the output folder's file system");
        job.workingCopy = Take(std::move(copy));
    });
    steps.step(116, [&] {
        if (!job.workingCopy)
            Fail(FailureKind::Unexpected, "There is no working copy to copy the file into");
        if (!job.source)
            Fail(FailureKind::NotOpen, "The file is not open");
        Check(job.workingCopy->fill(*job.source, context.cancel ? *context.cancel : NeverCancelled(),
                                    context.diskFullAfter, true));
        // What the run journal keeps, so that an undo removes only copies nobody changed since.
        job.copyFingerprint = Take(job.workingCopy->fingerprint());
    });
}

} // namespace

std::string CopyFolderOf(const QueuedFile& file, const RunOptions& options) {
    namespace fs = std::filesystem;
    if (!options.keepTree || file.addedFolder.empty())
        return options.outputFolder;
    std::error_code error;
    fs::path added = fs::absolute(fs::path(file.addedFolder), error).lexically_normal();
    fs::path folder = fs::absolute(fs::path(file.path), error).lexically_normal().parent_path();
    if (error)
        return options.outputFolder;
    if (!added.has_filename()) // "Courses/" reads as "Courses"
        added = added.parent_path();
    fs::path relative = folder.lexically_relative(added.parent_path());
    if (relative.empty() || relative == "." || *relative.begin() == "..")
        return options.outputFolder;
    return TidyPath(options.outputFolder + "/" + relative.string());
}

std::string FirstChoiceDestination(const PreparedRename& prepared) {
    if (prepared.selectedText.empty())
        return {};
    std::vector<StepProblem> problems;
    Steps quiet(problems);
    std::string destination = Destination(quiet, prepared);
    return problems.empty() ? destination : std::string();
}

PreparedRename PrepareRename(const QueuedFile& file, const RenameContext& context, bool makeCopy) {
    PreparedRename job;
    Steps steps(job.problems);
    const std::string& path = file.path;
    job.path = path;
    job.options = context.options;
    const RunOptions& o = job.options;

    steps.step(100, [&] { job.extension = ExtensionOf(path); });
    steps.step(104, [&] { job.folderPart = FolderPartOf(path); });
    steps.step(106, [&] {
        job.copyFolder = CopyFolderOf(file, o);
        job.pattern = Take(ParseNamePattern(o.pattern));
        std::string name = FileNameOf(path);
        job.values.name = job.extension.empty() ? name : name.substr(0, name.size() - job.extension.size() - 1);
        std::string folder = job.folderPart;
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        job.values.folder = FileNameOf(folder);
        job.values.number = QueueNumber(file.number, file.queueSize);
    });

    if (file.typedName) {
        // The user's own name: nothing of the deck is needed but its bytes.
        steps.step(122, [&] {
            job.source = Take(SourceFile::open(path));
            if (!job.source->regular())
                throw StepFailed{NotAPresentation()};
        });
        job.selectedText = TrimSpaces(*file.typedName);
        job.from = "typed";
        job.edited = true;
        MakeCopyIfNamed(steps, job, context, makeCopy);
        return job;
    }

    std::unique_ptr<PresentationApp> app;
    std::unique_ptr<Presentation> pres;
    steps.step(118, [&] {
        if (!context.appFactory || !*context.appFactory)
            Fail(FailureKind::Unexpected, "The presentation application cannot be created");
        app = Take((*context.appFactory)());
    });
    steps.step(120, [&] {
        if (!app)
            Fail(FailureKind::Unexpected, "The presentation application is not available");
    });
    steps.step(122, [&] {
        if (!app)
            Fail(FailureKind::Unexpected, "The presentation application is not available");
        // Opened once: the readers read this descriptor and the working copy is filled from it. A small deck that
        // may be copied is read whole at once, and both take its bytes from memory; one only read for its words
        // is read no further than they need.
        job.source = Take(SourceFile::open(path, makeCopy ? kReadWholeUpTo : 0));
        if (!job.source->regular())
            throw StepFailed{NotAPresentation()};
        pres = Take(app->open(job.source->fd(), path, job.source->whole()));
    });

    std::string gathered;
    std::string from;
    auto slide = [](int n) { return "slide " + std::to_string(n); };
    int chosen = 1; // the slide the place is on, for looking further; 0 when it does not exist
    switch (o.mode) {
    case RenameMode::FirstSlide:
        GatherSlide(
            steps, 128, pres, [] { return 1; }, gathered, o.lookInside);
        SelectWords(steps, 138, gathered, o);
        from = slide(1);
        break;
    case RenameMode::Header:
        steps.step(154, [&] { gathered = Take(Open(pres).headerText()); });
        SelectWords(steps, 156, gathered, o);
        from = "header";
        break;
    case RenameMode::Footer:
        steps.step(172, [&] { gathered = Take(Open(pres).footerText()); });
        SelectWords(steps, 174, gathered, o);
        from = "footer";
        break;
    case RenameMode::Slide2:
        chosen = 0;
        if (HasSlide(steps, 190, pres, 2)) {
            GatherSlide(
                steps, 192, pres, [] { return 2; }, gathered, o.lookInside);
            SelectWords(steps, 202, gathered, o);
            from = slide(2);
            chosen = 2;
        }
        break;
    case RenameMode::LastSlide: {
        // The last slide's number is read again at every access, as the slide collection is asked each time.
        int lastRead = 0;
        auto last = [&] { return lastRead = Take(Open(pres).slideCount()); };
        GatherSlide(steps, 218, pres, last, gathered, o.lookInside);
        SelectWords(steps, 228, gathered, o);
        from = slide(lastRead);
        chosen = lastRead;
        break;
    }
    case RenameMode::SlideY:
        chosen = 0;
        if (HasSlide(steps, 244, pres, o.slide)) {
            GatherSlide(
                steps, 246, pres, [&] { return o.slide; }, gathered, o.lookInside);
            SelectWords(steps, 256, gathered, o);
            from = slide(o.slide);
            chosen = o.slide;
        }
        break;
    case RenameMode::Title:
        steps.step(262, [&] {
            SlideDescription first = Take(Open(pres).describeSlide(1));
            RecordShapeFailures(steps, 264, first.items);
            gathered = TitleOf(first);
        });
        SelectWords(steps, 266, gathered, o);
        from = slide(1) + " title";
        break;
    }

    steps.step(270, [&] { job.selectedText = TrimSpaces(gathered); });
    // The deck's own values, read only for a pattern that shows them; one that cannot be read is left empty.
    if (pres && (job.pattern.uses(NamePattern::Token::Created) || job.pattern.uses(NamePattern::Token::Author))) {
        if (auto properties = pres->documentProperties()) {
            job.values.created = OnOneLine(properties.value().created);
            job.values.author = OnOneLine(properties.value().author);
        }
    }
    if (pres && job.pattern.uses(NamePattern::Token::Slides))
        if (auto count = pres->slideCount())
            job.values.slides = std::to_string(count.value());
    if (!job.selectedText.empty())
        job.from = std::move(from);
    // A place whose words give no name: the option looks further.
    if (o.lookFurther && pres && !NamingWords(job.selectedText, o))
        steps.step(276, [&] {
            if (auto found = LookFurther(*pres, o, chosen)) {
                job.selectedText = std::move(found->first);
                job.from = std::move(found->second);
            }
        });
    steps.step(272, [&] { Open(pres).close(); });
    steps.step(274, [&] {
        if (!app)
            Fail(FailureKind::Unexpected, "The presentation application is not available");
        app->quit();
    });
    pres.reset();
    app.reset();

    MakeCopyIfNamed(steps, job, context, makeCopy);
    return job;
}

FileOutcome FinishRename(PreparedRename& job, PlacementMemo* memo, PlannedNames* planned) {
    FileOutcome outcome;
    outcome.source = job.path;
    outcome.text = job.selectedText;
    outcome.from = job.from;
    outcome.edited = job.edited;
    outcome.problems = std::move(job.problems);
    Steps steps(outcome.problems);

    // Any problem makes a file without a placed copy a failure, whatever the step that failed.
    auto done = [&](OutcomeKind kind) {
        bool placed = kind == OutcomeKind::Renamed || kind == OutcomeKind::AlreadyThere || kind == OutcomeKind::Planned;
        outcome.kind = !outcome.problems.empty() && !placed ? OutcomeKind::Failed : kind;
        return outcome;
    };

    if (job.selectedText.empty()) {
        job.workingCopy.reset();
        job.source.reset();
        return done(OutcomeKind::NoText);
    }

    const std::string destination = Destination(steps, job);

    if (!planned && !job.alreadyThere.empty() && job.source && job.source->unchanged()) {
        outcome.destination = job.alreadyThere;
        job.source.reset();
        return done(OutcomeKind::AlreadyThere);
    }

    OutcomeKind kind = OutcomeKind::NoText;
    bool placed = steps.step(316, [&] {
        if (!planned && !job.workingCopy)
            Fail(FailureKind::Unexpected, "There is no complete copy to place (the copy of the file failed)");
        Placement where = planned ? Take(PlanPlacement(job.path, destination, *planned, memo))
                                  : Take(PlaceWorkingCopy(*job.workingCopy, destination, memo));
        if (planned)
            planned->emplace(where.path, job.path);
        outcome.destination = where.path;
        kind = where.alreadyThere ? OutcomeKind::AlreadyThere : planned ? OutcomeKind::Planned : OutcomeKind::Renamed;
        if (!planned && !where.alreadyThere)
            outcome.copy = job.copyFingerprint;
    });
    steps.step(318, [&] {
        if (job.workingCopy)
            job.workingCopy->remove();
    });
    job.source.reset();
    return done(placed ? kind : OutcomeKind::Failed);
}

} // namespace deckwright
