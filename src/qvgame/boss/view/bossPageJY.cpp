/*
 * Shows a window of three levels out of a longer ladder of bosses and turns a press into a sweep
 * or an entry request. The feed has to come first: the base's changPageIndex runs buildEntries,
 * which sets levels_ and first_, and levelOf then turns slot numbers into levels for drawing,
 * locking and selecting. One refusal text drives both the button and the press, so the two agree.
 * waiting_ goes up when a request is sent and comes down on the record event, on a matching
 * refusal or on a new feed.
 */
#include "qvgame/boss/view/bossPageJY.h"

#include <algorithm>
#include <cstdio>

#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "config/WorldData.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/utils/Common.h"
#include "core/utils/Utility.h"
#include "platform/qv/ColourValue.h"
#include "platform/qv/Widget.h"
#include "qvgame/boss/bossController.h"
#include "qvgame/boss/constData/bossConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.boss.view.bossPageJY", bossPageJY);
CLIENT_REGISTER_UI("bossPageJY", {.filename = "qvgame.boss.view.bossPageJY", .ctrl = "bossController"});

namespace {
using core::Value;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
constexpr int64_t kRecord = GameConsts::MODULE_TYPE::MODULE_TYPE_EXP_BOSS;
// The requests' message ids, as the server's refusals name them.
constexpr int64_t kEnterMsg = 25000, kSweepMsg = 25001;
std::string waitText(int64_t secs) {
  char buf[48];
  // 125 seconds read as 2分5秒. Hours are not split off, so 3700 seconds read as 61分40秒.
  std::snprintf(buf, sizeof buf, "%lld分%lld秒后可挑战", static_cast<long long>(secs / 60), static_cast<long long>(secs % 60));
  return buf;
}
}  // namespace

bossPageJY::Day bossPageJY::today() {
  const Value rec = MainPlayData::instance().getModuleData(kRecord);
  return {rec.get(int64_t{1}).asInt(), rec.get(int64_t{2}).asInt(), rec.get(int64_t{3}).asInt()};
}

int bossPageJY::initialLevel(const Day& d, int64_t rebirths, int levels) {
  // Level n + 1 asks n reincarnations. With 4 cleared, a player of 4 reincarnations starts at
  // level 5 and one of 3 stays at level 4.
  const int64_t level = rebirths < d.cleared ? d.cleared : d.cleared + 1;
  // A finished ladder of 10 would give level 11 and is held at 10. The lower bound drops to 0 for
  // an empty ladder because std::clamp needs its bounds in order.
  return static_cast<int>(std::clamp<int64_t>(level, levels > 0 ? 1 : 0, levels));
}

std::string bossPageJY::refusal(int level, const Day& d, int64_t rebirths, int64_t now) {
  // The lock is tested before the daily limit and the wait. drawSelected recognises this case by
  // the words 转解锁, so the text here and the search there must change together.
  if (rebirths < level - 1) return std::to_string(level - 1) + "转解锁";
  if (d.used >= kDailyMax) return "今日挑战次数已达上限";
  if (d.waitUntil > now) return waitText(d.waitUntil - now);
  return "";
}

int bossPageJY::firstShown(int64_t cleared, int levels) {
  // In a ladder of 10, 0 cleared gives 1, 5 cleared gives 4, and 10 cleared gives 8, so that
  // levels 8 to 10 fill the view. A ladder shorter than three gives 1 through the outer max.
  return static_cast<int>(std::max<int64_t>(1, std::min<int64_t>(std::max<int64_t>(1, cleared - 1), levels - (kShown - 1))));
}

std::vector<bossPageGR::Entry> bossPageJY::buildEntries() {
  std::vector<Entry> all = bossPageGR::buildEntries();
  // The whole ladder is counted before the cut, since firstShown and initialLevel need its full
  // length and not the three entries returned.
  levels_ = static_cast<int>(all.size());
  first_ = firstShown(today().cleared, levels_);
  const auto from = std::min(all.size(), static_cast<size_t>(first_ - 1));
  const auto to = std::min(all.size(), from + kShown);
  return {all.begin() + static_cast<std::ptrdiff_t>(from), all.begin() + static_cast<std::ptrdiff_t>(to)};
}

void bossPageJY::active(const ViewArgs& args) {
  bossPageGR::active(args);
  if (qv::Widget* w = widget("dest")) w->setText(core::Common::lang(136));
  // The wait counts down on the page's second timer through the redraw.
  setTimer(1.0, [](BaseView& v, double) {
    auto& page = static_cast<bossPageJY&>(v);
    // The extra second keeps the redraw going just past the end of the wait. With waitUntil 100,
    // second 99 still shows one second left, 100 brings the button back, and 101 redraws a last
    // time in case a tick was missed.
    if (page.selected() && today().waitUntil + 1 >= bossController::now()) page.drawSelected();
  });
}

void bossPageJY::addAllGlobalEventHandler() {
  bossPageGR::addAllGlobalEventHandler();
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& e) {
    if (e.get("type").asInt() != kRecord) return;
    waiting_ = false;
    if (selected()) drawSelected();
  });
  addGlobalEventHandler(core::Event::SystemFailed, [this](const Value& e) {
    const int64_t id = e.get("msg_id").asInt();
    if (id != kEnterMsg && id != kSweepMsg) return;
    waiting_ = false;
    if (selected()) drawSelected();
  });
}

