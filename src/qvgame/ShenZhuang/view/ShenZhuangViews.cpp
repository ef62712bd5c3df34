/*
 * Draws the god equipment frame, its two pages and the suit pop-up, and turns button presses into
 * upgrade requests. Each page asks ShenZhuangController for the target, the worn piece and the
 * config row, both when it draws and again when the button is pressed, so a press works from
 * current data rather than from what is on screen. A press runs through the checks, then perhaps a
 * dialog, then send(), which sets upgrading_ and starts a timer. The answer comes back as item
 * updates, which play the success effect and unlock the page; a refusal or the timer unlocks it as
 * well.
 */
#include "qvgame/ShenZhuang/view/ShenZhuangViews.h"

#include <algorithm>
#include <cmath>

#include "config/CombatPower.h"
#include "config/ItemData.h"
#include "config/MagicData.h"
#include "core/RedDot/RedDotManager.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/net/ScriptInit.h"
#include "platform/qv/Actions.h"
#include "qvgame/OpenServerAct/OpenServerActController.h"
#include "qvgame/ShenZhuang/constData/ShenZhuangConst.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/chongzhi/chongzhiController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/tip/TipController.h"

namespace game {

// Each view is registered under its full class path, and the UI entries below name that same
// string as their filename, so the two must change together. The short UI names are what the
// frame's page rows and UI::open use.
CLIENT_REGISTER_VIEW("qvgame.ShenZhuang.view.ShenZhuangBaseView", ShenZhuangBaseView);
CLIENT_REGISTER_VIEW("qvgame.ShenZhuang.view.ShenZhuangView", ShenZhuangView);
CLIENT_REGISTER_VIEW("qvgame.ShenZhuang.view.RXShenZhuangView", RXShenZhuangView);
CLIENT_REGISTER_VIEW("qvgame.ShenZhuang.view.TipShenZhuangSuitView", TipShenZhuangSuitView);
CLIENT_REGISTER_UI("RXShenZhuangView", {.filename = "qvgame.ShenZhuang.view.RXShenZhuangView",
                                        .ctrl = "ShenZhuangController", .order = core::UI_ORDER_FRAME + 2});
CLIENT_REGISTER_UI("TipShenZhuangSuitView", {.filename = "qvgame.ShenZhuang.view.TipShenZhuangSuitView",
                                             .ctrl = "ShenZhuangController", .order = core::UI_ORDER_DIALOG});
CLIENT_REGISTER_UI("ShenZhuangBaseView", {.filename = "qvgame.ShenZhuang.view.ShenZhuangBaseView",
                                          .ctrl = "ShenZhuangController", .order = core::UI_ORDER_FRAME + 2});
CLIENT_REGISTER_UI("ShenZhuangView", {.filename = "qvgame.ShenZhuang.view.ShenZhuangView", .ctrl = "ShenZhuangController",
                                      .order = core::UI_ORDER_FRAME + 2});

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace SC = ShenZhuangConst;
std::string num(int64_t v) { return std::to_string(v); }
MainPlayData& me() { return MainPlayData::instance(); }
// Type 0 stands for no piece throughout these pages: an empty slot, a blank icon and a box whose
// click does nothing.
int64_t typeOf(const Value& r) { return r.isTable() ? r.get("item_type").asInt() : 0; }
const char* colourOf(bool met) { return met ? "#09c300" : "#e00000"; }
// What an upgrade row asks: the level (rebirths from 1000) and the legend fragments, have against need.
std::string requirementText(const Value& row) {
  // A req_level of 1000 or more counts rebirths: 3000 for a player with two rebirths reads 2转/3转,
  // while 80 at level 75 reads 75/80. The colour comes from levelMet and the text from the split
  // here, so both have to agree on where rebirths begin.
  const int64_t req = row.get("req_level").asInt(), needF = row.get("req_item_num").asInt();
  const int64_t fragments = BagController::countInBag(SC::SZ_PICES_ID);
  const bool levelOk = ShenZhuangRules::levelMet(row, me().getmetemLevel(), me().getLevel());
  const std::string level = req >= 1000 ? num(me().getmetemLevel()) + "转/" + num(req / 1000) + "转"
                                        : num(me().getLevel()) + "/" + num(req);
  return "<font align='center'><font color='#d4b95d'>人物等级: </font><font color='" + std::string(colourOf(levelOk)) + "'>" +
         level + "</font><br/><font color='#d4b95d'>传说碎片: </font><font color='" + colourOf(fragments >= needF) + "'>" +
         num(fragments) + "/" + num(needF) + "</font></font>";
}
// Enabling and greying go together, so a button that takes no press also looks that way.
void setUsable(qv::Widget* button, bool usable) {
  if (!button) return;
  button->setEnabled(usable);
  button->setGrey(!usable, true);
}
bool ticked(const BaseView& page) {
  // A page without the auto_buy checkbox counts as not ticked.
  const auto* w = dynamic_cast<const qv::Checkbox*>(page.widget("auto_buy"));
  return w && w->isChecked();
}
// Whether the legend fragments an upgrade takes are held, or bought: short
// without the automatic purchase, the page asks to tick it; with it, the
// god-equipment page has the diamonds pay for what is short (the hot-blood
// page leaves that to the server).
bool fragmentsReady(BaseView& page, int64_t need, bool checkDiamonds = true) {
  // Returning false ends the press that called this. Agreeing in the dialog only ticks the box and
  // flashes the button; the upgrade is not resumed, and the player has to press again.
  const int64_t fragments = BagController::countInBag(SC::SZ_PICES_ID);
  if (fragments >= need) return true;
  if (!ticked(page)) {
    // The dialog holds the page weakly, so it neither keeps a closed page alive nor touches one
    // that is gone.
    std::weak_ptr<BaseView> self = page.shared_from_this();
    TipController::instance().showConfirm(
        "提示", "<font align='center'>传说碎片不足,勾选自动购买,可用钻石代替<br/>是否确认勾选自动购买?</font>", "确定", "取消",
        [self] {
          auto p = self.lock();
          if (!p) return;
          if (auto* w = dynamic_cast<qv::Checkbox*>(p->widget("auto_buy"))) w->setChecked(true);
          core::UIUtil::addFlashEffect(p->widget("btn_lvup"));
        },
        nullptr);
    return false;
  }
  if (!checkDiamonds) return true;
  // Only the shortfall is priced: with 100 needed, 70 held and a price of 2, the player must have
  // 60 diamonds. The early return above guarantees that need is greater than fragments here.
  const double price = ConfigManager::getItemData(Value(SC::SZ_PICES_ID)).get("price_gold").asNumber();
  if (me().getGold() < static_cast<double>(need - fragments) * price) {
    TipController::instance().showCZTips();
    return false;
  }
  return true;
}
}  // namespace

