/*
 * Runs a page of equipment slots where a worn piece is converted into a war outfit, and the
 * one-page window that hosts it. The chosen slot number is kept in selected_, and updateViewInfo
 * redraws the slots and the right-hand side from the worn records. onUp checks piece and material,
 * notes the piece's id in pending_ and sends the request without redrawing. The UpdateItem handler
 * then looks for that piece in its converted state, announces it and redraws; material_ tells the
 * handler which bag item concerns the page too.
 */
#include "qvgame/LegendEquip/view/TuLongViews.h"

#include "qvgame/LegendEquip/view/LegendFigure.h"
#include "qvgame/LegendEquip/view/LegendItemTiles.h"

#include "config/ItemData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/net/Network.h"
#include "core/uiutil/EffectShows.h"
#include "core/utils/Color.h"
#include "core/utils/Common.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"

namespace game {

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace LC = LegendEquipConst;
namespace FD = BagConst::ITEM_FIELD_DATA_TYPE;

std::string num(int64_t v) { return std::to_string(v); }
std::string nameOf(int64_t itemType) { return ConfigManager::getItemName(Value(itemType)); }
int64_t typeOf(const Value& record) { return record.isTable() ? record.get("item_type").asInt() : 0; }
std::string colored(const std::string& text, bool enough) {
  return "<font color='" + std::string(enough ? "#46b038" : "#ff0000") + "'>" + text + "</font>";
}
Value mergeRow(int64_t itemType) { return ConfigManager::getConfig("BattleEquipMergeData", Value(itemType)); }
// Slot numbers start at 1 and table entries at 0, so slot 1 reads entry 0. The caller must pass an
// index from 1 to kSlots.
int64_t slotPosition(int index) { return LC::TLZZ_VIEW_POS_CHANGE_TAB()[static_cast<size_t>(index - 1)]; }
// The right-hand tiles; a tap on one opens its item's tip, whose "获取" leads to the treasure hunt.
constexpr const char* kRightTiles[] = {"panel_right/view_2/item_have_equip", "panel_right/view_2/item_material",
                                       "panel_right/view_2/item_target", "panel_right/view_1/item_show"};
constexpr const char* kTreasureHunt = "@use,3,1700,1";
// A war outfit's name: "[屠龙]" before it, drawn in the red of the sixth quality.
std::string outfitName(int64_t itemType) { return "[屠龙]" + nameOf(itemType); }
}  // namespace

CLIENT_REGISTER_VIEW("qvgame.LegendEquip.view.TuLongZhanZhuangBaseView", TuLongZhanZhuangBaseView);
CLIENT_REGISTER_VIEW("qvgame.LegendEquip.view.TuLongZhanZhuangView", TuLongZhanZhuangView);
CLIENT_REGISTER_UI("TuLongZhanZhuangBaseView", {.filename = "qvgame.LegendEquip.view.TuLongZhanZhuangBaseView",
                                                .ctrl = "LegendEquipController", .order = core::UI_ORDER_FRAME + 2});
CLIENT_REGISTER_UI("TuLongZhanZhuangView", {.filename = "qvgame.LegendEquip.view.TuLongZhanZhuangView",
                                            .ctrl = "LegendEquipController", .order = core::UI_ORDER_FRAME + 2});

void TuLongZhanZhuangBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/BaseMidWin.ui");
  v.set("TITLE_NAME", "神    装");
  PageConfig rows(1);
  rows[0].tilte = "战\n装";
  // Repeats the name under which the inner view is registered above, so the two have to change
  // together.
  rows[0].uiName = "TuLongZhanZhuangView";
  v.setTyped("PAGECONFIG", rows);
}

void TuLongZhanZhuangBaseView::active(const ViewArgs& args) {
  BaseMidView::active(args);
  selectPage(1);
}

// Gives an empty Value without a bag or for an index outside the slots; callers test isTable
// before they use the record.
Value TuLongZhanZhuangView::wornAt(int index) {
  BagController* bag = BagController::instance();
  if (!bag || index < 1 || index > kSlots) return Value();
  return bag->getHasWearEquipByPos(slotPosition(index), PT::PACKAGE_TYPE_EQUIP_NORMAL);
}

