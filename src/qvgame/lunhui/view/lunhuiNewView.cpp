/*
 * Shows the ten combo-suit slots and the reincarnation of the selected one. Selecting a worn piece
 * writes its attributes, power and stars, then setXiaoHao works out the cost and records why a
 * level-up is blocked. The level-up button relies on that recorded reason, so the cost must be
 * recomputed whenever the bag, the slot levels or path 1 change. Bag events and the controller's
 * two page calls do this, and the server's new slot levels come back through updateInfo.
 */
#include "qvgame/lunhui/view/lunhuiNewView.h"

#include <algorithm>
#include <string>

#include "config/AttributeText.h"
#include "config/CombatPower.h"
#include "config/ItemData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/base/Event.h"
#include "core/net/Network.h"
#include "platform/qv/Widget.h"
#include "qvgame/LianJi/LianJiController.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/lunhui/constData/lunhuiConst.h"
#include "qvgame/lunhui/lunhuiRules.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/CellText.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.lunhui.view.lunhui_new", lunhui_new);
CLIENT_REGISTER_UI("lunhui_new", {.filename = "qvgame.lunhui.view.lunhui_new", .ctrl = "lunhuiController",
                                  .order = core::UI_ORDER_FRAME, .sys_id = lunhuiController::kFeature});

namespace {
using core::Value;
using cells::num;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace R = lunhuiRules;
// Names the source list for the material, used for the links on the page and for the dialog shown
// when material is short.
constexpr int64_t kMaterialGetWay = 19;
// The selection glow on the selected slot.
constexpr int64_t kSelectEffect = 99880;
constexpr const char* kGreen = "#00ff00";
constexpr const char* kRed = "#ff0000";
lunhuiController* ctrl() { return lunhuiController::instance(); }
std::string coloured(const std::string& text, bool ok) {
  return "<font color='" + std::string(ok ? kGreen : kRed) + "'>" + text + "</font>";
}
// The bonus text of a row: the slot's label and the per cent on its piece.
std::string bonusText(int64_t slot, const Value& row) {
  const int64_t add = row.get("power_addition").asInt();
  // A row without a bonus gives no text at all, so the label does not stand there alone.
  if (add == 0) return "";
  return lunhuiConst::attrAdditionName(slot) + "<font color = '#00ff00' >" + num((add - 1000000) / 100) + "%</font>";
}
}  // namespace

void lunhui_new::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/lunhui_new.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"btn_uplevel", bind(&lunhui_new::onUpLevel), "", false, true},
                                            {"closeBtn", [](BaseView& b, const qv::EventArgs&) { b.close(); }}});
}

void lunhui_new::active(const ViewArgs& args) {
  BaseView::active(args);
  for (int64_t i = 1; i <= R::kSlots; ++i)
    bindEvent(widget("equip_item_" + num(i)), "Clicked",
              [i](BaseView& v, const qv::EventArgs&) { static_cast<lunhui_new&>(v).onWidget(i); });
  bindEvent(widget("s_itemnum"), "Clicked", [](BaseView& v, const qv::EventArgs&) {
    auto& page = static_cast<lunhui_new&>(v);
    // The type is read at the click, not at binding, so the tip follows the selected slot; 0 means
    // no cost has been worked out or the row names no material.
    if (page.materialType_ == 0) return;
    TipController::ItemTip tip;
    tip.item_type = page.materialType_;
    TipController::instance().showItemCommTips(tip);
  });
  bindEvent(widget("get_way_type"), "ElementClicked", [](BaseView&, const qv::EventArgs& a) {
    if (!a.elem) return;
    const std::string& value = a.elem->value;
    const size_t bar = value.find('|');
    if (bar == std::string::npos) return;
    const std::string target = value.substr(bar + 1);
    // A link value is the type, a bar and the target: "1|abc" passes "abc" to the transport
    // helper, while "2|305" teleports to activity 305. Only the first bar splits, so a target may
    // hold more.
    if (value.substr(0, bar) == "1")
      TransportUtil::instance().split_event_by_str(target);
    else if (SceneController* sc = SceneController::instance())
      sc->onActivityTeleport(Value(target).asInt());
  });
  std::string ways;
  const Value list = ConfigManager::getGetWayConfig(Value(kMaterialGetWay)).get("getType").get(int64_t{1});
  for (size_t i = 1; list.isTable() && i <= list.size(); ++i) {
    // Each link carries its type and target in the value attribute, in the form the click handler
    // above takes apart.
    const Value e = list.get(static_cast<int64_t>(i));
    ways += "<font color='#00ff00' font-size='20' value=" + e.get("linkType").toText() + "|" + e.get("linkValue").toText() +
            " touch='true' underline = '1'>" + core::UIUtil::escapeMarkup(e.get("dest").toText()) + "</font><br/>";
  }
  cells::setText(*this, "get_way_type", ways);
  // The selection is reset before the first draw, so no glow from an earlier opening remains. With
  // nothing worn, slot 1 stays current while anySelected_ is false.
  curSelectIdx_ = 1;
  anySelected_ = false;
  showTips_.reset();
  gotoget_ = false;
  if (qv::Widget* w = widget("panle_mid_bg")) w->setPicture("ui/jpg/lj_bg.jpg");
  drawSlots();
  drawFigure();
  // Walks the buttons in page order, so the piece selected is the first worn one on the page,
  // which need not have the lowest slot number.
  for (int64_t i = 1; i <= R::kSlots; ++i)
    if (const int64_t slot = LianJiController::chang_pos(i); wornAt(slot).isTable()) {
      selectEquip(slot);
      break;
    }
}

