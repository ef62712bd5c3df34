/*
 * Draws the tower window from three sources: the player's module record, the MonsterTowerData
 * table and the tower ranking held by RankController. Opening it registers two event handlers,
 * binds two badges and sends the queries; the answers come back as events, which redraw either the
 * floor part or the ranking rows. The view has no fields of its own, so the click handlers read
 * the record afresh each time. Closing it releases the badges and takes the lottery window along.
 */
#include "qvgame/tower/view/fubenTTTView.h"

#include "config/ItemData.h"
#include "config/WorldData.h"
#include "core/UI.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/RedDot/RedDotManager.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/base/EventBus.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/rank/RankController.h"
#include "qvgame/rank/constData/RankConst.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/wanfa/wanfaController.h"
#include "qvgame/tower/TowerRules.h"
#include "qvgame/viewBase/ItemTiles.h"
#include "qvgame/yabiao/yabiaoController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.tower.view.fubenTTTView", fubenTTTView);
// mainTTTPanel closes this window by the name registered here, so the two strings must stay the
// same.
CLIENT_REGISTER_UI("fubenTTTView", {.filename = "qvgame.tower.view.fubenTTTView", .ctrl = "fubenController",
                                    .order = core::UI_ORDER_FRAME});

namespace {
using core::Value;
constexpr int64_t kTower = GameConsts::MODULE_TYPE::MODULE_TYPE_MONSTER_TOWER;
// An entry that is not in the record reads as 0, which the callers take as no floor cleared or no
// reward taken.
int64_t towerKey(int64_t key) { return MainPlayData::instance().getModuleData(kTower).get(key).asInt(0); }
constexpr int64_t kTowerRank = RankConst::RANK_TYPE::RANK_TYPE_MONSTER_TOWER;
constexpr size_t kRankRows = 3;
// The tower is as high as the table has rows, so adding a row also raises the limit that onEnter
// checks.
int64_t floorCount() { return static_cast<int64_t>(ConfigManager::getConfig("MonsterTowerData").size()); }
int64_t lotteryKey(int64_t key) {
  return MainPlayData::instance().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_GRUB_MONSTER_GAMBING).get(key).asInt(0);
}
constexpr int64_t kWheelBadge = 2021, kDayBadge = 2022;
}  // namespace

// The wheel's badge: draws left; the daily reward's: a floor cleared and the day's reward not taken.
CLIENT_RED_DOT_CHECK("checkTTTRed", [] { return tower::drawsLeft(towerKey(tower::KEY_HIGHEST), lotteryKey(tower::KEY_DRAWS_USED)) > 0; });
// This is the condition under which onDay sends its request: with highest 12 and claimed 0 the
// badge is lit and a click claims; with highest 0 it stays off.
CLIENT_RED_DOT_CHECK("checkTTTDay", [] { return towerKey(tower::KEY_HIGHEST) > 0 && towerKey(tower::KEY_DAY_CLAIMED) == 0; });

void fubenTTTView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/fubenTTTView.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"btnClose", bind(&fubenTTTView::onClose)},
                                            {"enterBtn", bind(&fubenTTTView::onEnter)},
                                            {"dayBtn", bind(&fubenTTTView::onDay)},
                                            {"wheelBtn", bind(&fubenTTTView::onWheel)},
                                            {"rankLink", bind(&fubenTTTView::onRank)}});
}

// The highest floor is tested first, so the claimed mark counts only once a floor is cleared: (0,
// 0) gives "每日奖励", (5, 0) gives "可领取" and (5, 1) gives "明天0点可领取".
std::string fubenTTTView::dayCaption(int64_t highest, int64_t claimed) {
  if (highest <= 0) return "每日奖励";
  return claimed == 0 ? "可领取" : "明天0点可领取";
}

