/*
 * Draws the combo suit's equipment page from the worn pieces the controller hands out, and sends
 * the take-off and upgrade requests. active resets the page, then redraw repaints both panels
 * whichever is visible, so toggleMode only has to swap them. Two numberings run side by side:
 * tiles and tier-1 pieces go by widget index, while pieceAt, chosen_ and the take-off request go
 * by grid, and chang_pos converts between them. drawUpgrade leaves the chosen piece's upgrade row
 * in row_ for onUpgrade to check. Neither request changes the page itself; an UpdateItem event for
 * the combo package redraws it.
 */
#include "qvgame/LianJi/view/LianJiEquipView.h"

#include <map>

#include "config/AttributeText.h"
#include "config/CombatPower.h"
#include "config/EquipGrowthData.h"
#include "config/ItemData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/base/Event.h"
#include "core/net/Network.h"
#include "platform/qv/Widget.h"
#include "qvgame/LianJi/LianJiController.h"
#include "qvgame/LianJi/LianJiRules.h"
#include "qvgame/LianJi/constData/LianJiConst.h"
#include "qvgame/LianJi/view/LianJiLinks.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/CellText.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.LianJi.view.LianJiEquipView", LianJiEquipView);
CLIENT_REGISTER_UI("LianJiEquipView", {.filename = "qvgame.LianJi.view.LianJiEquipView", .ctrl = "LianJiController",
                                       .order = core::UI_ORDER_FRAME});

namespace {
using core::Value;
using cells::num;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace LR = LianJiRules;
namespace LC = LianJiConst;
// The get-way row of the fragments: drawWays lists its links, and onUpgrade points to it when the
// bag holds too few.
constexpr int64_t kFragmentGetWay = 2;
TipController& tips() { return TipController::instance(); }
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
std::string slotPath(int64_t widgetIndex) { return "equip_" + num(widgetIndex); }
// Keeps the enabled state and the grey look in step; a missing widget is skipped.
void setUsable(qv::Widget* button, bool usable) {
  if (!button) return;
  button->setEnabled(usable);
  button->setGrey(!usable, true);
}
// Type 0 marks a tile without a piece: drawUpgrade tags the target tile 0 when no further tier
// exists, and a click there then opens nothing.
void showEquipTip(int64_t itemType) {
  if (itemType == 0) return;
  TipController::ItemTip tip;
  tip.item_type = itemType;
  tips().showEquipTips(tip);
}
// Counts as 0 while there is no bag controller.
int64_t fragments() {
  BagController* bag = BagController::instance();
  return bag ? bag->getItemCount(LC::LJ_PICES_ID) : 0;
}
}  // namespace

void LianJiEquipView::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/LianJiEquipView.ui"); }

// Binds the clicks, then puts the page back to the attribute view with grid 1 chosen. row_ is
// emptied before redraw because drawUpgrade returns early on a bare grid and would otherwise leave
// the row of an earlier piece in place.
void LianJiEquipView::active(const ViewArgs& args) {
  BaseView::active(args);
  for (int64_t i = 1; i <= LC::kSlots; ++i)
    bindEvent(widget(slotPath(i)), "Clicked", [i](BaseView& v, const qv::EventArgs&) { static_cast<LianJiEquipView&>(v).onSlot(i); });
  bindEvent(widget("btn_mode"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<LianJiEquipView&>(v).toggleMode(); });
  bindEvent(widgetAt("up_panel/btn_up"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<LianJiEquipView&>(v).onUpgrade(); });
  // Both tiles carry their item type as the widget's tag, set by drawUpgrade, so the handler looks
  // the tile up and reads the tag at click time instead of capturing a type that a later redraw
  // replaces.
  for (const char* tile : {"up_panel/cur_item", "up_panel/target_item"})
    bindEvent(widgetAt(tile), "Clicked", [tile = std::string(tile)](BaseView& v, const qv::EventArgs&) {
      if (qv::Widget* w = v.widgetAt(tile)) showEquipTip(w->getTag());
    });
  bindEvent(widget("get_way"), "ElementClicked", [](BaseView&, const qv::EventArgs& a) {
    if (a.elem) LianJiLinks::follow(a.elem->value);
  });
  mode_ = 1;
  chosen_ = 1;
  row_ = Value();
  cells::setShown(*this, "attr_panel", true);
  cells::setShown(*this, "up_panel", false);
  modeFace();
  if (qv::Widget* w = widget("mid_bg")) w->setPicture("ui/jpg/lj_bg.jpg");
  redraw();
}

