/*
 * Runs a queue of tip widgets from one repeating timer that active starts and dtor stops. Each
 * check first destroys tips whose actions have ended, then starts at most one queued tip, and runs
 * the callback only when nothing is queued or moving.
 */
#include "qvgame/HudTips/view/HudTipsBaseView.h"

#include <algorithm>

#include "platform/qv/Actions.h"

namespace game {

void HudTipsBaseView::active(const ViewArgs& args) {
  BaseView::active(args);
  nodeList_.clear();
  callback_ = nullptr;
  core::TimerManager::instance().removeTimer(checkTimer_);
  checkTimer_ = core::TimerManager::instance().addTimer([this](double) { checkHaveNeedShow(); }, kCheckInterval);
}

void HudTipsBaseView::addNewNode(qv::Widget* node, std::function<void()> callback) {
  if (!node) return;
  nodeList_.push_back({node, 0});
  callback_ = std::move(callback);
}

void HudTipsBaseView::cretaTipsAction(qv::Widget* node) {
  node->setAlpha(1);
  const engine::Vec2 p = node->getPosition();
  // A tip started from the queue is still counted here, because it is erased afterwards: a lone
  // tip rises one height, the first of three rises three.
  const float rise = static_cast<float>(nodeList_.size()) * node->getHeight();
  node->runAction(qv::Sequence::create({qv::MoveTo::create(kRiseSeconds, p.x, p.y + rise), qv::FadeOut::create(kFadeSeconds)}));
}

void HudTipsBaseView::checkHaveNeedShow() {
  // Tips whose rise and fade have ended go.
  std::erase_if(moving_, [](qv::Widget* w) {
    if (w->getNumberOfRunningWidgetActions() > 0) return false;
    w->destroy();
    return true;
  });
  if (!nodeList_.empty()) {
    qv::Widget* node = nodeList_.front().node;
    cretaTipsAction(node);
    nodeList_.erase(nodeList_.begin());
    moving_.push_back(node);
    return;
  }
  if (moving_.empty() && callback_) {
    auto done = std::move(callback_);
    // The callback is cleared before it runs, so it fires once and may itself queue new tips.
    callback_ = nullptr;
    done();
  }
}

void HudTipsBaseView::dtor() {
  core::TimerManager::instance().removeTimer(checkTimer_);
  checkTimer_ = core::kNoTimer;
}

}  // namespace game
