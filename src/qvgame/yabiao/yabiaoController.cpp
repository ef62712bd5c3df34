/*
 * Answers questions about the escort from the carriage module's data, looks up the rewards of a
 * grade, sends the escort's requests and opens the panel once a cart is held. It keeps no copy of
 * the record, so each answer is what MainPlayData holds at that moment. A module change with a
 * nonzero cart id leads to enterEscort().
 */
#include "qvgame/yabiao/yabiaoController.h"

#include "config/TaskDungeonBossData.h"
#include "config/WorldData.h"
#include "core/base/EventBus.h"
#include "core/net/Network.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::yabiao, {.dic = "yabiao", .ctrl = "yabiaoController"});
CLIENT_REGISTER_CONTROLLER("qvgame.yabiao.yabiaoController", yabiaoController);

namespace {
constexpr int64_t kCarriage = GameConsts::MODULE_TYPE::MODULE_TYPE_CARRIAGE;
core::Value L(int64_t n) { return core::Value(static_cast<long long>(n)); }
int64_t intOf(int key) { return yabiaoController::getModuleData(key).asInt(0); }
}  // namespace

yabiaoController* yabiaoController::instance() { return Globals::instance().as<yabiaoController>("yabiaoController"); }

core::Value yabiaoController::getModuleData(int key) {
  return MainPlayData::instance().getModuleData(kCarriage).get(static_cast<int64_t>(key));
}

bool yabiaoController::hasBuyInsurance() { return intOf(yabiaoConst::Module_Key_Insured) == 1; }
bool yabiaoController::isRobedByOther() { return intOf(yabiaoConst::Module_Key_Robbed) == 1; }
bool yabiaoController::isGiveUpMiss() { return intOf(yabiaoConst::Module_Key_GaveUp) == 1; }
// Gives the cart's id itself, not a flag; 0 means no cart.
int64_t yabiaoController::isCarrigingCar() { return intOf(yabiaoConst::Module_Key_CurCarId); }

std::optional<int64_t> yabiaoController::leftToday() {
  const core::Value v = getModuleData(yabiaoConst::Module_Key_leftYaBiaoCnt);
  // No number yields no value, which keeps an unknown count apart from a true 0.
  if (!v.isNumber()) return std::nullopt;
  return v.asInt();
}

std::vector<yabiaoController::Award> yabiaoController::getYaBiaoCanAward(int64_t grade) {
  // Grades below 1 read the row of grade 1; a missing row gives an empty list.
  const core::Value row = ConfigManager::getCarriageData(L(std::max<int64_t>(1, grade)));
  std::vector<Award> out;
  if (!row.isTable()) return out;
  // Amounts of 0 are left out, and money comes before experience, which is also the order of the
  // panel's tiles.
  if (const int64_t n = row.get("bind_money").asInt(); n > 0) out.push_back({"绑定金币", n, 1});
  if (const int64_t n = row.get("exp").asInt(); n > 0) out.push_back({"经验", n, 7});
  return out;
}

void yabiaoController::showResultView(int64_t level, bool insured) {
  const core::Value row = ConfigManager::getCarriageData(L(std::max<int64_t>(1, level)));
  std::string text = "镖车：" + row.get("name").toText() + (insured ? "（已购买保险）" : "（未购买保险）");
  // The same list as the panel's, one line per reward.
  for (const Award& a : getYaBiaoCanAward(level)) text += "<br/>" + a.name + "：" + std::to_string(a.amount);
  TipController::instance().showMessage("押镖结果", text);
}

void yabiaoController::send_convoy_carriage(int64_t key, int64_t arg) {
  core::Network::instance().sendMsg("convoy_carriage", {L(key), L(arg)});
}

void yabiaoController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, &yabiaoController::onModuleInfo);
}

// A cart taken opens the escort panel; the panel follows the record from then on.
void yabiaoController::onModuleInfo(const core::Value& e) {
  // Passes on every carriage change while a cart is held, not just the first, so enterEscort() has
  // to cope with repeated calls.
  if (e.get("type").asInt() != kCarriage || isCarrigingCar() == 0) return;
  if (fubenController* fb = fubenController::instance()) fb->enterEscort();
}

}  // namespace game
