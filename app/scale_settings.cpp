#include "app/scale_settings.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace {

constexpr double SmallestScale = 0.5;
constexpr double LargestScale = 10;
constexpr int DesignedDpi = 96;

// Also false for a NaN.
bool IsPossibleScale(double scale)
{
    return scale >= SmallestScale && scale <= LargestScale;
}

// A factor as the toolkit reads it (qhighdpiscaling.cpp).
bool IsPossibleFactor(QStringView text)
{
    bool read = false;
    const double factor = text.toDouble(&read);
    return read && IsPossibleScale(factor);
}

// QT_SCREEN_SCALE_FACTORS: "1.5;2" by the screens' order, or "name=1.5;...".
bool ArePossibleScreenFactors(const QString& text)
{
    for (const QStringView entry : QStringView(text).split(u';', Qt::SkipEmptyParts)) {
        if (!IsPossibleFactor(entry.mid(entry.lastIndexOf(u'=') + 1)))
            return false;
    }
    return true;
}

// An integer in C's notations, as the toolkit reads it (qplatformscreen.cpp).
bool IsPossibleFontDpi()
{
    bool read = false;
    const int dpi = qEnvironmentVariableIntValue("QT_FONT_DPI", &read);
    return read && IsPossibleScale(static_cast<double>(dpi) / DesignedDpi);
}

QString Ignored(const char* name, const QString& possible)
{
    // One substitution for all: the value may hold a "%1" of its own.
    const QString note = QStringLiteral("%1 \u201e%2\u201c wird nicht beachtet; möglich %3.")
                             .arg(QString::fromLatin1(name), qEnvironmentVariable(name), possible);
    qunsetenv(name);
    return note;
}

}  // namespace

QStringList IgnoreImpossibleScaleSettings()
{
    // In the toolkit's notation, which takes no decimal comma.
    const QString scale = QStringLiteral("ein Maßstab von 0.5 bis 10");
    QStringList notes;
    // An empty value is the toolkit's "unset".
    if (!qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR") && !IsPossibleFactor(qEnvironmentVariable("QT_SCALE_FACTOR")))
        notes.append(Ignored("QT_SCALE_FACTOR", QStringLiteral("ist ") + scale));
    if (!ArePossibleScreenFactors(qEnvironmentVariable("QT_SCREEN_SCALE_FACTORS")))
        notes.append(Ignored("QT_SCREEN_SCALE_FACTORS", QStringLiteral("ist je Bildschirm ") + scale));
    if (!qEnvironmentVariableIsEmpty("QT_FONT_DPI") && !IsPossibleFontDpi())
        notes.append(Ignored("QT_FONT_DPI", QStringLiteral("sind 48 bis 960 Punkte pro Zoll")));
    return notes;
}
