#include "qvgame/ShenZhuang/view/ShenZhuangViews.h"

#include <algorithm>

#include "config/CombatPower.h"
#include "config/ItemData.h"
#include "core/RedDot/RedDotManager.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/net/ScriptInit.h"
#include "qvgame/ShenZhuang/constData/ShenZhuangConst.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/chongzhi/chongzhiController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/TransportUtil.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ShenZhuang.view.ShenZhuangBaseView", ShenZhuangBaseView);
CLIENT_REGISTER_VIEW("qvgame.ShenZhuang.view.ShenZhuangView", ShenZhuangView);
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
int64_t typeOf(const Value& r) { return r.isTable() ? r.get("item_type").asInt() : 0; }
const char* colourOf(bool met) { return met ? "#09c300" : "#e00000"; }
}  // namespace

void ShenZhuangBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/BaseMidWin.ui");
  v.set("TITLE_NAME", "传说神装");
  PageConfig rows(1);
  rows[0].tilte = "神\n装";
  rows[0].uiName = "ShenZhuangView";
  rows[0].red_dot = static_cast<int>(SC::kRedDotTab);
  v.setTyped("PAGECONFIG", rows);
}

void ShenZhuangBaseView::active(const ViewArgs& args) {
  BaseMidView::active(args);
  selectPage(1);
}

void ShenZhuangView::active(const ViewArgs& args) {
  BaseView::active(args);
  for (int64_t e = 1; e <= 2; ++e) {
    qv::Widget* entry = widget("entry_" + num(e));
    if (!entry) continue;
    const int64_t badge = e == 1 ? SC::kRedDotWeapon : SC::kRedDotClothes;
    core::RedDotManager::instance().unBandRedDot(badge, entry);
    core::NodeBindRedDot(badge, entry);
    bindEvent(entry, "Clicked", [e](BaseView& v, const qv::EventArgs&) { static_cast<ShenZhuangView&>(v).selectEntry(e); });
  }
  bindEvent(widget("btn_lvup"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<ShenZhuangView&>(v).onLevelUp(); });
  bindEvent(widget("btn_free"), "Clicked", [](BaseView&, const qv::EventArgs&) { TransportUtil::instance().split_event_by_str("@use,3,3300,1"); });
  selected_ = 1;
  upgrading_ = false;
  refresh();
}

void ShenZhuangView::addAllGlobalEventHandler() {
  // A refused upgrade frees the button at once.
  addGlobalEventHandler(core::Event::SystemFailed, [this](const Value& e) {
    if (upgrading_ && core::PacketID("god_item_upgrade") == e.get("msg_id").asInt()) unlock();
  });
  addGlobalEventHandler(core::Event::UpdateItem, [this](const Value& e) {
    if (e.get("package_type").asInt() == PT::PACKAGE_TYPE_EQUIP_NORMAL &&
        BagController::judge_is_sz_equip(typeOf(e)).value_or(false))
      unlock();
  });
}

void ShenZhuangView::unlock() {
  upgrading_ = false;
  if (answerTimer_) killTimer(answerTimer_);
  answerTimer_ = 0;
}

bool ShenZhuangView::autoBuy() const {
  const auto* w = dynamic_cast<const qv::Checkbox*>(widget("auto_buy"));
  return w && w->isChecked();
}

void ShenZhuangView::selectEntry(int64_t entry) {
  if (entry < 1 || entry > 2) return;
  selected_ = entry;
  refresh();
}

void ShenZhuangView::refresh() {
  drawEntries();
  drawDetail();
}

void ShenZhuangView::drawEntries() {
  for (int64_t e = 1; e <= 2; ++e) {
    qv::Widget* entry = widget("entry_" + num(e));
    if (!entry) continue;
    const Value worn = ShenZhuangController::wornGod(e);
    const int64_t t = worn.isTable() ? typeOf(worn) : SC::STAGE_FIRST_EQUIP_ID(me().sex, e);
    if (qv::Widget* w = entry->getChild("icon")) w->setPicture(t ? core::UIUtil::getItemIcon(t) : "");
    if (qv::Widget* w = entry->getChild("equip_name")) w->setText(t ? ConfigManager::getItemName(Value(t)) : "");
    if (qv::Widget* w = entry->getChild("select")) w->setVisible(e == selected_);
  }
}

