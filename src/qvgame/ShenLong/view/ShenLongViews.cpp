/*
 * Draws the hill's window, its tabbed inner page and the two pages for bosses and treasure. The
 * window holds SLSZBaseView as its one page, and that view lists the hill's own pages next to the
 * shared boss pages. The boss and treasure pages run on ShenLongPage, whose active() starts a
 * one-second timer, binds the go button and then calls initView(). Content is drawn from the
 * controller's configuration in initView(), boss events redraw the boss panels, and the timer
 * rewrites the countdown texts through updateTime().
 */
#include "qvgame/ShenLong/view/ShenLongViews.h"

#include "core/UI.h"
#include "core/UIDefine.h"
#include "config/WorldData.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/uiutil/AwardFormats.h"
#include "core/UIUtil.h"
#include "core/utils/Common.h"
#include "core/utils/Time.h"
#include "qvgame/ShenLong/ShenLongController.h"
#include "qvgame/ShenLong/constData/ShenLongConst.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/boss/bossController.h"
#include "qvgame/boss/constData/bossConst.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/viewBase/ItemTiles.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ShenLong.view.ShenLongBaseView", ShenLongBaseView);
// The sys_id repeats ShenLongConst::FEATURE, so the two numbers must change together.
CLIENT_REGISTER_UI("ShenLongView", {.filename = "qvgame.ShenLong.view.ShenLongBaseView", .ctrl = "ShenLongController",
                                    .order = core::UI_ORDER_FRAME, .sys_id = 13100});
CLIENT_REGISTER_VIEW("qvgame.ShenLong.view.SLSZBaseView", SLSZBaseView);
CLIENT_REGISTER_UI("SLSZBaseView", {.filename = "qvgame.ShenLong.view.SLSZBaseView", .ctrl = "ShenLongController"});
CLIENT_REGISTER_VIEW("qvgame.ShenLong.view.SLSZView", SLSZView);
CLIENT_REGISTER_UI("SLSZView", {.filename = "qvgame.ShenLong.view.SLSZView", .ctrl = "ShenLongController"});
CLIENT_REGISTER_VIEW("qvgame.ShenLong.view.SLBZView", SLBZView);
CLIENT_REGISTER_UI("SLBZView", {.filename = "qvgame.ShenLong.view.SLBZView", .ctrl = "ShenLongController"});

namespace {
using core::Value;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
int64_t now() { return static_cast<int64_t>(GameData::instance().getCurServerTime()); }
void setText(qv::Widget* w, const std::string& text) {
  if (w) w->setText(text);
}
// Builds one tab row of the inner page; all of them share group 100, and a redDot, sysId or lang
// of 0 is passed on as it stands.
PageRow row(const char* tilte, const char* page, int conf, int redDot, int sysId, int lang) {
  PageRow r;
  r.tilte = tilte;
  r.uiName = page;
  r.group = 100;
  r.conf = conf;
  r.red_dot = redDot;
  r.sys_id = sysId;
  r.lang = lang;
  return r;
}
bool crossRunning() { return GlobalController::instance().getKuafuActivity(ShenLongConst::CROSS_ACTIVITY); }
// The official-rank lists are offered from the third merge on, once a day has passed since it.
bool pastThreshold(int64_t merges, int64_t mergeDay) { return !(merges < 3 || (merges == 3 && mergeDay < 1)); }
}  // namespace

std::string bossHeadPicture(const Value& monster) {
  const Value head = monster.get("head");
  if (head.isString() && !head.toText().empty()) return head.toText();
  // A number is split into hundreds and remainder without padding: 1203 gives 12_3_head.png. A
  // head that is missing, empty or not positive falls back to 102, which gives 1_2_head.png.
  const int64_t n = head.isNumber() && head.asInt() > 0 ? head.asInt() : 102;
  return "ui/bossHead/" + std::to_string(n / 100) + "_" + std::to_string(n % 100) + "_head.png";
}

// ---------------------------------------------------------------- the window

void ShenLongBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/baseBigWin.ui");
  v.set("TITLE_NAME", "神    龙");
  v.setTyped("PAGECONFIG", PageConfig{{.tilte = "神\n龙", .uiName = "SLSZBaseView"}});
}

void ShenLongBaseView::active(const ViewArgs& args) {
  BaseBigView::active(args);
  // Index 0 means that no page is selected; a page already chosen is kept.
  if (curSelcetIndex() == 0) selectPage(1);
}

// Together with notOpenInKuaFu() this picks one of two lists: past the threshold exactly one of
// them is true, before it neither. With 3 merges and merge day 0 both are false; on day 1 the
// running state decides, and with 4 merges it decides from day 0.
bool SLSZBaseView::openKuaFu(int64_t merges, int64_t mergeDay, bool running) {
  return pastThreshold(merges, mergeDay) && running;
}

bool SLSZBaseView::notOpenInKuaFu(int64_t merges, int64_t mergeDay, bool running) {
  return pastThreshold(merges, mergeDay) && !running;
}

void SLSZBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/SLSZBaseView.ui");
  PageConfig rows = {
      row("神龙山庄", "SLSZView", 0, ShenLongConst::RED_PAGES, 0, 0),
      row("神龙宝藏", "SLBZView", 0, ShenLongConst::RED_TREASURE_TAB, 0, 0),
      row("星宿boss", "bossPageGR", 2000, 0, 2224, 208),
      row("星宿boss", "bossPageGR", 2100, 0, 2225, 208),
      row("炼魂boss", "bossPageGR", 2300, 0, 13111, 228),
      row("炼魂boss", "bossPageGR", 2400, 0, 13112, 228),
      row("官职boss", "bossPageGR", 2500, 0, 911, 247),
      row("官职boss", "bossPageGR", 2600, 0, 912, 247),
  };
  // The checks are attached by position, so inserting or moving a row above means renumbering
  // these indexes. Rows 0 and 1 get no check here.
  rows[2].checkFunc = rows[4].checkFunc = [] { return TransportUtil::instance().checkSysOpen_13600(); };
  rows[3].checkFunc = rows[5].checkFunc = [] { return TransportUtil::instance().checkSysOpen_8340(); };
  // The lambdas read merge count, merge day and cross-server state when they are called, so the
  // choice between rows 6 and 7 is not fixed at the time the class values are declared.
  rows[6].checkFunc = [] {
    GameData& gd = GameData::instance();
    return notOpenInKuaFu(gd.getServerMergetCnt(), gd.getServerMergetDay(), crossRunning());
  };
  rows[7].checkFunc = [] {
    GameData& gd = GameData::instance();
    return openKuaFu(gd.getServerMergetCnt(), gd.getServerMergetDay(), crossRunning());
  };
  v.setTyped("PAGECONFIG", rows);
}

void SLSZBaseView::active(const ViewArgs& args) {
  bossBasePage::active(args);
  setTheTimeShow();
  if (curSelcetIndex() == 0) selectPage(1);
}

// ---------------------------------------------------------------- the pages

void ShenLongPage::active(const ViewArgs& args) {
  BaseView::active(args);
  // The timer is started only if none is held, so activating the page again does not add a second
  // one. It calls updateTime() on the page each second.
  if (timer_ == core::kNoTimer)
    timer_ = setTimer(1.0, [](BaseView& v, double) { static_cast<ShenLongPage&>(v).updateTime(); });
  if (qv::Widget* go = widget("gotoBtn")) {
    // The old handler is removed first; otherwise each activation would add one, and a single
    // click would send the enter message several times.
    unbindEvent(go, "Clicked");
    bindEvent(go, "Clicked", [](BaseView&, const qv::EventArgs&) { onClickTiaoZhan(); });
  }
  initView();
}

// Sends the request and closes the windows at once, without waiting for an answer. The button can
// stand in the hill's own window or in kuafuBaseView, so whichever of them is open is closed.
void ShenLongPage::onClickTiaoZhan() {
  core::Network::instance().sendMsg("enterDragonHill", {});
  core::UI& ui = core::UI::instance();
  for (const char* name : {"ShenLongView", "kuafuBaseView"})
    if (ui.isOpened(name)) ui.close(name);
}

void ShenLongPage::showAwards(const Value& awards) {
  for (int i = 1; i <= kAwards; ++i) {
    qv::Widget* slot = widget("awardItem" + std::to_string(i));
    if (!slot) continue;
    Value award = static_cast<size_t>(i) <= awards.size() ? awards.get(int64_t{i}) : Value();
    // Slots beyond the award list, or with an entry that is not a table, are hidden; with three
    // awards, slots 4 and up disappear. Visibility is set both ways, so a slot hidden earlier
    // returns when it has an award again.
    slot->setVisible(award.isTable());
    if (!award.isTable()) continue;
    // Equipment is shown as the piece for the player's profession and sex.
    const int64_t type = award.get("item_type").asInt();
    Value shown = Value::table({{"item_type", L(BagController::judge_is_equip(type) ? BagController::getMainPlayerEquip(type) : type)}});
    // The count is passed on only where the award has one, leaving its absence visible to the tile
    // drawing.
    if (!award.get("item_count").isNil()) shown.set("item_count", award.get("item_count"));
    ItemTiles::draw(slot, shown);
  }
}

void SLSZView::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/SLSZView.ui"); }

void SLSZView::addAllGlobalEventHandler() {
  // A boss change can alter texts, red dots and countdown targets alike, so the whole set of
  // panels is redrawn; the awards do not depend on it.
  addGlobalEventHandler(core::Event::Battle_BossFrush, [this](const Value&) { updateBossInfo(); });
}

void SLSZView::initView() {
  setText(widget("descLab"), core::Common::lang(213));
  ShenLongController* c = ShenLongController::instance();
  const ShenLongController::Config* config = c ? c->getShenLongConfig() : nullptr;
  if (!config) return;
  showAwards(config->awards);
  updateBossInfo();
}

