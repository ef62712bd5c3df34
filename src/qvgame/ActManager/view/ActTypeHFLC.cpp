/*
 * Both recharge group pages run on this code; the virtuals groups(), second() and eventId() select
 * what differs. A push is stored in mix_, and the first one after active() also builds the tabs
 * and selects a group, while later ones redraw the rows in place. selectPage and drawRows read
 * mix_ and group_, so both must be set before the rows are drawn. A row's button carries the day
 * and state it was drawn with into claim(), which jumps elsewhere, does nothing or sends the
 * request.
 */
#include "qvgame/ActManager/view/ActTypeHFLC.h"

#include "config/ItemData.h"
#include "core/UIDefine.h"
#include "core/net/Network.h"
#include "core/uiutil/Badges.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/LegendEquip/constData/LegendEquipConst.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/hud/TransportUtil.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/Clicks.h"
#include "platform/qv/NumberFont.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ActManager.view.ActTypeHFLC", ActTypeHFLC);
CLIENT_REGISTER_UI("ActTypeHFLC", {.filename = "qvgame.ActManager.view.ActTypeHFLC", .ctrl = "ActManagerController"});
CLIENT_REGISTER_VIEW("qvgame.ActManager.view.ActTypeHFLC2", ActTypeHFLC2);
CLIENT_REGISTER_UI("ActTypeHFLC2", {.filename = "qvgame.ActManager.view.ActTypeHFLC2", .ctrl = "ActManagerController"});

using core::Value;

namespace {
constexpr const char* kOff = "#917760";
constexpr const char* kOn = "#fddf98";
}  // namespace

int64_t ActTypeHFLC::eventId() const { return ActManagerConsts::HFHD_ACT_TYPE_MOUDEL_TYPE; }
int64_t ActTypeHFLC2::eventId() const { return ActManagerConsts::HFHD_ACT_TYPE_MODULE_TYPE5; }

// A record that is no table, or a hook that is missing, not a number or not positive, falls back
// to `own`.
int64_t ActTypeHFLC::claimEvent(const Value& record, int64_t own) {
  const Value hook = record.isTable() ? record.get("enoughEvent") : Value();
  return hook.isNumber() && hook.asInt() > 0 ? hook.asInt() : own;
}

// The day count is tested first, so a row that is not reached gives 0 whatever its flag. With r =
// 3, day 2 gives 1 while its flag is 0 and 2 afterwards, and day 5 gives 0.
int64_t ActTypeHFLC::rowState(int64_t r, int64_t d, int64_t flag) { return r < d ? 0 : flag == 0 ? 1 : 2; }

// Bit d - 1 stands for day d. With r = 3 and bits = 5 (binary 101), day 2 is unclaimed and the
// result is true; bits = 7 gives false. With r = 0 the loop does not run and there is no badge.
bool ActTypeHFLC::groupRed(int64_t r, int64_t bits) {
  for (int64_t d = 1; d <= std::min<int64_t>(r, 7); ++d)
    if (((bits >> (d - 1)) & 1) == 0) return true;
  return false;
}

void ActTypeHFLC::active(const ViewArgs& a) {
  BaseActView2::active(a);
  if (second()) {
    setViewType(3);
    setBasePic("ui/jpg/a_kfhd_ht_1.jpg");
  }
  // Each activation starts again at the first group, and clearing tabsBuilt_ makes the next push
  // rebuild the tabs.
  group_ = 1;
  tabsBuilt_ = false;
}

