#include "window/font_substitutions.h"

#include <QFont>
#include <QStringList>

void InstallFontSubstitutions()
{
    // P052 has Palatino's design and nearly its metrics: the bold captions
    // keep their designed width within two pixels. Pagella is the same design
    // from another foundry, in case only it is installed.
    QFont::insertSubstitutions(QStringLiteral("Palatino Linotype"),
                               QStringList{QStringLiteral("P052"), QStringLiteral("TeX Gyre Pagella")});
    // DejaVu Sans at 11 px is 13 px high, the designed text height, so the
    // layout is used as stored at 96 dpi.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
    // An old-style display roman of the same Arts and Crafts spirit.
    QFont::insertSubstitution(QStringLiteral("Poor Richard"), QStringLiteral("Goudy Bookletter 1911"));
}
