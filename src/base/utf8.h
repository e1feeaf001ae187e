// UTF-8 encoding and decoding of single code points, shared by the readers and the name rules.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace deckwright {

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t cp);
// Decodes the sequence at text[i] and moves i past it. An ill-formed sequence (bad lead or continuation
// byte, overlong form, surrogate, beyond U+10FFFF, cut short) yields U+FFFD, consumes one byte and sets
// *valid to false when valid is given.
char32_t DecodeUtf8(std::string_view text, std::size_t& i, bool* valid = nullptr);

} // namespace deckwright
