/*
 * Pairs a side window with the bag window it was opened from, holding only a weak reference so
 * that the bag window may close first.
 */
#include "qvgame/bag/view/BagSideHost.h"

namespace game {

BaseView* BagSideWindow::hostView(BaseView& side, const ViewArgs& args) {
  if (dynamic_cast<BagSideHost*>(side.getParent())) return side.getParent();
  if (!args.empty()) {
    if (auto view = args.front().as<BaseView>(); view && dynamic_cast<BagSideHost*>(view.get())) return view.get();
  }
  return nullptr;
}

BagSideHost* BagSideWindow::host() const {
  auto view = host_.lock();
  return view && !view->isnil() ? dynamic_cast<BagSideHost*>(view.get()) : nullptr;
}

void BagSideWindow::place(BaseView& side, BaseView* hostView) {
  host_ = hostView ? hostView->weak_from_this() : std::weak_ptr<BaseView>();
  BagSideHost* bag = host();
  qv::Widget* own = side.widget("view_base");
  if (!bag || !own) return;
  bag->setBagViewOrgPos();
  qv::Widget* frame = bag->viewBase();
  if (!frame) return;
  // With a base x of 640, a side window 400 wide and a frame 600 wide, the frame goes to 440 and
  // the side window moves right by 300.
  frame->setPositionX(bag->getBasePosition().x - own->getWidth() / 2);
  own->setPositionX(own->getPositionX() + frame->getWidth() / 2);
}

void BagSideWindow::leave(const std::string& name) {
  if (BagSideHost* bag = host()) bag->setBagViewOrgPos(name);
  host_.reset();
}

}  // namespace game