bool TuLongZhanZhuangView::finished(const Value& worn) { return worn.isTable() && BagController::judge_is_tlzz(worn); }

// Marks a piece still to be converted whose material is in the bag: at a cost of 50, owning 50
// lights the badge and 49 does not. A type without a merge row gets none.
bool TuLongZhanZhuangView::slotRed(const Value& worn) {
  if (!worn.isTable() || finished(worn)) return false;
  const Value row = mergeRow(typeOf(worn));
  return row.isTable() && BagController::countInBag(row.get("req_itemtype").asInt()) >= row.get("req_itemtype_num").asInt();
}

void TuLongZhanZhuangView::active(const ViewArgs& args) {
  BaseView::active(args);
  for (int i = 1; i <= kSlots; ++i)
    bindEvent(widgetAt("panel_left/slot_" + num(i)), "Clicked",
              [i](BaseView& v, const qv::EventArgs&) { static_cast<TuLongZhanZhuangView&>(v).selectSlot(i); });
  bindEvent(widget("btn_up"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<TuLongZhanZhuangView&>(v).onUp(); });
  for (const char* t : kRightTiles) LegendItemTiles::bindTip(*this, widgetAt(t), kTreasureHunt);
  bindEvent(widget("btn_help"), "Clicked",
            [](BaseView&, const qv::EventArgs&) { TipController::instance().showTextTips(core::Common::lang(176)); });
  bindEvent(widget("legendSuit"), "Clicked", [](BaseView&, const qv::EventArgs&) {
    if (LegendEquipController* c = LegendEquipController::instance()) c->showTLZZEquipSuit();
  });
  if (qv::Widget* w = widgetAt("btn_help/lab")) w->setText("战装合成");
  // The backdrops of the slot area and of the two right-hand views, and the suit button's picture.
  if (qv::Widget* w = widgetAt("panel_right/view_1/imgBG")) w->setPicture("ui/jpg/a_tlzz_right_1.jpg");
  if (qv::Widget* w = widgetAt("panel_right/view_2/imgBG")) w->setPicture("ui/jpg/a_tlzz_right_2.jpg");
  if (qv::Widget* w = widget("panel_left")) w->setPicture("ui/jpg/a_tlzz_left.jpg");
  if (qv::Widget* w = widget("legendSuit")) {
    w->setText("");
    w->setPicture("a_role_tl.png");
  }
  if (qv::Widget* w = widget("getFrom")) w->setText("<font underline=1 touch=true>材料获取</font>");
  bindEvent(widget("getFrom"), "ElementClicked", [](BaseView& v, const qv::EventArgs&) {
    TipController::TipJump j;
    j.parent = v.widget("getFrom");
    j.offx = 230;
    j.offy = 70;
    j.id = 129;
    TipController::instance().showTipJumpView(j);
  });
  // Both are cleared before the page draws, so a request sent during an earlier opening is no
  // longer announced.
  material_ = 0;
  pending_ = 0;
  // The first slot whose conversion the bag pays for, else the first.
  selected_ = 1;
  // The search stops at the first match, so the lowest slot number wins when several qualify.
  for (int i = 1; i <= kSlots; ++i) {
    const Value worn = wornAt(i), row = mergeRow(typeOf(worn));
    if (worn.isTable() && row.isTable() &&
        BagController::countInBag(row.get("req_itemtype").asInt()) >= row.get("req_itemtype_num").asInt()) {
      selected_ = i;
      break;
    }
  }
  updateViewInfo();
}

void TuLongZhanZhuangView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::UpdateItem, [this](const Value& e) {
    const int64_t package = e.get("package_type").asInt();
    // material_ stays 0 until onUp has read a merge row. From then on, a change to that item type
    // in the normal package refreshes the page as a change to the worn package does.
    const bool essence = material_ != 0 && package == PT::PACKAGE_TYPE_NORMAL && e.get("item_type").asInt() == material_;
    if (package != PT::PACKAGE_TYPE_EQUIP_NORMAL && !essence) return;
    announceConversion();
    updateViewInfo();
  });
}

