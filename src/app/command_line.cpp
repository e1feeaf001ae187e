// The window program's command line on QCommandLineParser.
#include "app/command_line.h"

#include "base/version.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>

namespace deckwright {

WindowCommandLine ParseWindowCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Deckwright gives copies of presentation files (.pptx and its relatives, .ppt, "
                                     ".odp) the names their slide text says they should have.");
    QCommandLineOption help(QStringList{"h", "help"}, "Print this help and exit.");
    QCommandLineOption version("version", "Print the version and exit.");
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument("FILE|FOLDER",
                                 "Presentation files and folders to queue, in this order; a folder adds "
                                 "the files of its whole tree, as dropping it on the list would.",
                                 "[FILE|FOLDER...]");

    WindowCommandLine result;
    if (!parser.parse(arguments)) {
        result.exit = true;
        result.exitStatus = 2;
        result.output =
            "deckwright: " + parser.errorText().toStdString() + "\nTry 'deckwright --help' for more information.\n";
        return result;
    }
    if (parser.isSet(version)) {
        result.exit = true;
        result.output = std::string("deckwright ") + kVersion + "\n";
        return result;
    }
    if (parser.isSet(help)) {
        result.exit = true;
        // The parser names the program by the path it was started by, or not at all before QApplication.
        QString text = parser.helpText();
        result.output = "Usage: deckwright [options] [FILE|FOLDER...]" + text.mid(text.indexOf('\n')).toStdString();
        return result;
    }
    for (const QString& path : parser.positionalArguments())
        if (!path.isEmpty())
            result.paths.push_back(QFile::encodeName(QFileInfo(path).absoluteFilePath()).toStdString());
    return result;
}

} // namespace deckwright
