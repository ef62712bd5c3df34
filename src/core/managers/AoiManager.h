// AoiManager: the scene's way to the area-of-interest grid. Every function
// forwards its arguments unchanged to the grid instance and returns its
// answer (the misspelt names are the grid's own).
#pragma once

#include "platform/native/AoiGridManager.h"

namespace AoiManager {

using cc::AoiCallback;
using cc::AoiId;
using cc::AoiIdList;

void initiailze(int columns, int rows, double cellWidth, double cellHeight);
void finailize();
void clear();
// Every actor of a crowded map enters, moves and leaves through these:
// they reach the grid without a call of their own.
inline AoiId addObj(double x, double y, uint32_t type) { return cc::AoiGridManager::getInstance()->addObj(x, y, type); }
// addObj, then setObjVolume with the volume when one is given.
inline AoiId addObj(double x, double y, uint32_t type, const std::optional<double>& volume) {
  return cc::AoiGridManager::getInstance()->addObj(x, y, type, volume);
}
inline void updateObj(AoiId id, double x, double y) { cc::AoiGridManager::getInstance()->updateObj(id, x, y); }
inline void setObjVolume(AoiId id, double volume) { cc::AoiGridManager::getInstance()->setObjVolume(id, volume); }
inline void removeObj(AoiId id) { cc::AoiGridManager::getInstance()->removeObj(id); }
AoiId addWatcher(double x, double y, double halfWidth, double halfHeight, uint32_t mask, AoiCallback enter,
                 AoiCallback leave);
void updateWatcher(AoiId id, double x, double y);
void removeWatcher(AoiId id);
AoiIdList queryObjs(AoiId watcher);
AoiIdList querObjByRect(double x, double y, double width, double height, uint32_t mask, double maxVolume);
AoiIdList querObjByCircle(double x, double y, double radius, uint32_t mask, double maxVolume);
AoiIdList querObjBySkewRect(double x, double y, double dx, double dy, double width, uint32_t mask, double maxVolume);
AoiIdList querObjBySector(double x, double y, double dx, double dy, double angle, uint32_t mask, double maxVolume);
AoiId queryNearestObject(double x, double y, double range, uint32_t mask);

}  // namespace AoiManager
