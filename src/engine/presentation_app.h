// The presentation application: what opens presentations for a rename (the built-in readers unless a test
// injects another).
#pragma once

#include "base/positioned_read.h"
#include "base/result.h"
#include "formats/presentation.h"

#include <functional>
#include <memory>
#include <string>

namespace deckwright {

class CancelToken;

class PresentationApp {
public:
    virtual ~PresentationApp() = default;
    virtual Result<std::unique_ptr<Presentation>> open(const std::string& path) = 0;
    // Opens the file behind fd, which the caller keeps open and owns; path only names it, and whole holds every
    // byte of the file when the caller read them already (else it is empty). Applications that cannot read from
    // a descriptor open the path.
    virtual Result<std::unique_ptr<Presentation>> open(int fd, const std::string& path, const HeldBytes& whole) {
        (void)fd;
        (void)whole;
        return open(path);
    }
    // Ends the application; nothing is open afterwards.
    virtual void quit() {}
};

// Creates the application object (the rename steps and the start-up check ask for it).
using PresentationAppFactory = std::function<Result<std::unique_ptr<PresentationApp>>()>;

// The built-in readers; their long reads give up once `cancel` is set (it must outlive what they open).
std::unique_ptr<PresentationApp> CreateBuiltInPresentationApp(const CancelToken& cancel);
PresentationAppFactory BuiltInPresentationAppFactory(const CancelToken& cancel);

} // namespace deckwright
