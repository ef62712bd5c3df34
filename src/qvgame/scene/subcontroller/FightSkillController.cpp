#include "qvgame/scene/subcontroller/FightSkillController.h"

#include "qvgame/ModuleDefine.h"
#include "qvgame/mvc/Globals.h"

namespace game {

CLIENT_REGISTER_SUBCONTROLLER("qvgame.scene.subcontroller.FightSkillController", FightSkillController);

FightSkillController* FightSkillController::instance() {
  return Globals::instance().as<FightSkillController>("FightSkillController");
}

// The presentation comes with the effect view; until then casts and results
// show nothing.
void FightSkillController::useSkillClient(int64_t, int64_t, int, int, int64_t, int) {}
void FightSkillController::useSkillServer(int64_t, int64_t, int, int, int64_t, int, bool, Node*) {}
void FightSkillController::magicDamage(int64_t, int, int, int64_t, int, const std::vector<int64_t>&,
                                       const std::vector<int64_t>&, const std::vector<int64_t>&, Node*) {}
void FightSkillController::oneDamage(int64_t, int64_t, int64_t, int64_t, Node*) {}
void FightSkillController::call_someone(int64_t, int64_t, int, int, Node*) {}

}  // namespace game
