#include "qvgame/scene/scene_objects/MonsterSo.h"

#include "qvgame/miniMap/MiniMapController.h"

#include "core/base/Event.h"
#include "core/net/Network.h"
#include "platform/qv/Widget.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/scene/components/render_objects/base/EffectAnimationRo.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"
#include "qvgame/scene/view/NodePool.h"
#include "qvgame/tequan/tequanController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/components/ActorStatesComponent.h"
#include "qvgame/scene/components/RenderObjectsComponent.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/model/vo/MonsterVo.h"
#include "qvgame/scene/subcontroller/CreateController.h"
#include "qvgame/scene/view/SceneView.h"
#include "core/uiutil/AwardFormats.h"

namespace scene {

namespace Parts = RenderObjectConsts::Parts;

MonsterVo& MonsterSo::monster() const { return static_cast<MonsterVo&>(*vo_); }

bool MonsterSo::doMove(core::Point target, Callback cb, std::optional<double> speed, std::optional<int> moveType) {
  const bool moved = ActorSo::doMove(target, std::move(cb), speed, moveType);
  game::MiniMapController::moveMonster(std::static_pointer_cast<MonsterVo>(vo_));
  return moved;
}

std::vector<int> MonsterSo::getCreateIndex() const { return {CreateIndex::MonsterAll}; }

bool MonsterSo::isBoss() const { return monster().isBoss(); }

void MonsterSo::createRenderObject(const SceneLayers& layers) {
  ActorSo::createRenderObject(layers);
  frontLayer_ = layers.front;
  if (!listening_) {
    listening_ = true;
    vo_->addEventListener(ObjectConsts::Events::WajueFinish, core::HandlerKey::token(this),
                          [this](const core::Value&) { onWajueFinish(); });
  }
  // A boss that died before it was drawn gets its dig mark now.
  if (isBoss() && vo_->isDie()) digDeathStep();
  if (!roc_) return;
  if (isShow() && !isHideMonster()) createBody();
  setDefCheckBox();
  showName(monster().getName(), 58, 255, 220, 120);
  if (states) states->onCreateRo();
  if (const auto& drawn = drawnHook()) drawn(monster().getConfigID());
}

std::function<void(int64_t)>& MonsterSo::drawnHook() {
  static std::function<void(int64_t)> hook;
  return hook;
}

bool& MonsterSo::showFlag() {
  static bool shown = true;
  return shown;
}

bool MonsterSo::isShow() {
  // The scene controller keeps the setting (also for monsters that come into view later).
  if (auto* c = game::SceneController::instance()) return c->display().kindShown(SceneDisplay::Kind::Monster);
  return showFlag();
}

bool MonsterSo::isHideMonster() const { return !isBoss() && isHideAll(); }

bool MonsterSo::isShowBody() const { return roc_ && bodyShown_; }

void MonsterSo::createBody() {
  if (!roc_) return;
  bodyShown_ = true;
  if (!roc_->getParts(Parts::Shadow)) roc_->createParts(Parts::Shadow);
  if (!roc_->getParts(Parts::Body))
    if (auto id = drawableModel(monster().getModelId(), kStandInMonster)) roc_->createParts(Parts::Body, PartArgs{.modelId = *id});
}

void MonsterSo::removeBody() {
  bodyShown_ = false;
  if (!roc_) return;
  roc_->removeParts(Parts::Body);
  roc_->removeParts(Parts::Shadow);
}

void MonsterSo::setShowState(bool hide) {
  showFlag() = !hide;
  setShowStateAll(false);
}

void MonsterSo::setShowStateAll(bool) {
  if (isBoss() || !roc_) return;
  if (isShow() && !isHideMonster()) {
    const bool had = isShowBody();
    createBody();
    if (!had && isShowBody() && states) states->onCreateRo();
  } else {
    removeBody();
  }
}

bool MonsterSo::onTouch(const core::Value& event) {
  if (event.get("etype").asInt() != core::Event::Touch_began) return true;
  // A tap on a dead monster digs its corpse.
  if (vo_->isDie()) {
    if (isBoss() && monster().isCanWa()) doWaJue();
    return true;
  }
  if (SceneView* view = SceneView::instance()) view->attackByTouch(getId());
  return true;
}

}  // namespace scene

namespace scene {

namespace {

// The items the dig panel previews, in order.
constexpr int64_t kDigAwards[3] = {0, 4080101, 4100203};

SceneModel* sceneModel() {
  auto* c = game::SceneController::instance();
  return c && c->model() ? c->model() : SceneModel::current();
}

}  // namespace

int64_t MonsterSo::digsUsed() {
  return game::MainPlayData::instance().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_GRUB_MONSTER).get(1).asInt(0);
}

int64_t MonsterSo::digLimit() { return kDailyDigs + game::tequanController::getWajueCount(); }

