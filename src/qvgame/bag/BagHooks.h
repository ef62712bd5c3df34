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

// A package's own tip, shown for a single tap on one of its records in the
// bag (the soul stones' tip of the forging service), by package type.
std::map<int64_t, std::function<void(const core::Value& record)>>& packageTips();

}  // namespace game::BagHooks
