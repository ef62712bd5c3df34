/*
 * Shows what a boss map asks for entry and lets the enter button through when the stored verdict
 * has no objection. Data runs one way: update finds the NPC's map, termsOf reads its demands,
 * judge weighs them against the player, and the result lands in refusal_, buyItem_ and the
 * widgets. The temple NPC departs from this, with a floor list in place of the condition line and
 * a refusal based on cost alone. The enter method reads refusal_ without recomputing it, so update
 * must run whenever the held item count changes.
 */
#include "qvgame/boss/view/bossEnterView.h"

#include <algorithm>
#include <cstdlib>

#include "config/ItemData.h"
#include "config/TaskDungeonBossData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "core/managers/ConfigManager.h"
#include "core/utils/Color.h"
#include "platform/qv/RichMarkup.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/boss/constData/bossConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/ItemTiles.h"
#include "qvgame/yabiao/yabiaoController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.boss.view.bossEnterView", bossEnterView);
CLIENT_REGISTER_UI("bossEnterView", {.filename = "qvgame.boss.view.bossEnterView", .ctrl = "bossController"});

namespace {
using core::Value;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
constexpr const char* kBindGoldName = "绑定元宝";
int64_t number(const Value& v) { return v.isNumber() ? v.asInt() : std::atoll(v.toText().c_str()); }
int64_t qualityOf(int64_t itemType) {
  const Value cfg = ConfigManager::getItemData(L(itemType));
  return std::clamp<int64_t>(cfg.isTable() ? cfg.get("name_color").asInt(1) : 1, 1, 7);
}
// Vertical distance between neighbouring floor rows, in the skin's units.
constexpr float kFloorStep = 19;
}  // namespace

void bossEnterView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/bossEnterView.ui");  // titled with the boss map's name
  v.setTyped("EVENT_BINDINGS",
             ViewBindings{{"btnClose", [](BaseView& view, const qv::EventArgs&) { view.close(); }},
                          {"enterBtn", [](BaseView& view, const qv::EventArgs&) { static_cast<bossEnterView&>(view).enter(); }},
                          {"buyBtn", [](BaseView& view, const qv::EventArgs&) {
                             auto& self = static_cast<bossEnterView&>(view);
                             if (self.buyItem() > 0) TipController::instance().showQuickBuyTips(self.buyItem());
                           }}});
}

void bossEnterView::active(const ViewArgs& args) {
  BaseEnterView::active(args);
  setTitle("官  职");  // the class title, until the NPC names the place
  addGlobalEventHandler(core::Event::ItemCountChange, [this](const Value& e) { onItemCount(e); });
  // A map entered (by this window's event or otherwise) ends the window.
  addGlobalEventHandler(core::Event::EnterGameEnd, [this](const Value&) { close(); });
  if (!args.empty()) update(args[0].asInt());
}

// A BossData row takes precedence; a map without one is looked up among the dungeon maps, which
// supply no bound gold or free VIP level here, so those two keep their defaults.
bossEnterView::Terms bossEnterView::termsOf(int64_t mapId) {
  Terms t;
  const Value boss = ConfigManager::getConfig("BossData", L(mapId));
  if (boss.isTable()) {
    t.item = boss.get("req_itemtype").asInt();
    t.count = boss.get("req_itemtype_num").asInt();
    t.bindGold = boss.get("bind_gold").asInt();
    t.freeVip = boss.get("free_vip_level").asInt();
    t.reqLevel = boss.get("req_level").asInt();
    t.times = boss.get("times").asInt();
    return t;
  }
  const Value fb = ConfigManager::getFbMapData(L(mapId));
  t.item = fb.get("req_item").asInt();
  t.count = fb.get("req_numbers").asInt();
  t.reqLevel = fb.get("req_level").asInt();
  t.times = fb.get("times").asInt();
  return t;
}

