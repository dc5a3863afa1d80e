#pragma once

#include <QStringList>

// Before the toolkit starts: the variables by which a user scales every
// program on the toolkit, QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS and
// QT_FONT_DPI, as the toolkit reads them. A value that leaves nothing of the
// window to see or use (a scale of 0, -1 or 1e9, a density of 1 or 100,000
// dots per inch), or one the toolkit cannot read, is taken out of the
// process's environment, so that the window opens at the screen's own scale.
// A scale is possible from 0.5 to 10, a density from 48 to 960 dots per
// inch: half to ten times the design's 96. Returns a German note on each
// value taken out, for the user to read once the window opens.
QStringList IgnoreImpossibleScaleSettings();
