/*
 * Turns model ids and map positions into lists of resource paths, and marks or unmarks the
 * textures of such lists. Appearance getters find a model id, apply the replacement rule and let
 * getModelRes spell out the files; map lookups go through getMapConfigData, which keeps each
 * parsed record until reset. Game data comes through the hooks in sources(), each tested before it
 * is called, so one that is not installed is passed over.
 */
#include "core/managers/ResManager.h"

#include <cmath>
#include <cstdio>

#include "core/base/Logging.h"
#include "core/base/Stage.h"
#include "core/base/TextureCache.h"
#include "core/managers/ResourceLoader.h"
#include "core/managers/TableParser.h"
#include "platform/base/Error.h"
#include "platform/engine/FileUtils.h"
#include "platform/native/MapData.h"

namespace ResManager {

namespace {
std::map<std::string, core::Value>& mapRecords() {
  static std::map<std::string, core::Value> m;
  return m;
}
bool endsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
bool worldScene() { return sources().hasWorldScene && sources().hasWorldScene(); }
// The scene is checked when this runs, which for a loading texture is on its arrival: one that
// arrives outside the world scene gets no mark.
void markIfScene(const std::string& path) {
  if (worldScene()) core::TextureCache::setGTextureMark(path);
}
}  // namespace

Sources& sources() {
  static Sources s;
  return s;
}

void reset() { mapRecords().clear(); }

// Gives the map's record and its grid, loading either on first need. A missing record file raises,
// but the grid is not tested after loading and can come back null. The record is parsed before it
// is stored, so a failed parse leaves nothing behind.
std::pair<core::Value, cc::MapData*> getMapConfigData(const core::Value& idValue) {
  const std::string id = idValue.toText();
  auto& maps = cc::MapDataManager::getInstance();
  cc::MapData* grid = maps.getMapData(id);
  if (!grid) {
    maps.loadMapData(id, "map/" + id + ".m");
    grid = maps.getMapData(id);
  }
  auto it = mapRecords().find(id);
  if (it == mapRecords().end()) {
    const std::string module = "config/map/" + id;
    std::string text;
    if (!engine::FileUtils::getInstance()->readFile(module + ".txt", text))
      platform::raise("module '" + module + "' not found");
    it = mapRecords().emplace(id, core::tables::parseTable(text, module).value).first;
  }
  return {it->second, grid};
}

// True only while isExt() holds, ext is not empty and hasExt does not confirm it. With no hasExt
// installed, any ext that is not empty counts as absent.
bool checkIsUseReplaceRes(const std::string& ext) {
  const Sources& s = sources();
  if (s.isExt && s.isExt() && !ext.empty()) return !(s.hasExt && s.hasExt(ext));
  return false;
}

ResList getModelRes(int64_t modelId, bool isHorseFront) {
  ResList list;
  const Sources& s = sources();
  const core::Value rec = s.getFrame ? s.getFrame(modelId) : core::Value();
  if (!rec.isTable()) {
    core::log_debug("modelId:" + std::to_string(modelId) + "is nil");
    return list;
  }
  // Only the paths take the replacement id; the actions and file counts stay those of the record
  // of modelId.
  int64_t id = modelId;
  if (checkIsUseReplaceRes(rec.get("ext").asString()) && rec.get("replaceId").asInt() != 0)
    id = rec.get("replaceId").asInt();
  const core::Value frame = rec.get("frame");
  auto table = frame.asTable();
  if (!table) return list;
  char buf[256];
  for (const core::Key& key : table->sortedKeys()) {
    const core::Value entry = table->get(key);
    const std::string action = key.toString();
    auto num = s.actionNumbers.find(action);
    if (num == s.actionNumbers.end()) continue;
    std::string code;
    int64_t count;
    if (isHorseFront) {
      code = "2" + std::to_string(num->second);
      count = entry.get("front_fileNum").asInt();
    } else {
      std::snprintf(buf, sizeof buf, "%02d", num->second);
      code = buf;
      count = entry.get("fileNum").asInt();
    }
    const std::string ids = std::to_string(id);
    // For id 1001 and action number 3, a count of 0 gives model/1001/100103.csprite, and a count
    // of 2 gives 100103_1 and 100103_2 in that folder. The horse front form has code 23 in place
    // of 03.
    if (count == 0) {
      list.push_back("model/" + ids + "/" + ids + code + ".csprite");
    } else {
      for (int64_t k = 1; k <= count; ++k)
        list.push_back("model/" + ids + "/" + ids + code + "_" + std::to_string(k) + ".csprite");
    }
  }
  return list;
}

namespace {
// The replacement rule on a model id, then the model's own list.
ResList appearance(int64_t modelId) {
  // Swapping the id before the call makes getModelRes read the replacement's own actions and
  // counts, not just its folder.
  const Sources& s = sources();
  const core::Value rec = s.getFrame ? s.getFrame(modelId) : core::Value();
  if (rec.isTable() && checkIsUseReplaceRes(rec.get("ext").asString()) && rec.get("replaceId").asInt() != 0)
    modelId = rec.get("replaceId").asInt();
  return getModelRes(modelId);
}
int64_t resIdOf(const std::function<core::Value(int64_t)>& getter, int64_t id) {
  return getter ? getter(id).get("res_id").asInt() : 0;
}
}  // namespace

ResList getHeroModelRes(int64_t dressId) { return appearance(resIdOf(sources().getDress, dressId)); }
ResList getWeaponModelRes(int64_t armsFigureId) { return appearance(resIdOf(sources().getArmsModel, armsFigureId)); }
ResList getWingModelRes(int64_t wingFigure) {
  if (wingFigure == 0) return {};
  return appearance(resIdOf(sources().getWing, wingFigure));
}
ResList getShadowModelRes(int sex) {
  // Any sex other than maleSex, an unknown one included, takes the female shadow.
  const int64_t id = sex == sources().maleSex ? sources().maleShadowModel : sources().femaleShadowModel;
  if (id == 0) return {};
  return appearance(id);
}

void addResListMark(const ResList& list) {
  for (const std::string& path : list) {
    if (endsWith(path, ".csprite")) {
      if (core::TextureCache::getTexture(path))
        markIfScene(path);
      else
        core::TextureCache::addGTextureAsync(path, [path] { markIfScene(path); }, std::nullopt, true);
    } else {
      // Swaps the last five letters for png, so ui/a.plist gives ui/a.png: the mark belongs to the
      // image, not to the list file.
      const std::string image = path.substr(0, path.size() >= 5 ? path.size() - 5 : 0) + "png";
      if (core::TextureCache::getTexture(image))
        markIfScene(image);
      else
        core::TextureCache::addGPlistTextureAsync(image, path, [image] { markIfScene(image); });
    }
  }
}

// Derives the image name just as addResListMark does; the two must stay alike or marks would be
// left behind. The scene is not checked here, so marks can also be dropped after leaving it.
void delResListMark(const ResList& list) {
  for (const std::string& path : list) {
    if (endsWith(path, ".csprite"))
      core::TextureCache::delGTextureMark(path);
    else
      core::TextureCache::delGTextureMark(path.substr(0, path.size() >= 5 ? path.size() - 5 : 0) + "png");
  }
}

ResList getNearMapBlockRes(const core::Value& sceneId, double x, double y) {
  ResList list;
  const Sources& s = sources();
  if (!s.getScene || !s.roleToMap || !s.blockPath) return list;
  const core::Value mapId = s.getScene(sceneId).get("mapdoc");
  const core::Value record = getMapConfigData(mapId).first;
  const double scale = record.get("sceneScale").asNumber(1);
  const auto [px, py] = s.roleToMap(x, y);
  const double w = core::Stage::instance().width, h = core::Stage::instance().height;
  // Opposite corners of a screen centred on the position. With blocks 512 wide, a stage 1280 wide
  // and px at 2000, the span 1360 to 2640 covers columns 3 to 6.
  const auto [c0, r0] = getBlockByPixel(record, px - w / 2, py - h / 2, scale);
  const auto [c1, r1] = getBlockByPixel(record, px + w / 2, py + h / 2, scale);
  auto* files = engine::FileUtils::getInstance();
  char key[64];
  for (int col = c0; col <= c1; ++col) {
    for (int row = r0; row <= r1; ++row) {
      // File keys put the row first and count from 0, while blocks count from 1: row 1, column 2
      // is 0_1.
      std::snprintf(key, sizeof key, "%d_%d", row - 1, col - 1);
      const std::string path = s.blockPath(mapId.toText(), key);
      if (files->isFileExist(path)) list.push_back(path);
    }
  }
  return list;
}

void onPlayerDead() {
  const Sources& s = sources();
  if (!s.getScene || !s.currentSceneId) return;
  const core::Value current = s.currentSceneId();
  if (current.isNil()) return;
  const core::Value points = s.getScene(current).get("relivepoint");
  for (size_t i = 1; i <= points.size(); ++i) {
    const core::Value p = points.get(static_cast<int64_t>(i));
    // Loads the blocks around each revival point ahead of time; the empty callback means they get
    // no mark.
    for (const std::string& path : getNearMapBlockRes(current, p.get("posx").asNumber(), p.get("posy").asNumber()))
      if (!core::TextureCache::getTexture(path))
        core::TextureCache::addGTextureAsync(path, [] {}, ResourceLoader::PRIORITY_MAP_FRONT, false);
  }
}

// Gives column and row, both from 1. With blocks 512 wide, x 512 is column 1 and x 513 is column
// 2. A missing argument raises.
std::pair<int, int> getBlockByPixel(const core::Value& record, std::optional<double> x, std::optional<double> y,
                                    std::optional<double> scale) {
  if (!x) platform::raise("x is nil");
  if (!y) platform::raise("y is nil");
  if (!scale) platform::raise("mapScale is nil");
  const double bw = sources().mapBlockWidth * *scale, bh = sources().mapBlockHeight * *scale;
  const int maxCol = static_cast<int>(std::ceil(record.get("width").asNumber() / bw));
  const int maxRow = static_cast<int>(std::ceil(record.get("height").asNumber() / bh));
  // Holds positions off the map to its edge blocks, so a screen reaching past the border still
  // gives a valid range. A record without a size gives block 1.
  auto clamp = [](int v, int hi) { return v < 1 ? 1 : (v > hi ? std::max(hi, 1) : v); };
  return {clamp(static_cast<int>(std::ceil(*x / bw)), maxCol), clamp(static_cast<int>(std::ceil(*y / bh)), maxRow)};
}

}  // namespace ResManager
