#include "window/frame_placement.h"

#include <algorithm>

namespace {

// The start of a span of `length` at `designed`, moved the least distance
// into the span of `availableLength` at `availableStart` (length fits).
int MovedInside(int designed, int length, int availableStart, int availableLength)
{
    return std::clamp(designed, availableStart, availableStart + availableLength - length);
}

}  // namespace

QRect FrameInside(const QRect& designed, const QRect& available)
{
    const QSize size = designed.size().boundedTo(available.size());
    return {MovedInside(designed.x(), size.width(), available.x(), available.width()),
            MovedInside(designed.y(), size.height(), available.y(), available.height()), size.width(), size.height()};
}
