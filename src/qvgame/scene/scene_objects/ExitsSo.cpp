/*
 * Draws a map exit's effect and name, and stops the main player who walks up to it. The watcher
 * set up by the constructor only raises or lowers playerEnter_ as the main player enters or leaves
 * the area; update() does the finer distance check while the flag is up, then lowers it. The label
 * is borrowed from NodePool on each drawing and goes back before the drawing is torn down. Watcher
 * callbacks hold a weak copy of life_, so they do nothing once that token is replaced or gone.
 */
#include "qvgame/scene/scene_objects/ExitsSo.h"

#include <cstdlib>

#include "core/managers/AoiManager.h"
#include "core/utils/Color.h"
#include "platform/engine/Label.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/components/RenderObjectsComponent.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/model/vo/ExitVo.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"
#include "qvgame/scene/subcontroller/CreateController.h"
#include "qvgame/scene/view/NodePool.h"
#include "qvgame/scene/view/SceneView.h"

namespace scene {

namespace OT = ObjectConsts::ObjectType;

namespace {
SceneModel* sceneModel() {
  auto* c = game::SceneController::instance();
  return c ? c->model() : SceneModel::current();
}
}  // namespace

ExitsSo::ExitsSo(std::shared_ptr<ObjectVo> vo) : BaseSo(std::move(vo)) {
  const core::Point p = vo_->getPosition();
  // Three map cells each way (cells are GRID_LENGTH_W by GRID_LENGTH_H pixels).
  std::weak_ptr<int> life = life_;
  watcherId_ = AoiManager::addWatcher(
      p.x, p.y, kWatchCells * BattleConsts::GRID_LENGTH_W, kWatchCells * BattleConsts::GRID_LENGTH_H, OT::MainPlayer,
      [this, life](const cc::AoiIdList&) {
        if (!life.expired()) playerEnter_ = true;
      },
      [this, life](const cc::AoiIdList&) {
        if (!life.expired()) playerEnter_ = false;
      });
}

ExitsSo::~ExitsSo() {
  removeWatcher();
  releaseLabel();
}

void ExitsSo::onDestroy() {
  removeWatcher();
  // Replacing the token expires the weak copies held by the watcher callbacks, so a late one
  // leaves a destroyed portal's flag alone.
  life_ = std::make_shared<int>(0);
}

void ExitsSo::removeWatcher() {
  if (watcherId_ != 0) AoiManager::removeWatcher(watcherId_);
  watcherId_ = 0;
}

void ExitsSo::releaseLabel() {
  if (!label_) return;
  NodePool::free(label_);
  label_ = nullptr;
}

std::vector<int> ExitsSo::getCreateIndex() const { return {CreateIndex::ExitsAll}; }

void ExitsSo::createRenderObject(const SceneLayers& layers) {
  BaseSo::createRenderObject(layers);
  if (!roc_) return;
  roc_->createParts(RenderObjectConsts::Parts::EffectBody, PartArgs{.effectId = kEffectId});
  roc_->setReservedForRemove(true);
  // Drawing again without a teardown in between would otherwise lose the earlier pooled label.
  releaseLabel();
  label_ = NodePool::allocLabel();
  label_->setSystemFontSize(kLabelSize);
  const qv::ColourValue c = core::Color::parseStr(BattleConsts::CAMP_COLOR1);
  label_->setTextColor(engine::Color4B(static_cast<uint8_t>(c.r * 255), static_cast<uint8_t>(c.g * 255),
                                       static_cast<uint8_t>(c.b * 255), 255));
  label_->setAnchorPoint(engine::Vec2(0.5f, 0.f));
  label_->setPosition(kLabelX, kLabelY);
  label_->setString(static_cast<ExitVo&>(*vo_).getName());
  roc_->getNode()->addChild(label_, 100);
}

void ExitsSo::destroyRenderObject() {
  // The label hangs on the drawing's node, so it goes back to the pool before the base class takes
  // that node down.
  releaseLabel();
  BaseSo::destroyRenderObject();
  created_ = false;
}

void ExitsSo::update(double) {
  if (!playerEnter_) return;
  SceneModel* m = sceneModel();
  auto main = m ? m->getMainPlayer() : nullptr;
  if (!main || !m->getSceneInfo()) return;
  const core::Point p = main->getPosition();
  const core::GridPos at = m->getSceneInfo()->getGridByPixel(p.x, p.y);
  const auto [gx, gy] = vo_->getGridPos();
  // Each axis is checked on its own, so diagonal cells count: for a portal at (10, 10), a player
  // at (11, 9) is stopped and one at (12, 10) is not.
  if (std::abs(at.x - gx) > kStopCells || std::abs(at.y - gy) > kStopCells) return;
  // Lowered before the stop, so the player can walk on from the portal; only the next enter
  // callback arms it again.
  playerEnter_ = false;
  if (SceneView* view = SceneView::instance()) view->mainPlayerIdle();
}

}  // namespace scene
