// Decks laid out as two kinds of real writers lay them out, for the benchmark workloads: a JavaScript generator
// of .pptx (one theme, a master with long text styles, a dozen layouts, notes, pictures, document properties,
// every part deflated) and LibreOffice Impress (.odp with long automatic styles before the first page).
#pragma once

#include <cstddef>
#include <random>
#include <string>

namespace deckwright::bench {

// Deck n of `slides` slides with a picture of pictureBytes on slide 1 (and a second, smaller one on every third
// deck); streamed puts each deflated part's sizes after its data, as JSZip's streaming mode does.
std::string JsGeneratorPptx(int n, int slides, std::size_t pictureBytes, bool streamed, std::mt19937& rng);

// Deck n of `pages` pages, with pictures of about pictureBytes together and a thumbnail.
std::string LibreOfficeOdp(int n, int pages, std::size_t pictureBytes, std::mt19937& rng);

} // namespace deckwright::bench
