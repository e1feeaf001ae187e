// Sample list: building, scrambling and loading.
#include "samples/sample_list.h"

#include "base/paths.h"
#include "base/utf8.h"
#include "engine/error_report.h"

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace deckwright {

namespace {

// Largest number of codes either direction accepts; longer input throws before any output is
// built, which is how an oversized stored list reaches the window as an Overflow report.
constexpr std::size_t kMaxCodes = 32767;

// Adds (direction +1) or subtracts (-1) the key's bytes in turn, cycling through the key, and
// wraps by 255, so every result lies in 1..255. Example: code 200 with key byte 100 gives 300,
// less 255 is 45; unscrambling 45 minus 100 gives -55, plus 255 is 200 again.
std::string Shift(std::string_view codes, std::string_view key, int direction, const EventPump& events) {
    if (codes.size() > kMaxCodes)
        throw StepFailure("Overflow");
    std::string out;
    out.reserve(codes.size());
    std::size_t k = 0;
    for (char c : codes) {
        // Runs once per code, so a long list keeps the window answering events while it is
        // shifted.
        if (events)
            events();
        int v = static_cast<unsigned char>(c) + direction * static_cast<unsigned char>(key[k]);
        k = (k + 1) % key.size();
        if (v > 255)
            v -= 255;
        if (v < 1)
            v += 255;
        out += static_cast<char>(v);
    }
    return out;
}

} // namespace

// realpath resolves the ".." and fails when the installed folder does not exist, so the
// executable's folder is the fallback as well as the first choice.
std::string ProgramFolderFor(const std::string& executableFolder) {
    if (PathExists(executableFolder + "/Samples"))
        return executableFolder;
    std::string installed = executableFolder + "/../share/deckwright";
    char resolved[PATH_MAX];
    if (::realpath(installed.c_str(), resolved))
        return resolved;
    return executableFolder;
}

std::string ProgramFolder() {
    char buffer[PATH_MAX];
    // readlink adds no terminator, so the string is built from the returned length; a failed read
    // gives the current folder.
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return ".";
    std::string exe(buffer, static_cast<std::size_t>(n));
    // Cutting at the last "/" drops the executable's own name and leaves its folder.
    return ProgramFolderFor(exe.substr(0, exe.rfind('/')));
}

bool PathExists(const std::string& path) {
    // stat follows links, so a link to an existing target counts; the empty check keeps an empty
    // name from reaching stat.
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

std::string ScrambleText(std::string_view codes, std::string_view key, const EventPump& events) {
    return Shift(codes, key, +1, events);
}

std::string UnscrambleText(std::string_view codes, std::string_view key, const EventPump& events) {
    return Shift(codes, key, -1, events);
}

std::string CodesToText(std::string_view codes) {
    std::string out;
    for (char c : codes)
        AppendUtf8(out, static_cast<unsigned char>(c));
    return out;
}

std::string TextToCodes(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        auto b = static_cast<unsigned char>(utf8[i]);
        // Bytes below 0x80 are codes 0..127 and pass through unchanged.
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
        } else if ((b == 0xC2 || b == 0xC3) && i + 1 < utf8.size() &&
                   (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
            // Lead bytes C2 and C3 with one continuation byte carry U+0080..U+00FF. Example: C3 A9
            // gives (3 << 6) | 0x29 = 0xE9.
            out += static_cast<char>(((b & 0x03) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
            i += 2;
        } else {
            // A character above U+00FF has no code here: it counts as "?".
            out += '?';
            ++i;
            // Skips the continuation bytes of that character, so it yields one "?" rather than one
            // per byte.
            while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80)
                ++i;
        }
    }
    return out;
}

void BuildSampleList(const std::string& programFolder, SettingsStore& settings, const EventPump& events) {
    std::string plain;
    // Each entry is a full path with a bar after it; the trailing bar is removed below, and an
    // empty folder stores an empty list.
    for (const std::string& name : ListFolderFiles(programFolder + "/Samples", "*.*"))
        plain += programFolder + "/Samples/" + name + "|";
    if (!plain.empty())
        plain.pop_back();
    // Paths are UTF-8; each byte is one code, so any path survives the round trip.
    settings.SaveSetting(settings::kSnapshot, CodesToText(ScrambleText(plain, kScrambleKey, events)));
}

int LoadSampleFiles(FileQueue& queue, SettingsStore& settings, const EventPump& events) {
    std::string stored = settings.GetSetting(settings::kSnapshot, "");
    // Stored text longer than 32,767 codes throws StepFailure("Overflow") here, before anything is
    // queued.
    std::string plain = UnscrambleText(TextToCodes(stored), kScrambleKey, events);
    int added = 0;
    if (plain.empty())
        return added;
    std::size_t start = 0;
    for (;;) {
        // The last part has no bar after it, so substr is given npos and takes the rest of the
        // string.
        std::size_t bar = plain.find('|', start);
        std::string part = plain.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        // Paths removed since the list was built, and paths already queued, are skipped without a
        // report, so repeated loads add nothing new.
        if (PathExists(part) && !queue.Contains(part)) {
            queue.Add(part);
            ++added;
        }
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    return added;
}

} // namespace deckwright
