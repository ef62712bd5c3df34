/*
 * Turns a shop row into goods lines and purchases. The row holds parallel lists numbered from 1,
 * and the length of item_types is the range that reading a lot and buying it both check first. No
 * state is kept here: the caller passes the row each time and picks the currency picture itself.
 */
#include "qvgame/bag/view/bagShopLine.h"

#include <algorithm>
#include <string>

#include "config/ItemData.h"
#include "core/UIUtil.h"
#include "core/net/Network.h"
#include "core/utils/Color.h"

namespace game {

int64_t bagShopGoodsCount(const core::Value& row) {
  const core::Value types = row.isTable() ? row.get("item_types") : core::Value();
  return types.isTable() ? static_cast<int64_t>(types.size()) : 0;
}

// An entry out of range gives a lot of zeros. price_vals is per unit: 20 with a buy_num_min of 5
// makes a price of 100.
BagShopLot bagShopLot(const core::Value& row, int64_t entry) {
  BagShopLot lot;
  if (entry < 1 || entry > bagShopGoodsCount(row)) return lot;
  lot.itemType = row.get("item_types").get(entry).asInt();
  lot.count = row.get("buy_num_min").get(entry).asInt();
  lot.currency = row.get("price_types").get(entry).asInt();
  lot.price = row.get("price_vals").get(entry).asNumber() * static_cast<double>(lot.count);
  return lot;
}

// The message names the goods by number, so rowNumber must belong to the row passed.
void buyBagShopLot(int64_t rowNumber, const core::Value& row, int64_t entry) {
  if (entry < 1 || entry > bagShopGoodsCount(row)) return;
  core::Network::instance().sendMsg("buy_personal_shop_item",
                                    {core::Value(rowNumber), core::Value(entry), row.get("buy_num_min").get(entry)});
}

void drawBagShopLine(qv::Widget* line, const BagShopLot& lot, std::string_view currencyIcon) {
  if (!line) return;
  const core::Value cfg = ConfigManager::getItemData(core::Value(lot.itemType));
  if (qv::Widget* icon = line->getChild("icon")) icon->setPicture(core::UIUtil::getItemIcon(lot.itemType));
  if (qv::Widget* name = line->getChild("name")) {
    name->setText(cfg.isTable() ? cfg.get("name").toText() : "");
    const int64_t quality = cfg.isTable() ? cfg.get("name_color").asInt(1) : 1;
    // Quality 0 draws as 1 and 9 as 7, which bounds the index.
    name->setTextColour(core::Color::COLOR_ITEM[std::clamp<int64_t>(quality, 1, 7)]);
  }
  if (qv::Widget* n = line->getChild("count")) n->setText(std::to_string(lot.count));
  if (qv::Widget* coin = line->getChild("priceIcon")) coin->setPicture(std::string(currencyIcon));
  // The fraction is cut off: 12.5 shows as 12.
  if (qv::Widget* p = line->getChild("price")) p->setText(std::to_string(static_cast<int64_t>(lot.price)));
}

}  // namespace game