void lunhui_new::addAllGlobalEventHandler() {
  auto onBag = [this](const Value& e) {
    const int64_t pkg = e.get("package_type").asInt();
    if (pkg == PT::PACKAGE_TYPE_DOUBLEHIT_NORMAL) {
      // A piece taken off leaves the selection and its texts as they were.
      drawSlots();
      drawFigure();
    } else if (pkg == PT::PACKAGE_TYPE_NORMAL) {
      // The ordinary bag holds the material, so only the cost and the blocking reason can change.
      setXiaoHao();
    }
  };
  addGlobalEventHandler(core::Event::UpdateItem, onBag);
  addGlobalEventHandler(core::Event::ItemCountChange, onBag);
}

Value lunhui_new::wornAt(int64_t slot) const { return LianJiController::pieceAt(slot); }

void lunhui_new::drawSlots() {
  for (int64_t i = 1; i <= R::kSlots; ++i) {
    const std::string cell = "equip_item_" + num(i);
    // Button index and slot number are different numberings; chang_pos turns the first into the
    // second, and curSelectIdx_ holds a slot.
    const int64_t slot = LianJiController::chang_pos(i);
    const int64_t type = cells::typeOf(wornAt(slot));
    cells::showItem(*this, cell, type ? type : LianJiController::firstPieceOf(i), false);
    if (qv::Widget* icon = widgetAt(cell + "/icon")) icon->setGrey(type == 0);
    const bool selected = anySelected_ && slot == curSelectIdx_;
    cells::setShown(*this, cell + "/select", selected);
    // The page's one selection glow sits on the selected slot's button.
    if (qv::Widget* btn = widget(cell)) {
      // The glow is looked up by name so that repeated redraws do not stack effects on one button,
      // and the one on a deselected slot is removed.
      qv::Widget* glow = btn->getChild("effect" + num(kSelectEffect));
      if (selected && !glow) core::UIUtil::addEffect(btn, kSelectEffect);
      if (!selected && glow) glow->destroy();
    }
  }
}

void lunhui_new::drawFigure() {
  const LianJiController::SuitAttr suit = LianJiController::getSuitAttr();
  // Without an active suit the figure is drawn at stage 1. At stage 3 with sex 1 the body picture
  // is 11100301 and the weapon picture 111003001.
  const int64_t t = std::clamp<int64_t>(suit.active ? suit.stage : 1, 1, 10);
  const int64_t sex = MainPlayData::instance().sex;
  if (qv::Widget* w = widget("img_body")) w->setPicture("ui/lianji/" + num(11100000 + t * 100 + sex) + ".png");
  if (qv::Widget* w = widget("img_weapon")) w->setPicture("ui/lianji/" + num(111000000 + t * 1000 + sex) + ".png");
}

void lunhui_new::onWidget(int64_t widgetIndex) { selectEquip(LianJiController::chang_pos(widgetIndex)); }