// The uiName values must match names registered with CLIENT_REGISTER_UI above. The line breaks
// inside the titles stack the characters vertically on the tab. Just the first row is given a red
// dot here.
void ShenZhuangBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/BaseMidWin.ui");
  v.set("TITLE_NAME", "传说神装");
  PageConfig rows(2);
  rows[0].tilte = "传\n说\n神\n装";
  rows[0].uiName = "ShenZhuangView";
  rows[0].red_dot = static_cast<int>(SC::kRedDotTab);
  rows[1].tilte = "热\n血\n神\n装";
  rows[1].uiName = "RXShenZhuangView";
  v.setTyped("PAGECONFIG", rows);
}

// The first argument chooses the page and is clamped to 1 or 2, so 5 opens the hot-blood page and
// 0 the god page; without arguments the god page opens.
void ShenZhuangBaseView::active(const ViewArgs& args) {
  BaseMidView::active(args);
  selectPage(args.empty() ? 1 : static_cast<int>(std::clamp<int64_t>(args[0].asInt(), 1, 2)));
}

void ShenZhuangView::active(const ViewArgs& args) {
  BaseView::active(args);
  for (int64_t e = 1; e <= 2; ++e) {
    qv::Widget* entry = widget("entry_" + num(e));
    if (!entry) continue;
    const int64_t badge = e == 1 ? SC::kRedDotWeapon : SC::kRedDotClothes;
    // The badge is unbound before it is bound, so activating the page again does not leave a
    // second binding on the same entry.
    core::RedDotManager::instance().unBandRedDot(badge, entry);
    core::NodeBindRedDot(badge, entry);
    // The handler takes e by value because it runs long after the loop has ended; the page itself
    // arrives as an argument.
    bindEvent(entry, "Clicked", [e](BaseView& v, const qv::EventArgs&) { static_cast<ShenZhuangView&>(v).selectEntry(e); });
  }
  bindEvent(widget("btn_lvup"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<ShenZhuangView&>(v).onLevelUp(); });
  bindEvent(widget("btn_free"), "Clicked", [](BaseView&, const qv::EventArgs&) { TransportUtil::instance().split_event_by_str("@use,3,3300,1"); });
  bindEvent(widget("suit_btn"), "Clicked", [](BaseView&, const qv::EventArgs&) { core::UI::instance().open("TipShenZhuangSuitView"); });
  // The worn piece and the piece it becomes show their tips.
  for (const char* box : {"cur_item_1", "target_item"})
    bindEvent(widget(box), "Clicked", [box = std::string(box)](BaseView& v, const qv::EventArgs&) {
      // The box's tag holds the item type that drawDetail last put there, with 0 for an empty box.
      // The handler keeps its own string copy of the box name.
      const int64_t t = v.widget(box) ? v.widget(box)->getTag() : 0;
      if (t == 0) return;
      TipController::ItemTip tip;
      tip.item_type = t;
      tip.noOneBtn = true;
      TipController::instance().showItemCommTips(tip);
    });
  // The middle panel's backdrop with its glow above everything on it, faint and enlarged.
  if (qv::Widget* mid = widget("panel_mid")) {
    mid->setPicture("ui/jpg/sz_bg.jpg");
    // The glow is made once and kept in glow_, so a second activation does not lay another one
    // over it. Its opacity works out as 255 * 0.7, cut down to 178.
    if (!glow_) {
      glow_ = core::EffectShows::addEffect2(mid, kPanelGlow, 0, 0, 999).second;
      if (engine::Node* n = glow_ ? glow_->node() : nullptr) {
        n->setOpacity(static_cast<std::uint8_t>(255 * 0.7));
        n->setScale(1.5f);
      }
    }
  }
  // The state is reset before the first draw, so a reopened page starts on the weapon, accepts a
  // press and waits for no success. Drawing with false sets the power number without the roll.
  selected_ = 1;
  upgrading_ = false;
  isAct_ = false;
  draw(false);
}

