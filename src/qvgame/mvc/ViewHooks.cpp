/*
 * Holds one slot per hook as a function-local static, so the slot is built on the first call and
 * every later call returns the same object by reference. Code that sets a hook during static
 * initialisation in another source file therefore still finds a constructed slot. Setting and
 * calling a hook must go through the same accessor, since the slot has no other name.
 */
#include "qvgame/mvc/ViewHooks.h"

namespace game::ViewHooks {

HookSlot<void()>& openMoneyView() {
  static HookSlot<void()> h;
  return h;
}
HookSlot<void()>& closeMoneyView() {
  static HookSlot<void()> h;
  return h;
}

HookSlot<core::Value(int64_t, int64_t)>& bagItemAt() {
  static HookSlot<core::Value(int64_t, int64_t)> h;
  return h;
}
HookSlot<void(const core::Value&)>& wearItem() {
  static HookSlot<void(const core::Value&)> h;
  return h;
}
HookSlot<void(const core::Value&)>& putOnWuhun() {
  static HookSlot<void(const core::Value&)> h;
  return h;
}
HookSlot<void(const core::Value&)>& useItem() {
  static HookSlot<void(const core::Value&)> h;
  return h;
}
HookSlot<void(const core::Value&)>& showFuShiTipBag() {
  static HookSlot<void(const core::Value&)> h;
  return h;
}

HookSlot<void(int, int)>& actTabChosen() {
  static HookSlot<void(int, int)> h;
  return h;
}
HookSlot<std::pair<bool, std::string>(int, int)>& actOpenTime() {
  static HookSlot<std::pair<bool, std::string>(int, int)> h;
  return h;
}
HookSlot<std::optional<std::pair<int64_t, int64_t>>(int)>& actClaim() {
  static HookSlot<std::optional<std::pair<int64_t, int64_t>>(int)> h;
  return h;
}
HookSlot<std::string(int)>& actCurrentTimeText() {
  static HookSlot<std::string(int)> h;
  return h;
}

}  // namespace game::ViewHooks
