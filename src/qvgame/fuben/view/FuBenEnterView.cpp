/*
 * Drives one window in two modes, told apart by dungeon_. For an NPC, update fills the widgets
 * once from the config row; for a dungeon, ShowFuben stores the place and redraw works everything
 * out from it, again after each relevant event. Both leave level_ and enough_ behind for refusal,
 * which the enter press consults before it sends a request. A sweep takes its own path: level,
 * privilege, a confirm dialog, then a fresh count of the scrolls before fubenController is asked.
 */
#include "qvgame/fuben/view/FuBenEnterView.h"

#include <algorithm>

#include "config/ItemData.h"
#include "config/TaskDungeonBossData.h"
#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "core/managers/ConfigManager.h"
#include "core/uiutil/AwardFormats.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/fuben/view/mainFubenPanel.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/tequan/tequanController.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/task/taskController.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.fuben.view.FuBenEnterView", FuBenEnterView);
CLIENT_REGISTER_UI("FuBenEnterView", {.filename = "qvgame.fuben.view.FuBenEnterView", .ctrl = "fubenController",
                                      .order = core::UI_ORDER_FRAME});

namespace {
using core::Value;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
}  // namespace

void FuBenEnterView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/fubenView.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"btnClose", bind(&FuBenEnterView::onClose)},
                                            {"enterBtn", bind(&FuBenEnterView::onEnterPress)},
                                            {"buyBtn", bind(&FuBenEnterView::onBuyPress)},
                                            {"btn_saodang", bind(&FuBenEnterView::onSweepPress)}});
}

void FuBenEnterView::active(const ViewArgs& args) {
  BaseView::active(args);
  // Taken before update can move the button, because NPC mode computes the button's new place from
  // this x.
  if (qv::Widget* b = widget("enterBtn")) enterX_ = b->getPositionX();
  for (int i = 1; i <= kTiles; ++i)
    if (qv::Widget* tile = widget("award" + std::to_string(i)))
      bindEvent(tile, "Clicked", [i](BaseView& v, const qv::EventArgs&) { static_cast<FuBenEnterView&>(v).onTile(i); });
  // A dungeon shown redraws as its records, sweeps and entry items change.
  addGlobalEventHandler(core::Event::FuBenInfoChange, [this](const Value&) { redraw(); });
  // The event also reports other modules, so only a change of the sweep counts leads to a redraw.
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& e) {
    if (e.get("type").asInt() == GameConsts::MODULE_TYPE::MODULE_TYPE_SAO_DANG) redraw();
  });
  // Any item's change counts, which keeps enough_ current after the entry item is bought with the
  // window open.
  addGlobalEventHandler(core::Event::ItemCountChange, [this](const Value&) { redraw(); });
  // Arriving in a map (the dungeon entered, or anywhere else) ends the window.
  addGlobalEventHandler(core::Event::EnterGameEnd, [this](const Value&) { close(); });
  // Opened without arguments, the window keeps its blank state until update or ShowFuben is
  // called.
  if (!args.empty()) update(args[0].asInt());
}

// Fills the award tiles by place and hides those without a prize. The item ids go to prizes_ in
// the same order, which is how onTile turns a tile back into an item. With more than kTiles prizes
// the rest stay in prizes_ but have no tile.
void FuBenEnterView::showTiles(const std::vector<std::pair<int64_t, int64_t>>& prizes, bool counts) {
  prizes_.clear();
  for (const auto& p : prizes) prizes_.push_back(p.first);
  for (int i = 1; i <= kTiles; ++i) {
    qv::Widget* tile = widget("award" + std::to_string(i));
    if (!tile) continue;
    const auto place = static_cast<size_t>(i - 1);
    tile->setVisible(place < prizes.size());
    if (place >= prizes.size()) continue;
    tile->setPicture(core::AwardFormats::getAwardIcon({prizes[place].first, prizes[place].first, 1}).value_or(""));
    // The empty text wipes a number that an earlier dungeon may have left on the tile.
    if (qv::Widget* n = tile->getChild("num")) n->setText(counts ? std::to_string(prizes[place].second) : "");
  }
}

