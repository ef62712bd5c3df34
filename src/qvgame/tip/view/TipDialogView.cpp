/*
 * Draws one dialog of the tip service, found by its handle, and sends taps back under the same
 * handle. refresh() must run first, since it stores the handle that both button handlers use. The
 * dialog's texts and flags stay in the service; the view keeps only the number.
 */
#include "qvgame/tip/view/TipDialogView.h"

#include "core/UIDefine.h"
#include "qvgame/tip/TipController.h"

namespace game {

void TipDialogView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/TipDialogView.ui");
  v.setTyped("EVENT_BINDINGS",
             ViewBindings{{"btnRight", bind(&TipDialogView::onRight)}, {"btnLeft", bind(&TipDialogView::onLeft)}});
}

void TipDialogView::active(const ViewArgs& args) { BaseView::active(args); }

namespace {
// A button's label is a text, or a picture of its own (the recharge offer's
// drawn "立即充值"): a picture's name is shown as the picture, never as text.
void labelButton(qv::Widget* button, const std::string& label) {
  // The name must be longer than the ending itself: "a.png" is a picture, while a bare ".png" is
  // shown as text.
  const bool picture = label.size() > 4 && label.compare(label.size() - 4, 4, ".png") == 0;
  if (picture) {
    button->setPicture(label);
    button->setText("");
  } else {
    button->setText(label);
  }
}
}  // namespace

void TipDialogView::refresh(int h) {
  handle_ = h;
  const TipController::Confirm* c = TipController::instance().dialog(h);
  // When the service has no dialog of this handle, the widgets keep what they showed before.
  if (!c) return;
  if (qv::Widget* w = widget("lblTitle")) w->setText(c->title.empty() ? "提示" : c->title);
  if (qv::Widget* w = widget("rtContent")) w->setText(c->text);
  if (qv::Widget* w = widget("imgSale")) w->setVisible(c->saleImg > 0);
  if (qv::Widget* w = widget("edtInput")) {
    w->setVisible(c->hasInput);
    w->setText(c->input);
  }
  qv::Widget* right = widget("btnRight");
  qv::Widget* left = widget("btnLeft");
  const bool two = !c->second.empty();
  if (right) labelButton(right, c->first.empty() ? "确定" : c->first);
  if (left) {
    left->setVisible(two);
    labelButton(left, c->second);
  }
  // One button sits in the middle.
  if (right && left && ui()) {
    // With two buttons the right one mirrors the left: in a box 400 wide with the left at 120, it
    // goes to 280. Alone it goes to 200.
    if (qv::Widget* box = widget("TipDialogView")) right->setPositionX(two ? box->getWidth() - left->getPositionX() : box->getWidth() / 2);
  }
}

void TipDialogView::onRight(const qv::EventArgs&) {
  // The input is stored before the press, so the service already has it when it handles the
  // button. The field's visibility, set from hasInput, tells whether there is input to store.
  if (qv::Widget* w = widget("edtInput"); w && w->isVisible()) TipController::instance().setInput(handle_, w->getText());
  TipController::instance().press(handle_, 1);
}
void TipDialogView::onLeft(const qv::EventArgs&) { TipController::instance().press(handle_, 2); }

CLIENT_REGISTER_VIEW("qvgame.tip.view.TipDialogView", TipDialogView);

void TipDialogView::addUIRow() {
  auto& list = core::UIDefine::instance().UI_LIST;
  // A row already in the list is kept, so repeated calls change nothing.
  if (list.count("TipDialogView")) return;
  core::UIRow r;
  r.filename = "qvgame.tip.view.TipDialogView";
  r.order = core::UI_ORDER_TIP;
  r.style = core::UI_STYLE::MODAL;
  list["TipDialogView"] = r;
}

}  // namespace game
