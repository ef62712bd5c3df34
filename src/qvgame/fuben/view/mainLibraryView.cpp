/*
 * Shows the treasure boxes' awards, which of them are already taken, and how many mark items the
 * player holds against the number needed. active draws both parts and subscribes to two events: a
 * change of the treasure record redraws everything, a change in the mark item's count just the
 * mark line. showAwards stores the list in awards_, which a later tap on a tile reads. While the
 * panel is open the main menu is switched to its other stage, and deactive switches it back.
 */
#include "qvgame/fuben/view/mainLibraryView.h"

#include <algorithm>
#include <string>

#include "core/UI.h"
#include "core/UIDefine.h"
#include "qvgame/DigTreasure/constData/DigTreasureConst.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/ItemTiles.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.fuben.view.mainLibraryView", mainLibraryView);
CLIENT_REGISTER_UI("mainLibraryView", {.filename = "qvgame.fuben.view.mainLibraryView", .ctrl = "fubenController"});

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
constexpr int64_t kMark = DigTreasureConst::MarkItem;
std::string num(int64_t v) { return std::to_string(v); }
std::string coloured(const std::string& text, const char* colour) {
  return std::string("<font color='") + colour + "'>" + text + "</font>";
}
}  // namespace

void mainLibraryView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/mainLibraryView.ui");
  v.setTyped("EVENT_BINDINGS",
             ViewBindings{{"btn_add", [](BaseView& v, const qv::EventArgs&) { static_cast<mainLibraryView&>(v).buyMarks(); }},
                          {"btn_onekey", [](BaseView&, const qv::EventArgs&) { core::UI::instance().open("digTreasureOneKey"); }}});
}

void mainLibraryView::active(const ViewArgs& args) {
  mainBaseView::active(args);
  if (qv::Widget* t = widget("timeTxt")) t->setVisible(false);
  // The handler keeps the box's index rather than its award, so a tap shows whatever awards_ holds
  // by then, even after a refresh.
  if (qv::Widget* grid = widget("s_gridView"))
    for (int i = 0; i < kBoxes; ++i)
      if (qv::Widget* icon = grid->getChild("tile" + num(i + 1)) ? grid->getChild("tile" + num(i + 1))->getChild("icon") : nullptr)
        bindEvent(icon, "Clicked", [i](BaseView& v, const qv::EventArgs&) {
          static_cast<mainLibraryView&>(v).showAwardTip(static_cast<size_t>(i));
        });
  showMarks();
  showAwards();
  if (HudController* hud = HudController::instance()) hud->setMainMenueStage(false);
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& e) {
    if (e.get("type").asInt() != MT::MODULE_TYPE_TREASURE_MAP_INFO) return;
    showAwards();
    showMarks();
  });
  addGlobalEventHandler(core::Event::ItemCountChange, [this](const Value& e) {
    if (e.get("item_type").asInt() == kMark) showMarks();
  });
}

void mainLibraryView::deactive() {
  // The one-key window is opened from this panel, so it is closed along with it.
  if (core::UI::instance().isOpened("digTreasureOneKey")) core::UI::instance().close("digTreasureOneKey");
  if (HudController* hud = HudController::instance()) hud->setMainMenueStage(true);
  mainBaseView::deactive();
}

void mainLibraryView::showAwards() {
  awards_ = DigTreasureController::getAwardItemTypes();
  qv::Widget* grid = widget("s_gridView");
  for (int i = 0; grid && i < kBoxes; ++i) {
    qv::Widget* tile = grid->getChild("tile" + num(i + 1));
    if (!tile) continue;
    // A box beyond the list gets a default award: with four awards, index 4 is already past the
    // end. An award without a positive id empties the tile and hides its count and tag.
    const DigTreasureController::Award a = static_cast<size_t>(i) < awards_.size() ? awards_[static_cast<size_t>(i)]
                                                                                   : DigTreasureController::Award{};
    ItemTiles::draw(tile, a.id > 0 ? Value::table({{"item_type", Value(a.id)}}) : Value());
    if (qv::Widget* count = tile->getChild("count")) count->setText(a.id > 0 ? num(a.num) : "");
    // Boxes are numbered from 1 in the controller and in the widget names, but from 0 in awards_,
    // hence i + 1.
    if (qv::Widget* tag = tile->getChild("tag")) tag->setVisible(a.id > 0 && DigTreasureController::hasGetAward(i + 1));
  }
  if (qv::Widget* b = widget("btn_onekey")) setWidgetEnabled(b, DigTreasureController::hasGetNoneAward());
}

// The line is green once enough marks are held: 5/5 is green, 3/5 red.
void mainLibraryView::showMarks() {
  const int64_t held = BagController::countInBag(kMark), need = DigTreasureController::getCurCaiJiNeedCnt();
  if (qv::Widget* l = widget("s_txt_need"))
    l->setText(coloured(num(held) + "/" + num(need), held >= need ? "#00ff00" : "#ff0000"));
}

void mainLibraryView::buyMarks() {
  const int64_t held = BagController::countInBag(kMark), need = DigTreasureController::getCurCaiJiNeedCnt();
  // Offers the missing amount, or 1 when nothing is missing: holding 2 of 5 suggests 3, holding 5
  // of 5 suggests 1.
  TipController::instance().showQuickBuyTips(kMark, static_cast<int>(held < need ? need - held : 1));
}

void mainLibraryView::showAwardTip(size_t index) {
  // A tap on a box without an award shows no tip; the bounds test comes first because awards_ may
  // be shorter than the grid.
  if (index >= awards_.size() || awards_[index].id <= 0) return;
  TipController::ItemTip tip;
  tip.item_type = awards_[index].id;
  TipController::instance().showItemCommTips(tip);
}

int mainLibraryView::unopenedBoxes() {
  int n = 0;
  for (int i = 1; i <= kBoxes; ++i)
    if (!DigTreasureController::hasGetAward(i)) ++n;
  return n;
}

// Five or six boxes left: a confirmation, whose yes leaves with the button kept; else the base's leave.
void mainLibraryView::exit() {
  if (!asksBeforeLeaving()) return mainBaseView::exit();
  // The yes handler goes straight to the controller's leaveMap and not back through exit(), which
  // could ask again. It captures nothing, so it works even if the panel has closed meanwhile.
  TipController::instance().showConfirm("提示", "存在未开启宝箱，是否退出", "确定", "取消", [] {
    if (fubenController* c = fubenController::instance()) c->leaveMap();
  }, nullptr);
}

}  // namespace game
