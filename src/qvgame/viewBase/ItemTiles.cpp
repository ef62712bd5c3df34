/*
 * Draws items into tiles from three kinds of input: a full bag record, an award given as type and
 * count, or a bare item type that can be tapped. Tiles are reused, so each drawing path also has
 * to undo what the previous item left behind: texts, marks on the icon and tags on the tile.
 * drawStrip builds on drawTappable, which in turn uses draw to empty a tile and the view's own
 * tile drawing to fill it.
 */
#include "qvgame/viewBase/ItemTiles.h"

#include <algorithm>

#include "config/ItemData.h"
#include "core/UIUtil.h"
#include "core/utils/Color.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/Clicks.h"

namespace game::ItemTiles {

// A missing, non-numeric or non-positive pile number counts as a single item, so callers always
// get at least 1.
int64_t pileOf(const core::Value& record) {
  const core::Value n = record.get("exdata").get(BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_PILE_NUM);
  return n.isNumber() && n.asInt() > 0 ? n.asInt() : 1;
}

namespace {

// The marks of a bag record's icon, from its extra data: the advance level,
// whether it is battle equipment, its star level (the deputy level, else the
// martial-soul star level), its super level, and a rune's star count.
core::UIUtil::ItemEffectOptions marksOf(const core::Value& record) {
  namespace F = BagConst::ITEM_FIELD_DATA_TYPE;
  const core::Value extra = record.get("exdata");
  auto level = [&](int64_t key) { return static_cast<int>(extra.get(key).asInt(0)); };
  core::UIUtil::ItemEffectOptions o;
  o.fusionLevel = level(F::ITEM_FIELD_DATA_MERGED_LEVEL);
  o.special = level(F::ITEM_FIEDL_DATA_BATTLE_EQUIP_LEVEL) > 0;
  // The deputy level wins whenever the field is present, even at 0; the other star level is read
  // only when it is nil.
  o.starLevel = extra.get(F::ITEM_FIEDL_DATA_DEPUTY_LEVEL).isNil() ? level(F::ITEM_FIELD_DATA_WUHUN_STAR_LEVEL)
                                                                     : level(F::ITEM_FIEDL_DATA_DEPUTY_LEVEL);
  o.spiritLevel = level(F::ITEM_FIEDL_DATA_SUPER_LEVEL);
  const int64_t type = record.get("item_type").asInt();
  // Integer division leaves the leading digits of the type as its category: 12345678 gives 12. The
  // star count is the number of entries in the record's attrs.
  if (type / 1000000 == BagConst::ITEM_TYPE::ITEM_TYPE_SHENWEN && record.get("attrs").isTable())
    o.runeStars = static_cast<int>(record.get("attrs").size());
  return o;
}

// An emptied icon keeps none of the marks the last item put on it.
void clearMarks(qv::Widget* icon) {
  // These children are destroyed rather than hidden, whereas clearTags below keeps the tile's own
  // tags and only hides or blanks them.
  for (const char* n : {"jinjieTagBg", "starTagBg", "szIcon", "fzIcon", "sjIcon", "rxszIcon", "effectBg", "swBg", "xx_bg"})
    if (qv::Widget* w = icon->getChild(n)) w->destroy();
}

// An emptied tile keeps no job, level, totem or stage tag.
void clearTags(qv::Widget* tile) {
  for (const char* n : {"job_icon", "lv_tag", "icontag"})
    if (qv::Widget* w = tile->getChild(n)) w->setVisible(false);
  if (qv::Widget* w = tile->getChild("ttTag")) w->setText("");
}

}  // namespace

void drawMarks(qv::Widget* icon, const core::Value& record) {
  if (!icon) return;
  // Without a record only the marks go; the icon's picture and visibility stay as the caller set
  // them.
  if (!record.isTable()) return clearMarks(icon);
  core::UIUtil::addItemEffect(icon, record.get("item_type").asInt(), marksOf(record));
}

void draw(qv::Widget* tile, const core::Value& record) {
  if (!tile) return;
  qv::Widget* icon = tile->getChild("icon");
  qv::Widget* name = tile->getChild("name");
  qv::Widget* count = tile->getChild("count");
  const bool shown = record.isTable();
  if (icon) icon->setVisible(shown);
  // An empty record must clear everything here and return, since the code below reads the item
  // type from it.
  if (!shown) {
    if (name) name->setText("");
    if (count) count->setText("");
    if (icon) clearMarks(icon);
    clearTags(tile);
    return;
  }
  const int64_t type = record.get("item_type").asInt();
  if (icon) {
    icon->setPicture(core::UIUtil::getItemIcon(type));
    core::UIUtil::addItemEffect(icon, type, marksOf(record));
  }
  core::UIUtil::itemIsNeedShowJob(tile, record, true);
  if (name) {
    name->setText(ConfigManager::getItemName(core::Value(type)));
    const int64_t q = ConfigManager::getItemColor(core::Value(type)).asInt();
    // A quality without an entry in the colour table leaves the name in its present colour.
    if (core::Color::COLOR_ITEM.has(q)) name->setTextColour(core::Color::COLOR_ITEM[q]);
  }
  const int64_t pile = pileOf(record);
  // A single item shows no number; counts appear from 2 upwards.
  if (count) count->setText(pile > 1 ? core::UIUtil::getFormatNum(static_cast<double>(pile)).toText() : "");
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
    if (shown)
      core::UIUtil::addItemEffect(icon, itemType);
    else
      clearMarks(icon);
    // Bound for an empty slot too, with the type captured by value: a slot redrawn with type 0
    // gets a handler that does nothing.
    onClick<BaseView>(view, icon, [itemType](BaseView&) {
      if (itemType > 0) TipController::instance().showItemTips(itemType);
    });
  }
  if (name) {
    name->setText(shown ? ConfigManager::getItemName(core::Value(itemType)) : "");
    const int64_t q = ConfigManager::getItemColor(core::Value(itemType)).asInt();
    if (shown && core::Color::COLOR_ITEM.has(q)) name->setTextColour(core::Color::COLOR_ITEM[q]);
  }
  // Unlike draw, an award shows its count even when it is 1, as "x1".
  if (num) num->setText(shown ? "x" + std::to_string(count) : "");
  if (shown)
    core::UIUtil::itemIsNeedShowJob(slot, core::Value::table({{"item_type", core::Value(itemType)}}), true);
  else
    clearTags(slot);
}