void ActTypeHFLC::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  mix_ = record;
  // Later pushes redraw the open group and keep the scroll position. The first push skips this,
  // because selectPage below draws the rows anyway.
  if (tabsBuilt_) drawRows(false);
  if (!tabsBuilt_) {
    tabsBuilt_ = true;
    for (int g = 1; g <= 4; ++g) {
      qv::Widget* rb = widget("rb" + std::to_string(g));
      if (!rb) continue;
      // A tab beyond groups(), or one without a showDatas entry, is hidden and gets no click
      // handler.
      const Value show = g <= groups() ? record.get("showDatas").get(int64_t{g}) : Value();
      rb->setVisible(show.isTable());
      if (!show.isTable()) continue;
      // The label must be stored before paintTab, which builds its text from labels_.
      labels_[g] = std::to_string(show.get("need").asInt(0)) + (second() ? "元累充" : "元");
      paintTab(g, false);
      onClick<ActTypeHFLC>(*this, rb, [g](ActTypeHFLC& v) { v.selectPage(g); });
    }
    // selectPage returns at once when the group is already current. Setting group_ to 0 first lets
    // the initial selection through, so the tab is painted and the rows are drawn.
    const int keep = group_;
    group_ = 0;
    selectPage(keep);
  }
  if (!second())
    if (qv::Widget* w = widget("rechargeLab")) w->setText("今日累计充值:" + std::to_string(record.get("rechargeNum").asInt(0)) + "元");
  // One table holds two values per group: key g is the number of recharge days and key g + 10 the
  // claimed bits, so group 2 uses keys 2 and 12. The rows read rechargeDays and getTabs instead,
  // so a change to the record has to cover both.
  const Value m = record.get("moudleData");
  for (int g = 1; g <= groups(); ++g)
    if (qv::Widget* rb = widget("rb" + std::to_string(g)))
      if (qv::Widget* red = rb->getChild("red")) red->setVisible(groupRed(m.get(int64_t{g}).asInt(0), m.get(int64_t{g + 10}).asInt(0)));
}

void ActTypeHFLC::selectPage(int g) {
  if (g == group_ || g < 1 || g > groups()) return;
  // The old tab is repainted while group_ still names it; group_ then changes before drawRows,
  // which reads it to choose the rows.
  paintTab(group_, false);
  paintTab(g, true);
  group_ = g;
  if (!second()) {
    // The group's title picture and its showcase prize.
    if (qv::Widget* zi = widget("ziImg")) zi->setPicture("ui/thirdMeg/hflcZi" + std::to_string(g) + ".png");
    const Value show = mix_.get("showDatas").get(int64_t{g});
    if (qv::Widget* tile = widget("awardItem")) {
      const int64_t item = show.get("item_type").asInt(0);
      tile->setVisible(item > 0);
      if (item > 0) set_item_view(tile, item, show.get("item_num").asNumber(1), true);
    }
  }
  drawRows(true);
}

void ActTypeHFLC::cutDownTime() {
  if (second()) return BaseActView2::cutDownTime();
  ActManagerController* mgr = ActManagerController::instance();
  // This can be called before a record has come, so it needs a live page, a stored record and a
  // known activity.
  if (isnil() || !mix_.isTable() || !mgr || actType == 0) return;
  if (qv::Widget* t = widget("timeDesc")) t->setText(mgr->getActOpenTime(actType, mgr->getCurSelectIndex(actType)).second);
}

void ActTypeHFLC::paintTab(int g, bool selected) {
  if (qv::Widget* rb = widget("rb" + std::to_string(g)))
    if (qv::Widget* lab = rb->getChild("lab"))
      lab->setText(std::string("<font color='") + (selected ? kOn : kOff) + "'>" + labels_[g] + "</font>");
}

