/*
 * Draws eight equipment tiles and an upgrade panel for the chosen one, and sends the upgrade
 * request. A tap goes through selectTile, which sets the tile, its position and its item type, and
 * then setComposeInfo fills the panel from them. setComposeInfo also leaves a refusal text in
 * tipsTxt_ that onCompose reads, so the panel has to be filled before a press is judged. Sending a
 * request redraws nothing; the UpdateItem handler refreshes tiles and panel when the package
 * changes.
 */
#include "qvgame/LegendEquip/view/LegendRexueViews.h"

#include "qvgame/LegendEquip/view/LegendItemTiles.h"

#include "config/ItemData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/net/Network.h"
#include "core/uiutil/EffectShows.h"
#include "core/utils/Common.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/tip/TipController.h"

namespace game {

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace LC = LegendEquipConst;

std::string num(int64_t v) { return std::to_string(v); }
std::string nameOf(int64_t itemType) { return ConfigManager::getItemName(Value(itemType)); }
int64_t typeOf(const Value& record) { return record.isTable() ? record.get("item_type").asInt() : 0; }
int64_t firstReq(const Value& row) { return row.isTable() ? row.get("req_id").get(1).asInt() : 0; }
// A row without a first req_num entry costs one piece, not zero: an entry of 3 gives 3, a missing
// one gives 1.
int64_t firstNum(const Value& row) {
  const Value n = row.isTable() ? row.get("req_num").get(1) : Value();
  return n.isNil() ? 1 : n.asInt();
}
// An upgrade row that leads somewhere; none, or one without a result, is the last level.
bool hasRow(const Value& row) { return row.isTable() && !row.get("target_itemtype").isNil(); }
std::string colored(const std::string& text, bool enough) {
  return "<font color='" + std::string(enough ? "#46b038" : "#ff0000") + "'>" + text + "</font>";
}
void tip(const std::string& text) { TipController::instance().showTip(text); }
// The upgrade panel's tiles; a tap on one opens its item's tip.
constexpr const char* kPanelTiles[] = {"panel_right1/item_target1", "panel_right2/item_have_equip",
                                       "panel_right2/item_material", "panel_right2/item_target2"};
}  // namespace

CLIENT_REGISTER_VIEW("qvgame.LegendEquip.view.LegendRexuePartView", LegendRexuePartView);
CLIENT_REGISTER_UI("LegendRexuePartView", {.filename = "qvgame.LegendEquip.view.LegendRexuePartView",
                                           .ctrl = "LegendEquipController", .order = core::UI_ORDER_FRAME + 2});

// Tiles count from 1 and the table from 0, so tile 1 reads entry 0 and tile 6 entry 5. Any number
// outside 1 to 8 gives 0, which selectPos_ also uses for no position.
int64_t LegendRexuePartView::positionOf(int tile) {
  if (tile >= 1 && tile <= 6) return LC::ROLE_RX_VIEW_POS_CHANGE_TAB()[static_cast<size_t>(tile - 1)];
  if (tile == 7) return LC::LEGEND_POSITION_WAR_CHESS;
  if (tile == 8) return LC::LEGEND_POSITION_DRAG_VEIN;
  return 0;
}

// Two naming series: tile 6 is rx_6, while tile 7 is rx_item_1 and tile 8 rx_item_2.
std::string LegendRexuePartView::tileName(int tile) {
  return tile <= 6 ? "rx_" + num(tile) : "rx_item_" + num(tile - 6);
}

// Needs both a further level and enough of the first material in the bag: with 3 required, 3 owned
// lights the badge and 2 does not.
bool LegendRexuePartView::tileRed(const Value& worn) {
  if (!worn.isTable()) return false;
  const Value row = ConfigManager::getItemUpgradeData(Value(typeOf(worn)));
  return hasRow(row) && BagController::countInBag(firstReq(row)) >= firstNum(row);
}

