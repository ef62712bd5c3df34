#include "core/managers/AoiManager.h"

namespace AoiManager {

namespace {
cc::AoiGridManager& grid() { return *cc::AoiGridManager::getInstance(); }
}  // namespace

void initiailze(int columns, int rows, double cellWidth, double cellHeight) {
  grid().initiailze(columns, rows, cellWidth, cellHeight);
}
void finailize() { grid().finailize(); }
void clear() { grid().clear(); }
AoiId addWatcher(double x, double y, double halfWidth, double halfHeight, uint32_t mask, AoiCallback enter,
                 AoiCallback leave) {
  return grid().addWatcher(x, y, halfWidth, halfHeight, mask, std::move(enter), std::move(leave));
}
void updateWatcher(AoiId id, double x, double y) { grid().updateWatcher(id, x, y); }
void removeWatcher(AoiId id) { grid().removeWatcher(id); }
AoiIdList queryObjs(AoiId watcher) { return grid().queryObjs(watcher); }
AoiIdList querObjByRect(double x, double y, double width, double height, uint32_t mask, double maxVolume) {
  return grid().querObjByRect(x, y, width, height, mask, maxVolume);
}
AoiIdList querObjByCircle(double x, double y, double radius, uint32_t mask, double maxVolume) {
  return grid().querObjByCircle(x, y, radius, mask, maxVolume);
}
AoiIdList querObjBySkewRect(double x, double y, double dx, double dy, double width, uint32_t mask, double maxVolume) {
  return grid().querObjBySkewRect(x, y, dx, dy, width, mask, maxVolume);
}
AoiIdList querObjBySector(double x, double y, double dx, double dy, double angle, uint32_t mask, double maxVolume) {
  return grid().querObjBySector(x, y, dx, dy, angle, mask, maxVolume);
}
AoiId queryNearestObject(double x, double y, double range, uint32_t mask) {
  return grid().queryNearestObject(x, y, range, mask);
}

}  // namespace AoiManager
