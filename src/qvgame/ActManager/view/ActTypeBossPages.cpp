/*
 * Runs two boss pages that are fed by records and answer one button each. The merge boss page
 * looks up the day's boss, shows its state and on a tap leaves the merge windows for the teleport.
 * The welfare boss page draws its fixed parts from the first record after each activation and only
 * the scores from later ones. It keeps the latest record, since the challenge button takes its
 * score, cost and event id from there.
 */
#include "qvgame/ActManager/view/ActTypeBossPages.h"

#include "core/UIDefine.h"
#include "core/UI.h"
#include "config/WorldData.h"
#include "core/managers/ConfigManager.h"
#include "core/uiutil/Badges.h"
#include "core/net/Network.h"
#include "core/utils/Common.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/global/model/GameData.h"
#include "core/uiutil/EffectShows.h"
#include "config/WorldData.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/Clicks.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ActManager.view.ActTypeHFBOSS", ActTypeHFBOSS);
CLIENT_REGISTER_UI("ActTypeHFBOSS", {.filename = "qvgame.ActManager.view.ActTypeHFBOSS", .ctrl = "ActManagerController"});
CLIENT_REGISTER_VIEW("qvgame.ActManager.view.ActTypeFLBOSS", ActTypeFLBOSS);
CLIENT_REGISTER_UI("ActTypeFLBOSS", {.filename = "qvgame.ActManager.view.ActTypeFLBOSS", .ctrl = "ActManagerController"});

using core::Value;

// --- the merge boss ---

const char* ActTypeHFBOSS::stateText(int64_t state) {
  // Any state outside 1 to 3 reads as ended, including the 4 that stands in for a missing
  // kill_state.
  switch (state) {
    case 1: return "前往击杀";
    case 2: return "已击杀";
    case 3: return "未刷新";
    default: return "已结束";
  }
}

void ActTypeHFBOSS::active(const ViewArgs& a) {
  BaseActView2::active(a);
  setViewType(3);
  initView();
  onClick<ActTypeHFBOSS>(*this, widget("btnJump"), [](ActTypeHFBOSS& v) { v.onJump(); });
}

void ActTypeHFBOSS::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  qv::Widget* btn = widget("btnJump");
  if (!btn) return;
  qv::Widget* red = btn->getChild("red");
  qv::Widget* lab = btn->getChild("lab");
  // The badge is hidden first, so a day without a boss leaves it hidden; only state 1 shows it
  // again.
  if (red) red->setVisible(false);
  const int64_t d = GameData::instance().getServerMergetDay();
  const int64_t state = record.get("kill_state").asInt(4);
  // bossIdTab is keyed by the day since the merge. If today's entry is missing or 0, kill_state is
  // ignored and the label says that the boss has not appeared yet.
  if (record.get("bossIdTab").get(d).asInt(0) != 0) {
    if (red) red->setVisible(state == 1);
    if (lab) lab->setText(stateText(state));
  } else if (lab) {
    lab->setText("尚未刷新");
  }
}

void ActTypeHFBOSS::onJump() {
  core::UI& ui = core::UI::instance();
  // The page can stand in different merge windows, so each one that is open gets closed before the
  // teleport.
  for (const char* w : {"MergeServerActView", "SecondMergeActView", "ThirdMergeActView"})
    if (ui.isOpened(w)) ui.close(w);
  if (SceneController* scene = SceneController::instance()) scene->onActivityTeleport(3001);
}

// --- the welfare boss ---

void ActTypeFLBOSS::active(const ViewArgs& a) {
  BaseActView2::active(a);
  setViewType(3);
  initView();
  // Set again on every activation, so the next record redraws the description, rewards and figure.
  firstDraw_ = true;
  onClick<ActTypeFLBOSS>(*this, widget("tiaozhanBtn"), [](ActTypeFLBOSS& v) { v.onChallenge(); });
}

