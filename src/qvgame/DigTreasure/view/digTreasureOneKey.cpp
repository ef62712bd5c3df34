/*
 * Shows the awards, reckons the price and sends the request. ctor copies the award list and binds
 * a tip to each cell's icon by index; active then draws the cells by that same index and stores
 * the result of costOf in cost_. pressOneKey acts on that stored result without counting again, so
 * active has to run before it.
 */
#include "qvgame/DigTreasure/view/digTreasureOneKey.h"

#include "config/ItemData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/net/Network.h"
#include "qvgame/DigTreasure/constData/DigTreasureConst.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/Clicks.h"
#include "qvgame/viewBase/ItemTiles.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.DigTreasure.view.digTreasureOneKey", digTreasureOneKey);
CLIENT_REGISTER_UI("digTreasureOneKey", {.filename = "qvgame.DigTreasure.view.digTreasureOneKey",
                                         .ctrl = "DigTreasureController", .order = core::UI_ORDER_DIALOG});

namespace {
using core::Value;
std::string num(int64_t v) { return std::to_string(v); }
constexpr const char* kEnough = "#00ff00";
constexpr const char* kShort = "#ff0000";
}  // namespace

// With 5 marks held, 21 needed and a price of 10, the 16 missing marks cost 160 diamonds. With 100
// gold the amount is red and diamondsShort is set; with 160 it is green, because only a smaller
// purse counts as short.
digTreasureOneKey::Cost digTreasureOneKey::costOf(int64_t held, int64_t need, int64_t price, double gold) {
  Cost c;
  if (held >= need) {
    c.text = "<font align='center'>消耗：<font color='#00ff00'>印记*" + num(need) + " </font></font>";
    return c;
  }
  // A negative count is raised to 0, so the price never exceeds that of the full need.
  c.diamonds = price * (need - std::max<int64_t>(held, 0));
  c.diamondsShort = gold < static_cast<double>(c.diamonds);
  const std::string colour = c.diamondsShort ? kShort : kEnough;
  if (held <= 0)
    c.text = "<font align='center'>消耗：<font color=" + colour + ">" + num(c.diamonds) + "元宝 </font></font>";
  else
    c.text = "<font align='center'>消耗：<font color=" + colour + ">印记*" + num(held) + " + " + num(c.diamonds) +
             "元宝</font></font>";
  return c;
}

void digTreasureOneKey::ctor(const ViewOptions&) {
  awards_ = DigTreasureController::getAwardItemTypes();
  onClick<digTreasureOneKey>(*this, widget("closeBtn"), [](digTreasureOneKey& v) { v.close(); });
  onClick<digTreasureOneKey>(*this, widget("btn_oneKey"), [](digTreasureOneKey& v) { v.pressOneKey(); });
  qv::Widget* grid = widget("s_gridview");
  // Awards count from 0 but cells are named from 1, so award 0 belongs to cell1.
  for (size_t i = 0; grid && i < awards_.size(); ++i)
    if (qv::Widget* cell = grid->getChild("cell" + num(static_cast<int64_t>(i) + 1)))
      if (qv::Widget* icon = cell->getChild("icon"))
        bindEvent(icon, "Clicked", [i](BaseView& v, const qv::EventArgs&) { static_cast<digTreasureOneKey&>(v).showAwardTip(i); });
}

void digTreasureOneKey::active(const ViewArgs& args) {
  BaseView::active(args);
  qv::Widget* grid = widget("s_gridview");
  for (size_t i = 0; grid && i < awards_.size(); ++i) {
    qv::Widget* cell = grid->getChild("cell" + num(static_cast<int64_t>(i) + 1));
    if (!cell) continue;
    const DigTreasureController::Award& a = awards_[i];
    cell->setVisible(a.id > 0);
    // An empty award hides its cell and skips the drawing. Its click stays bound, which is why
    // showAwardTip tests the id again.
    if (a.id <= 0) continue;
    ItemTiles::draw(cell, Value::table({{"item_type", Value(a.id)}}));
    if (qv::Widget* count = cell->getChild("count")) count->setText(num(a.num));
    if (qv::Widget* tag = cell->getChild("tag")) tag->setVisible(DigTreasureController::hasGetAward(static_cast<int64_t>(i) + 1));
  }
  const int64_t held = BagController::countInBag(DigTreasureConst::MarkItem);
  const auto price = static_cast<int64_t>(ConfigManager::getMoneyByType(Value(DigTreasureConst::MarkItem), 0));
  cost_ = costOf(held, DigTreasureController::getOneKeyNeedCnt(), price, MainPlayData::instance().getGold());
  if (qv::Widget* t = widget("s_txt_xh")) t->setText(cost_.text);
}

// The message carries no price or count. The window closes in both cases, so a player short of
// diamonds has to open it again, which reckons a fresh cost.
void digTreasureOneKey::pressOneKey() {
  if (cost_.diamondsShort)
    TipController::instance().showTip("元宝不足");
  else
    core::Network::instance().sendMsg("oneKeyTreasureMap", {});
  close();
}

void digTreasureOneKey::showAwardTip(size_t index) {
  if (index >= awards_.size() || awards_[index].id <= 0) return;
  TipController::ItemTip tip;
  tip.item_type = awards_[index].id;
  TipController::instance().showItemCommTips(tip);
}

}  // namespace game
