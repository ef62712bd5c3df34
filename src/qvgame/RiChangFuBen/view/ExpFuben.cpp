/*
 * Draws the window of ten difficulties and decides what its two buttons do. Static functions turn
 * the module record and the combined level into a Challenge or Sweep step, and the press handlers
 * act on that step, which keeps the rules apart from the widgets. Opening draws from the record at
 * hand and then sends query_module_info; the ModuleInfoChange event for this module sets received_
 * and redraws, which enables the buttons. A sweep from either button ends in runSweep, which
 * judges the attempts once more before it sends anything.
 */
#include "qvgame/RiChangFuBen/view/ExpFuben.h"

#include <algorithm>

#include "config/TaskDungeonBossData.h"
#include "core/utils/Common.h"
#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "qvgame/Festival/FestivalController.h"
#include "qvgame/RiChangFuBen/RiChangFuBenController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/yabiao/yabiaoController.h"
#include "core/utils/Arith.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.RiChangFuBen.view.ExpFuben", ExpFuben);
// The filename repeats the path under which the view is registered above, so the two strings have
// to change together.
CLIENT_REGISTER_UI("ExpFuben", {.filename = "qvgame.RiChangFuBen.view.ExpFuben", .ctrl = "RiChangFuBenController",
                                .order = core::UI_ORDER_FRAME});

namespace {
using core::Value;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
constexpr int64_t kRecord = GameConsts::MODULE_TYPE::MODULE_TYPE_EXP_COPY;
constexpr int kDescText = 140;
constexpr float kRowHeight = 30;
// The buttons' row in the skin: its centre line, its height and the gap from the centre.
constexpr float kMid = 380, kButtonsY = 60, kGap = 90;
const char* kNoAttempts = "今日次数已用完，提升vip获得更多次数";
std::string coloured(const std::string& text, bool good) {
  return "<font color=" + std::string(good ? "#00ff00" : "#ff0000") + ">" + text + "</font>";
}
}  // namespace

void ExpFuben::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/expFuben.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"btnClose", bind(&ExpFuben::onClose)}});
}

// Read afresh on each call, so no caller works from a copy taken before the last event. A missing
// cleared key leaves the optional empty, which hides the sweep button, while a present 0 still
// counts as a value and shows it. Values outside the range are clamped: 12 becomes 10.
ExpFuben::Record ExpFuben::record() {
  const Value rec = MainPlayData::instance().getModuleData(kRecord);
  Record r;
  if (const Value c = rec.get(kClearedKey); !c.isNil()) r.cleared = std::clamp<int64_t>(c.asInt(), 0, kLevels);
  r.used = rec.get(kUsedKey).asInt();
  return r;
}

// The total comes from the controller; without a controller or a total it is 0 and no attempt is
// left. The difference is not clamped, so a total of 2 with 3 used gives -1, and callers have to
// compare with 0 by order, not by equality.
int64_t ExpFuben::left(const Record& r) {
  RiChangFuBenController* ctrl = RiChangFuBenController::instance();
  const int64_t total = ctrl ? static_cast<int64_t>(ctrl->getTheAllTimeByType(5).value_or(0)) : 0;
  return total - r.used;
}

// Nothing cleared gives 1, cleared 4 gives 5, and cleared 10 stays at 10, so the result is a valid
// difficulty for reqLevel even when there is no further one.
int ExpFuben::next(const Record& r) { return static_cast<int>(std::min<int64_t>(r.cleared.value_or(0) + 1, kLevels)); }

int64_t ExpFuben::reqLevel(int difficulty) {
  return ConfigManager::getConfig("ExpFuBenData", L(difficulty)).get(1).get("req_zs").asInt();
}

// With all ten cleared this tests the tenth again and can be true with nothing new to open, so
// sweepStep also compares cleared with kLevels.
bool ExpFuben::reachable(const Record& r, int64_t allLevel) { return allLevel >= reqLevel(next(r)); }

// The division drops the remainder: both 3000 and 3500 give "(3转)", while 999 is still written as
// a level.
std::string ExpFuben::levelSuffix(int64_t req) {
  if (req <= 0) return "";
  if (req >= 1000) return "(" + std::to_string(req / 1000) + "转)";
  return "(" + std::to_string(req) + "级)";
}

