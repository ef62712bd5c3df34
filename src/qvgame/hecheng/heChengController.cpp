/*
 * Feeds the stateless functions of heChengRules with live data: config tables, the player's own
 * figures, and the worn and bagged items. The list getters and badge tests gather this data anew
 * on a call and cache nothing, so their answers follow the bag and the player without a refresh
 * step. The red dot checks at the end reach the same badge tests through ask(). The other path is
 * the server's item_merge reply, which updates the official tasks and plays an effect.
 */
#include "qvgame/hecheng/heChengController.h"

#include <algorithm>

#include "config/ItemData.h"
#include "config/EquipGrowthData.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/UI.h"
#include "core/managers/ConfigManager.h"
#include "core/net/NetMessage.h"
#include "qvgame/GuanZhi/GuanZhiController.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hecheng/constData/heChengConsts.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::HeCheng, {.dic = "hecheng",
                                           .ctrl = "heChengController",
                                           .model = "heChengModel",
                                           .protocol = std::vector<int64_t>{38500}});
CLIENT_REGISTER_CONTROLLER("qvgame.hecheng.heChengController", heChengController);
CLIENT_REGISTER_MODEL("qvgame.hecheng.model.heChengModel", heChengModel);

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
}  // namespace

heChengController* heChengController::instance() { return Globals::instance().as<heChengController>("heChengController"); }

// The handler is bound here, so replies named item_merge reach this controller only once ctor has
// run.
void heChengController::ctor(int) { bindSocketHandler("item_merge", &heChengController::item_merge); }

void heChengController::item_merge(const core::NetMessage& m) {
  // A flag other than 1 ends the handling here, with neither task progress nor effect. The task
  // update is skipped when its controller is absent, but the effect still plays.
  if (m.get("flag").asInt() != 1) return;
  if (GuanZhiController* gz = GuanZhiController::instance()) gz->updateOfficerTaskInfo(GuanZhiConst::GZ_TASK_TYPE_JW);
  TipController::instance().showEffect(79994);
}

heChengRules::Player heChengController::player() {
  const MainPlayData& me = MainPlayData::instance();
  // The values fill the struct by position, so this order must stay that of the fields in
  // heChengRules::Player.
  return {me.getLevel(), me.getmetemLevel(), me.job, me.sex};
}

heChengRules::Items heChengController::items() {
  // Worn items are passed as a pointer into the bag controller's own data, not as a copy, so the
  // result is meant for immediate use and not for keeping. Without a bag controller neither
  // container is set, and the rules test both before reading them.
  heChengRules::Items it;
  if (BagController* bag = BagController::instance()) {
    it.worn = &bag->getEquip();
    it.bag = bag->getItemDatasByPackageType(PT::PACKAGE_TYPE_NORMAL);
  }
  it.itemRow = [](int64_t t) {
    const Value row = ConfigManager::getItemData(Value(static_cast<long long>(t)));
    return row;
  };
  it.strengthOf = [](int64_t id) { return BagController::getEquipQhLevel(id); };
  return it;
}

std::vector<int64_t> heChengController::getHeChongAllLevels() const {
  return heChengRules::allLevels(ConfigManager::getEquipUplevelData(), player());
}

std::vector<Value> heChengController::getEquiDataByLevel(int64_t level) const {
  return heChengRules::recipesOfLevel(ConfigManager::getEquipUplevelData(), level, player());
}

int64_t heChengController::getUplevelEquipItemsNum(const std::vector<int64_t>& types, int64_t target) const {
  return heChengRules::materialsHeld(types, target, items());
}

std::vector<int64_t> heChengController::getMaterialItemId(const std::vector<int64_t>& types, int64_t target) const {
  return heChengRules::materialIds(types, target, items());
}

int64_t heChengController::getUpLevelMaterialLv(int64_t itemType) const {
  const Value row = ConfigManager::getConfig("ItemTypeData", Value(static_cast<long long>(itemType)));
  // An item type without a config row counts as level 50, the same fallback as
  // heChengRules::materialLevel.
  return row.isTable() ? row.get("level_require").asInt() : 50;
}

