// Builds report texts and forwards step failures to the sink.
#include "engine/error_report.h"

#ifndef DECKWRIGHT_SUPPORT_EMAIL
#define DECKWRIGHT_SUPPORT_EMAIL "support@deckwright.example"
#endif

namespace deckwright {

std::string_view SupportAddress() {
    return DECKWRIGHT_SUPPORT_EMAIL;
}

std::string ErrorReport::messageText() const {
    std::string text = description;
    text += "\r\n";
    text += "in " + location + " ";
    text += "at line " + std::to_string(line);
    text += "\r\r";
    text += "Please email screenshot of this message to ";
    text += SupportAddress();
    return text;
}

std::string ErrorReport::oneLine() const {
    std::string text;
    for (char c : description)
        text += (c == '\r' || c == '\n') ? ' ' : c;
    return text + " (in " + location + " at line " + std::to_string(line) + ")";
}

void StepGuard::fail(int number, std::string description) noexcept {
    ++m_failures;
    try {
        m_sink.report(ErrorReport{std::move(description), m_location, number});
    } catch (...) {
        // A sink that cannot show a report must not end the procedure.
    }
}

} // namespace deckwright
