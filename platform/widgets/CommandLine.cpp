// CommandLine.cpp: the toolkit's command-line parser, asked to parse only: it would end the
// process itself on --help, --version or a fault, with exit codes of its own choosing.
#include "platform/widgets/CommandLine.h"

#include <cstdio>
#include <cstdlib>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include "platform/graphics/QtBridge_p.h"

struct TCommandLine::TQt {
    QCommandLineParser Parser;
};

TCommandLine::TCommandLine(std::string Program, std::string Version, std::string Description,
                           std::vector<TCommandOption> Options)
    : FQt(std::make_unique<TQt>()), FProgram(std::move(Program))
{
    QCoreApplication::setApplicationName(ToQString(FProgram));
    QCoreApplication::setApplicationVersion(ToQString(Version));
    QCommandLineParser& Parser = FQt->Parser;
    Parser.setApplicationDescription(ToQString(Description));
    Parser.addHelpOption();
    Parser.addVersionOption();
    for (const TCommandOption& Option : Options)
        Parser.addOption(QCommandLineOption(ToQString(Option.Name), ToQString(Option.Description),
                                           ToQString(Option.ValueName)));
}

TCommandLine::~TCommandLine() = default;

bool TCommandLine::Parse(int ArgumentCount, char** Arguments)
{
    QStringList Words;
    // The help's usage line names the program as it is installed, whatever path started it.
    Words << ToQString(FProgram);
    for (int Index = 1; Index < ArgumentCount; ++Index)
        Words << QString::fromLocal8Bit(Arguments[Index]);
    QCommandLineParser& Parser = FQt->Parser;
    if (!Parser.parse(Words)) {
        FExitCode = Fail(FromQString(Parser.errorText()));
        return false;
    }
    if (Parser.isSet("help") || Parser.isSet("help-all")) {
        // Without an application object the parser cannot know the program's name.
        QString Help = Parser.helpText();
        Help.replace("<executable_name>", ToQString(FProgram));
        std::fputs(Help.toLocal8Bit().constData(), stdout);
        FExitCode = ExitDone;
        return false;
    }
    if (Parser.isSet("version")) {
        std::printf("%s %s\n", FProgram.c_str(), QCoreApplication::applicationVersion().toLocal8Bit().constData());
        FExitCode = ExitDone;
        return false;
    }
    if (!Parser.positionalArguments().isEmpty()) {
        FExitCode = Fail("unexpected argument '" + FromQString(Parser.positionalArguments().constFirst()) + "'");
        return false;
    }
    return true;
}

bool TCommandLine::IsSet(const std::string& Name) const
{
    return FQt->Parser.isSet(ToQString(Name));
}

std::string TCommandLine::Value(const std::string& Name) const
{
    return FromQString(FQt->Parser.value(ToQString(Name)));
}

int TCommandLine::Fail(const std::string& Message) const
{
    std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", FProgram.c_str(), Message.c_str(),
                 FProgram.c_str());
    return ExitBadUsage;
}

void UseNoWindowSystem()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
}
