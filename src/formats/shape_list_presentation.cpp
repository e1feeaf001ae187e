// Index checks and the one-slide cache shared by the format readers.
#include "formats/shape_list_presentation.h"

#include <utility>

namespace deckwright {

namespace {
Failure notOpen() {
    return fail(FailureKind::NotOpen, "The presentation is not open");
}
} // namespace

Result<int> ShapeListPresentation::slideCount() {
    if (m_closed)
        return notOpen();
    return countSlides();
}

// A second count runs only after a miss, to word the message: slide 5 of 3 gives "Slide 5 does not
// exist (the presentation has 3 slides)"; zero slides gives NoSlides instead of MissingSlide.
Status ShapeListPresentation::check(int n) {
    if (m_closed)
        return notOpen();
    auto exists = hasSlide(n);
    if (!exists)
        return exists.failure();
    if (!exists.value()) {
        auto count = countSlides();
        if (!count)
            return count.failure();
        std::string has = count.value() == 0   ? "no slides"
                          : count.value() == 1 ? "1 slide"
                                               : std::to_string(count.value()) + " slides";
        return fail(count.value() == 0 ? FailureKind::NoSlides : FailureKind::MissingSlide,
                    "Slide " + std::to_string(n) + " does not exist (the presentation has " + has + ")");
    }
    return Status::success();
}

// One slide is cached; slide numbers start at 1, so 0 means nothing is cached. A hit skips check.
// The returned pointer lasts until another slide is read or close runs; a failed read leaves the
// old cache in place.
Result<const std::vector<ShapeInfo>*> ShapeListPresentation::slide(int n) {
    if (m_closed)
        return notOpen();
    if (n == m_cachedSlide && n != 0)
        return &m_cachedShapes;
    if (auto checked = check(n); !checked)
        return checked.failure();
    auto shapes = Guarded([&] { return readSlide(n); });
    if (!shapes)
        return shapes.failure();
    m_cachedShapes = std::move(shapes.value());
    m_cachedSlide = n;
    return &m_cachedShapes;
}

// The slide cache is not used here; only the overrides and the default reads run under Guarded.
Result<SlideDescription> ShapeListPresentation::describeSlide(int n) {
    if (auto checked = check(n); !checked)
        return checked.failure();
    return Guarded([&] { return describe(n); });
}

// The base version calls shapeCount, hasTextFrame and shapeText, which go through the slide cache.
Result<SlideDescription> ShapeListPresentation::describe(int n) {
    return Presentation::describeSlide(n);
}

// Routed through documentProperties so a reader that overrides readDocumentProperties gives the
// title too.
Result<std::string> ShapeListPresentation::documentTitle() {
    auto properties = documentProperties();
    if (!properties)
        return properties.failure();
    return std::move(properties.value().title);
}

Result<DocumentProperties> ShapeListPresentation::documentProperties() {
    if (m_closed)
        return notOpen();
    return Guarded([&] { return readDocumentProperties(); });
}

Result<bool> ShapeListPresentation::hasSlide(int n) {
    auto count = countSlides();
    if (!count)
        return count.failure();
    // Zero and negative numbers are out of range.
    return n >= 1 && n <= count.value();
}

Result<const ShapeInfo*> ShapeListPresentation::shape(int n, int i) {
    auto shapes = slide(n);
    if (!shapes)
        return shapes.failure();
    // Callers ask only for shapes within a slide's count: a fault of ours, not of the file.
    if (i < 1 || static_cast<std::size_t>(i) > shapes.value()->size())
        return fail(FailureKind::Unexpected,
                    "Shape " + std::to_string(i) + " of slide " + std::to_string(n) + " does not exist");
    // Shape numbers are 1-based, so shape i is element i - 1.
    return &(*shapes.value())[static_cast<std::size_t>(i - 1)];
}

Result<int> ShapeListPresentation::shapeCount(int n) {
    auto shapes = slide(n);
    if (!shapes)
        return shapes.failure();
    return static_cast<int>(shapes.value()->size());
}

Result<bool> ShapeListPresentation::hasTextFrame(int n, int i) {
    auto s = shape(n, i);
    if (!s)
        return s.failure();
    return s.value()->hasTextFrame;
}

Result<std::string> ShapeListPresentation::shapeText(int n, int i) {
    auto s = shape(n, i);
    if (!s)
        return s.failure();
    // Callers ask for text only where there is a text frame: a fault of ours too.
    if (!s.value()->hasTextFrame)
        return fail(FailureKind::Unexpected,
                    "Shape " + std::to_string(i) + " of slide " + std::to_string(n) + " has no text frame");
    return s.value()->text;
}

Result<std::string> ShapeListPresentation::headerText() {
    if (m_closed)
        return notOpen();
    return Guarded([&] { return readHeader(); });
}

Result<std::string> ShapeListPresentation::footerText() {
    if (m_closed)
        return notOpen();
    return Guarded([&] { return readFooter(); });
}

// Repeated calls do nothing; the cache is emptied before release so no shapes outlive the file.
void ShapeListPresentation::close() {
    if (m_closed)
        return;
    m_closed = true;
    m_cachedShapes.clear();
    m_cachedSlide = 0;
    release();
}

} // namespace deckwright
