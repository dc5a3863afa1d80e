#include "window/font_substitutions.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

#include "window/system_fonts.h"

namespace {

// The error box's Control Pictures (␉ for a tab), drawn to read at its size
// in a font the program carries (fonts/render_control_pictures.py): every
// platform's own set their letters at half size, specks at the box's size.
const QString ControlPictures = QStringLiteral("Geschenk Steuerzeichen");

}  // namespace

QFont WithControlPictures(QFont font)
{
    font.setFamilies(font.families() << ControlPictures);
    return font;
}

void InstallFontSubstitutions()
{
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/control_pictures.ttf"));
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
