// One goods line of the bag shop (the shop tab and the older side panel):
// entry i of a shop row and the drawing of its icon, name in its quality
// colour, lot size, currency icon and lot price.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/base/Value.h"
#include "platform/qv/Widget.h"

namespace game {

struct BagShopLot {
  int64_t itemType = 0;
  int64_t count = 0;     // units one purchase buys
  int64_t currency = 0;  // the currency code
  double price = 0;      // of the whole lot
};

// The number of goods of a shop row (0 for no row).
int64_t bagShopGoodsCount(const core::Value& row);
// Entry `entry` (from 1) of a shop row.
BagShopLot bagShopLot(const core::Value& row, int64_t entry);
// Buys entry `entry` (from 1) of shop row number `rowNumber`: one
// buy_personal_shop_item with the lot's count; the server decides.
void buyBagShopLot(int64_t rowNumber, const core::Value& row, int64_t entry);
// Draws a lot on a line's "icon", "name", "count", "priceIcon" and "price".
void drawBagShopLine(qv::Widget* line, const BagShopLot& lot, std::string_view currencyIcon);

}  // namespace game
