#include "qvgame/boss/view/bossEnterView.h"

#include <cstdlib>

#include "config/ItemData.h"
#include "config/TaskDungeonBossData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "core/managers/ConfigManager.h"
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
  setTitle("首  领");  // until the NPC names the place
  addGlobalEventHandler(core::Event::ItemCountChange, [this](const Value& e) { onItemCount(e); });
  // A map entered (by this window's event or otherwise) ends the window.
  addGlobalEventHandler(core::Event::EnterGameEnd, [this](const Value&) { close(); });
  if (!args.empty()) update(args[0].asInt());
}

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
  if (p.held < need) v.refusal = costName + "不足";
  std::string level;
  if (const int64_t rebirths = t.reqLevel / 1000; rebirths > 0) {
    level = bossConst::coloured(std::to_string(rebirths) + "转", p.rebirths >= rebirths);
    if (p.rebirths < rebirths) v.refusal = "转生等级不足";
  } else {
    level = bossConst::coloured(std::to_string(t.reqLevel) + "级", p.level >= t.reqLevel);
    if (p.level < t.reqLevel) v.refusal = "等级不足";
  }
  v.line = need == 0 ? "需要等级：" + level + "<br/>剩余次数：0/" + std::to_string(t.times)
                     : "需要等级：" + level + "<br/>消耗" + costName + ":" + amount + freeNote;
  if (free) v.refusal.clear();
  return v;
}

void bossEnterView::update(int64_t npcId) {
  npcId_ = npcId;
  const Value row = ConfigManager::getConfig("NpcBossConfig", L(npcId));
  setTitle(row.get("name").toText());
  if (qv::Widget* w = widget("s_dest")) w->setText(row.get("dest").toText());
  mapId_ = number(row.get("mapId"));
  const Terms t = termsOf(mapId_);
  MainPlayData& me = MainPlayData::instance();
  Player p{me.getLevel(), me.getmetemLevel(), me.getVip(), 0};
  std::string costName;
  buyItem_ = 0;
  if (t.bindGold > 0) {
    p.held = static_cast<int64_t>(me.getBindGold());
    costName = kBindGoldName;
  } else {
    BagController* bag = BagController::instance();
    p.held = t.item > 0 && bag ? bag->getItemCount(t.item) : 0;
    if (t.item > 0) {
      costName = ConfigManager::getItemName(L(t.item));
      if (ConfigManager::getQuickBuyItems(L(t.item)).isTable()) buyItem_ = t.item;
    }
  }
  const Verdict v = judge(t, p, costName);
  refusal_ = v.refusal;
  if (qv::Widget* w = widget("s_limitDest")) w->setText(v.line);
  if (qv::Widget* b = widget("buyBtn")) b->setVisible(buyItem_ > 0);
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
    TipController::instance().showTip(refusal_);
    return;
  }
  HudController* hud = HudController::instance();
  if (!hud) return;
  sent_ = true;
  hud->send_task_event(1);
  close();
}

}  // namespace game
