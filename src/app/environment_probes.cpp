// The desktop-session probes, kept apart from the widgets so they can be replaced and tested alone.
#include "app/environment_probes.h"

#include "engine/error_report.h"

#include <QStandardPaths>
#include <QTime>

#include <cstdlib>

namespace deckwright {

std::string GetDesktopFolder() {
    std::string path;
    if (const char* env = std::getenv("XDG_DESKTOP_DIR"); env && *env)
        path = env;
    else
        path = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toStdString();
    if (path.empty())
        throw StepFailure("The desktop folder cannot be determined");
    return path.back() == '/' ? path : path + "/";
}

bool IsPresentationAppRunning() {
    return false;
}

double SecondsSinceMidnight() {
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

} // namespace deckwright
