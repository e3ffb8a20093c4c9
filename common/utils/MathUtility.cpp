#include "common/utils/MathUtility.h"

#include "common/utils/DbgAssert.h"

#include <QMatrix4x4>

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{
constexpr double PI = 3.141592653589793;
constexpr float RAD_TO_DEG_F = 57.29578f;
constexpr double EPSILON = 1e-6;

// Doubles the set: the given points changed in place by the mirror, then unchanged copies.
void MirrorInPlaceThenCopies(std::vector<QVector3D>& points, const std::function<QVector3D(const QVector3D&)>& mirror)
{
    const std::vector<QVector3D> originals = points;
    for (QVector3D& p : points)
        p = mirror(p);
    points.insert(points.end(), originals.begin(), originals.end());
}

bool AxisIncluded(float value, float a, float b)
{
    if (value >= std::min(a, b) && value <= std::max(a, b))
        return true;
    return std::fabs(value - a) < EPSILON && std::fabs(value - b) < EPSILON;
}

bool AllBelowEpsilon(const QVector3D& v)
{
    return std::fabs(v.x()) < EPSILON && std::fabs(v.y()) < EPSILON && std::fabs(v.z()) < EPSILON;
}

double PlanarDistance(const QVector3D& a, const QVector3D& b)
{
    const double dx = double(b.x()) - a.x();
    const double dy = double(b.y()) - a.y();
    return std::sqrt(dx * dx + dy * dy);
}

void AppendArcPoints(const QVector3D& center, double a, double b, double z, double start_angle, double end_angle,
                     double num_divisions, std::vector<QVector3D>& points)
{
    const double step = (end_angle - start_angle) / num_divisions;
    // Stop after the first angle at or past the end; a span that does not grow yields one point.
    // The small tolerance keeps rounding from adding a point just short of the end.
    const double tolerance = 1e-9 * std::fabs(end_angle - start_angle);
    const double max_points = std::isfinite(num_divisions) ? std::fabs(num_divisions) + 2.0 : 1.0;
    for (long k = 0;; ++k)
    {
        const double angle = start_angle + double(k) * step;
        points.emplace_back(float(center.x() + a * std::cos(angle)), float(center.y() + b * std::sin(angle)), float(z));
        if (!(step > 0.0) || angle >= end_angle - tolerance || double(k + 1) >= max_points)
            break;
    }
}
}

double CMathUtility::RoundValue(double value, quint16 decimals)
{
    const double factor = std::pow(10.0, decimals);
    return std::floor(value * factor + 0.5) / factor;
}

double CMathUtility::DegreesToRadians(double angle)
{
    return angle * PI / 180.0;
}
double CMathUtility::RadiansToDegrees(double angle)
{
    return angle * 180.0 / PI;
}

double CMathUtility::CalculateOppositeAngle(double opposite, double side)
{
    CASSERT(side != 0);
    return std::atan(opposite / side) * 180.0 / PI;
}

double CMathUtility::CelsiusToFahrenheit(double temperature)
{
    return temperature * 1.8 + 32.0;
}
double CMathUtility::FahrenheitToCelsius(double temperature)
{
    return (temperature - 32.0) / 1.8;
}
double CMathUtility::MeterToFeet(double length)
{
    return length * 3.28084;
}
double CMathUtility::FeetToMeter(double length)
{
    return length / 3.28084;
}
double CMathUtility::KilogrammsToPounds(double mass)
{
    return mass * 2.205;
}
double CMathUtility::PoundsToKilogramms(double mass)
{
    return mass / 2.205;
}

double CMathUtility::ConvertLength(double value, CONVERT from, CONVERT to)
{
    if (from == METER && to == MILLIMETER)
        return value * 1000.0;
    if (from == MILLIMETER && to == METER)
        return value / 1000.0;
    CASSERT_FALSE();
    return 0.0;
}

bool CMathUtility::ValueContained(double value, double a, double b)
{
    return std::min(a, b) <= value && value <= std::max(a, b);
}

void CMathUtility::LinearInterpolation(float x0, float y0, float x1, float y1, float x, float& result)
{
    result = y0 * (x1 - x) / (x1 - x0) + y1 * (x - x0) / (x1 - x0);
}

QPointF CMathUtility::GetPointOnCircumference(const QPointF& center, double radius, double angle_degrees)
{
    const double a = DegreesToRadians(angle_degrees);
    return QPointF(center.x() + radius * std::cos(a), center.y() - radius * std::sin(a));
}