// Works on its arguments alone, so the caller must fill held with the matching currency: bound
// gold when bindGold is positive, otherwise the count of the item.
bossEnterView::Verdict bossEnterView::judge(const Terms& t, const Player& p, const std::string& costName) {
  Verdict v;
  const int64_t need = t.bindGold > 0 ? t.bindGold : t.count;
  std::string amount = bossConst::coloured(std::to_string(p.held) + "/" + std::to_string(need), p.held >= need);
  std::string freeNote;
  const bool free = t.freeVip > 0 && p.vip >= t.freeVip;
  if (t.freeVip > 0) {
    freeNote = "(VIP" + std::to_string(t.freeVip) + "免费)";
    if (free) amount = "<font color='#00ea00'>免费</font>";
  }
  // Later checks overwrite this text, so a player short of both the cost and the level is told
  // about the level.
  if (p.held < need) v.refusal = costName + "不足";
  std::string level;
  // One number encodes two kinds of condition: from 1000 up, the thousands are reincarnations,
  // below that it is a plain level. So 9000 asks for 9 reincarnations, and 80 asks for level 80.
  if (const int64_t rebirths = t.reqLevel / 1000; rebirths > 0) {
    level = bossConst::coloured(std::to_string(rebirths) + "转", p.rebirths >= rebirths);
    if (p.rebirths < rebirths) v.refusal = "转生等级不足";
  } else {
    level = bossConst::coloured(std::to_string(t.reqLevel) + "级", p.level >= t.reqLevel);
    if (p.level < t.reqLevel) v.refusal = "等级不足";
  }
  v.line = need == 0 ? "需要等级：" + level + "<br/>剩余次数：0/" + std::to_string(t.times)
                     : "需要等级：" + level + "<br/>消耗" + costName + ":" + amount + freeNote;
  // Has to come after both checks, since it drops whichever refusal they left.
  if (free) v.refusal.clear();
  return v;
}

void bossEnterView::update(int64_t npcId) {
  npcId_ = npcId;
  const Value row = ConfigManager::getConfig("NpcBossConfig", L(npcId));
  setTitle(row.get("name").toText());
  if (qv::Widget* w = widget("s_dest")) w->setText(row.get("dest").toText());
  // Stored before placeButtons runs, because that method decides by the map id.
  mapId_ = number(row.get("mapId"));
  const Terms t = termsOf(mapId_);
  MainPlayData& me = MainPlayData::instance();
  Player p{me.getLevel(), me.getmetemLevel(), me.getVip(), 0};
  std::string costName;
  // Reset on each fill; it stays 0 for a bound gold cost or an item with no quick purchase entry,
  // which hides the buy button and makes onItemCount ignore events.
  buyItem_ = 0;
  // The cost's name in the colour of its quality.
  if (t.bindGold > 0) {
    p.held = static_cast<int64_t>(me.getBindGold());
    costName = core::Color::getItemNameTxt(Value(kBindGoldName), 5);
  } else {
    BagController* bag = BagController::instance();
    // No item asked, or no bag controller, counts as holding 0.
    p.held = t.item > 0 && bag ? bag->getItemCount(t.item) : 0;
    if (t.item > 0) {
      costName = core::Color::getItemNameTxt(Value(ConfigManager::getItemName(L(t.item))), qualityOf(t.item));
      if (ConfigManager::getQuickBuyItems(L(t.item)).isTable()) buyItem_ = t.item;
    }
  }
  const Verdict v = judge(t, p, costName);
  refusal_ = v.refusal;
  if (npcId == kTempleNpc) {
    // The temple's guard always offers its entry item; its floors take the
    // condition line's place, and only the cost refuses.
    buyItem_ = t.item;
    // The free entry is tested again because the verdict's refusal, which may speak of the level,
    // is replaced as a whole. Holding 1 of 2 refuses, unless the VIP level reaches freeVip.
    const bool free = t.freeVip > 0 && p.vip >= t.freeVip;
    refusal_ = p.held < (t.bindGold > 0 ? t.bindGold : t.count) && !free ? costName + "不足" : "";
    drawFloors(p.rebirths);
  } else if (qv::Widget* w = widget("s_limitDest")) {
    w->setText(v.line);
  }
  if (qv::Widget* b = widget("buyBtn")) b->setVisible(buyItem_ > 0);
  placeButtons();
  // The awards shown: the list of the player's profession.
  const Value items = row.get("item").get(me.job);
  for (int i = 1; i <= kAwards; ++i) {
    qv::Widget* tile = widget("item" + std::to_string(i));
    if (!tile) continue;
    const int64_t type = items.get(static_cast<int64_t>(i)).asInt();
    tile->setVisible(type > 0);
    ItemTiles::draw(tile, type > 0 ? Value::table({{"item_type", L(type)}}) : Value());
  }
}

