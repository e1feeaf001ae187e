// The stand-in texts that office programs write where a master or a field leaves room for content.
#include "formats/stand_in_text.h"

namespace deckwright {

bool IsStandInText(std::string_view text) {
    static constexpr std::string_view kStandIns[] = {
        "<header>",
        "<footer>",
        "<date/time>",
        "<number>",
        "Click to edit Master title style",
        "Click to edit Master text styles",
        "Click to edit Master subtitle style",
        "Click to edit the title text format",
        "Click to edit the outline text format",
        "Click to edit Master notes styles",
    };
    std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos)
        return false;
    std::string_view trimmed = text.substr(begin, text.find_last_not_of(' ') - begin + 1);
    for (auto s : kStandIns)
        if (trimmed == s)
            return true;
    // LibreOffice writes the field stand-ins in the user's language ("<Fußzeile>", "<pied de page>"): one
    // bracketed text with no other bracket in it.
    return trimmed.size() > 2 && trimmed.front() == '<' && trimmed.back() == '>' &&
           trimmed.substr(1, trimmed.size() - 2).find_first_of("<>") == std::string_view::npos;
}

} // namespace deckwright
