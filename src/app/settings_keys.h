// The window's keys in the settings store. The texts are those of the files users already have: they stay.
#pragma once

namespace deckwright::settings {

inline constexpr const char* kRenameModeKey = "Combo1";          // the mode's display text
inline constexpr const char* kOutputFolderKey = "Text1";         // the output folder as typed
inline constexpr const char* kPauseKey = "Text2";                // the pause between files as typed
inline constexpr const char* kFolderExtensionKey = "Extension";  // the extension "Add All File(s) In Folder" asked
inline constexpr const char* kAddFolderKey = "LastFolder";       // the folder last added with its tree
inline constexpr const char* kOutputPickerKey = "LastFolderDot"; // the folder the output browser last gave
// "1" keeps letters of every script in names, "0" (or absent) filters them to Windows-1252.
inline constexpr const char* kKeepLettersKey = "KeepLetters"; // read only: the letters choice before the list
// The letters choice: "basic", "keep" or "latin".
inline constexpr const char* kLettersKey = "Letters";
inline constexpr const char* kPreviewNamesKey = "PreviewNames";
// The reading options, "1" or "0".
inline constexpr const char* kLookInsideKey = "LookInside";
inline constexpr const char* kLookFurtherKey = "LookFurther";
// "1": a run shows no error boxes, failures only in the list; "0" (or absent): one box per failing file.
inline constexpr const char* kErrorsInListOnlyKey = "ErrorsInListOnly";
// The name pattern as typed ("{text}" when absent) and "1" to keep the queued folders' tree in the output.
inline constexpr const char* kNamePatternKey = "NamePattern";
inline constexpr const char* kKeepTreeKey = "KeepTree";
// The window as the user left it: its size ("876x539", the size it has when not maximised), "1" when maximised,
// and the width of the list's path column in pixels.
inline constexpr const char* kWindowSizeKey = "WindowSize";
inline constexpr const char* kWindowMaximizedKey = "WindowMaximized";
inline constexpr const char* kPathColumnWidthKey = "PathColumnWidth";

} // namespace deckwright::settings
