#include "app/start_up_messages.h"

#include "app/application_title.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <algorithm>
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
QByteArray missingDisplayLine;

QByteArray MissingDisplayLine(const char* programName)
{
    const QString program = ApplicationTitle(QString::fromLocal8Bit(programName));
    const QString x11 = qEnvironmentVariable("DISPLAY");
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    QString line;
    if (x11.isEmpty() && wayland.isEmpty()) {
        line = QStringLiteral("%1: Kein Bildschirm für das Fenster: DISPLAY und WAYLAND_DISPLAY sind nicht gesetzt.")
                   .arg(program);
    } else {
        line = QStringLiteral("%1: Kein Bildschirm für das Fenster: die Anzeige \u201e%2\u201c ist nicht erreichbar.")
                   .arg(program, x11.isEmpty() ? wayland : x11);
    }
    return (line + QLatin1Char('\n')).toLocal8Bit();
}

// Whether the toolkit's message says that it found no display at the
// address it was given, on X11 or on Wayland.
bool SaysDisplayUnreachable(const QString& text)
{
    return text.startsWith(QLatin1String("could not connect to display")) ||
           text.startsWith(QLatin1String("Failed to create wl_display"));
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
        const bool displayUnreachable =
            std::any_of(heldMessages.begin(), heldMessages.end(),
                        [](const THeldMessage& held) { return SaysDisplayUnreachable(held.text); });
        if (displayUnreachable) {
            std::fputs(missingDisplayLine.constData(), stderr);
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
    missingDisplayLine = MissingDisplayLine(programName);
    previousHandler = qInstallMessageHandler(HoldMessage);
}

TStartUpMessages::~TStartUpMessages()
{
    PassHeldMessagesOn();
}