void ShenZhuangView::drawDetail() {
  const ShenZhuangRules::Target t = ShenZhuangController::targetOf(selected_);
  const Value worn = ShenZhuangController::wornGod(selected_);
  const Value row = ShenZhuangController::upgradeRow(t);
  const int64_t fragments = BagController::countInBag(SC::SZ_PICES_ID);
  auto show = [this](const std::string& box, int64_t type) {
    if (qv::Widget* w = widget(box)) w->setVisible(type != 0);
    if (qv::Widget* w = widgetAt(box + "/icon")) w->setPicture(type ? core::UIUtil::getItemIcon(type) : "");
    if (qv::Widget* w = widgetAt(box + "/lab_name")) w->setText(type ? ConfigManager::getItemName(Value(type)) : "");
  };
  show("cur_item_1", !t.top && worn.isTable() ? typeOf(worn) : 0);
  show("target_item", row.isTable() ? row.get("target_equip").asInt() : 0);
  const int64_t power = worn.isTable()
                            ? config::fightCapacity(ConfigManager::getItemData(worn.get("item_type")).get("attribute_id").asInt())
                            : 0;
  if (qv::Widget* w = widget("lab_fight")) w->setText("战力 " + num(power));
  std::string des;
  bool can = false;
  if (t.top) {
    des = "<font align='center'><font color='#d4b95d'>人物等级: </font><font color='#09c300'>" + num(me().getmetemLevel()) +
          "转</font><br/><font color='#d4b95d'>传说碎片: </font><font color='#09c300'>" + num(fragments) + "</font></font>";
  } else if (!row.isTable()) {
    // No upgrade row for this tier: nothing to do here.
    des = "<font align='center' color='#6C6C6C'>暂无可升级的神装</font>";
  } else {
    can = true;
    const int64_t req = row.get("req_level").asInt(), needF = row.get("req_item_num").asInt();
    const bool levelOk = ShenZhuangRules::levelMet(row, me().getmetemLevel(), me().getLevel());
    const std::string level = req >= 1000 ? num(me().getmetemLevel()) + "转/" + num(req / 1000) + "转"
                                          : num(me().getLevel()) + "/" + num(req);
    des = "<font align='center'><font color='#d4b95d'>人物等级: </font><font color='" + std::string(colourOf(levelOk)) + "'>" +
          level + "</font><br/><font color='#d4b95d'>传说碎片: </font><font color='" + colourOf(fragments >= needF) + "'>" +
          num(fragments) + "/" + num(needF) + "</font></font>";
  }
  if (qv::Widget* w = widget("text_des2")) w->setText(des);
  if (qv::Widget* b = widget("btn_lvup")) {
    b->setEnabled(can);
    b->setGrey(!can, true);
  }
  const chongzhiController* pay = chongzhiController::instance();
  const bool free = selected_ == 1 && !worn.isTable() && pay && !pay->isCharge();
  if (qv::Widget* w = widget("btn_free")) w->setVisible(free);
}

void ShenZhuangView::onLevelUp() {
  core::UIUtil::removeFlashEffect(widget("btn_lvup"));
  const ShenZhuangRules::Target t = ShenZhuangController::targetOf(selected_);
  if (t.top) return TipController::instance().showTip("神装已升至满级");
  const Value row = ShenZhuangController::upgradeRow(t);
  if (!row.isTable()) return TipController::instance().showTip("暂无可升级的神装");
  if (!ShenZhuangRules::levelMet(row, me().getmetemLevel(), me().getLevel())) return TipController::instance().showTip("等级不足");
  const int64_t fragments = BagController::countInBag(SC::SZ_PICES_ID), need = row.get("req_item_num").asInt();
  if (fragments < need) {
    if (!autoBuy()) {
      TipController::instance().showConfirm(
          "提示", "<font align='center'>传说碎片不足,勾选自动购买,可用钻石代替<br/>是否确认勾选自动购买?</font>", "确定", "取消",
          [this] {
            if (auto* w = dynamic_cast<qv::Checkbox*>(widget("auto_buy"))) w->setChecked(true);
            core::UIUtil::addFlashEffect(widget("btn_lvup"));
          },
          nullptr);
      return;
    }
    const double price = ConfigManager::getItemData(Value(SC::SZ_PICES_ID)).get("price_gold").asNumber();
    if (me().getGold() < static_cast<double>(need - fragments) * price) {
      TipController::instance().showCZTips();
      return;
    }
  }
  const Value worn = ShenZhuangController::wornGod(selected_);
  if (BagController* bag = BagController::instance()) {
    const Value slotPiece = [&] {
      const auto& eq = bag->getEquip();
      const auto it = eq.find(t.position);
      return it == eq.end() ? Value() : it->second;
    }();
    if (BagController::judge_is_rxsz_equip(typeOf(slotPiece)).value_or(false)) {
      TipController::instance().showConfirm("提示", "<font align='center'>您已装备当前部位的热血神装<br/>是否还要合成?</font>",
                                            "继续合成", "取消合成", [this] { send(); }, nullptr);
      return;
    }
    if (!worn.isTable())
      for (const auto& [g, r] : bag->getBagData()) {
        const int64_t bt = typeOf(r);
        if (ShenZhuangController::getEquipRealPos(bt) != t.position) continue;
        const bool hot = BagController::judge_is_rxsz_equip(bt).value_or(false);
        if (!hot && !BagController::judge_is_sz_equip(bt).value_or(false)) continue;
        TipController::instance().showConfirm(
            "提示",
            hot ? "<font align='center'>您背包中已有热血装备<br/>是否前往穿戴?</font>"
                : "<font align='center'>您背包中拥有传说装备,穿戴后可升级<br/>是否前往穿戴?</font>",
            "前往穿戴", "继续合成", [] { TransportUtil::instance().split_event_by_str("@use,3,1500,1"); }, [this] { send(); });
        return;
      }
  }
  send();
}

void ShenZhuangView::send() {
  if (upgrading_) return TipController::instance().showTip("您操作太频繁了");
  ShenZhuangController* c = ShenZhuangController::instance();
  if (!c) return;
  const ShenZhuangRules::Target t = ShenZhuangController::targetOf(selected_);
  const Value row = ShenZhuangController::upgradeRow(t);
  const bool buy = BagController::countInBag(SC::SZ_PICES_ID) < row.get("req_item_num").asInt();
  c->sendUpgrade(t, buy);
  upgrading_ = true;
  // An answer that never comes frees the button after a while.
  answerTimer_ = setTimer(kAnswerSeconds, [](BaseView& v, double) { static_cast<ShenZhuangView&>(v).unlock(); });
}

}  // namespace game
