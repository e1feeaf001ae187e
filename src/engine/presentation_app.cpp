// The built-in presentation application: the readers of every supported format.
#include "engine/presentation_app.h"

#include "formats/open_presentation.h"

namespace deckwright {

namespace {

// Serves the built-in readers and hands each open the cancel token it was made with.
class BuiltInApp final : public PresentationApp {
public:
    explicit BuiltInApp(const CancelToken& cancel) : m_cancel(cancel) {}
    Result<std::unique_ptr<Presentation>> open(const std::string& path) override {
        return OpenPresentation(path, m_cancel);
    }
    // The path goes unused because the readers take everything from fd and, when it is not empty,
    // from whole.
    Result<std::unique_ptr<Presentation>> open(int fd, const std::string& /*path*/, const HeldBytes& whole) override {
        return OpenPresentation(fd, m_cancel, whole);
    }

private:
    // Held by reference, not copied, so the token must outlive this application and every
    // presentation it opens.
    const CancelToken& m_cancel;
};

} // namespace

std::unique_ptr<PresentationApp> CreateBuiltInPresentationApp(const CancelToken& cancel) {
    return std::make_unique<BuiltInApp>(cancel);
}

PresentationAppFactory BuiltInPresentationAppFactory(const CancelToken& cancel) {
    // The lambda captures cancel by reference, so the factory must not outlive the token; each
    // call makes a new application.
    return [&cancel]() -> Result<std::unique_ptr<PresentationApp>> { return CreateBuiltInPresentationApp(cancel); };
}

} // namespace deckwright
