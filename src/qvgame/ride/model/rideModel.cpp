/*
 * Keeps the last mount record and the skill books, and answers lookups from them. A book record is
 * stored by player and type; one of the own player's also rebuilds the slot map of its type. Other
 * players are held in a queue that bounds how many are kept, so the queue and the record map must
 * change together.
 */
#include "qvgame/ride/model/rideModel.h"

#include "core/base/EventBus.h"
#include "core/base/RefusalLog.h"
#include "qvgame/ModuleDefine.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.ride.model.rideModel", rideModel);

void rideModel::reset() {
  horse_ = {};
  magicInfo_.clear();
  playerMagicInfo_.clear();
  othersSeen_.clear();
}

void rideModel::setHorseInfo(const HorseRecord& r) {
  horse_ = r;
  core::Value list = core::Value::array();
  for (int64_t s : r.vecSkin) list.push(core::Value(s));
  // Fired after horse_ is replaced, so a handler that reads the model back gets the new record.
  fireGlobalEvent(core::Event::HorseInfoUpdate,
                  core::Value::table({{"level", r.level}, {"horse_status", r.horse_status}, {"horse_id", r.horse_id},
                                      {"vecSkin", list}}));
}

bool rideModel::hw_magic_info(const core::Value& record, int64_t ownId) {
  const int64_t uid = record.get("uid").asInt(), type = record.get("type").asInt();
  if (type != 1 && type != 2) {
    core::log_refused("mount: skill books of an unknown kind",
                      "mount: refused skill books of kind " + std::to_string(type) + " (1 mount, 2 wing)");
    return false;
  }
  if (uid != ownId && !playerMagicInfo_.count(uid)) {
    // With 2000 others kept, the next new one pushes out the front of the queue with both its
    // types. A repeated record does not move a player back in the queue.
    if (othersSeen_.size() >= kMaxPlayersKept) {
      core::log_refused("mount: skill books of players beyond the limit",
                        "mount: dropped the skill books of player " + std::to_string(othersSeen_.front()) +
                            " for player " + std::to_string(uid) + ", beyond the " +
                            std::to_string(kMaxPlayersKept) + " players kept");
      playerMagicInfo_.erase(othersSeen_.front());
      othersSeen_.pop_front();
    }
    othersSeen_.push_back(uid);
  }
  playerMagicInfo_[uid][type] = record;
  if (uid != ownId) return true;
  // The entry is created even for a record without positions, so the lookup then gives an empty
  // map, not null.
  std::map<int64_t, MagicSlot>& slots = magicInfo_[type];
  slots.clear();
  const core::Value poss = record.get("poss"), items = record.get("item_types"), levels = record.get("levels");
  // The three lists run in parallel: poss {2, 5} with levels {3, 1} puts level 3 in slot 2 and
  // level 1 in slot 5.
  for (size_t i = 1; poss.isTable() && i <= poss.size(); ++i) {
    const auto k = static_cast<int64_t>(i);
    const int64_t pos = poss.get(k).asInt();
    if (pos < 1 || pos > kSlots) continue;  // no such slot
    slots[pos] = {items.get(k).asInt(), levels.get(k).asInt()};
  }
  return true;
}

const std::map<int64_t, MagicSlot>* rideModel::get_xf_MagicInfo(int64_t type) const {
  auto it = magicInfo_.find(type);
  return it == magicInfo_.end() ? nullptr : &it->second;
}

core::Value rideModel::get_player_MagicInfo(int64_t uid, int64_t type) const {
  auto p = playerMagicInfo_.find(uid);
  if (p == playerMagicInfo_.end()) return {};
  auto t = p->second.find(type);
  return t == p->second.end() ? core::Value() : t->second;
}

}  // namespace game
