/*
 * Runs a page of three sub-tabs on which the player chooses which worn pieces and looks are shown,
 * with a live preview. Selecting a sub-tab calls buildList, which filters the configured rows
 * through listed, stores them in three parallel vectors, draws each with drawRow and ends with
 * drawPreview. A tick changes the live record, the player set for sub-tab 1 and the main player's
 * scene set for 2 and 3, then redraws. dtor sends both records to the server. On the first two
 * sub-tabs a stored 0 means shown, while the third stores the position of the chosen footprint.
 */
#include "qvgame/set/view/PlayerShowSetView.h"

#include "config/EquipGrowthData.h"
#include "config/ItemData.h"
#include "core/UIDefine.h"
#include "core/net/Network.h"
#include "core/uiutil/EffectShows.h"
#include "core/uiutil/ItemMarks.h"
#include "core/utils/Color.h"
#include "core/utils/Common.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widgets.h"
#include "qvgame/LegendEquip/LegendEquipController.h"
#include "qvgame/ShengZhuang/ShengZhuangController.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/constData/LegendEquipConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/viewBase/ItemTiles.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/wing/WingController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.set.view.PlayerShowSetView", PlayerShowSetView);
CLIENT_REGISTER_VIEW("qvgame.set.view.PlayerSuitSetView", PlayerSuitSetView);
CLIENT_REGISTER_UI("PlayerShowSetView", {.filename = "qvgame.set.view.PlayerShowSetView", .ctrl = "setController"});
CLIENT_REGISTER_UI("PlayerSuitSetView", {.filename = "qvgame.set.view.PlayerSuitSetView", .ctrl = "setController"});

namespace {
using ShowSetConsts::DisplaySettingRow;
namespace MT = GameConsts::MODULE_TYPE;
const qv::ColourValue kTabOn = core::Color::rgb(0xff, 0xfb, 0x84), kTabOff = core::Color::rgb(0xc1, 0xc2, 0xa1);

core::Value playerSet() { return MainPlayData::instance().getModuleData(MT::MODULE_TYPE_PLAYER_SET); }
std::shared_ptr<MainPlayerVo> me() {
  SceneController* scene = SceneController::instance();
  return scene ? scene->getMainPlayerVo() : nullptr;
}
int64_t sceneValue(int64_t key) {
  auto vo = me();
  // No player object and a missing key both give 0, which the second sub-tab reads as shown.
  if (!vo) return 0;
  auto it = vo->getSceneSet().find(key);
  return it == vo->getSceneSet().end() ? 0 : it->second;
}
}  // namespace

void PlayerShowSetView::ctor(const ViewOptions&) {
  for (int t = 1; t <= 3; ++t)
    bindEvent(widget("subTab" + std::to_string(t)), "Clicked",
              [t](BaseView& v, const qv::EventArgs&) { static_cast<PlayerShowSetView&>(v).tapSubTab(t); });
}

void PlayerShowSetView::active(const ViewArgs& args) {
  BaseView::active(args);
  activated_ = true;
  subTab_ = 1;
  if (qv::Widget* third = widget("subTab3"))
    third->setVisible(TransportUtil::instance().is_open_sys(core::Value(ShowSetConsts::kFootprintFeature)));
  if (qv::Widget* des = widget("des")) des->setText(core::Common::lang(192));
  selectSubTab(1);
}

void PlayerShowSetView::dtor() {
  // A page that was created but never activated has nothing to report and sends nothing.
  if (!activated_) return;
  // Every entry of both records, changed or not, one message per key.
  if (auto vo = me()) {
    // The map is copied so that the setSceneSet calls cannot disturb the loop running over it.
    const std::map<int64_t, int64_t> scene = vo->getSceneSet();
    for (const auto& [key, value] : scene) vo->setSceneSet(key, value);
  }
  const core::Value set = playerSet();
  if (const core::Table* t = set.tablePtr())
    for (const core::Key& key : t->sortedKeys()) {
      // The record is keyed by integers on the wire, so entries under other keys are passed over.
      if (!key.isInt()) continue;
      core::Network::instance().sendMsg(
          "set_module_data", {core::Value(MT::MODULE_TYPE_PLAYER_SET), core::Value::array({core::Value(key.asInt())}),
                              core::Value::array({set.get(key)}), core::Value::array(), core::Value::array()});
    }
}

void PlayerShowSetView::onShow() {
  BaseView::onShow();
  if (redrawOnShow()) drawPreview();
}

void PlayerShowSetView::tapSubTab(int tab) {
  // The selected sub-tab stays as it is: its list is not built again.
  if (tab == subTab_) {
    if (qv::Widget* b = widget("subTab" + std::to_string(tab))) b->setTextColour(kTabOn);
    return;
  }
  selectSubTab(tab);
}