// Leaves dungeon mode, so redraw and the sweep and buy presses do nothing until ShowFuben is
// called. No entry item is asked here, hence enough_ is true and refusal can only name the escort
// or the level.
void FuBenEnterView::update(int64_t npcId) {
  dungeon_ = false;
  npcId_ = npcId;
  const Value row = ConfigManager::getConfig("NpcActivityConfig", L(npcId));
  level_ = row.get("level").asInt();
  enough_ = true;
  std::vector<std::pair<int64_t, int64_t>> prizes;
  const Value items = row.get("item");
  // The config list is indexed from 1 to its size inclusive. The count of 1 is a filler, as
  // showTiles is told not to draw counts.
  for (size_t i = 1; i <= items.size(); ++i) prizes.emplace_back(items.get(static_cast<int64_t>(i)).asInt(), 1);
  showTiles(prizes, false);
  if (qv::Widget* t = widget("title")) t->setText(row.get("title").toText());
  if (qv::Widget* d = widget("dest")) d->setText(row.get("dest").toText());
  // An NPC's activity has no buying and no sweeping; the entry stands in the middle.
  for (const char* name : {"buyBtn", "btn_saodang", "txt_tequan", "img_sale"})
    if (qv::Widget* b = widget(name)) b->setVisible(false);
  if (qv::Widget* sweep = widget("btn_saodang")) setWidgetEnabled(sweep, false);
  // With the entry at x 100 and the sweep at 300 the button goes to 200. Starting from enterX_ and
  // not from the current x keeps it at 200 when update runs again.
  if (qv::Widget* b = widget("enterBtn")) {
    setWidgetEnabled(b, true);
    // The entry stands between its own place and the sweep's.
    if (qv::Widget* sweep = widget("btn_saodang"))
      b->setPosition({(enterX_ + sweep->getPositionX()) / 2, b->getPositionY()});
  }
}

// The place is not checked here: redraw returns early on one outside the list, and the widgets
// then keep what they showed.
void FuBenEnterView::ShowFuben(int index) {
  dungeon_ = true;
  index_ = index;
  redraw();
}

