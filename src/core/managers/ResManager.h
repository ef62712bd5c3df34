// ResManager: resources of maps and character models. Loads a map's
// configuration record with its native path grid, decides whether a model of
// a missing split package is drawn with its replacement, builds the lists of
// packed-sprite files of a model, and marks such lists resident in the
// texture cache.
//
// The tables and services it reads belong to other features (the frame
// records, the model action numbers, the split-package state, the world
// scene); they install themselves through ResManager::Sources.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Value.h"

namespace cc {
class MapData;
}

namespace ResManager {

using ResList = std::vector<std::string>;

struct Sources {
  // The frame record of a model id (frame, ext, replaceId), nil when none.
  std::function<core::Value(int64_t modelId)> getFrame;
  // Action name -> action number of the model files.
  std::map<std::string, int> actionNumbers;
  // Split-package mode and whether a package is on the device.
  std::function<bool()> isExt;
  std::function<bool(const std::string&)> hasExt;
  // Whether a world scene is present (resident marks are set only then).
  std::function<bool()> hasWorldScene;
  // Size of one map block in pixels.
  double mapBlockWidth = 256, mapBlockHeight = 256;
};
Sources& sources();

// The map's configuration record ("config/map/<id>", loaded once, shared) and
// its path grid ("map/<id>.m", loaded once into MapDataManager).
std::pair<core::Value, cc::MapData*> getMapConfigData(const core::Value& id);
bool checkIsUseReplaceRes(const std::string& ext);
ResList getModelRes(int64_t modelId, bool isHorseFront = false);
void addResListMark(const ResList& list);
void delResListMark(const ResList& list);
// Block column and row of a pixel position (from 1, clamped to the map).
std::pair<int, int> getBlockByPixel(const core::Value& record, std::optional<double> x, std::optional<double> y,
                                    std::optional<double> scale);
// Forgets the loaded map records (a restart).
void reset();

}  // namespace ResManager
