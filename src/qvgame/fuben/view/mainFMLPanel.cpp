/*
 * Keeps the wave, experience and kills of a running wave dungeon and draws them with a rating
 * picture. updataInfo copies the three numbers from the controller's activity data, then redraw
 * derives the wave text, title and rating from them and from the difficulty's config row. Changes
 * in module data arrive as global events registered in active: one kind redraws, the other
 * refreshes the bonus buttons. Leaving hands the same fields to the result window, so they must
 * still hold the run's last values then.
 */
#include "qvgame/fuben/view/mainFMLPanel.h"

#include <algorithm>
#include <array>

#include "config/WorldData.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/legendSkill/LegendSkillController.h"
#include "qvgame/global/model/constData/LegendSkillConst.h"
#include "qvgame/scene/model/vo/MonsterVo.h"
#include "qvgame/scene/view/SceneView.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.fuben.view.mainFMLPanel", mainFMLPanel);
CLIENT_REGISTER_UI("mainFMLPanel", {.filename = "qvgame.fuben.view.mainFMLPanel", .ctrl = "fubenController"});

namespace {
using core::Value;
constexpr int64_t kValueWave = 1, kValueExp = 2, kValueKills = 3;
constexpr int64_t kDifficultyKey = 100;
constexpr const char* kBonusLink = "@use,3,9504,1";
constexpr int64_t kExpCopy = GameConsts::MODULE_TYPE::MODULE_TYPE_EXP_COPY;
constexpr int64_t kLegendMagic = GameConsts::MODULE_TYPE::MODULE_TYPE_LEGEND_MAGIC;
}  // namespace

void mainFMLPanel::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/mainFMLPanel.ui");
  // The bindings belong to the class, so the handlers capture nothing and cast the view they are
  // given back to this panel.
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"extraAdd", [](BaseView& b, const qv::EventArgs&) {
                                               static_cast<mainFMLPanel&>(b).onBonus(1);
                                             }},
                                            {"extraAdd2", [](BaseView& b, const qv::EventArgs&) {
                                               static_cast<mainFMLPanel&>(b).onBonus(2);
                                             }}});
}

// A threshold must be exceeded, not just met, and the last one exceeded sets the step. Wave 10 of
// 20 gives 0.5, above 0 and 0.3 but not 0.6, so step 2; wave 6 of 10 equals 0.6 and also stays at
// 2. A total of 0 counts as ratio 0 and gives step 1.
int mainFMLPanel::ratingStep(int64_t wave, int64_t total, int64_t kills) {
  // Wave 20 of 20 is exactly 1, which does not exceed the final threshold, so it stops at step 5
  // until 32 kills raise it to 6.
  static constexpr std::array<double, 6> kAbove = {0, 0.3, 0.6, 0.8, 0.9, 1};
  const double ratio = total > 0 ? static_cast<double>(wave) / static_cast<double>(total) : 0;
  int step = 1;
  for (size_t i = 0; i < kAbove.size(); ++i)
    if (ratio > kAbove[i]) step = static_cast<int>(i) + 1;
  // The last wave cleared to its last monster is the perfect rating.
  if (step == 5 && kills == kMonstersPerWave) step = 6;
  return step;
}

// A wave past the last is shown as the last: wave 21 of 20 reads 20/20.
std::string mainFMLPanel::waveText(int64_t wave, int64_t total) {
  return std::to_string(std::min(wave, total)) + "/" + std::to_string(total);
}

// The stored number is one below the difficulty: a stored 2 means difficulty 3, and a missing
// record gives 1. totalWaves uses the result as its config key.
int64_t mainFMLPanel::difficulty() const {
  return MainPlayData::instance().getModuleData(kExpCopy).get(core::Key(kDifficultyKey)).asInt(0) + 1;
}

// If the config has no wave number the total is 0, which the panel shows as 0/0 with rating step
// 1.
int64_t mainFMLPanel::totalWaves() const {
  return ConfigManager::getConfig("ExpFuBenData", Value(difficulty())).get(1).get("stage_tatol_num").asInt(0);
}

int64_t mainFMLPanel::bonus(int64_t n) const {
  return MainPlayData::instance().getModuleData(kLegendMagic).get(core::Key(n)).asInt(0);
}

void mainFMLPanel::active(const ViewArgs& args) {
  mainBaseView::active(args);
  wave_ = exp_ = kills_ = 0;
  rating_ = 1;
  results_ = 0;
  // Notes which bonuses the player already has, so that onBonusRecord announces just those gained
  // while the panel is open. Without this, a bonus bought earlier would look new at the first
  // record change.
  for (int64_t n = 1; n <= 2; ++n) bonusAtStart_[n - 1] = bonus(n);
  showBonusButtons();
  if (qv::Widget* t = widget("timeTxt")) t->setText("");
  if (qv::Widget* e = widget("expNum")) e->setText("0");
  if (qv::Widget* k = widget("monsterRelease")) k->setText("0/" + std::to_string(kMonstersPerWave));
  redraw();
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& e) {
    const int64_t type = e.get("type").asInt();
    // The difficulty is stored in this record and decides the total waves, the title and the
    // rating, so all three are worked out again.
    if (type == kExpCopy) redraw();
    if (type == kLegendMagic) onBonusRecord();
  });
  addGlobalEventHandler(core::Event::BOSSDIE, [this](const Value& boss) { onBossDie(boss); });
}

