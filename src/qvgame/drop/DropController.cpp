#include "qvgame/drop/DropController.h"

#include "core/base/EventBus.h"
#include "core/base/Logging.h"
#include "core/base/Class.h"
#include "qvgame/scene/model/vo/DropVo.h"

namespace game {

void DropController::listen() {
  State& s = state();
  auto& bus = core::EventBus::instance();
  // Once per bus (a rebuilt runtime brings a fresh one).
  if (bus.hasEventListener(core::Event::AddSceneDrops, core::HandlerKey::token(&s))) return;
  bus.addEventListener(core::Event::AddSceneDrops, core::HandlerKey::token(&s),
                       [](const core::Value& record) { addSceneDrop(record); });
  bus.addEventListener(core::Event::RemoveSceneDrop, core::HandlerKey::token(&s),
                       [](const core::Value& id) { removeSceneDrop(id.asInt()); });
}

void DropController::addSceneDrop(const core::Value& record) {
  const int64_t id = record.get("mapitem_id").asInt();
  removeSceneDrop(id);
  try {
    state().drops[id] = core::create<DropVo>(record);
  } catch (const std::exception& e) {
    core::log_error("ground item", id, "dropped:", e.what());
  }
}

void DropController::removeSceneDrop(int64_t mapItemId) {
  State& s = state();
  auto it = s.drops.find(mapItemId);
  if (it == s.drops.end()) return;
  std::shared_ptr<DropVo> drop = it->second;
  s.drops.erase(it);
  s.cantDrop.erase(mapItemId);
  drop->destroy();
}

void DropController::clearSceneDrop() {
  State& s = state();
  auto drops = std::move(s.drops);
  s.drops.clear();
  s.cantDrop.clear();
  for (auto& [id, drop] : drops) {
    drop->destroy();
  }
}

std::shared_ptr<DropVo> DropController::dropOn(int gx, int gy) {
  for (const auto& [id, drop] : state().drops)
    if (drop->getGridPos() == std::make_pair(gx, gy)) return drop;
  return nullptr;
}

void DropController::doGetDrop(int gx, int gy) {
  if (auto drop = dropOn(gx, gy)) {
    drop->setGet();
    drop->getSelf();
  }
}

void DropController::setCantDrop(int64_t, int gx, int gy) {
  // Teams are not kept yet: only a drop without an owner is let go.
  if (auto drop = dropOn(gx, gy); drop && drop->idOwner == 0) state().cantDrop.insert(drop->getId());
}

}  // namespace game
