// Reads a slide's shapes as (has a text frame, text) pairs, or a whole presentation's texts, for comparing readers'
// results in tests.
#pragma once

#include "formats/presentation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace deckwright::test {

struct Shape {
    bool frame;
    std::string text;
    bool operator==(const Shape&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Shape& s) {
    return os << (s.frame ? "frame:" : "none:") << s.text;
}

inline std::vector<Shape> ShapesOf(Presentation& p, int slide) {
    std::vector<Shape> out;
    auto count = p.shapeCount(slide);
    EXPECT_TRUE(count.ok()) << (count.ok() ? "" : count.error());
    for (int i = 1; count.ok() && i <= count.value(); ++i) {
        bool frame = p.hasTextFrame(slide, i).value();
        out.push_back({frame, frame ? p.shapeText(slide, i).value() : ""});
    }
    return out;
}

// Every text frame's text, slide by slide, then the header's and the footer's: what the renames can read. The
// first slides up to `atLeast` are read even when the count says there are fewer, as a rename of slide 1 would.
struct AllText {
    std::vector<std::string> frames;
    std::string header, footer;
};

inline Result<AllText> ReadAllText(Presentation& p, int atLeast = 0) {
    auto count = p.slideCount();
    if (!count)
        return count.failure();
    AllText all;
    for (int n = 1; n <= std::max(count.value(), atLeast); ++n) {
        auto shapes = p.shapeCount(n);
        if (!shapes)
            return shapes.failure();
        for (int i = 1; i <= shapes.value(); ++i) {
            auto frame = p.hasTextFrame(n, i);
            if (!frame)
                return frame.failure();
            if (!frame.value())
                continue;
            auto text = p.shapeText(n, i);
            if (!text)
                return text.failure();
            all.frames.push_back(std::move(text.value()));
        }
    }
    auto header = p.headerText();
    if (!header)
        return header.failure();
    auto footer = p.footerText();
    if (!footer)
        return footer.failure();
    all.header = std::move(header.value());
    all.footer = std::move(footer.value());
    return all;
}

} // namespace deckwright::test
