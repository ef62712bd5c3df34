// What the bag asks of the features, filled by each feature in its own hook
// block (see qvgame/mvc/Hooks.h): the uses of a feature's own item types and
// kinds, a feature's own road for the items it knows, and whether a use link's
// festival is over.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/Hooks.h"

namespace game {
class BagController;
}

namespace game::BagHooks {

// A feature's use of a bag record: (the bag, the record's item id, the record).
// It ends as the bag's own handlers do, in one message, a tip, a dialog, a
// window or a jump (the bag's send, plainUse and gridRoad are its roads).
using UseFn = std::function<void(BagController& bag, int64_t itemId, const core::Value& record)>;

// The full road's uses by item type, and the grid road's (a double click on a grid).
std::map<int64_t, UseFn>& uses();
std::map<int64_t, UseFn>& gridUses();
// The full road's uses by item kind (BagController::getItemType(t).first),
// asked before the uses by type.
std::map<int64_t, UseFn>& kindUses();
// A feature's own road for a record it knows beyond the tables, asked after
// the uses by type: true when the feature took the use.
HookList<bool(BagController& bag, const core::Value& record)>& takeUse();
// Whether the festival of a use link is over, so the item is used plainly.
HookSlot<bool(const std::string& jump, int64_t itemType)>& jumpUseEnded();

// A record's arrival, for the features that keep their own view of some items:
// before the bag keeps it; once it is added (after the bag's own recycling);
// at the end of a pass of additions.
HookList<void(const core::Value& record)>& beforeKeep();
HookList<void(const core::Value& record)>& recordAdded();
HookList<void(const core::Value& record)>& addPassEnd();
// The guild storage's full list ended.
HookList<void()>& guildStorageEnd();
// The offers of the better-gear popup: an item gained (its type, its first
// record or nil, the count), and the re-offer of the best piece per slot
// (the records, by slot; the earlier re-offers are withdrawn first).
HookList<void(int64_t itemType, const core::Value& record, int64_t count)>& offerItem();
HookList<void(const std::vector<core::Value>& best)>& reofferPieces();
// A notice line for the chat's system channel.
HookSlot<void(const std::string& line)>& chatLine();
// A notice of an item or amount gained for the main screen's corner list
// (`key`: the notice's id and arguments), and the normal package's fullness
// after every change of its count.
HookSlot<void(const std::string& kind, const core::Value& key, const std::string& text)>& gainNotice();
HookList<void(bool full)>& fullnessChanged();
// Takes a record out of the treasure hunt's store.
HookSlot<void(int64_t itemId)>& treasureStoreTake();
// Puts the divine runes the bag lists in the rune feature's order.
HookSlot<void(std::vector<core::Value>& runes)>& runeOrder();
// A feature's own mark on an item it knows (a full jade): true lights it.
HookList<bool(const core::Value& record)>& itemBadge();
// The job changes a skill book asks before it may be used, 0 for any other item.
HookSlot<int64_t(int64_t itemType)>& bookJobChanges();
// A feature's refusal to let an item be stored, discarded or deleted: the
// refusal's tip, or none.
HookList<std::optional<std::string>(int64_t itemType)>& itemRefusal();

// A gear family whose feature compares, wears and describes its own pieces
// while they lie in the bag: whether an item type is one of its pieces,
// whether a piece beats the worn one (the bag's up mark), the double tap that
// wears it, and the single tap that shows its tip.
struct GearFamily {
  std::function<bool(int64_t itemType)> owns;
  std::function<bool(const core::Value& record)> better;
  std::function<void(const core::Value& record)> wear;
  std::function<void(const core::Value& record)> showTip;
};
std::vector<GearFamily>& gearFamilies();
// The family an item type belongs to, or nullptr.
const GearFamily* gearFamilyOf(int64_t itemType);

// The player's standing in the gear families, which the bag's wear and compare
// rules read: each slot is set by the feature that keeps that standing, in its
// own hook block. A gate answers whether a piece may be worn and, when not, the
// tip that says why. An unset slot answers 0, an empty list or a shut gate.
using Gate = std::pair<bool, std::string>;
struct GearStanding {
  // the office: its level, and the title a level names
  HookSlot<int64_t()> officeLevel;
  HookSlot<std::string(int64_t level)> officeTitle;
  // the god gear worn at a stage: hot-blood, mount and wing pieces
  HookSlot<int64_t(int64_t stage)> hotBloodGodPieces;
  HookSlot<int64_t(int64_t stage)> mountGodPieces;
  HookSlot<int64_t(int64_t stage)> wingGodPieces;
  // the mount's and the wing's tier, and whether each is active
  HookSlot<int64_t()> mountTier;
  HookSlot<bool()> mountActive;
  HookSlot<int64_t()> wingTier;
  HookSlot<bool()> wingActive;
  // the kill god: its stage, the slot a slaughter piece goes to, the rune's
  // gate, and how many slaughter pieces of a level are worn
  HookSlot<int64_t()> killGodStage;
  HookSlot<int64_t(int64_t itemType)> slaughterSlot;
  HookSlot<Gate(int64_t itemType)> runeGate;
  HookSlot<int64_t(int64_t level)> slaughterPiecesAt;
  // the holy gear: the soul slot's gate, the armour's gate, the power level of
  // an armour kind and the soul suit's level
  HookSlot<Gate(int64_t set, int64_t slot)> soulGate;
  HookSlot<Gate(int64_t set, int64_t level)> armourGate;
  HookSlot<int64_t(int64_t kind)> holyPowerLevel;
  HookSlot<int64_t(int64_t set)> soulSuitLevel;
  // the star slots' locks
  HookSlot<Gate(int64_t slot, int64_t kind)> starGate;
  // the legend gear: a piece's premium power for a job, the supreme suit's pieces at a level
  HookSlot<int64_t(const core::Value& record, std::optional<int> job)> premiumPower;
  HookSlot<int64_t(int64_t level)> supremePiecesAt;
  // the guard's level by its kind
  HookSlot<int64_t(int64_t guard)> guardLevel;
  // the casting: the strengthening suit's level, the strengthening level of
  // each slot, the refining suit's level
  HookSlot<int64_t()> strengthSuitLevel;
  HookSlot<std::vector<int64_t>()> strengthLevels;
  HookSlot<int64_t()> refineSuitLevel;
};
GearStanding& gearStanding();

// A package's own tip, shown for a single tap on one of its records in the
// bag (the soul stones' tip of the forging service), by package type.
std::map<int64_t, std::function<void(const core::Value& record)>>& packageTips();

// The player's recycle settings, by profession and gear family (family, extra
// as the bag names them): whether the family is recycled at all, and up to
// what level. Unfilled, nothing is recycled.
struct RecycleRules {
  HookSlot<bool(int64_t job, int64_t family, int64_t extra)> open;
  HookSlot<int64_t(int64_t job, int64_t family, int64_t extra)> limit;
};
RecycleRules& recycleRules();

}  // namespace game::BagHooks
