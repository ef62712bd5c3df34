/*
 * Plays one experience ball from the template's place to the experience bar, then runs the
 * caller's callback. showExpEffect puts a clone on the layer and starts a timer, the timer adds
 * the ball and starts the flight, and finish cleans up. clone_ marks a flight under way, and the
 * token in alive_ ties delayed steps to the flight that started them.
 */
#include "qvgame/hud/view/hudflyexpview.h"

#include <algorithm>

#include "core/base/Logging.h"
#include "core/managers/TimerManager.h"
#include "core/uiutil/EffectShows.h"
#include "platform/qv/Actions.h"
#include "platform/qv/Widgets.h"
#include "platform/qv/WidgetManager.h"

namespace game {

namespace {
constexpr int64_t kBurstEffect = 99939;
constexpr int64_t kBallEffect = 99976;
}  // namespace

HudFlyExp::~HudFlyExp() { cancel(); }

void HudFlyExp::showExpEffect(qv::Widget* layer, qv::Widget* bar, std::function<void()> done) {
  // A call during a flight is dropped together with its callback.
  if (!layer || !bar || clone_) return;
  qv::Widget* skin = nullptr;
  try {
    skin = qv::WidgetManager::getSingleton().buildSkin("ui/hudflyexpview.ui");
  } catch (const std::exception& e) {
    core::log_error(std::string("hud: ") + e.what());
    return;
  }
  qv::Widget* templ = skin->getChild("s_itembase");
  if (!templ) {
    qv::WidgetManager::getSingleton().destroyWidget(skin);
    return;
  }
  clone_ = templ->clone("flyexp");
  // The template's centre is read while its skin still exists; the skin is destroyed right after.
  const engine::Vec2 from = layer->convertToNodeSpace(templ->getWorldCenter());
  qv::WidgetManager::getSingleton().destroyWidget(skin);
  layer->addChildWidget(clone_.get());
  clone_->setPosition(from);
  clone_->setVisible(true);
  done_ = std::move(done);
  core::EffectShows::addEffect3(clone_.get(), kBurstEffect, -3, -3, false, nullptr, true);
  // The delayed steps hold the token weakly, so they can tell that the owner is gone before they
  // touch its members.
  std::weak_ptr<bool> alive = alive_;
  core::TimerManager::instance().delayToTime(
      [this, alive, layer, bar](double) {
        if (auto a = alive.lock(); !a || !*a || !clone_) return;
        qv::Widget* ball = clone_->createChild("ball", "Picturebox");
        if (ball) {
          ball->setSize(1, 1);
          ball->setLocalZOrder(10);
          core::EffectShows::addEffect2(ball, kBallEffect, 5, -8);
        }
        // The fill end of the bar.
        double share = 0;
        // A value of 30 out of 120 gives a share of 0.25, so a bar at x 100 with a width of 400 is
        // hit at x 200. Without a progress bar or a positive maximum the ball goes to the left
        // end.
        if (auto* pb = dynamic_cast<qv::ProgressBar*>(bar); pb && pb->getMaxValue() > 0)
          share = std::min(1.0, std::max(0.0, pb->getValue() / pb->getMaxValue()));
        const engine::Rect r = bar->getWorldRect();
        const engine::Vec2 end(r.origin.x + static_cast<float>(r.size.width * share), r.origin.y + r.size.height / 2);
        const engine::Vec2 to = layer->convertToNodeSpace(end);
        // From the call to the callback it takes about 0.91 + 0.3 + 1 = 2.21 s.
        clone_->runAction(qv::Sequence::create({qv::DelayTime::create(static_cast<float>(kWait)),
                                                qv::MoveTo::create(static_cast<float>(kFlight), to.x, to.y),
                                                qv::CallFunc::create([this, alive] {
                                                  if (auto a = alive.lock(); a && *a) finish();
                                                })}));
      },
      kBallDelay);
}

void HudFlyExp::finish() {
  // The members are emptied before the callback runs, so the callback may start the next flight.
  engine::RefPtr<qv::Widget> c = clone_;
  clone_.reset();
  auto done = std::move(done_);
  done_ = nullptr;
  if (c) {
    c->stopAllActions();
    c->setVisible(false);
    // finish runs inside the clone's own action, so the widget is hidden now and destroyed on the
    // next frame; the captured reference keeps it until then.
    core::TimerManager::instance().delayToNextFrame([c](double) {
      if (!c->isDestroyed()) qv::WidgetManager::getSingleton().destroyWidget(c.get());
    });
  }
  if (done) done();
}

void HudFlyExp::cancel() {
  *alive_ = false;
  // A fresh token lets a new flight start, while steps left from the old one find theirs expired.
  alive_ = std::make_shared<bool>(true);
  if (clone_ && !clone_->isDestroyed()) {
    clone_->stopAllActions();
    qv::WidgetManager::getSingleton().destroyWidget(clone_.get());
  }
  clone_.reset();
  done_ = nullptr;
}

}  // namespace game
