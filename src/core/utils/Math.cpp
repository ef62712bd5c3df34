/*
 * Plane geometry for the world: facings between points, hit tests for circles, rectangles and
 * sectors, cell distance checks, points at a given distance, and number rounding. Pixel y grows
 * upwards throughout, and facings are the DIRECTION_ numbers of core::grid. Most functions depend
 * on their arguments alone; getExtendPt also asks FindPathUtil about the current map, and
 * getSoDirPt reads the object it is given.
 */
#include "core/utils/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdio>
#include <cstdlib>

#include "core/utils/FindPathUtil.h"
#include "platform/base/Error.h"
#include "core/utils/GridConsts.h"

namespace Math {

using namespace core::grid;

namespace {

// Multiplying turns radians into degrees, dividing turns degrees into radians.
constexpr double kDeg = 180.0 / M_PI;

// Angle of (dx, dy) off the vertical axis, in degrees (-90..90).
double theta(double dx, double dy) { return std::atan(dx / dy) * kDeg; }

// The arctangent gives opposite directions the same angle, so the sign of dx or dy picks between
// them: (10, 10) and (-10, -10) both give 45, but the first is right-up and the second left-down.
// Angles up to axis are vertical, from side on horizontal, and those between diagonal.
int eightWay(const Point& c, const Point& t, double axis, double side, bool nanIsNil) {
  const double dx = t.x - c.x, dy = t.y - c.y;
  if (t.x == c.x && t.y == c.y) return DIRECTION_NIL;
  // Handled before theta, which divides by dy.
  if (dy == 0) return t.x > c.x ? DIRECTION_RIGHT : DIRECTION_LEFT;
  const double a = theta(dx, dy);
  if (a >= -axis && a <= axis) return dy > 0 ? DIRECTION_UP : DIRECTION_DOWN;
  if (a >= side || a <= -side) return dx < 0 ? DIRECTION_LEFT : DIRECTION_RIGHT;
  if (a > axis && a < side) return dx > 0 ? DIRECTION_RIGHT_UP : DIRECTION_LEFT_DOWN;
  if (a > -side && a < -axis) return dx > 0 ? DIRECTION_RIGHT_DOWN : DIRECTION_LEFT_UP;
  // The ranges above cover every real angle, so only NaN gets here.
  return nanIsNil ? DIRECTION_NIL : (dx > 0 ? DIRECTION_RIGHT_DOWN : DIRECTION_LEFT_UP);
}

// Floor, not truncation: pixel -1 belongs to cell -1, while a plain cast would put it in cell 0.
int cellX(double x) { return int(std::floor(x / GRID_LENGTH_W)); }
int cellY(double y) { return int(std::floor(y / GRID_LENGTH_H)); }

}  // namespace

double distanceWithNoSqrt(const Point& p1, const Point& p2) {
  return (p1.x - p2.x) * (p1.x - p2.x) + (p1.y - p2.y) * (p1.y - p2.y);
}

double distance(const Point& p1, const Point& p2) { return std::sqrt(distanceWithNoSqrt(p1, p2)); }

int getDirectionByPoint(const Point& center, const Point& target) {
  // Eight equal sectors of 45 degrees.
  return eightWay(center, target, 22.5, 67.5, true);
}

int getDirectionByPointForMonster(const Point& center, const Point& target) {
  // Straight facings need near-exact alignment: an offset of (1, 100) is 0.57 degrees off the
  // vertical and gives right-up, where getDirectionByPoint gives up.
  return eightWay(center, target, 0.5, 89.5, false);
}

// Only diagonals come back. A target straight above gives left-up, one straight below left-down,
// and a level one counts as below.
int getFourDirectionByPoint(const Point& center, const Point& target) {
  const double dx = target.x - center.x, dy = target.y - center.y;
  if (dx == 0 && dy == 0) return DIRECTION_NIL;
  if (dy == 0) return target.x > center.x ? DIRECTION_RIGHT_DOWN : DIRECTION_LEFT_DOWN;
  if (dy > 0) return dx > 0 ? DIRECTION_RIGHT_UP : DIRECTION_LEFT_UP;
  return dx > 0 ? DIRECTION_RIGHT_DOWN : DIRECTION_LEFT_DOWN;
}

bool getIsXisNear(const std::optional<Point>& center, const std::optional<Point>& target) {
  if (!center || !target) return false;
  // Equal coordinates, coinciding points included, count as near an axis and never reach the
  // division.
  if (center->x == target->x || center->y == target->y) return true;
  const double a = theta(target->x - center->x, target->y - center->y);
  return (a >= -22.5 && a <= 22.5) || a >= 67.5 || a <= -67.5;
}

bool isInCircle(const Point& center, const Point& target, double radius, double targetVolume) {
  // Strict comparison: a target that just touches the circle is outside.
  return (radius + targetVolume) * (radius + targetVolume) > distanceWithNoSqrt(center, target);
}

bool isInRectangle(const Point& center, const Point& direction, const Point& target, double width,
                   double targetVolume) {
  // The rectangle runs from center to direction. The target is turned into its frame around the
  // midpoint, and p and q are how far it lies beyond the end and the side. From (0, 0) to (10, 0)
  // with width 4, target (12, 3) gives p = 2 and q = 1, so its volume must be at least the root of
  // 5.
  const Point m{(center.x + direction.x) / 2, (center.y + direction.y) / 2};
  const double x1 = target.x - m.x, y1 = target.y - m.y;
  const double a = std::atan2(direction.y - center.y, direction.x - center.x);
  const double u = std::abs(x1 * std::cos(a) + y1 * std::sin(a));
  const double v = std::abs(-x1 * std::sin(a) + y1 * std::cos(a));
  const double len = distance(center, direction);
  const double p = std::max(u - len / 2, 0.0), q = std::max(v - width / 2, 0.0);
  return p * p + q * q <= targetVolume * targetVolume;
}

bool isInSector(const Point& center, const Point& direction, const Point& target, double radius, double angle,
                double targetVolume) {
  if (target == center) return true;
  if (distance(center, target) > radius + targetVolume) return false;
  // The angle at center comes from the law of cosines on squared lengths. The volume widens only
  // the radius, not the angle.
  const double ct2 = distanceWithNoSqrt(center, target), cd2 = distanceWithNoSqrt(center, direction);
  const double td2 = distanceWithNoSqrt(target, direction);
  const double den = 2 * std::sqrt(ct2) * std::sqrt(cd2);
  // With no usable direction the cosine stays 0, so the target counts as 90 degrees off.
  double c = 0;
  if (!(den == 0 || std::abs(den) <= 0.00001)) c = (ct2 + cd2 - td2) / den;
  char text[64];
  // Rounding to two decimals also pulls a cosine slightly above 1 back to 1, where acos would
  // otherwise give NaN.
  std::snprintf(text, sizeof text, "%0.2f", c);
  c = std::strtod(text, nullptr);
  return angle / 2 >= std::acos(c) * kDeg;
}

// dis is in cells even when the positions are pixels, and the area is a square. The second result
// tells whether both are in the same cell.
DistanceResult isInDistance(double mgridx, double mgridy, double tgridx, double tgridy, double dis, bool isPiexl) {
  if (isPiexl) {
    mgridx = cellX(mgridx);
    mgridy = cellY(mgridy);
    tgridx = cellX(tgridx);
    tgridy = cellY(tgridy);
  }
  const double dx = std::abs(mgridx - tgridx), dy = std::abs(mgridy - tgridy);
  if (dx > dis || dy > dis) return {};
  return {true, dx == 0 && dy == 0};
}

LineResult isInLine(double mgridx, double mgridy, double tgridx, double tgridy) {
  // The arguments are pixels. Same column, same row or an exact diagonal, such as 3 by 3 cells,
  // counts as in line.
  const int dx = std::abs(cellX(mgridx) - cellX(tgridx)), dy = std::abs(cellY(mgridy) - cellY(tgridy));
  if (dx == 0 || dy == 0 || dx == dy) return {true, 0};
  return {false, -1};
}

bool isOneGrid(double mx, double my, double tx, double ty) {
  return std::abs(cellX(mx) - cellX(tx)) <= 1 && std::abs(cellY(my) - cellY(ty)) <= 1;
}

ExtendResult getExtendPt(const Point& source, const Point& target, double dist, bool ignoreMapRegion,
                         bool distanceWithTargetPt) {
  // The direction always runs from source to target; the flag only moves where dist is measured
  // from. With source (0, 0), target (3, 4) and dist 10 the point is (6, 8), or (9, 12) when
  // measured from target.
  const Point base = distanceWithTargetPt ? target : source;
  const double d = distance(source, target);
  // Coinciding points have no direction: the point stays on the base.
  Point p = base;
  if (d > 0) p = {base.x + dist * (target.x - source.x) / d, base.y + dist * (target.y - source.y) / d};
  ExtendResult out{p, false};
  if (!ignoreMapRegion) {
    // The probe starts at source even when dist counts from target, so the stretch between them is
    // checked too.
    auto [ok, cut] = FindPathUtil::findLastValidPoint(source.x, source.y, p.x, p.y);
    if (ok) {
      out.point = cut;
      out.meetBlock = true;
    }
  }
  return out;
}

// dir is a vector, not a point; a zero vector returns source.
Point getTargetPtByDir(const Point& dir, const Point& source, double dist, bool) {
  const double len = std::hypot(dir.x, dir.y);
  if (len == 0) return source;
  return {source.x + dir.x * dist / len, source.y + dir.y * dist / len};
}

Point getSoDirPt(const core::DirectedObject& so, double d, bool isInLocal, bool needAddHorseHeight) {
  Point p = isInLocal ? Point{0, 0} : so.getPosition();
  if (needAddHorseHeight) p.y += so.getMountStandHeight();
  // Diagonals lean towards the horizontal: d = 100 moves about 90 sideways and 44 up or down.
  const double s = std::sin(64 / kDeg) * d, c = std::cos(64 / kDeg) * d;
  switch (so.getDirStateConst()) {
    case DIRECTION_UP: return {p.x, p.y + d};
    case DIRECTION_DOWN: return {p.x, p.y - d};
    case DIRECTION_RIGHT: return {p.x + d, p.y};
    case DIRECTION_LEFT: return {p.x - d, p.y};
    case DIRECTION_RIGHT_UP: return {p.x + s, p.y + c};
    case DIRECTION_RIGHT_DOWN: return {p.x + s, p.y - c};
    case DIRECTION_LEFT_DOWN: return {p.x - s, p.y - c};
    case DIRECTION_LEFT_UP: return {p.x - s, p.y + c};
    default: platform::raise("wrong direction!");
  }
}

// The offset is worked out from absolute differences and gets its signs back at the end. It does
// not stop at target: from (10, 10) towards (7, 6), td = 10 gives (4, 2).
Point getDistantPoint2(const Point& source, const Point& target, double td) {
  const double ax = std::abs(target.x - source.x), ay = std::abs(target.y - source.y);
  double ox, oy;
  if (ax == 0) {
    ox = 0;
    oy = ay != 0 ? td : 0;
  } else {
    const double phi = std::atan(ay / ax);
    ox = std::cos(phi) * td;
    oy = std::sin(phi) * td;
  }
  if (target.x < source.x) ox = -ox;
  if (target.y < source.y) oy = -oy;
  return {source.x + ox, source.y + oy};
}

std::optional<Point> getDistantPoint(const Point& source, const Point& target, double td) {
  // A target at or within td gives nothing, so the point returned never lies beyond it.
  if (distance(source, target) <= td) return std::nullopt;
  return getDistantPoint2(source, target, td);
}

// Positive angles turn counterclockwise: (1, 0) by 90 degrees becomes (0, 1).
std::pair<double, double> rotationVecter2(double x, double y, double angle) {
  const double a = angle / kDeg;
  return {x * std::cos(a) - y * std::sin(a), y * std::cos(a) + x * std::sin(a)};
}

double round(double decimal, int digits) {
  double s = decimal * std::pow(10.0, digits);
  // Halves go up, also below zero: with 0 digits, 2.5 becomes 3 and -2.5 becomes -2.
  s = s - std::floor(s) >= 0.5 ? std::ceil(s) : std::floor(s);
  return s * std::pow(0.1, digits);
}

bool isNumEqual(double number1, double number2) { return std::abs(number1 - number2) < 0.01; }

core::Value getFloorDecimal(const core::Value& nNum, const core::Value& nValue) {
  if (!nNum.isNumber()) return nNum;
  double n = std::floor(nValue.isNumber() ? nValue.asNumber() : 0);
  if (n < 0) n = 0;
  const double v = nNum.asNumber();
  if (n == 0) return nNum;
  const double u = 1 / std::pow(10.0, n), next = 1 / std::pow(10.0, n + 1);
  // r is what lies beyond n decimals. From a tenth of the last unit on, it lifts the result by one
  // unit: with n = 2, 1.2345 gives 1.24 and 1.2304 gives 1.23.
  const double r = v - std::floor(v / u) * u;
  return core::Value(v - r + (r >= next ? u : 0));
}

double clamp(double value, double min, double max) {
  if (value < min) value = min;
  // Tested last, so max wins if the bounds are crossed.
  if (value > max) value = max;
  return value;
}

int clampToInt(double v) {
  // NaN would pass through std::clamp, and casting it to int is undefined. Other values saturate,
  // so 3e9 becomes 2147483647, and fractions are cut towards zero.
  if (v != v) return 0;
  return static_cast<int>(std::clamp(v, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

}  // namespace Math