void mainFMLPanel::deactive() {
  // A pending effect is dropped before the base closes the panel, because its callback writes to
  // this panel's expEffect_.
  if (expEffect_ != core::kNoTimer) killTimer(expEffect_);
  expEffect_ = core::kNoTimer;
  mainBaseView::deactive();
}

void mainFMLPanel::updataInfo() {
  const Value v = fubenController::getActivityData(mapId()).get("InitValues");
  wave_ = v.get(kValueWave).asInt(0);
  exp_ = v.get(kValueExp).asInt(0);
  kills_ = v.get(kValueKills).asInt(0);
  if (qv::Widget* e = widget("expNum")) e->setText(std::to_string(exp_));
  // Comes after the three fields are set, since the rating needs wave_ and kills_ from the same
  // update.
  redraw();
  if (qv::Widget* k = widget("monsterRelease"))
    k->setText(std::to_string(kills_) + "/" + std::to_string(kMonstersPerWave));
}

void mainFMLPanel::redraw() {
  const int64_t total = totalWaves();
  if (qv::Widget* n = widget("monsterNum")) n->setText(waveText(wave_, total));
  const std::string name = ConfigManager::getScene(Value(static_cast<long long>(mapId()))).get("name").toText();
  if (qv::Widget* t = widget("mapName")) t->setText(name + "·难度" + std::to_string(difficulty()));
  rating_ = ratingStep(wave_, total, kills_);
  if (qv::Widget* s = widget("stage")) s->setPicture("a_exp_task_" + std::to_string(rating_) + ".png");
}

void mainFMLPanel::showBonusButtons() {
  const Value magic = MainPlayData::instance().getModuleData(kLegendMagic);
  if (qv::Widget* b = widget("extraAdd")) b->setVisible(magic.get(core::Key(int64_t{1})).isNil());
  if (qv::Widget* b = widget("extraAdd2")) b->setVisible(magic.get(core::Key(int64_t{2})).isNil());
}

// A bonus bought while in the dungeon: its page is shown with the bonus effect.
void mainFMLPanel::onBonusRecord() {
  showBonusButtons();
  for (int64_t n = 1; n <= 2; ++n) {
    // Passes over a bonus held at the start or already announced, and one not held yet. Storing
    // the new value right after keeps later changes of the same record from showing the page and
    // effect again.
    if (bonusAtStart_[n - 1] > 0 || bonus(n) <= 0) continue;
    bonusAtStart_[n - 1] = bonus(n);
    TransportUtil::instance().split_event_by_str(kBonusLink);
    TipController::instance().showEffect(kBonusEffect);
  }
}

void mainFMLPanel::onBonus(int64_t n) {
  LegendSkillController* c = LegendSkillController::instance();
  if (!c) return;
  namespace LSC = LegendSkillConst;
  ActiveTip tip;
  tip.id = tip.vip = n;
  // A bonus number absent from one of these tables leaves that field of the tip at its default.
  if (auto it = LSC::PATH_TAB().find(n); it != LSC::PATH_TAB().end()) tip.path = it->second;
  if (auto it = LSC::MONEY_TAB().find(n); it != LSC::MONEY_TAB().end()) tip.money = it->second;
  if (auto it = LSC::TITLE_TAB().find(n); it != LSC::TITLE_TAB().end()) tip.title_path = it->second;
  c->showActiveTips(tip);
}

// The experience flies from a boss of the player's own; another's gives none.
void mainFMLPanel::onBossDie(const Value& boss) {
  auto vo = boss.as<MonsterVo>();
  if (!vo || vo->getBelongerId() != MainPlayData::instance().getPlayerId()) return;
  // The position is copied now because the effect runs half a second later, when the boss's object
  // may be gone.
  const core::Point at = vo->getPosition();
  // One timer serves all bosses: a second death within the half second replaces the first one's
  // effect.
  if (expEffect_ != core::kNoTimer) killTimer(expEffect_);
  expEffect_ = setTimer(kExpEffectDelay, [at](BaseView& v, double) {
    auto& self = static_cast<mainFMLPanel&>(v);
    self.killTimer(self.expEffect_);
    self.expEffect_ = core::kNoTimer;
    scene::SceneView* sv = scene::SceneView::instance();
    engine::Node* root = sv ? sv->rootNode() : nullptr;
    if (!root) return;
    // Read when the timer fires, so any shift of the scene during the delay is included in where
    // the effect starts.
    const engine::Point offset = root->getPosition();
    TipController::instance().showExpEffect(at.x + offset.x, at.y + offset.y);
  });
}

// The run's result: at the end of the countdown, and again when the map is left.
void mainFMLPanel::onEnd() {
  TipController::FbGetTips r;
  r.num = static_cast<double>(kills_);
  r.exp = static_cast<double>(exp_);
  r.count = static_cast<double>(wave_);
  r.stageResult = Value(static_cast<long long>(rating_));
  ++results_;
  TipController::instance().showFbGetTips(r);
}

void mainFMLPanel::onExit() {
  mainBaseView::onExit();
  onEnd();
}

}  // namespace game
