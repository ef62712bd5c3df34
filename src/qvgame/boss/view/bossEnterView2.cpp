/*
 * Decides whether a boss NPC's entry window lets the player in, and acts on the press of the enter
 * button. update() gathers the map's terms and the player's figures into one Input, judge() turns
 * it into a Verdict without touching a widget, and enter() acts on the stored verdict: a code
 * picks a recharge prompt, a text becomes a tip, and with neither the NPC's event is sent. The
 * verdict is only as fresh as the last update(), which is why a change in the cost item's count
 * runs update() again.
 */
#include "qvgame/boss/view/bossEnterView2.h"

#include <algorithm>
#include <cstdlib>

#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "config/ItemData.h"
#include "config/TaskDungeonBossData.h"
#include "core/managers/ConfigManager.h"
#include "core/utils/Color.h"
#include "platform/qv/RichMarkup.h"
#include "qvgame/ZhuZhao/ZhuZhaoController.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/boss/constData/bossConst.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/ItemTiles.h"
#include "qvgame/zhuling/zhulingController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.boss.view.bossEnterView2", bossEnterView2);
CLIENT_REGISTER_UI("bossEnterView2", {.filename = "qvgame.boss.view.bossEnterView2", .ctrl = "bossController"});

namespace {
using core::Value;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
// A config cell may hold the number itself or its text: "419" gives 419, and text without leading
// digits gives 0.
int64_t number(const Value& v) { return v.isNumber() ? v.asInt() : std::atoll(v.toText().c_str()); }
std::string n(int64_t v) { return std::to_string(v); }
using bossConst::coloured;
constexpr const char* kBindGoldName = "绑定元宝";
// Falls back to colour 1 when the item has no config row, and holds the rest within 1 to 7: a
// configured 9 is used as 7.
int64_t qualityOf(int64_t itemType) {
  const Value cfg = ConfigManager::getItemData(L(itemType));
  return std::clamp<int64_t>(cfg.isTable() ? cfg.get("name_color").asInt(1) : 1, 1, 7);
}
}  // namespace

