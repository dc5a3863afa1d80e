#include "window/font_substitutions.h"

#include <QFont>
#include <QStringList>

#include "window/system_fonts.h"

void InstallFontSubstitutions()
{
    AddCarriedFonts();
    // P052 has Palatino's design and nearly its metrics: the bold captions
    // keep their designed width within two pixels. Pagella is the same design
    // from another foundry, in case only it is installed.
    QFont::insertSubstitutions(QStringLiteral("Palatino Linotype"),
                               QStringList{QStringLiteral("P052"), QStringLiteral("TeX Gyre Pagella")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), SansSerifStandIns());
    // An old-style display roman of the same Arts and Crafts spirit.
    QFont::insertSubstitution(QStringLiteral("Poor Richard"), QStringLiteral("Goudy Bookletter 1911"));
}
