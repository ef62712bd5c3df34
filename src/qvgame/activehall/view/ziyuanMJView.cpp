/*
 * Shows four secret realms with their awards and decides for each whether the player can enter,
 * must recharge or has to wait. Opening the page fills awards and state, while a change of the
 * realm module redraws the state alone. updateTime works out the state from server day, level,
 * used entries and today's recharge, and leaves its verdict on the button as the parameter envent.
 * onEnter reads that parameter, checks the level again and then hands the realm to the dungeon
 * controller.
 */
#include "qvgame/activehall/view/ziyuanMJView.h"

#include <string>

#include "config/TaskDungeonBossData.h"
#include "core/managers/ConfigManager.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/uiutil/AwardFormats.h"
#include "core/uiutil/Badges.h"
#include "core/utils/Common.h"
#include "qvgame/activehall/activehallController.h"
#include "qvgame/activehall/constData/activehallConst.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/redpaper/redpaperController.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.activehall.view.ziyuanMJView", ziyuanMJView);
CLIENT_REGISTER_UI("ziyuanMJView", {.filename = "qvgame.activehall.view.ziyuanMJView", .ctrl = "activehallController"});

namespace {
namespace C = activehallConst;
// Today's spent entries of realm i, stored in the module's data under the realm's own number.
int64_t used(int i) {
  return MainPlayData::instance()
      .getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_RESOURCE_SECRET)
      .get(static_cast<int64_t>(i))
      .asInt();
}
// The need is kept on the dungeon map, so the realm number is first turned into its map id. The
// value is compared raw with getAllLevel; levelText merely changes how it reads, 80 as 80级 and
// 3000 as 3转.
int64_t reqLevel(int i) { return ConfigManager::getFbMapData(core::Value(static_cast<long long>(C::miJinMapId(i)))).get("req_level").asInt(); }
// Rebirths for a level from 1000 on, plain levels below.
std::string levelText(int64_t req) { return req >= 1000 ? std::to_string(req / 1000) + "转" : std::to_string(req) + "级"; }
}  // namespace

// Looks up the mijin record by realm and then by job, and reads a list of {item, count} pairs
// counted from 1.
std::vector<ziyuanMJView::Award> ziyuanMJView::awardsOf(int realm, int64_t job) {
  std::vector<Award> out;
  const core::Value list = ConfigManager::getConfig("otherConfig", core::Value("mijin"))
                               .get(static_cast<int64_t>(realm))
                               .get(job);
  for (size_t k = 1; k <= list.size(); ++k) {
    const core::Value pair = list.get(static_cast<int64_t>(k));
    const int64_t item = pair.get(int64_t{1}).asInt();
    // A pair without a positive item is left out and the later ones move up, so showAwards fills
    // its slots without gaps.
    if (item > 0) out.push_back({item, pair.get(int64_t{2}).asInt()});
  }
  return out;
}

std::string ziyuanMJView::countText(int64_t count) {
  return count < 2 ? "" : core::AwardFormats::getFormatNum(static_cast<double>(count)).toText();
}

void ziyuanMJView::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ziyuanMJView.ui"); }

// One free entry while none is used, and one more with a recharge while at most one is used.
// Recharged, the count runs 2, 1, 0 for 0, 1 and 2 used entries; without a recharge it is 1 and
// then 0.
int64_t ziyuanMJView::entriesLeft(int64_t u, bool recharged) {
  return (u == 0 ? 1 : 0) + (recharged && u <= 1 ? 1 : 0);
}

void ziyuanMJView::ctor(const ViewOptions&) {
  for (int i = 1; i <= kRealms; ++i) {
    qv::Widget* entry = widget("entry" + std::to_string(i));
    if (!entry) continue;
    if (qv::Widget* name = entry->getChild("nameImg")) name->setPicture("zymj_name" + std::to_string(i) + ".png");
    if (qv::Widget* b = entry->getChild("enterBtn")) {
      b->setIntParam("index", i);
      bindEvent(b, "Clicked", [](BaseView& v, const qv::EventArgs& e) { static_cast<ziyuanMJView&>(v).onEnter(e); });
    }
    for (int k = 1; k <= kAwardSlots; ++k)
      if (qv::Widget* slot = entry->getChild("item" + std::to_string(k)))
        bindEvent(slot, "Clicked", [](BaseView&, const qv::EventArgs& e) {
          // showAwards writes 0 into slots without an award, and a press there does nothing.
          if (const int64_t item = e.sender->getIntParam("item_id"); item > 0) TipController::instance().showItemTips(item);
        });
  }
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const core::Value& e) {
    if (e.get("type").asInt() != GameConsts::MODULE_TYPE::MODULE_TYPE_RESOURCE_SECRET) return;
    // The event names the module and not the realm, so the four are redrawn together.
    for (int i = 1; i <= kRealms; ++i) updateTime(i);
  });
}

void ziyuanMJView::active(const ViewArgs&) {
  for (int i = 1; i <= kRealms; ++i) {
    showAwards(i);
    updateTime(i);
  }
}

