// The presentation contract every reader fulfils: slides, their top-level shapes and text, master header and footer,
// and the whole description of a slide (roles, positions, groups, tables, diagrams, charts, pictures, master text).
#pragma once

#include "base/result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace deckwright {

// What a placeholder shape stands for; None for a shape that is no placeholder.
enum class PlaceholderRole { None, Title, CenteredTitle, Subtitle, Body, Date, Footer, SlideNumber, Header, Other };

// One shape of a slide as it is drawn.
struct SlideItem {
    enum class Kind {
        Shape,   // an autoshape, text box or placeholder: `text` is its text frame's
        Group,   // `members` in drawing order
        Table,   // `cells` row by row
        Diagram, // SmartArt: `texts` in reading order
        Chart,   // `text` is the chart's title
        Picture, // `text` is its alternative text (description, else title)
        Other,   // anything else (connectors, OLE objects, media): no text
    };
    Kind kind = Kind::Shape;
    bool hasTextFrame = false; // a Shape that can hold text (as hasTextFrame says)
    std::string text;          // as shapeText gives it: paragraphs separated by CR, soft breaks as VT
    PlaceholderRole role = PlaceholderRole::None;
    // The top-left corner in the file's units (EMU for PresentationML and .ppt's master units as they are, 1/100 mm
    // for OpenDocument), group transforms applied; a placeholder without a position of its own takes its layout's,
    // then its master's. Absent when nothing gives one.
    std::optional<std::int64_t> top, left;
    std::vector<SlideItem> members;              // Group
    std::vector<std::vector<std::string>> cells; // Table: each row's cells, left to right
    std::vector<std::string> texts;              // Diagram
    std::optional<Failure> failure;              // this shape's text could not be read; the others could
};

// One slide as the readers see it.
struct SlideDescription {
    std::vector<SlideItem> items; // the top-level shapes in slide order
    // The shapes the slide shows from its layout and master that are no placeholders (a title or a company line
    // drawn on the master), with their positions; empty when the slide or its layout hides the master's shapes.
    std::vector<SlideItem> inherited;
};

// The document's own properties; each empty when the file has none.
struct DocumentProperties {
    std::string title;
    std::string author;  // the creator as the file names it
    std::string created; // the creation date as YYYY-MM-DD, in the time zone the file gives (UTC where it says so)

    bool operator==(const DocumentProperties&) const = default;
};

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

    // Slide n described whole. The default gives the top-level shapes of the shape-by-shape reads above, without
    // roles, positions or inner content; readers that know more override it.
    virtual Result<SlideDescription> describeSlide(int slide);
    // The document's title property (PresentationML docProps/core.xml dc:title, OpenDocument meta.xml dc:title,
    // .ppt the SummaryInformation title); empty when there is none.
    virtual Result<std::string> documentTitle() { return std::string(); }
    // The title, author and creation date (PresentationML docProps/core.xml, OpenDocument meta.xml, .ppt the
    // SummaryInformation stream). The default has the title only.
    virtual Result<DocumentProperties> documentProperties() {
        auto title = documentTitle();
        if (!title)
            return title.failure();
        return DocumentProperties{std::move(title).value(), {}, {}};
    }
};

// Shared by the readers: the shapes of one slide once read.
struct ShapeInfo {
    bool hasTextFrame = false;
    std::string text;
};

} // namespace deckwright
