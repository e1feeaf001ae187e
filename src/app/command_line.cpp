// The window program's command line on QCommandLineParser.
#include "app/command_line.h"

#include "base/version.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <string_view>

namespace deckwright {

WindowCommandLine ParseWindowCommandLine(const std::vector<std::string>& arguments) {
    QStringList decoded;
    for (const auto& a : arguments)
        decoded << QFile::decodeName(QByteArray::fromStdString(a));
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
    if (!parser.parse(decoded)) {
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
    // The files are taken from the bytes themselves: the options the parser knows take no value, so every
    // argument that is no option, and every one after "--", is a file.
    const std::filesystem::path here = std::filesystem::current_path();
    bool filesOnly = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (!filesOnly && a == "--") {
            filesOnly = true;
            continue;
        }
        if (a.empty() || (!filesOnly && a.size() > 1 && a[0] == '-'))
            continue;
        result.paths.push_back((here / a).lexically_normal().string());
    }
    return result;
}

WindowCommandLine ParseWindowCommandLine(const QStringList& arguments) {
    std::vector<std::string> bytes;
    for (const QString& a : arguments)
        bytes.push_back(QFile::encodeName(a).toStdString());
    return ParseWindowCommandLine(bytes);
}

int ArgumentsForQt(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--")
            return i;
    return argc;
}

} // namespace deckwright