void PlayerShowSetView::selectSubTab(int tab) {
  subTab_ = tab;
  for (int t = 1; t <= 3; ++t)
    if (qv::Widget* b = widget("subTab" + std::to_string(t))) b->setTextColour(t == subTab_ ? kTabOn : kTabOff);
  buildList();
}

bool PlayerShowSetView::listed(const DisplaySettingRow& r, int64_t& itemType, std::string& icon) const {
  // The outputs are cleared first because a row may be refused halfway. An itemType of 0 on an
  // accepted row tells drawRow to use the icon instead of an item tile.
  itemType = 0;
  icon.clear();
  if (!ownRow(r)) return false;
  // This position and the next two have no bag cell to look up: their own features decide whether
  // they are listed, and they supply only a picture.
  if (r.pos == ShowSetConsts::ReXue_SELF_DEFINE) {
    icon = ConfigManager::getItemIcon(core::Value(LegendEquipConst::RX_CLOTH_ICON_ID));
    return LegendEquipController::isOpenAllSuite();
  }
  if (r.pos == ShowSetConsts::ShengJia_SELF_DEFINE) {
    icon = ConfigManager::getItemIcon(core::Value(ShowSetConsts::kHolySuitIconItem));
    return ShengZhuangController::getCurSZSuitLvAndNum();
  }
  if (r.pos == ShowSetConsts::WING) {
    const auto [tier, star, bigLevel] = WingController::get_wing_level();
    // The tier picks the picture, so tier 3 gives wing_icon_3.png; the row is listed once bigLevel
    // is above 0.
    icon = "wing_icon_" + std::to_string(tier) + ".png";
    return bigLevel > 0;
  }
  BagController* bag = BagController::instance();
  // The remaining rows name a cell by package type and position. Without a bag, a grid or an item
  // in that cell the row is left out.
  const auto* grid = bag ? bag->getItemDatasByPackageType(r.ptype) : nullptr;
  if (!grid) return false;
  auto it = grid->find(r.pos);
  if (it == grid->end()) return false;
  itemType = it->second.get("item_type").asInt();
  // The footprint page offers only a seal that lights its footprint.
  if (subTab_ == 3 && !footprintActive(itemType)) return false;
  return itemType > 0;
}

bool PlayerShowSetView::footprintActive(int64_t itemType) {
  const core::Value row = ConfigManager::getLongYinData(core::Value(BagController::getLYEquipPos(itemType)));
  // A seal whose configuration has no actJie never lights a footprint.
  if (!row.isTable() || row.get("actJie").isNil()) return false;
  // The operators run left to right: a type ending in 345 gives 345 % 1000 = 345, then 345 / 10 =
  // 34, so the last digit is dropped and 34 is compared with actJie.
  return itemType % 1000 / 10 >= row.get("actJie").asInt();
}

