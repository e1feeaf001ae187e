// Fuzz target: the word selection and name cleaning rules, and path tidying, on arbitrary text.
#include "base/paths.h"
#include "base/utf8.h"
#include "engine/text_rules.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {
bool ValidUtf8(std::string_view text) {
    bool valid = true;
    for (std::size_t i = 0; i < text.size();)
        deckwright::DecodeUtf8(text, i, &valid);
    return valid;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    int x = static_cast<std::int8_t>(data[0]);
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string selected =
        deckwright::TrimSpaces(deckwright::TakeFirstWords(deckwright::FlattenShapeText(text), x, (data[0] & 1) != 0));
    using deckwright::Letters;
    for (Letters letters : {Letters::Basic, Letters::Keep, Letters::Latin}) {
        bool keepLetters = letters != Letters::Basic;
        std::string name = deckwright::CleanSelectedText(selected, letters);
        // A cleaned name never holds a separator or a character the cleaning removes ("?" may come back from
        // letters outside the code page).
        if (name.find_first_of("/\\*|:\"<>\r\n\t") != std::string::npos)
            std::abort();
        if (keepLetters && (name.find('?') != std::string::npos || name.find('\0') != std::string::npos))
            std::abort();
        // Names are valid UTF-8 whatever came in, and shortening is a prefix within the budget that never
        // ends inside a UTF-8 sequence.
        std::size_t budget = static_cast<std::uint8_t>(data[0]);
        std::string fitted = deckwright::FitNameStem(name, budget);
        if (!ValidUtf8(name) || !ValidUtf8(fitted) || name.compare(0, fitted.size(), fitted) != 0)
            std::abort();
        if (name.size() > budget ? fitted.size() > budget : fitted != name)
            std::abort();
    }
    std::string tidy = deckwright::TidyPath(text);
    if (tidy.size() > text.size())
        std::abort();
    (void)deckwright::FileNameOf(text);
    (void)deckwright::ExtensionOf(text);
    return 0;
}
