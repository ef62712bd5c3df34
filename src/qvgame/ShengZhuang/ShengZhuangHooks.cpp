// The holy equipment's hooks into the shared floor and the hosting features.
#include "qvgame/ShengZhuang/ShengZhuangController.h"
#include "qvgame/bag/BagHooks.h"

namespace game {

CLIENT_HOOKS(ShengZhuang) {
  // The holy standing the god souls and the holy armour ask before they are worn or marked.
  BagHooks::GearStanding& standing = BagHooks::gearStanding();
  standing.soulGate.set([](int64_t set, int64_t slot) { return ShengZhuangController::check_open_shenhun(set, slot); });
  standing.armourGate.set([](int64_t set, int64_t level) { return ShengZhuangController::check_open_shenjia(set, level); });
  standing.holyPowerLevel.set([](int64_t kind) { return ShengZhuangController::get_sl_level(kind); });
  standing.soulSuitLevel.set([](int64_t set) { return ShengZhuangController::get_sh_suit_level(set); });
}

}  // namespace game