void ShenZhuangView::addAllGlobalEventHandler() {
  // A refused upgrade frees the button at once, and no success is due.
  addGlobalEventHandler(core::Event::SystemFailed, [this](const Value& e) {
    // Failures are reported for other messages too, so this reacts only while an upgrade is
    // outstanding and the failed packet is the upgrade's own.
    if (!upgrading_ || core::PacketID("god_item_upgrade") != e.get("msg_id").asInt()) return;
    isAct_ = false;
    unlock();
  });
  addGlobalEventHandler(core::Event::UpdateItem, [this](const Value& e) {
    const int64_t p = e.get("package_type").asInt();
    // Only the worn and the bag packages matter here; updates of other packages are ignored.
    if (p != PT::PACKAGE_TYPE_EQUIP_NORMAL && p != PT::PACKAGE_TYPE_NORMAL) return;
    const int64_t t = typeOf(e);
    const bool god = BagController::judge_is_sz_equip(t).value_or(false);
    // The piece an upgrade made: its success plays once over the middle panel.
    if (isAct_ && (god || BagController::judge_is_rxsz_equip(t).value_or(false))) {
      // Clearing isAct_ at the first matching piece keeps the effect to one showing, even when one
      // upgrade brings several item updates.
      isAct_ = false;
      ++successes_;
      if (qv::Widget* mid = widget("panel_mid")) core::EffectShows::addEffect3(mid, kSuccessEffect, 0, 0, false, nullptr, true, 999);
    }
    // The lock opens when a god piece arrives among the worn equipment. A piece that lands in the
    // bag can play the success but leaves the lock to the timer.
    if (p == PT::PACKAGE_TYPE_EQUIP_NORMAL && god) unlock();
  });
}

void ShenZhuangView::unlock() {
  // The timer is killed along with the flag, so one left from an earlier request cannot free the
  // button during a later one. isAct_ is left alone: after a timeout, a late answer still plays
  // its success.
  upgrading_ = false;
  if (answerTimer_) killTimer(answerTimer_);
  answerTimer_ = 0;
}

bool ShenZhuangView::autoBuy() const { return ticked(*this); }

void ShenZhuangView::selectEntry(int64_t entry) {
  // An entry outside 1 and 2 is ignored. The redraw does not roll the power, since the number now
  // belongs to another piece and not to an upgrade.
  if (entry < 1 || entry > 2) return;
  selected_ = entry;
  draw(false);
}

// The controller redraws the page on each item update of its pieces and fragments.
void ShenZhuangView::refresh() { draw(true); }

void ShenZhuangView::draw(bool rise) {
  // All three parts read selected_, which therefore has to be set before this is called. The rise
  // flag matters to the detail part alone.
  drawEntries();
  drawDetail(rise);
  drawRole();
}

std::string ShenZhuangView::rolePicture() const {
  const ShenZhuangRules::Target t = ShenZhuangController::targetOf(selected_);
  // The tier asked for less one; the empty weapon slot's first tier (0) shows tier 1 as well.
  const int64_t tier = std::max<int64_t>(1, t.tier - 1);
  // A target at position 1 and tier 3 gives ui/role/1_2.png. The clothes' pictures differ by sex,
  // so position 2 and tier 3 for sex 2 gives ui/role/2_2_2.png.
  const std::string base = "ui/role/" + num(t.position) + "_" + num(tier);
  return selected_ == 2 ? base + "_" + num(me().sex) + ".png" : base + ".png";
}

void ShenZhuangView::drawRole() {
  qv::Widget* mid = widget("panel_mid");
  if (!mid) return;
  const std::string path = rolePicture();
  qv::Widget* role = mid->getChild("redDocNotice");
  // An unchanged picture is left standing. The page is redrawn on item updates, and rebuilding the
  // child each time would load the image again and restart its bobbing.
  if (role && rolePicture_ == path) return;
  if (role) {
    // The old child goes before the new one is made under the same name, so getChild finds a
    // single redDocNotice on the next draw.
    role->stopAllActions();
    role->destroy();
  }
  rolePicture_ = path;
  role = mid->createChild("redDocNotice", "Picturebox");
  role->setSize(mid->getWidth(), mid->getHeight());
  role->setPosition({mid->getWidth() / 2, mid->getHeight() / 2});
  core::UIUtil::instance().setRoleImgAsync(role, path);
  // Up and back, then down and back, for as long as the page stands.
  role->runAction(qv::RepeatForever::create(qv::Sequence::create(core::Badges::moveArrow(kBobDistance, kBobSeconds, kBobRest))));
}

void ShenZhuangView::drawEntries() {
  for (int64_t e = 1; e <= 2; ++e) {
    qv::Widget* entry = widget("entry_" + num(e));
    if (!entry) continue;
    const Value worn = ShenZhuangController::wornGod(e);
    // An empty slot shows the first piece for the player's sex as a preview, so the entry has an
    // icon and a name before anything is worn.
    const int64_t t = worn.isTable() ? typeOf(worn) : SC::STAGE_FIRST_EQUIP_ID(me().sex, e);
    if (qv::Widget* w = entry->getChild("icon")) w->setPicture(t ? core::UIUtil::getItemIcon(t) : "");
    if (qv::Widget* w = entry->getChild("equip_name")) w->setText(t ? ConfigManager::getItemName(Value(t)) : "");
    if (qv::Widget* w = entry->getChild("select")) w->setVisible(e == selected_);
  }
}

