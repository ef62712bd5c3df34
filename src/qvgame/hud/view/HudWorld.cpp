/*
 * Gives the HUD one object through which it questions and steers the game: scene, targets, skills,
 * AI, bag, team and windows. Most methods look up their controller afresh on each call and forward
 * to it; when that controller is absent, queries answer false, 0 or null and orders do nothing.
 * The object itself is a shared, replaceable instance that get() returns and install() swaps.
 * showSelectArea is the exception with logic of its own, building and animating a sprite.
 */
#include "qvgame/hud/view/HudWorld.h"

#include <cstdio>

#include "core/UI.h"
#include "core/base/Event.h"
#include "core/base/EventBus.h"
#include "core/UIDefine.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/hud/HudHooks.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/scene/SceneHooks.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/vo/ActorVo.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/subcontroller/TargetController.h"
#include "qvgame/skill/SkillController.h"
#include "qvgame/team/TeamController.h"
#include "qvgame/tip/TipController.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Sprite.h"

namespace game {

namespace {
// Created on first use. It returns the pointer by reference so that install can assign to it.
std::shared_ptr<HudWorld>& installed() {
  static std::shared_ptr<HudWorld> w = std::make_shared<HudWorld>();
  return w;
}
// Null when there is no scene controller or when the controller has no view, so callers need just
// one check.
scene::SceneViewPort* view() {
  SceneController* s = SceneController::instance();
  return s ? s->view() : nullptr;
}
// Id 0 stands for no actor. The cast also yields null for a scene object that is not an ActorVo,
// so the type queries below answer false for it.
std::shared_ptr<ActorVo> actor(int64_t id) {
  SceneController* s = SceneController::instance();
  return s && id != 0 ? std::dynamic_pointer_cast<ActorVo>(s->getActorVo(id)) : nullptr;
}
}  // namespace

HudWorld& HudWorld::get() { return *installed(); }
// Passing null puts a fresh default HudWorld in place, so get() always has an object to return.
// The replaced object may be destroyed here; don't keep a reference from get() across this call.
void HudWorld::install(std::shared_ptr<HudWorld> world) {
  installed() = world ? std::move(world) : std::make_shared<HudWorld>();
}

bool HudWorld::inScene() const { return MainPlayData::instance().isInScene; }
bool HudWorld::isMoving() const {
  scene::SceneViewPort* v = view();
  return v && v->mainPlayerStepRunning();
}
// Found by elimination: a main player that is neither idle nor moving counts as attacking,
// whatever its state is. The hasMainPlayer test comes first because the two negations alone say
// nothing about a player being there.
bool HudWorld::isAttacking() const {
  scene::SceneViewPort* v = view();
  return v && v->hasMainPlayer() && !v->mainPlayerIsIdle() && !v->mainPlayerIsMoving();
}
bool HudWorld::isReady() const { return view() && view()->mainPlayerIsReady(); }
void HudWorld::idle() {
  if (auto* v = view()) v->mainPlayerIdle();
}
void HudWorld::forceIdle() {
  if (auto* v = view()) v->mainPlayerForceIdle();
}
void HudWorld::stopPathNoIdle() {
  if (auto* v = view()) v->mainPlayerStopPathNoIdle();
}
void HudWorld::rockerMove(int dir) {
  if (SceneController* s = SceneController::instance()) s->playerRockerMove(dir);
}
// The first call fetches the hook, the second runs it.
void HudWorld::stopAutoEscort() {
  HudHooks::stopAutoEscort()();
}
void HudWorld::tapGround(double x, double y) {
  auto& bus = core::EventBus::instance();
  // Began must precede ended: listeners then get a full press and release at the same point.
  for (core::EventId phase : {core::Event::Touch_began, core::Event::Touch_ended})
    bus.dispatchEvent(core::Event::TouchEvent, core::Value::table({{"etype", phase}, {"x", x}, {"y", y}}));
}
void HudWorld::clearMove() {
  if (SceneController* s = SceneController::instance()) s->clearMove();
}
// Without a scene controller the function is dropped and never runs, so don't rely on it for
// cleanup.
void HudWorld::addMainCommand(std::function<void()> f, double seconds) {
  if (SceneController* s = SceneController::instance()) s->addMainCommandFunc(std::move(f), seconds);
}

int64_t HudWorld::targetId() const {
  SceneController* s = SceneController::instance();
  return s ? s->getMainPlayerTargetId() : 0;
}
void HudWorld::setTarget(int64_t id) {
  if (SceneController* s = SceneController::instance()) s->setMainPlayerTargetId(id);
}
bool HudWorld::actorExists(int64_t id) const {
  SceneController* s = SceneController::instance();
  return s && id != 0 && s->getActorVo(id) != nullptr;
}
// False for a missing actor as well, so a false answer doesn't prove that the actor is alive; ask
// actorExists for that.
bool HudWorld::actorDead(int64_t id) const {
  SceneController* s = SceneController::instance();
  auto vo = s && id != 0 ? s->getActorVo(id) : nullptr;
  return vo && vo->isDie();
}
// Asks the view, not the scene data that actorExists reads, so the two can differ for one id.
bool HudWorld::actorShown(int64_t id) const {
  auto* v = view();
  return v && id != 0 && v->hasActor(id);
}
// Wider than actorIsPlayer: summons and carriage cars count too.
bool HudWorld::actorIsPlayerLike(int64_t id) const {
  auto a = actor(id);
  return a && (a->isPlayerType() || a->isSummon() || a->isCarriageCar());
}
bool HudWorld::actorIsPlayer(int64_t id) const {
  auto a = actor(id);
  return a && a->isPlayerType();
}
bool HudWorld::canAttack(int64_t id) const { return id != 0 && TargetController::checkIsTargetIdCanAttack(id); }
std::optional<int64_t> HudWorld::nearestAttTarget() const { return TargetController::getNearestAttTarget(false); }
std::optional<int64_t> HudWorld::nearestPlayerTarget() const { return TargetController::getNearestPlayerTarget(); }
std::optional<int64_t> HudWorld::nearestMonster(bool tips) const { return TargetController::getNearestMonster(tips); }
std::optional<int64_t> HudWorld::randAttPlayer(bool noTarget) const { return TargetController::getRandAttPlayer(noTarget); }
std::optional<int64_t> HudWorld::randAttMonster(bool noTarget) const {
  return TargetController::getRandAttMonster(noTarget);
}

void HudWorld::showSelectArea(int kind) {
  SceneController* s = SceneController::instance();
  scene::SceneViewPort* v = s ? s->view() : nullptr;
  std::shared_ptr<MainPlayerVo> me = s ? s->getMainPlayerVo() : nullptr;
  if (!v || !me) return;
  char name[48];
  // The longest int has 11 characters, which makes 35 plus the terminator, so 48 bytes are enough.
  std::snprintf(name, sizeof name, "ui/jpg/player_select%d.png", kind);
  engine::Sprite* area = engine::Sprite::create(name);
  // An image that can't be loaded is replaced by an empty sprite, so the steps below still run.
  if (!area) area = engine::Sprite::create();
  if (!area) return;
  // Stretches the image to 1200 x 700, each axis on its own: a 600 x 175 image gets scales 2 and
  // 4. An empty sprite has size 0 and would divide by zero, so its content size is set instead.
  const engine::Size own = area->getContentSize();
  if (own.width > 0 && own.height > 0)
    area->setScale(1200 / own.width, 700 / own.height);
  else
    area->setContentSize(engine::Size(1200, 700));
  const core::Point at = me->getPosition();
  area->setPosition(engine::Vec2(static_cast<float>(at.x), static_cast<float>(at.y + 70)));
  // FadeIn starts from the current opacity; without this the sprite would show at full strength at
  // once.
  area->setOpacity(0);
  v->addToBackEffectLayer(area);
  me->setSelectImg(area);
  // The sequence may outlast the player object; a weak pointer neither keeps that object alive nor
  // dangles.
  std::weak_ptr<MainPlayerVo> owner = me;
  // Runs 0.5 + 1.5 + 1.0 = 3 seconds. The player's pointer is cleared before RemoveSelf, so it
  // doesn't point at a sprite that has gone.
  area->runAction(engine::Sequence::create(
      {engine::FadeIn::create(0.5f), engine::DelayTime::create(1.5f), engine::FadeOut::create(1.0f),
       engine::CallFunc::create([owner] {
         if (auto vo = owner.lock()) vo->setSelectImg(nullptr);
       }),
       engine::RemoveSelf::create()}));
}

void HudWorld::skillAttack(int64_t skillId, int64_t targetId) {
  if (SceneController* s = SceneController::instance()) s->playerSkillAttack(skillId, targetId);
}
void HudWorld::comboAttack(int64_t skillId, int64_t targetId) {
  if (SceneController* s = SceneController::instance()) s->combat().playerLJSkillAttack(skillId, targetId);
}
// Null when there is no skill controller; check before use.
SkillVo* HudWorld::skill(int64_t skillId) const {
  SkillController* s = SkillController::instance();
  return s ? s->getSkillInfo(skillId) : nullptr;
}
bool HudWorld::skillSwitchOn(int64_t skillId) const {
  SkillController* s = SkillController::instance();
  return s && s->model().isStatus(skillId);
}
void HudWorld::setSkillSwitch(int64_t skillId, int64_t value) {
  if (SkillController* s = SkillController::instance()) s->model().setStatus(skillId, value);
}

bool HudWorld::aiOff() const { return AIController::isNoAI(); }
void HudWorld::setAIState(int state, const core::Value& data) { AIController::setAIState(state, data); }
void HudWorld::setNextSkillId(int64_t skillId) { AIController::setNextSkillId(skillId); }

int64_t HudWorld::itemCount(int64_t itemType) const {
  BagController* b = BagController::instance();
  return b ? b->getItemCount(itemType) : 0;
}
void HudWorld::useItem(int64_t itemType) {
  if (BagController* b = BagController::instance()) b->userItemById(itemType);
}
// A missing team id and a team id of 0 both mean no team.
bool HudWorld::hasTeam() const {
  TeamController* team = TeamController::instance();
  return team && team->getTeamId().value_or(0) != 0;
}
bool HudWorld::inGuild() const { return SceneHooks::ownGuild()() > 0; }

void HudWorld::tip(const std::string& text) { TipController::instance().showTip(text); }
void HudWorld::openSkillShortcutPage() { TransportUtil::instance().open_sys_win({3, 9500, 5, 0}); }
// A name without a row in UIDefine is ignored and never reaches UI::open.
void HudWorld::openView(const std::string& name) {
  if (core::UIDefine::instance().row(name)) core::UI::instance().open(name);
}

}  // namespace game