// Unlike active, this keeps the mode and the chosen grid and refreshes only what is drawn.
void LianJiEquipView::onShow() {
  BaseView::onShow();
  redraw();
}

void LianJiEquipView::addAllGlobalEventHandler() {
  // Updates of other packages are ignored, so ordinary bag changes do not repaint the page.
  addGlobalEventHandler(core::Event::UpdateItem, [this](const Value& e) {
    if (e.get("package_type").asInt() == PT::PACKAGE_TYPE_DOUBLEHIT_NORMAL) redraw();
  });
}

Value LianJiEquipView::pieceAt(int64_t grid) const { return LianJiController::pieceAt(grid); }

void LianJiEquipView::redraw() {
  LianJiController* c = LianJiController::instance();
  if (qv::Widget* b = widget("btn_mode")) {
    if (c && c->checkRedDotEquip())
      core::UIUtil::addFlashEffect(b);
    else
      core::UIUtil::removeFlashEffect(b);
  }
  drawSlots();
  drawAttributes();
  drawUpgrade();
  drawWays();
}

void LianJiEquipView::drawSlots() {
  std::vector<int64_t> attrs;
  for (int64_t i = 1; i <= LC::kSlots; ++i) {
    const Value rec = pieceAt(LR::chang_pos(i));
    const int64_t type = cells::typeOf(rec);
    cells::showItem(*this, slotPath(i), type ? type : LC::STAGE_FIRST_EQUIP_ID[static_cast<size_t>(i - 1)], false);
    // A worn piece wears its item marks on the tile's own frame; an empty slot
    // shows its tier-1 piece greyed, bare, on the default item backdrop.
    if (qv::Widget* tile = widget(slotPath(i))) {
      // The tile's original picture is saved once, before the first setPicture replaces it. Saving
      // it on every draw would store the default backdrop after a draw with an empty slot, and a
      // piece worn later would lose its frame.
      if (!tile->hasParam("frame")) tile->setStringParam("frame", tile->getPicture());
      tile->setPicture(type ? tile->getStringParam("frame") : std::string(GameConsts::DEFAULE_ITEM_BG));
    }
    if (qv::Widget* icon = widgetAt(slotPath(i) + "/icon")) {
      icon->setGrey(type == 0);
      // What an earlier draw put under the icon goes first, so effects do not pile up and a piece
      // taken off leaves none behind.
      icon->removeAllChildren();
      if (type) core::UIUtil::addItemEffect(icon, type);
    }
    if (type)
      if (int64_t a = ConfigManager::getItemData(L(type)).get("attribute_id").asInt()) attrs.push_back(a);
  }
  // The suit's attribute row counts once on top of the pieces' own, and only while the suit is
  // active.
  const LianJiController::SuitAttr suit = LianJiController::getSuitAttr();
  if (suit.active && suit.itemType) {
    const Value row = ConfigManager::getSuitEquipAttr(ConfigManager::getEquipSuitId(L(suit.itemType)));
    if (int64_t a = row.get("attribute_id").asInt()) attrs.push_back(a);
  }
  int64_t fight = 0;
  for (int64_t a : attrs) fight += config::fightCapacity(a);
  if (qv::Widget* w = widget("fight")) {
    w->setText("");
    core::UIUtil::instance().updateFight(w, {}, w->getWidth() / 2, w->getHeight() / 2, true, static_cast<double>(fight));
  }
}