void MonsterSo::update(double dt) {
  ActorSo::update(dt);
  if (!sceneUI_) return;
  const core::Point p = vo_->getPosition();
  sceneUI_->setPosition(static_cast<float>(p.x), static_cast<float>(p.y));
  uiTime_ -= dt;
  if (uiTime_ < 0) {
    removeDigPanel();
    if (nameLabel_) nameLabel_->setVisible(roc_ && roc_->getNode()->isVisible());
  }
}

void MonsterSo::doDied(Callback cb) {
  ActorSo::doDied(std::move(cb));
  if (isBoss()) digDeathStep();
}

void MonsterSo::digDeathStep() {
  MonsterVo& m = monster();
  if (!m.isCanWa() || m.getHaveWa()) return;
  game::AIController::addBoss(getId());
  if (touchLayer_) return;
  const core::Point p = m.getPosition();
  if (frontLayer_) {
    touchLayer_ = NodePool::allocNode();
    touchLayer_->setPosition(static_cast<float>(p.x), static_cast<float>(p.y + 80));
    frontLayer_->addChild(touchLayer_.get());
    if (!bossEffect_) {
      bossEffect_ = std::make_shared<EffectAnimationRo>(kDigEffect);
      bossEffect_->setParent(touchLayer_.get(), 1);
      bossEffect_->playAnimation(std::optional<int>(1), true);
    }
  }
  removeDigPanel();
  if (auto* hud = game::HudController::instance())
    if (auto made = hud->createSceneUI("wajueBase")) {
      sceneUI_ = made.ui;
      if (qv::Widget* bg = made.ui->getChild("bg")) bg->setPositionY(100);
      for (int i = 0; i < 3; ++i) {
        qv::Widget* item = made.ui->getChild("item" + std::to_string(i + 1));
        qv::Widget* icon = item ? item->getChild("icon") : nullptr;
        const std::string pic = core::AwardFormats::getItemIcon(kDigAwards[i]);
        if (icon && !pic.empty()) icon->setPicture(pic);
      }
      sceneUI_->setPosition(static_cast<float>(p.x), static_cast<float>(p.y));
      uiTime_ = kDigPanelSeconds;
    }
  if (nameLabel_) nameLabel_->setVisible(false);
}

void MonsterSo::doWaJue(bool) {
  MonsterVo& m = monster();
  if (m.getHaveWa()) {
    game::TipController::instance().showTip("你已经挖过该BOOS");
    return;
  }
  if (digsUsed() >= digLimit()) {
    game::TipController::instance().showTip("今日挖掘次数已用完，提升vip获得更多次数");
    game::AIController::deleteBoss(getId());
    return;
  }
  SceneModel* sm = sceneModel();
  auto me = sm ? sm->getMainPlayer() : nullptr;
  if (!me || !sm->getSceneInfo()) return;
  const SceneInfoVo& info = *sm->getSceneInfo();
  const core::Point here = me->getPosition(), there = m.getPosition();
  const core::GridPos a = info.getGridByPixel(here.x, here.y), b = info.getGridByPixel(there.x, there.y);
  SceneView* view = SceneView::instance();
  if (std::abs(a.x - b.x) <= kDigCells && std::abs(a.y - b.y) <= kDigCells) {
    if (view) view->stopMainPlayerMove();
    sendDig(getId());
    return;
  }
  const int64_t id = getId();
  auto arrive = [id] {
    if (SceneView* v = SceneView::instance()) v->stopMainPlayerMove();
    sendDig(id);
  };
  if (view) view->playerSnapMapMoveTo(0, there.x, there.y, arrive, kDigCells);
}

void MonsterSo::sendDig(int64_t corpseId) {
  core::Network::instance().sendMsg(std::string_view("grub"), {core::Value(static_cast<long long>(corpseId))});
}

void MonsterSo::onWajueFinish() { removeDigObjects(); }

void MonsterSo::removeDigPanel() {
  if (!sceneUI_) return;
  engine::RefPtr<qv::Widget> panel = std::move(sceneUI_);
  sceneUI_.reset();
  if (auto* hud = game::HudController::instance())
    hud->removeSceneUI(panel.get());
  else
    panel->removeFromParent();
  uiTime_ = 0;
}

void MonsterSo::removeDigObjects() {
  if (bossEffect_) bossEffect_->destroy();
  bossEffect_.reset();
  removeDigPanel();
  if (touchLayer_) {
    if (touchLayer_->getParent()) NodePool::free(touchLayer_.get());
    touchLayer_.reset();
  }
}

void MonsterSo::onDestroy() {
  game::AIController::deleteBoss(getId());
  removeDigObjects();
  if (listening_) vo_->removeEventListener(ObjectConsts::Events::WajueFinish, core::HandlerKey::token(this));
  listening_ = false;
  ActorSo::onDestroy();
}

}  // namespace scene