void fubenTTTView::active(const ViewArgs& args) {
  BaseView::active(args);
  // Both handlers are registered before the queries below go out, so that an answer cannot arrive
  // unheard. The event names a module type, and changes of other modules are passed over.
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& e) {
    if (e.get("type").asInt() == kTower) updateViewData();
  });
  addGlobalEventHandler(core::Event::RankDataChange2, [this](const Value& e) {
    if (e.get("rank_type").asInt() == kTowerRank) updateRankRows();
  });
  if (qv::Widget* link = widget("rankLink")) link->setTouchEnabled(true);
  // Each binding here has its counterpart in deactive with the same badge id and widget; change
  // them in pairs.
  core::NodeBindRedDot(kWheelBadge, widget("wheelBtn"));
  core::NodeBindRedDot(kDayBadge, widget("dayBtn"));
  // Nothing of the floor is drawn before the record arrives.
  core::Network::instance().sendMsg("query_module_info", {Value(static_cast<long long>(kTower))});
  if (RankController* rank = RankController::instance()) {
    // Places 1 to 10 are asked for although only three rows stand here, because tttRankView shows
    // ten and sends no query itself.
    rank->query_rank_info(kTowerRank, 1, 10);
    rank->query_my_rank_info(kTowerRank);
  }
  // Shows at once whatever ranking is already held; RankDataChange2 draws the rows again when the
  // answer comes.
  updateRankRows();
}

void fubenTTTView::updateRankRows() {
  RankController* rank = RankController::instance();
  const RankList* rows = rank ? rank->getRankData(kTowerRank) : nullptr;
  for (size_t i = 0; i < kRankRows; ++i) {
    const std::string place = std::to_string(i + 1);
    if (qv::Widget* pic = widget("rankPic" + place)) pic->setPicture("rank_pm" + place + ".png");
    // A place the ranking does not hold keeps what its row shows.
    qv::Widget* w = widget("rank" + place);
    // The ranking may be absent, shorter than three places or hold an empty entry. The tests must
    // keep this order, as each one relies on those before it.
    if (!w || !rows || i >= rows->size() || !(*rows)[i]) continue;
    w->setText((*rows)[i]->name + "  " + tower::floorText((*rows)[i]->value));
  }
}

void fubenTTTView::onRank(const qv::EventArgs&) { fubenController::showTTTRank(); }

void fubenTTTView::deactive() {
  // The unbinding looks its widgets up by name, so it comes before the base class's own teardown.
  core::unBandRedDot(kWheelBadge, widget("wheelBtn"));
  core::unBandRedDot(kDayBadge, widget("dayBtn"));
  if (core::UI::instance().isOpened("TttTurntable")) core::UI::instance().close("TttTurntable");
  BaseView::deactive();
}

void fubenTTTView::updateViewData() {
  const int64_t highest = towerKey(tower::KEY_HIGHEST), n = floorCount();
  // The caption goes by the floors already cleared, the rest of this method by the next floor to
  // fight.
  if (qv::Widget* b = widget("dayBtn")) b->setText(dayCaption(highest, towerKey(tower::KEY_DAY_CLAIMED)));
  const int64_t next = tower::nextFloor(highest, n);
  const auto layers = tower::stageLayers(next);
  const int64_t layer = tower::convertTheShow(next).layer;
  // Widgets are numbered from 1 and the layers from 0, so "stage1" shows layers[0].
  for (size_t i = 0; i < layers.size(); ++i) {
    qv::Widget* row = widget("stage" + std::to_string(i + 1));
    if (!row) continue;
    row->setText("第" + std::to_string(layers[i]) + "层");
    // The top of the tower has a stage picture and a marker of its own.
    const bool top = layers[i] == tower::kTopLayer;
    if (qv::Widget* pic = row->getChild("pic")) pic->setPicture(top ? "a_ttt_tj.png" : "a_ttt_ceng.png");
    if (qv::Widget* mark = row->getChild("mark")) {
      mark->setPicture(top ? "a_ttt_tj_s.png" : "a_ttt_ceng_s.png");
      // Set both ways on each draw: the row marked for the previous floor must lose its mark when
      // the next floor lies on another layer.
      mark->setVisible(layers[i] == layer);
    }
  }
  const Value row = ConfigManager::getConfig("MonsterTowerData").get(next);
  // Both heaven labels show the next floor's heaven, the layer label its layer.
  const tower::FloorName name = tower::convertTheShow(next);
  for (const char* h : {"heavenTxt1", "heavenTxt2"})
    if (qv::Widget* t = widget(h)) t->setText(std::to_string(name.heaven));
  if (qv::Widget* t = widget("layerTxt")) t->setText(std::to_string(name.layer));
  if (qv::Widget* t = widget("powerTxt")) t->setText("推荐战斗力:" + std::to_string(row.get("damage").asInt()));
  const Value boss = ConfigManager::getMonster(row.get("monster_type"));
  if (qv::Widget* t = widget("bossTxt")) t->setText(boss.get("name").toText());
  // The floor boss's figure; the one shown before goes first.
  if (qv::Widget* m = widget("modelNode")) {
    // This method runs again with each change of the record, so without the removal the figures
    // would pile up in the node.
    m->removeChildByName("model");
    core::EffectShows::addModelInWidget(m, boss.get("look").asInt(), 0, -25);
  }
  // Bound ingots, bound coins, then the items; the first three are shown.
  const auto awards = floorAwards(row);
  // All three tiles are passed on each time. A floor with two rewards gives the third tile a
  // default Prize, instead of leaving the previous floor's reward in it.
  for (size_t i = 0; i < 3; ++i) {
    const tower::Prize a = i < awards.size() ? awards[i] : tower::Prize{};
    ItemTiles::drawAward(*this, widget("award" + std::to_string(i + 1)), a.item, a.count);
  }
}