void bossPageJY::drawEntry(int i) {
  // The base goes first because it saves the entry's own text colours at its first drawing. The
  // lock colour set below must not be what it saves.
  bossPageGR::drawEntry(i);
  qv::Widget* w = widget("entry" + std::to_string(i));
  if (!w || i > static_cast<int>(entries().size())) return;
  const int level = levelOf(i);
  const bool locked = MainPlayData::instance().getmetemLevel() < rebirthsFor(level);
  if (qv::Widget* lock = w->getChild("suo")) lock->setVisible(locked);
  if (qv::Widget* name = w->getChild("name"); name && locked) {
    name->setText(std::to_string(rebirthsFor(level)) + "转解锁");
    name->setTextColour(qv::ColourValue::fromBytes(253, 250, 164));
  }
  if (qv::Widget* state = w->getChild("state")) {
    state->setVisible(!locked);
    state->setPicture(today().cleared == level ? "kjb_boss2.png" : "kjb_boss.png");
  }
}

void bossPageJY::onEntryTap(int i) {
  if (const int level = levelOf(i); MainPlayData::instance().getmetemLevel() < rebirthsFor(level))
    return TipController::instance().showTip(std::to_string(rebirthsFor(level)) + "转解锁");
  bossPageGR::onEntryTap(i);
}

void bossPageJY::changPageIndex(const PageRow& row) {
  bossPageGR::changPageIndex(row);
  // The base has already drawn slot 1 with the old flag; the select below draws the button again
  // with the flag down.
  waiting_ = false;
  // The level first selected, on its slot (the nearest slot when it is out of view).
  const int level = initialLevel(today(), MainPlayData::instance().getmetemLevel(), levels_);
  const int shown = static_cast<int>(entries().size());
  // With first_ at 4, level 5 lands on slot 2. An empty page selects 0, which hides the details.
  select(shown > 0 ? std::clamp(level - first_ + 1, 1, shown) : 0);
}

void bossPageJY::drawSelected() {
  // The base sets visibility and its own wording first; the lines below then replace the
  // condition, the cost and the button state.
  bossPageGR::drawSelected();
  const int slot = selected();
  const int level = selectedLevel();
  if (slot < 1 || slot > static_cast<int>(entries().size())) return;
  const Day d = today();
  MainPlayData& player = MainPlayData::instance();
  // The boss's reincarnation badge.
  if (qv::Widget* badge = widget("s_level")) {
    const int64_t rebirth =
        ConfigManager::getMonster(L(entries()[static_cast<size_t>(slot - 1)].bossId)).get("level_1").asInt(0);
    badge->setVisible(rebirth > 0);
    if (rebirth > 0) badge->setPicture(core::utility::fillPlaceholders("level_%szhuan.png", {std::to_string(rebirth)}));
  }
  const int64_t left = kDailyMax - d.used;
  if (qv::Widget* w = widget("needLevel"))
    w->setText("剩余次数：" + bossConst::coloured(std::to_string(std::max<int64_t>(left, 0)), left > 0));
  if (qv::Widget* w = widget("needValue")) {
    // The tokens the selected level's own map asks.
    const int64_t map = entries()[static_cast<size_t>(slot - 1)].mapId;
    const int64_t n = ConfigManager::getConfig("BossSpendTypeData", L(map)).get("spend_num").asInt();
    w->setVisible(true);
    w->setText("需要灭魔令：" + bossConst::coloured(std::to_string(n), player.getMMLCount() >= n));
  }
  if (qv::Widget* b = widget("gotoBtn")) {
    const std::string why = refusal(level, d, player.getmetemLevel(), bossController::now());
    b->setText(sweeps(level, d) ? "扫 荡" : "挑 战");
    // A day's limit or a wait hides the button and says why; a locked level keeps it to say so.
    const bool locked = why.find("转解锁") != std::string::npos;
    b->setVisible(why.empty() || locked);
    setWidgetEnabled(b, !waiting_);
    if (qv::Widget* w = widget("tips")) w->setText(why.empty() || locked ? "" : "<font align='center'>" + why + "</font>");
  }
}

void bossPageJY::challenge() {
  const int level = selectedLevel();
  if (level < 1 || waiting_) return;
  const Day d = today();
  if (const std::string why = refusal(level, d, MainPlayData::instance().getmetemLevel(), bossController::now()); !why.empty()) {
    TipController::instance().showTip(why);
    return;
  }
  // Raised before sending, so a second press returns at the top until an answer lowers it. The
  // sweep stays on the page and redraws to disable the button, while the entry closes the view.
  waiting_ = true;
  if (sweeps(level, d)) {
    core::Network::instance().sendMsg("saodang_personalExpBoss", {L(level)});
    drawSelected();
    return;
  }
  core::Network::instance().sendMsg("enter_personal_exp_boss_map", {});
  bossController::closeView();
}

}  // namespace game