void ShenZhuangView::drawDetail(bool rise) {
  // Target, worn piece and row are read once at the top, so the boxes, the text and the button of
  // one draw agree with each other.
  const ShenZhuangRules::Target t = ShenZhuangController::targetOf(selected_);
  const Value worn = ShenZhuangController::wornGod(selected_);
  const Value row = ShenZhuangController::upgradeRow(t);
  const int64_t fragments = BagController::countInBag(SC::SZ_PICES_ID);
  auto show = [this](const std::string& box, int64_t type) {
    if (qv::Widget* w = widget(box)) {
      // A box without a piece is hidden and also gets tag 0, which its click handler takes as
      // nothing to show.
      w->setVisible(type != 0);
      w->setTag(static_cast<int>(type));
    }
    if (qv::Widget* w = widgetAt(box + "/icon")) w->setPicture(type ? core::UIUtil::getItemIcon(type) : "");
    if (qv::Widget* w = widgetAt(box + "/lab_name")) w->setText(type ? ConfigManager::getItemName(Value(type)) : "");
  };
  // At the top tier the current box stays empty, even though a piece is worn.
  show("cur_item_1", !t.top && worn.isTable() ? typeOf(worn) : 0);
  show("target_item", row.isTable() ? row.get("target_equip").asInt() : 0);
  // The worn piece's power on the middle panel; after an upgrade it rolls up to the new value.
  const int64_t attr = worn.isTable() ? ConfigManager::getItemData(worn.get("item_type")).get("attribute_id").asInt() : 0;
  if (qv::Widget* mid = widget("panel_mid"))
    core::UIUtil::instance().updateFight(mid, {attr}, mid->getWidth() / 2, mid->getHeight() - kFightDrop, !rise);
  std::string des;
  bool can = false;
  // At the top tier there is no need to compare against, so the text gives the rebirths and the
  // fragments held by themselves.
  if (t.top) {
    des = "<font align='center'><font color='#d4b95d'>人物等级: </font><font color='#09c300'>" + num(me().getmetemLevel()) +
          "转</font><br/><font color='#d4b95d'>传说碎片: </font><font color='#09c300'>" + num(fragments) + "</font></font>";
  } else if (!row.isTable()) {
    // No upgrade row for this tier: nothing to do here.
    des = "<font align='center' color='#6C6C6C'>暂无可升级的神装</font>";
  } else {
    // The button is usable as soon as a row exists, even when level or fragments fall short; the
    // red figures show what is lacking and onLevelUp tells the player on a press.
    can = true;
    des = requirementText(row);
  }
  if (qv::Widget* w = widget("text_des2")) w->setText(des);
  setUsable(widget("btn_lvup"), can);
  const chongzhiController* pay = chongzhiController::instance();
  // The offer appears for the weapon entry while no god weapon is worn and the recharge controller
  // says nothing has been charged. Without that controller it stays hidden.
  const bool free = selected_ == 1 && !worn.isTable() && pay && !pay->isCharge();
  // The free offer of the first recharge: an underlined link in a flashing frame.
  if (qv::Widget* w = widget("btn_free")) {
    w->setVisible(free);
    // The flash is removed on every draw and added back only while the offer stands, so redraws do
    // not pile up frames and a lapsed offer stops flashing.
    core::UIUtil::removeFlashEffect(w);
    if (free) {
      w->setSize(113, w->getHeight());
      if (qv::Widget* lab = w->getChild("lab1")) lab->setText("<font underline = '1'>首冲可免费获得</font>");
      core::UIUtil::addFlashEffect(w);
    }
  }
}

void ShenZhuangView::onLevelUp() {
  // The flash that fragmentsReady may have put on the button ends with the press it was asking
  // for.
  core::UIUtil::removeFlashEffect(widget("btn_lvup"));
  // The checks run from final to fixable: top tier, missing row, level, then fragments. The first
  // that fails shows its message and ends the press, so the player sees one reason at a time.
  const ShenZhuangRules::Target t = ShenZhuangController::targetOf(selected_);
  if (t.top) return TipController::instance().showTip("神装已升至满级");
  const Value row = ShenZhuangController::upgradeRow(t);
  if (!row.isTable()) return TipController::instance().showTip("暂无可升级的神装");
  if (!ShenZhuangRules::levelMet(row, me().getmetemLevel(), me().getLevel())) return TipController::instance().showTip("等级不足");
  if (!fragmentsReady(*this, row.get("req_item_num").asInt())) return;
  const Value worn = ShenZhuangController::wornGod(selected_);
  // The dialogs may outlive the page: their answers reach it only while it lives.
  std::weak_ptr<BaseView> self = shared_from_this();
  auto sendIfOpen = [self] {
    if (auto p = self.lock()) static_cast<ShenZhuangView&>(*p).send();
  };
  if (BagController* bag = BagController::instance()) {
    // This looks at whatever the target's slot holds, because a hot-blood piece there calls for a
    // question first. An empty slot gives an empty value, whose type is 0.
    const Value slotPiece = [&] {
      const auto& eq = bag->getEquip();
      const auto it = eq.find(t.position);
      return it == eq.end() ? Value() : it->second;
    }();
    if (BagController::judge_is_rxsz_equip(typeOf(slotPiece)).value_or(false)) {
      TipController::instance().showConfirm("提示", "<font align='center'>您已装备当前部位的热血神装<br/>是否还要合成?</font>",
                                            "继续合成", "取消合成", sendIfOpen, nullptr);
      return;
    }
    // The bag is searched only when no god piece is worn in the slot. The first god or hot-blood
    // piece found for the position decides the wording, and the search stops there, so one dialog
    // opens at most.
    if (!worn.isTable())
      for (const auto& [g, r] : bag->getBagData()) {
        const int64_t bt = typeOf(r);
        if (ShenZhuangController::getEquipRealPos(bt) != t.position) continue;
        const bool hot = BagController::judge_is_rxsz_equip(bt).value_or(false);
        if (!hot && !BagController::judge_is_sz_equip(bt).value_or(false)) continue;
        // The buttons are the other way round from the dialog above: confirming goes off to wear
        // the piece, and declining carries on with the upgrade, so sendIfOpen is passed as the
        // second callback.
        TipController::instance().showConfirm(
            "提示",
            hot ? "<font align='center'>您背包中已有热血装备<br/>是否前往穿戴?</font>"
                : "<font align='center'>您背包中拥有传说装备,穿戴后可升级<br/>是否前往穿戴?</font>",
            "前往穿戴", "继续合成", [] { TransportUtil::instance().split_event_by_str("@use,3,1500,1"); }, sendIfOpen);
        return;
      }
  }
  send();
}

