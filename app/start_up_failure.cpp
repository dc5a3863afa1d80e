#include "app/start_up_failure.h"

#include <algorithm>

#include <QRegularExpression>

#include "app/error_message.h"

namespace {

// The platforms that report a display they could not reach, by how the
// toolkit says so.
enum class TPlatform { None, X11, Wayland };

TPlatform UnreachedPlatform(const QStringList& messages)
{
    for (const QString& message : messages) {
        if (message.startsWith(QLatin1String("could not connect to display")))
            return TPlatform::X11;
        if (message.startsWith(QLatin1String("Failed to create wl_display")))
            return TPlatform::Wayland;
    }
    return TPlatform::None;
}

QString MissingDisplayReason(TPlatform platform, const TStartUpAccount& account)
{
    if (account.Display.isEmpty() && account.WaylandDisplay.isEmpty())
        return QStringLiteral("Kein Bildschirm für das Fenster: DISPLAY und WAYLAND_DISPLAY sind nicht gesetzt.");
    // Wayland's own default when the variable is unset.
    const QString display = platform == TPlatform::X11 ? account.Display
                                                       : (account.WaylandDisplay.isEmpty() ? QStringLiteral("wayland-0")
                                                                                           : account.WaylandDisplay);
    if (display.isEmpty())
        return QStringLiteral("Kein Bildschirm für das Fenster: DISPLAY ist nicht gesetzt.");
    // libwayland finds a display by a relative name in the runtime folder alone.
    const bool noRuntimeFolder =
        std::any_of(account.Messages.cbegin(), account.Messages.cend(), [](const QString& message) {
            return message.startsWith(QLatin1String("error: XDG_RUNTIME_DIR is invalid or not set"));
        });
    return QStringLiteral("Kein Bildschirm für das Fenster: die Anzeige \u201e%1\u201c ist nicht erreichbar%2.")
        .arg(display, noRuntimeFolder ? QStringLiteral(" (XDG_RUNTIME_DIR ist nicht gesetzt)") : QString());
}

// The platform names the toolkit tried and could not find, or found and
// could not load, by how it says so.
QStringList TriedPlatforms(const QStringList& messages, const QString& how)
{
    const QRegularExpression said(QStringLiteral("^%1 \"(.*)\" in ").arg(QRegularExpression::escape(how)),
                                  QRegularExpression::DotMatchesEverythingOption);
    QStringList names;
    for (const QString& message : messages) {
        const QRegularExpressionMatch match = said.match(message);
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

}  // namespace

QString StartUpFailureReason(const TStartUpAccount& account)
{
    const TPlatform unreached = UnreachedPlatform(account.Messages);
    if (unreached != TPlatform::None)
        return MissingDisplayReason(unreached, account);
    // Started, but the window could not be made: the platform draws
    // nothing but surfaces of its own kind (Vulkan's, say).
    if (account.FatalText.isEmpty())
        return QStringLiteral("Die Plattform \u201e%1\u201c kann das Fenster nicht zeigen.").arg(account.Platform);
    if (account.FatalText.startsWith(QLatin1String("Cannot create window: no screens available")))
        return QStringLiteral("Kein Bildschirm für das Fenster: die Plattform \u201e%1\u201c hat keinen gefunden.")
            .arg(account.Platform);
    // eglfs draws through the kernel's display driver (DRM) and found none.
    if (account.FatalText.startsWith(QLatin1String("Could not find DRM device")))
        return QStringLiteral(
                   "Kein Bildschirm für das Fenster: die Plattform \u201e%1\u201c hat kein Grafikgerät (DRM) gefunden.")
            .arg(account.Platform);
    const QString available = AvailablePlatforms(account.FatalText);
    if (const QStringList unknown =
            TriedPlatforms(account.Messages, QStringLiteral("Could not find the Qt platform plugin"));
        !unknown.isEmpty()) {
        // "es gibt" takes one or several alike. One substitution for all: a
        // name may hold a "%2" of its own.
        return QStringLiteral("%1 %2 für das Fenster gibt es nicht; vorhanden sind: %3.")
            .arg(unknown.size() == 1 ? QStringLiteral("Die Plattform") : QStringLiteral("Die Plattformen"),
                 unknown.join(QStringLiteral(", ")), available);
    }
    if (const QStringList unloaded =
            TriedPlatforms(account.Messages, QStringLiteral("Could not load the Qt platform plugin"));
        !unloaded.isEmpty()) {
        return QStringLiteral("Die Plattform %1 für das Fenster ließ sich nicht laden; vorhanden sind: %2.")
            .arg(unloaded.join(QStringLiteral(", ")), available);
    }
    // Another fault: the toolkit's first words name it.
    return QStringLiteral("Das Fenster ließ sich nicht öffnen: %1")
        .arg(account.FatalText.trimmed().section(QLatin1Char('\n'), 0, 0));
}

bool RefusesTheWindow(const QString& message)
{
    return message.contains(QLatin1String(" only supports QWindow with surfaceType == "));
}

QString MissingFontReason()
{
    return QStringLiteral("Keine Schrift für das Fenster: das System hat keine, die Ziffern zeigt.");
}

bool ShowsNoWindow(const QString& platform)
{
    return platform == QLatin1String("minimal");
}

bool IsPassedOn(const QString& message)
{
    return !message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"));
}

qsizetype PassedOverPlatformsMessages(const QStringList& messages)
{
    for (qsizetype i = messages.size(); i > 0; --i) {
        if (messages[i - 1].startsWith(QLatin1String("Could not load the Qt platform plugin ")) ||
            messages[i - 1].startsWith(QLatin1String("Could not find the Qt platform plugin ")))
            return i;
    }
    return 0;
}

QString StartUpText(const QString& text)
{
    return QString::fromStdU16String(ShownAsOneLine(text.toStdU16String()));
}

QString StartUpLine(const QString& title, const QString& reason)
{
    return StartUpText(title + QStringLiteral(": ") + reason);
}
