// What a described slide offers a name: its title, the text inside its groups, tables and diagrams, its pictures'
// alternative text, the text its master shows; and which document titles are only an application's default.
#pragma once

#include "formats/presentation.h"

#include <string>
#include <string_view>
#include <vector>

namespace deckwright {

// The slide's title: the first title or centred-title placeholder holding text (inside groups too); else, of the
// shapes holding text (inside groups, not in tables, diagrams or charts, and no date, footer or slide-number
// placeholder), the one whose top edge is highest, then the left-most, then the earlier. Empty when none.
std::string TitleOf(const SlideDescription& slide);

// Every text of the slide in slide order, groups depth first: shapes' text frames, each table cell row by row,
// each diagram text, each chart's title. Pictures' alternative text is not among them.
std::vector<std::string> InsideTexts(const SlideDescription& slide);
// The pictures' alternative texts, in slide order (inside groups too).
std::vector<std::string> PictureTexts(const SlideDescription& slide);
// The texts the slide shows from its layout and master, the top-most first.
std::vector<std::string> MasterTexts(const SlideDescription& slide);

// Paragraph and line breaks (CR, LF, VT, tab) as single spaces, so that a two-line title reads as one line.
std::string OnOneLine(std::string_view text);

// Whether a document title is one that a presentation program puts there by itself ("Presentation1",
// "PowerPoint-Präsentation", "Презентация PowerPoint"...): compared ignoring case, a trailing number ignored.
bool IsDefaultDocumentTitle(std::string_view title);

} // namespace deckwright