QVector2D CMathUtility::FindPointOnEllipse(const QVector2D& center, double a, double b, double angle)
{
    return QVector2D(float(center.x() + a * std::cos(angle)), float(center.y() + b * std::sin(angle)));
}

double CMathUtility::AngleBetweenVectorClockWise(const QVector3D& u, const QVector3D& v)
{
    const double cross = double(u.x()) * v.y() - double(v.x()) * u.y();
    const double dot = double(u.x()) * v.x() + double(u.y()) * v.y();
    double angle = std::atan2(cross, dot) * 180.0 / PI;
    if (angle <= 0.0)
        angle += 360.0;
    return angle;
}

bool CMathUtility::AreParallel(const QVector3D& a1, const QVector3D& a2, const QVector3D& b1, const QVector3D& b2)
{
    // A vertical segment takes its x coordinate in place of a slope.
    const auto slope = [](const QVector3D& p1, const QVector3D& p2) -> double
    {
        if (p1.x() == p2.x())
            return p1.x();
        return (double(p2.y()) - p1.y()) / (double(p2.x()) - p1.x());
    };
    return std::fabs(slope(a1, a2) - slope(b1, b2)) < EPSILON;
}

QVector3D CMathUtility::MinVector3D(const QVector3D& u, const QVector3D& v)
{
    return QVector3D(std::min(u.x(), v.x()), std::min(u.y(), v.y()), std::min(u.z(), v.z()));
}

QVector3D CMathUtility::MaxVector3D(const QVector3D& u, const QVector3D& v)
{
    return QVector3D(std::max(u.x(), v.x()), std::max(u.y(), v.y()), std::max(u.z(), v.z()));
}

QVector3D CMathUtility::PointProjectionOverDirection(const QVector3D& start_point, const QVector3D& direction,
                                                     double distance)
{
    const bool distinct =
        start_point.x() != direction.x() || start_point.y() != direction.y() || start_point.z() != direction.z();
    if (!distinct)
        CASSERT_REPORT(__FILE__, __LINE__, "start_point != direction");
    return start_point + direction * float(distance);
}

void CMathUtility::SphericalToCartesian(double radius, double theta, double phi, QVector3D& result)
{
    result = QVector3D(float(radius * std::sin(phi) * std::cos(theta)), float(radius * std::sin(phi) * std::sin(theta)),
                       float(radius * std::cos(phi)));
}

void CMathUtility::CartesianToSpherical(const QVector3D& vector, double& azimuth, double& polar)
{
    polar = std::acos(double(vector.z()) / double(vector.length()));
    float theta = std::atan2(vector.y(), vector.x());
    if (theta < 0.0f)
        theta += float(2.0 * PI);
    azimuth = theta;
}

double CMathUtility::AngleBetweenVector(const QVector3D& u, const QVector3D& v)
{
    const float cosine = QVector3D::dotProduct(u, v) / (u.length() * v.length());
    const float angle = std::acos(cosine) * RAD_TO_DEG_F;
    return angle < EPSILON ? 0.0 : double(angle);
}

QVector3D CMathUtility::GetCenterPoint(const QVector<QVector3D>& vertex_list)
{
    CASSERT(vertex_list.count() > 0);
    QVector3D sum;
    for (const QVector3D& v : vertex_list)
        sum += v;
    return sum / float(vertex_list.count());
}

QVector3D CMathUtility::GetProjectedPointOnLine(const QVector3D& p0, const QVector3D& p1, const QVector3D& p)
{
    const QVector2D e1(p1.x() - p0.x(), p1.y() - p0.y());
    const QVector2D e2(p.x() - p0.x(), p.y() - p0.y());
    const double len_line_e1 = e1.length();
    const double len_line_e2 = e2.length();
    CASSERT(len_line_e1 != 0);
    CASSERT(len_line_e2 != 0);
    const double factor = double(QVector2D::dotProduct(e1, e2)) / (len_line_e1 * len_line_e1);
    return QVector3D(float(p0.x() + e1.x() * factor), float(p0.y() + e1.y() * factor), 0.0f);
}