void lunhui_new::selectEquip(int64_t slot) {
  // Selecting an empty slot is ignored and leaves the earlier selection and its texts in place.
  if (slot < 1 || slot > R::kSlots || !wornAt(slot).isTable()) return;
  lunhuiController* c = ctrl();
  if (!c) return;
  curSelectIdx_ = slot;
  anySelected_ = true;
  // Must follow the two assignments above, because the highlight is drawn from them.
  drawSlots();
  const int64_t level = c->slotLevel(slot);
  const Value rows = lunhuiController::slotRows(slot);
  const Value cur = level > 0 ? rows.get(level) : Value();
  // At level 10 this is row 10 again, so the current and next texts show the same row.
  const Value next = rows.get(std::min<int64_t>(level + 1, R::kSlotTop));
  auto attrs = [](const Value& row, const char* valueColour, const Value& noValue) {
    // A row without an attribute set gives an empty text instead of a lookup with id 0.
    const int64_t id = row.get("attribute_id").asInt();
    if (id == 0) return std::string();
    ConfigManager::AttributeDestOptions o;
    o.color1 = valueColour;
    o.color2 = "#bea380";
    o.noValue = noValue;
    return ConfigManager::getAttributeDest(id, o) + ConfigManager::getSpeciallAttributeDest(id, noValue, valueColour, "#bea380");
  };
  auto line = [](const std::string& a, const std::string& bonus) {
    return a + "<br/><font color = '#ff00ff' >" + bonus + "</font>";
  };
  cells::setText(*this, "s_nextAttr", line(attrs(next, "#00ff00", Value()), bonusText(slot, next)));
  // A slot at level 0 has no current row, so the next row's attributes are listed with 0 passed as
  // the value to show, and the bonus is left blank.
  const Value shown = cur.isTable() ? cur : next;
  cells::setText(*this, "s_curAttr",
                 line(attrs(shown, "#dbd6ce", cur.isTable() ? Value() : Value(int64_t{0})), cur.isTable() ? bonusText(slot, cur) : ""));
  const int64_t fightId = shown.get("attribute_id").asInt();
  if (qv::Widget* w = widget("s_fight")) {
    w->setText("");
    core::UIUtil::instance().updateFight(w, {}, w->getWidth() / 2, w->getHeight() / 2, true,
                                         static_cast<double>(fightId ? config::fightCapacity(fightId) : 0));
    w->setIntParam("attr", fightId);
  }
  for (int64_t k = 1; k <= R::kSlotTop; ++k)
    if (qv::Widget* star = widgetAt("s_starsBg/star_" + num(k))) star->setPicture(k <= level ? "xing_new.png" : "xing_bg_new.png");
  // Comes last because the cost and the blocking reason depend on the slot selected above.
  setXiaoHao();
}

void lunhui_new::setXiaoHao() {
  lunhuiController* c = ctrl();
  if (!c) return;
  const int64_t slot = curSelectIdx_;
  const int64_t level = c->slotLevel(slot);
  const Value next = lunhuiController::slotRows(slot).get(std::min<int64_t>(level + 1, R::kSlotTop));
  const int64_t tier = R::pathOf(c->getAllLevel()[0]).chong;
  // Rounds the required path level up to whole tiers, as slotCheck does: a requirement of 45 needs
  // tier 5.
  const int64_t need = (next.get("req_recurrent_level").asInt() + 9) / 10;
  // Cleared on each run; an empty showTips_ is what allows onUpLevel to send.
  showTips_.reset();
  gotoget_ = false;
  std::string tierText = num(need) + "重";
  // A slot at its last level rises no further, whatever path 1's tier.
  if (tier >= R::kTierTop || level >= R::kSlotTop) {
    showTips_ = "已满级";
  } else if (tier >= need) {
    tierText = coloured(tierText, true);
  } else {
    tierText = coloured(tierText, false);
    showTips_ = "六道等级不足";
  }
  cells::setText(*this, "s_liudaolv", "<font align='center'>六道等级: " + tierText + " </font>");
  // Kept for the click on the cost line, which opens this item's tip.
  materialType_ = next.get("req_item_type").asInt();
  BagController* bag = BagController::instance();
  const int64_t have = bag ? bag->getItemCount(materialType_) : 0, want = next.get("req_itemtype_num").asInt();
  const bool enough = have >= want;
  // Missing material replaces the tier reason when both apply, and only then is the source dialog
  // requested. A slot already reported as full keeps that message, since more material would not
  // help.
  if (!enough && showTips_ != "已满级") {
    showTips_ = "材料不足";
    gotoget_ = true;
  }
  cells::setText(*this, "s_itemnum",
                 "<font align='center' >消耗<font color = '#d8ba5f' underline=1>" + ConfigManager::getItemName(Value(materialType_)) +
                     ":</font> " + coloured(num(have) + "/" + num(want), enough) + " </font>");
}

void lunhui_new::onUpLevel(const qv::EventArgs&) {
  // The server judges the slot: without a piece worn the page names slot 1.
  if (showTips_) {
    if (gotoget_) TipController::instance().showTipsGetItem(kMaterialGetWay);
    TipController::instance().showTip(*showTips_);
    return;
  }
  // Nothing changes on the page yet; the new level appears when the server's slot levels arrive.
  core::Network::instance().sendMsg("uplevel_newlunhui", {Value(static_cast<long long>(curSelectIdx_))});
}

void lunhui_new::updateInfo() {
  // Running the whole selection again refreshes attributes, stars and cost together. Without a
  // selection there are no slot texts to renew.
  if (anySelected_) selectEquip(curSelectIdx_);
}

}  // namespace game
