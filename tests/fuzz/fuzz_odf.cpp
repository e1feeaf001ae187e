// Fuzz target: the input as a flat OpenDocument presentation, straight into the streaming parser, read in one of
// three orders (picked by the input's size) so that early stops, re-parses and the styles all get exercised.
#include "formats/odp/odp_presentation.h"
#include "memory_file.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace {

void ReadSlide(deckwright::Presentation& p, int n) {
    auto shapes = p.shapeCount(n);
    for (int i = 1; shapes && i <= shapes.value(); ++i) {
        (void)p.hasTextFrame(n, i);
        (void)p.shapeText(n, i);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    deckwright::UniqueFd fd = deckwright::fuzz::MemoryFileOf(data, size);
    if (!fd)
        return 0;
    auto opened = deckwright::OpenFlatOdpPresentation(std::move(fd));
    if (!opened)
        return 0;
    deckwright::Presentation& p = *opened.value();
    switch (size % 3) {
    case 0: // first slide, then the places that read the rest
        ReadSlide(p, 1);
        (void)p.footerText();
        (void)p.headerText();
        break;
    case 1: { // the count, the last slide, then an earlier one that is read again
        auto count = p.slideCount();
        if (count) {
            ReadSlide(p, count.value());
            ReadSlide(p, 2);
        }
        break;
    }
    default: // header and footer first, then every slide
        (void)p.headerText();
        (void)p.footerText();
        for (int n = 1; n <= 8; ++n)
            ReadSlide(p, n);
        break;
    }
    p.close();
    return 0;
}
