// Titles, inner texts and master texts of a described slide, and the document titles programs write by default.
#include "engine/slide_text.h"

#include "base/utf8.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

namespace deckwright {

namespace {

// Only ASCII white space counts as empty here, so a text made only of no-break spaces still counts
// as text.
bool HasText(const std::string& text) {
    return text.find_first_not_of(" \t\r\n\v") != std::string::npos;
}

// Visits every item depth first, group members in their place.
void ForEach(const std::vector<SlideItem>& items, const std::function<void(const SlideItem&)>& visit) {
    // Pre-order: a group is visited before its members, and its members before the group's next
    // sibling, which keeps slide order for every caller that collects texts.
    for (const auto& item : items) {
        visit(item);
        if (item.kind == SlideItem::Kind::Group)
            ForEach(item.members, visit);
    }
}

bool IsTitleRole(PlaceholderRole role) {
    return role == PlaceholderRole::Title || role == PlaceholderRole::CenteredTitle;
}

// Placeholders that carry a slide's furniture, not its content.
bool IsFurniture(PlaceholderRole role) {
    return role == PlaceholderRole::Date || role == PlaceholderRole::Footer || role == PlaceholderRole::SlideNumber ||
           role == PlaceholderRole::Header;
}

// The top-most of the candidates, then the left-most, then the earlier; a shape without a position comes after
// those that have one.
const SlideItem* TopMost(const std::vector<const SlideItem*>& candidates) {
    const SlideItem* best = nullptr;
    // Items without a position get the largest key, so they sort after positioned ones; the pair
    // compares top first, then left. Example: tops 100 and 100 with lefts 50 and 20 pick the
    // second; a top of 100 against no top picks the first.
    auto key = [](const SlideItem* i) {
        constexpr auto none = std::numeric_limits<std::int64_t>::max();
        return std::pair(i->top.value_or(none), i->left.value_or(none));
    };
    // Strict less-than keeps the earlier candidate on a full tie; an empty list returns null.
    for (const SlideItem* c : candidates)
        if (!best || key(c) < key(best))
            best = c;
    return best;
}

} // namespace

// Byte-wise replacement cannot split a multi-byte UTF-8 character, whose bytes are all 0x80 or
// above; CR LF becomes two spaces, not one.
std::string OnOneLine(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '\r' || c == '\n' || c == '\v' || c == '\t')
            c = ' ';
    return out;
}

std::string TitleOf(const SlideDescription& slide) {
    const SlideItem* title = nullptr;
    std::vector<const SlideItem*> texts;
    // The stored pointers stay valid because they point into the slide, held by const reference
    // for the whole call.
    ForEach(slide.items, [&](const SlideItem& item) {
        if (item.kind != SlideItem::Kind::Shape || !item.hasTextFrame || !HasText(item.text))
            return;
        // Only the first title placeholder in depth-first order is kept. A title shape is still
        // added to texts, which only matters when no title was found.
        if (!title && IsTitleRole(item.role))
            title = &item;
        // Furniture is left out of the fallback only; tables, diagrams and charts never get here
        // because only Shape items pass the first test.
        if (!IsFurniture(item.role))
            texts.push_back(&item);
    });
    if (!title)
        title = TopMost(texts);
    // No candidate at all gives an empty string.
    return title ? OnOneLine(title->text) : std::string();
}

std::vector<std::string> InsideTexts(const SlideDescription& slide) {
    std::vector<std::string> out;
    auto add = [&](const std::string& t) {
        if (HasText(t))
            out.push_back(t);
    };
    // Each kind adds its own text fields; a Group adds nothing itself, because ForEach already
    // visits its members.
    ForEach(slide.items, [&](const SlideItem& item) {
        switch (item.kind) {
        case SlideItem::Kind::Shape:
            // A shape without a text frame contributes nothing, whatever its text field holds.
            if (item.hasTextFrame)
                add(item.text);
            break;
        case SlideItem::Kind::Table:
            for (const auto& row : item.cells)
                for (const auto& cell : row)
                    add(cell);
            break;
        case SlideItem::Kind::Diagram:
            for (const auto& t : item.texts)
                add(t);
            break;
        // A chart adds its single text field, with no text-frame check.
        case SlideItem::Kind::Chart:
            add(item.text);
            break;
        // Picture text is gathered by PictureTexts instead.
        case SlideItem::Kind::Group:
        case SlideItem::Kind::Picture:
        case SlideItem::Kind::Other:
            break;
        }
    });
    return out;
}

