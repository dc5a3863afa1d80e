#pragma once

#include <QRect>

// Where a window's frame goes that was designed at `designed`, on a screen
// whose free area is `available`: where it lies inside, as designed; otherwise
// moved the least distance that brings it inside, and narrower or lower only
// where it is wider or higher than the area.
QRect FrameInside(const QRect& designed, const QRect& available);