void ShenZhuangView::send() {
  // The lock is tested here and not in onLevelUp because a dialog's answer also ends up here,
  // possibly after another request has gone out.
  if (upgrading_) return TipController::instance().showTip("您操作太频繁了");
  ShenZhuangController* c = ShenZhuangController::instance();
  if (!c) return;
  // The target and row are worked out again, since items may have changed while a dialog was open.
  // Buying is asked for only when short: 70 held against 100 needed sends true, 100 held sends
  // false.
  const ShenZhuangRules::Target t = ShenZhuangController::targetOf(selected_);
  const Value row = ShenZhuangController::upgradeRow(t);
  const bool buy = BagController::countInBag(SC::SZ_PICES_ID) < row.get("req_item_num").asInt();
  c->sendUpgrade(t, buy);
  // Two flags are needed because they end differently: upgrading_ holds the button until an answer
  // or the timeout, while isAct_ stays until the success is shown or the upgrade is refused.
  upgrading_ = true;
  isAct_ = true;
  // An answer that never comes frees the button after a while.
  answerTimer_ = setTimer(kAnswerSeconds, [](BaseView& v, double) { static_cast<ShenZhuangView&>(v).unlock(); });
}

// ---------------------------------------------------------------- the hot-blood page

void RXShenZhuangView::active(const ViewArgs& args) {
  BaseView::active(args);
  for (int64_t e = 1; e <= SC::kHotBloodEntries; ++e)
    bindEvent(widget("entry_" + num(e)), "Clicked", [e](BaseView& v, const qv::EventArgs&) { static_cast<RXShenZhuangView&>(v).selectEntry(e); });
  bindEvent(widgetAt("right_bg2/btn_lvup"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<RXShenZhuangView&>(v).onLevelUp(); });
  bindEvent(widget("img_change"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<RXShenZhuangView&>(v).switchPanel(); });
  // The free offer: the first recharge for the weapon, the opening events' first page for the clothes.
  bindEvent(widget("btn_free"), "Clicked", [](BaseView& v, const qv::EventArgs&) {
    // The selection is read at the time of the click, so one handler serves both offers as the
    // player moves between entries.
    if (static_cast<RXShenZhuangView&>(v).selected_ == 2) {
      if (OpenServerActController* act = OpenServerActController::instance()) act->openServeTeHuiView(1);
      return;
    }
    if (chongzhiController* pay = chongzhiController::instance()) pay->openFirstChage();
  });
  bindEvent(widget("get_way_lab"), "ElementClicked", [](BaseView& v, const qv::EventArgs& a) {
    // Clicks that hit no element are ignored. An element's value has the form kind|target, as
    // drawWays writes it: 1|@use,3,1500,1 runs the command after the bar, and another kind takes
    // its target as a number for the activity teleport.
    if (!a.elem) return;
    const std::string value = a.elem->value;
    const size_t bar = value.find('|');
    if (bar == std::string::npos) return;
    // Both parts are copied out before the page closes, so nothing after close() depends on the
    // clicked element.
    const std::string kind = value.substr(0, bar), target = value.substr(bar + 1);
    v.close();
    if (kind == "1") return TransportUtil::instance().split_event_by_str(target);
    if (SceneController* sc = SceneController::instance()) sc->onActivityTeleport(core::Value(target).asInt());
  });
  for (const char* box : {"right_bg2/cur_item_1", "right_bg2/cur_item_2", "right_bg2/target_item"})
    bindEvent(widgetAt(box), "Clicked", [box = std::string(box)](BaseView& v, const qv::EventArgs&) {
      const int64_t t = v.widgetAt(box)->getTag();
      if (t == 0) return;
      TipController::ItemTip tip;
      tip.item_type = t;
      tip.noOneBtn = true;
      TipController::instance().showItemCommTips(tip);
    });
  // upgrading_ must be false before refresh() runs; otherwise refresh would compare the worn piece
  // with an old sentFrom_ and could play a success nobody earned.
  selected_ = 1;
  panel_ = 1;
  upgrading_ = false;
  // The set boxes' figures and effects are built on activation and kept out of refresh(), which
  // runs often and would add them again each time.
  drawSetBoxes();
  refresh();
}

void RXShenZhuangView::drawSetBoxes() {
  for (int kind = 1; kind <= 2; ++kind)
    if (qv::Widget* w = widgetAt("right_bg1/suit_item_base" + num(kind) + "/suit_item_img")) w->setPicture("ui/jpg/rx_mid_bg.jpg");
  if (qv::Widget* box = widgetAt("right_bg1/suit_item_base1/suit_item_img")) {
    const int64_t sex = me().sex;
    // The model ids are a base plus the sex, so both bases need a model at offset 1 and at offset
    // 2.
    setBody_ = kSetBodyModel + sex;
    setWeapon_ = kSetWeaponModel + sex;
    // The figure in its ready pose; the stand-ins where a look has no frames.
    if (!core::EffectShows::addModelInWidget(box, setBody_, 0, 0, 1, "setBody", 3))
      core::EffectShows::addModelInWidget(box, core::EffectShows::kStandInBody, 0, 0, 1, "setBody", 3);
    if (!core::EffectShows::addModelInWidget(box, setWeapon_, 0, 0, 1, "setWeapon", 4))
      core::EffectShows::addModelInWidget(box, core::EffectShows::kStandInWeapon, 0, 0, 1, "setWeapon", 4);
    core::EffectShows::addEffect2(box, kSetFrontEffect, 0, 0, 99);
  }
  if (qv::Widget* box = widgetAt("right_bg1/suit_item_base2/suit_item_img")) {
    // The sparks stand at equal angles on a circle of three tenths of the box's width. In a box
    // 200 wide the radius is 60: spark 0 sits at offset (60, 0), and one a quarter of the way
    // round at (0, 60).
    const float radius = box->getWidth() * 0.3f;
    for (int i = 0; i < kSetSparks; ++i) {
      const double a = 2 * 3.14159265358979 * i / kSetSparks;
      const core::EffectShows::EffectShow spark = core::EffectShows::addEffect2(
          box, kSetSparkEffect, radius * static_cast<float>(std::cos(a)), radius * static_cast<float>(std::sin(a)), 2);
      if (spark.first) spark.first->setScale(0.2f);
    }
  }
}

