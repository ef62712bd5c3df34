/*
 * Turns touches on the stick's area into steps of the main player and runs a feed of rising text
 * lines. The touch handlers record the finger's offset and the flags owned_, walking_ and fresh_;
 * the per-frame update reads them and asks the scene for the next step. fresh_ stays set from
 * touch-down until the drag first leaves the dead zone, which is how a tap is told from a walk.
 * The feed shares only that update with the stick.
 */
#include "qvgame/hud/view/HudJoystickView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/base/Logging.h"
#include "platform/qv/Actions.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/view/HudWorld.h"

namespace game {

CLIENT_REGISTER_HUD_SUBVIEW("HudJoystickView", HudJoystickView);

void HudJoystickView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/hudBottomLeft.ui");
  v.setTyped("EVENT_BINDINGS", HudBindings{{"active_area", bind(&HudJoystickView::onTouchDown), "TouchBegan"},
                                           {"active_area", bind(&HudJoystickView::onTouchMove), "TouchMoved"},
                                           {"active_area", bind(&HudJoystickView::onTouchEnd), "TouchEnded"},
                                           {"active_area", bind(&HudJoystickView::onTouchUp), "TouchLeaved"}});
}

void HudJoystickView::initUI(HudController& ctrl, qv::Widget* widget) {
  // The skin's widgets must be in the container before the base's initUI, which binds the touch
  // events by widget name and skips names it can't find.
  fillContainer(widget, "ui/hudBottomLeft.ui");
  HudMainNewBase::initUI(ctrl, widget);
  if (!ui_) return;
  area_ = ui_->getChild("active_area");
  base_ = ui_->getChild("bg");
  knob_ = ui_->getChild("btnJoystick");
  template_ = allui_ ? allui_->getChild("txtBase_joy") : ui_->getChild("txtBase_joy");
  if (!template_) template_ = ui_->getChild("txtBase_joy");
  if (knob_) knobRest_ = knob_->getPosition();
  if (base_) {
    baseStart_ = base_->getPosition();
    base_->setAlpha(0.5f);
  }
  if (template_) template_->setVisible(false);
  enableUpdate(true);
}

// The angle is negated to run clockwise from the right and counted in tenths of a degree; each
// sector is 450 wide and the first starts at 675. Straight down gives 900 - 675 = 225, sector 0;
// right gives 0 + 3600 - 675 = 2925, sector 6.
int HudJoystickView::directionOf(const engine::Vec2& offset) {
  double a = -std::atan2(static_cast<double>(offset.y), static_cast<double>(offset.x)) * 180.0 / std::numbers::pi;
  if (a < 0) a += 360;
  if (a >= 360) a -= 360;
  double t = a * 10;
  if (t < 675) t += 3600;
  t -= 675;
  return static_cast<int>(std::floor(t / 450)) % 8;
}

engine::Vec2 HudJoystickView::knobOffset() const { return knob_ ? knob_->getPosition() - knobRest_ : engine::Vec2(); }

void HudJoystickView::onTouchDown(const qv::EventArgs& a) {
  // A further touch is ignored while one is held, so press_ stays the origin of the drag.
  if (owned_) return;
  press_ = a.position;
  if (base_ && area_) {
    base_->setAlpha(1);
    base_->setPosition(area_->convertToNodeSpace(a.position));
  }
  owned_ = true;
  fresh_ = true;
}

void HudJoystickView::onTouchMove(const qv::EventArgs& a) {
  if (!owned_) return;
  HudWorld& w = HudWorld::get();
  offset_ = a.position - press_;
  if (offset_.length() < kDeadZone * w.sceneScale()) return;
  // Done once per touch: the automatic modes and the current move are cleared before the stick
  // takes over.
  if (fresh_) {
    fresh_ = false;
    if (ctrl_) ctrl_->setGuaJiStata(0);
    w.setAIState(AI_STATA_NONE);
    w.clearMove();
    if (ctrl_) ctrl_->setShowStateValue(true);
    core::log_info("joystick: walking towards direction " + std::to_string(directionOf(offset_)));
  }
  walking_ = true;
  engine::Vec2 shown = offset_;
  // The knob stops at kKnobTravel while offset_ keeps the full drag: (120, 90) has length 150, so
  // the knob shows (60, 45).
  if (shown.length() > kKnobTravel) shown = shown * (kKnobTravel / shown.length());
  if (knob_) knob_->setPosition(knobRest_ + shown);
  w.stopPathNoIdle();
  w.stopAutoEscort();
}

