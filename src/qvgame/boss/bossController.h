// The bosses' states, as far as the map window asks them so far: the boss
// feature reports each boss's state here as its boss list arrives. The map
// corner's boss button asks for the boss window (not built yet, so the
// request is only logged).
#pragma once

#include <cstdint>
#include <map>

#include "core/base/Logging.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/View.h"

namespace game {

struct bossController {
  // 0 killable, 1 killed, 2 never reported, otherwise the respawn time stamp.
  static int64_t getCanNotKillBossById(int64_t monsterId) {
    auto it = states().find(monsterId);
    return it == states().end() ? 2 : it->second;
  }
  static void setBossState(int64_t monsterId, int64_t state) { states()[monsterId] = state; }
  static void clear() { states().clear(); }
  static void openView() { core::log_info("the boss window was asked for"); }
  // The boss award window of a monster (its drops and belonger); it opens
  // once the boss feature gives it a row.
  static void showAwardWin(int64_t monsterActorId) {
    auto& ui = core::UI::instance();
    if (!core::UIDefine::instance().row("bossAward") || ui.isOpened("bossAward")) return;
    ui.open("bossAward", nullptr, core::ViewArgs{core::Value(static_cast<long long>(monsterActorId))});
  }
  static void closeAwardWin() {
    if (core::UI::instance().isOpened("bossAward")) core::UI::instance().close("bossAward");
  }

 private:
  static std::map<int64_t, int64_t>& states() {
    static std::map<int64_t, int64_t> s;
    return s;
  }
};

}  // namespace game