bool heChengController::isShowPageBtn(int index) const { return heChengRules::isShowPageBtn(index, player()); }

std::vector<Value> heChengController::getJinJieData(int64_t zs, int64_t level) const {
  return heChengRules::advanceEntries(ConfigManager::getEquipFusionData(), zs, level, player());
}

std::vector<int64_t> heChengController::getJinJieEquipItemId(int64_t itemType, int64_t level) const {
  return heChengRules::advanceIds(itemType, level, items());
}

std::vector<Value> heChengController::getCommbindSkillBook() const {
  std::vector<Value> out;
  const Value books = ConfigManager::getCommbindSkillBook();
  // Config lists count from 1, so the loop runs up to and including size().
  for (int64_t i = 1; i <= static_cast<int64_t>(books.size()); ++i) out.push_back(books.get(i));
  return out;
}

std::vector<Value> heChengController::getSuitEquipFJAllData(int64_t stage) const {
  std::vector<Value> out;
  // Nil rows are kept on purpose: the result has 8 entries, with position pos at index pos - 1.
  // Skipping a nil would shift the later positions.
  for (int64_t pos = 1; pos <= 8; ++pos) out.push_back(ConfigManager::getSuitEquipFJ(pos, stage));
  return out;
}

bool heChengController::canLevelUp_70() const {
  // The argument is the required level of the pieces to be used up, here 60.
  return heChengRules::canLevelUp(heChengConsts::CombineNeedMinLv, player(), items());
}

bool heChengController::canLevelUp_80() const {
  // With 90 as the material level, the rule also demands a player level of at least 90.
  return heChengRules::canLevelUp(heChengConsts::CombineNeedMaxLv, player(), items());
}

bool heChengController::canCombineBook() const {
  BagController* bag = BagController::instance();
  if (!bag) return false;
  return heChengRules::canCombineBook(getCommbindSkillBook(), [bag](int64_t t) { return bag->getItemCount(t); });
}

bool heChengController::canJinJie(int64_t zs, bool flag) const {
  // Checked first, so with the window closed the merge table and the bag are not searched at all.
  if (!flag && !getView("heChengBaseView")) return false;
  BagController* bag = BagController::instance();
  if (!bag) return false;
  return heChengRules::canJinJie(ConfigManager::getEquipFusionData(), zs, player(), items(),
                                 [bag](int64_t t, int64_t l) { return bag->getBagItemJinJieNum(t, l); });
}

namespace {
// Runs a badge test on the controller. An empty optional means there was no controller to ask,
// which stays distinct from a plain false.
template <class F>
std::optional<bool> ask(F f) {
  heChengController* c = heChengController::instance();
  if (!c) return std::nullopt;
  return f(*c);
}
}  // namespace

CLIENT_RED_DOT_CHECK("check_UpLevel_70", [] { return ask([](auto& c) { return c.canLevelUp_70(); }); });
CLIENT_RED_DOT_CHECK("check_UpLevel_80", [] { return ask([](auto& c) { return c.canLevelUp_80(); }); });
CLIENT_RED_DOT_CHECK("check_CombineSkillBook", [] { return ask([](auto& c) { return c.canCombineBook(); }); });
// The number passed is a key of heChengConsts::showZs, not the number in the badge's name: 3
// covers tiers 3 and 4. A number that is no key there matches no row. These five checks leave flag
// at false, so they answer false while the window is closed.
CLIENT_RED_DOT_CHECK("check_JinJieRed_2", [] { return ask([](auto& c) { return c.canJinJie(3); }); });
CLIENT_RED_DOT_CHECK("check_JinJieRed_4", [] { return ask([](auto& c) { return c.canJinJie(5); }); });
CLIENT_RED_DOT_CHECK("check_JinJieRed_6", [] { return ask([](auto& c) { return c.canJinJie(7); }); });
CLIENT_RED_DOT_CHECK("check_JinJieRed_8", [] { return ask([](auto& c) { return c.canJinJie(9); }); });
CLIENT_RED_DOT_CHECK("check_JinJieRed_10", [] { return ask([](auto& c) { return c.canJinJie(11); }); });

}  // namespace game
