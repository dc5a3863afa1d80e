#include "app/start_up_messages.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>
#endif

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "app/application_title.h"

namespace {

struct THeldMessage {
    QtMsgType Type;
    std::string File;
    int Line;
    std::string Function;
    std::string Category;
    QString Text;
};

#ifndef _WIN32
// What the window needs of the process's limits. Measured on X11 with
// accessibility on: 13 files open once the window is up (the event library
// aborted under limits of 10 and 11 files), and 438 MiB of address space at
// the peak (threads' stacks and the allocator's arenas, little of it ever
// touched). Below such limits starting fails by chance: the event library
// aborts, threads or fonts fail, or the window stays blank.
constexpr rlim_t NeededFileHandles = 64;
constexpr rlim_t NeededAddressSpace = rlim_t{512} * 1024 * 1024;
// The soft limit of open files is raised towards the hard one, up to this.
constexpr rlim_t WantedFileHandles = 4096;
#endif

QtMessageHandler PreviousHandler = nullptr;
std::vector<THeldMessage> HeldMessages;
QString ProgramTitle;
TStartUpReader Reader = TStartUpReader::TestRunner;

// The platforms that report a display they could not reach, by how the
// toolkit says so, and the display each one tried.
enum class TPlatform { None, X11, Wayland };

TPlatform UnreachedPlatform()
{
    for (const THeldMessage& held : HeldMessages) {
        if (held.Text.startsWith(QLatin1String("could not connect to display")))
            return TPlatform::X11;
        if (held.Text.startsWith(QLatin1String("Failed to create wl_display")))
            return TPlatform::Wayland;
    }
    return TPlatform::None;
}

QString TriedDisplay(TPlatform platform)
{
    if (platform == TPlatform::X11)
        return qEnvironmentVariable("DISPLAY");
    // Wayland's own default when the variable is unset.
    return qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
}

QString MissingDisplayLine(TPlatform platform)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return QStringLiteral("%1: Kein Bildschirm für das Fenster: DISPLAY und WAYLAND_DISPLAY sind nicht gesetzt.")
            .arg(ProgramTitle);
    }
    const QString display = TriedDisplay(platform);
    if (display.isEmpty())
        return QStringLiteral("%1: Kein Bildschirm für das Fenster: DISPLAY ist nicht gesetzt.").arg(ProgramTitle);
    return QStringLiteral("%1: Kein Bildschirm für das Fenster: die Anzeige \u201e%2\u201c ist nicht erreichbar.")
        .arg(ProgramTitle, display);
}

// The line as one line: a control character or line break from the
// environment (a display or platform name) shows as U+FFFD.
QString OneLine(QString line)
{
    for (QChar& character : line) {
        if (character.category() == QChar::Other_Control || character == QChar::LineSeparator ||
            character == QChar::ParagraphSeparator)
            character = QChar::ReplacementCharacter;
    }
    return line;
}

