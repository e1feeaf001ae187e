// Path helpers on "/"-separated paths.
#include "base/paths.h"

#include <sys/stat.h>

namespace deckwright {

std::string FileNameOf(std::string_view path) {
    auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string ExtensionOf(std::string_view path) {
    auto dot = path.rfind('.');
    return std::string(dot == std::string_view::npos ? path : path.substr(dot + 1));
}

std::string FolderPartOf(std::string_view path) {
    auto slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return {};
    std::string out;
    std::size_t start = 0;
    while (start <= slash) {
        auto next = path.find('/', start);
        out.append(path.substr(start, next - start));
        out += '/';
        start = next + 1;
    }
    return out;
}

namespace {
std::string CollapseDoubled(std::string_view p) {
    std::string out;
    out.reserve(p.size());
    for (std::size_t i = 0; i < p.size(); ++i) {
        out += p[i];
        if (p[i] == '/' && i + 1 < p.size() && p[i + 1] == '/')
            ++i; // the pair becomes one; what follows is not rescanned against it
    }
    return out;
}
} // namespace

std::string TidyPath(std::string_view path) {
    std::size_t k = path.find_first_not_of('/');
    if (k == std::string_view::npos)
        k = path.size();
    // A leading run of two or more separators is kept as exactly two; every absolute Linux path starts
    // with one, which stays one.
    if (k < 2)
        return CollapseDoubled(path);
    return "//" + CollapseDoubled(path.substr(k));
}

bool FolderExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace deckwright
