/*
 * Keeps the player's wing record and derives from it the tier, star, combat power, view data and
 * badges. wing_info replaces the record when the server sends one and then fires WingInfoUpdate;
 * the derived figures are worked out on demand from data and the wing table. Tier and star rules
 * come from rideConst but are fed the wing table's own length. An upgrade only sends a request, so
 * the level changes when the next wing_info arrives.
 */
#include "qvgame/wing/WingController.h"

#include <algorithm>
#include <filesystem>

#include "config/CombatPower.h"
#include "config/PetMountData.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/net/NetMessage.h"
#include "core/net/Network.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::Wing, {.dic = "wing", .ctrl = "WingController", .protocol = std::vector<int64_t>{13021}});
CLIENT_REGISTER_CONTROLLER("qvgame.wing.WingController", WingController);

namespace {
using core::Value;
int64_t itemCount(int64_t itemType) {
  BagController* bag = BagController::instance();
  return bag ? bag->getItemCount(itemType) : 0;
}
}  // namespace

WingController* WingController::instance() { return Globals::instance().as<WingController>("WingController"); }

void WingController::ctor(int) {
  bindSocketHandler("wing_info", &WingController::wing_info);
  data = {};
}

void WingController::dtor() { data = {}; }

int64_t WingController::WING_MAX_LEVEL() {
  // The file is tested first, and without it there are 0 levels. Rows are counted from 1 up to the
  // first gap: rows 1, 2 and 4 give 2.
  if (!std::filesystem::exists(ConfigManager::tableFile("WingsData"))) return 0;
  const Value t = ConfigManager::getConfig("WingsData");
  int64_t n = 0;
  while (t.get(n + 1).isTable()) ++n;
  return n;
}

int64_t WingController::getWingFight() {
  if (data.level <= 0 || !std::filesystem::exists(ConfigManager::tableFile("WingsData"))) return 0;
  const Value row = ConfigManager::getConfig("WingsData", Value(data.level));
  const int64_t attr = row.isTable() ? row.get("attribute_id").asInt(0) : 0;
  return attr != 0 ? config::fightCapacity(attr) : 0;
}

void WingController::wing_info(const core::NetMessage& m) {
  const int64_t old = data.level;
  WingData d;
  d.level = m.get("level").asInt();
  d.wings_id = m.get("wings_id").asInt();
  const Value skins = m.get("vecSkins");
  for (size_t i = 1; skins.isTable() && i <= skins.size(); ++i) d.vecSkins.push_back(skins.get(int64_t(i)).asInt());
  // data must be replaced before get_wing_level, which reads data.level; the tier and star are
  // then written back into it. The level before was saved in old for the comparisons below.
  data = d;
  const auto [tier, star, level] = get_wing_level();
  data.jieLevel = tier;
  data.curLevel = star;
  (void)level;
  // With old at 0 there was no earlier level, so the first record plays no success effect.
  if (d.level > old && old > 0) TipController::instance().showEffect(rideConst::SuccessEffect);
  // A tier spans 11 levels: reaching 22 opens the window, 23 doesn't, and the table's last level
  // is left out.
  if (d.level != old && d.level > 0 && d.level % 11 == 0 && d.level != WING_MAX_LEVEL())
    if (rideController* r = rideController::instance()) r->showUplevelView(2);
  // Fired last so that handlers reading data find the new tier and star.
  fireGlobalEvent(core::Event::WingInfoUpdate, Value(d.level));
}

// The wings count their tiers over their own table, so a wing table longer
// than the mount's still gives every wing tier.
std::tuple<int64_t, int64_t, int64_t> WingController::get_wing_level() {
  const int64_t L = data.level;
  if (L <= 0) return {0, 0, 0};  // no wings: no gear level passes the tier
  return {rideConst::tierOf(L, rideConst::tierCount(WING_MAX_LEVEL())), rideConst::starOf(L), L};
}

