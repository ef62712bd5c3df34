// The totem collection as the server last sent it (card id -> level and
// count), with the badges computed from it and the bag: the cards a
// donation advances now and the types that have one. Empty before the first
// collection_info and after a reset (relogin, role change).
#pragma once

#include <cstdint>
#include <map>
#include <set>

#include "core/base/Value.h"
#include "qvgame/LegendTotem/TotemRules.h"
#include "qvgame/mvc/BaseModel.h"

namespace game {

class LegendTotemModel : public BaseModel {
  CLIENT_CLASS(LegendTotemModel, BaseModel, "qvgame.LegendTotem.model.LegendTotemModel")

 public:
  struct Record {
    int64_t level = 0, num = 0;
  };
  void ctor() { dtor(); }
  void dtor() override {
    records_.clear();
    badges_ = {};
  }

  const std::map<int64_t, Record>& get_collection_info() const { return records_; }
  void setRecord(int64_t id, Record r) { records_[id] = r; }
  bool hasRecord(int64_t id) const { return records_.count(id) != 0; }
  int64_t levelOf(int64_t id) const {
    const auto it = records_.find(id);
    return it == records_.end() ? 0 : it->second.level;
  }
  TotemRules::Records levels() const;
  void setBadges(TotemRules::Badges b) { badges_ = std::move(b); }
  const TotemRules::Badges& badges() const { return badges_; }

 private:
  std::map<int64_t, Record> records_;
  TotemRules::Badges badges_;
};

}  // namespace game
