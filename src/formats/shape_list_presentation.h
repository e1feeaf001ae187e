// Base for readers that produce a slide's shapes all at once: index checks, a one-slide cache, close.
#pragma once

#include "formats/presentation.h"

#include <vector>

namespace deckwright {

class ShapeListPresentation : public Presentation {
public:
    Result<int> slideCount() final;
    Result<int> shapeCount(int slide) final;
    Result<bool> hasTextFrame(int slide, int shape) final;
    Result<std::string> shapeText(int slide, int shape) final;
    Result<std::string> headerText() final;
    Result<std::string> footerText() final;
    void close() final;
    // These run the checks of the reads above, then the reader's describe or readDocumentProperties; the title is
    // the properties' title.
    Result<SlideDescription> describeSlide(int slide) override;
    Result<std::string> documentTitle() override;
    Result<DocumentProperties> documentProperties() override;

protected:
    virtual Result<int> countSlides() = 0;
    // Whether slide n exists. By default the count tells; a reader that can tell without counting every slide
    // overrides it.
    virtual Result<bool> hasSlide(int n);
    // Top-level shapes of slide n (1 <= n <= countSlides()).
    virtual Result<std::vector<ShapeInfo>> readSlide(int n) = 0;
    virtual Result<std::string> readHeader() = 0;
    virtual Result<std::string> readFooter() = 0;
    // Frees what the reader holds; called once by close().
    virtual void release() = 0;
    // Slide n described whole (1 <= n <= countSlides()); by default what Presentation::describeSlide makes of the
    // shape-by-shape reads.
    virtual Result<SlideDescription> describe(int n);
    // The document's properties; a reader reads them once and keeps them.
    virtual Result<DocumentProperties> readDocumentProperties() { return DocumentProperties(); }

private:
    // Fails unless the presentation is open and slide n exists.
    Status check(int n);
    Result<const std::vector<ShapeInfo>*> slide(int n);
    Result<const ShapeInfo*> shape(int n, int i);

    bool m_closed = false;
    int m_cachedSlide = 0;
    std::vector<ShapeInfo> m_cachedShapes;
};

} // namespace deckwright