// Takes the last threshold reached, so the table must ascend. With thresholds 0, 2 and 4, three
// reincarnations give floor 2; below the first threshold the answer is still floor 1.
int bossEnterView::templeFloor(int64_t rebirths) {
  const auto& floors = bossConst::ZS_NPC();
  int marked = 1;
  for (size_t i = 0; i < floors.size(); ++i)
    if (floors[i].threshold <= rebirths) marked = static_cast<int>(i) + 1;
  return marked;
}

void bossEnterView::drawFloors(int64_t rebirths) {
  qv::Widget* templ = widget("zsBase");
  if (!templ || !templ->getParentWidget()) return;
  // The template itself is never a row: it stays hidden and lends its look and position to the
  // clones.
  templ->setVisible(false);
  marked_ = templeFloor(rebirths);
  const auto& floors = bossConst::ZS_NPC();
  for (size_t i = 0; i < floors.size(); ++i) {
    const std::string name = "zs" + std::to_string(i + 1);
    // Rows are found by name on later fills, so a refresh recolours the existing ones instead of
    // stacking new clones on top.
    qv::Widget* row = templ->getParentWidget()->getChild(name);
    if (!row) {
      row = templ->clone(name);
      templ->getParentWidget()->addChildWidget(row);
      // Rows step away from the template's place by index: the first sits on it, the third has a y
      // smaller by 38.
      row->setPosition({templ->getPosition().x, templ->getPosition().y - kFloorStep * static_cast<float>(i)});
    }
    // The template was hidden before cloning, so a row has to be shown explicitly.
    row->setVisible(true);
    const bool on = static_cast<int>(i) + 1 == marked_;
    if (qv::Widget* dest = row->getChild("dest"))
      dest->setText(on ? "<font color='#00ff00'>" + floors[i].text + "</font>"
                       : "<font color='#a0a0a0'>" + floors[i].text + "</font>");
    if (qv::Widget* mark = row->getChild("mark")) mark->setVisible(on);
  }
}

void bossEnterView::placeButtons() {
  // The sweep serves the experience dungeon alone: elsewhere the sweep
  // button and its privilege badge go, and the enter button stands centred
  // between the two buttons' places in the skin, however often it is filled.
  if (mapId_ == kExpMap) return;
  qv::Widget* enterBtn = widget("enterBtn");
  qv::Widget* sweepBtn = widget("btn_saodang");
  if (sweepBtn) {
    sweepBtn->setVisible(false);
    sweepBtn->setTouchEnabled(false);
  }
  if (qv::Widget* w = widget("viptequan")) w->setVisible(false);
  if (!enterBtn || !sweepBtn) return;
  // The skin's places are remembered once, before the first move. With the buttons at x 100 and
  // 300 the enter button goes to 200; reading its position again on the next fill would push it to
  // 250.
  if (!buttonPlaces_) buttonPlaces_ = std::make_pair(enterBtn->getPosition(), sweepBtn->getPosition());
  const engine::Vec2 a = buttonPlaces_->first, b = buttonPlaces_->second;
  enterBtn->setPosition({(a.x + b.x) / 2, (a.y + b.y) / 2});
}

// Reruns the whole fill rather than patching the count, so the cost line, the refusal and the buy
// button change together.
void bossEnterView::onItemCount(const Value& e) {
  if (buyItem_ <= 0 || e.get("item_type").asInt() != buyItem_ ||
      e.get("package_type").asInt() != GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL)
    return;
  update(npcId_);
}

void bossEnterView::enter() {
  if (sent_) return;
  // An escorted cart keeps the player on the road.
  if (yabiaoController::isCarrigingCar() != 0) return TipController::instance().showTip("正在押镖中");
  if (!refusal_.empty()) {
    // The refusal names the cost in its colour; a tip shows its plain words.
    TipController::instance().showTip(qv::richMarkupPlainText(refusal_));
    return;
  }
  HudController* hud = HudController::instance();
  // Leaves sent_ false, so a press made while the HUD controller is absent does not block a later
  // one.
  if (!hud) return;
  // Marked before sending and closing, so another press meanwhile cannot send the dialogue event
  // twice.
  sent_ = true;
  hud->send_task_event(1);
  close();
}

}  // namespace game
