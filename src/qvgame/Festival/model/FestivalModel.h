// What the server announced about the holiday events: each event's start and
// end, the slot list of the events running when the announcement came, the
// position of each module in its event's row, the treasure-wheel records and
// the last returning-player summary.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseModel.h"

namespace game {

class FestivalModel : public BaseModel {
  CLIENT_CLASS(FestivalModel, BaseModel, "qvgame.Festival.model.FestivalModel")

 public:
  static constexpr size_t kMaxRecords = 50;  // kept per record type
  static constexpr size_t kMaxEvents = 64;   // an announcement's events taken

  void dtor() override;

  // Replaces everything from an announcement: three parallel lists (ids,
  // starts, ends); lists of unequal length give their common part.
  // `now` decides the slot list.
  void set_festival_info(const std::vector<int64_t>& ids, const std::vector<int64_t>& starts,
                         const std::vector<int64_t>& ends, int64_t now);
  // The slot list again: the events running now, in the event map's order.
  // Returns the act types that took a slot (their module data is asked for).
  std::vector<int64_t> update_festival_info(int64_t now);

  const std::map<int64_t, std::pair<int64_t, int64_t>>& get_festival_info() const { return festival_info_; }
  const std::vector<int64_t>& get_act_types() const { return festival_ids_; }
  int64_t get_act_type_by_index(int slot) const;
  int get_act_type_index(int64_t actType) const;
  int64_t get_start_time(int64_t actType) const;
  int64_t get_end_time(int64_t actType) const;
  bool is_open(int64_t actType, int64_t now) const;
  bool is_act_open(int64_t actType, int64_t stamp) const { return is_open(actType, stamp); }
  // The owning event of a module type (the first running event whose row lists it), 0 when none.
  int64_t get_module_actType(int64_t moduleType, int64_t now) const;
  // The module row of the owning event; nil when none.
  core::Value get_module_cfg(int64_t moduleType, int64_t now) const;
  // Whether the event's row lists the module type.
  bool lists(int64_t actType, int64_t moduleType) const;

  // The treasure-wheel records.
  void clear() { records_.clear(); }
  // Stores a record entry; `divineRune` says whether its first item is divine-rune gear.
  void set_xunBaoRecord(core::Value entry, bool divineRune);
  std::vector<core::Value> get_xunBaoRecord(int64_t type) const;

  // The returning-player summary.
  void old_boys_call_info(const core::Value& record) { boys_ = record; }
  int64_t get_boys_call_count() const { return boys_.get("count").asInt(); }
  int64_t get_boys_call_fccount() const { return boys_.get("fc_count").asInt(); }
  int64_t get_boys_call_tcharge() const { return boys_.get("total_charge").asInt(); }
  std::string get_boys_call_names() const { return boys_.get("name_list").toText(); }

 private:
  std::map<int64_t, std::pair<int64_t, int64_t>> festival_info_;
  std::vector<int64_t> festival_ids_;
  std::map<int64_t, std::map<int64_t, int64_t>> record_info_;  // act -> module type -> position
  std::map<int64_t, std::deque<core::Value>> records_;
  core::Value boys_;
};

}  // namespace game