void RXShenZhuangView::addAllGlobalEventHandler() {
  // A refused upgrade frees the button at once and shows no success.
  addGlobalEventHandler(core::Event::SystemFailed, [this](const Value& e) {
    // unlock() clears upgrading_, which refresh() requires before it plays a success, so a refused
    // upgrade needs no further flag.
    if (upgrading_ && core::PacketID("god_item_upgrade") == e.get("msg_id").asInt()) unlock();
  });
  // A hot-blood piece changed: the attribute panel shows again.
  addGlobalEventHandler(core::Event::UpdateItem, [this](const Value& e) {
    const int64_t p = e.get("package_type").asInt();
    if (p != PT::PACKAGE_TYPE_EQUIP_NORMAL && p != PT::PACKAGE_TYPE_NORMAL) return;
    // With the attribute panel already showing, nothing is done here. Otherwise the page flips
    // back from the upgrade panel, and the refresh also looks for the answer to a request.
    if (!BagController::judge_is_rxsz_equip(typeOf(e)).value_or(false) || panel_ == 1) return;
    panel_ = 1;
    refresh();
  });
}

void RXShenZhuangView::unlock() {
  upgrading_ = false;
  // This page has no isAct_: once unlocked, by timeout or refusal, a piece that arrives later is
  // drawn without the success effect.
  sentFrom_ = 0;
  if (answerTimer_) killTimer(answerTimer_);
  answerTimer_ = 0;
}

void RXShenZhuangView::selectEntry(int64_t entry) {
  // Pressing the entry already selected does nothing, so it does not throw the player back from
  // the upgrade panel. A new entry starts on the attribute panel.
  if (entry < 1 || entry > SC::kHotBloodEntries || entry == selected_) return;
  selected_ = entry;
  panel_ = 1;
  refresh();
}

void RXShenZhuangView::switchPanel() {
  panel_ = panel_ == 1 ? 2 : 1;
  refresh();
}

void RXShenZhuangView::refresh() {
  // The answer to an upgrade: the slot's worn hot-blood piece changed.
  if (upgrading_ && typeOf(ShenZhuangController::wornHotBlood(selected_)) != sentFrom_) {
    // The unlock comes before the effect, so the next refresh finds upgrading_ false and does not
    // play it again. Sent with 1410760 worn, for instance, the refresh that finds 1410770 counts
    // as the success; with an empty slot sentFrom_ is 0.
    unlock();
    ++successes_;
    if (qv::Widget* mid = widget("panel_mid")) core::EffectShows::addEffect3(mid, kSuccessEffect, 0, 0, false, nullptr, true, 999);
  }
  drawEntries();
  if (qv::Widget* w = widget("right_bg1")) w->setVisible(panel_ == 1);
  if (qv::Widget* w = widget("right_bg2")) w->setVisible(panel_ == 2);
  // The switch names the other panel.
  if (qv::Widget* w = widgetAt("img_change/text")) w->setPicture(panel_ == 1 ? "lj_ep_up.png" : "lj_back.png");
  // Both panels are drawn whichever one is visible, so the hidden one is up to date when the
  // switch brings it forward.
  drawAttributes();
  drawUpgrade();
  drawWays();
}

void RXShenZhuangView::drawEntries() {
  for (int64_t e = 1; e <= SC::kHotBloodEntries; ++e) {
    qv::Widget* entry = widget("entry_" + num(e));
    if (!entry) continue;
    const Value worn = ShenZhuangController::wornHotBlood(e);
    // A slot without a worn piece shows its first hot-blood piece in grey. Where the constants
    // give 0, as for entries 3 to 10, the icon is blank and the name reads 暂未开放.
    const int64_t t = worn.isTable() ? typeOf(worn) : SC::STAGE_FIRST_RX_EQUIP_ID(me().sex, e);
    if (qv::Widget* w = entry->getChild("icon")) {
      w->setPicture(t ? core::UIUtil::getItemIcon(t) : "");
      w->setGrey(!worn.isTable(), true);
    }
    if (qv::Widget* w = entry->getChild("equip_name")) w->setText(t ? ConfigManager::getItemName(Value(t)) : "暂未开放");
    if (qv::Widget* w = entry->getChild("select")) w->setVisible(e == selected_);
  }
}

