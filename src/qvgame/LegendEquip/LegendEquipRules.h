// The legend equipment's rules that need no bag nor window: building a
// piece's item type for a position, a level and a player, the position-type
// key, adapting a configured cost to the player, the exchange rows' open
// days, the suit scan, and the refining page's attribute locks.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Value.h"

namespace game::LegendEquipRules {

// The item type of the piece of `position` at `level` for a job and sex:
// the armour (position 2) takes the sex-bound digit, every other position
// the either-sex one; right-hand twins fold onto their left twins (6 -> 5,
// 8 -> 7, 29 -> 28, 31 -> 30); positions whose pieces fit every job take 0.
// A job or sex of 0 (or one the digit tables do not know) is not a value
// any piece carries: the player's own is taken instead.
int64_t itemTypeFor(int64_t position, int64_t level, int64_t family, int64_t job, int64_t sex, int64_t playerJob,
                    int64_t playerSex);
// The key of the spirit-link and refining tables: item type / 1000, one
// less for family-14 pieces of positions 6 and 8. (The game server keys its
// rows the same way.)
inline int64_t posType(int64_t itemType) {
  int64_t key = itemType / 1000;
  const int64_t position = itemType / 1000 % 100;
  if (itemType / 100000 == 14 && (position == 6 || position == 8)) --key;
  return key;
}
// A family-14 cost whose last digit is a flag adapted to a job and sex: 1
// gives the job's either-sex digit, 2 its sex-bound digit; anything else is
// returned as it is.
inline int64_t adaptToPlayer(int64_t itemType, int64_t job, int64_t sex) {
  if (itemType / 100000 != 14) return itemType;
  const int64_t offset = job == 2 ? 3 : job == 4 ? 6 : 0;
  switch (itemType % 10) {
    case 1: return itemType + offset;
    case 2: return itemType + offset + (sex == 2 ? 1 : 0);
    default: return itemType;
  }
}

struct ServerDays {
  int64_t openDay = 0, mergeDay = 0, mergeCount = 0;
};
// Whether an exchange row (begin_days, merge_times, req_world_lv; 0 when
// absent) is offered on these days; false for no row.
bool canShow(const core::Value& row, const ServerDays& days);

// A suit's scan over its listed positions, in order. Each worn piece of
// level 1 or more counts (with a next level N, only from level N). The
// running level takes the lowest counted level so far and is 1 while none
// has counted, so a missing first piece holds the suit at level 1; with N it
// is N. Each piece's name is drawn at the running level reached there, the
// suit's level is the last one, and the suit is complete when every listed
// position counts.
struct SuitPiece {
  int64_t position = 0;
  bool counted = false;
  int64_t level = 1;  // the level its name is drawn at
};
struct SuitScan {
  std::vector<SuitPiece> pieces;
  int64_t level = 1;
  int64_t count = 0;
  bool complete = false;
};
SuitScan scanSuit(const std::vector<int64_t>& positions, const std::map<int64_t, int64_t>& wornLevels,
                  std::optional<int64_t> next = std::nullopt);
// The war outfit's scan: a worn ordinary piece counts once it is converted
// (war-outfit level 1 or more; with N also at level N or above). Its level
// is the lowest over the listed pieces, never below `floorLevel`.
struct OutfitPiece {
  int64_t level = 0;
  bool converted = false;
};
SuitScan scanOutfit(const std::vector<int64_t>& positions, const std::map<int64_t, OutfitPiece>& worn,
                    int64_t floorLevel, std::optional<int64_t> next = std::nullopt);

// The piece a list keeps selected after it is fetched again: the one of the
// selected id while the list still holds it, else the first (0 for none).
int64_t keepSelected(const std::vector<int64_t>& ids, int64_t selected);

// The five attribute locks of the refining page, kept for one piece by its
// item id. Slots 1..k hold the piece's activated premium attributes; at
// least one of them always stays unlocked. Choosing another piece, or the
// same piece with another number of attributes, starts over unlocked.
class RefineLocks {
 public:
  enum State { Locked = 1, Unlocked = 2, Inactive = 3 };
  static constexpr int kSlots = 5;
  // Keeps the locks when the piece and its attribute count are the ones
  // held; otherwise every activated slot is unlocked, the rest inactive.
  void follow(int64_t itemId, int activated);
  void clear();
  // Flips slot j (1..5); false when refused (inactive, or the last unlocked one).
  bool toggle(int slot);
  State state(int slot) const;
  int locked() const;
  int activated() const { return activated_; }
  int64_t itemId() const { return itemId_; }
  // The request's lock list: one entry per activated slot, 1 locked, 0 not.
  std::vector<int64_t> list() const;

 private:
  int64_t itemId_ = 0;
  int activated_ = 0;
  std::array<State, kSlots> states_{Inactive, Inactive, Inactive, Inactive, Inactive};
};

// The refining cost for a piece of position-type key `posKey` with k
// activated attributes and m locked: the first (and second) reset item
// with its count, and the common material with its count, from the
// refining table (x_reset_consume_it, x_reset_consume_num,
// x_lock_consume_num, cl_costItem, cl_ss_num).
struct RefineCost {
  std::vector<std::pair<int64_t, int64_t>> items;  // item type -> count, the reset items then the common material
};
RefineCost refineCost(const core::Value& table, int64_t posKey, int64_t k, int64_t m);

// The stars of a premium value in its row's [min, max]: ceil of its tenth
// of the range; a row whose range is empty gives full stars.
int64_t premiumStars(int64_t value, int64_t minValue, int64_t maxValue);

// A step of the mount's and the wings' god equipment for a sub-entry of a
// position (place 1 composes the level-1 piece; any later place raises the
// worn piece to the level after it, at most the last).
struct GodStep {
  bool compose = false;
  int64_t target = 0;  // the level made
  int64_t from = 0;    // the level the raise starts from; 0 when composing
  bool atTop = false;  // the worn piece is at the last level already
};
GodStep godStep(int place, int64_t wornLevel, int64_t topLevel);
// What a press shows instead of sending, "" when it may send: the last
// level's tip; else the material's shortage; else the missing starting piece.
std::string godStepTip(const GodStep& step, bool fromWorn, const std::string& fromName, int64_t owned, int64_t need,
                       const std::string& materialName, const std::string& topTip);

// The level list of the god weapon (kind 1, from level 0, the first
// recharge's piece) and the god armour (kind 2, from level 1): with a worn
// piece it runs to the level after the worn one (at most `maxLevel`), with
// none it holds the first level alone; its last entry is the one selected.
struct GodLevels {
  int64_t first = 1;  // the level of the first entry
  int count = 1;      // the entries listed
};
GodLevels godLevels(int64_t kind, std::optional<int64_t> wornLevel, int64_t maxLevel);

// The positions of a page's list open on a server day: a position whose
// open day is later is left out; an unlisted one is open from day 0.
std::vector<int64_t> openPositions(const std::vector<int64_t>& positions, const std::map<int64_t, int64_t>& openDays,
                                   int64_t serverDay);

}  // namespace game::LegendEquipRules
