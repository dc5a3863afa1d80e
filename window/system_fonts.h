#pragma once

#include <QStringList>

// What the system's own fonts need besides the substitutions every system
// shares (font_substitutions.cpp): the stand-ins for MS Sans Serif, and the
// fonts the program carries for those the system lacks.
QStringList SansSerifStandIns();
void AddCarriedFonts();
