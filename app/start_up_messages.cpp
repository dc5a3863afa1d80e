#include "app/start_up_messages.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>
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

QtMessageHandler PreviousHandler = nullptr;
std::vector<THeldMessage> HeldMessages;
QString ProgramTitle;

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
        const TPlatform unreached = UnreachedPlatform();
        if (unreached != TPlatform::None) {
            std::fputs((MissingDisplayLine(unreached) + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
        } else {
            // Another fault, a missing plugin say: the toolkit's own words
            // name it, without the abort.
            PassHeldMessagesOn();
            std::fputs((text + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
        }
        std::fflush(stderr);
        // Not exit(): the application object is half built, and nothing
        // has been done yet that would need cleaning up.
        std::_Exit(1);
    }
    HeldMessages.push_back({type, context.file ? context.file : "", context.line,
                            context.function ? context.function : "", context.category ? context.category : "", text});
}

}  // namespace

TStartUpMessages::TStartUpMessages(const char* programName)
{
    ProgramTitle = ApplicationTitle(QString::fromLocal8Bit(programName));
    PreviousHandler = qInstallMessageHandler(HoldMessage);
}

TStartUpMessages::~TStartUpMessages()
{
    PassHeldMessagesOn();
}
