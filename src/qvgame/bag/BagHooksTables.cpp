#include "qvgame/bag/BagHooks.h"

namespace game::BagHooks {

std::map<int64_t, UseFn>& uses() {
  static std::map<int64_t, UseFn> m;
  return m;
}
std::map<int64_t, UseFn>& gridUses() {
  static std::map<int64_t, UseFn> m;
  return m;
}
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
HookList<std::optional<std::string>(int64_t)>& itemRefusal() {
  static HookList<std::optional<std::string>(int64_t)> h;
  return h;
}

std::vector<GearFamily>& gearFamilies() {
  static std::vector<GearFamily> families;
  return families;
}
std::map<int64_t, std::function<void(const core::Value&)>>& packageTips() {
  static std::map<int64_t, std::function<void(const core::Value&)>> tips;
  return tips;
}
const GearFamily* gearFamilyOf(int64_t itemType) {
  for (const GearFamily& f : gearFamilies())
    if (f.owns && f.owns(itemType)) return &f;
  return nullptr;
}

}  // namespace game::BagHooks