void FuBenEnterView::redraw() {
  // The handlers set in active fire in NPC mode too; without this test an item change could draw a
  // dungeon over the activity shown.
  if (!dungeon_) return;
  const std::vector<int64_t> maps = fubenController::daily().maps(1);
  // Places count from 1, so place 1 reads maps[0]. The list is fetched on each redraw, and the
  // place may no longer fit it.
  if (index_ < 1 || static_cast<size_t>(index_) > maps.size()) return;
  mapId_ = maps[static_cast<size_t>(index_) - 1];
  const Value row = ConfigManager::getFbMapData(L(mapId_));
  MainPlayData& me = MainPlayData::instance();
  level_ = row.get("req_level").asInt();
  item_ = row.get("req_item").asInt();
  need_ = row.get("req_numbers").asInt();
  std::vector<std::pair<int64_t, int64_t>> prizes;
  // Rewards of one item type are added up into a single tile, in order of first appearance: 5 of
  // A, 2 of B and 3 of A become A 8, B 2.
  for (const auto& e : mainFubenPanel::rewardOf(row.get("taskid").asInt(), me.getAllLevel())) {
    auto same = std::find_if(prizes.begin(), prizes.end(), [&](const auto& p) { return p.first == e.item_type; });
    if (same != prizes.end()) same->second += static_cast<int64_t>(e.count);
    else prizes.emplace_back(e.item_type, static_cast<int64_t>(e.count));
  }
  showTiles(prizes, true);
  // The entries a day with the VIP's extra, less those used today.
  const int64_t total = row.get("times").asInt() + fubenController::daily().vipExtra("cailiaofb_times");
  fubenController* fb = fubenController::instance();
  const auto rec = fb ? fb->model().record(mapId_) : std::nullopt;
  // A dungeon without a record has used nothing. The floor at 0 keeps a total of 3 with 5 used
  // from showing as -2.
  left_ = std::max<int64_t>(0, total - (rec ? rec->times : 0));
  // Without an entry item or a bag controller the count is 0, so a dungeon that asks for items
  // then counts as not affordable.
  const int64_t held = item_ > 0 && BagController::instance() ? BagController::instance()->getItemCount(item_) : 0;
  // A need of 0 or less means the entry is free.
  enough_ = need_ <= 0 || held >= need_;
  const std::string named = item_ > 0 ? ConfigManager::getItemName(L(item_)) : std::string();
  const std::string itemName = named.empty() ? "副本卷轴" : named;
  auto coloured = [](const std::string& t, bool ok) { return core::AwardFormats::setTextColorExp(t, ok).value_or(t); };
  // The time limit is in whole minutes, rounded down: 150 seconds shows 2.
  std::string text = "剩余进入次数：" + coloured(std::to_string(left_) + "/" + std::to_string(total), left_ > 0) +
                     "<br/>通关限制时间：<font color='#00ff00'>" + std::to_string(row.get("secs").asInt() / 60) +
                     "分钟</font><br/>消耗" + itemName + "：";
  if (need_ > 0) text += coloured(std::to_string(held) + "/" + std::to_string(need_), enough_);
  if (qv::Widget* d = widget("dest")) d->setText(text);
  if (qv::Widget* t = widget("title")) t->setText(row.get("map_name").toText());
  // Sweeps done today open the way again.
  const int64_t swept = me.getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_SAO_DANG).get(mapId_).asInt();
  if (qv::Widget* b = widget("buyBtn")) b->setVisible(true);
  if (qv::Widget* b = widget("btn_saodang")) {
    b->setVisible(true);
    // The sweep and enter buttons follow the same rule: 0 entries left with 2 sweeps done leaves
    // both usable, 0 and 0 turns both off.
    setWidgetEnabled(b, left_ > 0 || swept > 0);
  }
  if (qv::Widget* b = widget("enterBtn")) setWidgetEnabled(b, left_ > 0 || swept > 0);
  // After a sweep of the day the discount shows (and stays while the window is
  // open); the privilege line says whether the diamonds pay a paid sweep.
  if (swept > 0) saleShown_ = true;
  if (qv::Widget* s = widget("img_sale")) s->setVisible(saleShown_);
  if (qv::Widget* t = widget("txt_tequan")) {
    t->setVisible(true);
    t->setText(coloured("特权扫荡：" + std::to_string(kSweepDiamonds) + "钻石", me.getGold() >= static_cast<double>(kSweepDiamonds)));
  }
}

// The first reason found wins: escort, then level, then materials. Entries left are not looked at
// here; redraw covers them through the state of the enter button.
std::string FuBenEnterView::refusal() const {
  if (fubenController::escorting()()) return "正在押镖中";
  // A dungeon asks the combined level (reincarnations x 1000 + level), an NPC's activity the level.
  const MainPlayData& me = MainPlayData::instance();
  // Meeting the level exactly is enough. A character with 1 reincarnation and level 50 counts as
  // 1050 for a dungeon but as 50 for an NPC's activity.
  if (level_ > (dungeon_ ? me.getAllLevel() : me.getLevel())) return "等级不足";
  if (!enough_) return "材料不足";
  return {};
}

void FuBenEnterView::onEnterPress(const qv::EventArgs&) {
  if (const std::string why = refusal(); !why.empty()) {
    TipController::instance().showTip(why);
    // Matches the very text refusal returns, so rewording it there without changing it here would
    // lose the purchase prompt. Only dungeon mode gets this far, since update sets enough_ to
    // true.
    if (why == "材料不足") TipController::instance().showQuickBuyTips(item_, static_cast<int>(need_));
    return;
  }
  // One press, one request: the dungeon's own event, or the NPC's first offer; the window closes.
  if (HudController* hud = HudController::instance()) {
    if (dungeon_) hud->sendTaskEventByMapId(mapId_);
    else hud->send_task_event(1);
  }
  close();
}