// Clears the list and clones one template per config row. Without the list or its template nothing
// is touched.
void ActTypeHFLC::drawRows(bool toTop) {
  auto* list = dynamic_cast<qv::ListView*>(widget("stage_list"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  if (!templ) return;
  // Read before the rows are removed, so a push can put the player back at the same place at the
  // end.
  const float kept = list->getScrollOffset();
  list->removeAllItems();
  const Value rows = mix_.get("configs").get(int64_t{group_});
  const Value flags = mix_.get("getTabs").get(int64_t{group_});
  const int64_t r = mix_.get("rechargeDays").get(int64_t{group_}).asInt(0);
  const int64_t need = mix_.get("showDatas").get(int64_t{group_}).get("need").asInt(0);
  for (int64_t i = 1; rows.isTable() && i <= static_cast<int64_t>(rows.size()); ++i) {
    const Value row = rows.get(i);
    // The claim flags are keyed by the row id, not by the day or the position. Ids run in sevens:
    // 9 is day 2 and 14 is day 7.
    const int64_t id = row.get("module_type_id").asInt(), d = dayOf(id);
    const int64_t state = rowState(r, d, flags.get(id).asInt(0));
    qv::Widget* w = templ->clone("row" + std::to_string(i));
    w->setVisible(true);
    if (qv::Widget* des = w->getChild("des")) des->setText("累计" + std::to_string(d) + "天充值");
    if (qv::Widget* n = w->getChild("needNum")) qv::setNumberText(n, qv::numberfont::kRecharge, std::to_string(need) + "y");
    if (qv::Widget* n = w->getChild("numDes"))
      n->setText(second() ? std::string("<font color='") + (r >= d ? "#00ff00" : "#ff0000") + "'>(" + std::to_string(r) + "/" +
                                std::to_string(d) + ")</font>"
                          : "");
    // Six prize tiles; hot-blood legend gear as the player's own variant.
    const Value ids = row.get("prize_item"), nums = row.get("prize_num");
    for (int64_t k = 1; k <= 6; ++k) {
      qv::Widget* tile = w->getChild("item_base_" + std::to_string(k));
      if (!tile) continue;
      int64_t item = ids.isTable() ? ids.get(k).asInt(0) : 0;
      if (item > 0 && BagController::get_sz_type(item) == LegendEquipConst::LEGEND_EQUIP_TYPE_RX) item = BagController::getMainPlayerEquip(item);
      tile->setVisible(item > 0);
      if (item > 0) set_item_view(tile, item, nums.get(k).asNumber(1));
    }
    if (qv::Widget* items = w->getChild("items")) {
      std::string text;
      for (int64_t k = 1; ids.isTable() && k <= std::min<int64_t>(6, static_cast<int64_t>(ids.size())); ++k)
        text += (text.empty() ? "" : "  ") + ConfigManager::getItemName(ids.get(k)) + " x" + std::to_string(nums.get(k).asInt(1));
      items->setText(text);
    }
    if (qv::Widget* b = w->getChild("btn_lq")) {
      // Indexed by the result of rowState, so the order of the labels has to follow its 0, 1, 2.
      static const char* kLabel[] = {"前往充值", "领取奖励", "已领取"};
      b->setText(kLabel[state]);
      b->setTouchEnabled(state != 2);
      b->setGrey(state == 2);
      core::Badges::removeFlashEffect(b);
      if (state == 1) core::Badges::addFlashEffect(b);
      b->setIntParam("module_index", d);
      b->setIntParam("state", state);
      onClick<ActTypeHFLC>(*this, b, [d, state](ActTypeHFLC& v) { v.claim(d, state); });
    }
    list->pushBackCustomItem(w);
  }
  list->jumpToOffset(toTop ? 0.f : kept);
}

void ActTypeHFLC::claim(int64_t day, int64_t state) {
  if (state == 0) return TransportUtil::instance().split_event_by_str("@use,3,1002,0");
  if (state == 2) return;
  // A full bag stops the claim here with a tip, before a request is sent.
  if (BagController::pakageIsFull()) return TipController::instance().showTip("你背包已满，请整理");
  ActManagerController* mgr = ActManagerController::instance();
  const int64_t module = mgr ? mgr->getCurMoudleIndex() : 0;
  // The group goes as the index and the day as text in the last argument.
  core::Network::instance().sendMsg(std::string_view("executeSpecialEvent"),
                                    {Value(claimEvent(mix_, eventId())), Value(module), Value(int64_t{group_}), Value(std::to_string(day))});
}

}  // namespace game