void LegendRexuePartView::active(const ViewArgs& args) {
  BaseView::active(args);
  for (int i = 1; i <= kTiles; ++i)
    bindEvent(widget(tileName(i)), "Clicked", [i](BaseView& v, const qv::EventArgs&) { static_cast<LegendRexuePartView&>(v).selectTile(i); });
  for (int i = 1; i <= 2; ++i)
    bindEvent(widgetAt("rx_item_" + num(i) + "/addShenJian"), "Clicked",
              [](BaseView&, const qv::EventArgs&) { TransportUtil::instance().split_event_by_str("@use,3,1700,1"); });
  // The suit buttons open the pop-up their skin id names.
  for (const char* b : {"suite_zj", "suite_wd", "suite_sm"})
    if (qv::Widget* w = widget(b)) {
      // The id is read once and copied into the handler, so changing the parameter later does not
      // alter the button. Ids 1 to 3 pick a suit pop-up; any other value, 0 included, runs the
      // killGodSuit callback.
      const int64_t id = w->getIntParam("id");
      bindEvent(w, "Clicked", [id](BaseView&, const qv::EventArgs&) {
        LegendEquipController* c = LegendEquipController::instance();
        if (!c) return;
        if (id == 1) c->showZhongJiEquipSuit();
        else if (id == 2) c->showLegendEquipSuit();
        else if (id == 3) c->showMoShenEquipSuit();
        else LegendEquipController::killGodSuit()();
      });
    }
  bindEvent(widget("btn_compose"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<LegendRexuePartView&>(v).onCompose(); });
  for (const char* t : kPanelTiles) LegendItemTiles::bindTip(*this, widgetAt(t));
  bindEvent(widget("btn_help"), "Clicked",
            [](BaseView&, const qv::EventArgs&) { TipController::instance().showTextTips(core::Common::lang(215)); });
  bindEvent(widget("getTextRLab"), "Clicked", [](BaseView& v, const qv::EventArgs&) {
    TipController::TipJump j;
    j.parent = v.widget("getTextRLab");
    j.offx = 50;
    j.offy = 70;
    j.id = 126;
    TipController::instance().showTipJumpView(j);
  });
  // Reset before the first drawing, because updateTiles enlarges the tile that curSelect_ names.
  // selectTile then sets the position and item type and fills the panel.
  curSelect_ = 1;
  selectPos_ = 0;
  curItemType_ = 0;
  updateTiles();
  updataRoleShow();
  selectTile(1);
}

// The figure in the supreme look, drawn once as the page opens; it stays
// empty while there is no main player.
void LegendRexuePartView::updataRoleShow() {
  qv::Widget* holder = widget("s_rolepos");
  if (!holder) return;
  const auto f = LegendEquipController::getZhiZunFigure();
  if (!f) return;
  holder->removeAllChildren();
  core::EffectShows::addRoleShow(holder, {.body = f->body,
                                          .weapon = f->weapon,
                                          .wing = f->wing,
                                          .hat = f->hat,
                                          .shield = f->shield,
                                          .mask = f->mask,
                                          .cloak = f->cloak});
  holder->setIntParam("body", f->body);
  holder->setIntParam("weapon", f->weapon);
  holder->setIntParam("wing", f->wing);
}

void LegendRexuePartView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::UpdateItem, [this](const Value& e) {
    if (e.get("package_type").asInt() != PT::PACKEGE_TYPE_lEGEND_EQUIP) return;
    updateTiles();
    // The selected position stays; its panel shows the piece as it is now.
    const int64_t p = selectPos_ ? selectPos_ : BagController::getEquipPosByItemType(curItemType_);
    const Value worn = LegendEquipController::getHavePutonTheEquipByPos(p);
    // Has to be settled before setComposeInfo runs, which shows this type as the piece to get when
    // the position is empty. A piece taken off thus gives way to the type the rules name for its
    // position.
    curItemType_ = worn.isTable() ? typeOf(worn) : LegendEquipController::getTheLegendEquipIdByRules(p, 1);
    setComposeInfo();
  });
}

void LegendRexuePartView::updateTiles() {
  for (int i = 1; i <= kTiles; ++i) {
    qv::Widget* tile = widget(tileName(i));
    if (!tile) continue;
    const Value worn = LegendEquipController::getHavePutonTheEquipByPos(positionOf(i));
    tile->setScale(i == curSelect_ ? 1.2f : 1.0f);
    // An empty tile shows its slot's own placeholder.
    static const char* kEmpty[] = {"rx_def_item_1.png", "rx_def_item_2.png", "rx_def_item_1.png", "rx_def_item_2.png",
                                   "rx_def_item_3.png", "rx_def_item_4.png", "equip_1.png",       "sz_equip_13.png"};
    // A side tile's empty picture is its slot frame under the common frame; a
    // bottom tile's stands in its icon, beside its add button.
    const bool side = i <= 6;
    // An empty tile 3 gets a blank icon, as its placeholder goes into item_bg below; an empty tile
    // 7 shows kEmpty[6], equip_1.png, right here.
    if (qv::Widget* w = tile->getChild("icon"))
      w->setPicture(worn.isTable() ? core::UIUtil::getItemIcon(typeOf(worn)) : side ? "" : kEmpty[i - 1]);
    if (qv::Widget* w = tile->getChild("item_bg2")) w->setPicture("item_a2.png");
    if (qv::Widget* w = tile->getChild("item_bg")) {
      w->setVisible(side && !worn.isTable());
      w->setPicture(side && !worn.isTable() ? kEmpty[i - 1] : "");
    }
    if (qv::Widget* w = tile->getChild("name")) w->setText("");
    // (The bottom tiles' badge sits 13 points further in, off their add button's corner.)
    if (qv::Widget* w = tile->getChild("redPot")) w->setVisible(tileRed(worn));
    // Tile 7 takes caption 0 and tile 8 caption 1; caption and add button both go once a piece is
    // worn.
    if (i > 6) {
      static const char* kCaption[] = {"至尊神剑", "至尊神甲"};
      if (qv::Widget* w = tile->getChild("addShenJian")) w->setVisible(!worn.isTable());
      if (qv::Widget* w = tile->getChild("lab6")) w->setText(worn.isTable() ? "" : kCaption[i - 7]);
    }
  }
}

