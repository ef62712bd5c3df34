// The appearance skins: the main player's own skins with their levels, the
// sorted list of every skin of the weapon, body and wing slots, and the
// skins each player in the world wears, by slot (1 weapon, 2 body, 3 wing,
// 4 ingot companion). Slot records are kept under the role id alone.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace game {

namespace SkinConsts {
// The highest level a skin reaches.
inline constexpr int64_t ZB_Max_Level = 3;
inline constexpr int kPhantomSlot = 4;
}  // namespace SkinConsts

struct SkinSlot {
  int64_t look = 0;
  int64_t skinId = 0;
};
using SkinSlots = std::map<int, SkinSlot>;

struct SortedSkin {
  int64_t skinId = 0;
  int64_t level = 1;
};

// The row of a skin at a level (SkinData, key skin id * 100 + level).
struct SkinRow {
  int64_t id = 0, type = 0, order = 0, look = 0, req_itemtype = 0, req_num = 0, attribute_id = 0;
  int64_t magic_type = 0, magic_level = 0;
};
using SkinRowLookup = std::function<std::optional<SkinRow>(int64_t skinId, int64_t level)>;

class SkinModel {
 public:
  // skill_info: the own skins; `allSkins` are the ids of the weapon, body and
  // wing skins of the table.
  void setOwn(const std::vector<int64_t>& ids, const std::vector<int64_t>& levels, const std::vector<int64_t>& allSkins,
              const SkinRowLookup& row);
  // skill_show: the slots the role now wears; returns the slots whose look changed.
  std::set<int> setShow(int64_t roleId, const std::vector<int64_t>& skinIds, const SkinRowLookup& row);

  const std::map<int64_t, int64_t>& getSkillInfo() const { return own_; }
  const std::vector<SortedSkin>& getSortSkillIds() const { return sorted_; }
  int64_t level(int64_t skinId) const;
  int64_t getSkillShow(int64_t roleId, int slot) const;
  SkinSlots getAllSkillShow(int64_t roleId) const;
  // The skin worn in a slot of a role, 0 for none.
  int64_t wornSkin(int64_t roleId, int slot) const;
  void clear();

 private:
  std::map<int64_t, int64_t> own_;
  std::vector<SortedSkin> sorted_;
  std::map<int64_t, SkinSlots> shown_;
};

// A skin's red dot: its next level exists, the bag holds that level's cost
// and the skin is below the top level.
bool skinCanRise(int64_t skinId, int64_t level, const SkinRowLookup& row, const std::function<int64_t(int64_t)>& count);

}  // namespace game
