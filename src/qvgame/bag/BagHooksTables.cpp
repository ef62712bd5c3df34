/*
 * Keeps the single instance of each table that features fill and the bag reads. An accessor builds
 * its table as a function-local static on the first call and returns a reference to that same
 * object from then on. A hook block may therefore register during static initialisation, whichever
 * source file is initialised first. Only the gear family lookup does more than hand out its table.
 */
#include "qvgame/bag/BagHooks.h"

namespace game::BagHooks {

// Look a type up with find: operator[] on a missing key would insert an empty UseFn, and calling
// an empty std::function throws.
std::map<int64_t, UseFn>& uses() {
  static std::map<int64_t, UseFn> m;
  return m;
}
std::map<int64_t, UseFn>& gridUses() {
  static std::map<int64_t, UseFn> m;
  return m;
}
// Has the same C++ type as the two maps above but is keyed by item kind, so the compiler will not
// catch a mix-up of keys.
std::map<int64_t, UseFn>& kindUses() {
  static std::map<int64_t, UseFn> m;
  return m;
}
HookList<bool(BagController&, const core::Value&)>& takeUse() {
  static HookList<bool(BagController&, const core::Value&)> h;
  return h;
}
HookSlot<bool(const std::string&, int64_t)>& jumpUseEnded() {
  static HookSlot<bool(const std::string&, int64_t)> h;
  return h;
}

HookList<void(const core::Value&)>& beforeKeep() {
  static HookList<void(const core::Value&)> h;
  return h;
}
HookList<void(const core::Value&)>& recordAdded() {
  static HookList<void(const core::Value&)> h;
  return h;
}
HookList<void(const core::Value&)>& addPassEnd() {
  static HookList<void(const core::Value&)> h;
  return h;
}
HookList<void()>& guildStorageEnd() {
  static HookList<void()> h;
  return h;
}
HookList<void(int64_t, const core::Value&, int64_t)>& offerItem() {
  static HookList<void(int64_t, const core::Value&, int64_t)> h;
  return h;
}
HookList<void(const std::vector<core::Value>&)>& reofferPieces() {
  static HookList<void(const std::vector<core::Value>&)> h;
  return h;
}
HookSlot<void(const std::string&, const core::Value&, const std::string&)>& gainNotice() {
  static HookSlot<void(const std::string&, const core::Value&, const std::string&)> h;
  return h;
}
HookList<void(bool)>& fullnessChanged() {
  static HookList<void(bool)> h;
  return h;
}
HookSlot<void(const std::string&)>& chatLine() {
  static HookSlot<void(const std::string&)> h;
  return h;
}
HookSlot<void(int64_t)>& treasureStoreTake() {
  static HookSlot<void(int64_t)> h;
  return h;
}
HookSlot<void(std::vector<core::Value>&)>& runeOrder() {
  static HookSlot<void(std::vector<core::Value>&)> h;
  return h;
}
HookList<bool(const core::Value&)>& itemBadge() {
  static HookList<bool(const core::Value&)> h;
  return h;
}
HookSlot<int64_t(int64_t)>& bookJobChanges() {
  static HookSlot<int64_t(int64_t)> h;
  return h;
}
HookList<std::optional<std::string>(int64_t)>& itemRefusal() {
  static HookList<std::optional<std::string>(int64_t)> h;
  return h;
}

// Registration order matters here, as gearFamilyOf takes the first match.
std::vector<GearFamily>& gearFamilies() {
  static std::vector<GearFamily> families;
  return families;
}
RecycleRules& recycleRules() {
  static RecycleRules rules;
  return rules;
}
std::map<int64_t, std::function<void(const core::Value&)>>& packageTips() {
  static std::map<int64_t, std::function<void(const core::Value&)>> tips;
  return tips;
}
// Asks the families in list order: if entries 0 and 1 both own a type, entry 0 is returned. The
// pointer leads into the vector itself, so adding a family may invalidate it; use it at once
// rather than keep it.
const GearFamily* gearFamilyOf(int64_t itemType) {
  // Iterates by reference because the element's address is returned; a family with no `owns` is
  // passed over.
  for (const GearFamily& f : gearFamilies())
    if (f.owns && f.owns(itemType)) return &f;
  return nullptr;
}

GearStanding& gearStanding() {
  static GearStanding standing;
  return standing;
}

}  // namespace game::BagHooks
