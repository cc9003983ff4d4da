#include "ruv/misc/core/Box.h"

#include "ruv/misc/core/NumRange.h"
#include "ruv/misc/core/XYZ.h"
#include "tests/support/Test.h"

#include <climits>
#include <limits>

namespace {

using UpBox = Qv::Box<double, Qv::BottomUpTraits>;
using DownBox = Qv::Box<double, Qv::TopDownTraits>;

template <class>
class BoxOfEitherOrientation : public testing::Test {
};

using Orientations = testing::Types<UpBox, DownBox>;
TYPED_TEST_SUITE(BoxOfEitherOrientation, Orientations, );

TYPED_TEST(BoxOfEitherOrientation, MeasuresItself)
{
    TypeParam const box(XY<double>(1, 2), XY<double>(10, 5));
    EXPECT_EQ(box, TypeParam(1, 2, 11, 7));
    EXPECT_EQ(box.size(), XY<double>(10, 5));
    EXPECT_EQ(box.area(), 50);
    EXPECT_EQ(box.centre(), XY<double>(6, 4.5));
    EXPECT_FALSE(box.isEmpty());
    EXPECT_TRUE(TypeParam(0, 0, 1e-13, 5).isEmpty());
    EXPECT_EQ(box, TypeParam(1 + 1e-13, 2, 11, 7));
    EXPECT_NE(box, TypeParam(1, 2, 11, 7.001));
}

TYPED_TEST(BoxOfEitherOrientation, IncludesItsEdges)
{
    TypeParam const box(0, 0, 10, 5);
    EXPECT_TRUE(box.contains(10, 5));
    EXPECT_FALSE(box.contains(10.001, 5));
    EXPECT_FALSE(box.contains(3, -1));
    EXPECT_TRUE(box.contains(box));
    EXPECT_FALSE(box.contains(TypeParam(1, 1, 2, 6)));
    EXPECT_TRUE(box.overlaps(TypeParam(10, 5, 20, 20)));
    EXPECT_FALSE(box.overlaps(TypeParam(0, 6, 10, 20)));
    EXPECT_FALSE(box.overlaps(TypeParam(-5, 0, -1, 5)));
}

TYPED_TEST(BoxOfEitherOrientation, TellsWhetherClippingOrExtendingChangedIt)
{
    TypeParam box(0, 0, 10, 10);
    EXPECT_FALSE(box.extend(5, 5));
    EXPECT_TRUE(box.extend(-1, 12));
    EXPECT_EQ(box, TypeParam(-1, 0, 10, 12));
    EXPECT_TRUE(box.extend(TypeParam(-2, -3, 20, 30)));
    EXPECT_EQ(box, TypeParam(-2, -3, 20, 30));

    EXPECT_FALSE(box.clip(TypeParam(-2, -3, 99, 99)));
    EXPECT_TRUE(box.clip(TypeParam(5, 6, 25, 15)));
    EXPECT_EQ(box, TypeParam(5, 6, 20, 15));

    double const bottom = box.bottom;
    EXPECT_TRUE(box.clip(TypeParam(50, 50, 60, 60)));
    EXPECT_EQ(box, TypeParam(5, bottom, 5, bottom));
}

TYPED_TEST(BoxOfEitherOrientation, MovesItsEdges)
{
    TypeParam box(10, 5, 0, 0);
    box.validate();
    EXPECT_EQ(box, TypeParam(0, 0, 10, 5));
    box.inflate(1, 2);
    EXPECT_EQ(box, TypeParam(-1, -2, 11, 7));
    box.translate(10, 20);
    box.deflate(1, 2);
    EXPECT_EQ(box, TypeParam(10, 20, 20, 25));
}

TEST(Box, TheOrientationDecidesWhichEdgeIsTheBottom)
{
    EXPECT_EQ(UpBox(0, 1, 10, 5).bottom, 1);
    EXPECT_EQ(DownBox(0, 1, 10, 5).bottom, 5);
    EXPECT_TRUE(box_contains(UpBox(0, 0, 9, 9), UpBox(1, 1, 2, 2)));
    EXPECT_FALSE(box_contains(UpBox(1, 1, 2, 2), UpBox(0, 0, 9, 9)));
}

TEST(Box, IntegerDimensionsAreAbsoluteAndWrap)
{
    EXPECT_EQ(getDimensions(makeBox({3, 4}, {-10, 20})), XY<int>(10, 20));
    EXPECT_EQ(getDimensions({INT_MIN, 0, INT_MAX, 0}), XY<int>(1, 0));
}

TEST(XYZ, WorksComponentByComponent)
{
    EXPECT_EQ(XYZ<double>(1, 2, 3) / XYZ<double>(2, 4, 0),
              XYZ<double>(0.5, 0.5, std::numeric_limits<double>::infinity()));

    XYZ<int> value;
    value.xz(-7, 3);
    value.yz(2, 9);
    value += {0, 1, 1};
    value *= {1, 2, 3};
    value -= {0, 1, 2};
    value /= {2, 1, 4};
    EXPECT_EQ(value, XYZ<int>(-3, 5, 7));
}

TEST(NumRange, OnlyTheOrderedFormSwaps)
{
    EXPECT_EQ((NumRange<double, Ordered>(5, 2).start), 2);
    EXPECT_EQ((NumRange<long, Unordered>(5, -1).start), 5);
}

}  // namespace
