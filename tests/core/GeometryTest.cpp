/*
 * Compares geometry helpers with results that can be worked out by hand: angles, nearest points,
 * Bezier curves, polynomial roots, point lists and tolerant comparisons. Many inputs are chosen so
 * that the arithmetic is exact, and only the others are compared with a tolerance. The root tests
 * pass coefficients from the constant term up and leave out the leading one, which is 1;
 * polynomialWithRoots builds such a list from known roots.
 */
#include "ruv/misc/core/Bezier.h"
#include "ruv/misc/core/PlaneGeometry.h"
#include "ruv/misc/core/PointList.h"
#include "ruv/misc/core/TolerantCompare.h"
#include "ruv/misc/core/mgcAlgebraicRootsD.h"
#include "tests/support/Test.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <complex>
#include <tuple>

namespace {

using Point = XY<double>;

TEST(PlaneGeometry, FindsTheAngleOfADirection)
{
    for (double angle = 0; angle < 360; angle += 15) {
        // The sine goes first, so 0 degrees points along the second argument. The factor 3 shows
        // that the length of the direction has no influence.
        double const a = 3 * std::sin(rad(angle));
        double const b = 3 * std::cos(rad(angle));
        EXPECT_NEAR(calcTheta(a, b), angle, 1e-9);
        // The half-circle form gives the smaller angle to the second axis: 270 becomes 360 - 270 =
        // 90.
        EXPECT_NEAR(calcTheta180(a, b), std::min(angle, 360 - angle), 1e-9);
    }
    // A direction without length has no angle; 90 is the agreed answer.
    EXPECT_EQ(calcTheta(0, 0), 90);
    EXPECT_EQ(calcTheta(-1, 0), 270);
}

TEST(PlaneGeometry, FoldsAnglesIntoTheFirstQuadrant)
{
    // The angle, and what it gives: the folded angle and the two signs.
    constexpr std::array<double, 4> kCases[] = {{90, 90, 1, 1},  {135, 45, -1, 1}, {180, 0, -1, 1},   {270, 90, -1, -1},
                                                {360, 0, 1, -1}, {361, 361, 1, 1}, {-100, -100, 1, 1}};
    for (auto const& expected : kCases) {
        // The signs start as 0, so a match proves that they were written, also for 361 and -100,
        // which are outside the range and come back unfolded.
        std::array<double, 4> actual{expected[0]};
        actual[1] = resolveAngleToQuadrants(actual[0], actual[2], actual[3]);
        EXPECT_EQ(actual, expected);
    }
}

TEST(PlaneGeometry, TheNearestPointLiesOnTheSegment)
{
    struct {
        Point end, target, nearest;
        double distance;
    } const cases[] = {
        {{10, 0}, {5, 5}, {5, 0}, 5},     {{10, 0}, {15, 0}, {10, 0}, 5}, {{10, 0}, {-3, 4}, {0, 0}, 5},
        {{0, 10}, {0, 100}, {0, 10}, 90}, {{0, 10}, {0, -2}, {0, 0}, 2},  {{6, 8}, {7, 1}, {3, 4}, 5},
        {{0, 0}, {3, 4}, {-1, -1}, 5},  // No length, so the point isn't written.
    };
    for (auto const& c : cases) {
        // Swapping the ends must change nothing. For the end (6, 8) and target (7, 1) the
        // projection is (42 + 8) / 100 = 0.5 of the way, at (3, 4), and the distance is that of a
        // 4 by 3 step, 5.
        for (auto const& [from, to] : {std::pair(Point(), c.end), std::pair(c.end, Point())}) {
            Point nearest(-1, -1);
            EXPECT_EQ(shortestDistanceToLine(from, to, c.target, nearest), c.distance);
            EXPECT_EQ(nearest, c.nearest);
        }
    }
}

TEST(Bezier, SplitsInPlace)
{
    std::array<Vector2d, 4> curve{{{0, 0}, {0, 64}, {64, 64}, {64, 0}}};
    std::array<Vector2d, 4> right;
    // The left half overwrites the source, so the points must be read before they are replaced.
    // The halves meet at (10, 36), which is the last point of one and the first of the other.
    splitBezierCurve(curve.data(), 0.25, curve.data(), right.data());
    EXPECT_EQ(curve, (std::array<Vector2d, 4>{{{0, 0}, {0, 16}, {4, 28}, {10, 36}}}));
    EXPECT_EQ(right, (std::array<Vector2d, 4>{{{10, 36}, {28, 60}, {64, 48}, {64, 0}}}));
}

TEST(Bezier, MeasuresACurveWhateverTheTolerance)
{
    Vector2d const arch[] = {{0, 0}, {0, 64}, {64, 64}, {64, 0}};  // Its exact length is 128.
    // The old value is overwritten here, whereas the total below is added to: 1 + 128 = 129.
    double length = 5;
    getBezierSegmentLength(arch, length);
    EXPECT_GE(length, 128);
    EXPECT_LT(length, 128.2);

    double total = 1;
    // No error can get below a negative tolerance, so the subdivision needs another way to end.
    addBezierCurveLength(arch, &total, -1);
    EXPECT_NEAR(total, 129, 1e-6);
}

TEST(AlgebraicRoots, SolvesQuadratics)
{
    mgcAlgebraicRootsD const solver(1e-6);
    std::array<double, 2> roots{};
    // The temporary array lives until the end of the full expression, so the pointer is valid
    // during the call.
    EXPECT_EQ(solver.QuadraticRoots(std::array{1.0, 0.0}.data(), roots.data()), 0);
    EXPECT_EQ(solver.QuadraticRoots(std::array{2.0, -3.0}.data(), roots.data()), 2);
    EXPECT_EQ(roots, (std::array{1.0, 2.0}));
    // The discriminant is 4 - 4(1 + 1e-8) = -4e-8. That is within the solver's 1e-6 of zero, so it
    // counts as a double root and not as none.
    EXPECT_EQ(solver.QuadraticRoots(std::array{1 + 1e-8, -2.0}.data(), roots.data()), 2);
    EXPECT_EQ(roots, (std::array{1.0, 1.0}));
}

TEST(AlgebraicRoots, SolvesCubics)
{
    struct {
        std::array<double, 3> coefficients;
        std::vector<double> roots;
    } const cases[] = {
        {{-6, 11, -6}, {3, 1, 2}},
        {{-4, 9, -6}, {4, 1, 1}},
        {{2, 1, 2}, {-2}},
    };
    for (auto const& [coefficients, expected] : cases) {
        double roots[3] = {};
        // A wrong count stops the test before roots that weren't found are read. Double roots
        // count twice, as in 4, 1, 1, and the order of the roots is checked too.
        ASSERT_EQ(mgcAlgebraicRootsD().CubicRoots(coefficients.data(), roots), std::ssize(expected));
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(roots[i], expected[i], 1e-9);
    }
}

std::vector<double> polynomialWithRoots(std::vector<std::complex<double>> const& roots)
{
    std::vector<std::complex<double>> product{1};
    for (auto const root : roots) {
        // The zero in front multiplies by x; the loop then subtracts root times the old product.
        // Going upwards reads each next coefficient before it changes. Roots 1 and 2 give {-1, 1},
        // then {2, -3, 1}.
        product.insert(product.begin(), 0);
        for (std::size_t i = 0; i + 1 < product.size(); ++i)
            product[i] -= root * product[i + 1];
    }
    std::vector<double> coefficients;
    // The leading 1 is left out. Taking real parts loses nothing as long as complex roots come in
    // conjugate pairs.
    for (std::size_t i = 0; i < roots.size(); ++i)
        coefficients.push_back(product[i].real());
    return coefficients;
}

TEST(AlgebraicRoots, TellsOnWhichSideAllRootsLie)
{
    for (double const pair : {-0.25, 0.25}) {
        for (double const single : {-3.0, 3.0}) {
            // The conjugate pair lies close to the imaginary axis, and the real root is repeated
            // to raise the degree. With opposite signs both questions must be answered with no.
            std::vector<std::complex<double>> roots{{pair, 2}, {pair, -2}};
            for (int degree = 3; degree <= 6; ++degree) {
                roots.push_back(single);
                EXPECT_EQ(mgcAlgebraicRootsD::AllRealPartsNegative(degree, polynomialWithRoots(roots).data()),
                          pair < 0 && single < 0);
                EXPECT_EQ(mgcAlgebraicRootsD::AllRealPartsPositive(degree, polynomialWithRoots(roots).data()),
                          pair > 0 && single > 0);
            }
        }
    }
}

TEST(PointList, LooksUpByIdAndRemovesByIndex)
{
    auto const handle = static_cast<eControlPointHandle>(2);
    PointList<int, int> list;
    list.add(1, 1, 7);
    list.add(2, 2, 7, handle);
    list.add(3, 3);
    EXPECT_EQ(list[7].point, XY<int>(1, 1));
    // The third point was added without an id and is found under 2, its index. No point has the id
    // 1, so that lookup gives a default point.
    EXPECT_EQ(list[2].point, XY<int>(3, 3));
    EXPECT_EQ(list[1].point, XY<int>());
    EXPECT_EQ(list.findPointOfIdAndType(7, handle).point, XY<int>(2, 2));

    // Indices -1 and 3 are out of range and remove nothing. Removing 0 leaves the second point as
    // the first with id 7.
    for (int const index : {-1, 3, 0})
        list.remove(index);
    EXPECT_EQ(list.size(), 2);
    EXPECT_EQ(list[7].type, handle);
}

TEST(PointList, FindsTheFirstOfTheClosestPoints)
{
    PointList<int, int> list;
    EXPECT_EQ(list.findClosestTo({0, 0}).index, list.kNoIndex);
    // The difference to this point doesn't fit an int, so the distance must be computed in a wider
    // type, or the point could seem close.
    list.add(INT_MIN, INT_MAX, 10);
    list.add(4, 4, 11);
    list.add(-2, -4, 12);
    auto const closest = list.findClosestTo({1, 0});
    // The steps (3, 4) and (-3, -4) are both 5 long; the earlier point wins.
    EXPECT_EQ(std::tuple(closest.index, closest.id, closest.distance), std::tuple(1u, 11, 5.0));
}

TEST(TolerantCompare, NearlyEqualValuesAreNeitherLessNorGreater)
{
    // The second number is the expected order. The values 1e-13 away from 1 must count as equal,
    // so they pass both inclusive comparisons and neither strict one.
    for (auto const& [value, order] : {std::pair(0.9, -1), {1 - 1e-13, 0}, {1 + 1e-13, 0}, {1.1, 1}}) {
        EXPECT_EQ(valEqualsVal(value, 1.0), order == 0);
        EXPECT_EQ(valLessThanVal(value, 1.0), order < 0);
        EXPECT_EQ(valGreaterThanVal(value, 1.0), order > 0);
        EXPECT_EQ(valLessThanOrEqualsToVal(value, 1.0), order <= 0);
        EXPECT_EQ(valGreaterThanOrEqualToVal(value, 1.0), order >= 0);
    }
}

}  // namespace