void CMathUtility::RotoTranslation(QVector3D& point, const QVector3D& rotation, const QVector3D& translation,
                                   const QVector3D& center)
{
    const QVector3D axes[] = {QVector3D(1, 0, 0), QVector3D(0, 1, 0), QVector3D(0, 0, 1)};
    const float angles[] = {rotation.x(), rotation.y(), rotation.z()};
    for (int i = 0; i < 3; ++i)
    {
        if (angles[i] == 0.0f)
            continue;
        QMatrix4x4 matrix;
        matrix.rotate(angles[i], axes[i]);
        point = matrix.map(point - center) + center;
    }
    if (!translation.isNull())
    {
        QMatrix4x4 matrix;
        matrix.translate(translation);
        point = matrix.map(point);
    }
}

QVector3D CMathUtility::GetPlaneDirectorCoefficients(const QVector<QVector3D>& plane)
{
    CASSERT_OR(plane.size() >= 3)
        return QVector3D();
    const QVector3D u = plane.at(1) - plane.at(0);
    const QVector3D v = plane.at(2) - plane.at(0);
    const double a = double(u.y()) * v.z() - double(u.z()) * v.y();
    const double b = double(u.x()) * v.z() - double(u.z()) * v.x();
    const double c = double(u.x()) * v.y() - double(u.y()) * v.x();
    return QVector3D(float(a), float(b), float(c));
}

QVector3D CMathUtility::GetPlaneNormal(const QVector<QVector3D>& vertex)
{
    CASSERT_OR(vertex.count() >= 3)
        return QVector3D();
    return QVector3D::crossProduct(vertex.at(1) - vertex.at(0), vertex.last() - vertex.at(0));
}

QVector3D CMathUtility::GetPlaneOrientation(const QVector<QVector3D>& plane)
{
    const QVector3D n = GetPlaneDirectorCoefficients(plane);
    if (n.isNull())
        return QVector3D();
    const QVector3D axes[] = {QVector3D(1, 0, 0), QVector3D(0, 1, 0), QVector3D(0, 0, 1)};
    float s[3];
    for (int i = 0; i < 3; ++i)
        s[i] = std::asin(QVector3D::dotProduct(n, axes[i]) / (n.length() * axes[i].length()));
    return QVector3D(s[0] * RAD_TO_DEG_F, s[1] * RAD_TO_DEG_F, -s[2] * RAD_TO_DEG_F);
}

bool CMathUtility::IsPointIncludedInLine(const QVector3D& point, const QVector3D& a, const QVector3D& b)
{
    return AxisIncluded(point.x(), a.x(), b.x()) && AxisIncluded(point.y(), a.y(), b.y()) &&
           AxisIncluded(point.z(), a.z(), b.z());
}

bool CMathUtility::LineLineIntersect(const QVector3D& p1, const QVector3D& p2, const QVector3D& p3, const QVector3D& p4,
                                     QVector3D& result)
{
    const QVector3D d43 = p4 - p3;
    const QVector3D d21 = p2 - p1;
    if (AllBelowEpsilon(d43) || AllBelowEpsilon(d21))
        return false;
    const QVector3D d13 = p1 - p3;

    const float d1343 = QVector3D::dotProduct(d13, d43);
    const float d4321 = QVector3D::dotProduct(d43, d21);
    const float d1321 = QVector3D::dotProduct(d13, d21);
    const float d4343 = QVector3D::dotProduct(d43, d43);
    const float d2121 = QVector3D::dotProduct(d21, d21);

    const double denom = double(d2121) * d4343 - double(d4321) * d4321;
    if (std::fabs(denom) < EPSILON)
        return false;
    const double mua = (double(d1343) * d4321 - double(d1321) * d4343) / denom;
    const double mub = (d1343 + d4321 * mua) / d4343;
    const QVector3D pa = p1 + d21 * float(mua);
    const QVector3D pb = p3 + d43 * float(mub);

    if (IsPointIncludedInLine(pa, p1, p2) && IsPointIncludedInLine(pa, p3, p4))
    {
        result = pa;
        return true;
    }
    if (IsPointIncludedInLine(pb, p1, p2) && IsPointIncludedInLine(pb, p3, p4))
    {
        result = pb;
        return true;
    }
    return false;
}

std::vector<QVector3D> CMathUtility::CalculatePointsOnLine(const QVector3D& start, const QVector3D& end, double step)
{
    CASSERT(step > 0);
    const double length = double(start.distanceToPoint(end));
    const double parts = length / step;
    if (!std::isfinite(parts) || parts < 0.0)
        return {};
    const long num_points = long(parts);
    CASSERT(num_points > 0);
    // Shorter than one step: the segment stays whole.
    const long n = std::max(num_points, 1L);
    std::vector<QVector3D> points;
    points.reserve(size_t(n) + 1);
    const QVector3D delta = end - start;
    for (long i = 0; i <= n; ++i)
        points.push_back(start + delta * float(double(i) / double(n)));
    return points;
}

