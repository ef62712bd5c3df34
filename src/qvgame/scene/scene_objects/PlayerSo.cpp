#include "qvgame/scene/scene_objects/PlayerSo.h"

#include "qvgame/scene/components/ActorStatesComponent.h"
#include "qvgame/scene/components/MapRegionComponent.h"
#include "qvgame/scene/components/RenderObjectsComponent.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/model/vo/PlayerVo.h"
#include "qvgame/scene/subcontroller/CreateController.h"

namespace scene {

using RenderObjectConsts::Parts::Body;
using RenderObjectConsts::Parts::Shadow;
using RenderObjectConsts::Parts::Weapon;
using RenderObjectConsts::Parts::WingLeft;

// The name line stands this high over the feet.
static constexpr double kNameHeight = 62;

PlayerVo& PlayerSo::player() const { return static_cast<PlayerVo&>(*vo_); }
int64_t PlayerSo::bodyModel() const { return player().getBodyModelId(); }
int64_t PlayerSo::weaponModel() const { return player().getWeaponModelId(); }
int64_t PlayerSo::wingModel() const { return player().getWingModelId(); }

std::optional<int> PlayerSo::getJob() const { return static_cast<int>(player().getJob()); }

std::vector<int> PlayerSo::getCreateIndex() const {
  return {CreateIndex::PlayerBody, CreateIndex::PlayerName, CreateIndex::PlayerWeap, CreateIndex::PlayerWing};
}

bool PlayerSo::runCreateStep(int index, const SceneLayers& layers) {
  switch (index) {
    case CreateIndex::PlayerBody: return createBody(layers);
    case CreateIndex::PlayerName: return createName();
    case CreateIndex::PlayerWeap: return createWeap();
    case CreateIndex::PlayerWing: return createWing();
    default: return false;
  }
}

void PlayerSo::triggerStateCreateRo() {
  if (states) states->onCreateRo();
  if (regionState) regionState->onCreateRo();
}

bool PlayerSo::createBody(const SceneLayers& layers) {
  if (bodyMade_) return false;
  createRenderObject(layers);
  if (!roc_) return false;
  bodyMade_ = true;
  roc_->createParts(Shadow);
  if (auto id = drawableModel(bodyModel(), kStandInBody)) roc_->createParts(Body, PartArgs{.modelId = *id});
  triggerStateCreateRo();
  return true;
}

bool PlayerSo::createName() {
  if (nameMade_ || !roc_) return false;
  nameMade_ = true;
  showName(player().getName(), kNameHeight);
  return true;
}

bool PlayerSo::createWeap() {
  if (weapMade_ || !roc_) return false;
  weapMade_ = true;
  if (weaponModel() <= 0) return false;
  const auto id = drawableModel(weaponModel(), kStandInWeapon);
  if (!id) return false;
  roc_->createParts(Weapon, PartArgs{.modelId = *id});
  triggerStateCreateRo();
  return true;
}

bool PlayerSo::createWing() {
  if (wingMade_ || !roc_) return false;
  wingMade_ = true;
  if (wingModel() <= 0) return false;
  const auto id = drawableModel(wingModel(), kStandInWing);
  if (!id) return false;
  roc_->createParts(WingLeft, PartArgs{.modelId = *id});
  triggerStateCreateRo();
  return true;
}

void PlayerSo::createByUI(engine::Node* parent) {
  const SceneLayers l{parent, parent, parent, parent};
  createBody(l);
  createWeap();
  createWing();
}

}  // namespace scene
