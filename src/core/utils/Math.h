// Math: plane geometry for movement, targeting and skills. Points are map
// pixels, x to the right and y up from the map's bottom-left corner, unless a
// function says cells. No function keeps state.
#pragma once

#include <optional>
#include <utility>

#include "core/base/Value.h"

namespace core {

struct Point {
  double x = 0;
  double y = 0;
  bool operator==(const Point& o) const { return x == o.x && y == o.y; }
};

// What getSoDirPt reads of a scene object.
class DirectedObject {
 public:
  virtual ~DirectedObject() = default;
  virtual Point getPosition() const = 0;
  // One of the BattleConsts direction ids.
  virtual int getDirStateConst() const = 0;
  // The mount's stand height; 0 without a mount.
  virtual double getMountStandHeight() const { return 0; }
};

}  // namespace core

namespace Math {

using core::Point;

double distanceWithNoSqrt(const Point& p1, const Point& p2);
double distance(const Point& p1, const Point& p2);

int getDirectionByPoint(const Point& center, const Point& target);
int getDirectionByPointForMonster(const Point& center, const Point& target);
int getFourDirectionByPoint(const Point& center, const Point& target);
bool getIsXisNear(const std::optional<Point>& center, const std::optional<Point>& target);

bool isInCircle(const Point& center, const Point& target, double radius, double targetVolume);
bool isInRectangle(const Point& center, const Point& direction, const Point& target, double width, double targetVolume);
bool isInSector(const Point& center, const Point& direction, const Point& target, double radius, double angle,
                double targetVolume);

struct DistanceResult {
  bool inReach = false;
  bool overlap = false;  // the two cells coincide (only when in reach)
  explicit operator bool() const { return inReach; }
};
// Cells (or pixels turned into cells with isPiexl) within `dis` on both axes.
DistanceResult isInDistance(double mgridx, double mgridy, double tgridx, double tgridy, double dis,
                            bool isPiexl = false);
struct LineResult {
  bool inLine = false;
  int code = 0;  // -1 when not in line
  explicit operator bool() const { return inLine; }
};
LineResult isInLine(double mgridx, double mgridy, double tgridx, double tgridy);
bool isOneGrid(double mx, double my, double tx, double ty);

struct ExtendResult {
  Point point;
  bool meetBlock = false;
};
ExtendResult getExtendPt(const Point& source, const Point& target, double distance, bool ignoreMapRegion = false,
                         bool distanceWithTargetPt = false);
Point getTargetPtByDir(const Point& dir, const Point& source, double distance, bool ignoreMapRegion = false);
Point getSoDirPt(const core::DirectedObject& so, double distance, bool isInLocal = false,
                 bool needAddHorseHeight = false);
// nullopt when the target lies within targetDistance (the single result true).
std::optional<Point> getDistantPoint(const Point& source, const Point& target, double targetDistance);
Point getDistantPoint2(const Point& source, const Point& target, double targetDistance);
std::pair<double, double> rotationVecter2(double x, double y, double angle);

double round(double decimal, int digits = 1);
// A number as an int, held at the int range's ends (NaN counts as 0): for
// orders and counts worked out from positions the server sent.
int clampToInt(double v);
bool isNumEqual(double number1, double number2);
// Keeps n decimals, rounding up when the next decimal is at least 1; a value
// that is not a number comes back unchanged.
core::Value getFloorDecimal(const core::Value& nNum, const core::Value& n = core::Value());
double clamp(double value, double min, double max);

}  // namespace Math
