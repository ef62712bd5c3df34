/*
 * Turns the record values of a map and the ranking data into two tracking panels, each with a
 * one-second timer that runs between active and deactive. For the sun temple, updataInfo works out
 * the wave and raises the pause, and the timer counts the pause down and hands kept pick-up lists
 * to players in view. For the holy-spirit war, the ranking gives the player's place, which decides
 * whether the timer raises the claim button and to which character claim leads. The ranking is
 * requested in onEnter, and its events trigger the redraws.
 */
#include "qvgame/activity/view/templePanels.h"

#include "platform/base/Clock.h"

#include <algorithm>
#include <random>

#include "config/ActivityHallData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/uiutil/AwardFormats.h"
#include "core/uiutil/Badges.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/AI/constData/AIConst.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/global/model/SystemData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/rank/RankController.h"
#include "qvgame/rank/constData/RankConst.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/vo/NPCVo.h"
#include "qvgame/scene/model/vo/PlayerVo.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.activity.view.mainZhuRiPanel", mainZhuRiPanel);
CLIENT_REGISTER_VIEW("qvgame.activity.view.mainShengLingPanel", mainShengLingPanel);
CLIENT_REGISTER_UI("mainZhuRiPanel", {.filename = "qvgame.activity.view.mainZhuRiPanel", .ctrl = "fubenController"});
CLIENT_REGISTER_UI("mainShengLingPanel",
                   {.filename = "qvgame.activity.view.mainShengLingPanel", .ctrl = "fubenController"});

namespace {
using core::Value;
// Without a controller the result is an empty Value, which the update methods read like a record
// without values.
Value recordValues(int64_t mapId) {
  fubenController* c = fubenController::instance();
  return c ? c->model().getActivityData(mapId).get("InitValues") : Value();
}
std::string formatNum(int64_t n) {
  const Value v = core::AwardFormats::getFormatNum(static_cast<double>(n));
  return v.isNil() ? std::string("0") : v.toText();
}
}  // namespace

// ---------------------------------------------------------------- the sun temple

void mainZhuRiPanel::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainZhuRiPanel.ui"); }

void mainZhuRiPanel::active(const ViewArgs& args) {
  mainBaseView::active(args);
  // A reopened panel starts afresh, with no pause, the full 20 seconds and no lists kept from an
  // earlier visit.
  pause_ = false;
  pauseSecs_ = kPause;
  pickUps_.clear();
  const Value prizes = ConfigManager::getActivityShowDataById(kPrizeActivity, 1).get("prize_item");
  for (int i = 1; i <= kPrizeCells; ++i) {
    qv::Widget* cell = widgetAt("awardList/cell" + std::to_string(i));
    if (!cell) continue;
    // Prizes count from 1. A cell beyond the end of the list gets item 0 and is hidden, so it
    // cannot show a stale icon.
    const int64_t item = static_cast<size_t>(i) <= prizes.size() ? prizes.get(int64_t{i}).asInt() : 0;
    cell->setVisible(item > 0);
    if (item > 0) core::AwardFormats::setItemIcon(cell, item);
  }
  // If active runs twice without a deactive between, the old timer has to go first, or the pause
  // would lose two seconds per second.
  if (tick_ != core::kNoTimer) killTimer(tick_);
  tick_ = setTimer(1.0, [](BaseView& v, double) { static_cast<mainZhuRiPanel&>(v).tickPause(); });
  if (qv::Widget* t = widget("timeBG")) t->setVisible(false);
}

void mainZhuRiPanel::deactive() {
  if (tick_ != core::kNoTimer) killTimer(tick_);
  tick_ = core::kNoTimer;
  mainBaseView::deactive();
}

void mainZhuRiPanel::updataInfo() {
  const Value values = recordValues(mapId());
  // An end of 0 leaves the time that was set before.
  if (const int64_t end = values.get(int64_t{1}).asInt(); end > 0) setTime(end);
  // The clamp, together with the step from 0 to 1, keeps wave - 1 within the six entries of
  // kBosses.
  int64_t wave = std::clamp<int64_t>(values.get(int64_t{2}).asInt(), 0, 6);
  if (wave == 0) wave = 1;
  int64_t killed = std::max<int64_t>(0, values.get(int64_t{3}).asInt());
  int64_t total = kBosses[static_cast<size_t>(wave - 1)];
  // The mark is judged before the step to the next wave below, on the wave as it was reported.
  if (qv::Widget* done = widget("jsFlag")) done->setVisible(wave == 6 && killed >= total);
  // Wave 2 with 12 killed becomes wave 3 with 0 of 1 killed, so the texts read 3/6 and 1/1. Wave 6
  // has no successor: with its one boss killed it stays and reads 6/6 and 0/1.
  if (killed >= total && wave < 6) {
    // The wave is cleared: the pause before the next (a running pause goes on from where it is).
    pause_ = true;
    ++wave;
    killed = 0;
    total = kBosses[static_cast<size_t>(wave - 1)];
  }
  // This matters for wave 6 alone, as a full earlier wave was set back to 0 above. Without it,
  // surplus kills would make the number left negative.
  killed = std::min(killed, total);
  if (qv::Widget* w = widgetAt("monsterNum/num")) w->setText(std::to_string(wave) + "/6");
  if (qv::Widget* w = widgetAt("monsterRelease/num"))
    w->setText(std::to_string(total - killed) + "/" + std::to_string(total));
  if (qv::Widget* t = widget("timeBG")) t->setVisible(pause_);
}