std::string ExpFuben::rowTitle(int d, bool cleared) {
  return "<font color=" + std::string(cleared ? "#f6d456" : "#a96922") + ">难度:" + std::to_string(d) + "</font>";
}

// Doubling changes the number shown: a total_exp of 5000 reads 10000. The inner font tag closes
// right after the number, so the level suffix falls back to the colour of the label.
std::string ExpFuben::rowExp(int d, bool cleared, bool doubled) {
  const int64_t exp = ConfigManager::getFMGSDConfig(L(d)).get("total_exp").asInt() * (doubled ? 2 : 1);
  return "<font color=" + std::string(cleared ? "#dab256" : "#958125") + ">完美通关经验:<font color=" +
         std::string(cleared ? "#e1d1bd" : "#737373") + ">" + std::to_string(exp) + "</font>" +
         levelSuffix(reqLevel(d)) + "</font>";
}

// The order decides which answer wins. Both sweep offers come before the attempts check, so a
// player who has cleared all ten and has no attempts left is still offered the sweep, and runSweep
// refuses it afterwards. Escorting is judged last because it matters only when entry would
// otherwise go ahead.
ExpFuben::Challenge ExpFuben::challengeStep(const Record& r, int64_t allLevel, bool escorting) {
  if (r.cleared.value_or(0) >= kLevels) return Challenge::SweepAllCleared;
  if (!reachable(r, allLevel)) return Challenge::SweepLocked;
  if (left(r) <= 0) return Challenge::NoAttempts;
  if (escorting) return Challenge::Escorting;
  return Challenge::Enter;
}

// Attempts come first, so the question is not put to someone who could not sweep. With 3 cleared,
// a combined level that reaches difficulty 4 gives Ask; if 4 is still locked, or all ten are
// cleared, the result is Now.
ExpFuben::Sweep ExpFuben::sweepStep(const Record& r, int64_t allLevel) {
  if (left(r) <= 0) return Sweep::NoAttempts;
  if (reachable(r, allLevel) && r.cleared.value_or(0) < kLevels) return Sweep::Ask;
  return Sweep::Now;
}

void ExpFuben::active(const ViewArgs& args) {
  BaseView::active(args);
  if (qv::Widget* d = widget("lab_des")) d->setText("<font align=left>" + core::Common::lang(kDescText) + "</font>");
  if (qv::Widget* m = widget("img_double")) m->setVisible(FestivalController::is_task_double_open());
  if (qv::Widget* b = widget("btn_challenge")) bindEvent(b, "Clicked", [](BaseView& v, const qv::EventArgs&) {
    static_cast<ExpFuben&>(v).challenge();
  });
  if (qv::Widget* b = widget("btn_sweep")) bindEvent(b, "Clicked", [](BaseView& v, const qv::EventArgs&) {
    static_cast<ExpFuben&>(v).sweep();
  });
  if (qv::Widget* b = widget("vip_des")) bindEvent(b, "Clicked", [](BaseView&, const qv::EventArgs&) {
    TransportUtil::instance().split_event_by_str("@use,3,1001,1");
  });
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& e) {
    // Other modules raise the same event; without this test a foreign record would enable the
    // buttons too early.
    if (e.get("type").asInt() != kRecord) return;
    received_ = true;
    redraw();
  });
  // Drawn at once so that the window is not empty while the request below is on its way.
  redraw();
  core::Network::instance().sendMsg("query_module_info", {L(kRecord)});
}