// The answer to the last request: once the piece it named is a war outfit
// (its change and the essence's may come in either order), its tip and the
// success effect show, once.
void TuLongZhanZhuangView::announceConversion() {
  if (pending_ == 0) return;
  for (int i = 1; i <= kSlots; ++i) {
    const Value worn = wornAt(i);
    // The piece is matched by item_id and looked for in every slot, so the selection may have
    // moved since the request. While it is not yet converted, pending_ is kept and the next update
    // tries again.
    if (!worn.isTable() || worn.get("item_id").asInt() != pending_ || !finished(worn)) continue;
    // Cleared before anything is shown, so later updates do not repeat the tip and the effect.
    pending_ = 0;
    TipController::ItemTip item;
    item.itemData = worn;
    TipController::ItemTipOptions options;
    options.hideboth = true;
    options.tl_lv = 1;
    TipController::instance().showItemCommTips(item, options);
    TipController::instance().showEffect(kConvertedEffect);
    return;
  }
}

void TuLongZhanZhuangView::updateViewInfo() {
  drawSlots();
  drawRight();
}

// Redraws all slots, not just the chosen one, because the slot chosen before must lose its mark
// and size and take taps again.
void TuLongZhanZhuangView::drawSlots() {
  for (int i = 1; i <= kSlots; ++i) {
    qv::Widget* slot = widgetAt("panel_left/slot_" + num(i));
    if (!slot) continue;
    const Value worn = wornAt(i);
    const bool on = i == selected_;
    if (qv::Widget* w = slot->getChild("select")) w->setVisible(on);
    slot->setScale(on && worn.isTable() ? 1.2f : 1.0f);  // an empty slot keeps its size
    // The chosen slot is a switch already on: only the others take a tap.
    slot->setTouchEnabled(!on);
    if (qv::Widget* w = slot->getChild("icon")) {
      w->setPicture(worn.isTable() ? core::UIUtil::getItemIcon(typeOf(worn)) : "");
      w->setGrey(worn.isTable() && !LegendEquipController::getIsFitTLZZLv(typeOf(worn)), true);
    }
    if (qv::Widget* w = slot->getChild("item_bg")) {
      const int64_t p = slotPosition(i);
      w->setVisible(!worn.isTable());
      // Pictures are numbered by position with two exceptions: position 2 uses sz_equip_5.png and
      // position 3 sz_equip_6.png, while position 4 would use sz_equip_4.png.
      w->setPicture("sz_equip_" + num(p == 2 ? 5 : p == 3 ? 6 : p) + ".png");
    }
    if (qv::Widget* w = slot->getChild("name")) w->setText("");
    if (qv::Widget* w = slot->getChild("redPot")) w->setVisible(slotRed(worn));
  }
}

// A number outside the slots is ignored, which keeps selected_ in the range slotPosition needs
// when drawRight calls it.
void TuLongZhanZhuangView::selectSlot(int index) {
  if (index < 1 || index > kSlots) return;
  selected_ = index;
  updateViewInfo();
}