void CMathUtility::GetInnerOuterPointOfAnular(const QVector3D& center, const QVector3D& inner_x,
                                              const QVector3D& inner_y, const QVector3D& outer_x,
                                              const QVector3D& outer_y, double start_angle, double end_angle,
                                              double num_divisions, std::vector<QVector3D>& inner_arc_point,
                                              std::vector<QVector3D>& outer_arc_point)
{
    CASSERT(num_divisions != 0.0);
    inner_arc_point.clear();
    outer_arc_point.clear();
    const double inner_z = (double(inner_x.z()) + inner_y.z()) / 2.0;
    const double outer_z = (double(outer_x.z()) + outer_y.z()) / 2.0;
    AppendArcPoints(center, PlanarDistance(center, inner_x), PlanarDistance(center, inner_y), inner_z, start_angle,
                    end_angle, num_divisions, inner_arc_point);
    AppendArcPoints(center, PlanarDistance(center, outer_x), PlanarDistance(center, outer_y), outer_z, start_angle,
                    end_angle, num_divisions, outer_arc_point);
}

std::vector<std::vector<QVector3D>> CMathUtility::AnularIntoPolygons(const QVector3D& center, const QVector3D& inner_x,
                                                                     const QVector3D& inner_y, const QVector3D& outer_x,
                                                                     const QVector3D& outer_y, double start_angle,
                                                                     double end_angle, double num_divisions)
{
    std::vector<QVector3D> inner_arc_point;
    std::vector<QVector3D> outer_arc_point;
    GetInnerOuterPointOfAnular(center, inner_x, inner_y, outer_x, outer_y, start_angle, end_angle, num_divisions,
                               inner_arc_point, outer_arc_point);
    CASSERT(inner_arc_point.size() == outer_arc_point.size());
    std::vector<std::vector<QVector3D>> polygons;
    const size_t count = std::min(inner_arc_point.size(), outer_arc_point.size());
    for (size_t i = 0; i + 1 < count; ++i)
        polygons.push_back({inner_arc_point[i], inner_arc_point[i + 1], outer_arc_point[i + 1], outer_arc_point[i]});
    return polygons;
}

std::vector<QVector3D> CMathUtility::AnularInToPathShape(const QVector3D& center, const QVector3D& inner_x,
                                                         const QVector3D& inner_y, const QVector3D& outer_x,
                                                         const QVector3D& outer_y, double start_angle, double end_angle,
                                                         double num_divisions)
{
    std::vector<QVector3D> inner_arc_point;
    std::vector<QVector3D> outer_arc_point;
    GetInnerOuterPointOfAnular(center, inner_x, inner_y, outer_x, outer_y, start_angle, end_angle, num_divisions,
                               inner_arc_point, outer_arc_point);
    CASSERT(inner_arc_point.size() == outer_arc_point.size());
    std::vector<QVector3D> outline = inner_arc_point;
    outline.insert(outline.end(), outer_arc_point.rbegin(), outer_arc_point.rend());
    return outline;
}

void CMathUtility::MirrorXY(std::vector<QVector3D>& points)
{
    const size_t count = points.size();
    points.reserve(count * 2);
    for (size_t i = 0; i < count; ++i)
        points.push_back(QVector3D(points[i].x(), points[i].y(), -points[i].z()));
}

void CMathUtility::MirrorXZ(std::vector<QVector3D>& points)
{
    MirrorInPlaceThenCopies(points, [](const QVector3D& p) { return QVector3D(p.x(), -p.y(), p.z()); });
}

void CMathUtility::MirrorYZ(std::vector<QVector3D>& points)
{
    MirrorInPlaceThenCopies(points, [](const QVector3D& p) { return QVector3D(-p.x(), p.y(), p.z()); });
}

void CMathUtility::MirrorBisectorYOnXZ(std::vector<QVector3D>& points)
{
    MirrorInPlaceThenCopies(points, [](const QVector3D& p) { return QVector3D(p.z(), p.y(), p.x()); });
}

void CMathUtility::MirrorXZInMinusXMinusZ(std::vector<QVector3D>& points)
{
    MirrorInPlaceThenCopies(points, [](const QVector3D& p) { return QVector3D(-p.x(), p.y(), -p.z()); });
}
