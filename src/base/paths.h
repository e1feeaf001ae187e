// Path helpers shared by the engine and the front ends: names, tidying and the folder probe.
#pragma once

#include <string>
#include <string_view>

namespace deckwright {

// Text after the last "/"; the whole text when there is none.
std::string FileNameOf(std::string_view path);
// Text after the last "." of the path, in its own case; the whole path when it holds no ".".
std::string ExtensionOf(std::string_view path);
// Every component but the last, each followed by "/".
std::string FolderPartOf(std::string_view path);
// Collapses doubled separators in one left-to-right pass; a leading run of separators becomes exactly two.
std::string TidyPath(std::string_view path);
// True exactly when the path names an existing folder; any failure gives false.
bool FolderExists(const std::string& path);

} // namespace deckwright