void LianJiEquipView::drawAttributes() {
  const LianJiController::SuitAttr suit = LianJiController::getSuitAttr();
  // With no piece to refer to, the tier-1 weapon's suit row is described instead, so the panel
  // still has attributes to show, greyed while the suit is inactive.
  const int64_t reference = suit.itemType ? suit.itemType : LC::STAGE_FIRST_EQUIP_ID[0];
  const Value row = ConfigManager::getSuitEquipAttr(ConfigManager::getEquipSuitId(L(reference)));
  ConfigManager::AttributeDestOptions o;
  o.color1 = suit.active ? "#d4b75e" : "#6C6C6C";
  o.color2 = suit.active ? "#c0af93" : "#6C6C6C";
  const std::string attrs = row.isTable() ? ConfigManager::getAttributeDest(row.get("attribute_id").asInt(), o) : "";
  const double bonus = suit.active ? LianJiController::getSuitEquipExtraAttr() : 0;
  const std::string label = suit.active ? "#c0af93" : "#6C6C6C", value = suit.active ? "#09c300" : "#6C6C6C";
  // The bonus on monsters is ten times the one on players: a bonus of 3 shows as 3 and 30. An
  // inactive suit shows 0 for both.
  const std::string lines =
      cells::fill(LC::HEAD_STR, {"#d4b75e", label, value, LR::figure(bonus), label, value, LR::figure(bonus * 10)});
  cells::setText(*this, "attr_panel/attr_text", suit.text + "<br/>" + attrs + lines);
  const int64_t t = LR::figureTier(LR::summarize(LianJiController::wornTypes()));
  // The figure in the suit of that tier: the body, and the weapon drawn above it.
  const int64_t sex = MainPlayData::instance().sex;
  // The picture number is built from tier and sex: tier 3 with sex 1 gives 11100301 for the body
  // and 111003001 for the weapon.
  if (qv::Widget* w = widget("figure")) w->setPicture("ui/lianji/" + num(11100000 + t * 100 + sex) + ".png");
  if (qv::Widget* w = widget("weapon")) w->setPicture("ui/lianji/" + num(111000000 + t * 1000 + sex) + ".png");
}

// Fills the upgrade panel for the piece on grid chosen_. A bare grid returns before anything is
// drawn, so the panel and row_ keep their last contents; onUpgrade therefore tests the piece
// before it looks at row_.
void LianJiEquipView::drawUpgrade() {
  const Value rec = pieceAt(chosen_);
  const int64_t type = cells::typeOf(rec);
  if (type == 0) return;
  cells::showItem(*this, "up_panel/cur_item", type);
  if (qv::Widget* w = widgetAt("up_panel/cur_item")) w->setTag(static_cast<int>(type));
  const Value row = ConfigManager::getItemUpgradeData(L(type));
  qv::Widget* target = widgetAt("up_panel/target_item");
  // No upgrade row means the piece cannot go further: only the fragments held are shown, the
  // target tile is emptied and the button is disabled.
  if (!row.isTable()) {
    row_ = Value();
    cells::setText(*this, "up_panel/cost",
                   "<font align=center color='#d4b75e'>连击装备碎片: <font color='#09c300'>" + num(fragments()) + "</font></font>");
    cells::showItem(*this, "up_panel/target_item", 0);
    if (target) target->setTag(0);
    setUsable(widgetAt("up_panel/btn_up"), false);
    return;
  }
  row_ = row;
  setUsable(widgetAt("up_panel/btn_up"), true);
  const int64_t next = row.get("target_itemtype").asInt();
  cells::showItem(*this, "up_panel/target_item", next);
  if (target) target->setTag(static_cast<int>(next));
  BagController* bag = BagController::instance();
  const int64_t have = bag ? bag->getItemCount(cells::firstOf(row.get("req_id"), 0)) : 0;
  // Holding exactly the needed count is enough: 5/5 is green, 4/5 red.
  const int64_t need = cells::firstOf(row.get("req_num"), 0);
  cells::setText(*this, "up_panel/cost",
                 "<font align=center color='#d4b75e'>连击装备碎片: <font color='" + std::string(have >= need ? "#09c300" : "#e00000") +
                     "'>" + num(have) + "/" + num(need) + "</font></font>");
}

