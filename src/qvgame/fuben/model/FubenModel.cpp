/*
 * Each message lands in a map's entry twice: merged by type into ints and strs, and as raw lists
 * that hold only the latest message. Readers look keys up with find, so asking about an unknown
 * map or activity adds no entry. getActivityData builds a fresh table from both forms on each
 * call.
 */
#include "qvgame/fuben/model/FubenModel.h"

#include "qvgame/ModuleDefine.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.fuben.model.FubenModel", FubenModel);

void FubenModel::reset() {
  // endTimes_ is left alone here; dtor clears it separately.
  records_.clear();
  values_.clear();
}

void FubenModel::mergeMapParam(int64_t mapId, const std::vector<int64_t>& types, const std::vector<int64_t>& values,
                               const std::vector<int64_t>& strTypes, const std::vector<std::string>& strs,
                               bool replace) {
  // Creates the entry even when the lists are empty, after which getActivityData returns a table
  // instead of nil.
  MapValues& v = values_[mapId];
  // Without replace, older types survive: {1: 5} merged with type 2 and value 7 gives {1: 5, 2:
  // 7}.
  if (replace) v = {};
  // A type past the end of the values reads 0; a string type without its string is skipped.
  for (size_t i = 0; i < types.size(); ++i) v.ints[types[i]] = i < values.size() ? values[i] : 0;
  for (size_t i = 0; i < strTypes.size() && i < strs.size(); ++i) v.strs[strTypes[i]] = strs[i];
  // The raw lists are overwritten even in a merge, so they may name fewer types than ints and strs
  // hold.
  v.types = types;
  v.values = values;
  v.strTypes = strTypes;
  v.texts = strs;
}

void FubenModel::removeValue(int64_t mapId, int64_t key) {
  // Only the merged value goes; the raw lists, and so data_types, may still name the key.
  if (auto it = values_.find(mapId); it != values_.end()) it->second.ints.erase(key);
}

core::Value FubenModel::getActivityData(int64_t mapId) const {
  auto it = values_.find(mapId);
  if (it == values_.end()) return {};
  const MapValues& v = it->second;
  core::Value ints = core::Value::table(), strs = core::Value::table();
  for (const auto& [k, n] : v.ints) ints.set(k, core::Value(static_cast<long long>(n)));
  for (const auto& [k, s] : v.strs) strs.set(k, core::Value(s));
  auto list = [](const std::vector<int64_t>& xs) {
    core::Value out = core::Value::array();
    for (int64_t x : xs) out.push(core::Value(static_cast<long long>(x)));
    return out;
  };
  core::Value texts = core::Value::array();
  for (const std::string& t : v.texts) texts.push(core::Value(t));
  return core::Value::table({{"temp_map_id", core::Value(static_cast<long long>(mapId))},
                             {"data_types", list(v.types)},
                             {"values", list(v.values)},
                             {"str_types", list(v.strTypes)},
                             {"strs", texts},
                             {"InitValues", ints},
                             {"StrValues", strs}});
}

bool FubenModel::hasValue(int64_t mapId, int64_t key) const {
  auto it = values_.find(mapId);
  return it != values_.end() && it->second.ints.count(key) > 0;
}

// Unlike getActivityTime, this tells an activity never set from one whose stored end time is 0.
std::optional<int64_t> FubenModel::getActivityTimes(int64_t activityId) const {
  auto it = endTimes_.find(activityId);
  if (it == endTimes_.end()) return std::nullopt;
  return it->second;
}

// A stored 0 and an absent value look alike here; hasValue tells them apart.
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
