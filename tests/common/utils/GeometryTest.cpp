#include "common/utils/MathUtility.h"
#include "common/utils/RealCoordinateConversion.h"
#include "tests/support/AssertExpectation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using vktest::CExpectAssert;

namespace
{
constexpr double PI = 3.141592653589793;

void ExpectNear(const QVector3D& actual, const QVector3D& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
    EXPECT_NEAR(actual.z(), expected.z(), tolerance);
}

TEST(MathUtilityTest, ScalarsAndUnits)
{
    struct Case
    {
        const char* name;
        double actual;
        double expected;
    };
    const Case cases[] = {
        {"round 1.25 to 1 decimal", CMathUtility::RoundValue(1.25, 1), 1.3},
        {"round -1.25 to 1 decimal", CMathUtility::RoundValue(-1.25, 1), -1.2},
        {"round -2.5 to 0 decimals", CMathUtility::RoundValue(-2.5, 0), -2.0},
        {"round 2.344 to 2 decimals", CMathUtility::RoundValue(2.344, 2), 2.34},
        {"degrees to radians", CMathUtility::DegreesToRadians(180.0), PI},
        {"radians to degrees", CMathUtility::RadiansToDegrees(PI / 2), 90.0},
        {"opposite angle", CMathUtility::CalculateOppositeAngle(1.0, 1.0), 45.0},
        {"celsius to fahrenheit", CMathUtility::CelsiusToFahrenheit(100.0), 212.0},
        {"fahrenheit to celsius", CMathUtility::FahrenheitToCelsius(-40.0), -40.0},
        {"metres to feet", CMathUtility::MeterToFeet(2.0), 6.56168},
        {"feet to metres", CMathUtility::FeetToMeter(3.28084), 1.0},
        {"kilograms to pounds", CMathUtility::KilogrammsToPounds(2.0), 4.41},
        {"pounds to kilograms", CMathUtility::PoundsToKilogramms(4.41), 2.0},
        {"length 0 to 1", CMathUtility::ConvertLength(1.5, CMathUtility::METER, CMathUtility::MILLIMETER), 1500.0},
        {"length 1 to 0", CMathUtility::ConvertLength(1500.0, CMathUtility::MILLIMETER, CMathUtility::METER), 1.5},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.actual, c.expected, 1e-9) << c.name;

    EXPECT_TRUE(CMathUtility::ValueContained(5.0, 10.0, 0.0));
    EXPECT_TRUE(CMathUtility::ValueContained(10.0, 10.0, 0.0));
    EXPECT_FALSE(CMathUtility::ValueContained(-0.1, 10.0, 0.0));

    float result = 0.0f;
    CMathUtility::LinearInterpolation(0.0f, 10.0f, 10.0f, 20.0f, 15.0f, result);
    EXPECT_FLOAT_EQ(result, 25.0f);

    CExpectAssert same_unit("false");
    EXPECT_EQ(CMathUtility::ConvertLength(3.0, CMathUtility::METER, CMathUtility::METER), 0.0);
}

TEST(MathUtilityTest, PlaneAngles)
{
    const QPointF point = CMathUtility::GetPointOnCircumference(QPointF(10, 10), 5, 90);
    EXPECT_NEAR(point.x(), 10.0, 1e-12);
    EXPECT_NEAR(point.y(), 5.0, 1e-12);

    const QVector2D ellipse = CMathUtility::FindPointOnEllipse(QVector2D(1, 1), 4, 2, PI / 2);
    EXPECT_NEAR(ellipse.x(), 1.0f, 1e-6f);
    EXPECT_NEAR(ellipse.y(), 3.0f, 1e-6f);

    struct Case
    {
        QVector3D u;
        QVector3D v;
        double expected;
    };
    const Case clockwise[] = {
        {{1, 0, 0}, {0, 1, 0}, 90.0},
        {{0, 1, 0}, {1, 0, 0}, 270.0},
        {{1, 1, 0}, {1, 1, 0}, 360.0},
        {{1, 0, 0}, {-1, 0, 0}, 180.0},
    };
    for (const Case& c : clockwise)
        EXPECT_NEAR(CMathUtility::AngleBetweenVectorClockWise(c.u, c.v), c.expected, 1e-9);

    EXPECT_TRUE(CMathUtility::AreParallel({0, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 3, 0}));
    EXPECT_FALSE(CMathUtility::AreParallel({0, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 4, 0}));
    // Vertical segments compare their x coordinates.
    EXPECT_TRUE(CMathUtility::AreParallel({2, 0, 0}, {2, 5, 0}, {2, 1, 0}, {2, 9, 0}));
    EXPECT_FALSE(CMathUtility::AreParallel({2, 0, 0}, {2, 5, 0}, {3, 1, 0}, {3, 9, 0}));
}

TEST(MathUtilityTest, VectorsInSpace)
{
    ExpectNear(CMathUtility::MinVector3D({1, 5, -2}, {3, 4, 0}), {1, 4, -2});
    ExpectNear(CMathUtility::MaxVector3D({1, 5, -2}, {3, 4, 0}), {3, 5, 0});
    ExpectNear(CMathUtility::PointProjectionOverDirection({1, 1, 1}, {0, 2, 0}, 3), {1, 7, 1});

    QVector3D cartesian;
    CMathUtility::SphericalToCartesian(2, PI / 2, PI / 2, cartesian);
    ExpectNear(cartesian, {0, 2, 0});

    double azimuth = 0;
    double polar = 0;
    CMathUtility::CartesianToSpherical({0, -1, 0}, azimuth, polar);
    EXPECT_NEAR(azimuth, 3 * PI / 2, 1e-6);
    EXPECT_NEAR(polar, PI / 2, 1e-9);

    EXPECT_NEAR(CMathUtility::AngleBetweenVector({1, 0, 0}, {0, 0, 3}), 90.0, 1e-4);
    EXPECT_EQ(CMathUtility::AngleBetweenVector({1, 0, 0}, {2, 0, 0}), 0.0);

    ExpectNear(CMathUtility::GetCenterPoint({{0, 0, 0}, {2, 0, 0}, {2, 2, 4}, {0, 2, 0}}), {1, 1, 1});
    ExpectNear(CMathUtility::GetProjectedPointOnLine({0, 0, 5}, {10, 0, 5}, {3, 4, 7}), {3, 0, 0});

    ExpectNear(CMathUtility::GetPlaneNormal({{0, 0, 0}, {1, 0, 0}, {5, 5, 5}, {0, 1, 0}}), {0, 0, 1});
    // The middle coefficient has the sign opposite to the cross product's.
    ExpectNear(CMathUtility::GetPlaneDirectorCoefficients({{0, 0, 0}, {1, 0, 1}, {1, 1, 0}}), {-1, -1, 1});
    ExpectNear(CMathUtility::GetPlaneOrientation({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), {0, 0, -90}, 1e-3f);
    ExpectNear(CMathUtility::GetPlaneOrientation({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}), {0, 0, 0});

    CExpectAssert same_point("start_point != direction");
    CMathUtility::PointProjectionOverDirection({1, 2, 3}, {1, 2, 3}, 1);
}

TEST(MathUtilityTest, RotoTranslationRotatesAboutTheCentreThenTranslates)
{
    struct Case
    {
        const char* name;
        QVector3D point;
        QVector3D rotation;
        QVector3D translation;
        QVector3D center;
        QVector3D expected;
    };
    const Case cases[] = {
        {"quarter turn about z", {2, 0, 0}, {0, 0, 90}, {0, 0, 0}, {0, 0, 0}, {0, 2, 0}},
        {"about a centre", {2, 1, 0}, {0, 0, 90}, {0, 0, 0}, {1, 1, 0}, {1, 2, 0}},
        {"x then y", {0, 1, 0}, {90, 90, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}},
        {"translation only", {1, 1, 1}, {0, 0, 0}, {1, -2, 3}, {0, 0, 0}, {2, -1, 4}},
        {"rotation then translation", {1, 0, 0}, {0, 0, 180}, {0, 0, 5}, {0, 0, 0}, {-1, 0, 5}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QVector3D point = c.point;
        CMathUtility::RotoTranslation(point, c.rotation, c.translation, c.center);
        ExpectNear(point, c.expected);
    }
}

TEST(MathUtilityTest, SegmentsAndIntersections)
{
    EXPECT_TRUE(CMathUtility::IsPointIncludedInLine({1, 1, 0}, {0, 0, 0}, {2, 2, 0}));
    // A bounding-box test: off the line but inside the box still passes.
    EXPECT_TRUE(CMathUtility::IsPointIncludedInLine({1, 0.2f, 0}, {0, 0, 0}, {2, 2, 0}));
    EXPECT_FALSE(CMathUtility::IsPointIncludedInLine({3, 1, 0}, {0, 0, 0}, {2, 2, 0}));

    QVector3D meeting;
    ASSERT_TRUE(CMathUtility::LineLineIntersect({0, 0, 0}, {2, 0, 0}, {1, -1, 0}, {1, 1, 0}, meeting));
    ExpectNear(meeting, {1, 0, 0});
    EXPECT_FALSE(CMathUtility::LineLineIntersect({0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {2, 1, 0}, meeting));
    EXPECT_FALSE(CMathUtility::LineLineIntersect({0, 0, 0}, {2, 0, 0}, {3, -1, 0}, {3, 1, 0}, meeting));
    EXPECT_FALSE(CMathUtility::LineLineIntersect({0, 0, 0}, {0, 0, 0}, {3, -1, 0}, {3, 1, 0}, meeting));

    const std::vector<QVector3D> points = CMathUtility::CalculatePointsOnLine({0, 0, 0}, {10, 0, 0}, 3);
    ASSERT_EQ(points.size(), 4u);
    const float expected_x[] = {0.0f, 10.0f / 3, 20.0f / 3, 10.0f};
    for (size_t i = 0; i < points.size(); ++i)
        ExpectNear(points[i], {expected_x[i], 0, 0});

    CExpectAssert too_short("num_points > 0");
    const std::vector<QVector3D> whole = CMathUtility::CalculatePointsOnLine({0, 0, 0}, {1, 0, 0}, 3);
    ASSERT_EQ(whole.size(), 2u);
    ExpectNear(whole.back(), {1, 0, 0});
}

TEST(MathUtilityTest, AnnulusSectors)
{
    const QVector3D center(0, 0, 0);
    const QVector3D inner_x(1, 0, 2), inner_y(0, 1, 2), outer_x(2, 0, 4), outer_y(0, 3, 4);
    const auto polygons = CMathUtility::AnularIntoPolygons(center, inner_x, inner_y, outer_x, outer_y, 0.0, PI / 2, 4);
    ASSERT_EQ(polygons.size(), 4u);
    ExpectNear(polygons[0][0], {1, 0, 2});
    ExpectNear(polygons[0][3], {2, 0, 4});
    ExpectNear(polygons[3][2], {0, 3, 4});

    const auto outline = CMathUtility::AnularInToPathShape(center, inner_x, inner_y, outer_x, outer_y, 0.0, PI / 2, 4);
    ASSERT_EQ(outline.size(), 10u);
    ExpectNear(outline[4], {0, 1, 2});
    ExpectNear(outline[5], {0, 3, 4});
    ExpectNear(outline[9], {2, 0, 4});

    // A span that does not grow gives one point per arc and no quadrilateral.
    EXPECT_TRUE(CMathUtility::AnularIntoPolygons(center, inner_x, inner_y, outer_x, outer_y, 1.0, 0.5, 4).empty());
    for (double divisions : {3.0, 7.0, 10.0, 12.0})
    {
        std::vector<QVector3D> inner, outer;
        CMathUtility::GetInnerOuterPointOfAnular(center, inner_x, inner_y, outer_x, outer_y, 0.1, 2.3, divisions, inner,
                                                 outer);
        EXPECT_EQ(inner.size(), size_t(divisions) + 1) << divisions;
    }
}

TEST(MathUtilityTest, MirrorsDoubleThePointSet)
{
    using Mirror = void (*)(std::vector<QVector3D>&);
    struct Case
    {
        const char* name;
        Mirror mirror;
        std::vector<QVector3D> expected;
    };
    const Case cases[] = {
        {"xy", &CMathUtility::MirrorXY, {{1, 2, 3}, {1, 2, -3}}},
        {"xz", &CMathUtility::MirrorXZ, {{1, -2, 3}, {1, 2, 3}}},
        {"yz", &CMathUtility::MirrorYZ, {{-1, 2, 3}, {1, 2, 3}}},
        {"bisector", &CMathUtility::MirrorBisectorYOnXZ, {{3, 2, 1}, {1, 2, 3}}},
        {"half turn about y", &CMathUtility::MirrorXZInMinusXMinusZ, {{-1, 2, -3}, {1, 2, 3}}},
    };
    for (const Case& c : cases)
    {
        std::vector<QVector3D> points{{1, 2, 3}};
        c.mirror(points);
        EXPECT_EQ(points, c.expected) << c.name;
    }
}

TEST(RealCoordinateConversionTest, MapsWorldToScreenAndBack)
{
    CRealCoordinateConversion conversion;
    ASSERT_TRUE(conversion.MapWorldCoordinateToScreenCoordinate(QRectF(0, 0, 100, 100), QRectF(0, 0, 10, 10)));
    EXPECT_DOUBLE_EQ(conversion.GetRatioWidth(), 0.1);
    EXPECT_DOUBLE_EQ(conversion.GetRatioHeight(), 0.1);

    struct Case
    {
        const char* name;
        double actual;
        double expected;
    };
    const Case cases[] = {
        {"world length 10 along x", conversion.GetPixelLengthXAxis(10), 1},
        {"pixel length 10 along x", conversion.GetWorldLengthXAxis(10), 100},
        {"pixel length 6.5 along y", conversion.GetWorldLengthYAxis(6.5), 65},
        {"world y 0", conversion.GetYPixelCoordinate(0), 10},
        {"world y 100", conversion.GetYPixelCoordinate(100), 0},
        {"world x 50", conversion.GetXPixelCoordinate(50), 5},
        {"pixel x 5", conversion.GetXWorldCoordinate(5), 50},
        {"pixel y 0", conversion.GetYWorldCoordinate(0), 100},
        {"pixel y 5", conversion.GetYWorldCoordinate(5), 50},
        {"pixel y 10", conversion.GetYWorldCoordinate(10), 0},
        {"pixel y 20", conversion.GetYWorldCoordinate(20), -100},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.actual, c.expected, 1e-9) << c.name;

    // Offset rectangles: world (-20, 40)-(80, 90) onto screen (5, 10)-(205, 110).
    CRealCoordinateConversion offset;
    ASSERT_TRUE(offset.MapWorldCoordinateToScreenCoordinate(QRectF(-20, 40, 100, 50), QRectF(5, 10, 200, 100)));
    EXPECT_NEAR(offset.GetXPixelCoordinate(-20), 5, 1e-9);
    EXPECT_NEAR(offset.GetYPixelCoordinate(40), 110, 1e-9);
    EXPECT_NEAR(offset.GetYPixelCoordinate(90), 10, 1e-9);
    EXPECT_NEAR(offset.GetXWorldCoordinate(offset.GetXPixelCoordinate(33.3)), 33.3, 1e-9);
    EXPECT_NEAR(offset.GetYWorldCoordinate(offset.GetYPixelCoordinate(61.7)), 61.7, 1e-9);
}

TEST(RealCoordinateConversionTest, DegenerateRectanglesAndComparison)
{
    CRealCoordinateConversion conversion;
    {
        CExpectAssert not_initialised("_Initialized");
        EXPECT_EQ(conversion.GetRatioWidth(), 0.0);
    }
    EXPECT_FALSE(conversion.MapWorldCoordinateToScreenCoordinate(QRectF(5, 5, 0, 0), QRectF(0, 0, 10, 10)));
    EXPECT_FALSE(conversion.IsInitialized());
    EXPECT_FALSE(conversion.MapWorldCoordinateToScreenCoordinate(QRectF(0, 0, 10, 10), QRectF(0, 0, 0, 0)));
    ASSERT_TRUE(conversion.MapWorldCoordinateToScreenCoordinate(QRectF(0, 0, 100, 100), QRectF(0, 0, 10, 10)));

    // A zero width keeps the width ratio of the previous mapping.
    ASSERT_TRUE(conversion.MapWorldCoordinateToScreenCoordinate(QRectF(0, 0, 0, 50), QRectF(0, 0, 20, 20)));
    EXPECT_DOUBLE_EQ(conversion.GetRatioWidth(), 0.1);
    EXPECT_DOUBLE_EQ(conversion.GetRatioHeight(), 0.4);

    CRealCoordinateConversion fresh;
    {
        CExpectAssert zero_ratio("_Ratio_Width != 0");
        EXPECT_TRUE(std::isinf(fresh.GetWorldLengthXAxis(1)));
    }

    CRealCoordinateConversion a, b;
    a.MapWorldCoordinateToScreenCoordinate(QRectF(0, 0, 100, 100), QRectF(0, 0, 10, 10));
    b.MapWorldCoordinateToScreenCoordinate(QRectF(0, 0, 100, 100 + 1e-11), QRectF(0, 0, 10, 10));
    EXPECT_TRUE(a == b);
    b.MapWorldCoordinateToScreenCoordinate(QRectF(0, 0, 100, 100.001), QRectF(0, 0, 10, 10));
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(a != fresh);
}
}