// Works on its Input alone, so the same figures give the same verdict. The cost is worked out
// first because the last branch prints it; the NPC ids are tested before the map's VIP level, so
// an id listed earlier never reaches the general VIP gate.
bossEnterView2::Verdict bossEnterView2::judge(const Input& in) {
  const bossEnterView::Terms& t = in.terms;
  Verdict v;
  // The cost, and what it refuses.
  const int64_t need = t.bindGold > 0 ? t.bindGold : t.count;
  const bool free = t.freeVip > 0 && in.vip >= t.freeVip;
  // Holding 3 of 5 shows "3/5" in the colour for unmet; holding exactly the amount needed counts
  // as met.
  std::string amount = coloured(n(in.held) + "/" + n(need), in.held >= need);
  std::string freeNote;
  if (t.freeVip > 0) {
    freeNote = "(VIP" + n(t.freeVip) + "免费)";
    if (free) amount = "<font color='#00ea00'>免费</font>";
  }
  // Without a cost, need is 0 and held cannot fall below it, so no shortage arises.
  std::string costText = in.held < need && !free ? in.costName + "不足" : "";
  // The NPC's own gate.
  Verdict gate;
  const int64_t npc = in.npcId;
  if (npc == 10317) {
    gate.keepLine = true;
  } else if (npc == 10224) {
    gate.line = "需求等级：" + coloured(n(t.reqLevel), in.level >= t.reqLevel) + "<br/>VIP等级：" +
                coloured(n(in.reqVip), in.vip >= in.reqVip);
    // VIP is tested before level: a player short of both is offered recharging, not told of the
    // level.
    if (in.vip < in.reqVip)
      gate.code = kVipForLevelNpc;
    else if (in.level < t.reqLevel)
      gate.text = "等级不足" + n(t.reqLevel);
  } else if (npc == 10222 || npc == 10223 || npc == 42601) {
    // The diamonds taken are the unbound ones: the line counts those too.
    gate.line = "钻石:" + coloured(n(in.diamonds) + "/" + n(in.gold), in.diamonds >= in.gold);
    if (in.diamonds < in.gold) gate.code = kDiamonds;
    // Before any merge the third floor's own refusal stands in the diamonds' place.
    if (npc == 42601 && in.mergeDay == 0) {
      // enter() looks at the code before the text, so the diamond code has to be cleared for the
      // merge text to be shown.
      gate.code = kNone;
      gate.text = "合服后开启赤月3层";
    }
  } else if (npc == 10228) {
    gate.keepLine = true;
    if (in.mergeDay == 0) gate.text = "合服后开启神龙禁地";
  } else if (in.reqVip > 0) {
    gate.line = "进入条件:" + coloured("V" + n(in.vip) + "/V" + n(in.reqVip), in.vip >= in.reqVip);
    if (in.vip < in.reqVip) gate.code = kVip;
  } else if (npc == 25001 || npc == 95301 || npc == 25101 || npc == 95401) {
    // These NPCs get here only when their map asks no VIP level, since the branch above takes the
    // others.
    const int64_t layer = npc == 25001 || npc == 95301 ? ZhuZhaoConsts::EnterLayer_ZL_2 : ZhuZhaoConsts::EnterLayer_ZL_3;
    gate.line = "进入条件:注灵总等级" + n(layer) + "级可进入";
    if (in.spiritTotal < layer) gate.text = "注灵总等级达到" + n(layer) + "级才能进入";
  } else {
    std::string level;
    // One field holds two kinds of requirement: 2000 / 1000 gives 2 reincarnations, while 80 /
    // 1000 gives 0 and is read as a plain level of 80.
    if (const int64_t rebirths = t.reqLevel / 1000; rebirths > 0) {
      level = coloured(n(rebirths) + "转", in.rebirths >= rebirths);
      if (in.rebirths < rebirths) gate.text = "转生等级不足";
    } else {
      level = coloured(n(t.reqLevel) + "级", in.level >= t.reqLevel);
      if (in.level < t.reqLevel) gate.text = "等级不足";
    }
    gate.line = need == 0 ? "需要等级：" + level + "<br/>剩余次数：0/" + n(t.times)
                          : "1.需要等级：" + level + "<br/>2.消耗" + in.costName + ":" + amount + freeNote;
  }
  v = gate;
  // The gate's refusal wins; without one the cost's stays.
  if (!gate.blocked()) v.text = costText;
  // The map's free VIP level lets the player in whatever else refuses.
  if (free) {
    v.code = kNone;
    v.text.clear();
  }
  return v;
}

void bossEnterView2::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/bossEnterView2.ui");
  v.setTyped("EVENT_BINDINGS",
             ViewBindings{{"btnClose", [](BaseView& view, const qv::EventArgs&) { view.close(); }},
                          {"enterBtn", [](BaseView& view, const qv::EventArgs&) { static_cast<bossEnterView2&>(view).enter(); },
                           "", true},
                          {"buyBtn", [](BaseView& view, const qv::EventArgs&) {
                             auto& self = static_cast<bossEnterView2&>(view);
                             if (self.buyItem() > 0) TipController::instance().showQuickBuyTips(self.buyItem());
                           }}});
}

// Without an argument the window opens undrawn, with an empty verdict, until update() is called.
void bossEnterView2::active(const ViewArgs& args) {
  BaseEnterView::active(args);
  addGlobalEventHandler(core::Event::ItemCountChange, [this](const Value& e) {
    // Only a cost item with a quick purchase is watched, as buyItme_ is 0 otherwise. The redraw
    // also judges again, so a purchase lifts the refusal without reopening the window.
    if (buyItme_ > 0 && e.get("item_type").asInt() == buyItme_ &&
        e.get("package_type").asInt() == GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL)
      update(npcId_);
  });
  // A map entered ends the window.
  addGlobalEventHandler(core::Event::EnterGameEnd, [this](const Value&) { close(); });
  if (!args.empty()) update(args[0].asInt());
}

