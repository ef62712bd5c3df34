/*
 * Opens the tabbed frame, selects its first page and passes a dungeon's place on to MaterialFuben.
 * A place may arrive before that page exists, so checkLastCanDo keeps it in lastIndex_ and
 * onChangePage hands it over. The delayed selection depends on alive_, which active creates and
 * deactive clears.
 */
#include "qvgame/RiChangFuBen/view/RCFubenBaseView.h"

#include <utility>

#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/managers/TimerManager.h"
#include "qvgame/RiChangFuBen/RiChangFuBenController.h"
#include "qvgame/RiChangFuBen/view/MaterialFuben.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.RiChangFuBen.view.RCFubenBaseView", RCFubenBaseView);
CLIENT_REGISTER_UI("RCFubenBaseView", {.filename = "qvgame.RiChangFuBen.view.RCFubenBaseView",
                                       .ctrl = "RiChangFuBenController", .order = core::UI_ORDER_FRAME});

void RCFubenBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/baseBigWin4.ui");
  v.set("TITLE_NAME", "日常副本");
  PageConfig rows(1);
  rows[0].tilte = "材料副本";
  rows[0].uiName = "MaterialFuben";
  rows[0].red_dot = static_cast<int>(kMaterialBadge);
  v.setTyped("PAGECONFIG", rows);
}

void RCFubenBaseView::active(const ViewArgs& args) {
  BaseBigView4::active(args);
  alive_ = std::make_shared<bool>(true);
  // Back from a material dungeon: its place goes to the material page.
  if (RiChangFuBenController* ctrl = RiChangFuBenController::instance())
    if (const int left = ctrl->takeLastLeft(); left > 0) checkLastCanDo(left);
  // The badges are drawn by then; a window closed in between selects nothing.
  std::weak_ptr<bool> alive = alive_;
  core::TimerManager::instance().delayToNextFrame([this, alive](double) {
    // Index 0 means that no page is selected yet; a page chosen within that frame is left as it
    // is.
    if (auto a = alive.lock(); a && *a && curSelcetIndex() == 0) selectPage(firstLitPage());
  });
}

void RCFubenBaseView::deactive() {
  if (alive_) *alive_ = false;
  alive_.reset();
  lastIndex_ = 0;
  BaseBigView4::deactive();
}

// A hidden tab is passed over even when its dot is lit.
int RCFubenBaseView::firstLitPage() {
  for (const auto& [i, btn] : pageBtns()) {
    if (!btn || !btn->isVisible()) continue;
    if (qv::Widget* dot = btn->getChild("red_dot"); dot && dot->isVisible()) return i;
  }
  return 1;
}

void RCFubenBaseView::checkLastCanDo(int index) {
  auto it = pageUIs().find(curSelcetIndex());
  auto page = it == pageUIs().end() ? nullptr : it->second.lock();
  // A page that has gone and a page of another class both make the cast null, and the place is
  // then kept.
  if (auto* material = dynamic_cast<MaterialFuben*>(page.get())) return material->checkLastCanDo(index);
  lastIndex_ = index;
}

void RCFubenBaseView::onChangePage(int, BaseView* page) {
  if (lastIndex_ == 0) return;
  // The exchange clears the place as it is read, so a later switch does not select it again.
  if (auto* material = dynamic_cast<MaterialFuben*>(page)) material->checkLastCanDo(std::exchange(lastIndex_, 0));
}

}  // namespace game