void SLSZView::updateBossInfo() {
  ShenLongController* c = ShenLongController::instance();
  const ShenLongController::Config* config = c ? c->getShenLongConfig() : nullptr;
  if (!config) return;
  const int64_t at = now();
  // Draws what a listed boss and the final boss have in common. An unknown monster leaves the
  // panel's picture and texts untouched.
  auto drawBoss = [](qv::Widget* panel, int64_t monsterId) {
    const Value monster = ConfigManager::getMonster(L(monsterId));
    if (!monster.isTable()) return;
    if (qv::Widget* img = panel->getChild("bossImg")) img->setPicture(bossHeadPicture(monster));
    setText(panel->getChild("nameLab"), monster.get("name").toText());
    setText(panel->getChild("lvLab"), std::to_string(monster.get("level").asInt()));
  };
  for (int i = 1; i <= kBosses; ++i) {
    qv::Widget* panel = widget("boss" + std::to_string(i));
    // Panels count from 1 and the set from 0, so panel boss1 shows bossRefresh[0]; a set shorter
    // than kBosses leaves the remaining panels as they are.
    if (!panel || static_cast<size_t>(i) > config->bossRefresh.size()) continue;
    const ShenLongController::Spawn& s = config->bossRefresh[static_cast<size_t>(i - 1)];
    drawBoss(panel, s.monster);
    const int64_t state = bossController::getCanNotKillBossById(s.monster);
    if (state == 0) {
      setText(panel->getChild("timeLab"), bossConst::coloured("已刷新", true));
      // A boss that can be fought must leave the countdown list, or the next tick would write over
      // the text just set.
      frushTime_.erase(i);
      core::UIUtil::instance().addRedDot(panel, -8, -8);
    } else {
      // Stores the target stamp and not the seconds left, so the countdown follows the server time
      // and a late tick does not make it drift.
      frushTime_[i] = ShenLongController::refreshTime(s, state, at);
      core::UIUtil::instance().removeRedDot(panel);
    }
    setText(panel->getChild("timeLab2"), "每天" + s.genTime + "刷新");
  }
  if (qv::Widget* last = widget("finalBoss")) {
    drawBoss(last, config->finalBossType);
    // The final boss has no countdown: the lock and the rImg picture are shown in turn, and the
    // red dot follows the same state.
    const bool ready = bossController::getCanNotKillBossById(config->finalBossType) == 0;
    if (qv::Widget* lock = last->getChild("lock")) lock->setVisible(!ready);
    if (qv::Widget* r = last->getChild("rImg")) r->setVisible(ready);
    if (ready) core::UIUtil::instance().addRedDot(last, -30, -30);
    else core::UIUtil::instance().removeRedDot(last);
  }
  // Fills the countdown texts at once; without this call they would keep their old content until
  // the next tick.
  updateTime();
}

// Touches just the panels with a stored target. With a target 90 seconds ahead it shows the time
// left; from 0 on it shows the refreshed text. Red dots are left to updateBossInfo(), which
// follows the reported state.
void SLSZView::updateTime() {
  const int64_t at = now();
  for (const auto& [i, target] : frushTime_) {
    qv::Widget* panel = widget("boss" + std::to_string(i));
    if (!panel) continue;
    const int64_t left = target - at;
    setText(panel->getChild("timeLab"), left > 0 ? bossConst::coloured(core::Time::getHMSByTime(static_cast<double>(left)), false)
                                                 : bossConst::coloured("已刷新", true));
  }
}

void SLBZView::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/SLBZView.ui"); }

std::string SLBZView::chestLine(int64_t refresh, int64_t at) {
  // chestRefresh() returns 0 for chests that count as refreshed now, and a stamp otherwise. The
  // difference below is therefore taken only for a real stamp, and `at` has to be the moment that
  // stamp was worked out for.
  const bool fresh = refresh <= 0;
  const std::string text = fresh ? "已刷新" : core::Time::getHMSByTime(static_cast<double>(refresh - at));
  // If the colouring gives no result, the plain text is shown, so the line does not lose its time.
  return "<font align='center'>宝箱刷新时间：" + core::AwardFormats::setTextColorExp(text, fresh).value_or(text) + "</font>";
}

void SLBZView::initView() {
  setText(widget("descLab"), core::Common::lang(226));
  ShenLongController* c = ShenLongController::instance();
  // The awards are drawn once per activation, whereas the chest line is left to updateTime(),
  // which also runs on each tick.
  if (const ShenLongController::Config* config = c ? c->getShenLongConfig() : nullptr) showAwards(config->slbzAwards);
  updateTime();
}

void SLBZView::updateTime() {
  ShenLongController* c = ShenLongController::instance();
  const ShenLongController::Config* config = c ? c->getShenLongConfig() : nullptr;
  const int64_t at = now();
  // The stamp is worked out anew each second, so the line passes by itself from the countdown to
  // the refreshed text, and after CHEST_FRESH_SECS to the countdown for the next time.
  setText(widget("timeLab"), chestLine(config ? ShenLongController::chestRefresh(config->boxRefresh, at) : 0, at));
}

}  // namespace game
