/*
 * Registers the settings window and the side panel beside it, and links the two through
 * setController. Showing the window or changing its page opens the panel; hiding or deactivating
 * the window closes it. A tap on restore goes from the panel to the controller, and the window's
 * setDefValues is the entry point that makes the current page read its settings again. Both views
 * are moved sideways by one helper, which marks what it has moved.
 */
#include "qvgame/set/view/setBaseView.h"

#include "core/UIDefine.h"
#include "core/net/Network.h"
#include "core/sdk/SdkUser.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/login/LoginController.h"
#include "qvgame/set/setController.h"
#include "core/UI.h"
#include "platform/qv/Widgets.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.set.view.setBaseView", setBaseView);
CLIENT_REGISTER_VIEW("qvgame.set.view.setPublicView", setPublicView);
CLIENT_REGISTER_UI("setBaseView", {.filename = "qvgame.set.view.setBaseView", .ctrl = "setController",
                                   .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_UI("setPublicView", {.filename = "qvgame.set.view.setPublicView", .ctrl = "setController",
                                     .order = core::UI_ORDER_FRAME + 1});

void setBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/baseBigWin4.ui");
  v.set("TITLE_NAME", "设置");
  // The two arrays run in parallel: entry 0 is page 1, so page numbers elsewhere are one higher
  // than these indexes.
  PageConfig rows(4);
  const char* labels[] = {"保\n护", "系\n统", "挂\n机", "其\n它"};
  const char* pages[] = {"setBaohuView", "setXiTongView", "setShiQuView", "setOtherView"};
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i].tilte = labels[i];
    rows[i].uiName = pages[i];
  }
  rows[3].sys_id = kOtherFeature;
  rows[3].hideNoOpen = true;
  v.setTyped("PAGECONFIG", rows);
}

// A jump link names the tab; the first one otherwise, and when the named
// tab is not offered.
void setBaseView::active(const ViewArgs& args) {
  BaseBigView4::active(args);
  int page = !args.empty() && args[0].isNumber() ? static_cast<int>(args[0].asInt()) : 1;
  if (page < 1 || page > 4) page = 1;
  selectPage(page);
  // A refused selection shows in the current index not having moved to the page asked for: asking
  // for 4 while that tab is hidden ends on page 1.
  if (curSelcetIndex() != page) selectPage(1);
}

void setBaseView::deactive() {
  BaseBigView4::deactive();
  if (setController* c = setController::instance()) c->closePublicView();
}

void setBaseView::onShow() {
  BaseBigView4::onShow();
  if (setController* c = setController::instance()) c->openPublicView();
}

void setBaseView::onHide() {
  BaseBigView4::onHide();
  if (setController* c = setController::instance()) c->closePublicView();
}

namespace {
// The side panel stands right of the page, inside the window's frame: the
// page moves left and the panel right of the centre the views are put at.
constexpr float kPageShift = -90, kPanelShift = 420;
// The move is relative, so a second one would put a page at -180 instead of -90. The mark sits on
// the skin root itself; a view without a root stays unmarked and can still be moved by a later
// call.
void shiftOnce(BaseView& view, float dx) {
  qv::Widget* root = view.ui() ? view.ui()->getSkinRoot() : nullptr;
  if (!root || root->getIntParam("besidePanel") != 0) return;
  root->setPositionX(root->getPositionX() + dx);
  root->setIntParam("besidePanel", 1);
}
}  // namespace

void setBaseView::onChangePage(int, BaseView* page) {
  if (page) shiftOnce(*page, kPageShift);
  if (setController* c = setController::instance()) c->openPublicView();
}

// Pages are held weakly and looked up by the current index. With no entry, or a page already gone,
// nothing is redrawn.
void setBaseView::setDefValues() {
  auto it = pageUIs().find(curSelcetIndex());
  if (it == pageUIs().end()) return;
  if (auto* page = dynamic_cast<SettingsPage*>(it->second.lock().get())) page->initPage();
}

// --- the side panel ---

void setPublicView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/setPublicView.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"backLoginBtn", bind(&setPublicView::onBackLogin)},
                                            {"backRoleBtn", bind(&setPublicView::onBackRole)},
                                            {"backSetBtn", bind(&setPublicView::onRestore)}});
}

void setPublicView::active(const ViewArgs& args) {
  BaseView::active(args);
  shiftOnce(*this, kPanelShift);
}

// The relogin flag goes up before the connection is cut, so code that reacts to the disconnect can
// already read it.
void setPublicView::onBackLogin(const qv::EventArgs&) {
  MainPlayData::instance().isRelogin = true;
  core::Network::instance().disconnect();
  GlobalController::instance().relogin();
  core::UI::instance().open("LoginView");
  LoginController::instance().onLoginSuccess();
}

void setPublicView::onBackRole(const qv::EventArgs&) {
  MainPlayData::instance().isRelogin = true;
  core::Network::instance().sendMsg("return_select_role");
  core::sdk::SdkUser::roleOut();
}

void setPublicView::onRestore(const qv::EventArgs&) {
  if (setController* c = setController::instance()) c->setDefValues();
}

}  // namespace game
