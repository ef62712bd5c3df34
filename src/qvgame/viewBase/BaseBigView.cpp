#include "qvgame/viewBase/BaseBigView.h"

#include "core/UI.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/tip/TipController.h"

namespace game {

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// Puts the title text or picture on a frame.
void applyTitle(qv::Widget* frame, const std::string& title);

void BaseBigView2::ctor(const ViewOptions&) {
  const std::string file = core::ownClassValue(classInfo(), "UI_BASE_FILENAME").asString();
  if (file.empty() || !ui()) return;  // one feature view declares no frame
  qv::Widget* frame = frame_.get();
  if (!frame) {
    frame = qv::WidgetManager::getSingleton().buildSkin(file);
    frame->setOrder(-1);
    ui()->addChildWidget(frame);
    frame_ = frame;
  }
  applyTitle(frame, core::classValue(classInfo(), "TITLE_NAME").asString());
  if (qv::Widget* btn = frame->getChild("btnClose")) {
    bindEvent(btn, "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
  }
}

void applyTitle(qv::Widget* frame, const std::string& title) {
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

void BaseBigView::dtor() { tabs_.setHooks({}); }

void BaseBigView::buildFrame() {
  applyTitle(ui(), core::classValue(classInfo(), "TITLE_NAME").asString());
  // The close control reaches the feature's own close() (an override may ask first).
  if (qv::Widget* btn = widget("btnClose")) {
    bindEvent(btn, "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
  }
  TabPages<BaseView*>::Hooks h;
  h.isFeatureOpen = [](int sysId) {
    auto& gate = core::UI::instance().isOpenSys;
    return !gate || gate(sysId, false);
  };
  h.showPageBtn = [this](int i) { return showPageBtn(i); };
  h.openPage = [this](const PageRow& row, int) -> BaseView* {
    auto page = core::UI::instance().open(row.uiName, this);
    return dynamic_cast<BaseView*>(page.get());
  };
  h.showPage = [](BaseView* page, bool visible) {
    if (!page) return;
    if (visible) {
      core::UI::instance().show(page->getName());
    } else {
      core::UI::instance().hide(page->getName());
    }
  };
  h.onChangePage = [this](int i, BaseView* page) { onChangePage(i, page); };
  h.showTip = [](const std::string& text) { TipController::instance().showTip(text); };
  tabs_.setHooks(std::move(h));
}

void BaseBigView::initPage() {
  const PageConfig* rows = core::classTyped<PageConfig>(classInfo(), "PAGECONFIG");
  tabs_.initPage(ui(), rows ? *rows : PageConfig{});
}

bool BaseBigView::selectPage(int index) { return tabs_.selectPage(index); }

std::string BaseBigView::titleShown() const {
  if (qv::Widget* label = widget("lblTitle"); label && !label->getText().empty()) return label->getText();
  if (qv::Widget* pic = widget("title")) return pic->getPicture();
  return "";
}

void BaseBigView3::setFenYePos(float x, float y) {
  if (qv::Widget* strip = widget("conTabs")) strip->setPosition(strip->getPositionX() + x, strip->getPositionY() + y);
}

void BaseEnterView::setTitle(const std::string& text) {
  if (qv::Widget* label = widget("lblTitle")) label->setText(text);
}

}  // namespace game