void ziyuanMJView::showAwards(int i) {
  qv::Widget* entry = widget("entry" + std::to_string(i));
  if (!entry) return;
  const std::vector<Award> awards = awardsOf(i, MainPlayData::instance().job);
  for (int k = 1; k <= kAwardSlots; ++k) {
    qv::Widget* slot = entry->getChild("item" + std::to_string(k));
    if (!slot) continue;
    const bool shown = static_cast<size_t>(k) <= awards.size();
    slot->setVisible(shown);
    // The reset to 0 matters when a slot had an award before: its old item would otherwise stay on
    // the widget.
    slot->setIntParam("item_id", shown ? awards[static_cast<size_t>(k - 1)].item : 0);
    if (!shown) continue;
    const Award& a = awards[static_cast<size_t>(k - 1)];
    if (qv::Widget* icon = slot->getChild("icon")) core::AwardFormats::setItemIcon(icon, a.item);
    if (qv::Widget* count = slot->getChild("count")) count->setText(countText(a.count));
  }
}

void ziyuanMJView::updateTime(int i) {
  qv::Widget* entry = widget("entry" + std::to_string(i));
  if (!entry) return;
  qv::Widget* btn = entry->getChild("enterBtn");
  qv::Widget* caption = entry->getChild("btnName");
  qv::Widget* dest = entry->getChild("dest");
  qv::Widget* limite = entry->getChild("limite");
  qv::Widget* time = entry->getChild("time");
  // The parts are checked together before anything is touched, so an incomplete entry is never
  // half redrawn.
  if (!btn || !caption || !dest || !limite || !time) return;
  // Back to the plain enterable look, because an earlier pass may have disabled the button,
  // changed its caption or set envent. The cases below change just what differs.
  setWidgetEnabled(btn, true);
  caption->setPicture("zymj_btnName1.png");
  btn->setIntParam("envent", 0);
  const int64_t day = GameData::instance().getServerStartDay();
  // The open day is tested before the level, so a closed realm shows its waiting time even to a
  // player of too low a level. Opening on day 5 with the server on day 3 puts 2 into the text.
  if (C::miJinOpenDay(i) > day) {
    core::Badges::removeFlashEffect(btn);
    setWidgetEnabled(btn, false);
    dest->setText(core::Common::lang(80, C::miJinOpenDay(i) - day));
    limite->setText("");
    time->setText("");
    return;
  }
  const int64_t req = reqLevel(i);
  // The button stays enabled here on purpose of the press: onEnter then answers with the level
  // needed.
  if (MainPlayData::instance().getAllLevel() < req) {
    core::Badges::removeFlashEffect(btn);
    limite->setText("<font align = 'center'>进入等级：<font color='#ff0000'>" + levelText(req) + "</font></font>");
    dest->setText("");
    time->setText("");
    return;
  }
  // Removed on every pass and added again below if still due, so the pulse does not outlast its
  // reason.
  core::Badges::removeFlashEffect(btn);
  limite->setText("");
  dest->setText("");
  const int64_t u = used(i);
  const bool recharged = todayRecharge() > 0;
  // The free entry is gone and a recharge would give another: envent 1 makes onEnter show the
  // recharge tip instead of entering. After a recharge the same count of 1 skips this branch and
  // can reach the pulse below.
  if (u == 1 && !recharged) {
    dest->setText(core::Common::lang(77));
    caption->setPicture("zymj_btnName2.png");
    btn->setIntParam("envent", 1);
  } else if (u == 2) {
    // The button stays enabled with envent 0, so a press follows the ordinary way through onEnter,
    // although entriesLeft gives 0.
    dest->setText(core::Common::lang(78));
    caption->setPicture("zymj_btnName3.png");
  } else if (u >= 3) {
    setWidgetEnabled(btn, false);
    dest->setText(core::Common::lang(79));
  } else if (activehallController::mijinEntryWaits(i)) {
    core::Badges::addFlashEffect(btn);
  }
  const int64_t left = entriesLeft(u, recharged);
  time->setText("今日剩余次数：" + std::to_string(left));
  core::AwardFormats::setTextColor(time, left > 0);
}

void ziyuanMJView::onEnter(const qv::EventArgs& e) {
  const int i = e.sender->getIntParam("index");
  if (i < 1 || i > kRealms) return;
  // Comes before the level check, which updateTime had already passed when it set this mark.
  if (e.sender->getIntParam("envent") == 1) {
    TipController::instance().showCZTips();
    return;
  }
  const int64_t req = reqLevel(i);
  // Also the answer for realms that updateTime drew as too high, since their buttons can still be
  // pressed.
  if (MainPlayData::instance().getAllLevel() < req) {
    TipController::instance().showTip(levelText(req) + "开启");
    return;
  }
  if (auto* fb = fubenController::instance()) fb->enterResourceSecretArea(i);
  core::UI::instance().close(C::kWindow);
}

}  // namespace game