std::vector<std::string> PictureTexts(const SlideDescription& slide) {
    std::vector<std::string> out;
    ForEach(slide.items, [&](const SlideItem& item) {
        if (item.kind == SlideItem::Kind::Picture && HasText(item.text))
            out.push_back(item.text);
    });
    return out;
}

std::vector<std::string> MasterTexts(const SlideDescription& slide) {
    std::vector<const SlideItem*> texts;
    // Only the inherited items are searched, never the slide's own.
    ForEach(slide.inherited, [&](const SlideItem& item) {
        if (item.kind == SlideItem::Kind::Shape && item.hasTextFrame && HasText(item.text))
            texts.push_back(&item);
    });
    std::vector<std::string> out;
    // Repeated TopMost: each round takes the top-most remaining item and removes it, so ties keep
    // their depth-first order; the work grows with the square of the count.
    while (!texts.empty()) {
        const SlideItem* next = TopMost(texts);
        out.push_back(next->text);
        // find locates the very pointer TopMost returned, so exactly that entry goes even when two
        // items hold equal text.
        texts.erase(std::find(texts.begin(), texts.end(), next));
    }
    return out;
}

bool IsDefaultDocumentTitle(std::string_view title) {
    // What presentation programs name a new presentation, in the languages of most of their users.
    static constexpr std::string_view kDefaults[] = {
        "PowerPoint Presentation",
        "Presentation",
        "Slide",
        "Untitled",
        "Untitled presentation",
        "Untitled Presentation",
        "Title",
        "PowerPoint-Präsentation",
        "Präsentation",
        "Unbenannt",
        "Présentation PowerPoint",
        "Présentation",
        "Sans titre",
        "Presentación de PowerPoint",
        "Presentación",
        "Sin título",
        "Apresentação do PowerPoint",
        "Apresentação",
        "Sem título",
        "Presentazione di PowerPoint",
        "Presentazione standard di PowerPoint",
        "Presentazione",
        "Senza titolo",
        "PowerPoint-presentatie",
        "Presentatie",
        "Naamloos",
        "Prezentacja programu PowerPoint",
        "Prezentacja",
        "Bez tytułu",
        "Презентация PowerPoint",
        "Презентация",
        "Без названия",
        "PowerPoint 演示文稿",
        "演示文稿",
        "PowerPoint 簡報",
        "簡報",
        "無題",
        "PowerPoint プレゼンテーション",
        "プレゼンテーション",
        "PowerPoint 프레젠테이션",
        "프레젠테이션",
        "제목 없음",
    };
    // Case folded by ICU, so that "präsentation" and "ПРЕЗЕНТАЦИЯ" match too.
    auto fold = [](std::string_view s) {
        // Trimming and folding work on UTF-16, so non-ASCII letters fold too; the result goes back
        // to UTF-8 for a plain byte comparison.
        icu::UnicodeString u =
            icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<std::int32_t>(s.size())));
        u.trim();
        u.foldCase();
        std::string out;
        u.toUTF8String(out);
        return out;
    };
    // Example: "Presentation 12" folds to "presentation 12", loses "12" and then the space, and
    // matches "Presentation".
    std::string t = fold(title);
    // A trailing number, with or without a space before it, is the program's count of new presentations.
    std::size_t end = t.find_last_not_of("0123456789");
    // A title made only of digits keeps them, because find_last_not_of gives npos: "123" stays
    // "123" and is not a default.
    if (end != std::string::npos && end + 1 < t.size()) {
        t.resize(end + 1);
        while (!t.empty() && t.back() == ' ')
            t.pop_back();
    }
    // An empty or all-white-space title counts as a default.
    if (t.empty())
        return true;
    // Each default is folded on every call, so both sides went through the same trim and folding.
    for (auto d : kDefaults)
        if (t == fold(d))
            return true;
    return false;
}

} // namespace deckwright
