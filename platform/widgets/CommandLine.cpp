// CommandLine.cpp: the toolkit's command-line parser, asked to parse only: it would end the
// process itself on --help, --version or a fault, with exit codes of its own choosing.
#include "platform/widgets/CommandLine.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include "platform/graphics/QtBridge_p.h"

struct TCommandLine::TQt {
    QCommandLineParser Parser;
};

namespace {

// An argument is bytes, a file name among them, and not always valid UTF-8. Each byte is carried
// through the parser as the character of the same number and comes back as that byte, so
// nothing is changed on the way; the options' own names are ASCII and match as before.
QString FromArgument(const char* Argument) { return QString::fromLatin1(Argument); }
std::string ToArgument(const QString& Text) { return Text.toLatin1().toStdString(); }

// The toolkit looks for the user's runtime folder as it starts, even with no window system;
// where none is set it warns on standard error and makes one in the temporary folder that
// outlives the run. A run without a display gets an empty private one instead, gone at exit.
char PrivateRuntimeFolder[4096];

void RemovePrivateRuntimeFolder()
{
    rmdir(PrivateRuntimeFolder);
}

void GivePrivateRuntimeFolder()
{
    if (std::getenv("XDG_RUNTIME_DIR") != nullptr)
        return;
    const char* Temporary = std::getenv("TMPDIR");
    const std::string Template =
        std::string(Temporary != nullptr && *Temporary != '\0' ? Temporary : "/tmp") + "/kt-settings-XXXXXX";
    if (Template.size() >= sizeof PrivateRuntimeFolder)
        return;
    Template.copy(PrivateRuntimeFolder, Template.size());
    if (mkdtemp(PrivateRuntimeFolder) == nullptr)
        return;
    setenv("XDG_RUNTIME_DIR", PrivateRuntimeFolder, 1);
    std::atexit(RemovePrivateRuntimeFolder);
}

}  // namespace

TCommandLine::TCommandLine(std::string Program, std::string Version, std::string Description,
                           std::vector<TCommandOption> Options)
    : FQt(std::make_unique<TQt>()), FProgram(std::move(Program)), FOptions(std::move(Options))
{
    QCoreApplication::setApplicationName(ToQString(FProgram));
    QCoreApplication::setApplicationVersion(ToQString(Version));
    QCommandLineParser& Parser = FQt->Parser;
    Parser.setApplicationDescription(ToQString(Description));
    Parser.addHelpOption();
    Parser.addVersionOption();
    for (const TCommandOption& Option : FOptions)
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
        Words << FromArgument(Arguments[Index]);
    QCommandLineParser& Parser = FQt->Parser;
    if (!Parser.parse(Words)) {
        FExitCode = Fail(ToArgument(Parser.errorText()));
        return false;
    }
    if (Parser.isSet("help") || Parser.isSet("help-all")) {
        // Without an application object the parser cannot know the program's name.
        QString Help = Parser.helpText();
        Help.replace("<executable_name>", ToQString(FProgram));
        FExitCode = Print(Help.toLocal8Bit().toStdString(), "the help");
        return false;
    }
    if (Parser.isSet("version")) {
        FExitCode = Print(FProgram + " " + FromQString(QCoreApplication::applicationVersion()) + "\n", "the version");
        return false;
    }
    if (!Parser.positionalArguments().isEmpty()) {
        FExitCode = Fail("unexpected argument '" + ToArgument(Parser.positionalArguments().constFirst()) + "'");
        return false;
    }
    // The last of two values would win silently, though a script that gives both most likely
    // meant the first.
    for (const TCommandOption& Option : FOptions)
        if (Parser.values(ToQString(Option.Name)).size() > 1) {
            FExitCode = Fail("--" + Option.Name + " is given more than once");
            return false;
        }
    return true;
}

int TCommandLine::Print(const std::string& Text, const char* What) const
{
    // A full disk or a closed pipe shows only at the flush; a script must not take an answer it
    // never got for success.
    if (std::fputs(Text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0)
        return ExitDone;
    const int Error = errno;
    std::fprintf(stderr, "%s: cannot write %s: %s\n", FProgram.c_str(), What,
                 std::system_category().message(Error).c_str());
    return ExitNotWritten;
}

bool TCommandLine::IsSet(const std::string& Name) const
{
    return FQt->Parser.isSet(ToQString(Name));
}

std::string TCommandLine::Value(const std::string& Name) const
{
    return ToArgument(FQt->Parser.value(ToQString(Name)));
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
    GivePrivateRuntimeFolder();
}
