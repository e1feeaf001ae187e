// Fuzz target: opens the input as a presentation (any format, recognised by content) and reads everything,
// shape by shape and slide by slide described whole.
#include "formats/open_presentation.h"
#include "memory_file.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    deckwright::UniqueFd fd = deckwright::fuzz::MemoryFileOf(data, size);
    if (!fd)
        return 0;
    // A run reads a small deck whole and its readers take the bytes from memory, a larger one from the file:
    // inputs of even length go the first way, odd ones the second.
    deckwright::HeldBytes whole;
    if (size % 2 == 0) {
        auto held = deckwright::HeldBytes::read(fd.get(), 0, size);
        if (!held)
            return 0;
        whole = held.value();
    }
    auto pres = deckwright::OpenPresentation(fd.get(), deckwright::NeverCancelled(), whole);
    if (pres) {
        auto& p = *pres.value();
        auto count = p.slideCount();
        int slides = count ? count.value() : 0;
        for (int n = 0; n <= slides + 1; ++n) {
            auto shapes = p.shapeCount(n);
            for (int i = 0; shapes && i <= shapes.value() + 1; ++i) {
                (void)p.hasTextFrame(n, i);
                (void)p.shapeText(n, i);
            }
        }
        (void)p.headerText();
        (void)p.footerText();
        // The whole descriptions, and the document's title, read every part a name may come from.
        for (int n = 0; n <= slides + 1; ++n)
            (void)p.describeSlide(n);
        (void)p.documentTitle();
        p.close();
        (void)p.describeSlide(1); // after close: a failure, never a crash
    }
    return 0;
}
