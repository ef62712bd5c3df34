/*
 * Draws the bag page from the config rows and the latest record. The prize pool and the
 * description are drawn on the first record after active(), while the bag counts and the button's
 * flash follow each record. Config row 1 holds the pool and row c + 1 the contents of colour c, an
 * offset that onColour() relies on.
 */
#include "qvgame/ActPages/view/ActTypeXYFD.h"

#include "core/UIDefine.h"
#include "core/uiutil/Badges.h"
#include "core/utils/Color.h"
#include "core/utils/Common.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/ActPages/view/ActDrawKit.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeXYFD", ActTypeXYFD);
CLIENT_REGISTER_UI("ActTypeXYFD", {.filename = "qvgame.ActPages.view.ActTypeXYFD", .ctrl = "ActManagerController"});

using core::Value;
namespace K = ActDrawKit;

namespace {
// The empty first name lets a colour from 1 to 5 index the table directly.
const char* kNames[] = {"", "绿色福袋", "蓝色福袋", "紫色福袋", "橙色福袋", "红色福袋"};
}

std::string ActTypeXYFD::colourName(int c) {
  // Keeps both table lookups below in range. The item colour table is read one further on, so
  // colour 1 takes entry 2 and colour 5 takes entry 6.
  if (c < 1 || c > kColours) return "";
  return "<font color='" + core::Color::COLOR_ITEM_STR[c + 1] + "'>" + kNames[c] + "</font>";
}

void ActTypeXYFD::active(const ViewArgs& args) {
  BaseActView2::active(args);
  record_ = Value();
  // Cleared so that the next record draws the pool again for this showing of the page.
  poolDrawn_ = false;
  bindEvent(widget("s_wishBtn"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<ActTypeXYFD&>(v).onWish(); });
  // c is captured by value, so a button keeps its own colour after the loop has moved on.
  for (int c = 1; c <= kColours; ++c)
    bindEvent(widget("rightItem" + std::to_string(c)), "Clicked", [c](BaseView& v, const qv::EventArgs&) { static_cast<ActTypeXYFD&>(v).onColour(c); });
}

void ActTypeXYFD::cutDownTime() {
  ActManagerController* mgr = ActManagerController::instance();
  if (isnil() || actType == 0 || !mgr) return;
  K::setText(widget("timeDesc"), mgr->getActOpenTime(actType, mgr->getCurSelectIndex(actType)).second);
}

void ActTypeXYFD::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  record_ = record;
  // The pool comes from the config and not from the record, so later records skip this block.
  if (!poolDrawn_) {
    poolDrawn_ = true;
    const Value pool = configData.get(int64_t{1});
    for (int i = 1; i <= kPool; ++i) {
      qv::Widget* t = widget("slotItem" + std::to_string(i));
      const auto [item, n] = K::prizeAt(pool, i);
      if (!t) continue;
      // A slot beyond the end of the pool is hidden rather than left with an empty tile.
      t->setVisible(item > 0);
      if (item > 0) set_item_view(t, item, static_cast<double>(n), false);
    }
    K::setText(widget("s_descLab"), core::Common::lang(244));
  }
  for (int c = 1; c <= kColours; ++c)
    if (qv::Widget* e = widget("rightItem" + std::to_string(c)))
      K::setText(e->getChild("title"), colourName(c) + "x" + std::to_string(K::listInt(record.get("fdNum"), c)));
  if (qv::Widget* b = widget("s_wishBtn")) {
    // Removed before the test, so the flash stops on the first record whose fifth count, the red
    // one, is 0.
    core::Badges::removeFlashEffect(b);
    if (K::listInt(record.get("fdNum"), 5) > 0) core::Badges::addFlashEffect(b);
  }
}

void ActTypeXYFD::onWish() {
  // Before the first record remain reads as 0, so an early click shows the tip and sends nothing.
  if (record_.get("remain").asInt(0) <= 0) return TipController::instance().showTip("所有福袋已开启");
  // A family that wishes in its own way names its event in the record.
  K::send(K::eventOr(record_, ActManagerConsts::HFHD_ACT_TYPE_MODULE_TYPE4), K::moduleId(), 1);
}

void ActTypeXYFD::onColour(int c) {
  // Colour 5 reads config row 6. A missing row opens no pop-up, and entries without a valid item
  // are left out of the list.
  const Value row = configData.get(int64_t{c + 1});
  if (!row.isTable()) return;
  std::vector<core::ItemEntry> list;
  for (int64_t i = 1; i <= K::count(row.get("prize_item")); ++i) {
    const auto [item, n] = K::prizeAt(row, i);
    if (item > 0) list.push_back(core::ItemEntry{item, static_cast<double>(n)});
  }
  // The pop-up's title is a plain label: the colour's name without its markup.
  TipController::instance().showBoxAwards(list, kNames[c]);
}

}  // namespace game
