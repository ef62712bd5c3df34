// The base of the HUD tip views: a queue of tip widgets served one per
// 0.1 s check, each rising and fading out; the callback given with the
// latest widget runs once the queue is empty and no tip is still moving.
#pragma once

#include <functional>
#include <vector>

#include "qvgame/mvc/BaseView.h"

namespace game {

class HudTipsBaseView : public BaseView {
  CLIENT_CLASS(HudTipsBaseView, BaseView, "qvgame.HudTips.view.HudTipsBaseView")

 public:
  static constexpr double kCheckInterval = 0.1;
  static constexpr float kRiseSeconds = 10, kFadeSeconds = 1;

  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", ""); }
  void ctor(const ViewOptions&) {}
  void dtor();
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }

  // Queues a tip widget; `callback` runs when the queue has emptied.
  void addNewNode(qv::Widget* node, std::function<void()> callback);
  // The rise-and-fade of a widget: full opacity, a rise by the queue's length
  // times its height over 10 s, then a fade over 1 s.
  void cretaTipsAction(qv::Widget* node);
  size_t queued() const { return nodeList_.size(); }

 protected:
  void checkHaveNeedShow();
  struct Entry {
    qv::Widget* node = nullptr;
    double moveTime = 0;
  };
  std::vector<Entry> nodeList_;
  std::vector<qv::Widget*> moving_;
  std::function<void()> callback_;
  core::TimerId checkTimer_ = core::kNoTimer;
};

}  // namespace game
