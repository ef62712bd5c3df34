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
  // Appearance records (res_id of a dress, a weapon model, a wing), nil when none.
  std::function<core::Value(int64_t)> getDress, getArmsModel, getWing;
  // Shadow model ids by sex, and the male sex code.
  int64_t maleShadowModel = 0, femaleShadowModel = 0;
  int maleSex = 1;
  // The scene record of a scene id (mapdoc, relivepoint), the current scene
  // id, the map utility's role-to-map-pixel conversion (y from the top) and
  // its block image path of a map resource id and a block key.
  std::function<core::Value(const core::Value&)> getScene;
  std::function<core::Value()> currentSceneId;
  std::function<std::pair<double, double>(double, double)> roleToMap;
  std::function<std::string(const std::string& mapResId, const std::string& key)> blockPath;
  // Size of one map block in pixels.
  double mapBlockWidth = 256, mapBlockHeight = 256;
};
Sources& sources();

// The map's configuration record ("config/map/<id>", loaded once, shared) and
// its path grid ("map/<id>.m", loaded once into MapDataManager).
std::pair<core::Value, cc::MapData*> getMapConfigData(const core::Value& id);
bool checkIsUseReplaceRes(const std::string& ext);
ResList getModelRes(int64_t modelId, bool isHorseFront = false);
ResList getHeroModelRes(int64_t dressId);
ResList getWeaponModelRes(int64_t armsFigureId);
ResList getWingModelRes(int64_t wingFigure);
ResList getShadowModelRes(int sex);
// Kinds without model lists: they answer no list at all.
inline std::optional<ResList> getPetModelRes(int64_t) { return std::nullopt; }
inline std::optional<ResList> getPetArmsModelRes(int64_t) { return std::nullopt; }
inline std::optional<ResList> getExtKungRes(int64_t) { return std::nullopt; }
inline std::optional<ResList> getSwimModelRes(int64_t) { return std::nullopt; }
inline std::optional<ResList> getMountModelRes(int64_t) { return std::nullopt; }
inline std::optional<ResList> getKnifeLightRes(int64_t) { return std::nullopt; }
inline std::optional<ResList> getPetSkillRes(int64_t) { return std::nullopt; }
inline std::optional<ResList> getExtkungSkillRes(int64_t) { return std::nullopt; }
inline std::optional<ResList> getSkillRes(int64_t) { return std::nullopt; }
inline void onPlayerDataUpdate() {}
inline void onMountUIStepSet() {}
void addResListMark(const ResList& list);
// Block images of the scene's map covering a stage-sized rectangle centred on
// a role position, existing files only; columns outer, rows inner.
ResList getNearMapBlockRes(const core::Value& sceneId, double x, double y);
// Preloads the blocks around the current map's revive points.
void onPlayerDead();
void delResListMark(const ResList& list);
// Block column and row of a pixel position (from 1, clamped to the map).
std::pair<int, int> getBlockByPixel(const core::Value& record, std::optional<double> x, std::optional<double> y,
                                    std::optional<double> scale);
// Forgets the loaded map records (a restart).
void reset();

}  // namespace ResManager
