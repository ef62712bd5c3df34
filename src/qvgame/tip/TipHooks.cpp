/*
 * Keeps each tip hook in a function-local static, which C++ constructs on the first call, so a
 * feature may register before anything else has touched the hook. The accessors return references:
 * what one caller installs is what later callers read.
 */
#include "qvgame/tip/TipHooks.h"

namespace game::TipHooks {

HookList<void(int64_t, std::vector<std::string>&)>& itemTipLines() {
  static HookList<void(int64_t, std::vector<std::string>&)> h;
  return h;
}
HookSlot<bool(double, std::optional<double>)>& updateOpenKillNotice() {
  static HookSlot<bool(double, std::optional<double>)> h;
  return h;
}
HookSlot<std::pair<int64_t, int64_t>(int64_t, int64_t)>& heldBook() {
  static HookSlot<std::pair<int64_t, int64_t>(int64_t, int64_t)> h;
  return h;
}
HookSlot<std::string(int64_t)>& playerName() {
  static HookSlot<std::string(int64_t)> h;
  return h;
}
HookSlot<std::string()>& comboSuitText() {
  static HookSlot<std::string()> h;
  return h;
}
std::map<int, MenuAction>& playerMenuActions() {
  static std::map<int, MenuAction> actions;
  return actions;
}

}  // namespace game::TipHooks
