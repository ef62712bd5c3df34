/*
 * Runs one dialogue window for three NPCs. Opening it fills in the healer's prices and hides the
 * recovery parts; update then overwrites texts and prices when the id is the palace teleporter's
 * or the chest recovery's. The stored id also decides what the second button sends, so update has
 * to run before a click for the palace case to work. Sending goes through two helpers that share
 * one sent flag, which keeps a window to a single event, and both close the window even when no
 * HUD was there to send.
 */
#include "qvgame/fuben/view/npcShenYiView.h"

#include "core/UIDefine.h"
#include "core/utils/Common.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/guild/constData/GuildConst.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/model/vo/PetVo.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.fuben.view.npcShenYiView", npcShenYiView);
CLIENT_REGISTER_UI("npcShenYiView", {.filename = "qvgame.fuben.view.npcShenYiView", .ctrl = "fubenController"});

namespace {
using core::Value;
constexpr const char* kRed = "#ff0000";
// A price in red when the player cannot pay it.
void price(qv::Widget* w, const std::string& text, bool red) {
  if (w) w->setText(red ? std::string("<font color='") + kRed + "'>" + text + "</font>" : text);
}
std::string coins() { return std::to_string(npcShenYiView::kCoinPrice) + "金币"; }
}  // namespace

// The hero test comes first because a missing hero is passed with 0 health and 0 maximum. A
// maximum of 0 is not taken as full: with a hero out, 0 of 0 gives no refusal, 500 of 500 is
// refused and 499 of 500 goes ahead.
std::string npcShenYiView::heroRefusal(bool heroOut, int64_t hp, int64_t maxHp) {
  if (!heroOut) return "当前没有英雄出战";
  if (maxHp > 0 && hp >= maxHp) return "英雄已满血";
  return "";
}

void npcShenYiView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/npcShenYiView.ui");
  v.set("TITLE_NAME", "神  医");
  v.setTyped("EVENT_BINDINGS",
             ViewBindings{{"btnClose", [](BaseView& view, const qv::EventArgs&) { view.close(); }},
                          {"btn1", [](BaseView& view, const qv::EventArgs&) { static_cast<npcShenYiView&>(view).first(); }},
                          {"btn2", [](BaseView& view, const qv::EventArgs&) { static_cast<npcShenYiView&>(view).second(); }},
                          {"btn3", [](BaseView& view, const qv::EventArgs&) { static_cast<npcShenYiView&>(view).healHero(); }},
                          {"btnRecover", [](BaseView& view, const qv::EventArgs&) { static_cast<npcShenYiView&>(view).recover(); }}});
}

void npcShenYiView::active(const ViewArgs& args) {
  BaseEnterView::active(args);
  setTitle("神 医");  // the class title has two blanks; the open window one
  const MainPlayData& me = MainPlayData::instance();
  // What the player can pay is read once, at opening, and decides only the colour; the buttons
  // send even when a price is red.
  const bool coinsShort = !me.havaJinb2(static_cast<double>(kCoinPrice));
  price(widget("cost1"), coins(), coinsShort);
  price(widget("cost3"), coins(), coinsShort);
  price(widget("cost2"), std::to_string(kIngotPrice) + "元宝", me.getGold() < static_cast<double>(kIngotPrice));
  // Both parts belong to the recovery NPC. They must be hidden before update runs, since update
  // shows them again for that NPC.
  if (qv::Widget* g = widget("group3")) g->setVisible(false);
  if (qv::Widget* d = widget("s_dest2")) d->setVisible(false);
  if (!args.empty()) update(args[0].asInt());
}

void npcShenYiView::update(int64_t npcId) {
  npcId_ = npcId;
  auto hide = [this](const char* name) {
    if (qv::Widget* w = widget(name)) w->setVisible(false);
  };
  auto text = [this](const char* name, const std::string& t) {
    if (qv::Widget* w = widget(name)) w->setText(t);
  };
  if (npcId == kPalaceNpc) {
    text("s_dest", core::Common::lang(65));
    setTitle("皇宫传送员");
    hide("line2");
    hide("line4");
    text("line3", "1.消耗");
    text("btn2", "进入皇宫");
    // Replaces the 50 ingot price set at opening, so a player holding 120 sees this label turn
    // red.
    price(widget("cost2"), std::to_string(kPalacePrice) + "元宝",
          MainPlayData::instance().attr("gold").asNumber() < static_cast<double>(kPalacePrice));
  } else if (npcId == kRecoveryNpc) {
    text("s_dest", core::Common::lang(71));
    text("s_dest2", core::Common::lang(72));
    if (qv::Widget* d = widget("s_dest2")) d->setVisible(true);
    setTitle("宝箱回收");
    if (qv::Widget* g = widget("group3")) g->setVisible(true);
    hide("group2");
  }
}

void npcShenYiView::sendByLink(int64_t link) {
  // A second click before the window is gone stops here, so the event is not sent twice.
  if (sent_) return;
  if (HudController* hud = HudController::instance()) {
    sent_ = true;
    hud->send_task_eventByID(link);
  }
  close();
}

void npcShenYiView::sendByPosition() {
  if (sent_) return;
  if (HudController* hud = HudController::instance()) {
    sent_ = true;
    hud->send_task_event(1);
  }
  close();
}

void npcShenYiView::first() { sendByLink(1); }

void npcShenYiView::second() {
  // The palace entry is the NPC's first event by position, although it sits on the second button.
  if (npcId_ == kPalaceNpc) return sendByPosition();
  sendByLink(2);
}

void npcShenYiView::healHero() {
  SceneController* scene = SceneController::instance();
  const auto pet = scene ? scene->getMainPetVo() : nullptr;
  // Without a scene or a hero the arguments are false, 0 and 0, so the null pointer is not read
  // and the first refusal applies.
  const std::string why = heroRefusal(pet != nullptr, pet ? pet->getHp() : 0, pet ? pet->getMaxHp() : 0);
  if (!why.empty()) {
    TipController::instance().showTip(why);
    // A refusal leaves the window open and the sent flag unset, so the player can still use the
    // other buttons.
    return;
  }
  sendByLink(3);
}

void npcShenYiView::recover() {
  SceneController* scene = SceneController::instance();
  const auto me = scene ? scene->getMainPlayerVo() : nullptr;
  // The carried chest shows as a guild gathering status on the main player. Without a scene or
  // player it counts as not carried.
  if (me && me->getStatusInfo(static_cast<int>(GuildConst::STATUS_GUILD_GATHER))) return sendByPosition();
  TipController::instance().showTip("您暂时没有宝箱可提交");
  close();
}

}  // namespace game