void bossEnterView2::update(int64_t npcId) {
  npcId_ = npcId;
  // The old purchase item, verdict and button are cleared first because the missing-map return
  // below would otherwise leave those of the previous NPC in force.
  buyItme_ = 0;
  verdict_ = {};
  if (qv::Widget* b = widget("buyBtn")) b->setVisible(false);
  MainPlayData& me = MainPlayData::instance();
  const Value row = ConfigManager::getConfig("NpcBossConfig", L(npcId));
  setTitle(row.get("name").toText());
  if (qv::Widget* w = widget("s_dest")) w->setText(row.get("dest").toText());
  const Value items = row.get("item").get(me.job);
  for (int i = 1; i <= kAwards; ++i) {
    qv::Widget* tile = widget("item" + std::to_string(i));
    if (!tile) continue;
    const int64_t type = items.get(static_cast<int64_t>(i)).asInt();
    tile->setVisible(type > 0);
    // A tapped award shows its item's tip.
    ItemTiles::drawTappable(*this, tile, type);
  }
  const int64_t mapId = number(row.get("mapId"));
  const Value boss = ConfigManager::getConfig("BossData", L(mapId));
  qv::Widget* pic = widget("img3");
  if (pic) pic->setVisible(boss.isTable());
  // No map row: nothing blocks here, the server decides.
  if (!boss.isTable()) return;
  Input in;
  in.npcId = npcId;
  in.terms = bossEnterView::termsOf(mapId);
  in.reqVip = boss.get("req_vip_level").asInt();
  in.gold = boss.get("gold").asInt();
  in.level = me.getLevel();
  in.rebirths = me.getmetemLevel();
  in.vip = me.getVip();
  in.diamonds = static_cast<int64_t>(me.attr("gold").asNumber());
  in.mergeDay = GameData::instance().getServerMergetDay();
  in.spiritTotal = zhulingController::getTotalLevel();
  // Bound gold comes before the item here just as judge() prefers bindGold to count; both must
  // keep this order, or the held amount would be compared with the other cost's need.
  if (in.terms.bindGold > 0) {
    in.held = static_cast<int64_t>(me.getBindGold());
    in.costName = core::Color::getItemNameTxt(Value(kBindGoldName), 5);
  } else if (in.terms.item > 0) {
    BagController* bag = BagController::instance();
    in.held = bag ? bag->getItemCount(in.terms.item) : 0;
    in.costName = core::Color::getItemNameTxt(Value(ConfigManager::getItemName(L(in.terms.item))), qualityOf(in.terms.item));
    if (ConfigManager::getQuickBuyItems(L(in.terms.item)).isTable()) {
      buyItme_ = in.terms.item;
      if (qv::Widget* b = widget("buyBtn")) b->setVisible(true);
    }
  }
  verdict_ = judge(in);
  if (qv::Widget* w = widget("s_limitDest"); w && !verdict_.keepLine) w->setText(verdict_.line);
}

void bossEnterView2::enter() {
  // The flag is set just before sending, so a refused press, or one made while there is no HUD
  // controller, leaves the button usable.
  if (sent_) return;
  auto& tips = TipController::instance();
  switch (verdict_.code) {
    case kVipForLevelNpc:
    case kDiamonds:
      tips.showCZTips();
      return;
    case kVip:
      tips.showTip("VIP等级不足");
      if (tips.openRecharge) tips.openRecharge();
      return;
    default:
      break;
  }
  // The refusal names the cost in its colour; a tip shows its plain words.
  if (!verdict_.text.empty()) return tips.showTip(qv::richMarkupPlainText(verdict_.text));
  HudController* hud = HudController::instance();
  if (!hud) return;
  sent_ = true;
  hud->send_task_event(1);
  close();
}

}  // namespace game
