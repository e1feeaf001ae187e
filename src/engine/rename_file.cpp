// The numbered steps of the one-file rename; each failing step is recorded and the next one runs.
#include "engine/rename_file.h"

#include "base/paths.h"
#include "engine/slide_text.h"
#include "engine/text_rules.h"

#include <functional>
#include <map>
#include <new>
#include <optional>
#include <sys/stat.h>

namespace deckwright {

namespace {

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
    // The words were counted in the title's own script; they are spelt in Latin letters only now.
    std::string name = job.selectedText;
    if (job.options.letters == Letters::Latin)
        steps.step(280, [&] { name = SpellInLatin(name); });
    steps.step(282, [&] { name = ReplaceNameChars(name); });
    steps.step(306, [&] { name = FilterLetters(name, job.options.letters); });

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
        destination = job.options.outputFolder + "/" + WindowsSafeName(visible);
    });
    steps.step(314, [&] { destination = TidyPath(destination); });
    return destination;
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

} // namespace

PreparedRename PrepareRename(const std::string& path, const RenameContext& context, bool makeCopy) {
    PreparedRename job;
    Steps steps(job.problems);
    job.path = path;
    job.options = context.options;
    const RunOptions& o = job.options;

    steps.step(100, [&] { job.extension = ExtensionOf(path); });
    steps.step(104, [&] { job.folderPart = FolderPartOf(path); });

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
        // Opened once: the readers read this descriptor and the working copy is filled from it.
        job.source = Take(SourceFile::open(path));
        if (!job.source->regular())
            throw StepFailed{NotAPresentation()};
        pres = Take(app->open(job.source->fd(), path));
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

    // Only a file that gave a name is copied; the copy is made from the descriptor the text was read from.
    if (makeCopy && !job.selectedText.empty())
        job.alreadyThere = CopyAlreadyThere(job);
    if (makeCopy && !job.selectedText.empty() && job.alreadyThere.empty()) {
        steps.step(114, [&] {
            job.workingCopy = Take(WorkingCopy::create(o.outputFolder, job.source ? job.source->copyMode() : 0600));
        });
        steps.step(116, [&] {
            if (!job.workingCopy)
                Fail(FailureKind::Unexpected, "There is no working copy to copy the file into");
            if (!job.source)
                Fail(FailureKind::NotOpen, "The file is not open");
            Check(job.workingCopy->fill(*job.source, context.cancel ? *context.cancel : NeverCancelled(),
                                        context.diskFullAfter));
            // What the run journal keeps, so that an undo removes only copies nobody changed since.
            job.copyFingerprint = Take(FingerprintOf(job.workingCopy->fd()));
        });
    }
    return job;
}

FileOutcome FinishRename(PreparedRename& job, PlacementMemo* memo, PlannedNames* planned) {
    FileOutcome outcome;
    outcome.source = job.path;
    outcome.text = job.selectedText;
    outcome.from = job.from;
    outcome.problems = std::move(job.problems);
    Steps steps(outcome.problems);

    // Any problem makes a file without a placed copy a failure, whatever the step that failed.
    auto done = [&](OutcomeKind kind) {
        bool placed = kind == OutcomeKind::Renamed || kind == OutcomeKind::AlreadyThere;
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
        kind = where.alreadyThere ? OutcomeKind::AlreadyThere : OutcomeKind::Renamed;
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