void FuBenEnterView::onBuyPress(const qv::EventArgs&) {
  // Offers the full count of one entry whatever is already held, and at least 1 when the dungeon
  // asks for none.
  if (dungeon_ && item_ > 0) TipController::instance().showQuickBuyTips(item_, static_cast<int>(std::max<int64_t>(1, need_)));
}

// getTheStage picks the index of the current row among the task's rows, and the price is read from
// that row. The list window takes its price from its clock task's row instead.
int64_t FuBenEnterView::sweepPrice(int64_t taskId) {
  const Value rows = ConfigManager::getTaskStepData(2).get(taskId);
  return rows.get(taskController::getTheStage(rows).index).get("gold").asInt();
}

// Shared with the list window's sweep. On false the prompt is already on screen, so a caller only
// has to return.
bool FuBenEnterView::askSweepPrivilege() {
  if (tequanController::isHasTequan(kSweepPrivilege)) return true;
  TipController::instance().showCZTips({"<font align='center'>成为特权会员<br/>享受一键扫荡，任务轻松做！</font>",
                                        "tequan_buyBtnName.png",
                                        [] { TransportUtil::instance().split_event_by_str("@use,3,1002,1"); }});
  return false;
}

void FuBenEnterView::onSweepPress(const qv::EventArgs&) {
  if (!dungeon_) return;
  auto& tips = TipController::instance();
  // Checked here as well as in refusal, because the sweep button's state depends on entries and
  // sweeps, not on the level.
  if (level_ > MainPlayData::instance().getAllLevel()) return tips.showTip("等级不足");
  if (!askSweepPrivilege()) return;
  const int64_t scroll = BagConst::BAG_ITEM_TYPE_ID_FBJUANZHOU;
  BagController* bag = BagController::instance();
  // The entry items held against the count one entry takes.
  const int64_t held = bag && item_ > 0 ? bag->getItemCount(item_) : 0;
  auto coloured = [](const std::string& t, bool ok) { return core::AwardFormats::setTextColorExp(t, ok).value_or(t); };
  std::string text;
  if (need_ > 0) text = "消耗副本卷轴:" + coloured(std::to_string(held) + "/" + std::to_string(need_), held >= need_) + "<br/>";
  // One sweep costs the dungeon task's current grade price.
  const int64_t price = sweepPrice(ConfigManager::getFbMapData(L(mapId_)).get("taskid").asInt());
  const auto gold = static_cast<int64_t>(MainPlayData::instance().getGold());
  text += "消耗钻石数量：" + coloured(std::to_string(gold) + "/" + std::to_string(price), gold >= price);
  // The callback gets copies and not this, so it does not depend on the window, which EnterGameEnd
  // may close while the dialog is open.
  const int64_t map = mapId_, need = need_;
  tips.showConfirm("提示", text, "确定", "取消", [map, need, scroll] {
    BagController* b = BagController::instance();
    // Counted again on confirming, since the bag may have changed since the text was built. With 1
    // held of 3 needed, a purchase of 2 is offered and no sweep is sent.
    const int64_t have = b ? b->getItemCount(scroll) : 0;
    if (have < need) return TipController::instance().showQuickBuyTips(scroll, static_cast<int>(need - have));
    if (fubenController* fb = fubenController::instance()) fb->sweep(fubenController::kSweepEntry, {map}, {1});
  }, nullptr);
}

void FuBenEnterView::onTile(int tile) {
  // Tiles count from 1. With two prizes, tile 3 has no entry in prizes_ and the tap is ignored.
  if (tile < 1 || static_cast<size_t>(tile) > prizes_.size()) return;
  const int64_t item = prizes_[static_cast<size_t>(tile - 1)];
  TipController::instance().showAwardTips({item, item, 1});
}

}  // namespace game
