// Entry point of the Deckwright window.
#include "app/dialogs_qt.h"
#include "app/main_window.h"
#include "app/settings_qt.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    deckwright::QtDialogs dialogs;
    deckwright::QSettingsStore settings;
    deckwright::MainWindow window(deckwright::DefaultWindowEnvironment(dialogs, settings));
    dialogs.setOwner(&window);
    if (!window.formLoad())
        return 0;
    window.show();
    return app.exec();
}
