/*
 * Draws the update screen and moves its progress bar. Activation starts an idle run in which
 * onUpdate() counts milliseconds into the bar; a maximum, full or stop call from the controller
 * ends that run until the view is activated again. After that the bar shows the downloaded bytes
 * against maximum_, so setMaximumValue() has to come before setDownLoadSize(). Both phases go
 * through setValue(), which refreshes the bar and the text line together.
 */
#include "qvgame/hotupdate/view/HotUpdateView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/UIDefine.h"
#include "core/base/Runtime.h"
#include "qvgame/global/model/constData/GameConsts.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.hotupdate.view.HotUpdateView", HotUpdateView);
// Just below the loading view, which takes over the same screen when the
// start-up's load steps begin.
CLIENT_REGISTER_UI("HotUpdateView", {.filename = "qvgame.hotupdate.view.HotUpdateView",
                                     .ctrl = "HotUpdateController", .order = core::UI_LOGIN - 1});

namespace {
constexpr const char* kBarParts[] = {"img1", "sw1", "sw2"};
}  // namespace

// On iOS an unset flag counts as pending too; a definite false ends the wait. Without a controller
// in the runtime the answer is false.
bool HotUpdateView::reviewPending() {
  auto& rt = core::Runtime::current();
  if (!rt.has<HotUpdateController>()) return false;
  HotUpdateEnv& env = HotUpdateController::instance().env();
  return env.isIos() && env.shenHe() != std::optional<bool>(false);
}

void HotUpdateView::active(const ViewArgs& args) {
  BaseView::active(args);
  // The start positions are read once. drawBar() moves these widgets, so reading them again at a
  // later activation could take a shifted place as the origin.
  if (!placed_) {
    if (qv::Widget* w = widget("pdlod")) barCentre_ = w->getPositionX();
    if (qv::Widget* w = widget("effectImg1")) glowStart1_ = w->getPositionX();
    if (qv::Widget* w = widget("effectImg2")) glowStart2_ = w->getPositionX();
    placed_ = true;
  }
  // The title's animations: the centre one always shown, the side ones dim
  // until the bar passes its middle.
  if (qv::Widget* title = widget("img2")) {
    auto* centre = qv::SpriteWidget::create("effCentre");
    centre->setSprite(kEffectSheet);
    centre->setPosition(title->getWidth() / 2, title->getHeight() / 2);
    title->addChildWidget(centre);
    centre->play("", true);
    anims_[0] = centre;
  }
  createSideAnimations();
  maximum_ = kIdleMaximum;
  counter_ = 0;
  idle_ = true;
  enableUpdate(true);
}

void HotUpdateView::deactive() {
  BaseView::deactive();
  enableUpdate(false);
  idle_ = false;
  // createSideAnimations() skips a slot that is still filled, so the slots are emptied for the
  // next active().
  anims_ = {};
  auto& rt = core::Runtime::current();
  // The controller holds this view as a raw pointer and has to drop it here, or it would go on
  // writing to a closed screen.
  if (rt.has<HotUpdateController>()) HotUpdateController::instance().viewClosed(this);
}

void HotUpdateView::onShow() {
  BaseView::onShow();
  if (qv::Widget* w = widget("imgBack")) w->setPicture("ui/other/d.png");
  if (qv::Widget* w = widget("bgImg")) w->setPicture("jpg/LoadingUIBg.jpg");
  if (qv::Widget* w = widget("img2")) w->setPicture("ui/loding/lod_title_b_2.png");
  if (qv::Widget* w = widget("prop")) w->setPicture("ui/loding/load_jdt_2.png");
  if (qv::Widget* w = widget("img1")) w->setPicture("ui/loding/load_jdt_1.png");
  if (qv::Widget* w = widget("effectImg1")) w->setPicture("ui/loding/load_jdt_3.png");
  if (qv::Widget* w = widget("effectImg2")) w->setPicture("ui/loding/load_jdt_3.png");
  tip_ = kWaitTip;
  setLine(tip_);
  showBarParts();
}

void HotUpdateView::showBarParts() {
  const bool visible = !reviewPending();
  for (const char* name : kBarParts)
    if (qv::Widget* w = widget(name)) w->setVisible(visible);
}

void HotUpdateView::onUpdate(double dt) {
  if (!idle_) return;
  showBarParts();
  // dt is in seconds and the idle scale in milliseconds: a dt of 0.5 adds 500 to a range of 10000.
  counter_ += dt * 1000;
  if (counter_ > maximum_) {
    counter_ = 0;
    tip_ = reviewPending() ? kWaitTip : kRetryTip;
    setSideAnimations(false, 100);
  }
  setValue(std::ceil(counter_));
}