Value mainZhuRiPanel::pickUpsOf(const Value& record) {
  // The two lists run in parallel: key n holds the item of slot n and key 10 + n its time. Keys 2
  // and 12 with values 501 and 30 give one entry, itemType 501 with time 30. A repeated key keeps
  // its last value, and an element without a partner is ignored.
  std::map<int64_t, int64_t> byKey;
  const Value keys = record.get("data_keys"), vals = record.get("datas");
  for (size_t i = 1; i <= keys.size() && i <= vals.size(); ++i)
    byKey[keys.get(static_cast<int64_t>(i)).asInt()] = vals.get(static_cast<int64_t>(i)).asInt();
  Value list = Value::array();
  for (int64_t slot = 1; slot <= kPickUpSlots; ++slot) {
    const int64_t item = byKey.count(slot) ? byKey[slot] : 0;
    // Empty slots are skipped and the list closes up, so a position in it is not a slot number.
    if (item <= 0) continue;
    const int64_t at = byKey.count(10 + slot) ? byKey[10 + slot] : 0;
    Value e = Value::table();
    e.set("itemType", Value(item));
    // An entry without a time above 0 carries no time field at all, rather than a 0.
    if (at > 0) e.set("time", Value(at));
    list.push(e);
  }
  return list;
}

bool mainZhuRiPanel::showPickUps(int64_t roleId, const Value& list) {
  SceneController* scene = SceneController::instance();
  if (!scene) return false;
  const auto& players = scene->getAllPlayersVoList();
  const auto it = players.find(roleId);
  if (it == players.end() || !it->second) return false;
  it->second->setZRSDAwardData(list);
  return true;
}

void mainZhuRiPanel::updateZRSDPlayerData(const Value& record) {
  const int64_t role = record.get("role_id").asInt();
  if (role <= 0) return;
  const Value list = pickUpsOf(record);
  // The list is kept before it is shown, so a player who is out of view now gets it from a later
  // tick. A record without items replaces the old list with an empty one.
  pickUps_[role] = list;
  showPickUps(role, list);
}

void mainZhuRiPanel::tickPause() {
  // The pick-up rows count down over the heads; players come into view with theirs.
  if (SceneController* scene = SceneController::instance())
    for (const auto& [id, player] : scene->getAllPlayersVoList())
      if (player) player->updateAwardShow();
  // The result is ignored on purpose: a role out of view simply stays in pickUps_ until the next
  // second.
  for (const auto& [role, list] : pickUps_) showPickUps(role, list);
  qv::Widget* bg = widget("timeBG");
  if (bg) bg->setVisible(pause_);
  // What stands above runs each second, pause or not; the rest belongs to a running pause.
  if (!pause_) return;
  // A full pause takes 20 ticks, and the label goes from 19 down to 0. At 0 the count is refilled
  // for the next wave's pause.
  --pauseSecs_;
  if (qv::Widget* t = widgetAt("timeBG/time")) t->setText(std::to_string(std::max<int64_t>(0, pauseSecs_)));
  if (pauseSecs_ > 0) return;
  pauseSecs_ = kPause;
  pause_ = false;
  if (bg) bg->setVisible(false);
}

// ---------------------------------------------------------------- the holy-spirit war

void mainShengLingPanel::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainShengLingPanel.ui"); }

int64_t mainShengLingPanel::rankType() { return RankConst::RANK_TYPE::RANK_TYPE_SHENGLINGZHIZHAN; }

void mainShengLingPanel::ctor(const ViewOptions&) {
  addGlobalEventHandler(core::Event::MyRankChangge, [this](const Value& e) {
    // The event names its ranking type, and other rankings must not redraw this panel.
    if (e.get("rank_type").asInt() != rankType()) return;
    drawOwn(true);
    drawTop();
  });
  addGlobalEventHandler(core::Event::RankChangge, [this](const Value& e) {
    if (e.get("rank_type").asInt() == rankType()) drawTop();
  });
  addGlobalEventHandler(core::Event::SystemInfoChange, [this](const Value& e) { onHolySpirit(e); });
}

