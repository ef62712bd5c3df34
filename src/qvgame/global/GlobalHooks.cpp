/*
 * Hands out the hooks through which global code reaches features without including them. Each
 * function owns one function-local static and returns a reference to it, so the hook is built on
 * the first call and can be filled during static initialisation whatever the file order. The
 * objects belong to the process, not to a core::Runtime as the game's singletons do.
 */
#include "qvgame/global/GlobalHooks.h"

namespace game::GlobalHooks {

HookList<void()>& beforeServerDate() {
  // It must stay static: the caller keeps working on the referenced object, and a plain local
  // would be gone on return.
  static HookList<void()> h;
  return h;
}
HookList<void()>& afterServerDate() {
  static HookList<void()> h;
  return h;
}
HookList<void()>& crossActivityChanged() {
  static HookList<void()> h;
  return h;
}
HookList<void()>& crossServerChanged() {
  static HookList<void()> h;
  return h;
}
HookList<void()>& crossTimesChanged() {
  static HookList<void()> h;
  return h;
}
HookList<void(const core::Value&)>& mainSkillArrived() {
  static HookList<void(const core::Value&)> h;
  return h;
}
HookList<void(int64_t)>& mainSkillStored() {
  static HookList<void(int64_t)> h;
  return h;
}
HookList<void(int64_t, const core::Value&)>& moduleInfo() {
  static HookList<void(int64_t, const core::Value&)> h;
  return h;
}
HookList<void()>& reloginBegin() {
  static HookList<void()> h;
  return h;
}
HookList<void()>& reloginEnd() {
  static HookList<void()> h;
  return h;
}
HookSlot<bool()>& isInSceneQuery() {
  static HookSlot<bool()> h;
  return h;
}
HookSlot<void()>& reqConnect() {
  static HookSlot<void()> h;
  return h;
}
HookSlot<void()>& loginSuccess() {
  static HookSlot<void()> h;
  return h;
}

HookSlot<std::vector<int64_t>(int64_t)>& bagItemIds() {
  static HookSlot<std::vector<int64_t>(int64_t)> h;
  return h;
}
HookSlot<std::vector<core::Value>(int64_t)>& bagItemRecords() {
  static HookSlot<std::vector<core::Value>(int64_t)> h;
  return h;
}
HookSlot<int64_t()>& crossServerMergeDay() {
  static HookSlot<int64_t()> h;
  return h;
}

}  // namespace game::GlobalHooks
