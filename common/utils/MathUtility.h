#pragma once

#include <QPointF>
#include <QVector2D>
#include <QVector3D>
#include <QVector>

#include <vector>

// Plain geometric and numeric functions: rounding, points on circles and ellipses, vector
// geometry in space, annulus sectors, mirrored point sets, unit conversions. No state; any thread.
class CMathUtility
{
public:
    // Two length units; from the first to the second multiplies by 1000.
    enum CONVERT
    {
        METER = 0,
        MILLIMETER = 1
    };

    CMathUtility() = default;
    ~CMathUtility() = default;

    // Halves round upward (toward plus infinity).
    static double RoundValue(double value, quint16 decimals);
    static double DegreesToRadians(double angle);
    static double RadiansToDegrees(double angle);
    // atan(opposite / side) in degrees.
    static double CalculateOppositeAngle(double opposite, double side);
    static double CelsiusToFahrenheit(double temperature);
    static double FahrenheitToCelsius(double temperature);
    static double MeterToFeet(double length);
    static double FeetToMeter(double length);
    static double KilogrammsToPounds(double mass);
    static double PoundsToKilogramms(double mass);
    static double ConvertLength(double value, CONVERT from, CONVERT to);
    static bool ValueContained(double value, double a, double b);
    static void LinearInterpolation(float x0, float y0, float x1, float y1, float x, float& result);

    // Angles grow counter-clockwise on a screen whose y axis points down.
    static QPointF GetPointOnCircumference(const QPointF& center, double radius, double angle_degrees);
    static QVector2D FindPointOnEllipse(const QVector2D& center, double a, double b, double angle);
    // In degrees, within (0, 360]; equal directions give 360. Only x and y are used.
    static double AngleBetweenVectorClockWise(const QVector3D& u, const QVector3D& v);
    static bool AreParallel(const QVector3D& a1, const QVector3D& a2, const QVector3D& b1, const QVector3D& b2);

    static QVector3D MinVector3D(const QVector3D& u, const QVector3D& v);
    static QVector3D MaxVector3D(const QVector3D& u, const QVector3D& v);
    static QVector3D PointProjectionOverDirection(const QVector3D& start_point, const QVector3D& direction,
                                                  double distance);
    static void SphericalToCartesian(double radius, double theta, double phi, QVector3D& result);
    // Azimuth in [0, 2π), polar angle from the z axis.
    static void CartesianToSpherical(const QVector3D& vector, double& azimuth, double& polar);
    static double AngleBetweenVector(const QVector3D& u, const QVector3D& v);
    static QVector3D GetCenterPoint(const QVector<QVector3D>& vertex_list);
    // Orthogonal projection of p onto the line p0-p1 in the x-y plane, z = 0.
    static QVector3D GetProjectedPointOnLine(const QVector3D& p0, const QVector3D& p1, const QVector3D& p);
    // Rotates about the centre (degrees about x, then y, then z), then translates.
    static void RotoTranslation(QVector3D& point, const QVector3D& rotation, const QVector3D& translation,
                                const QVector3D& center);
    static QVector3D GetPlaneDirectorCoefficients(const QVector<QVector3D>& plane);
    static QVector3D GetPlaneNormal(const QVector<QVector3D>& vertex);
    static QVector3D GetPlaneOrientation(const QVector<QVector3D>& plane);
    // Bounding-box test per axis; collinearity is not checked.
    static bool IsPointIncludedInLine(const QVector3D& point, const QVector3D& a, const QVector3D& b);
    // Closest points of the lines p1-p2 and p3-p4; true when one lies within both segments' boxes.
    static bool LineLineIntersect(const QVector3D& p1, const QVector3D& p2, const QVector3D& p3, const QVector3D& p4,
                                  QVector3D& result);
    // Start, end and the points that cut the segment into equal parts of at least step.
    static std::vector<QVector3D> CalculatePointsOnLine(const QVector3D& start, const QVector3D& end, double step);

    // The inner and outer elliptic arcs of an annulus sector, num_divisions + 1 points each.
    static void GetInnerOuterPointOfAnular(const QVector3D& center, const QVector3D& inner_x, const QVector3D& inner_y,
                                           const QVector3D& outer_x, const QVector3D& outer_y, double start_angle,
                                           double end_angle, double num_divisions,
                                           std::vector<QVector3D>& inner_arc_point,
                                           std::vector<QVector3D>& outer_arc_point);
    static std::vector<std::vector<QVector3D>> AnularIntoPolygons(const QVector3D& center, const QVector3D& inner_x,
                                                                  const QVector3D& inner_y, const QVector3D& outer_x,
                                                                  const QVector3D& outer_y, double start_angle,
                                                                  double end_angle, double num_divisions);
    // Inner points in order, then outer points in reverse order.
    static std::vector<QVector3D> AnularInToPathShape(const QVector3D& center, const QVector3D& inner_x,
                                                      const QVector3D& inner_y, const QVector3D& outer_x,
                                                      const QVector3D& outer_y, double start_angle, double end_angle,
                                                      double num_divisions);

    static void MirrorXY(std::vector<QVector3D>& points);
    static void MirrorXZ(std::vector<QVector3D>& points);
    static void MirrorYZ(std::vector<QVector3D>& points);
    static void MirrorBisectorYOnXZ(std::vector<QVector3D>& points);
    static void MirrorXZInMinusXMinusZ(std::vector<QVector3D>& points);
};