// Ends the process before or while the toolkit starts, with `line` and
// status 1. Not exit(): the application object may be half built, and
// nothing has been done yet that would need cleaning up.
[[noreturn]] void Fail(const QString& line)
{
#ifdef _WIN32
    if (Reader == TStartUpReader::User) {
        // Every line starts with the title and a colon: the box has the title
        // in its caption and the reason as its text.
        const QString reason = OneLine(line.mid(ProgramTitle.size() + 2));
        MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(reason.utf16()),
                    reinterpret_cast<const wchar_t*>(ProgramTitle.utf16()), MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
        std::_Exit(1);
    }
#endif
    std::fputs((OneLine(line) + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

#ifndef _WIN32
// The files the process holds open, the listing's own included.
rlim_t OpenFileCount()
{
    std::error_code error;
    rlim_t count = 0;
    for (std::filesystem::directory_iterator entry("/proc/self/fd", error), end; !error && entry != end;
         entry.increment(error))
        ++count;
    return count;
}

void MakeRoomForFiles()
{
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0)
        return;
    if (files.rlim_cur < WantedFileHandles && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = std::min(files.rlim_max, WantedFileHandles);
        if (setrlimit(RLIMIT_NOFILE, &files) != 0)
            getrlimit(RLIMIT_NOFILE, &files);
    }
    if (files.rlim_cur == RLIM_INFINITY)
        return;
    const rlim_t open = OpenFileCount();
    const rlim_t free = files.rlim_cur > open ? files.rlim_cur - open : 0;
    // One substitution for all: the title, from the program's file name,
    // may hold a "%2" of its own.
    if (free < NeededFileHandles) {
        Fail(
            QStringLiteral("%1: Zu wenige Dateideskriptoren für das Fenster: %2 frei, mindestens %3 nötig (ulimit -n).")
                .arg(ProgramTitle, QString::number(free), QString::number(NeededFileHandles)));
    }
}

// A limit the user set is kept; only one too small for the window ends it.
void CheckAddressSpace()
{
    rlimit space{};
    if (getrlimit(RLIMIT_AS, &space) != 0 || space.rlim_cur == RLIM_INFINITY || space.rlim_cur >= NeededAddressSpace)
        return;
    Fail(QStringLiteral("%1: Zu wenig Adressraum für das Fenster: %2 KiB erlaubt, mindestens %3 KiB nötig (ulimit -v).")
             .arg(ProgramTitle, QString::number(space.rlim_cur / 1024), QString::number(NeededAddressSpace / 1024)));
}
#endif

// The platform names the toolkit tried and could not find, or found and
// could not load, by how it says so.
QStringList TriedPlatforms(const QString& how)
{
    const QRegularExpression said(QStringLiteral("^%1 \"(.*)\" in ").arg(QRegularExpression::escape(how)),
                                  QRegularExpression::DotMatchesEverythingOption);
    QStringList names;
    for (const THeldMessage& held : HeldMessages) {
        const QRegularExpressionMatch match = said.match(held.Text);
        if (match.hasMatch())
            names.append(QStringLiteral("\u201e%1\u201c").arg(match.captured(1)));
    }
    return names;
}

// The platforms there are, from the toolkit's last words, sorted.
QString AvailablePlatforms(const QString& fatalText)
{
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Available platform plugins are: (.*)\\.$"),
                                                             QRegularExpression::MultilineOption)
                                              .match(fatalText);
    QStringList names = match.captured(1).split(QStringLiteral(", "), Qt::SkipEmptyParts);
    names.sort();
    return names.isEmpty() ? QStringLiteral("keine") : names.join(QStringLiteral(", "));
}

QString FailureLine(const QString& fatalText)
{
    const TPlatform unreached = UnreachedPlatform();
    if (unreached != TPlatform::None)
        return MissingDisplayLine(unreached);
    const QString available = AvailablePlatforms(fatalText);
    if (const QStringList unknown = TriedPlatforms(QStringLiteral("Could not find the Qt platform plugin"));
        !unknown.isEmpty()) {
        // "es gibt" takes one or several alike.
        return QStringLiteral("%1: %2 %3 für das Fenster gibt es nicht; vorhanden sind: %4.")
            .arg(ProgramTitle,
                 unknown.size() == 1 ? QStringLiteral("Die Plattform") : QStringLiteral("Die Plattformen"),
                 unknown.join(QStringLiteral(", ")), available);
    }
    if (const QStringList unloaded = TriedPlatforms(QStringLiteral("Could not load the Qt platform plugin"));
        !unloaded.isEmpty()) {
        return QStringLiteral("%1: Die Plattform %2 für das Fenster ließ sich nicht laden; vorhanden sind: %3.")
            .arg(ProgramTitle, unloaded.join(QStringLiteral(", ")), available);
    }
    // Another fault: the toolkit's first words name it.
    const QString reason = fatalText.trimmed().section(QLatin1Char('\n'), 0, 0);
    return QStringLiteral("%1: Das Fenster ließ sich nicht öffnen: %2").arg(ProgramTitle, reason);
}

void PassHeldMessagesOn()
{
    qInstallMessageHandler(PreviousHandler);
    for (const THeldMessage& message : HeldMessages) {
        const QMessageLogContext context(message.File.c_str(), message.Line, message.Function.c_str(),
                                         message.Category.c_str());
        qt_message_output(message.Type, context, message.Text);
    }
    HeldMessages.clear();
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        const QString line = FailureLine(text);
        // Who asked for the toolkit's account of its plugins gets it too.
        if (qEnvironmentVariableIntValue("QT_DEBUG_PLUGINS") > 0)
            PassHeldMessagesOn();
        Fail(line);
    }
    HeldMessages.push_back({type, context.file ? context.file : "", context.line,
                            context.function ? context.function : "", context.category ? context.category : "", text});
}

}  // namespace

TStartUpMessages::TStartUpMessages(const char* programName, TStartUpReader reader)
{
    ProgramTitle = ApplicationTitle(QString::fromLocal8Bit(programName));
    Reader = reader;
#ifndef _WIN32
    MakeRoomForFiles();
    CheckAddressSpace();
#endif
    PreviousHandler = qInstallMessageHandler(HoldMessage);
}

TStartUpMessages::~TStartUpMessages()
{
    PassHeldMessagesOn();
}
