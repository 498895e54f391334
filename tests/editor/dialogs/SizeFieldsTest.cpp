// The size page's field coupling and its rounding.
#include "editor/dialogs/SizeFields.h"

#include <gtest/gtest.h>

using namespace tessaly;

// Exact halves go to the even neighbour: 151.5 becomes 152, 50.5 becomes 50 and -2.5 becomes -2.
// Other fractions go to the nearest integer.
TEST(SizeFields, RoundHalfEven)
{
    const struct {
        int64_t n, d, expected;
    } cases[] = {{1515, 10, 152}, {505, 10, 50}, {5, 2, 2}, {7, 2, 4}, {200, 3, 67}, {1, 3, 0}, {-5, 2, -2}};
    for (const auto& c : cases)
        EXPECT_EQ(roundHalfEven(c.n, c.d), c.expected) << c.n << "/" << c.d;
}

// Each edit of one field recomputes the other three from the base size given to the constructor.
TEST(SizeFields, EditsFollowTheBaseAspect)
{
    SizeFields canvas({200, 100});
    canvas.editWidth(50);
    EXPECT_EQ(canvas.height(), 25);
    EXPECT_EQ(canvas.widthPercent(), 25);
    EXPECT_EQ(canvas.heightPercent(), 25);

    SizeFields small({3, 3});
    // Both results are rounded: 2 * 100 / 3 = 66.7 gives 67 percent.
    small.editWidth(2);
    EXPECT_EQ(small.height(), 2);
    EXPECT_EQ(small.widthPercent(), 67);

    SizeFields frame({101, 40});
    frame.editWidthPercent(150);
    EXPECT_EQ(frame.width(), 152) << "round(151.5)";
    EXPECT_EQ(frame.heightPercent(), 150);
    // The height follows from the width already rounded to 152, giving 60.2, while the height
    // percentage simply takes over the 150.
    EXPECT_EQ(frame.height(), 60) << "round(40 * 152 / 101)";
    frame.editWidthPercent(50);
    EXPECT_EQ(frame.width(), 50) << "round(50.5)";

    SizeFields tall({100, 300});
    tall.editHeight(150);
    EXPECT_EQ(tall.width(), 50);
    tall.editHeightPercent(200);
    EXPECT_EQ(tall.widthPercent(), 200);
    EXPECT_EQ(tall.height(), 600);
    EXPECT_EQ(tall.width(), 200);
}

TEST(SizeFields, LargeProductsAndLimits)
{
    // 65535 x 65535 overflows 32 bits; the results must still be right.
    SizeFields big({65535, 65535});
    big.editWidth(65534);
    EXPECT_EQ(big.height(), 65534);
    // 65534 * 100 / 65535 is just under 100 and rounds up to it.
    EXPECT_EQ(big.widthPercent(), 100);
    // Five times 65535 is 327675, far over the limit, so both sides are clamped.
    big.editWidthPercent(500);
    EXPECT_EQ(big.width(), SizeFields::kMaxPixels) << "held at the largest size";
    EXPECT_EQ(big.height(), SizeFields::kMaxPixels);
    big.editWidthPercent(0);
    EXPECT_EQ(big.width(), SizeFields::kMinPixels) << "never below two pixels";

    SizeFields free({200, 100});
    // Turning the coupling off also freezes the width's own percentage, which stays at 100 below.
    free.keepAspect = false;
    free.editWidth(50);
    EXPECT_EQ(free.height(), 100) << "without the aspect ratio nothing else moves";
    EXPECT_EQ(free.widthPercent(), 100);
}
