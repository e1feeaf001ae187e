// The presentation contract every reader fulfils: slides, their top-level shapes and text, master header and footer.
#pragma once

#include "base/result.h"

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

// Shared by the readers: the shapes of one slide once read.
struct ShapeInfo {
    bool hasTextFrame = false;
    std::string text;
};

} // namespace deckwright