// Each link's value is written as linkType|linkValue, the form LianJiLinks::follow splits at the
// first bar. The destination's name is escaped because it is placed inside markup. A missing list
// clears the text.
void LianJiEquipView::drawWays() {
  const Value list = ConfigManager::getGetWayConfig(L(kFragmentGetWay)).get("getType").get(int64_t{1});
  std::string text;
  for (size_t i = 1; list.isTable() && i <= list.size(); ++i) {
    const Value e = list.get(static_cast<int64_t>(i));
    text += "<img src ='vip_dian.png'  valign = center></img><font align = left color='#beb295'> " +
            core::UIUtil::escapeMarkup(e.get("dest").toText()) + "</font><font align = right color='#09c300' value=" +
            e.get("linkType").toText() + "|" + e.get("linkValue").toText() + " touch='true' underline = '1'>前往</font><br/>";
  }
  cells::setText(*this, "get_way", text);
}

// The toggle's face names the view it leads to.
void LianJiEquipView::modeFace() {
  if (qv::Widget* w = widget("btn_mode")) {
    w->setText("");
    w->setPicture(mode_ == 1 ? "lj_ep_up.png" : "lj_back.png");
  }
}

void LianJiEquipView::toggleMode() {
  mode_ = mode_ == 1 ? 2 : 1;
  cells::setShown(*this, "attr_panel", mode_ == 1);
  cells::setShown(*this, "up_panel", mode_ == 2);
  modeFace();
}

// In the upgrade view a click only chooses the grid; in the attribute view it opens a tip. An
// empty slot gets the tip of its tier-1 piece, without a button; a worn piece gets one that takes
// it off.
void LianJiEquipView::onSlot(int64_t widgetIndex) {
  const int64_t grid = LR::chang_pos(widgetIndex);
  if (mode_ == 2) {
    chosen_ = grid;
    drawUpgrade();
    return;
  }
  const Value rec = pieceAt(grid);
  TipController::ItemTip tip;
  if (!rec.isTable()) {
    tip.item_type = LC::STAGE_FIRST_EQUIP_ID[static_cast<size_t>(widgetIndex - 1)];
    return tips().showItemCommTips(tip);
  }
  tip.item_type = cells::typeOf(rec);
  tip.showOneBtn = true;
  tip.itemData = rec;
  tip.btnName2 = "卸  下";
  // The grid is captured by value, because the button is pressed after this call has returned.
  tip.btnFunc2 = [grid] {
    core::Network::instance().sendMsg("unwear_equip", {L(PT::PACKAGE_TYPE_DOUBLEHIT_NORMAL), L(grid)});
  };
  tips().showItemCommTips(tip);
}

// Checks in order: a piece is worn, an upgrade row exists, the combo stage suffices, the material
// suffices. The first failure ends it, with a message except where no row exists. The piece is
// read again here, so the request carries the item_id it has now.
void LianJiEquipView::onUpgrade() {
  const Value rec = pieceAt(chosen_);
  if (!rec.isTable()) return tips().showTip("当前部位未穿戴装备");
  if (!row_.isTable()) return;
  // Both sides are stages, not levels: combo level 25 is stage 3, which meets a req_level of
  // 30000000 but not one of 30000001, which needs stage 4.
  if (LR::stageOf(LianJiController::getDoubleHitLevel()) < LR::requiredStage(row_)) return tips().showTip("连击神技等级不足");
  BagController* bag = BagController::instance();
  const int64_t material = cells::firstOf(row_.get("req_id"), 0);
  if ((bag ? bag->getItemCount(material) : 0) < cells::firstOf(row_.get("req_num"), 0))
    return tips().showTipsGetItem(kFragmentGetWay);
  core::Network::instance().sendMsg("item_upgrade", {L(PT::PACKAGE_TYPE_DOUBLEHIT_NORMAL), rec.get("item_id"),
                                                     cells::idList(LianJiConst::LJ_PICES_ID)});
}

}  // namespace game
