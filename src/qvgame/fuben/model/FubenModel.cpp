#include "qvgame/fuben/model/FubenModel.h"

#include "qvgame/ModuleDefine.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.fuben.model.FubenModel", FubenModel);

void FubenModel::reset() { records_.clear(); }

void FubenModel::mergeMapParam(int64_t mapId, const std::vector<int64_t>& types, const std::vector<int64_t>& values,
                               const std::vector<int64_t>& strTypes, const std::vector<std::string>& strs,
                               bool replace) {
  MapValues& v = values_[mapId];
  if (replace) v = {};
  // Lists of unequal length: the pairs both give.
  for (size_t i = 0; i < types.size() && i < values.size(); ++i) v.ints[types[i]] = values[i];
  for (size_t i = 0; i < strTypes.size() && i < strs.size(); ++i) v.strs[strTypes[i]] = strs[i];
}

void FubenModel::removeValue(int64_t mapId, int64_t key) {
  if (auto it = values_.find(mapId); it != values_.end()) it->second.ints.erase(key);
}

core::Value FubenModel::getActivityData(int64_t mapId) const {
  auto it = values_.find(mapId);
  if (it == values_.end()) return {};
  core::Value ints = core::Value::table(), strs = core::Value::table();
  for (const auto& [k, n] : it->second.ints) ints.set(k, core::Value(static_cast<long long>(n)));
  for (const auto& [k, s] : it->second.strs) strs.set(k, core::Value(s));
  return core::Value::table({{"InitValues", ints}, {"StrValues", strs}});
}

int64_t FubenModel::value(int64_t mapId, int64_t key) const {
  auto it = values_.find(mapId);
  if (it == values_.end()) return 0;
  auto v = it->second.ints.find(key);
  return v == it->second.ints.end() ? 0 : v->second;
}

std::optional<FubenModel::DungeonRecord> FubenModel::record(int64_t mapId) const {
  auto it = records_.find(mapId);
  if (it == records_.end()) return std::nullopt;
  return it->second;
}

int64_t FubenModel::getActivityTime(int64_t activityId) const {
  auto it = endTimes_.find(activityId);
  return it == endTimes_.end() ? 0 : it->second;
}

}  // namespace game