void TuLongZhanZhuangView::drawRight() {
  // A tile shows an item, its name and, on a war outfit, its level.
  auto show = [this](const std::string& path, int64_t t, const std::string& name, int64_t outfitLevel = 0) {
    if (qv::Widget* w = widgetAt(path + "/icon")) w->setPicture(t ? core::UIUtil::getItemIcon(t) : "");
    if (qv::Widget* w = widgetAt(path + "/name")) {
      w->setText(name);
      // The colour is not set back for ordinary items. That works because each tile serves one
      // kind: item_target and item_show hold outfits, the other two hold plain items.
      if (outfitLevel > 0) w->setTextColour(core::Color::COLOR_ITEM[6]);
    }
    // Blanked on each call, so a tile's real count has to be written after show has run for it.
    if (qv::Widget* w = widgetAt(path + "/count")) w->setText("");
    LegendItemTiles::remember(widgetAt(path), t, outfitLevel);
  };
  // Both views are cleared first, since the returns below would otherwise leave an earlier slot's
  // items visible and open to taps.
  for (const char* t : kRightTiles) show(t, 0, "");
  const Value worn = wornAt(selected_);
  const bool done = finished(worn);
  if (qv::Widget* w = widgetAt("panel_right/view_1")) w->setVisible(done);
  if (qv::Widget* w = widgetAt("panel_right/view_2")) w->setVisible(!done);
  if (qv::Widget* w = widget("btn_up")) w->setVisible(!done);
  if (done) {
    if (qv::Widget* w = widgetAt("panel_right/view_1/labDes")) w->setText("穿戴更高转装备可合成更高转屠龙战装");
    if (qv::Widget* w = widgetAt("panel_right/view_1/labDes2")) w->setText("已穿戴");
    show("panel_right/view_1/item_show", typeOf(worn), outfitName(typeOf(worn)), 1);
    drawFigure();
    return;
  }
  const bool eligible = worn.isTable() && LegendEquipController::getIsFitTLZZLv(typeOf(worn));
  // Plain piece and outfit share one item type: the same target fills both tiles, and the name
  // prefix and level 1 set the outfit apart. Without an eligible piece, the rules supply a type
  // for the slot's position, so the page still shows what is needed.
  const int64_t target =
      eligible ? typeOf(worn) : LegendEquipController::getTheLegendEquipIdByRules(slotPosition(selected_), LC::TLZZ_EQUIP_LV, 11);
  if (qv::Widget* w = widgetAt("btn_up/text")) w->setText("合成");
  show("panel_right/view_2/item_have_equip", target, nameOf(target));
  drawFigure();
  const Value row = mergeRow(target);
  if (!row.isTable()) return;
  const int64_t m = row.get("req_itemtype").asInt(), need = row.get("req_itemtype_num").asInt();
  const int64_t owned = BagController::countInBag(m);
  show("panel_right/view_2/item_material", m, nameOf(m));
  show("panel_right/view_2/item_target", target, outfitName(target), 1);
  // Counts come last because show blanks them. An eligible piece reads 1/1 in green, otherwise 0/1
  // in red; owning 30 of 50 materials reads 30/50 in red.
  if (qv::Widget* w = widgetAt("panel_right/view_2/item_have_equip/count")) w->setText(colored(eligible ? "1/1" : "0/1", eligible));
  if (qv::Widget* w = widgetAt("panel_right/view_2/item_material/count"))
    w->setText("<font align=center>" + colored(num(owned) + "/" + num(need), owned >= need) + "</font>");
}

// The player's figure with the looks of the worn legend pieces; left as it
// is while the scene has no figure of the player.
void TuLongZhanZhuangView::drawFigure() { drawLegendFigure(widget("roleImg")); }

// Checks the worn piece and the bag anew instead of relying on the panel. A refusal leaves
// pending_ as it was.
void TuLongZhanZhuangView::onUp() {
  const Value worn = wornAt(selected_);
  if (!worn.isTable() || !LegendEquipController::getIsFitTLZZLv(typeOf(worn)))
    return TipController::instance().showTip("11转以上的装备可以合成屠龙战装");
  const Value row = mergeRow(typeOf(worn));
  if (!row.isTable()) return;
  // Set ahead of the shortage check, so even after a refusal the update handler notices new
  // essence and redraws the count.
  material_ = row.get("req_itemtype").asInt();
  if (BagController::countInBag(material_) < row.get("req_itemtype_num").asInt())
    return TipController::instance().showTip("屠龙精华数量不足");
  // Noted before sending, so announceConversion can match the answer. A further request replaces
  // the id, so one conversion is tracked at a time.
  pending_ = worn.get("item_id").asInt();
  core::Network::instance().sendMsg("item_battle_equip", {Value(pending_)});
}

}  // namespace game