void mainShengLingPanel::active(const ViewArgs& args) {
  mainBaseView::active(args);
  // These three start hidden: onTimer brings back limitBg and getBtn, showStreak the badge.
  if (qv::Widget* w = widget("limitBg")) w->setVisible(false);
  if (qv::Widget* w = widget("getBtn")) w->setVisible(false);
  if (qv::Widget* w = widget("s_lz_bg")) w->setVisible(false);
  if (qv::Widget* b = widget("lookMoreBtn"))
    bindEvent(b, "Clicked", [](BaseView&, const qv::EventArgs&) {
      core::UI::instance().open("mainActivityRank", nullptr, {Value(rankType())});
    });
  if (qv::Widget* b = widget("getBtn"))
    bindEvent(b, "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<mainShengLingPanel&>(v).claim(); });
  if (tick_ != core::kNoTimer) killTimer(tick_);
  tick_ = setTimer(1.0, [](BaseView& v, double) { static_cast<mainShengLingPanel&>(v).onTimer(); });
}

void mainShengLingPanel::deactive() {
  // The roll may still be running when the panel closes, so both timers are stopped and both ids
  // cleared.
  for (core::TimerId* t : {&tick_, &roll_})
    if (*t != core::kNoTimer) {
      killTimer(*t);
      *t = core::kNoTimer;
    }
  mainBaseView::deactive();
}

void mainShengLingPanel::onEnter(int64_t activityId, int64_t mapId) {
  mainBaseView::onEnter(activityId, mapId);
  // This only asks for the ranking; the handlers set up in ctor draw it when the change events
  // come.
  if (RankController* rc = RankController::instance()) rc->refrushRank(rankType());
}

// With an end of 1000, the time 1100 leaves 1000 + 300 - 1100 = 200 seconds. The result is also 0
// while no end is known, so callers have to test end_ to tell the two apart.
int64_t mainShengLingPanel::secondsLeft() const { return end_ > 0 ? end_ + kClaimPhase - now() : 0; }

void mainShengLingPanel::updataInfo() {
  const Value values = recordValues(mapId());
  // Only a new end sets the countdown, so repeated updates with the same stamp do not restart it.
  if (const int64_t end = values.get(int64_t{1}).asInt(); end > 0 && end != end_) {
    // The countdown runs on through the claim phase after the fight's end.
    end_ = end;
    setTime(end_ + kClaimPhase);
  }
  if (const int64_t gain = values.get(int64_t{4}).asInt(); gain > 0)
    TipController::instance()._showUserItemEffect(Value("jifen.png"), static_cast<double>(gain));
  showStreak(values.get(int64_t{3}).asInt());
  // With false, a player missing from the ranking falls back to 0 points and no place.
  drawOwn(false);
}

std::pair<int, int> mainShengLingPanel::rollRange(int64_t v) {
  // The limits are inclusive: a streak of 10 rolls single digits, 11 and 100 roll two digits, 101
  // rolls three.
  if (v <= 10) return {1, 9};
  if (v <= 100) return {10, 99};
  return {100, 999};
}

void mainShengLingPanel::showStreak(int64_t v) {
  qv::Widget* badge = widget("s_lz_bg");
  qv::Widget* label = widgetAt("s_lz_bg/s_lz_num");
  // An unchanged streak must not start the roll again, as updates also arrive for other values.
  if (v == streak_) {
    if (label) label->setText(std::to_string(v) + "%");
    return;
  }
  streak_ = v;
  if (v <= 0) {
    if (label) label->setText(std::to_string(v));
    if (badge) badge->setVisible(false);
    return;
  }
  if (badge) badge->setVisible(true);
  if (label) label->setText(std::to_string(v) + "%");
  // A roll still running for an earlier streak is replaced and its steps start over. The callback
  // reads streak_ at each step, so it ends on the latest value.
  if (roll_ != core::kNoTimer) killTimer(roll_);
  rollStep_ = 0;
  roll_ = setTimer(kRollStep, [](BaseView& view, double) {
    auto& p = static_cast<mainShengLingPanel&>(view);
    qv::Widget* l = p.widgetAt("s_lz_bg/s_lz_num");
    // Steps 1 to 19 show random numbers and step 20 the streak itself, about 0.6 seconds after the
    // start.
    if (++p.rollStep_ < kRollSteps) {
      const auto [lo, hi] = rollRange(p.streak_);
      if (l) l->setText(std::to_string(platform::random().integer(lo, hi)));
      return;
    }
    // The roll ends on the streak, written as every unchanged update writes it.
    if (l) l->setText(std::to_string(p.streak_) + "%");
    p.killTimer(p.roll_);
    p.roll_ = core::kNoTimer;
  });
}

void mainShengLingPanel::drawOwn(bool keepWithoutEntry) {
  RankController* rc = RankController::instance();
  const auto own = rc ? rc->getMyRankData(rankType()) : std::nullopt;
  // Ranking events pass true, so one that comes without an entry for the player keeps the points
  // and place already shown.
  if (!own && keepWithoutEntry) return;
  points_ = own ? own->value : 0;
  place_ = own ? own->order : 0;
  if (qv::Widget* w = widget("s_name4")) w->setText(std::to_string(points_));
  if (qv::Widget* w = widget("s_name5")) w->setText(place_ > 0 ? "第" + std::to_string(place_) + "名" : std::string("0"));
}

void mainShengLingPanel::drawTop() {
  RankController* rc = RankController::instance();
  const RankList* list = rc ? rc->getRankData(rankType()) : nullptr;
  if (!list) return;
  // Places without a row keep the text they had.
  for (size_t i = 0; i < 3 && i < list->size(); ++i) {
    const auto& row = (*list)[i];
    if (!row) continue;
    if (qv::Widget* w = widget("s_name" + std::to_string(i + 1)))
      w->setText(row->name + "(" + formatNum(row->value) + ")");
  }
}

void mainShengLingPanel::onTimer() {
  const int64_t left = secondsLeft();
  if (end_ == 0) return;
  const double minutes = static_cast<double>(left) / 60.0;
  // These are the last 60 seconds of the claim phase, not of the fight, because left covers both.
  if (minutes < 1) {
    if (qv::Widget* w = widget("limitBg")) w->setVisible(true);
    if (qv::Widget* w = widgetAt("limitBg/limitTime")) w->setText(std::to_string(std::max<int64_t>(0, left)));
  }
  // Fewer than 300 seconds left means that the fight's end has passed and the claim phase is
  // running.
  if (minutes < 5) nameSpirits();
  // claimRaised_ lets this happen once. Otherwise each tick would add the effect and the arrow
  // again, and would bring back a button that onHolySpirit has hidden.
  if (minutes < 5 && !claimRaised_ && place_ >= 1 && place_ <= kPlaces) {
    claimRaised_ = true;
    if (qv::Widget* b = widget("getBtn")) {
      b->setVisible(true);
      core::Badges::addFlashEffect(b);
      core::Badges::ArrowOptions arrow;
      arrow.parent = b;
      core::Badges::addArrow(arrow);
    }
  }
}

void mainShengLingPanel::nameSpirits() {
  SceneController* scene = SceneController::instance();
  RankController* rc = RankController::instance();
  const RankList* list = rc ? rc->getRankData(rankType()) : nullptr;
  if (!scene || !list) return;
  for (const auto& [id, npc] : scene->getAllNpcs()) {
    if (!npc) continue;
    // The last digit of the config id is taken as the place: 98003 gives 3 and gets the name of
    // the third in the ranking.
    const int64_t place = npc->getConfigId() % 10;
    const auto row = std::find_if(list->begin(), list->end(), [&](const auto& r) { return r && r->order == place; });
    if (row == list->end()) continue;
    scene->upateNpcName(npc->getConfigId(), npc->getName() + "(" + (*row)->name + ")");
  }
}

void mainShengLingPanel::claim() {
  // The place is tested again at the click, since it may have changed after the button was raised.
  if (place_ < 1 || place_ > kPlaces) return;
  SceneController* scene = SceneController::instance();
  if (!scene) return;
  const int map = scene->getCurSceneId();
  // Place 3 leads to character 98000 + 3 = 98003, the numbering that nameSpirits reads backwards.
  const int64_t npc = kSpiritNpc + place_;
  scene->addMainCommandFunc([map, npc] {
    AIController::setAIState(AI_STATA_NONE);
    if (SceneController* s = SceneController::instance()) s->playerGotoNpc(map, npc);
  });
}

void mainShengLingPanel::onHolySpirit(const Value& e) {
  // place_ is the index into IntValues below, so a player without a place has to leave first.
  if (e.get("type").asInt() != GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_HOLYSPIRIT || place_ < 1) return;
  // A value of 0 or less at the player's place means the spirit is still free, so the button
  // stays.
  if (e.get("IntValues").get(place_).asInt() <= 0) return;
  // The holy spirit of the player's place has its owner: nothing left to claim.
  if (qv::Widget* b = widget("getBtn")) {
    b->setVisible(false);
    core::Badges::removeArrow(b);
    core::Badges::removeFlashEffect(b);
  }
}

void mainShengLingPanel::onExit() {
  // The window of 330 is the claim phase of 300 plus the fight's last 30 seconds: with 330 seconds
  // left the ranking stays closed, with 329 it opens.
  if (end_ > 0 && secondsLeft() >= kEndWindow) return;
  core::UI::instance().open("fubenRankView", nullptr, {Value(rankType())});
}

}  // namespace game
