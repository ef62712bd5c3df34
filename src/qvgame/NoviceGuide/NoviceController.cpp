#include "qvgame/NoviceGuide/NoviceController.h"

#include "core/UI.h"
#include "qvgame/NoviceGuide/view/guide_force_active.h"
#include "qvgame/NoviceGuide/view/guideTextTip.h"

namespace game {

void NoviceController::showActiveNoticeView(int64_t type) {
  if (core::sdk::SdkUtil::isShenHe()) return;
  core::UI& ui = core::UI::instance();
  if (auto* open = dynamic_cast<guide_force_active*>(ui.getOpenedUI("guide_force_active"))) return open->showType(type);
  ui.open("guide_force_active", nullptr, {core::Value(type)});
}

void NoviceController::showGuideTextTip(const std::string& text) {
  core::UI& ui = core::UI::instance();
  if (auto* open = dynamic_cast<guideTextTip*>(ui.getOpenedUI("guideTextTip"))) return open->showText(text);
  ui.open("guideTextTip", nullptr, {core::Value(text)});
}

}  // namespace game
