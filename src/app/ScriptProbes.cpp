#include "app/ScriptProbes.h"

#include <sstream>

#include "qvgame/AI/AIController.h"
#include "qvgame/AI/constData/AIConst.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/view/HudTaskView.h"
#include "qvgame/scene/view/SceneView.h"

namespace entry {

std::map<std::string, std::function<bool(const std::string&)>> scriptProbes() {
  std::map<std::string, std::function<bool(const std::string&)>> probes;
  probes["hit"] = [](const std::string& args) {
    std::istringstream in(args);
    double x = 0, y = 0;
    if (!(in >> x >> y)) return false;
    const scene::SceneView* view = scene::SceneView::instance();
    return view && view->hitTest(x, y) != 0;
  };
  probes["untracked"] = [](const std::string& args) {
    std::istringstream in(args);
    long long task = 0;
    if (!(in >> task)) return false;
    const game::HudController* hud = game::HudController::instance();
    const game::HudTaskView* tracker = hud ? hud->getActivityParent() : nullptr;
    // A quest run ends with automatic play off: a tracker between two
    // redraws, or on another tab, does not count as the quest gone.
    return tracker && tracker->rowText(task) == nullptr && game::AIController::getAIStata() == game::AI_STATA_NONE;
  };
  return probes;
}

}  // namespace entry