void HudJoystickView::onTouchEnd(const qv::EventArgs& a) {
  // Read before onTouchUp, which clears both flags.
  const bool tap = owned_ && fresh_;
  onTouchUp(a);
  if (tap) HudWorld::get().tapGround(a.position.x, a.position.y);
}

void HudJoystickView::onTouchUp(const qv::EventArgs&) {
  if (!owned_) return;
  if (knob_) knob_->setPosition(knobRest_);
  walking_ = owned_ = fresh_ = false;
  offset_ = engine::Vec2();
  HudWorld::get().idle();
  if (base_) {
    base_->setAlpha(0.5f);
    base_->setPosition(baseStart_);
  }
}

void HudJoystickView::onUpdate(double dt) {
  feed(dt);
  if (!owned_ || !walking_) return;
  HudWorld& w = HudWorld::get();
  // A new step waits until the last one has ended; offset_ is read only then, so a turn of the
  // finger takes effect at the next step.
  if (!w.inScene() || w.isMoving()) return;
  if (w.isReady()) w.forceIdle();
  w.rockerMove(directionOf(offset_));
}

void HudJoystickView::recycle(qv::Widget* label) {
  label->stopAllActions();
  label->setVisible(false);
  pool_.push_back(label);
}

void HudJoystickView::feed(double dt) {
  bool inserted = false;
  clock_ += dt;
  if (clock_ > kLineSpacing) {
    clock_ = 0;
    if (!queue_.empty() && template_) {
      const std::string text = queue_.front();
      queue_.pop_front();
      // The list is newest first, so the last entry is the oldest and gives its label back early.
      if (lines_.size() >= kMaxLines) {
        recycle(lines_[kMaxLines - 1].label);
        lines_.erase(lines_.begin() + static_cast<long>(kMaxLines - 1));
      }
      qv::Widget* label = nullptr;
      if (!pool_.empty()) {
        label = pool_.back();
        pool_.pop_back();
      } else if (qv::Widget* parent = template_->getParentWidget()) {
        label = template_->clone("");
        parent->addChildWidget(label);
      }
      if (label) {
        label->setAlpha(1);
        label->setVisible(true);
        label->setText(text);
        label->setPosition(engine::Vec2(template_->getPositionX(), template_->getPositionY()));
        // The delay and the fade add up to kLineLife, so a line is invisible when it is recycled.
        label->runAction(qv::Sequence::create({qv::DelayTime::create(1.0f), qv::FadeOut::create(0.5f)}));
        lines_.insert(lines_.begin(), Line{label, 0, 0});
        inserted = true;
      }
    }
  }
  for (size_t i = 0; i < lines_.size(); ++i) {
    Line& l = lines_[i];
    // A new line pushes all of them up, itself included; max drops the negative remainder of lines
    // at rest.
    if (inserted) l.rise = std::max(0.0, l.rise) + kLineSpacing;
    l.age += dt;
    if (l.age >= kLineLife) {
      recycle(l.label);
      lines_.erase(lines_.begin() + static_cast<long>(i));
      // One line expires per frame at most; returning also avoids using the shifted indexes.
      return;
    }
    l.rise -= dt;
    // rise is the time left to move, and the last frame counts only its remaining part. With 0.05
    // left and frames of 0.02, a line moves 10, 10 and 5, so 25 in all at any frame rate.
    double dy = 0;
    if (l.rise > 0)
      dy = kRiseSpeed * dt;
    else if (dt + l.rise > 0)
      dy = kRiseSpeed * (dt + l.rise);
    if (dy > 0) l.label->setPositionY(l.label->getPositionY() + static_cast<float>(dy));
  }
}

void HudJoystickView::dtor() {
  owned_ = walking_ = fresh_ = false;
  queue_.clear();
  lines_.clear();
  pool_.clear();
}

}  // namespace game
