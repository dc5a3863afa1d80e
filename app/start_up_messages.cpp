/*
 * Holds back what the toolkit logs while it starts, then either turns it into the reason for a
 * failed start or replays it. The constructor checks the limits and settings and installs the
 * handler, the two checks need the application object, and the destructor writes the notes and
 * passes the messages on. A message handler is a plain function without an object, so the state
 * lives in file-level variables and serves one TStartUpMessages at a time.
 */
#include "app/start_up_messages.h"

#include <string>
#include <vector>

#include <QByteArray>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLatin1Char>
#include <QString>
#include <QStringList>
#include <QWindow>
#include <QtGlobal>

#include "app/application_title.h"
#include "app/resource_limits.h"
#include "app/scale_settings.h"
#include "app/start_up_failure.h"
#include "app/wayland_messages.h"

namespace {

// Owns copies of the strings, since QMessageLogContext holds bare pointers that need not outlive
// the handler's call.
struct THeldMessage {
    QtMsgType Type;
    std::string File;
    int Line;
    std::string Function;
    std::string Category;
    QString Text;
};

QtMessageHandler PreviousHandler = nullptr;
std::vector<THeldMessage> HeldMessages;
QString ProgramTitle;
TStartUpReader Reader = TStartUpReader::TestRunner;
QStringList IgnoredSettings;

// Who asked for the toolkit's account of its plugins gets all of it.
bool PluginsDebugged()
{
    // Unset or not a number reads as 0, so it counts as off.
    return qEnvironmentVariableIntValue("QT_DEBUG_PLUGINS") > 0;
}

void PassHeldMessagesOn()
{
    // Must come first: with HoldMessage still installed, each replayed message would be appended
    // to the list being walked.
    qInstallMessageHandler(PreviousHandler);
    QStringList texts;
    for (const THeldMessage& message : HeldMessages)
        texts.append(message.Text);
    // If the third of five held messages is the last failed plugin, this is 3 and the replay
    // begins at the fourth.
    const qsizetype passedOver = PluginsDebugged() ? 0 : PassedOverPlatformsMessages(texts);
    for (auto message = HeldMessages.cbegin() + passedOver; message != HeldMessages.cend(); ++message) {
        if (!IsPassedOn(message->Text))
            continue;
        const QMessageLogContext context(message->File.c_str(), message->Line, message->Function.c_str(),
                                         message->Category.c_str());
        qt_message_output(message->Type, context, message->Text);
    }
    HeldMessages.clear();
}

[[noreturn]] void Fail(const QString& fatalText)
{
    TStartUpAccount account{{},
                            fatalText,
                            QGuiApplication::platformName(),
                            qEnvironmentVariable("DISPLAY"),
                            qEnvironmentVariable("WAYLAND_DISPLAY")};
    // Copied before PassHeldMessagesOn, which empties the list.
    for (const THeldMessage& held : HeldMessages)
        account.Messages.append(held.Text);
    if (PluginsDebugged())
        PassHeldMessagesOn();
    ReportStartUpFailure(ProgramTitle, StartUpFailureReason(account), Reader);
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Qt ends the process once a handler returns from a fatal message, so the reason has to be
    // told here.
    if (type == QtFatalMsg)
        Fail(text);
    // The context's pointers may be null, from which no std::string may be built.
    HeldMessages.push_back({type, context.file ? context.file : "", context.line,
                            context.function ? context.function : "", context.category ? context.category : "", text});
}

}  // namespace

TStartUpMessages::TStartUpMessages(const char* programName, TStartUpReader reader)
{
    ProgramTitle = ApplicationTitle(QString::fromLocal8Bit(programName));
    Reader = reader;
    if (const QString shortfall = ResourceLimitsShortfall(); !shortfall.isEmpty())
        ReportStartUpFailure(ProgramTitle, shortfall, Reader);
    IgnoredSettings = IgnoreImpossibleScaleSettings();
    PreviousHandler = qInstallMessageHandler(HoldMessage);
    RouteWaylandMessages();
}

TStartUpMessages::~TStartUpMessages()
{
    for (const QString& note : IgnoredSettings)
        WriteStartUpLine(ProgramTitle, note);
    PassHeldMessagesOn();
}

void TStartUpMessages::CheckWindowCanOpen() const
{
    // An index, not an iterator, because messages held during create() may reallocate the vector.
    const auto before = HeldMessages.size();
    QWindow probe;
    probe.create();
    bool refused = !probe.handle() || ShowsNoWindow(QGuiApplication::platformName());
    for (auto held = HeldMessages.cbegin() + before; held != HeldMessages.cend(); ++held)
        refused = refused || RefusesTheWindow(held->Text);
    if (refused)
        Fail(QString());
}

void TStartUpMessages::CheckTextCanShow() const
{
    // Where some font has digits, the toolkit's font matching gives one for
    // any family; with none, every text of the window draws as nothing.
    if (!QFontMetrics(QGuiApplication::font()).inFont(QLatin1Char('0')))
        ReportStartUpFailure(ProgramTitle, MissingFontReason(), Reader);
}
