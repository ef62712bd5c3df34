/*
 * Puts one line of text into the widget named txt and closes the view kShownSeconds later; active
 * feeds showText, which can also be called again while the tip is open.
 */
#include "qvgame/NoviceGuide/view/guideTextTip.h"

#include "core/UI.h"
#include "core/UIDefine.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.NoviceGuide.view.guideTextTip", guideTextTip);
CLIENT_REGISTER_UI("guideTextTip", {.filename = "qvgame.NoviceGuide.view.guideTextTip", .ctrl = "HudController"});

void guideTextTip::active(const ViewArgs& args) {
  BaseView::active(args);
  showText(args.empty() ? std::string() : args[0].toText());
}

void guideTextTip::deactive() {
  if (timer_ != core::kNoTimer) killTimer(timer_);
  timer_ = core::kNoTimer;
  BaseView::deactive();
}

void guideTextTip::showText(const std::string& text) {
  if (qv::Widget* t = widget("txt")) t->setText(text);
  // Dropping the pending timer first keeps an earlier text's countdown from closing the newer one.
  if (timer_ != core::kNoTimer) killTimer(timer_);
  timer_ = setTimer(kShownSeconds, [](BaseView& v, double) { v.close(); });
}

}  // namespace game
