#include "window/system_fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

// Windows lists MS Sans Serif only as a bitmap font, in fixed sizes, and its
// DirectWrite font database (Qt 6.8's default) not at all. Every Windows has
// its outline twin; DejaVu Sans serves where only fontconfig's fonts are, as
// under Wine.
QStringList SansSerifStandIns()
{
    return {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("DejaVu Sans")};
}

// The fonts that Windows lacks, carried inside the program (see
// CMakeLists.txt): Poor Richard's stand-in, which comes with office suites
// rather than with Windows, and FreeSans for what else the error box may
// show that no font of Windows is sure to have (its Control Pictures, ␊, are
// the program's own: font_substitutions.cpp).
void AddCarriedFonts()
{
    for (const QString& file :
         {QStringLiteral(":/fonts/GoudyBookletter1911.otf"), QStringLiteral(":/fonts/FreeSans.ttf")})
        QFontDatabase::addApplicationFont(file);
    // A font Windows has for the box's text but that lacks a character falls
    // back to FreeSans first, as fontconfig picks it on Linux, rather than to
    // whichever font Windows happens to list first.
    QStringList boxFamilies{QApplication::font().family(), QApplication::font("QMessageBox").family()};
    boxFamilies.removeDuplicates();
    for (const QString& family : boxFamilies)
        QFont::insertSubstitution(family, QStringLiteral("FreeSans"));
}
