#pragma once

#include <QFont>

// The form names Windows font families. Maps each to a free font that the
// set-up installs, so the form looks as designed without them. On Windows,
// which has some of them, it also adds the free fonts the program carries
// for those it lacks. Needs the application object.
void InstallFontSubstitutions();

// `font`, falling back first to the program's Control Pictures (␉ for a
// tab), which read at a text's size, for the characters it lacks.
QFont WithControlPictures(QFont font);
