#include "app/start_up_messages.h"

#include "app/application_title.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct THeldMessage {
    QtMsgType type;
    std::string file;
    int line;
    std::string function;
    std::string category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
std::vector<THeldMessage> heldMessages;
QString programTitle;

// The platforms that report a display they could not reach, by how the
// toolkit says so, and the display each one tried.
enum class TPlatform { None, X11, Wayland };

TPlatform UnreachedPlatform()
{
    for (const THeldMessage& held : heldMessages) {
        if (held.text.startsWith(QLatin1String("could not connect to display")))
            return TPlatform::X11;
        if (held.text.startsWith(QLatin1String("Failed to create wl_display")))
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
            .arg(programTitle);
    }
    const QString display = TriedDisplay(platform);
    if (display.isEmpty())
        return QStringLiteral("%1: Kein Bildschirm für das Fenster: DISPLAY ist nicht gesetzt.").arg(programTitle);
    return QStringLiteral("%1: Kein Bildschirm für das Fenster: die Anzeige \u201e%2\u201c ist nicht erreichbar.")
        .arg(programTitle, display);
}

void PassHeldMessagesOn()
{
    qInstallMessageHandler(previousHandler);
    for (const THeldMessage& message : heldMessages) {
        const QMessageLogContext context(message.file.c_str(), message.line, message.function.c_str(),
                                         message.category.c_str());
        qt_message_output(message.type, context, message.text);
    }
    heldMessages.clear();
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
    heldMessages.push_back({type, context.file ? context.file : "", context.line,
                            context.function ? context.function : "", context.category ? context.category : "", text});
}

}  // namespace

TStartUpMessages::TStartUpMessages(const char* programName)
{
    programTitle = ApplicationTitle(QString::fromLocal8Bit(programName));
    previousHandler = qInstallMessageHandler(HoldMessage);
}

TStartUpMessages::~TStartUpMessages()
{
    PassHeldMessagesOn();
}
