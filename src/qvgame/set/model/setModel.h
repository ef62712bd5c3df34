// The player's settings: one map from integer keys to integer values. After
// a load the map is the server record's own value map, so writes through the
// model show in the record the player data keeps; before the first load and
// after a reset it is a copy of the defaults (the table SetConfig).
#pragma once

#include <cstdint>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseModel.h"

namespace game {

class setModel : public BaseModel {
  CLIENT_CLASS(setModel, BaseModel, "qvgame.set.model.setModel")

 public:
  void ctor() { initDefSetValue(); }
  // Reset: the defaults again, the potion list emptied.
  void dtor() override;

  // The keys a load found missing, with the defaults the server should keep.
  struct Missing {
    std::vector<int64_t> keys;
    std::vector<int64_t> values;
  };
  // The map becomes a copy of the defaults.
  void initDefSetValue();
  // Adopts the record's value map; keys of the defaults it lacks take their
  // default (special rings of other jobs than `job` take 1) and are returned.
  Missing initSetValue(const core::Value& intValues, int64_t job);
  // All three special-ring keys at 0: those of the other jobs read 1 here.
  void setTeJie(int64_t job);
  void setSetValue(int64_t key, int64_t value);
  int64_t getValueByKey(int64_t key) const;
  // The live map; readers apply their own default for unset keys.
  const core::Value& getSetData() const { return setValues; }
  // Defaults again (keys the defaults lack are dropped); returns every default.
  Missing setDefValues();

  // --- queries with each key's unset reading ---
  bool isPlayMusic() const { return getMusicValue() > 0; }
  bool isPlayEffect() const { return getEffectValue() > 0; }
  int64_t getMusicValue() const;
  int64_t getEffectValue() const;
  bool isJujueJaoyi() const;
  bool isJujueHaoYou() const;
  bool isJujueVipHaoYou() const;
  bool isAutoReleaseLJ() const;
  bool isHidePregnant() const;
  bool getJobRecycleOpen(int64_t job, int64_t family, int64_t extra) const;
  int64_t getJobRecycleValue(int64_t job, int64_t family, int64_t extra) const;

  // The special-ring switch of a job (561, 562, 563 for jobs 1, 2, 4).
  static int64_t specialRingKey(int64_t job);
  // The recycle switch key of a family; its limit key is 5 above.
  static int64_t recycleKey(int64_t job, int64_t family, int64_t extra);

  // --- the potion list: the normal bag's potions in ascending level ---
  // A potion is an item type whose number / 1000 is 5071.
  static bool isPotion(int64_t itemType) { return itemType / 1000 == 5071; }
  // Takes one changed bag record of a potion: a deleted one leaves by item
  // id; another replaces its entry in place, or joins after the entries of
  // equal level (its level is the item's level requirement).
  void updatePotion(const core::Value& record);
  // The potion drunk for HP (the highest level) and for MP (the lowest), or nil.
  core::Value getHpYaoping() const { return yaoping.empty() ? core::Value() : yaoping.back(); }
  core::Value getMpYaoping() const { return yaoping.empty() ? core::Value() : yaoping.front(); }
  // Units over the list, piles summed.
  int64_t getYaopingCount() const;

  core::Value setValues = core::Value::table();
  std::vector<core::Value> yaoping;

 private:
  // The value of a key, or `unset` when the map lacks it.
  int64_t valueOr(int64_t key, int64_t unset) const;
};

}  // namespace game
