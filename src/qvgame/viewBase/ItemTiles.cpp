#include "qvgame/viewBase/ItemTiles.h"

#include "config/ItemData.h"
#include "core/UIUtil.h"
#include "core/utils/Color.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/Clicks.h"

namespace game::ItemTiles {

int64_t pileOf(const core::Value& record) {
  const core::Value n = record.get("exdata").get(BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_PILE_NUM);
  return n.isNumber() && n.asInt() > 0 ? n.asInt() : 1;
}

void draw(qv::Widget* tile, const core::Value& record) {
  if (!tile) return;
  qv::Widget* icon = tile->getChild("icon");
  qv::Widget* name = tile->getChild("name");
  qv::Widget* count = tile->getChild("count");
  const bool shown = record.isTable();
  if (icon) icon->setVisible(shown);
  if (!shown) {
    if (name) name->setText("");
    if (count) count->setText("");
    return;
  }
  const int64_t type = record.get("item_type").asInt();
  if (icon) icon->setPicture(core::UIUtil::getItemIcon(type));
  if (name) {
    name->setText(ConfigManager::getItemName(core::Value(type)));
    const int64_t q = ConfigManager::getItemColor(core::Value(type)).asInt();
    if (core::Color::COLOR_ITEM.has(q)) name->setTextColour(core::Color::COLOR_ITEM[q]);
  }
  const int64_t pile = pileOf(record);
  if (count) count->setText(pile > 1 ? std::to_string(pile) : "");
}

void drawAward(BaseView& view, qv::Widget* slot, int64_t itemType, int64_t count) {
  if (!slot) return;
  qv::Widget* icon = slot->getChild("icon");
  qv::Widget* name = slot->getChild("name");
  qv::Widget* num = slot->getChild("count");
  const bool shown = itemType > 0;
  if (icon) {
    icon->setVisible(shown);
    if (shown) icon->setPicture(core::UIUtil::getItemIcon(itemType));
    onClick<BaseView>(view, icon, [itemType](BaseView&) {
      if (itemType > 0) TipController::instance().showItemTips(itemType);
    });
  }
  if (name) {
    name->setText(shown ? ConfigManager::getItemName(core::Value(itemType)) : "");
    const int64_t q = ConfigManager::getItemColor(core::Value(itemType)).asInt();
    if (shown && core::Color::COLOR_ITEM.has(q)) name->setTextColour(core::Color::COLOR_ITEM[q]);
  }
  if (num) num->setText(shown ? "x" + std::to_string(count) : "");
}

}  // namespace game::ItemTiles
