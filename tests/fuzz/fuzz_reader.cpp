// Fuzz target: opens the input as a presentation (any format, recognised by content) and reads everything.
#include "engine/presentation.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A memory file keeps the input off the disk; the readers take it as a caller's descriptor.
    int fd = ::memfd_create("deckwright-fuzz", MFD_CLOEXEC);
    if (fd < 0)
        return 0;
    for (std::size_t done = 0; done < size;) {
        ssize_t n = ::write(fd, data + done, size - done);
        if (n <= 0) {
            ::close(fd);
            return 0;
        }
        done += static_cast<std::size_t>(n);
    }
    auto pres = deckwright::OpenPresentation(fd, "input");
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
        p.close();
    }
    ::close(fd);
    return 0;
}
