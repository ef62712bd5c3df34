/*
 * Draws a ranking whose data comes with the record passed to _updateViewInfo(), which keeps the
 * ranking and the player's spending and then draws the tiers. drawTier() serves the top panel and
 * the list rows alike, and tier 1 also writes the player's own spending and place. For that reason
 * the module event, which redraws tier 1 only, is enough to refresh those two labels.
 */
#include "qvgame/ActPages/view/ActTypeXFSL.h"

#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "qvgame/ActPages/view/ActDrawKit.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeXFSL", ActTypeXFSL);
CLIENT_REGISTER_UI("ActTypeXFSL", {.filename = "qvgame.ActPages.view.ActTypeXFSL", .ctrl = "ActManagerController"});

using core::Value;
namespace K = ActDrawKit;

std::string ActTypeXFSL::holderOf(const Value& rank, int64_t place) {
  const Value e = rank.isTable() ? rank.get(place) : Value();
  return e.isTable() ? e.get("name").asString() : "虚位以待";
}

// Looks through places 1 to 20 for the role id. The entry's own order is preferred to its index: a
// match at index 7 with order 6 gives "6", and without an order it gives "7".
std::string ActTypeXFSL::ownPlace(const Value& rank, int64_t roleId) {
  for (int64_t p = 1; rank.isTable() && p <= 20; ++p)
    if (const Value e = rank.get(p); e.isTable() && e.get("id").asInt(0) == roleId) return std::to_string(e.get("order").asInt(p));
  return "尚未入榜";
}

void ActTypeXFSL::active(const ViewArgs& args) {
  BaseActView2::active(args);
  setViewType(3);
  setBasePic("ui/jpg/a_kfhd_ht_1.jpg");
  GlobalController::instance().querySystemInfo(GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_FESTIVE_RANK_MERGE_CONSUME);
}

void ActTypeXFSL::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& e) {
    // While actType is 0 there is no activity to draw, so the event is ignored.
    if (e.get("type").asInt() == GameConsts::MODULE_TYPE::MODULE_TYPE_START_SERVER_ORDER && actType != 0)
      drawTier(widget("player_view_base"), 1);
  });
}

void ActTypeXFSL::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  rank_ = record.get("rankData");
  spent_ = record.get("rechargeValue").asInt(0);
  drawTier(widget("player_view_base"), 1);
  // The list starts below the top panel: row1 shows tier 2 and row3 shows tier 4.
  for (int p = 0; p < kListRows; ++p) drawTier(widget("row" + std::to_string(p + 1)), p + 2);
}

void ActTypeXFSL::drawTier(qv::Widget* row, int tier) {
  if (!row) return;
  const Value cfg = configData.get(int64_t{tier});
  // A tier without a config row hides its widget, and a later draw with a row shows it again.
  row->setVisible(cfg.isTable());
  if (!cfg.isTable()) return;
  // Names of other players are text, never markup.
  auto name = [&](int64_t place) { return core::UIUtil::escapeMarkup(holderOf(rank_, place)); };
  K::setText(row->getChild("playerName"), name(tier));
  // Tier 4 fills both name labels, with places 4 and 5. Tiers 2 and 3 blank the second label, and
  // tier 1 leaves it alone.
  if (tier == 4) K::setText(row->getChild("playerName2"), name(5));
  else if (tier != 1) K::setText(row->getChild("playerName2"), "");
  K::setText(row->getChild("value"), cfg.get("value").toText());
  const Value items = cfg.get("prize_item"), nums = cfg.get("prize_num");
  qv::Widget* t1 = row->getChild("itemBase_1");
  qv::Widget* t2 = row->getChild("itemBase_2");
  // A single prize goes into the second slot and the first is hidden. With two prizes the first
  // slot must be shown again, as an earlier draw may have hidden it. A missing amount counts as 1.
  if (K::count(items) < 2) {
    if (t1) t1->setVisible(false);
    if (t2) set_item_view(t2, K::listInt(items, 1), static_cast<double>(K::listInt(nums, 1, 1)), true);
  } else {
    if (t1) t1->setVisible(true);
    set_item_view(t1, K::listInt(items, 1), static_cast<double>(K::listInt(nums, 1, 1)), true);
    set_item_view(t2, K::listInt(items, 2), static_cast<double>(K::listInt(nums, 2, 1)), true);
  }
  K::setText(row->getChild("condition"), cfg.get("condition_show").asString());
  // List rows end here with their rank badge, so the labels below are written once per fill, by
  // tier 1.
  if (tier != 1) {
    if (qv::Widget* badge = row->getChild("rank_num")) badge->setPicture("a_jjpm_" + std::to_string(tier) + ".png");
    return;
  }
  K::setText(widget("myLevel"), "<font color='#a67f59'>消费元宝: </font><font color='#2cb91e'>" + std::to_string(spent_) + "</font>");
  K::setText(widget("myRank"), "<font color='#a67f59'>我的排名: </font><font color='#2cb91e'>" +
                                   ownPlace(rank_, MainPlayData::instance().getPlayerId()) + "</font>");
}

}  // namespace game
