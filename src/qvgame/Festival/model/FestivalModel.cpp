/*
 * Holds the client's copy of a holiday-event announcement and answers which events run, which slot
 * an event takes and which event owns a module type. set_festival_info rebuilds the time windows
 * and the module positions together, then derives the slot list for the given time. Queries that
 * take `now` test the windows afresh, while the slot list stays as the last update_festival_info
 * call left it, so the two can differ until that is called again. Wheel records sit in per-type
 * queues, and a new one is also sent out on the event bus.
 */
#include "qvgame/Festival/model/FestivalModel.h"

#include <algorithm>

#include "config/ActivityHallData.h"
#include "core/base/EventBus.h"
#include "platform/base/Log.h"
#include "qvgame/ModuleDefine.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.Festival.model.FestivalModel", FestivalModel);

void FestivalModel::dtor() {
  festival_info_.clear();
  festival_ids_.clear();
  record_info_.clear();
  records_.clear();
  boys_ = core::Value();
}

void FestivalModel::set_festival_info(const std::vector<int64_t>& ids, const std::vector<int64_t>& starts,
                                      const std::vector<int64_t>& ends, int64_t now) {
  records_.clear();
  festival_info_.clear();
  record_info_.clear();
  // With 3 ids, 3 starts and 2 ends, n is 2: the third id is dropped and the log line is written.
  // 70 complete events are cut to 64 and logged too.
  const size_t n = std::min({ids.size(), starts.size(), ends.size(), kMaxEvents});
  if (n != ids.size() || n != starts.size() || n != ends.size())
    platform::log::write(platform::log::Level::Error, "festival_info: lists of " + std::to_string(ids.size()) + ", " +
                                                          std::to_string(starts.size()) + " and " +
                                                          std::to_string(ends.size()) + " entries; " +
                                                          std::to_string(n) + " taken");
  for (size_t i = 0; i < n; ++i) {
    festival_info_[ids[i]] = {starts[i], ends[i]};
    const core::Value row = ConfigManager::getFestivalData(core::Value(static_cast<long long>(ids[i])));
    // An event without a config row keeps its time window and can take a slot, but has no module
    // index, so update_festival_info does not return it.
    if (!row.isTable()) continue;
    const core::Value modules = row.get("modules");
    auto& index = record_info_[ids[i]];
    index.clear();
    // Positions count from 1, as get_module_cfg reads them back; a type listed twice keeps its
    // later position.
    for (size_t j = 1; j <= modules.size(); ++j)
      index[modules.get(static_cast<int64_t>(j)).get("type").asInt()] = static_cast<int64_t>(j);
  }
  update_festival_info(now);
}

std::vector<int64_t> FestivalModel::update_festival_info(int64_t now) {
  festival_ids_.clear();
  for (const auto& [act, times] : festival_info_)
    if (is_open(act, now)) festival_ids_.push_back(act);
  std::vector<int64_t> queried;
  for (int64_t act : festival_ids_)
    if (record_info_.count(act)) queried.push_back(act);
  return queried;
}

int64_t FestivalModel::get_act_type_by_index(int slot) const {
  if (slot < 1 || static_cast<size_t>(slot) > festival_ids_.size()) return 0;
  return festival_ids_[static_cast<size_t>(slot) - 1];
}

int FestivalModel::get_act_type_index(int64_t actType) const {
  for (size_t i = 0; i < festival_ids_.size(); ++i)
    if (festival_ids_[i] == actType) return static_cast<int>(i) + 1;
  return 0;
}

int64_t FestivalModel::get_start_time(int64_t actType) const {
  auto it = festival_info_.find(actType);
  return it == festival_info_.end() ? 0 : it->second.first;
}

int64_t FestivalModel::get_end_time(int64_t actType) const {
  auto it = festival_info_.find(actType);
  return it == festival_info_.end() ? 0 : it->second.second;
}

bool FestivalModel::is_open(int64_t actType, int64_t now) const {
  auto it = festival_info_.find(actType);
  if (it == festival_info_.end()) return false;
  // The end is exclusive: a window of 100 to 200 is open at 100 and 199 but not at 200.
  return it->second.first <= now && now < it->second.second;
}

bool FestivalModel::lists(int64_t actType, int64_t moduleType) const {
  auto it = record_info_.find(actType);
  return it != record_info_.end() && it->second.count(moduleType) != 0;
}

int64_t FestivalModel::get_module_actType(int64_t moduleType, int64_t now) const {
  // The map runs in rising id order, so of two running events that list the type the lower id
  // wins.
  for (const auto& [act, times] : festival_info_)
    if (is_open(act, now) && lists(act, moduleType)) return act;
  return 0;
}

core::Value FestivalModel::get_module_cfg(int64_t moduleType, int64_t now) const {
  const int64_t act = get_module_actType(moduleType, now);
  if (act == 0) return core::Value();
  // at() finds both keys, since get_module_actType returned this act after lists() had found the
  // type in it.
  const int64_t pos = record_info_.at(act).at(moduleType);
  return ConfigManager::getFestivalData(core::Value(static_cast<long long>(act))).get("modules").get(pos);
}

void FestivalModel::set_xunBaoRecord(core::Value entry, bool divineRune) {
  const int64_t type = entry.get("type").asInt();
  auto& list = records_[type];
  while (list.size() >= kMaxRecords) list.pop_front();
  const core::Value data = entry.get("data");
  // Elements from the fourth on are joined, so {a, b, c, 7, 9} gives "7|9". This comes before the
  // push and the dispatch, which both hand on the finished entry.
  if (divineRune && data.size() > 3) {
    std::string attrs;
    for (size_t i = 4; i <= data.size(); ++i) {
      if (i > 4) attrs += "|";
      attrs += data.get(static_cast<int64_t>(i)).toText();
    }
    entry.set("attrs", core::Value(attrs));
  }
  list.push_back(entry);
  core::EventBus::instance().dispatchEvent(core::Event::XunBao_Record_Change, entry);
}

std::vector<core::Value> FestivalModel::get_xunBaoRecord(int64_t type) const {
  auto it = records_.find(type);
  if (it == records_.end()) return {};
  return {it->second.begin(), it->second.end()};
}

}  // namespace game
