// The numbered steps of the one-file rename; each failing step is reported and the next one runs.
#include "engine/rename_file.h"

#include "base/paths.h"
#include "engine/text_rules.h"

#include <optional>

namespace deckwright {

namespace {

template <class T>
T Take(Result<T>&& r) {
    if (!r)
        throw StepFailure(r.error());
    return std::move(r).value();
}

Presentation& Open(const std::unique_ptr<Presentation>& p) {
    if (!p)
        throw StepFailure("The presentation is not open");
    return *p;
}

// Gathers the text frames of one slide: base is the loop-bound step, the shape steps follow it.
void GatherSlide(StepGuard& guard, int base, const std::unique_ptr<Presentation>& pres,
                 const std::function<int()>& slideNumber, std::string& gathered) {
    int count = 0;
    if (!guard.step(base, [&] { count = Take(Open(pres).shapeCount(slideNumber())); }))
        return; // the bound could not be read: the loop is not entered
    for (int i = 1; i <= count; ++i) {
        bool hasFrame = false;
        if (!guard.step(base + 2, [&] { hasFrame = Take(Open(pres).hasTextFrame(slideNumber(), i)); }))
            continue;
        if (!hasFrame)
            continue;
        std::optional<std::string> text;
        if (!guard.step(base + 4, [&] { text = Take(Open(pres).shapeText(slideNumber(), i)); }))
            continue;
        guard.step(base + 6, [&] {
            gathered += FlattenShapeText(*text);
            gathered += ' ';
        });
    }
}

// Keeps the first x words of the gathered text: base is the split step, six steps in all.
void SelectWords(StepGuard& guard, int base, std::string& gathered, int x) {
    gathered = TakeFirstWords(gathered, x, &guard, base);
}

// Keeps each report for the file's outcome and passes it on to the caller's sink as it arises.
class CollectingSink : public ReportSink {
public:
    CollectingSink(std::vector<ErrorReport>& into, ReportSink* forward) : m_into(into), m_forward(forward) {}
    void report(const ErrorReport& r) override {
        m_into.push_back(r);
        if (m_forward)
            m_forward->report(r);
    }

private:
    std::vector<ErrorReport>& m_into;
    ReportSink* m_forward;
};

} // namespace

PreparedRename PrepareRename(const std::string& path, const std::string& outputFolder, int x, int y,
                             const RenameEnvironment& env, bool makeCopy) {
    PreparedRename job;
    CollectingSink sink(job.reports, env.sink);
    StepGuard guard(location::kRenameFile, sink);
    job.path = path;
    job.outputFolder = outputFolder;

    guard.step(100, [&] { job.extension = ExtensionOf(path); });
    guard.step(104, [&] { job.folderPart = FolderPartOf(path); });

    std::unique_ptr<PresentationApp> app;
    std::unique_ptr<Presentation> pres;
    guard.step(118, [&] {
        if (!env.appFactory)
            throw StepFailure("The presentation application cannot be created");
        app = Take(env.appFactory());
    });
    guard.step(120, [&] {
        if (!app)
            throw StepFailure("The presentation application is not available");
    });
    guard.step(122, [&] {
        if (!app)
            throw StepFailure("The presentation application is not available");
        // Opened once: the readers read this descriptor and the working copy is filled from it.
        job.source = Take(SourceFile::open(path));
        if (!job.source->regular())
            throw StepFailure(NotAPresentation().description);
        pres = Take(app->open(job.source->fd(), path));
    });

    std::string gathered;
    guard.step(124, [&] { gathered.clear(); });

    // The mode is read here, not at the start of the run, so a change between files takes effect.
    std::optional<RenameMode> mode;
    guard.step(126, [&] {
        mode = RenameModeFromText(env.modeText ? env.modeText() : RenameModeText(RenameMode::FirstSlide));
    });
    auto modeIs = [&](RenameMode m) { return mode && *mode == m; };

    if (modeIs(RenameMode::FirstSlide)) {
        GatherSlide(
            guard, 128, pres, [] { return 1; }, gathered);
        SelectWords(guard, 138, gathered, x);
    } else if (modeIs(RenameMode::Header)) {
        guard.step(154, [&] { gathered = Take(Open(pres).headerText()); });
        SelectWords(guard, 156, gathered, x);
    } else if (modeIs(RenameMode::Footer)) {
        guard.step(172, [&] { gathered = Take(Open(pres).footerText()); });
        SelectWords(guard, 174, gathered, x);
    } else if (modeIs(RenameMode::Slide2)) {
        bool exists = false;
        guard.step(190, [&] { exists = Take(Open(pres).slideCount()) >= 2; });
        if (exists) {
            GatherSlide(
                guard, 192, pres, [] { return 2; }, gathered);
            SelectWords(guard, 202, gathered, x);
        }
    } else if (modeIs(RenameMode::LastSlide)) {
        // The last slide's number is read again at every access, as the slide collection is asked each time.
        auto last = [&] { return Take(Open(pres).slideCount()); };
        GatherSlide(guard, 218, pres, last, gathered);
        SelectWords(guard, 228, gathered, x);
    } else if (modeIs(RenameMode::SlideY)) {
        bool exists = false;
        guard.step(244, [&] { exists = Take(Open(pres).slideCount()) >= y; });
        if (exists) {
            GatherSlide(
                guard, 246, pres, [y] { return y; }, gathered);
            SelectWords(guard, 256, gathered, x);
        }
    }

    guard.step(270, [&] { job.selectedText = TrimSpaces(gathered); });
    guard.step(272, [&] { Open(pres).close(); });
    guard.step(274, [&] {
        if (!app)
            throw StepFailure("The presentation application is not available");
        app->quit();
    });
    guard.step(276, [&] { pres.reset(); });
    guard.step(278, [&] { app.reset(); });

    // Only a file that gave a name is copied; the copy is made from the descriptor the text was read from.
    if (makeCopy && !job.selectedText.empty()) {
        guard.step(114, [&] { job.workingCopy = Take(WorkingCopy::create(outputFolder)); });
        guard.step(116, [&] {
            if (!job.workingCopy)
                throw StepFailure("There is no working copy to copy the file into");
            if (!job.source)
                throw StepFailure("The file is not open");
            Status filled = job.workingCopy->fill(*job.source);
            if (!filled)
                throw StepFailure(filled.error());
        });
    }
    return job;
}

FileOutcome FinishRename(PreparedRename& job, const RenameEnvironment& env, PlannedNames* planned) {
    FileOutcome outcome;
    outcome.source = job.path;
    outcome.text = job.selectedText;
    outcome.reports = job.reports;
    CollectingSink sink(outcome.reports, env.sink);
    StepGuard guard(location::kRenameFile, sink);

    // Any report makes a file without a placed copy a failure, whatever the step that failed.
    auto done = [&](OutcomeKind kind) {
        bool placed = kind == OutcomeKind::Renamed || kind == OutcomeKind::AlreadyThere;
        outcome.kind = !outcome.reports.empty() && !placed ? OutcomeKind::Failed : kind;
        return outcome;
    };

    bool go = false;
    guard.step(280, [&] { go = !job.selectedText.empty(); });
    if (!go) {
        job.workingCopy.reset();
        job.source.reset();
        return done(OutcomeKind::NoText);
    }

    std::string name = CleanSelectedText(job.selectedText, env.keepLetters, &guard);

    // The working copy's path needs no recomputing (308): it is held by the job.
    std::string intermediate, destination;
    guard.step(310, [&] {
        // A copy is never hidden: leading dots go, and a text with nothing else keeps the file's own name.
        std::string visible = DropLeadingDots(name);
        intermediate = visible.empty() ? job.path : job.folderPart + "/" + visible + "." + job.extension;
    });
    guard.step(312, [&] {
        std::string file = FileNameOf(intermediate);
        std::string visible = DropLeadingDots(file);
        if (visible.empty()) // a name made only of dots
            visible = "_" + file;
        // Placement shortens the name where it is too long for the file system.
        destination = job.outputFolder + "/" + visible;
    });
    guard.step(314, [&] { destination = TidyPath(destination); });

    OutcomeKind kind = OutcomeKind::NoText;
    bool placed = guard.step(316, [&] {
        if (!planned && !job.workingCopy)
            throw StepFailure("There is no complete copy to place (the copy of the file failed)");
        Placement where = planned ? Take(PlanPlacement(job.path, destination, *planned, env.placements))
                                  : Take(PlaceWorkingCopy(*job.workingCopy, destination, env.placements));
        if (planned)
            planned->emplace(where.path, job.path);
        outcome.destination = where.path;
        kind = where.alreadyThere ? OutcomeKind::AlreadyThere : OutcomeKind::Renamed;
    });
    guard.step(318, [&] {
        if (job.workingCopy)
            job.workingCopy->remove();
    });
    job.source.reset();
    return done(placed ? kind : OutcomeKind::Failed);
}

FileOutcome RenameFile(const std::string& path, const std::string& outputFolder, int x, int y,
                       const RenameEnvironment& env) {
    PreparedRename job = PrepareRename(path, outputFolder, x, y, env, true);
    return FinishRename(job, env);
}

} // namespace deckwright
