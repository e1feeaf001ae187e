// Reading and filling the name pattern.
#include "engine/name_pattern.h"

#include "engine/text_rules.h"

#include <algorithm>
#include <array>
#include <utility>

namespace deckwright {

namespace {

// Searched linearly by ParseNamePattern; "n" is the short name of the queue number.
constexpr std::array<std::pair<std::string_view, NamePattern::Token>, 8> kTokens{{
    {"text", NamePattern::Token::Text},
    {"name", NamePattern::Token::Name},
    {"folder", NamePattern::Token::Folder},
    {"modified", NamePattern::Token::Modified},
    {"created", NamePattern::Token::Created},
    {"author", NamePattern::Token::Author},
    {"slides", NamePattern::Token::Slides},
    {"n", NamePattern::Token::Number},
}};

// The characters a token name may hold. Any other character before the closing brace makes the
// brace literal text.
bool NameLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Literal has no value, so it gets a reference to a static empty string that stays valid after the
// call.
const std::string& ValueOf(NamePattern::Token token, const PatternValues& v) {
    switch (token) {
    case NamePattern::Token::Text:
        return v.text;
    case NamePattern::Token::Name:
        return v.name;
    case NamePattern::Token::Folder:
        return v.folder;
    case NamePattern::Token::Modified:
        return v.modified;
    case NamePattern::Token::Created:
        return v.created;
    case NamePattern::Token::Author:
        return v.author;
    case NamePattern::Token::Slides:
        return v.slides;
    case NamePattern::Token::Number:
        return v.number;
    case NamePattern::Token::Literal:
        break;
    }
    static const std::string none;
    return none;
}

} // namespace

bool NamePattern::uses(Token token) const {
    return std::any_of(parts.begin(), parts.end(), [&](const Part& p) { return p.token == token; });
}

Result<NamePattern> ParseNamePattern(std::string_view pattern) {
    NamePattern parsed;
    // The default pattern holds a Text part, so it is cleared first. An empty pattern then parses
    // to no parts at all.
    parsed.parts.clear();
    // Appends to the last part when that part is literal, so "x{ y}" becomes the single literal
    // part "x{ y}".
    auto literal = [&](std::string_view text) {
        if (text.empty())
            return;
        if (parsed.parts.empty() || parsed.parts.back().token != NamePattern::Token::Literal)
            parsed.parts.push_back({NamePattern::Token::Literal, {}});
        parsed.parts.back().literal += text;
    };
    std::size_t i = 0;
    while (i < pattern.size()) {
        std::size_t open = pattern.find('{', i);
        if (open == std::string_view::npos) {
            literal(pattern.substr(i));
            break;
        }
        literal(pattern.substr(i, open - i));
        std::size_t end = open + 1;
        while (end < pattern.size() && NameLetter(pattern[end]))
            ++end;
        // Covers "{}" (no name), a name that reaches the end of the pattern without "}", and a
        // name stopped by another character. Only the brace becomes text, and scanning resumes
        // after it.
        if (end == open + 1 || end >= pattern.size() || pattern[end] != '}') {
            literal(pattern.substr(open, 1)); // a brace that opens no token name is text
            i = open + 1;
            continue;
        }
        std::string_view name = pattern.substr(open + 1, end - open - 1);
        auto known = std::find_if(kTokens.begin(), kTokens.end(), [&](const auto& t) { return t.first == name; });
        // A well-formed name that is not in the table, such as "{title}", fails the whole pattern.
        if (known == kTokens.end())
            return fail(FailureKind::Unexpected,
                        "The name pattern holds the unknown token \"{" + std::string(name) +
                            "}\" (known: {text} {name} {folder} {modified} {created} {author} {slides} {n})");
        // "{folder} - {text}" yields Folder, the literal " - ", then Text.
        parsed.parts.push_back({known->second, {}});
        i = end + 1;
    }
    return parsed;
}

std::string ExpandNamePattern(const NamePattern& pattern, const PatternValues& values,
                              const std::function<std::string(std::string_view)>& clean, std::size_t budget) {
    std::vector<std::string> cleaned;
    cleaned.reserve(pattern.parts.size());
    std::size_t total = 0;
    for (const auto& part : pattern.parts) {
        // Literal parts are cleaned as well as token values, and the budget applies to the cleaned
        // lengths.
        cleaned.push_back(clean(part.token == NamePattern::Token::Literal
                                    ? std::string_view(part.literal)
                                    : std::string_view(ValueOf(part.token, values))));
        total += cleaned.back().size();
    }
    // The words give the name its meaning, so they give way first; then the rest, from the end.
    auto shorten = [&](bool words) {
        // Walks from the last part back and stops as soon as the total fits. The first pass
        // touches only Text parts; the second touches the rest.
        for (std::size_t k = cleaned.size(); k-- > 0 && total > budget;) {
            if ((pattern.parts[k].token == NamePattern::Token::Text) != words)
                continue;
            std::size_t others = total - cleaned[k].size();
            // If the other parts already use the whole budget, this part empties. For example,
            // with a budget of 20 and 11 bytes of other parts, a 30-byte text is fitted to the
            // remaining 9.
            std::string fitted = others < budget ? FitNameStem(cleaned[k], budget - others) : std::string();
            total = others + fitted.size();
            cleaned[k] = std::move(fitted);
        }
    };
    shorten(true);
    shorten(false);
    std::string stem;
    for (const auto& c : cleaned)
        stem += c;
    return stem;
}

std::string QueueNumber(std::size_t number, std::size_t count) {
    std::string digits = std::to_string(number);
    // The wider of count and number sets the width, so 7 of 120 gives "007", and 130 of 120 gives
    // "130" rather than a negative pad.
    std::size_t width = std::to_string(std::max(count, number)).size();
    return std::string(width - digits.size(), '0') + digits;
}

} // namespace deckwright
