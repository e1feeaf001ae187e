// The presentation contract: open by path, slides, their top-level shapes and text, master header and footer.
#pragma once

#include "engine/result.h"

#include <functional>
#include <memory>
#include <string>

namespace deckwright {

// One open presentation. Indices are 1-based; every read may fail with a description.
class Presentation {
public:
    virtual ~Presentation() = default;

    virtual Result<int> slideCount() = 0;
    // Number of top-level shapes of slide n.
    virtual Result<int> shapeCount(int slide) = 0;
    // Whether shape i of slide n can hold text (autoshapes, text boxes, placeholders, even when empty).
    virtual Result<bool> hasTextFrame(int slide, int shape) = 0;
    // UTF-8 text of the shape's text frame: paragraphs separated by CR (13), soft breaks as VT (11).
    virtual Result<std::string> shapeText(int slide, int shape) = 0;
    // The slide master's header text (the notes master's where the slide master has none) and footer text.
    virtual Result<std::string> headerText() = 0;
    virtual Result<std::string> footerText() = 0;
    // Releases the file; later reads fail.
    virtual void close() = 0;
};

// The presentation application: opens presentations of every supported format.
class PresentationApp {
public:
    virtual ~PresentationApp() = default;
    virtual Result<std::unique_ptr<Presentation>> open(const std::string& path) = 0;
    // Opens the file behind fd, which the caller keeps open and owns; path only names it (see the
    // descriptor form of OpenPresentation). Applications that cannot read from a descriptor open the path.
    virtual Result<std::unique_ptr<Presentation>> open(int fd, const std::string& path) {
        (void)fd;
        return open(path);
    }
    // Ends the application; nothing is open afterwards.
    virtual void quit() {}
};

// Creates the application object (the rename steps and the start-up check ask for it).
using PresentationAppFactory = std::function<Result<std::unique_ptr<PresentationApp>>()>;

// The built-in readers, recognising the format by content.
std::unique_ptr<PresentationApp> CreateBuiltInPresentationApp();
PresentationAppFactory BuiltInPresentationAppFactory();

// Opens a presentation with the built-in readers.
Result<std::unique_ptr<Presentation>> OpenPresentation(const std::string& path);
// The same from a descriptor open for reading that stays the caller's: the presentation holds a duplicate
// of it, so the caller may close fd at any time, and the file is never opened again by path. The duplicate
// shares the file offset: copy from fd with positioned calls (pread, copy_file_range with offsets).
Result<std::unique_ptr<Presentation>> OpenPresentation(int fd, const std::string& path);

// Shared by the readers: the shapes of one slide once read.
struct ShapeInfo {
    bool hasTextFrame = false;
    std::string text;
};

} // namespace deckwright
