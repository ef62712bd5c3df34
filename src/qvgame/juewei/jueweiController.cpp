/*
 * Keeps the player's noble level in the model and derives everything else from the NobleData table
 * on demand. The server's user_noble_info message is what raises the level; it then flows to the
 * officer tasks, to the open page and to the role's scene object. The page registers itself under
 * "jueweiView", which is how the message handler finds it.
 */
#include "qvgame/juewei/jueweiController.h"

#include <algorithm>

#include "config/CombatPower.h"
#include "core/managers/ConfigManager.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/net/NetMessage.h"
#include "qvgame/GuanZhi/GuanZhiController.h"
#include "qvgame/GuanZhi/constData/GuanZhiConst.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "core/UI.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/juewei/view/jueweiUpView.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/vo/PlayerVo.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::juewei, {.dic = "juewei",
                                          .ctrl = "jueweiController",
                                          .model = "jueweiModel",
                                          .protocol = std::vector<int64_t>{11004}});
CLIENT_REGISTER_CONTROLLER("qvgame.juewei.jueweiController", jueweiController);
CLIENT_REGISTER_MODEL("qvgame.juewei.model.jueweiModel", jueweiModel);

namespace {
// Job values outside 1 to 3 are pulled to the nearest column, so a job value of 0 reads column 1.
int64_t jobColumn() { return std::clamp<int64_t>(MainPlayData::instance().jobValue.asInt(), 1, 3); }
}  // namespace

jueweiController* jueweiController::instance() { return Globals::instance().as<jueweiController>("jueweiController"); }

void jueweiController::ctor(int) { bindSocketHandler("user_noble_info", &jueweiController::user_noble_info); }

void jueweiController::dtor() {
  // The model's dtor sets the level back to 0, so no rank is carried past this point.
  if (jueweiModel* m = modelOrNull()) m->dtor();
}

jueweiModel* jueweiController::modelOrNull() const {
  // The cast gives null when the model is absent or of another type, so callers test the result.
  return dynamic_cast<jueweiModel*>(const_cast<jueweiController*>(this)->getModel());
}

void jueweiController::user_noble_info(const core::NetMessage& m) {
  const int64_t roleId = m.at(0).asInt(), level = m.at(1).asInt();
  if (roleId == MainPlayData::instance().getPlayerId()) {
    if (jueweiModel* model = modelOrNull()) {
      // The old level is kept before the model is overwritten. The model must hold the new level
      // before the calls below, because updateAll reads it back through getJueWeiLevel.
      const int64_t old = model->level;
      model->level = level;
      // The official tasks of the noble kind count the new rank.
      if (old != level)
        if (GuanZhiController* gz = GuanZhiController::instance()) gz->updateOfficerTaskInfo(GuanZhiConst::GZ_TASK_TYPE_JW);
      // A repeated message with the same level leaves the page alone; the effect plays only when
      // the level went up.
      if (auto* page = dynamic_cast<JueweiPage*>(getView("jueweiView")); page && old != level) {
        if (level > old) TipController::instance().showEffect(79994);
        page->updateAll();
      }
    }
  }
  // Runs for the player's own role too; a role without a PlayerVo in the scene is skipped.
  if (SceneController* scene = SceneController::instance())
    if (auto vo = std::dynamic_pointer_cast<PlayerVo>(scene->getActorVo(roleId))) vo->setJueWeiLevel(level);
}

int64_t jueweiController::getJueWeiLevel() const {
  jueweiModel* m = modelOrNull();
  return m ? m->level : 0;
}

int64_t jueweiController::maxLevel() { return static_cast<int64_t>(ConfigManager::getConfig("NobleData").size()); }

// The table is looked up by level first and then by job column, and a level without a row gives
// nil.
core::Value jueweiController::levelRecord(int64_t level) {
  const core::Value rows = ConfigManager::getConfig("NobleData", core::Value(level));
  return rows.isTable() ? rows.get(jobColumn()) : core::Value();
}

bool jueweiController::checkRed() const {
  const int64_t level = getJueWeiLevel();
  // Must come before the lookup of level + 1: with 10 rows, level 10 stops here instead of asking
  // for row 11.
  if (level >= maxLevel()) return false;
  const core::Value next = levelRecord(level + 1);
  BagController* bag = BagController::instance();
  // Both requirements are inclusive: having exactly the needed power and token count is enough.
  return bag && MainPlayData::instance().getFight() >= next.get("level_req_combat").asInt() &&
         bag->getItemCount(next.get("level_up_item").asInt()) >= next.get("level_up_nums").asInt();
}

int64_t jueweiController::getJueWeiFight() const {
  const core::Value row = levelRecord(getJueWeiLevel());
  return row.isTable() ? config::fightCapacity(row.get("attribute_id").asInt()) : 0;
}

void jueweiController::showUpView(int64_t oldLevel) {
  auto& ui = core::UI::instance();
  // A popup that is already open is refilled by showInfo, which does not restart its countdown.
  if (!ui.isOpened("jueweiUpView")) ui.open("jueweiUpView");
  if (auto* popup = dynamic_cast<jueweiUpView*>(ui.getOpenedUI("jueweiUpView"))) popup->showInfo(oldLevel);
}

CLIENT_RED_DOT_CHECK("juewei_checkRed", []() -> std::optional<bool> {
  jueweiController* c = jueweiController::instance();
  // Without a controller there is no answer, which is distinct from a false one.
  if (!c) return std::nullopt;
  return TransportUtil::instance().is_open_sys(104) && c->checkRed();
});

}  // namespace game
