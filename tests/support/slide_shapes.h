// Reads a slide's shapes as (has a text frame, text) pairs, for comparing readers' results in tests.
#pragma once

#include "formats/presentation.h"

#include <gtest/gtest.h>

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

} // namespace deckwright::test