void PlayerShowSetView::buildList() {
  // The three vectors share one index, so they are cleared and filled together; a push to just one
  // of them would give rows the wrong item or icon.
  rows_.clear();
  rowItems_.clear();
  rowIcons_.clear();
  const auto& tabs = ShowSetConsts::ROLE_SHOW_SET_TAB();
  if (subTab_ >= 1 && subTab_ <= static_cast<int>(tabs.size()))
    for (const DisplaySettingRow& r : tabs[subTab_ - 1]) {
      int64_t item = 0;
      std::string icon;
      if (!listed(r, item, icon)) continue;
      rows_.push_back(r);
      rowItems_.push_back(item);
      rowIcons_.push_back(icon);
    }
  auto* list = dynamic_cast<qv::ListView*>(widget("list"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  if (!templ) return;
  // The old rows go first, because the new ones take the same names, row1, row2 and so on, by
  // which drawRow finds them.
  list->removeAllItems();
  for (size_t i = 0; i < rows_.size(); ++i) {
    qv::Widget* row = templ->clone("row" + std::to_string(i + 1));
    row->setVisible(true);
    list->pushBackCustomItem(row);
    if (qv::Widget* box = row->getChild("tick"))
      bindEvent(box, "Clicked", [i, box](BaseView& v, const qv::EventArgs&) {
        auto* check = dynamic_cast<qv::Checkbox*>(box);
        static_cast<PlayerShowSetView&>(v).tick(i, check && check->isChecked());
      });
    drawRow(i);
  }
  drawPreview();
}

int64_t PlayerShowSetView::effectiveValue(const DisplaySettingRow& r) const {
  if (subTab_ == 1) return playerSet().get(r.key).asInt();
  if (subTab_ == 2) return sceneValue(r.key);
  // The footprint key holds a position and not a switch, so it is turned into the same 0 for shown
  // and 1 for hidden: with 12 stored, the row at 12 gives 0 and the others give 1.
  return sceneValue(r.key) == r.pos ? 0 : 1;
}

void PlayerShowSetView::drawRow(size_t i) {
  qv::Widget* row = widget("row" + std::to_string(i + 1));
  if (!row || i >= rows_.size()) return;
  const DisplaySettingRow& r = rows_[i];
  const int64_t item = rowItems_[i];
  std::string label = r.name;
  // A footprint row is named by its seal's kind.
  if (subTab_ == 3 && item > 0) label = ConfigManager::getLongYinData(core::Value(BagController::getLYEquipPos(item))).get("name").toText();
  // A row without a configured name falls back to the name of its item.
  if (label.empty() && item > 0) label = ConfigManager::getItemName(core::Value(item));
  // A piece shows as its item tile, without the legend-set mark; a row
  // without an item shows its own picture.
  ItemTiles::draw(row, item > 0 ? core::Value::table({{"item_type", core::Value(static_cast<long long>(item))}}) : core::Value());
  if (qv::Widget* icon = row->getChild("icon")) {
    if (item > 0) {
      core::ItemMarks::removeTheRXIcon(icon);
    } else {
      icon->setPicture(rowIcons_[i]);
      icon->setVisible(true);
    }
  }
  if (qv::Widget* name = row->getChild("name")) name->setText(label);
  // The box is set from the record and not from the click, so a redraw corrects a tick that was
  // not stored.
  const bool shown = effectiveValue(r) == 0;
  if (auto* box = dynamic_cast<qv::Checkbox*>(row->getChild("tick"))) box->setChecked(shown);
  if (qv::Widget* state = row->getChild("state")) state->setVisible(shown);
}

void PlayerShowSetView::tick(size_t i, bool ticked) {
  if (i >= rows_.size()) return;
  const DisplaySettingRow& r = rows_[i];
  // The stored sense is the reverse of the box: ticked is 0, unticked is 1. The third sub-tab does
  // not use this value.
  const int64_t value = ticked ? 0 : 1;
  // The live records change at once; the server learns them as the page goes.
  if (subTab_ == 1) {
    core::Value set = playerSet();
    set.set(core::Key(r.key), core::Value(value));
  } else if (auto vo = me()) {
    if (subTab_ == 2) {
      vo->changeSceneSet(r.key, value);
    } else {
      // One footprint at a time: the chosen row moves, the old one is redrawn.
      const int64_t old = sceneValue(r.key);
      // Tapping the row already chosen stores 0 and so selects none: with 12 stored, tapping 15
      // stores 15, and tapping 15 again stores 0.
      vo->changeSceneSet(r.key, r.pos == old ? 0 : r.pos);
      for (size_t j = 0; j < rows_.size(); ++j)
        if (old > 0 && rows_[j].pos == old) drawRow(j);
    }
  }
  drawRow(i);
  drawPreview();
}

void PlayerShowSetView::drawPreview() {
  qv::Widget* preview = widget("preview");
  auto vo = me();
  // The check comes before the children are removed, so without a player object the last preview
  // stays.
  if (!preview || !vo) return;
  // Without this each redraw would add another figure on top of the earlier one.
  preview->removeAllChildren();
  core::EffectShows::RoleLook look;
  if (subTab_ == 1) {
    // The character screens' look: the legend hat, shield, mask and cloak by
    // their settings, the supreme hot-blood pair while it is shown.
    look = {vo->getViewBodyModelId(), vo->getViewWeaponModelId(), vo->getViewWingModelId(),
            vo->getViewOtherModelId(BagConst::POSITION_TEJIE_RING, 7), vo->getViewOtherModelId(BagConst::POSITION_GUANYIN, 5),
            vo->getViewOtherModelId(BagConst::POSITION_MASK, 6), vo->getViewOtherModelId(BagConst::POSITION_CLOAK, 4)};
    if (vo->getViewOtherModelId(static_cast<int>(ShowSetConsts::ReXue_SELF_DEFINE), 8) > 0)
      std::tie(look.body, look.weapon) = LegendEquipController::getZhiZunReXueEquip();
  } else {
    // The scene sub-tabs preview the models of the scene figure, and the parts not listed here
    // keep their defaults.
    look = {vo->getBodyModelId(), vo->getWeaponModelId(), vo->getWingModelId()};
  }
  lastLook_ = look;
  core::EffectShows::addRoleShow(preview, look);
}

}  // namespace game
