// The description of a slide as the shape-by-shape reads give it, for readers that know no more.
#include "formats/presentation.h"

namespace deckwright {

Result<SlideDescription> Presentation::describeSlide(int slide) {
    auto count = shapeCount(slide);
    if (!count)
        return count.failure();
    SlideDescription d;
    for (int i = 1; i <= count.value(); ++i) {
        SlideItem item;
        auto frame = hasTextFrame(slide, i);
        if (!frame) {
            item.failure = frame.failure();
        } else if ((item.hasTextFrame = frame.value())) {
            auto text = shapeText(slide, i);
            if (text)
                item.text = std::move(text.value());
            else
                item.failure = text.failure();
        }
        d.items.push_back(std::move(item));
    }
    return d;
}

} // namespace deckwright