void RXShenZhuangView::drawAttributes() {
  const Value worn = ShenZhuangController::wornHotBlood(selected_);
  const int64_t t = worn.isTable() ? typeOf(worn) : SC::STAGE_FIRST_RX_EQUIP_ID(me().sex, selected_);
  // For a preview the attribute text below is still that of the first piece, but the power is 0,
  // since the player does not have it on.
  const int64_t attr = worn.isTable() ? ConfigManager::getItemData(Value(t)).get("attribute_id").asInt() : 0;
  // The worn piece's power on the attribute panel, above its attributes.
  if (qv::Widget* w = widget("right_bg1")) core::UIUtil::instance().updateFight(w, {attr}, 20, w->getHeight() - 40, true);
  if (qv::Widget* w = widgetAt("right_bg1/text_des")) w->setText(t ? ShenZhuangController::getAttrStr(t) : "");
  const Value own = t ? ConfigManager::getEquipMagicData(Value(t)) : Value();
  auto row = [this](int n, const std::string& icon, const std::string& text) {
    if (qv::Widget* w = widgetAt("right_bg1/skill_des_bg/skill_icon" + num(n))) w->setPicture(icon);
    if (qv::Widget* w = widgetAt("right_bg1/skill_des_bg/skill_des" + num(n))) w->setText(text);
  };
  const Value skill = own.isTable() ? ConfigManager::getMagic(own.get("magic_type").asInt()) : Value();
  // The skill is a table by level. If the piece's own level has no entry, level 1 stands in, so
  // magic_level 3 in a skill that lists only level 1 uses level 1.
  const Value level = skill.isNil() ? Value() : (skill.get(own.get("magic_level").asInt()).isTable() ? skill.get(own.get("magic_level").asInt()) : skill.get(1));
  qv::Widget* second = widgetAt("right_bg1/skill_des_bg/skill_bg2");
  if (!level.isTable()) {
    // Only the fixed skill; the set boxes stay as they were.
    row(1, SC::SKILL_ICON, SC::SKILL_STR);
    if (second) second->setVisible(false);
    // Returning here skips the set boxes below, so they keep what an earlier draw gave them.
    return;
  }
  // A level entry may leave out its name or description, and then level 1's is used; the icon is
  // taken from level 1 in any case. Config text is escaped because it goes inside markup, where a
  // stray bracket would break the label.
  const std::string name = level.get("name").toText().empty() ? skill.get(1).get("name").toText() : level.get("name").toText();
  const std::string desc = level.get("desc").toText().empty() ? skill.get(1).get("desc").toText() : level.get("desc").toText();
  row(1, skill.get(1).get("icon").toText(),
      "<font color='#d6b95f'>[" + core::UIUtil::escapeMarkup(name) + "]</font><br/><font color='#b1a685'>" + core::UIUtil::escapeMarkup(desc) + "</font>");
  if (second) second->setVisible(true);
  // With a skill of the piece's own in the first row, the fixed skill moves to the second.
  if (qv::Widget* w = widgetAt("right_bg1/skill_des_bg/skill_bg2/skill_icon2")) w->setPicture(SC::SKILL_ICON);
  if (qv::Widget* w = widgetAt("right_bg1/skill_des_bg/skill_bg2/skill_des2")) w->setText(SC::SKILL_STR);
  for (int kind = 1; kind <= 2; ++kind) {
    const ShenZhuangController::SetSkill set = ShenZhuangController::setSkill(kind);
    const std::string box = "right_bg1/suit_item_base" + num(kind);
    if (qv::Widget* w = widgetAt(box + "/suit_item_title")) w->setText(set.title);
    // A set without a skill record keeps its title but has its text and icon cleared, so nothing
    // from an earlier draw remains.
    if (qv::Widget* w = widgetAt(box + "/suit_item_desc"))
      w->setText(set.skill.isTable() ? "<font color='#d6b95f'>[" + core::UIUtil::escapeMarkup(set.skill.get("name").toText()) +
                                           "]</font><br/><font color='#ae9e88'>" +
                                           core::UIUtil::escapeMarkup(set.skill.get("desc").toText()) + "</font>"
                                     : "");
    if (qv::Widget* w = widgetAt(box + "/suit_item_img/suit_item_icon"))
      w->setPicture(set.skill.isTable() ? core::UIUtil::getSquareSkillIcon(set.skill.get("icon").toText()) : "");
  }
}

void RXShenZhuangView::drawUpgrade() {
  const ShenZhuangRules::Target t = ShenZhuangController::hotBloodTargetOf(selected_);
  const Value worn = ShenZhuangController::wornHotBlood(selected_);
  const Value row = ShenZhuangController::hotBloodRow(t);
  // Unlike the god page's boxes, these stay visible when empty; a type of 0 clears the icon, and
  // the tag of 0 makes the click do nothing.
  auto box = [this](const std::string& name, int64_t type, bool grey = false) {
    qv::Widget* b = widgetAt("right_bg2/" + name);
    if (!b) return;
    b->setTag(static_cast<int>(type));
    if (qv::Widget* w = b->getChild("icon")) {
      w->setPicture(type ? core::UIUtil::getItemIcon(type) : "");
      w->setGrey(grey, true);
    }
  };
  std::string des;
  bool can = false;
  if (t.top) {
    box("cur_item_1", 0);
    // At the top tier the worn piece moves to the second box, whose name label lies below, and the
    // other two are emptied.
    box("cur_item_2", typeOf(worn));
    box("target_item", 0);
    if (qv::Widget* w = widgetAt("right_bg2/lab_name")) w->setText(ConfigManager::getItemName(worn.get("item_type")));
    des = "<font align='center' color='#09c300'>热血神装已升至满级</font>";
  } else if (!row.isTable()) {
    for (const char* name : {"cur_item_1", "cur_item_2", "target_item"}) box(name, 0);
    if (qv::Widget* w = widgetAt("right_bg2/lab_name")) w->setText("");
    des = "<font align='center' color='#6C6C6C'>暂无可升级的热血神装</font>";
  } else {
    can = true;
    // An upgrade takes a further piece from the bag besides the fragments. It is shown in the
    // second box with its name, grey while the bag holds none; the button stays usable and
    // onLevelUp reports the shortage.
    const int64_t consumed = row.get("req_equip").asInt();
    box("cur_item_1", typeOf(worn));
    box("cur_item_2", consumed, BagController::countInBag(consumed) == 0);
    box("target_item", row.get("target_equip").asInt());
    if (qv::Widget* w = widgetAt("right_bg2/lab_name")) w->setText(ConfigManager::getItemName(Value(consumed)));
    des = requirementText(row);
  }
  if (qv::Widget* w = widgetAt("right_bg2/text_des2")) w->setText(des);
  setUsable(widgetAt("right_bg2/btn_lvup"), can);
}

