/*
 * Plays a curtain of two halves: active lays them over the window and starts a timer, and
 * updateViewInfo sets the picture and starts the clock that step advances. Until updateViewInfo is
 * called the timer runs without effect and the halves stay closed.
 */
#include "qvgame/RiChangFuBen/view/FubenEnterEffect.h"

#include <algorithm>

#include "core/UIDefine.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.RiChangFuBen.view.FubenEnterEffect", FubenEnterEffect);
CLIENT_REGISTER_UI("FubenEnterEffect", {.filename = "qvgame.RiChangFuBen.view.FubenEnterEffect",
                                        .ctrl = "RiChangFuBenController", .order = core::UI_ORDER_FRAME});

void FubenEnterEffect::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/FubenEnterEffect.ui"); }

// Stays at 0 through the wait, then grows linearly and stops at the full distance: for 1500, t =
// 1.25 gives 375 and t = 3 gives 1500.
float FubenEnterEffect::offsetAt(double t, float distance) {
  if (t <= kWait) return 0;
  return distance * static_cast<float>(std::min(1.0, (t - kWait) / kSlide));
}

void FubenEnterEffect::active(const ViewArgs& args) {
  BaseView::active(args);
  // Each half covers the window's width and half its height.
  qv::Widget* root = widget("topBG") ? widget("topBG")->getParentWidget() : nullptr;
  const float w = root ? root->getWidth() : 0, h = root ? root->getHeight() : 0;
  x_ = w / 2;
  // In a window 800 high the halves are 400 high and stand at 600 and 200, so they meet at 400.
  topY_ = h * 3 / 4;
  bottomY_ = h / 4;
  if (qv::Widget* t = widget("topBG")) {
    t->setSize(w, h / 2);
    t->setPosition({x_, topY_});
  }
  if (qv::Widget* b = widget("bottomBG")) {
    b->setSize(w, h / 2);
    b->setPosition({x_, bottomY_});
  }
  // Every frame, with the frame's time.
  setTimer(kFrame, [](BaseView& v, double dt) { static_cast<FubenEnterEffect&>(v).step(dt); });
}

void FubenEnterEffect::updateViewInfo(const core::Value& record) {
  const core::Value picture = record.get("fb_name_str");
  if (qv::Widget* n = widget("fb_name")) n->setPicture(picture.isString() ? std::string(picture.asView()) : std::string());
  // Starting from 0 lets a repeated call play the curtain from the beginning.
  elapsed_ = 0;
  running_ = true;
}

void FubenEnterEffect::step(double dt) {
  if (!running_) return;
  elapsed_ += dt;
  if (qv::Widget* t = widget("topBG")) t->setPosition({x_, topY_ + offsetAt(elapsed_, kTopRise)});
  if (qv::Widget* b = widget("bottomBG")) b->setPosition({x_, bottomY_ + offsetAt(elapsed_, kBottomDrop)});
  if (elapsed_ >= kWait + kSlide) {
    running_ = false;
    close();
  }
}

}  // namespace game
