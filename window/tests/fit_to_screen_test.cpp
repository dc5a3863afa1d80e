/*
 * Checks how one wanted window frame, 859 by 601 at (289, 141), is fitted into the available area
 * of various screens.
 */
#include <array>
#include <ostream>

#include <QRect>

#include <gtest/gtest.h>

#include "window/fit_to_screen.h"

namespace {

struct TFrameCase {
    const char* Name;
    QRect Available;
    QRect Frame;
};

void PrintTo(const TFrameCase& frameCase, std::ostream* out)
{
    *out << frameCase.Name;
}

// Left, top, width and height, which a failure prints.
std::array<int, 4> Extent(const QRect& rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

class FrameInsideTest : public testing::TestWithParam<TFrameCase> {};

TEST_P(FrameInsideTest, MovesAndShrinksOnlyAsFarAsTheScreenNeeds)
{
    EXPECT_EQ(Extent(FrameInside(QRect(289, 141, 859, 601), GetParam().Available)), Extent(GetParam().Frame));
}

// The frame moves before it shrinks: on 1024 px its right edge, 289 + 859 = 1148, is too far out,
// so the left edge becomes 1024 - 859 = 165. Beside the left panel only 724 px remain, less than
// 859, so it starts at 300 and is narrowed.
INSTANTIATE_TEST_SUITE_P(
    Screens, FrameInsideTest,
    testing::Values(TFrameCase{"640x480", QRect(0, 0, 640, 480), QRect(0, 0, 640, 480)},
                    TFrameCase{"1024x768", QRect(0, 0, 1024, 768), QRect(165, 141, 859, 601)},
                    TFrameCase{"1280x1024", QRect(0, 0, 1280, 1024), QRect(289, 141, 859, 601)},
                    TFrameCase{"1366x768, panel below", QRect(0, 0, 1366, 740), QRect(289, 139, 859, 601)},
                    TFrameCase{"1024x768, panel left", QRect(300, 0, 724, 768), QRect(300, 141, 724, 601)},
                    TFrameCase{"second screen", QRect(1280, 0, 1280, 1024), QRect(1280, 141, 859, 601)}));

}  // namespace