void RXShenZhuangView::drawWays() {
  const Value way = ConfigManager::getGetWayConfig(Value(int64_t{4}));
  const Value list = way.get("getType").get(1);
  std::string text;
  // The list counts from 1, and the isTable test in the condition means a missing list gives no
  // rows and blanks the label.
  for (size_t i = 1; list.isTable() && i <= list.size(); ++i) {
    const Value e = list.get(static_cast<int64_t>(i));
    // The value attribute joins linkType and linkValue with a bar, the form the ElementClicked
    // handler splits at the first bar. A change to one side needs the same change to the other.
    text += "<img src ='vip_dian.png'  valign = center></img><font align = left color='#beb295'> " + core::UIUtil::escapeMarkup(e.get("dest").toText()) +
            "</font><font align = right color='#09c300' value=" + e.get("linkType").toText() + "|" + e.get("linkValue").toText() +
            " touch='true' underline = '1'>前往</font><br/>";
  }
  if (qv::Widget* w = widget("get_way_lab")) w->setText(text);
}

void RXShenZhuangView::onLevelUp() {
  core::UIUtil::removeFlashEffect(widgetAt("right_bg2/btn_lvup"));
  const ShenZhuangRules::Target t = ShenZhuangController::hotBloodTargetOf(selected_);
  if (t.top) return TipController::instance().showTip("热血神装已升至满级");
  const Value row = ShenZhuangController::hotBloodRow(t);
  if (!row.isTable()) return TipController::instance().showTip("暂无可升级的热血神装");
  if (!ShenZhuangRules::levelMet(row, me().getmetemLevel(), me().getLevel())) return TipController::instance().showTip("等级不足");
  // The false skips the diamond check: with the box ticked, a shortage of fragments passes here
  // and send() asks for the purchase.
  if (!fragmentsReady(*this, row.get("req_item_num").asInt(), false)) return;
  const int64_t consumed = row.get("req_equip").asInt();
  BagController* bag = BagController::instance();
  // Without a bag controller the list is empty, which ends in the same shortage message as holding
  // none of the consumed piece.
  const std::vector<Value> held = bag ? bag->getItemDataByTypeId(consumed) : std::vector<Value>{};
  if (held.empty()) return TipController::instance().showTip("背包" + ConfigManager::getItemName(Value(consumed)) + "不足");
  // The first matching piece in the bag is the one given up. Its strengthening level is lost with
  // it, so a strengthened piece needs a confirmation, while a plain one is sent at once.
  const int64_t id = held.front().get("item_id").asInt();
  if (BagController::getEquipQhLevel(id) > 0) {
    std::weak_ptr<BaseView> self = shared_from_this();
    TipController::instance().showConfirm(
        "提示", "<font align='center'>您的" + ConfigManager::getItemName(Value(consumed)) + "已强化，升级后强化等级消失。是否确认升级？</font>",
        "确定", "取消",
        [self, id] {
          // The id is captured with the question, so the piece sent is the very one the player was
          // asked about.
          if (auto p = self.lock()) static_cast<RXShenZhuangView&>(*p).send(id);
        },
        nullptr);
    return;
  }
  send(id);
}

void RXShenZhuangView::send(int64_t consumedId) {
  // No lock between presses here: each press that passes the checks is sent.
  if (upgrading_) unlock();
  ShenZhuangController* c = ShenZhuangController::instance();
  if (!c) return;
  const ShenZhuangRules::Target t = ShenZhuangController::hotBloodTargetOf(selected_);
  const Value row = ShenZhuangController::hotBloodRow(t);
  const bool buy = BagController::countInBag(SC::SZ_PICES_ID) < row.get("req_item_num").asInt();
  c->sendUpgrade(t, buy, consumedId);
  upgrading_ = true;
  // The worn type is kept as the mark refresh() compares against: a different type later means the
  // upgrade went through.
  sentFrom_ = typeOf(ShenZhuangController::wornHotBlood(selected_));
  answerTimer_ = setTimer(kAnswerSeconds, [](BaseView& v, double) { static_cast<RXShenZhuangView&>(v).unlock(); });
}

// ---------------------------------------------------------------- the suit pop-up

void TipShenZhuangSuitView::active(const ViewArgs& args) {
  BaseView::active(args);
  bindEvent(widget("btn_close"), "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
  // The texts are filled in once on opening, and nothing here redraws them while the pop-up
  // stands. A set without a skill record shows its title over an empty description.
  for (int kind = 1; kind <= 2; ++kind) {
    const ShenZhuangController::SetSkill set = ShenZhuangController::setSkill(kind);
    const std::string box = "suit_" + num(kind);
    if (qv::Widget* w = widgetAt(box + "/title")) w->setText(set.title);
    if (qv::Widget* w = widgetAt(box + "/desc"))
      w->setText(set.skill.isTable() ? "<font color='#d6b95f'>[" + core::UIUtil::escapeMarkup(set.skill.get("name").toText()) +
                                           "]</font><br/><font color='#ae9e88'>" +
                                           core::UIUtil::escapeMarkup(set.skill.get("desc").toText()) + "</font>"
                                     : "");
  }
}

}  // namespace game
