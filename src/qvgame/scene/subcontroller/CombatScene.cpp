/*
 * Answers the combat rules' questions about actors, cells and the view by asking the scene model,
 * its scene info or the scene controller anew on every call, so nothing is cached here and a
 * missing model or map yields an empty or neutral answer. The world in use sits in a slot of the
 * current runtime: setCombatWorld fills it, and combatWorld hands it out or falls back to a quiet
 * base-class world while the slot is empty.
 */
#include "qvgame/scene/subcontroller/CombatScene.h"

#include "core/base/Runtime.h"
#include "core/managers/AoiManager.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/vo/CarVo.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/model/vo/MonsterVo.h"
#include "qvgame/scene/model/vo/PlayerVo.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"

namespace scene {

namespace {

struct WorldSlot {
  std::shared_ptr<CombatWorld> world;
};

SceneModel* model() { return SceneModel::current(); }

// Works for each of the model's id-to-object registries. Null entries are dropped, so callers may
// dereference what they get.
template <class Registry>
std::vector<std::shared_ptr<ActorVo>> actors(const Registry& registry) {
  std::vector<std::shared_ptr<ActorVo>> out;
  out.reserve(registry.size());
  for (const auto& [id, vo] : registry)
    if (vo) out.push_back(vo);
  return out;
}

}  // namespace

CombatWorld& combatWorld() {
  // The base class holds no data, so one quiet instance serves every runtime.
  static CombatWorld quiet;
  auto& slot = core::Runtime::current().get<WorldSlot>();
  return slot.world ? *slot.world : quiet;
}

void setCombatWorld(std::shared_ptr<CombatWorld> world) {
  core::Runtime::current().get<WorldSlot>().world = std::move(world);
}

std::shared_ptr<ObjectVo> SceneCombatWorld::getActorVo(int64_t actorId) const {
  SceneModel* m = model();
  return m ? m->getActor(actorId) : nullptr;
}

std::shared_ptr<MainPlayerVo> SceneCombatWorld::getMainPlayerVo() const {
  SceneModel* m = model();
  return m ? m->getMainPlayer() : nullptr;
}

std::vector<std::shared_ptr<ActorVo>> SceneCombatWorld::getAllMonstersVo() const {
  SceneModel* m = model();
  return m ? actors(m->getAllMonsters()) : std::vector<std::shared_ptr<ActorVo>>{};
}

std::vector<std::shared_ptr<ActorVo>> SceneCombatWorld::getAllPlayersVoList() const {
  SceneModel* m = model();
  return m ? actors(m->getAllPlayers()) : std::vector<std::shared_ptr<ActorVo>>{};
}

std::vector<std::shared_ptr<ActorVo>> SceneCombatWorld::getAllCarVo() const {
  SceneModel* m = model();
  return m ? actors(m->getAllCar()) : std::vector<std::shared_ptr<ActorVo>>{};
}

core::Point SceneCombatWorld::getPixelByGrid(int gx, int gy) const {
  SceneModel* m = model();
  if (m && m->getSceneInfo()) return m->getSceneInfo()->getPixelByGrid(gx, gy);
  // Without a map the cell numbers come back as pixels: cell (12, 7) gives the point (12, 7).
  return CombatWorld::getPixelByGrid(gx, gy);
}

bool SceneCombatWorld::isSafetyPixs(core::Point p) const {
  SceneModel* m = model();
  if (!m || !m->getSceneInfo()) return false;
  const std::optional<int> mask = m->getSceneInfo()->getGridMaskData(p.x, p.y);
  // A position without mask data counts as not safe.
  return mask && (*mask == 4 || *mask == 6);
}

bool SceneCombatWorld::isPlayerBlock(core::Point p) const {
  SceneModel* m = model();
  return m && m->isPlayerBlock(p.x, p.y);
}

cc::AoiId SceneCombatWorld::queryNearestObject(core::Point p, double range, uint32_t mask) const {
  return AoiManager::queryNearestObject(p.x, p.y, range, mask);
}

CombatView* SceneCombatWorld::view() const {
  auto* scene = game::SceneController::instance();
  // A view that does not implement CombatView gives nullptr, as no view does.
  return scene ? dynamic_cast<CombatView*>(scene->view()) : nullptr;
}

}  // namespace scene
