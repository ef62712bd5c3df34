// The legend-skill feature, as far as the scene asks it: the pictures of the
// job-advancement titles.
#pragma once

#include <optional>
#include <string>

namespace game {

class LegendSkillController {
 public:
  // Kind 1: the pages' picture "a_job_<job>_<n>.png"; any other kind (the
  // scene's title): "scene_zs_<job><n>.png". From the sixth advancement on
  // the pictures are every profession's, so the job reads 0.
  static std::string getTheTitleImgByType(std::optional<int> kind, int job, int changes);
};

}  // namespace game
