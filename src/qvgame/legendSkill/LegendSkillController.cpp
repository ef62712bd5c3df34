#include "qvgame/legendSkill/LegendSkillController.h"

namespace game {

std::string LegendSkillController::getTheTitleImgByType(std::optional<int> kind, int job, int changes) {
  if (changes > 5) job = 0;
  const std::string j = std::to_string(job), n = std::to_string(changes);
  if (kind && *kind == 1) return "a_job_" + j + "_" + n + ".png";
  return "scene_zs_" + j + n + ".png";
}

}  // namespace game
