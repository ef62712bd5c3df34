/*
 * Draws the tracking panels of timed activities from numbered values that the fuben controller's
 * model keeps per map. The shared base reads a value by the panel's map id and a key, and
 * updataInfo in the derived panels turns those values into label texts, one-shot signals or a
 * countdown. A one-shot value is acted on and then overwritten with 0, so the next update does not
 * replay it. Two of the panels also draw ranking rows, once on opening from what is held and again
 * when a rank event arrives. Panels that start timers kill them in deactive, before the base
 * deactivates.
 */
#include "qvgame/activity/view/timedActivityPanels.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/uiutil/AwardFormats.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/AI/constData/AIConst.h"
#include "qvgame/activity/view/ActivityRankViews.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/fuben/constData/FubenConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/rank/RankController.h"
#include "qvgame/rank/constData/RankConst.h"
#include "qvgame/scene/MapUtil.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/consts/StateConsts.h"
#include "qvgame/scene/model/vo/ActorVo.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/tip/TipController.h"

namespace game {

// The dotted name has to agree in three places: the CLIENT_CLASS line of the class, this
// registration and the filename of the UI entry below. Changing one alone leaves the UI entry
// naming a view that is not registered.
CLIENT_REGISTER_VIEW("qvgame.activity.view.timedActivityPanel", timedActivityPanel);
CLIENT_REGISTER_VIEW("qvgame.activity.view.mainCZZRPanel", mainCZZRPanel);
CLIENT_REGISTER_VIEW("qvgame.activity.view.mainJQYZPanel", mainJQYZPanel);
CLIENT_REGISTER_VIEW("qvgame.activity.view.mainJNBXPanel", mainJNBXPanel);
CLIENT_REGISTER_VIEW("qvgame.activity.view.mainTXZBPanel", mainTXZBPanel);
CLIENT_REGISTER_VIEW("qvgame.activity.view.mainYBJLHPanel", mainYBJLHPanel);
CLIENT_REGISTER_VIEW("qvgame.activity.view.mainTXZBResultView", mainTXZBResultView);
CLIENT_REGISTER_UI("mainCZZRPanel", {.filename = "qvgame.activity.view.mainCZZRPanel", .ctrl = "fubenController"});
CLIENT_REGISTER_UI("mainJQYZPanel", {.filename = "qvgame.activity.view.mainJQYZPanel", .ctrl = "fubenController"});
CLIENT_REGISTER_UI("mainJNBXPanel", {.filename = "qvgame.activity.view.mainJNBXPanel", .ctrl = "fubenController"});
CLIENT_REGISTER_UI("mainTXZBPanel", {.filename = "qvgame.activity.view.mainTXZBPanel", .ctrl = "fubenController"});
CLIENT_REGISTER_UI("mainYBJLHPanel", {.filename = "qvgame.activity.view.mainYBJLHPanel", .ctrl = "fubenController"});
CLIENT_REGISTER_UI("mainTXZBResultView", {.filename = "qvgame.activity.view.mainTXZBResultView", .ctrl = "fubenController"});

namespace {
using core::Value;
// The number passes through a double, which is exact for whole numbers up to 2^53; past that the
// low digits can be rounded.
std::string formatNum(int64_t n) { return core::AwardFormats::getFormatNum(static_cast<double>(n)).toText(); }
std::string twoOf(int64_t a, int64_t b) { return std::to_string(a) + "/" + std::to_string(b); }
// Gives an empty string while the stored name is not a string, so the label stays blank.
std::string ownName() {
  const Value n = MainPlayData::instance().playerName;
  return n.isString() ? n.toText() : std::string();
}
}  // namespace

// ---------------------------------------------------------------- shared

int64_t timedActivityPanel::value(int64_t key) const {
  // Without a controller the answer is 0, the same as for a missing value, so the "> 0" tests in
  // updataInfo see no signal.
  fubenController* c = fubenController::instance();
  return c ? c->model().value(mapId(), key) : 0;
}

// Strings sit in their own "StrValues" table of the activity data, so a key given here does not
// collide with the same key among the integers.
std::string timedActivityPanel::str(int64_t key) const {
  fubenController* c = fubenController::instance();
  if (!c) return {};
  const Value s = c->model().getActivityData(mapId()).get("StrValues").get(key);
  return s.isNil() ? std::string() : s.toText();
}

// The 0 goes into the model, not into this panel, so a panel opened later on the same map also
// finds the signal used up.
void timedActivityPanel::spend(int64_t key) {
  if (fubenController* c = fubenController::instance()) c->model().setValue(mapId(), key, 0);
}

void timedActivityPanel::setLabel(const std::string& name, const std::string& text) {
  if (qv::Widget* w = widget(name)) w->setText(text);
}

// The test is strict: 29 seconds left opens the ranking, exactly 30 does not. A countdown at 0
// passes too, which covers leaving after the end.
void timedActivityPanel::showEndRankIfLate(int64_t rankType) {
  if (countdownLeft() < kLateLeave) fubenController::showActivityRankView(rankType);
}

// ---------------------------------------------------------------- the city-lord's blade

void mainCZZRPanel::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainCZZRPanel.ui"); }

void mainCZZRPanel::updataInfo() {
  setLabel("meritNum", std::to_string(value(2)));
  setLabel("defeatNum", std::to_string(value(3)));
  setLabel("expNum", formatNum(value(4)));
}

// Cells are matched as one number, x * 100 + y, so cell (36, 35) becomes 3635 and gives 5. The
// number is unambiguous only while y stays within 0 to 99.
std::optional<int> mainCZZRPanel::cellMultiplier(int gx, int gy) {
  switch (gx * 100 + gy) {
    case 4135: case 3630: case 3640: case 3135: return 3;
    case 3635: return 5;
    default: return std::nullopt;
  }
}

// The order decides: death gives 0 even without a cell, then any state but idle keeps the shown
// number, then a special cell wins over the safe area. An idle player on an ordinary cell gets 1
// inside the safe area and 2 outside it.
std::optional<int> mainCZZRPanel::multiplierFor(int state, std::optional<core::GridPos> cell, bool safe) {
  if (state == StateConsts::States::Died) return 0;
  if (state != StateConsts::States::Idle || !cell) return std::nullopt;
  if (auto special = cellMultiplier(cell->x, cell->y)) return special;
  return safe ? 1 : 2;
}

void mainCZZRPanel::onTimer() {
  SceneController* scene = SceneController::instance();
  const auto pos = scene ? scene->getMainPlayerPosition() : std::nullopt;
  if (!scene || !pos) return;
  auto vo = scene->getMainPlayerVo();
  // A dead player object overrides the scene's state, so the label drops to 0 even if that state
  // still says something else.
  const int state = vo && vo->isDead() ? StateConsts::States::Died : scene->getMainPlayerState();
  const auto cell = MapUtil::getGridByPixel(scene->getCurSceneId(), pos->x, pos->y);
  if (auto m = multiplierFor(state, cell, scene->getMainPlayerInSafeArea())) setLabel("multiple", std::to_string(*m));
}

// ---------------------------------------------------------------- the passion night battle

void mainJQYZPanel::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainJQYZPanel.ui"); }

int64_t mainJQYZPanel::rankType() { return RankConst::RANK_TYPE::RANK_TYPE_PASSION_BATTLE; }

// Both rank events carry the ranking's type, and changes of other rankings are ignored here.
void mainJQYZPanel::ctor(const ViewOptions&) {
  auto follow = [this](const Value& e) {
    if (e.get("rank_type").asInt() == rankType()) drawRanks();
  };
  addGlobalEventHandler(core::Event::RankChangge, follow);
  addGlobalEventHandler(core::Event::MyRankChangge, follow);
}

// The countdown box and the banner start hidden because their timers show them. The rank request
// is followed at once by a draw from the rows already held; the rank events redraw when newer ones
// come.
void mainJQYZPanel::active(const ViewArgs& args) {
  timedActivityPanel::active(args);
  setLabel("myName", ownName());
  if (qv::Widget* b = widget("countBox")) b->setVisible(false);
  if (qv::Widget* b = widget("banner")) b->setVisible(false);
  if (RankController* rc = RankController::instance()) rc->refrushRank(rankType());
  drawRanks();
}

// The loop goes over pointers to the two members so that each is reset as well as killed. Both
// timer callbacks cast the view back to this panel, and updataInfo and startCountdown would
// otherwise kill a stale id later.
void mainJQYZPanel::deactive() {
  for (core::TimerId* t : {&countTimer_, &bannerTimer_})
    if (*t != core::kNoTimer) {
      killTimer(*t);
      *t = core::kNoTimer;
    }
  timedActivityPanel::deactive();
}

// Each signal is read in full before it is spent, since spending overwrites the stored value with
// 0. Keys 3 and 4 belong to one tip and are spent together, but only key 3 decides whether it
// shows.
void mainJQYZPanel::updataInfo() {
  if (value(2) > 0) {
    startCountdown();
    spend(2);
  }
  if (value(3) > 0) {
    TipController::instance().showTipBuffTscf(value(3), value(4));
    spend(3);
    spend(4);
  }
  if (value(8) > 0) {
    TipController::instance().showTipBuffFC(static_cast<double>(value(8)));
    spend(8);
  }
  if (value(5) > 0) {
    // Key 5 gives the look, key 7 the grade and string key 6 the name. Only key 5 is spent,
    // because it alone gates the block; the other two are just read along with it.
    queue_.push_back({value(5), value(7), str(6)});
    spend(5);
    // Replacing the timer keeps a single one running, so the banner clock moves by one step per
    // tick however many announcements arrive. The clock itself is not reset.
    if (bannerTimer_ != core::kNoTimer) killTimer(bannerTimer_);
    bannerTimer_ = setTimer(kTick, [](BaseView& v, double) { static_cast<mainJQYZPanel&>(v).bannerStep(); });
  }
}

void mainJQYZPanel::startCountdown() {
  // A second re-match signal during a countdown starts again from 5; without killing the old
  // timer, two of them would take the number down twice a second.
  if (countTimer_ != core::kNoTimer) killTimer(countTimer_);
  count_ = kCountdown;
  if (qv::Widget* b = widget("countBox")) b->setVisible(true);
  setLabel("countNum", std::to_string(count_));
  countTimer_ = setTimer(1.0, [](BaseView& v, double) { static_cast<mainJQYZPanel&>(v).countdownStep(); });
}

// From 5 the label goes 4, 3, 2, 1, 0, and the step that reaches 0 also hides the box, shows the
// tip and kills the timer. The first check makes a further call harmless.
void mainJQYZPanel::countdownStep() {
  if (count_ <= 0) return;
  --count_;
  setLabel("countNum", std::to_string(count_));
  if (count_ > 0) return;
  if (qv::Widget* b = widget("countBox")) b->setVisible(false);
  TipController::instance().showTip("阵营已重新匹配");
  if (countTimer_ != core::kNoTimer) killTimer(countTimer_);
  countTimer_ = core::kNoTimer;
}

// Showing an announcement sets the clock to 0 and each tick takes 1 off. With another one waiting,
// the 15th tick jumps the clock to -30 and the 16th, at -31, swaps the banner, 1.6 seconds after
// it appeared. With none waiting, the clock runs on to -30 and the banner hides after 3 seconds.
// The starting value of -30 makes the very first tick show its announcement at once.
void mainJQYZPanel::bannerStep() {
  clock_ -= 1;
  if (clock_ <= kClockStart) {
    clock_ = 0;
    qv::Widget* banner = widget("banner");
    if (queue_.empty()) {
      if (banner) banner->setVisible(false);
      if (bannerTimer_ != core::kNoTimer) killTimer(bannerTimer_);
      bannerTimer_ = core::kNoTimer;
      return;
    }
    // Taken by value because pop_front destroys the queue's element while its name and pictures
    // are still needed below.
    const Announcement a = queue_.front();
    queue_.pop_front();
    if (banner) banner->setVisible(true);
    setLabel("bannerName", a.name);
    if (qv::Widget* head = widget("bannerHead")) head->setPicture("head_a" + std::to_string(a.look) + ".png");
    if (qv::Widget* grade = widget("bannerGrade")) grade->setPicture("tczc_txt" + std::to_string(a.grade) + ".png");
  } else if (clock_ <= kClockNext && !queue_.empty()) {
    clock_ = kClockStart;
  }
}

// Places without a row are overwritten with the placeholder and 0, so a ranking that shrinks
// leaves no old names behind.
void mainJQYZPanel::drawRanks() {
  RankController* rc = RankController::instance();
  const RankList* list = rc ? rc->getRankData(rankType()) : nullptr;
  for (size_t i = 0; i < 3; ++i) {
    const bool has = list && i < list->size() && (*list)[i];
    setLabel("name" + std::to_string(i + 1), has ? (*list)[i]->name : "虚位以待");
    setLabel("value" + std::to_string(i + 1), has ? formatNum((*list)[i]->value) : "0");
  }
  const auto own = rc ? rc->getMyRankData(rankType()) : std::nullopt;
  if (!own) {
    setLabel("myPlace", "未入榜");
    setLabel("myScore", "0");
    return;
  }
  setLabel("myScore", formatNum(own->value));
  // An own row with value 0 still counts as unranked, whatever order it carries.
  setLabel("myPlace", own->value > 0 ? std::to_string(own->order) + "名" : "未入榜");
}

void mainJQYZPanel::be_kill(int64_t victimId, int64_t killerId) {
  if (killerId != MainPlayData::instance().getPlayerId()) return;
  SceneController* scene = SceneController::instance();
  // The cast gives null for an object that is gone or is not an actor, and then no tip is shown.
  auto victim = scene ? std::dynamic_pointer_cast<ActorVo>(scene->getActorVo(victimId)) : nullptr;
  if (victim && victim->getCamp() == kBlessedCamp) TipController::instance().showTip("恭喜您击杀了1名天赐者");
}

void mainJQYZPanel::onExit() {
  timedActivityPanel::onExit();
  showEndRankIfLate(rankType());
}

// ---------------------------------------------------------------- the skill chests

void mainJNBXPanel::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainJNBXPanel.ui"); }

void mainJNBXPanel::updataInfo() {
  const int64_t bronze = value(2), silver = value(3), gold = value(4);
  // The longer text below needs at most 84 bytes: three numbers of up to 20 characters, 23 bytes
  // of fixed UTF-8 text and the terminator.
  char text[96];
  std::snprintf(text, sizeof text, "%lld/%lld", static_cast<long long>(bronze + silver + gold),
                static_cast<long long>(FubenConst::JNBX_CHEST_CAP));
  setLabel("totalNum", text);
  std::snprintf(text, sizeof text, "青铜*%lld+白银*%lld+黄金*%lld", static_cast<long long>(bronze),
                static_cast<long long>(silver), static_cast<long long>(gold));
  setLabel("gradeNum", text);
  setLabel("goldLeft", std::to_string(value(6)));
  setLabel("silverLeft", std::to_string(value(5)));
}

// ---------------------------------------------------------------- the world championship

void mainTXZBPanel::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainTXZBPanel.ui"); }

int64_t mainTXZBPanel::rankType() { return RankConst::RANK_TYPE::RANK_TYPE_WORLD_CHAMPIONSHIP; }

void mainTXZBPanel::ctor(const ViewOptions&) {
  // Every ranking change redraws, whatever its type.
  auto follow = [this](const Value&) { drawRanks(); };
  addGlobalEventHandler(core::Event::RankChangge, follow);
  addGlobalEventHandler(core::Event::MyRankChangge, follow);
}

void mainTXZBPanel::active(const ViewArgs& args) {
  timedActivityPanel::active(args);
  if (qv::Widget* b = widget("moreBtn"))
    bindEvent(b, "Clicked", [](BaseView&, const qv::EventArgs&) { fubenController::showMainRankView(rankType()); });
  if (RankController* rc = RankController::instance()) rc->refrushRank(rankType());
  drawRanks();
}

void mainTXZBPanel::drawNames() {
  RankController* rc = RankController::instance();
  const RankList* list = rc ? rc->getRankData(rankType()) : nullptr;
  // A place without a row keeps what its label shows.
  for (size_t i = 0; list && i < 3 && i < list->size(); ++i)
    if (const auto& row = (*list)[i]) setLabel("name" + std::to_string(i + 1), row->name.empty() ? "暂无" : row->name);
}

// Here the own score comes from the ranking row, while updataInfo takes it from map value 3. Both
// write the same label, so the later of the two calls decides what is shown.
void mainTXZBPanel::drawRanks() {
  drawNames();
  RankController* rc = RankController::instance();
  const auto own = rc ? rc->getMyRankData(rankType()) : std::nullopt;
  setLabel("myScore", std::to_string(own ? own->value : 0));
}

void mainTXZBPanel::updataInfo() {
  setLabel("myScore", std::to_string(value(3)));
  drawNames();
}

void mainTXZBPanel::onExit() {
  timedActivityPanel::onExit();
  showEndRankIfLate(rankType());
}

// ---------------------------------------------------------------- the diamond carnival

void mainYBJLHPanel::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainYBJLHPanel.ui"); }

void mainYBJLHPanel::active(const ViewArgs& args) {
  timedActivityPanel::active(args);
  if (qv::Widget* b = widget("countBox")) b->setVisible(false);
  if (qv::Widget* m = widget("doneMark")) m->setVisible(false);
  // Buttons count from 1 and cells from 0: goBtn1 leads to cell (9, 41). The index is captured by
  // value since the handler outlives the loop, and the map id is read at the click.
  for (int i = 0; i < kSpots; ++i)
    if (qv::Widget* b = widget("goBtn" + std::to_string(i + 1)))
      bindEvent(b, "Clicked", [i](BaseView& v, const qv::EventArgs&) {
        walkAndFight(static_cast<int>(static_cast<mainYBJLHPanel&>(v).mapId()), kSpotCells[i][0], kSpotCells[i][1], kReach);
      });
}

// Only the timer is cleared. The set of counted waves stays, so activating this same panel again
// does not repeat a countdown for a wave already counted.
void mainYBJLHPanel::deactive() {
  if (timer_ != core::kNoTimer) killTimer(timer_);
  timer_ = core::kNoTimer;
  timedActivityPanel::deactive();
}

// A wave asks for 33 kills, waves 5 and 10 for one. At wave 3 with 33 of 33 the countdown starts
// and 3 goes into counted_, so further updates with the same numbers do not restart it. Wave 10
// with 1 of 1 shows the finished mark and returns before any countdown.
void mainYBJLHPanel::updataInfo() {
  const int64_t wave = value(2), killed = value(3), target = targetOf(wave);
  setLabel("waveNum", twoOf(wave, kWaves));
  setLabel("killNum", twoOf(killed, target));
  if (wave == kWaves && killed == target)
    if (qv::Widget* m = widget("doneMark")) m->setVisible(true);
  if (killed != target || wave >= kWaves || counted_.count(wave)) return;
  counted_.insert(wave);
  count_ = kCountdown;
  if (qv::Widget* b = widget("countBox")) b->setVisible(true);
  setLabel("countNum", std::to_string(count_));
  if (timer_ != core::kNoTimer) killTimer(timer_);
  timer_ = setTimer(1.0, [](BaseView& v, double) { static_cast<mainYBJLHPanel&>(v).countdownStep(); });
}

void mainYBJLHPanel::countdownStep() {
  // 4 .. 0 at one-second steps; the box goes one second after 0.
  if (count_ > 0) {
    setLabel("countNum", std::to_string(--count_));
    return;
  }
  if (qv::Widget* b = widget("countBox")) b->setVisible(false);
  if (timer_ != core::kNoTimer) killTimer(timer_);
  timer_ = core::kNoTimer;
}

// ---------------------------------------------------------------- the championship's result

void mainTXZBResultView::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainTXZBResultView.ui"); }

// This window is no tracking panel, so it reads the championship's data by its fixed map constant
// instead of a map id of its own. An empty or missing overlord name leaves the label as the layout
// has it.
void mainTXZBResultView::active(const ViewArgs& args) {
  BaseView::active(args);
  for (const char* name : {"closeBtn", "okBtn", "backBtn"})
    if (qv::Widget* b = widget(name)) bindEvent(b, "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
  fubenController* c = fubenController::instance();
  const Value state = c ? c->model().getActivityData(FubenConst::MAP_TXZB) : Value();
  const Value name = state.get("StrValues").get(int64_t{1});
  if (!name.isNil() && !name.toText().empty())
    if (qv::Widget* l = widget("overlordName")) l->setText(name.toText());
  // The amount is wrapped as an award of the experience kind so that the shared formatter picks
  // both the icon and the count text; the icon is left alone when the formatter has none.
  const core::Award exp{kExpAward, 0, static_cast<double>(state.get("InitValues").get(int64_t{2}).asInt())};
  if (qv::Widget* icon = widget("rewardIcon"))
    if (auto pic = core::AwardFormats::getAwardIcon(exp)) icon->setPicture(*pic);
  if (qv::Widget* n = widget("rewardNum")) n->setText(core::AwardFormats::getAwardCount(exp).toText());
  if (qv::Widget* tile = widget("rewardTile"))
    bindEvent(tile, "Clicked", [](BaseView&, const qv::EventArgs&) {
      TipController::ItemTip tip;
      tip.item_type = 0;
      tip.itype = kExpTip;
      TipController::instance().showItemCommTips(tip);
    });
}

}  // namespace game
