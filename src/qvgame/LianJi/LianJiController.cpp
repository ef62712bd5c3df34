#include "qvgame/LianJi/LianJiController.h"

#include "config/MagicData.h"
#include "config/SceneTables.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "qvgame/LianJi/model/LianJiModel.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/MainPlayData.h"
#include "core/RedDot/RedDotConfig.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/TransportUtil.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/mvc/Globals.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::LianJi, {.dic = "LianJi", .ctrl = "LianJiController", .model = "LianJiModel",
                                            .protocol = std::vector<int64_t>{26001}});
CLIENT_REGISTER_CONTROLLER("qvgame.LianJi.LianJiController", LianJiController);
// The combo skill badge, polled while the combo strike is open for the player.
CLIENT_RED_DOT_CHECK("check_lianji_skill_red", [] {
  LianJiController* c = LianJiController::instance();
  return c && TransportUtil::instance().is_open_sys(core::Value(int64_t{3101})) && c->checkRedDotSkill();
});

namespace {
using core::Value;
MainPlayData& me() { return MainPlayData::instance(); }
Value comboRow(int64_t level) {
  return ConfigManager::getShippedConfig("DoublehitData", Value(static_cast<long long>(me().job * 10000 + level)));
}
}  // namespace

LianJiController* LianJiController::instance() { return Globals::instance().as<LianJiController>("LianJiController"); }

LianJiModel* LianJiController::model() const {
  return dynamic_cast<LianJiModel*>(const_cast<LianJiController*>(this)->getModel());
}

void LianJiController::ctor(int) { bindSocketHandler("double_hit", &LianJiController::double_hit); }

void LianJiController::dtor() {
  if (LianJiModel* m = model()) m->dtor();
}

void LianJiController::double_hit(const core::NetMessage& m) {
  if (LianJiModel* md = model()) md->set_lianji_data(Value::table({{"level", m.get("level")}, {"exp", m.get("exp")}}));
  if (auto* page = dynamic_cast<ComboSkillPageApi*>(getView("LianJiSkillView"))) page->update_left_panel();
  if (HudController* hud = HudController::instance()) hud->is_show_lj_btn();
}

Value LianJiController::getDoubleHitData() const { return model() ? model()->getDoubleHitData() : Value::table(); }

int64_t LianJiController::getDoubleHitLevel() {
  LianJiController* c = instance();
  return c && c->model() ? c->model()->getDoubleHitLevel() : 0;
}

void LianJiController::send_up_doublehit() { core::Network::instance().sendMsg("up_doublehit", {}); }

Value LianJiController::levelRow(int64_t level) { return comboRow(level); }

int64_t LianJiController::maxLevel() {
  int64_t level = 0;
  while (comboRow(level + 1).isTable()) ++level;
  return level;
}

bool LianJiController::judge_level_enough(int64_t requireLv) {
  if (requireLv >= 1000) return me().getmetemLevel() < requireLv / 1000;
  return me().getLevel() < requireLv;
}

bool LianJiController::checkRedDotSkill() const {
  const int64_t level = getDoubleHitLevel();
  if (level >= maxLevel()) return false;
  const Value next = comboRow(level + 1);
  if (judge_level_enough(next.get("require_lv").asInt())) return false;
  return getDoubleHitData().get("exp").asInt() >= next.get("exp").asInt();
}

}  // namespace game
