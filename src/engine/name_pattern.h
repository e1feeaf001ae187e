// The name pattern: literal text around tokens that the queued file and its deck fill in.
#pragma once

#include "base/result.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace deckwright {

struct NamePattern {
    enum class Token {
        Literal,  // text as written
        Text,     // {text}: the selected words
        Name,     // {name}: the queued file's name without extension
        Folder,   // {folder}: the name of its folder
        Modified, // {modified}: its modification date, YYYY-MM-DD
        Created,  // {created}: the deck's creation date
        Author,   // {author}: the deck's author
        Slides,   // {slides}: the deck's slide count
        Number,   // {n}: its number in the queue, zero-padded to the width of the queue's count
    };
    struct Part {
        Token token = Token::Literal;
        std::string literal;
        bool operator==(const Part&) const = default;
    };
    std::vector<Part> parts{{Token::Text, {}}}; // the words alone

    bool uses(Token token) const;
    // The pattern that names a copy by its words alone, as without a pattern.
    bool wordsAlone() const { return parts.size() == 1 && parts.front().token == Token::Text; }
};

// Reads a pattern such as "{folder} - {text}". Braces around anything but a token name are literal text; a name
// of letters in braces that is no token is refused with a message that names it.
Result<NamePattern> ParseNamePattern(std::string_view pattern);

// What fills the tokens of one file.
struct PatternValues {
    std::string text, name, folder, modified, created, author, slides, number;
};

// The stem the pattern makes: each part cleaned by `clean` as a name is, then fitted to `budget` bytes by
// shortening the words first and then the other parts, from the last.
std::string ExpandNamePattern(const NamePattern& pattern, const PatternValues& values,
                              const std::function<std::string(std::string_view)>& clean, std::size_t budget);

// {n}'s value: the number padded with zeros to the width of the count ("007" of 120).
std::string QueueNumber(std::size_t number, std::size_t count);

} // namespace deckwright