void HotUpdateView::createSideAnimations() {
  qv::Widget* title = widget("img2");
  if (!title) return;
  for (int i = 1; i <= 2; ++i) {
    // A filled slot is kept, so setFull() can call this again without doubling the sprites.
    if (anims_[i]) continue;
    auto* side = qv::SpriteWidget::create(i == 1 ? "effLeft" : "effRight");
    side->setSprite(kEffectSheet);
    side->setPosition(i == 1 ? 0 : title->getWidth(), title->getHeight() / 2);
    // The right side uses the same sheet as the left one, mirrored.
    if (i == 2) side->setScaleX(-1);
    side->setOpacity(100);
    title->addChildWidget(side);
    side->play("", true);
    anims_[i] = side;
  }
}

void HotUpdateView::setSideAnimations(bool visible, int opacity) {
  for (int i = 1; i <= 2; ++i) {
    if (!anims_[i]) continue;
    anims_[i]->setVisible(visible);
    // Clamped before the cast, since 300 would wrap to 44 in eight bits.
    anims_[i]->setOpacity(static_cast<std::uint8_t>(std::clamp(opacity, 0, 255)));
  }
}

void HotUpdateView::stopIdle() {
  idle_ = false;
  enableUpdate(false);
}

void HotUpdateView::setLine(const std::string& text) {
  if (qv::Widget* w = widget("lblRate")) w->setText(text);
}

void HotUpdateView::setTips(const std::string& text) {
  tip_ = text;
  setLine(text);
}

void HotUpdateView::setMaximumValue(double value) {
  maximum_ = value;
  stopIdle();
  showBarParts();
  setSideAnimations(false, anims_[1] ? anims_[1]->getOpacity() : 100);
  setValue(0);
}

void HotUpdateView::setFull() {
  stopIdle();
  showBarParts();
  setValue(maximum_);
  createSideAnimations();
  setSideAnimations(true, 255);
}

void HotUpdateView::stopChceck() {
  stopIdle();
  showBarParts();
}

void HotUpdateView::drawBar(double value) {
  // An empty download (maximum 0) draws an empty bar; a value past the
  // maximum draws it full.
  double r = maximum_ > 0 ? std::clamp(value / maximum_, 0.0, 1.0) : 0.0;
  // Half way the fill is 497.5 wide, less the gap of 50 while the value is below the maximum,
  // which leaves 447.5. The marker then stands 447.5 / 2 + 5 = 228.75 right of the centre. The
  // max() keeps the first few percent from giving a negative width.
  float width = kBarWidth * static_cast<float>(r);
  if (value < maximum_) width = std::max(0.0f, width - kBarGap);
  if (qv::Widget* fill = widget("pdlod")) fill->setSize(width, fill->getHeight());
  if (qv::Widget* marker = widget("prop")) marker->setPositionX(barCentre_ + width / 2 + 5);
  if (qv::Widget* glow = widget("effectImg1")) glow->setPositionX(glowStart1_ - kGlowTravel * static_cast<float>(r));
  if (qv::Widget* glow = widget("effectImg2")) glow->setPositionX(glowStart2_ + kGlowTravel * static_cast<float>(r));
  // Past the middle a draw adds 50 to the opacity: from 100 it goes to 150, 200 and 250 and then
  // stays at 255.
  if (r > 0.5) {
    for (int i = 1; i <= 2; ++i) {
      if (!anims_[i]) continue;
      anims_[i]->setVisible(true);
      anims_[i]->setOpacity(static_cast<std::uint8_t>(std::min(255, anims_[i]->getOpacity() + 50)));
    }
  }
}

void HotUpdateView::setValue(double value) {
  drawBar(value);
  double r = maximum_ > 0 ? std::clamp(value / maximum_, 0.0, 1.0) : 0.0;
  if (reviewPending()) {
    setLine(kWaitTip);
    return;
  }
  // The percentage is cut, not rounded: a ratio of 0.999 shows 99%.
  setLine(tip_ + std::to_string(static_cast<int>(r * 100)) + "%");
}

// setValue() moves the bar and writes a percentage, which the sizes then replace. The total is
// taken from maximum_, so setMaximumValue() has to be given bytes as well.
void HotUpdateView::setDownLoadSize(double bytes) {
  setValue(bytes);
  char sizes[96];
  std::snprintf(sizes, sizeof sizes, "%0.2fM/%0.2fM", bytes / GameConsts::MB_SIZE, maximum_ / GameConsts::MB_SIZE);
  setLine(tip_ + sizes);
}

}  // namespace game
