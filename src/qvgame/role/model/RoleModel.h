// The character data the server pushes for the main player: the attribute
// record (and the baseline the next rise is measured against), the aptitude
// combat and item uses, the best war soul per slot, the skill awakening
// levels and the war-soul hunt history. Only the controller writes it.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseModel.h"

namespace game {

class RoleModel : public BaseModel {
  CLIENT_CLASS(RoleModel, BaseModel, "qvgame.role.model.RoleModel")

 public:
  void ctor() { reset(); }
  void dtor() override { reset(); }
  void reset();

  // --- attribute record ---
  // Stores the main player's record after normalising its attack values;
  // the first record after a reset also becomes the baseline.
  void setAttrRecord(const core::Value& record);
  const core::Value& attrRecord() const { return attrs_; }
  std::optional<double> getAttrValue(const std::string& name) const;
  // The rises (0 included, falls left out) of the latest record over the
  // baseline, which then becomes the latest record.
  std::map<std::string, double> takeAttrRise();

  // --- aptitude ---
  void setZiZhi(int64_t combat, const core::Value& items, const core::Value& counts);
  int64_t ziZhiCombat() const { return ziZhiCombat_; }
  int64_t getZiZhiItemUseCnt(int64_t itemType) const;

  // --- war souls ---
  void setMaxZhanhun(std::map<int64_t, core::Value> best) { maxZhanhun_ = std::move(best); }
  const std::map<int64_t, core::Value>& getMaxZhanhun() const { return maxZhanhun_; }
  void addZhanhunList(int64_t itemType, size_t keep);
  std::vector<int64_t> getZhanhunList() const { return {history_.begin(), history_.end()}; }

  // --- awakening ---
  void setAwaken(int64_t type, int64_t level) { awaken_[type] = level; }
  int64_t getAwakenLevel(int64_t type) const;

 private:
  core::Value attrs_;
  std::optional<core::Value> baseline_;
  int64_t ziZhiCombat_ = 0;
  std::map<int64_t, int64_t> itemUses_;
  std::map<int64_t, core::Value> maxZhanhun_;
  std::map<int64_t, int64_t> awaken_;
  std::deque<int64_t> history_;
};

}  // namespace game
