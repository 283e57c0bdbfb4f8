/*
 * Turns argv into either a list of files or a text with an exit status. The Qt parser judges the
 * options and supplies error and help texts, while the file names are collected separately from
 * the raw bytes. An error is looked at first, then help, then version, and files are filled in
 * only when none of these applies.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QStringList>

#include <cstring>

namespace {

constexpr const char* programName = "zvmapper";
constexpr const char* programVersion = "1.0";

// The file arguments straight from argv: a name that is no UTF-8 keeps its bytes, which a
// QString would replace.
std::vector<std::string> fileArguments(int argc, const char* const* argv)
{
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (!optionsEnded && std::strcmp(argument, "--") == 0) {
            optionsEnded = true;
            continue;
        }
        // A lone "-" and an empty argument count as files. "-x" is skipped before "--" and taken
        // as a file after it.
        if (optionsEnded || argument[0] != '-' || argument[1] == '\0')
            files.emplace_back(argument);
    }
    return files;
}

} // namespace

CommandLine readCommandLine(int argc, const char* const* argv)
{
    QCommandLineParser parser;
    parser.setApplicationDescription("Arvelle, an editor for HTML client-side image maps.\n"
                                     "Opens each file as if it had been dropped on the window: a picture is loaded, an "
                                     "area map file (.map) opened, the image map of an HTML page imported.");
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument("files", "Pictures, area map files and HTML pages to open.", "[FILE...]");

    QStringList arguments;
    // These decoded copies serve only the parser; the program's name stays in front because parse
    // expects it there.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    CommandLine line;
    // parse reports a failure through its result, where process would print and end the program
    // itself.
    if (!parser.parse(arguments)) {
        line.exitStatus = 1;
        line.textIsError = true;
        line.text = QString("%1: %2\nTry '%1 --help' for more information.\n")
                        .arg(programName, parser.errorText())
                        .toStdString();
    } else if (parser.isSet(help) || parser.isSet("help-all")) {
        line.exitStatus = 0;
        // The parser names the program by its path, or not at all without an application object.
        QString text = parser.helpText();
        // In "Usage: /opt/zvmapper [options]" the name starts at 7 and " [options]" at 20, so 13
        // characters are replaced. With no name there the length is 0 and the name is simply
        // inserted.
        const qsizetype name = text.indexOf(' ') + 1;
        text.replace(name, text.indexOf(" [options]") - name, programName);
        line.text = text.toStdString();
    } else if (parser.isSet(version)) {
        line.exitStatus = 0;
        line.text = std::string(programName) + " " + programVersion + "\n";
    } else {
        line.files = fileArguments(argc, argv);
    }
    return line;
}