void drawTappable(BaseView& view, qv::Widget* tile, int64_t itemType) {
  if (!tile) return;
  // Touch follows the item, so a tile that was emptied and is later filled becomes tappable again.
  tile->setTouchEnabled(itemType > 0);
  if (itemType <= 0) {
    // A nil value is no table, so draw takes its clearing path; the old tap is then unbound so
    // that it cannot open the former item's tip.
    draw(tile, core::Value());
    view.unbindEvent(tile, "Clicked");
    return;
  }
  // The view base's tile drawing: the tap opens the item's tip with the
  // levels the tile keeps.
  BaseView::ItemShowParam p;
  p.showName = true;
  view.updateTheItemShowByParam(tile, core::Value::table({{"item_type", core::Value(static_cast<long long>(itemType))}}), p);
}

// Uses the anchor as a hidden template: its position is the middle of the strip, its smaller side
// sets the tile size (at least 48), and its name plus "_1", "_2" and so on names the tiles among
// its siblings.
void drawStrip(BaseView& view, qv::Widget* anchor, const std::vector<std::pair<int64_t, int64_t>>& awards) {
  qv::Widget* parent = anchor ? anchor->getParentWidget() : nullptr;
  if (!parent) return;
  anchor->setVisible(false);
  constexpr float kStep = 100;
  const engine::Vec2 at = anchor->getPosition();
  const float side = std::max(48.0f, std::min(anchor->getWidth(), anchor->getHeight()));
  const auto n = static_cast<float>(awards.size());
  // Runs on past the last award to hide tiles left from a longer strip, and ends at the first name
  // that does not exist. This relies on tiles being numbered without gaps; an empty award list
  // hides them all.
  for (size_t i = 0;; ++i) {
    const std::string name = anchor->getName() + "_" + std::to_string(i + 1);
    qv::Widget* tile = parent->getChild(name);
    if (i >= awards.size()) {
      if (!tile) break;
      tile->setVisible(false);
      continue;
    }
    if (!tile) {
      tile = parent->createChild(name, "Picturebox");
      tile->setSize(side, side);
      tile->setPicture("item_a3.png");
      qv::Widget* icon = tile->createChild("icon", "Picturebox");
      icon->setSize(side - 8, side - 8);
      icon->setPosition({side / 2, side / 2});
      qv::Widget* count = tile->createChild("count", "Label");
      count->setSize(side, 18);
      count->setPosition({side / 2, 10});
      count->setTextAlign("right");
    }
    tile->setVisible(true);
    // Centres the row on the anchor: three awards around x = 300 stand at 200, 300 and 400, and
    // two at 250 and 350.
    tile->setPosition({at.x - (n - 1) * kStep / 2 + static_cast<float>(i) * kStep, at.y});
    const auto [type, pile] = awards[i];
    drawTappable(view, tile, type);
    // Written after drawTappable, because the record built there carries only the item type and
    // knows nothing of the pile.
    if (qv::Widget* count = tile->getChild("count"))
      count->setText(pile > 1 ? core::UIUtil::getFormatNum(static_cast<double>(pile)).toText() : "");
  }
}

}  // namespace game::ItemTiles
