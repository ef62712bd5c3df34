#include "core/managers/ResManager.h"

#include <cmath>
#include <cstdio>

#include "core/base/Logging.h"
#include "core/base/TextureCache.h"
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
void markIfScene(const std::string& path) {
  if (worldScene()) core::TextureCache::setGTextureMark(path);
}
}  // namespace

Sources& sources() {
  static Sources s;
  return s;
}

void reset() { mapRecords().clear(); }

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
    if (count == 0) {
      list.push_back("model/" + ids + "/" + ids + code + ".csprite");
    } else {
      for (int64_t k = 1; k <= count; ++k)
        list.push_back("model/" + ids + "/" + ids + code + "_" + std::to_string(k) + ".csprite");
    }
  }
  return list;
}

void addResListMark(const ResList& list) {
  for (const std::string& path : list) {
    if (endsWith(path, ".csprite")) {
      if (core::TextureCache::getTexture(path))
        markIfScene(path);
      else
        core::TextureCache::addGTextureAsync(path, [path] { markIfScene(path); }, std::nullopt, true);
    } else {
      const std::string image = path.substr(0, path.size() >= 5 ? path.size() - 5 : 0) + "png";
      if (core::TextureCache::getTexture(image))
        markIfScene(image);
      else
        core::TextureCache::addGPlistTextureAsync(image, path, [image] { markIfScene(image); });
    }
  }
}

void delResListMark(const ResList& list) {
  for (const std::string& path : list) {
    if (endsWith(path, ".csprite"))
      core::TextureCache::delGTextureMark(path);
    else
      core::TextureCache::delGTextureMark(path.substr(0, path.size() >= 5 ? path.size() - 5 : 0) + "png");
  }
}

std::pair<int, int> getBlockByPixel(const core::Value& record, std::optional<double> x, std::optional<double> y,
                                    std::optional<double> scale) {
  if (!x) platform::raise("x is nil");
  if (!y) platform::raise("y is nil");
  if (!scale) platform::raise("mapScale is nil");
  const double bw = sources().mapBlockWidth * *scale, bh = sources().mapBlockHeight * *scale;
  const int maxCol = static_cast<int>(std::ceil(record.get("width").asNumber() / bw));
  const int maxRow = static_cast<int>(std::ceil(record.get("height").asNumber() / bh));
  auto clamp = [](int v, int hi) { return v < 1 ? 1 : (v > hi ? std::max(hi, 1) : v); };
  return {clamp(static_cast<int>(std::ceil(*x / bw)), maxCol), clamp(static_cast<int>(std::ceil(*y / bh)), maxRow)};
}

}  // namespace ResManager
