#include "window/font_substitutions.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace {

#ifdef Q_OS_WIN
// Windows lists MS Sans Serif only as a bitmap font, in fixed sizes, and its
// DirectWrite font database (Qt 6.8's default) not at all. Every Windows has
// its outline twin; DejaVu Sans serves where only fontconfig's fonts are, as
// under Wine.
const QStringList SansSerifStandIns{QStringLiteral("Microsoft Sans Serif"), QStringLiteral("DejaVu Sans")};
#else
// DejaVu Sans at 11 px is 13 px high, the designed text height, so the
// layout is used as stored at 96 dpi.
const QStringList SansSerifStandIns{QStringLiteral("DejaVu Sans")};
#endif

#ifdef Q_OS_WIN
// The fonts that Windows lacks, carried inside the program (see
// CMakeLists.txt): Poor Richard's stand-in, which comes with office suites
// rather than with Windows, and the error box's Control Pictures (␊), which
// no font of Windows is sure to have.
void AddCarriedFonts()
{
    for (const QString& file :
         {QStringLiteral(":/fonts/GoudyBookletter1911.otf"), QStringLiteral(":/fonts/FreeSans.ttf")})
        QFontDatabase::addApplicationFont(file);
    // A font Windows has for the box's text but that lacks a picture falls
    // back to FreeSans first, as fontconfig picks it on Linux, rather than to
    // whichever font Windows happens to list first.
    QStringList boxFamilies{QApplication::font().family(), QApplication::font("QMessageBox").family()};
    boxFamilies.removeDuplicates();
    for (const QString& family : boxFamilies)
        QFont::insertSubstitution(family, QStringLiteral("FreeSans"));
}
#endif

}  // namespace

void InstallFontSubstitutions()
{
#ifdef Q_OS_WIN
    AddCarriedFonts();
#endif
    // P052 has Palatino's design and nearly its metrics: the bold captions
    // keep their designed width within two pixels. Pagella is the same design
    // from another foundry, in case only it is installed.
    QFont::insertSubstitutions(QStringLiteral("Palatino Linotype"),
                               QStringList{QStringLiteral("P052"), QStringLiteral("TeX Gyre Pagella")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), SansSerifStandIns);
    // An old-style display roman of the same Arts and Crafts spirit.
    QFont::insertSubstitution(QStringLiteral("Poor Richard"), QStringLiteral("Goudy Bookletter 1911"));
}