// mainTTTPanel uses this too, so both places show a floor's rewards in the same order. A row with
// bind_gold 50, bind_money 0 and one item gives two prizes: the ingots, then the item.
std::vector<tower::Prize> fubenTTTView::floorAwards(const Value& row) {
  std::vector<tower::Prize> awards;
  if (const int64_t g = row.get("bind_gold").asInt(); g > 0) awards.push_back({kBoundIngotItem, g});
  if (const int64_t m = row.get("bind_money").asInt(); m > 0) awards.push_back({kBoundCoinItem, m});
  const Value items = row.get("itemtype"), nums = row.get("item_num");
  // Config lists count from 1. The shorter list ends the loop, so no item is taken without its
  // count.
  for (size_t i = 1; i <= nums.size() && i <= items.size(); ++i)
    awards.push_back({items.get(static_cast<int64_t>(i)).asInt(), nums.get(static_cast<int64_t>(i)).asInt()});
  return awards;
}

// Both refusals are decided here with a tip and no message. In a table of 100 floors, highest 99
// still enters and highest 100 is turned away.
void fubenTTTView::onEnter(const qv::EventArgs&) {
  auto& tips = TipController::instance();
  if (yabiaoController::isCarrigingCar() != 0) return tips.showTip("正在押镖中");
  if (towerKey(tower::KEY_HIGHEST) >= floorCount()) return tips.showTip("已通关最高层，无法继续挑战");
  core::Network::instance().sendMsg("userEnterTTT", {});
}

// The record decides between three outcomes: no floor cleared gives a tip, an untaken reward sends
// the request, a taken one opens the preview. The claimed mark is not set here; the caption
// changes when the updated record is announced.
void fubenTTTView::onDay(const qv::EventArgs&) {
  const int64_t highest = towerKey(tower::KEY_HIGHEST);
  auto& tips = TipController::instance();
  if (highest <= 0) return tips.showTip("通关任意层数,即可领取奖励");
  if (towerKey(tower::KEY_DAY_CLAIMED) == 0) return core::Network::instance().sendMsg("take_monster_tower_day_award", {});
  // Claimed: the preview of what the day's settlement gives.
  const Value row = ConfigManager::getConfig("MonsterTowerData").get(tower::nextFloor(highest, floorCount()));
  const Value items = row.get("award_item"), nums = row.get("award_item_num");
  Value awards = Value::array();
  for (size_t i = 1; i <= items.size() && i <= nums.size(); ++i)
    awards.push(Value::table({{"item_type", items.get(static_cast<int64_t>(i))}, {"item_num", nums.get(static_cast<int64_t>(i))}}));
  wanfaController::showJinjiAward(Value::table(
      {{"awards", awards},
       {"title", Value("ui/title/kuafu3V3TaskView.png")},
       {"dest", Value("<font color='#b99248'>您通天塔通关层数:<font color='#00ff00'>" + tower::floorText(highest) +
                      "</font><br/>奖励每晚0点结算时主界面领取奖励</font>")},
       {"get", Value(true)},
       {"type", Value(static_cast<long long>(4))}}));
}

void fubenTTTView::onWheel(const qv::EventArgs&) { core::UI::instance().open("TttTurntable"); }

}  // namespace game
