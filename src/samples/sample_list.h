// The sample presentations beside the program: the program folder, the scrambled stored list, loading it.
#pragma once

#include "front/settings_store.h"
#include "queue/file_queue.h"
#include "queue/folder_walk.h"

#include <string>
#include <string_view>

namespace deckwright {

inline constexpr std::string_view kScrambleKey = "marigold";

// The folder that holds Samples, HAND-M.CUR, drag.ico and x/o.cjs: the executable's own folder when it
// holds Samples, else ../share/deckwright beside it. No trailing "/".
std::string ProgramFolder();
// For a given executable folder (tests).
std::string ProgramFolderFor(const std::string& executableFolder);

// True when the path names an existing file or folder.
bool PathExists(const std::string& path);

// Both directions work on codes 0..255 held one per byte, and give as many codes as they get.
// Throws StepFailure("Overflow") for more than 32,767 codes.
std::string ScrambleText(std::string_view codes, std::string_view key, const EventPump& events = {});
std::string UnscrambleText(std::string_view codes, std::string_view key, const EventPump& events = {});

// The stored form of a code string: code c becomes the character U+00cc (UTF-8), and back.
std::string CodesToText(std::string_view codes);
std::string TextToCodes(std::string_view utf8);

// Lists the Samples folder and stores the scrambled list under "Snapshot".
void BuildSampleList(const std::string& programFolder, SettingsStore& settings, const EventPump& events = {});
// Queues every stored sample path that exists and is not queued yet; returns how many were queued.
// The question about opening the sample folder is the window's, after this returns.
int LoadSampleFiles(FileQueue& queue, SettingsStore& settings, const EventPump& events = {});

} // namespace deckwright
