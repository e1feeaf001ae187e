// Entry point of the Deckwright window.
#include "app/command_line.h"
#include "app/dialogs_qt.h"
#include "app/main_window.h"
#include "app/settings_qt.h"
#include "app/translations.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <string>
#include <vector>

namespace {

int Answer(const deckwright::WindowCommandLine& command) {
    std::fputs(command.output.c_str(), command.exitStatus == 0 ? stdout : stderr);
    return command.exitStatus;
}

} // namespace

int main(int argc, char** argv) {
    // --version and --help answer before QApplication exists, so they need no display.
    std::vector<std::string> raw(argv, argv + argc);
    deckwright::WindowCommandLine early = deckwright::ParseWindowCommandLine(raw);
    if (early.exit && early.exitStatus == 0)
        return Answer(early);

    // Qt sees only what comes before "--"; it takes its own options (-style, -platform ...) out of that part.
    const int split = deckwright::ArgumentsForQt(argc, argv);
    int qtArgc = split;
    std::vector<char*> qtArgv(argv, argv + split);
    qtArgv.push_back(nullptr);
    QApplication app(qtArgc, qtArgv.data());
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(DECKWRIGHT_APP_ID);
    // The window speaks the user's language (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), when it has a translation.
    deckwright::Translations translations;
    // What Qt left of its part, as bytes, then "--" and the rest untouched.
    std::vector<std::string> rest(qtArgv.data(), qtArgv.data() + qtArgc);
    rest.insert(rest.end(), argv + split, argv + argc);
    deckwright::WindowCommandLine command = deckwright::ParseWindowCommandLine(rest);
    if (command.exit)
        return Answer(command);

    deckwright::QtDialogs dialogs;
    deckwright::QSettingsStore settings;
    deckwright::MainWindow window(deckwright::DefaultWindowEnvironment(dialogs, settings));
    dialogs.setOwner(&window);
    if (!window.formLoad())
        return 0;
    window.show();
    // Files and folders given to the program ("Open With") are queued once the window stands, as a drop.
    QTimer::singleShot(0, &window, [&] { window.queueStartupPaths(command.paths); });
    return app.exec();
}
