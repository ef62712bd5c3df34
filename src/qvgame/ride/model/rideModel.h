// The mount's record as the server last reported it (replaced whole by every
// s2c_horse_info), and the skill books of mount and wing: the own books by
// type and slot, and the last skill-book record of every player seen.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseModel.h"

namespace game {

struct HorseRecord {
  int64_t level = 0;  // big level, 0 = no mount yet
  int64_t horse_status = 0;
  int64_t horse_id = 0;  // the look in use; > 0 once activated
  bool bLevelUp = false;
  std::vector<int64_t> vecSkin, vecSkinLevel;
};

struct MagicSlot {
  int64_t item_type = 0;
  int64_t level = 0;
};

class rideModel : public BaseModel {
  CLIENT_CLASS(rideModel, BaseModel, "qvgame.ride.model.rideModel")

 public:
  void ctor() { reset(); }
  void dtor() override { reset(); }
  void reset();

  // Stores the record and announces HorseInfoUpdate.
  void setHorseInfo(const HorseRecord& r);
  const HorseRecord& getHorseInfo() const { return horse_; }
  int64_t getHorseLevel() const { return horse_.level; }

  // Other players whose last books are kept: a crowded map's worth. The own
  // player's are always kept; a new player past this takes the place of the
  // one seen first.
  static constexpr size_t kMaxPlayersKept = 2000;
  // Slots of a mount's or wing's book row.
  static constexpr int64_t kSlots = 5;

  // One player's books of one type (1 mount, 2 wing); the own ones replace the
  // slot map, with slots 1 to kSlots. False (with a log line) when the record
  // is refused for a type that is neither.
  bool hw_magic_info(const core::Value& record, int64_t ownId);
  const std::map<int64_t, MagicSlot>* get_xf_MagicInfo(int64_t type) const;
  core::Value get_player_MagicInfo(int64_t uid, int64_t type) const;

 private:
  HorseRecord horse_;
  std::map<int64_t, std::map<int64_t, MagicSlot>> magicInfo_;
  std::map<int64_t, std::map<int64_t, core::Value>> playerMagicInfo_;
  std::deque<int64_t> othersSeen_;  // the other players kept, first seen first
};

}  // namespace game