// A number outside 1 to 8 leaves the selection alone. Otherwise the selection fields change
// together before setComposeInfo reads them.
void LegendRexuePartView::selectTile(int tile) {
  if (tile < 1 || tile > kTiles) return;
  curSelect_ = tile;
  selectPos_ = positionOf(tile);
  const Value worn = LegendEquipController::getHavePutonTheEquipByPos(selectPos_);
  curItemType_ = worn.isTable() ? typeOf(worn) : LegendEquipController::getTheLegendEquipIdByRules(selectPos_, 1);
  for (int i = 1; i <= kTiles; ++i)
    if (qv::Widget* w = widget(tileName(i))) w->setScale(i == curSelect_ ? 1.2f : 1.0f);
  setComposeInfo();
}

void LegendRexuePartView::setComposeInfo() {
  // Type 0 clears icon, name and remembered item together, so a cleared tile also ignores taps.
  auto show = [this](const std::string& path, int64_t t) {
    if (qv::Widget* w = widgetAt(path + "/icon")) w->setPicture(t ? core::UIUtil::getItemIcon(t) : "");
    if (qv::Widget* w = widgetAt(path + "/name")) w->setText(t ? nameOf(t) : "");
    LegendItemTiles::remember(widgetAt(path), t);
  };
  auto count = [this](const std::string& path, const std::string& text) {
    if (qv::Widget* w = widgetAt(path + "/count")) w->setText(text);
  };
  // Everything is cleared first because the method has early returns; otherwise the previous
  // piece's material and target would stay visible and open their tips.
  for (const char* t : kPanelTiles) {
    show(t, 0);
    count(t, "");
  }
  tipsTxt_.clear();
  const Value worn = LegendEquipController::getHavePutonTheEquipByPos(selectPos_);
  const bool empty = !worn.isTable();
  if (qv::Widget* w = widget("panel_right1")) w->setVisible(empty);
  if (qv::Widget* w = widget("panel_right2")) w->setVisible(!empty);
  if (empty) {
    if (qv::Widget* w = widgetAt("btn_compose/text")) w->setText("前往获取");
    show("panel_right1/item_target1", curItemType_);
    if (qv::Widget* w = widgetAt("panel_right1/item_target1/up")) w->setVisible(true);
    if (qv::Widget* w = widgetAt("panel_right1/sz_req")) w->setText("");
    return;
  }
  if (qv::Widget* w = widgetAt("btn_compose/text")) w->setText("合成");
  show("panel_right2/item_have_equip", typeOf(worn));
  if (qv::Widget* w = widgetAt("panel_right2/item_target2/up")) w->setVisible(false);
  const Value row = ConfigManager::getItemUpgradeData(Value(typeOf(worn)));
  // Material and target tiles stay cleared here, and tipsTxt_ stays empty, which lets onCompose
  // get past its shortage check and report the full level itself.
  if (!hasRow(row)) return;  // the last level
  const bool have = row.get("itemtype").asInt() == typeOf(worn);
  count("panel_right2/item_have_equip", colored(have ? "1/1" : "0/1", have));
  const int64_t m = firstReq(row), need = firstNum(row), owned = BagController::countInBag(m);
  show("panel_right2/item_material", m);
  // Owning 2 of 3 reads 2/3 in red and sets the refusal text below; 3 of 3 reads 3/3 in green.
  count("panel_right2/item_material", colored(num(owned) + "/" + num(need), owned >= need));
  if (owned < need) tipsTxt_ = "道具不足";
  show("panel_right2/item_target2", row.get("target_itemtype").asInt());
}

// The order of checks matters: an empty position follows the link to get a piece, a shortage shows
// the text setComposeInfo left, and a piece at its last level gets its own notice. A request goes
// out after all three pass.
void LegendRexuePartView::onCompose() {
  const int64_t p = selectPos_ ? selectPos_ : BagController::getEquipPosByItemType(curItemType_);
  const Value worn = LegendEquipController::getHavePutonTheEquipByPos(p);
  if (!worn.isTable()) return TransportUtil::instance().split_event_by_str("@use,3,1703,1");
  if (!tipsTxt_.empty()) return tip(tipsTxt_);
  const Value row = ConfigManager::getItemUpgradeData(Value(typeOf(worn)));
  if (!hasRow(row)) return tip("已满星");
  BagController* bag = BagController::instance();
  // The request names the worn piece by item_id and lists the bag's entries of its material. The
  // list is whatever getItemsById returns, not cut down to the required number.
  Value ids = Value::array();
  if (bag)
    for (int64_t id : bag->getItemsById(firstReq(row))) ids.push(Value(id));
  core::Network::instance().sendMsg("item_upgrade", {Value(PT::PACKEGE_TYPE_lEGEND_EQUIP), Value(worn.get("item_id").asInt()), ids});
}

}  // namespace game