void ExpFuben::redraw() {
  const Record r = record();
  const bool doubled = FestivalController::is_task_double_open();
  const int64_t cleared = r.cleared.value_or(0);
  if (qv::Widget* holder = widget("rows")) {
    const float top = holder->getHeight() - kRowHeight / 2;
    for (int d = 1; d <= kLevels; ++d) {
      const std::string name = "row" + std::to_string(d);
      // Rows are created on the first pass and found by name afterwards, so a later redraw changes
      // only their texts. In a holder 300 high, row 1 sits at 285 and row 10 at 15.
      qv::Widget* row = holder->getChild(name);
      if (!row) {
        row = holder->createChild(name, "Widget");
        row->setSize(holder->getWidth(), kRowHeight);
        row->setPosition({holder->getWidth() / 2, top - kRowHeight * static_cast<float>(d - 1)});
        qv::Widget* t1 = row->createChild("t1", "RichText");
        t1->setSize(180, kRowHeight);
        t1->setPosition({110, kRowHeight / 2});
        qv::Widget* t2 = row->createChild("t2", "RichText");
        t2->setSize(460, kRowHeight);
        t2->setPosition({430, kRowHeight / 2});
      }
      row->getChild("t1")->setText(rowTitle(d, d <= cleared));
      row->getChild("t2")->setText(rowExp(d, d <= cleared, doubled));
    }
  }
  const int64_t n = left(r);
  if (qv::Widget* l = widget("lab_left"))
    l->setText("<font align=left>剩余次数:" + coloured(std::to_string(n), n > 0) + "次</font>");
  // The sweep stands beside the challenge once something is cleared; the challenge is centred alone.
  qv::Widget* sweepBtn = widget("btn_sweep");
  qv::Widget* challengeBtn = widget("btn_challenge");
  if (sweepBtn) sweepBtn->setVisible(r.cleared.has_value());
  if (challengeBtn && sweepBtn) {
    // Alone the challenge stands at 380; with the sweep beside it the two stand at 290 and 470.
    challengeBtn->setPosition({r.cleared ? kMid - kGap : kMid, kButtonsY});
    sweepBtn->setPosition({kMid + kGap, kButtonsY});
  }
  if (challengeBtn) setWidgetEnabled(challengeBtn, received_);
  if (sweepBtn) setWidgetEnabled(sweepBtn, received_);
}

void ExpFuben::challenge() {
  // The buttons are disabled until then, but the method is public and can be called without a
  // press.
  if (!received_) return;
  const Record r = record();
  auto& tips = TipController::instance();
  const auto offerSweep = [this](const std::string& text) {
    TipController::instance().showMessage("", text, [this] { runSweep(); }, "立即扫荡");
  };
  // The level and the escort state are taken at the press, not from the last redraw, so a change
  // in between counts.
  switch (challengeStep(r, MainPlayData::instance().getAllLevel(), yabiaoController::isCarrigingCar() != 0)) {
    case Challenge::SweepAllCleared:
      return offerSweep("<font align=center>已全部完美通关<br/>点击立即扫荡当前副本</font>");
    case Challenge::SweepLocked: {
      const int d = next(r);
      const int64_t rebirths = core::divUp(reqLevel(d), 1000);
      return offerSweep("<font align=center>转生等级" + std::to_string(rebirths) + "转开启难度" + std::to_string(d) +
                        "副本挑战<br/>点击立即扫荡当前副本</font>");
    }
    case Challenge::NoAttempts:
      return tips.showTip(kNoAttempts);
    case Challenge::Escorting:
      return tips.showTip("正在押镖中");
    case Challenge::Enter:
      // One request: the dialogue's event that leads into the dungeon.
      if (HudController* hud = HudController::instance()) hud->send_task_event(1);
      close();
      return;
  }
}

void ExpFuben::sweep() {
  if (!received_) return;
  const Record r = record();
  switch (sweepStep(r, MainPlayData::instance().getAllLevel())) {
    case Sweep::NoAttempts:
      return TipController::instance().showTip(kNoAttempts);
    case Sweep::Ask: {
      TipController::OnceAgain ask;
      ask.des = "<br/>新难度已解锁，挑战获得更多经验，是否继续扫荡当前难度？";
      ask.key = "ExpFuben";
      // The same sweep is given for a confirmed question and for one no longer shown, so muting
      // skips the question and not the sweep.
      ask.confirmCall = [this] { runSweep(); };
      ask.unShowCall = [this] { runSweep(); };
      TipController::instance().showOnceAgainToday(ask);
      return;
    }
    case Sweep::Now:
      return runSweep();
  }
}

void ExpFuben::runSweep() {
  // Judged again: the record may have changed while a dialog was open.
  if (left(record()) <= 0) return TipController::instance().showTip(kNoAttempts);
  // The sweep goes out ahead of the NPC's talk; the other way round the window could come back
  // with the attempts from before the sweep.
  core::Network::instance().sendMsg("user_sao_dang_exp_fb", {L(0)});
  // The NPC's talk again: the window comes back with the new record.
  core::Network::instance().sendMsg("trigger_npc", {L(kNpc)});
  close();
}

}  // namespace game