void ActTypeFLBOSS::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  // Kept whole for onChallenge(), which runs later, on a tap.
  mix_ = record;
  // A record without a window name leaves the last one in force, at first the member's default.
  if (record.get("curViewName").isString()) curViewName_ = record.get("curViewName").asString();
  if (firstDraw_) {
    firstDraw_ = false;
    if (qv::Widget* d = widget("s_dest")) d->setText(core::Common::lang(record.get("lang").asInt(243)));
    const Value cfg = record.get("configData");
    // There are five fixed tiles. One without an item id is hidden, so two prizes leave tiles 3 to
    // 5 invisible; a missing amount counts as 1.
    for (int64_t i = 1; i <= 5; ++i) {
      qv::Widget* tile = widget("slotItem" + std::to_string(i));
      if (!tile) continue;
      const int64_t item = cfg.get("prize_item").get(i).asInt(0);
      tile->setVisible(item > 0);
      if (item > 0) set_item_view(tile, item, cfg.get("prize_num").get(i).asNumber(1), true);
    }
    // The boss's figure (the monster's look, as the scene draws it); its name stands under it.
    const int64_t boss = record.get("bossId").asInt(0);
    const Value monster = boss > 0 ? ConfigManager::getMonster(Value(boss)) : Value();
    if (qv::Widget* m = widget("modelNode")) {
      // The old figure is found by the name "model" that addModelInWidget gets below. Without this
      // removal, a second activation would put another figure on top of it. Keep the two names
      // equal.
      if (engine::Node* figure = m->getChildByName("model")) figure->removeFromParent();
      if (monster.isTable() && monster.get("look").asInt(0) > 0)
        core::EffectShows::addModelInWidget(m, monster.get("look").asInt(), 0, 0, 1, "model");
      if (qv::Widget* name = m->getChild("name")) name->setText(monster.isTable() ? monster.get("name").asString() : "");
    }
  }
  // Two separate pairs: sumScore against maxNum is only displayed, while curScore against costNum
  // decides the colour, the flashing and whether a challenge may be sent.
  const int64_t sum = record.get("sumScore").asInt(0), max = record.get("maxNum").asInt(0);
  const int64_t cur = record.get("curScore").asInt(0), cost = record.get("costNum").asInt(0);
  if (qv::Widget* s = widget("s_score")) s->setText(std::to_string(sum) + "/" + std::to_string(max));
  if (qv::Widget* c = widget("s_costLab"))
    c->setText(std::string("<font color='") + (cur >= cost ? "#00ff00" : "#ff0000") + "'>" + std::to_string(cur) + "/" +
               std::to_string(cost) + "</font>");
  if (qv::Widget* b = widget("tiaozhanBtn")) {
    // The cost must be above 0, because a record without scores would otherwise pass as 0 >= 0 and
    // make the button flash.
    if (cur >= cost && cost > 0) core::Badges::runFlashEffect(b, 1.1f, 1.1f);
    else core::Badges::stopFlashEffect(b);
  }
}

void ActTypeFLBOSS::onChallenge() {
  // With 30 points and a cost of 50 the tap ends in a tip and nothing is sent.
  if (mix_.get("curScore").asInt(0) < mix_.get("costNum").asInt(0)) return TipController::instance().showTip("积分不足");
  SceneController* scene = SceneController::instance();
  // A map that has its own row in FLBossData refuses the challenge; the window stays open then.
  if (scene && ConfigManager::getConfig("FLBossData").get(scene->getCurMapId()).isTable())
    return TipController::instance().showTip("该地图无法直接挑战");
  ActManagerController* mgr = ActManagerController::instance();
  const int64_t module = mgr ? mgr->getCurMoudleIndex() : 0;
  // A record may name its own event in tzEvent; otherwise the merge windows' common id is sent.
  const int64_t event = mix_.get("tzEvent").asInt(ActManagerConsts::HFHD_ACT_TYPE_MOUDEL_TYPE);
  core::Network::instance().sendMsg(std::string_view("executeSpecialEvent"),
                                    {Value(event), Value(module), Value(int64_t{1}), Value("")});
  // The hosting window closes right after sending, without waiting for an answer.
  if (core::UI::instance().isOpened(curViewName_)) core::UI::instance().close(curViewName_);
}

}  // namespace game
