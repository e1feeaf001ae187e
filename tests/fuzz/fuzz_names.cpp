// Fuzz target: the word selection and name cleaning rules, and path tidying, on arbitrary text.
#include "engine/paths.h"
#include "engine/text_rules.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    int x = static_cast<std::int8_t>(data[0]);
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string selected = deckwright::TrimSpaces(deckwright::TakeFirstWords(deckwright::FlattenShapeText(text), x));
    std::string name = deckwright::CleanSelectedText(selected);
    // A cleaned name never holds a separator or a character the rules remove ("?" may come back from
    // letters outside the code page).
    if (name.find_first_of("/\\*|:\"<>\r\n\t") != std::string::npos)
        std::abort();
    std::string tidy = deckwright::TidyPath(text);
    if (tidy.size() > text.size())
        std::abort();
    (void)deckwright::FileNameOf(text);
    (void)deckwright::ExtensionOf(text);
    return 0;
}