RideViewData WingController::makeWingViewData(std::optional<int64_t> stage) const {
  const auto [tier, star, L] = get_wing_level();
  const int64_t maxLevel = WING_MAX_LEVEL();
  const Value cur = ConfigManager::getWingConfig(Value(L));
  RideViewData d;
  // Without a stage asked for, the current tier is shown, or tier 1 before the wings are
  // activated.
  d.stage = stage ? *stage : (tier > 0 ? tier : 1);
  const Value next = ConfigManager::getWingConfig(Value(std::min(L + 1, maxLevel)));
  d.needItem = next.get("level_up_item").asInt();
  d.needNum = next.get("level_up_nums").asInt();
  d.next_attr_id = ConfigManager::getWingConfig(Value(std::min(star == 9 ? L + 2 : L + 1, maxLevel))).get("attribute_id").asInt();
  d.cur_attr_id = cur.get("attribute_id").asInt();
  // The first level of the stage gives the look and name: stage 3 reads row 2 * 11 + 1 = 23. The
  // row never falls below 1 and, with a filled table, never passes maxLevel.
  const Value shown = ConfigManager::getWingConfig(Value(std::max<int64_t>(1, std::min(maxLevel, (d.stage - 1) * 11 + 1))));
  d.module_id = shown.get("skin_id").asInt();
  d.name = shown.get("name").toText();
  d.starNum = star;
  d.big_level = L;
  d.jie = std::max<int64_t>(1, tier);
  d.maxIndex = std::max<int64_t>(1, rideConst::tierCount(maxLevel));
  d.full = L >= maxLevel;
  d.full_levelTxt = "翅膀已满级";
  d.uplv_btnTxt = L == 0 ? "激 活" : star == rideConst::MaxStar ? "升 阶" : "升 星";
  const int64_t item = d.needItem, num = d.needNum;
  // Item and cost are copied, while the bag is counted at the press. Too few items open the tip
  // instead of sending the request.
  d.uplevelCall = [item, num] {
    if (itemCount(item) < num) return TipController::instance().showTipsGetItem(item);
    core::Network::instance().sendMsg("wings_advance", {Value(false)});
  };
  return d;
}

bool WingController::checkRed() const {
  const int64_t L = data.level, maxLevel = WING_MAX_LEVEL();
  // At the top level, or with an empty table where maxLevel is 0, there is nothing to upgrade.
  if (L >= maxLevel) return false;
  const Value next = ConfigManager::getWingConfig(Value(std::min(L + 1, maxLevel)));
  return itemCount(next.get("level_up_item").asInt()) >= next.get("level_up_nums").asInt();
}

bool WingController::check_wing_equip(int64_t slot) {
  if (slot < 1 || slot > 4) return false;
  if (BagController* bag = BagController::instance(); bag && bag->getBagCanWearFzEquip(slot, 0).isTable()) return true;
  const rideController* ride = rideController::instance();
  if (!ride) return false;
  // The first wing piece on this slot decides, and later pieces aren't looked at. A piece of
  // another package may have the same grid, hence both tests.
  for (const rideController::StarPiece& piece : ride->getCanUpStarEquip())
    if (piece.packageType == GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_WING_EQUIP && piece.grid == slot) return ride->checkIsCanUp(&piece);
  return false;
}

// The wing gear slots' badges, asked also while the wings are closed.
CLIENT_RED_DOT_CHECK("check_wing_equip1", [] { return std::optional<bool>(WingController::check_wing_equip(1)); });
CLIENT_RED_DOT_CHECK("check_wing_equip2", [] { return std::optional<bool>(WingController::check_wing_equip(2)); });
CLIENT_RED_DOT_CHECK("check_wing_equip3", [] { return std::optional<bool>(WingController::check_wing_equip(3)); });
CLIENT_RED_DOT_CHECK("check_wing_equip4", [] { return std::optional<bool>(WingController::check_wing_equip(4)); });

}  // namespace game
