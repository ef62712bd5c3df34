#include "qvgame/hud/HudHooks.h"

namespace game::HudHooks {

std::map<std::string, std::function<bool()>>& cornerRules() {
  static std::map<std::string, std::function<bool()>> m;
  return m;
}
std::map<std::string, std::function<void()>>& cornerOpenings() {
  static std::map<std::string, std::function<void()>> m;
  return m;
}
std::map<int, std::function<std::optional<std::string>()>>& cornerPictures() {
  static std::map<int, std::function<std::optional<std::string>()>> m;
  return m;
}

std::map<std::string, std::function<bool()>>& chatTipsWanted() {
  static std::map<std::string, std::function<bool()>> m;
  return m;
}
std::map<int, std::function<void()>>& chatTipTaps() {
  static std::map<int, std::function<void()>> m;
  return m;
}

}  // namespace game::HudHooks
