// Item records: rows of ItemTypeData, keyed by item type id, each bound on
// its first pass through getItemData to the default record ItemBaseData, and
// the reading of item type ids.
#pragma once

#include <cstdint>
#include <string>

#include "core/base/Value.h"
#include "core/managers/ConfigManager.h"

namespace ConfigManager {

// The item's record (an ItemConfigRecord) bound to its defaults, or nil for a
// nil id or an id without a row. Found records are remembered: the record
// handed out stays where it is until the runtime is rebuilt, so the reference
// may be kept meanwhile (copy it to keep it longer).
const core::Value& getItemData(const core::Value& itemType);
// The price of an item in a money type: 1 price_money_bind, 3 price_money,
// 5 price_gold_bind, 0 and every other type price_gold; 0 without a record.
double getItemPrice(const core::Value& itemType, int moneyType);
// `name` / `icon`, or "找不到" (with a debug line) when there is none.
std::string getItemName(const core::Value& itemType);
std::string getItemIcon(const core::Value& itemType);
// `name_color`, or nil without a record.
core::Value getItemColor(const core::Value& itemType);
// `desc`, or "" when the record or its text is missing.
std::string getItemDesc(const core::Value& itemType);
// The per-slot rows of one forging level of ItemAdditionData.
core::Value getItemAdditionData(const core::Value& level);
// The same as getItemPrice.
double getMoneyByType(const core::Value& itemType, int moneyType);

// Quick buy and ways to get.
// The whole QuickBuyData table, keyed by quick-buy id.
core::Value getQuickBuyItemData();
// The quick-buy row that sells an item, or nil. Rows passed while looking
// are remembered by the item they sell, so no item is searched for twice.
core::Value getQuickBuyItems(const core::Value& itemType);
// The ways-to-get record of a panel (GetAndBuyTab): item_type, getType and,
// for materials that can be bought at once, buyType.
core::Value getGetWayConfig(const core::Value& wayListId);

// Recycling.
// What recycling a piece gives; nil without a key (the table is indexed,
// never handed out whole).
core::Value getEquipmentRecyclingData(const core::Value& itemType);
// The same row; the whole table without a key.
core::Value getRecycleEquipData(const core::Value& itemType = core::Value());
core::Value getHuiShouExpData();
core::Value getUserRecEquipLevelData(const core::Value& index);
// Row 1 of RecycleLimitData, the server-wide daily limits, whatever is asked.
core::Value getRecycleSerDayLimmit(const core::Value& ignored = core::Value());

// Recipes, upgrades and fusion.
core::Value getItemFormulaData(const core::Value& formulaId);
core::Value getScoreExchangeData(const core::Value& formulaId);
// A new list of the recipes of an upgrade type that are open on this server:
// begin_days reached, and the server merged more often than merge_times or
// exactly merge_times times at least req_world_lv days ago. No fixed order;
// nil for a nil type.
core::Value getItemFormuByType(const core::Value& upgradeType);
// The skill-book compose recipes (data 6) by itemtype, built once.
core::Value getCommbindSkillBook();
core::Value getItemUpgradeData(const core::Value& itemType);
core::Value getItemResolveData(const core::Value& key);
core::Value getItemAdditionAttrData(const core::Value& key);
core::Value getEquipUplevelData(const core::Value& itemType = core::Value());
// The fusion levels of a piece; the whole table without a key.
core::Value getEquipFusionData(const core::Value& itemType = core::Value());
core::Value getStorageOpenData(const core::Value& cell);

}  // namespace ConfigManager

namespace config {

// The parts of an item type id, read in decimal.
struct ItemTypeId {
  int64_t id;

  // Real items have 7 digits; smaller ids name currencies and virtual items.
  bool isVirtual() const { return id < 1000000; }
  // 1 equipment, 3 gift packs, 4 materials and cards, 5 consumables,
  // 6 side equipment, 7 star-fate pieces.
  int major() const { return static_cast<int>(id / 1000000); }
  // The two digits after the major kind.
  int minor() const { return static_cast<int>(id / 10000 % 100); }
  // The first two digits: the family of equipment (10, 11, 14), signets (15),
  // slaughter suit pieces (16), collection cards (41).
  int family() const { return static_cast<int>(id / 100000); }

  // Equipment of families 10, 11, 14 and signets and suit pieces 15, 16:
  // family, slot (2 digits), level (2 digits), profession-and-sex tail.
  int equipSlot() const { return static_cast<int>(id / 1000 % 100); }
  int equipLevel() const { return static_cast<int>(id / 10 % 100); }
  int tail() const { return static_cast<int>(id % 10); }
  // The profession a tail names: 1, 4, 7 (and the sex-specific tails after
  // each) for professions 1, 2, 4; 0 for any wearer.
  int tailProfession() const;

  // Side equipment: 6, side type, quality, slot (1 digit each), level (2), tail.
  int sideType() const { return static_cast<int>(id / 100000 % 10); }
  int sideQuality() const { return static_cast<int>(id / 10000 % 10); }
  int sideSlot() const { return static_cast<int>(id / 1000 % 10); }
  int sideLevel() const { return static_cast<int>(id / 10 % 100); }

  // Star-fate pieces: 7, slot 1..18 (2 digits), quality, serial (3 digits).
  int starSlot() const { return static_cast<int>(id / 10000 % 100); }
  int starQuality() const { return static_cast<int>(id / 1000 % 10); }
  int starSerial() const { return static_cast<int>(id % 1000); }

  // Collection cards: 41, 00, page (1 digit), index on the page (2 digits).
  int cardPage() const { return static_cast<int>(id / 100 % 10); }
  int cardIndex() const { return static_cast<int>(id % 100); }
};

}  // namespace config
