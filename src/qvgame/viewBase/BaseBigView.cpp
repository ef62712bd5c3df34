/*
 * Frames a window and keeps its tab pages in step with the UI manager. BaseBigView's ctor runs
 * buildFrame before initPage, so the hooks that open, show and test pages are in place when the
 * tabs are built. Pages are held as weak handles, so this code never keeps a closed page alive.
 * BaseBigView2 has no tabs and puts a separately built frame skin behind its content instead. Both
 * share applyTitle and route the close button to close().
 */
#include "qvgame/viewBase/BaseBigView.h"

#include "core/UI.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/tip/TipController.h"

namespace game {

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
  // The size test comes first because the subtraction would wrap around for a string shorter than
  // the tail.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// Puts the title text or picture on a frame.
void applyTitle(qv::Widget* frame, const std::string& title);

void BaseBigView2::ctor(const ViewOptions&) {
  const std::string file = core::ownClassValue(classInfo(), "UI_BASE_FILENAME").asString();
  if (file.empty() || !ui()) return;  // one feature view declares no frame
  // A second ctor run finds the frame still alive and reuses it, so frames do not pile up; only
  // position, title and binding are redone.
  qv::Widget* frame = frame_.get();
  if (!frame) {
    frame = qv::WidgetManager::getSingleton().buildSkin(file);
    frame->setOrder(-1);
    ui()->addChildWidget(frame);
    frame_ = frame;
  }
  // The frame stands at the screen's centre, as the page's own skin does
  // (on a taller or wider screen than the design's too).
  const engine::Vec2 anchor = frame->getAnchorPoint();
  const engine::Size size = frame->getContentSize();
  // The anchor term makes the result independent of the skin's anchor: with a parent 1000 wide and
  // a frame 400 wide, anchor 0 gives x = 500 - 200 = 300, and anchor 0.5 gives 500.
  frame->setPosition(engine::Vec2(ui()->getWidth() / 2 + (anchor.x - 0.5f) * size.width,
                                  ui()->getHeight() / 2 + (anchor.y - 0.5f) * size.height));
  applyTitle(frame, core::classValue(classInfo(), "TITLE_NAME").asString());
  if (qv::Widget* btn = frame->getChild("btnClose")) {
    bindEvent(btn, "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
  }
}

void applyTitle(qv::Widget* frame, const std::string& title) {
  // An empty title leaves whatever the skin shows; otherwise one of the two widgets is filled and
  // the other emptied, so a text and a picture never show together.
  if (!frame || title.empty()) return;
  qv::Widget* pic = frame->getChild("title");
  qv::Widget* label = frame->getChild("lblTitle");
  const bool picture = endsWith(title, ".png");
  if (pic) pic->setPicture(picture ? title : "");
  if (label) label->setText(picture ? "" : title);
}

void BaseBigView::ctor(const ViewOptions&) {
  buildFrame();
  initPage();
}

// The hooks capture this window, so they are dropped before it goes.
void BaseBigView::dtor() { tabs_.setHooks({}); }

void BaseBigView::buildFrame() {
  applyTitle(ui(), core::classValue(classInfo(), "TITLE_NAME").asString());
  // The close control reaches the feature's own close() (an override may ask first).
  if (qv::Widget* btn = widget("btnClose")) {
    bindEvent(btn, "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
  }
  TabPages<std::weak_ptr<BaseView>>::Hooks h;
  h.isFeatureOpen = [](int sysId) { return TransportUtil::instance().is_open_sys(core::Value(int64_t{sysId})); };
  h.showPageBtn = [this](int i) { return showPageBtn(i); };
  h.openPage = [this](const PageRow& row, int) -> std::weak_ptr<BaseView> {
    return std::dynamic_pointer_cast<BaseView>(core::UI::instance().open(row.uiName, this));
  };
  h.showPage = [](const std::weak_ptr<BaseView>& handle, bool visible) {
    auto page = handle.lock();
    if (!page) return;
    if (visible) {
      core::UI::instance().show(page->getName());
    } else {
      core::UI::instance().hide(page->getName());
    }
  };
  h.onChangePage = [this](int i, const std::weak_ptr<BaseView>& page) { onChangePage(i, page.lock().get()); };
  // A page that closed itself is open no longer, whatever still holds it.
  h.pageAlive = [](const std::weak_ptr<BaseView>& handle) {
    auto page = handle.lock();
    // Compared by pointer, not just by name: another view now open under the same name does not
    // count as this page.
    return page && core::UI::instance().getOpenedUI2(page->getName()) == page.get();
  };
  h.showTip = [](const std::string& text) { TipController::instance().showTip(text); };
  tabs_.setHooks(std::move(h));
}

void BaseBigView::initPage() {
  const PageConfig* rows = core::classTyped<PageConfig>(classInfo(), "PAGECONFIG");
  tabs_.initPage(ui(), rows ? *rows : PageConfig{});
}

bool BaseBigView::selectPage(int index) { return tabs_.selectPage(index); }

void BaseBigView::onShow() {
  isShow_ = true;
  if (ui()) ui()->setVisible(true);
  // With pages 1 to 3 open and tab 2 selected, the children of tabs 1 and 3 are skipped; children
  // that are no tab page are shown too.
  for (BaseView* c : children_) {
    bool otherPage = false;
    for (const auto& [index, page] : tabs_.pageUIs)
      if (index != tabs_.curSelcetIndex && page.lock().get() == c) otherPage = true;
    if (!otherPage) c->onShow();
  }
}

std::string BaseBigView::titleShown() const {
  // The label is asked first; applyTitle empties it for a picture title, which leads on to the
  // picture.
  if (qv::Widget* label = widget("lblTitle"); label && !label->getText().empty()) return label->getText();
  if (qv::Widget* pic = widget("title")) return pic->getPicture();
  return "";
}

void BaseBigView3::setFenYePos(float x, float y) {
  // The arguments are an offset from the present position, so repeated calls add up.
  if (qv::Widget* strip = widget("conTabs")) strip->setPosition(strip->getPositionX() + x, strip->getPositionY() + y);
}

void BaseEnterView::setTitle(const std::string& text) {
  if (qv::Widget* label = widget("lblTitle")) label->setText(text);
}

}  // namespace game
