/*
 * Keeps a local copy of the ring map's server values and lets the dice buttons act on it. active
 * resets the copy, updataInfo refills it from the activity data's InitValues, and the ordinary
 * price comes separately from the module record. A dice handler first checks that its price is
 * known and then asks refused(), before it sends the throw or opens the chooser. A throw doesn't
 * change the copy; the floor and the flags move with the next updataInfo.
 */
#include "qvgame/ringfuben/view/mainTJPanel.h"

#include "config/TaskDungeonBossData.h"
#include "config/WorldData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "core/net/Network.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/ringfuben/RingRules.h"
#include "qvgame/ringfuben/view/ringBoxAward.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ringfuben.view.mainTJPanel", mainTJPanel);
CLIENT_REGISTER_UI("mainTJPanel", {.filename = "qvgame.ringfuben.view.mainTJPanel", .ctrl = "fubenController"});

namespace {
using core::Value;
constexpr int64_t kRingRecord = GameConsts::MODULE_TYPE::MODULE_TYPE_SPECIAL_RING_FB;
}  // namespace

void mainTJPanel::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/mainTJPanel.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"btn1", bind(&mainTJPanel::onNormal)},
                                            {"btn2", bind(&mainTJPanel::onGold)},
                                            {"boxBtn", bind(&mainTJPanel::onBox)}});
}

void mainTJPanel::active(const ViewArgs& args) {
  mainBaseView::active(args);
  // Leaving before the top asks first.
  if (qv::Widget* b = widget("exitBtn")) {
    // The click binding made before this point is dropped first, so that a press goes through
    // onExitPress and its question.
    unbindEvent(b, "Clicked");
    bindEvent(b, "Clicked", bind(&mainTJPanel::onExitPress));
  }
  floor_ = 1;
  boxes_ = {};
  goldPrice_ = 0;
  normalPrice_ = -1;
  bossKilled_ = leaveSent_ = false;
  // This has to follow the reset to -1: while the record holds no number yet, the call returns
  // early and the price stays unknown.
  updateNormalPrice();
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& e) {
    if (e.get("type").asInt() == kRingRecord) updateNormalPrice();
  });
  addGlobalEventHandler(core::Event::RingRockResult, [this](const Value& r) { onResult(r); });
}

void mainTJPanel::updateNormalPrice() {
  const Value used = MainPlayData::instance().getModuleData(kRingRecord).get(ring::KEY_FREE_USED);
  // Without a count the last price and label stay; after active that is -1, which makes onNormal
  // do nothing.
  if (!used.isNumber()) return;
  const Value cfg = ConfigManager::getTeJieConfig();
  const ring::NormalPrice p = ring::normalPrice(cfg.get("freeCount").asInt(), cfg.get("normalCost").asInt(), used.asInt());
  normalPrice_ = p.price;
  if (qv::Widget* l = widget("costLab1")) l->setText(p.label);
}

void mainTJPanel::updataInfo() {
  const Value v = fubenController::getActivityData(mapId()).get("InitValues");
  updateNormalPrice();
  for (const char* b : {"btn1", "btn2"})
    if (qv::Widget* w = widget(b)) setWidgetEnabled(w, true);
  if (!v.isTable()) return;
  if (v.get(ring::VALUE_FLOOR).isNumber()) {
    floor_ = v.get(ring::VALUE_FLOOR).asInt();
    if (qv::Widget* t = widget("mapName"))
      t->setText(ConfigManager::getScene(Value(static_cast<long long>(mapId()))).get("name").toText() + ":" +
                 std::to_string(floor_) + "层");
  }
  // Floor, boxes and golden price keep their last value when their key is absent, whereas the boss
  // flag below falls back to not killed.
  if (v.get(ring::VALUE_BOXES).isNumber()) boxes_ = ring::boxBits(v.get(ring::VALUE_BOXES).asInt());
  // The price shown is that of the next golden throw: with 2 used, the row holding 3 is looked up.
  // If no row holds it, the old price and label stay.
  if (v.get(ring::VALUE_GOLD_USED).isNumber())
    if (auto price = ring::goldPrice(ConfigManager::getTeJieConfig().get("highCost"), v.get(ring::VALUE_GOLD_USED).asInt() + 1)) {
      goldPrice_ = *price;
      if (qv::Widget* l = widget("costLab2")) l->setText(ring::costText(goldPrice_));
    }
  bossKilled_ = v.get(ring::VALUE_BOSS_KILLED).asInt(0) != 0;
  // An open box window reads the same InitValues itself; this call tells it to drop its held
  // buttons and redraw.
  if (auto* boxes = dynamic_cast<ringBoxAward*>(core::UI::instance().getOpenedUI("ringBoxAward"))) boxes->onServerState();
  if (qv::Widget* s = widget("stateTxt"))
    s->setText(floor_ % 10 == 0 ? (boxes_[0] ? "宝箱已领取，可掷骰" : "请先领取免费宝箱") : (bossKilled_ ? "BOSS已击杀，可掷骰" : "击杀本层BOSS"));
}

bool mainTJPanel::refused() const {
  const auto why = ring::throwRefusal(floor_, ConfigManager::getTeJieConfig().get("maxFloor").asInt(), boxes_, bossKilled_);
  if (why) TipController::instance().showTip(*why);
  return why.has_value();
}

void mainTJPanel::onNormal(const qv::EventArgs&) {
  // Zero is a valid price here, a free throw, so unknown is tested as below 0; onGold treats 0 as
  // unknown.
  if (normalPrice_ < 0 || refused()) return;
  // Argument 0 is the ordinary die; the chooser sends a face from 1 to 6 in the same message.
  core::Network::instance().sendMsg("throw_ring_fb_dice", {Value(0LL)});
}

void mainTJPanel::onGold(const qv::EventArgs&) {
  if (goldPrice_ == 0 || refused()) return;
  core::UI::instance().open("selectDice");
}

void mainTJPanel::onBox(const qv::EventArgs&) { core::UI::instance().open("ringBoxAward"); }

void mainTJPanel::onResult(const Value& r) {
  if (qv::Widget* s = widget("resultTxt"))
    s->setText(std::string(r.get("is_gold_dice").asBool() ? "金骰子" : "骰子") + "掷出" +
               std::to_string(r.get("points").asInt()) + "点");
}

void mainTJPanel::leave() {
  // One leave message goes out per opening, since the flag is reset in active.
  if (leaveSent_) return;
  leaveSent_ = true;
  core::Network::instance().sendMsg("leave_ring_fb", {});
  if (qv::Widget* b = widget("exitBtn")) setWidgetEnabled(b, false);
}

void mainTJPanel::onExitPress(const qv::EventArgs&) {
  if (floor_ >= ConfigManager::getTeJieConfig().get("maxFloor").asInt()) return leave();
  TipController::instance().showConfirm("提示", "提前退出将不能获取后续奖励<br/><font align='center'>是否确定退出副本?<font>",
                                        "退出", "取消", [] {
                                          // The current panel is looked up when the player
                                          // confirms, not captured, because this one may be closed
                                          // by then.
                                          fubenController* fb = fubenController::instance();
                                          if (auto* p = fb ? dynamic_cast<mainTJPanel*>(fb->currentPanel()) : nullptr)
                                            p->leave();
                                        }, nullptr);
}

}  // namespace game
