/*
 * Draws usable map objects and hired miners, and turns the main player's presence or touch into a
 * request. For ordinary objects a watcher starts a dwell countdown that update() runs down, or a
 * released tap goes through useOrWalk(); both routes pass judge_is_can_touch() before
 * sendActive(). Miners have no dwell watcher: a tap on the body or on the rob button ends in
 * doLuoDuo(). Each drawing starts with a default touch box, and a short timer later fits it to the
 * loaded body. Labels are borrowed from NodePool and must go back before the node they hang on is
 * torn down.
 */
#include "qvgame/scene/scene_objects/InteractiveSo.h"

#include <algorithm>
#include <cstdlib>

#include "core/base/Event.h"
#include "core/base/EventBus.h"
#include "config/SceneTables.h"
#include "core/managers/AoiManager.h"
#include "core/net/Network.h"
#include "core/utils/Color.h"
#include "core/utils/Time.h"
#include "platform/engine/Label.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Sprite.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/SceneHooks.h"
#include "core/base/Shader.h"
#include "core/utils/GridConsts.h"
#include "qvgame/scene/components/RenderObjectsComponent.h"
#include "qvgame/scene/components/render_objects/base/EffectAnimationRo.h"
#include "qvgame/scene/components/render_objects/base/SplitModelAnimationRo.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/model/consts/StateConsts.h"
#include "qvgame/scene/model/vo/InteractiveVo.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"
#include "qvgame/scene/subcontroller/CreateController.h"
#include "qvgame/scene/view/NodePool.h"
#include "qvgame/scene/view/SceneView.h"
#include "qvgame/tip/TipController.h"

namespace scene {

namespace Parts = RenderObjectConsts::Parts;
namespace OT = ObjectConsts::ObjectType;

namespace {

// Name heights of bodies whose drawing is taller or shorter than the touch box.
std::optional<double> nameHeightOf(int64_t model) {
  switch (model) {
    case 1186: return 210;
    case 1219: return 100;
    default: return std::nullopt;
  }
}

// The facing bodies stand in, and a mine spot's facing when its row gives none.
constexpr int kStandDir = 4, kDefaultMineDir = 1;

// The camp colours of names: everyone's objects, and a player at work on one.
engine::Color3B campColour(const char* text) {
  const qv::ColourValue c = core::Color::parseStr(text);
  // Adding 0.5 before the cast rounds to the nearest value: 0.5 gives 128, and 1.0 gives 255.5,
  // which still casts to 255.
  const auto byte = [](float f) { return static_cast<uint8_t>(f * 255 + 0.5f); };
  return engine::Color3B(byte(c.r), byte(c.g), byte(c.b));
}
constexpr double kPlayerLabelHeight = 210;

SceneModel* sceneModel() {
  auto* c = game::SceneController::instance();
  // A controller that has no model yet also falls back to the current one.
  return c && c->model() ? c->model() : SceneModel::current();
}

void tip(const std::string& text) { game::TipController::instance().showTip(text); }

// The body lights up while a finger is on it.
void highlight(RenderObjectsComponent* roc, bool on) {
  if (!roc) return;
  // Only model bodies light up; objects drawn as an effect have no Body part of this type and stay
  // as they are.
  if (auto* body = roc->getPartsAs<SplitModelAnimationRo>(Parts::Body))
    body->setEffect(on ? std::optional<int>(core::Shader::SHADER_EFFECT_TYPE_HIGHLIGHT) : std::nullopt);
}

// Facings drawn mirrored (the left-hand ones).
bool mirrored(int dir) {
  return dir == core::grid::DIRECTION_LEFT_DOWN || dir == core::grid::DIRECTION_LEFT ||
         dir == core::grid::DIRECTION_LEFT_UP;
}

double serverTime() { return game::GameData::instance().getCurServerTime(); }

}  // namespace

InteractiveSo::InteractiveSo(std::shared_ptr<ObjectVo> vo, bool watchDwell) : BaseSo(std::move(vo)) {
  // Without a watcher playerEnter_ stays 0, so the dwell branch of update() never runs for such an
  // object.
  if (!watchDwell) return;
  const core::Point p = vo_->getPosition();
  // 72 pixels for each cell of range plus 5 to spare: a range of 2 gives 149. The same reach
  // serves both axes, so the watched area is square.
  const double reach = 5 + 72.0 * static_cast<double>(interactive().getRange());
  std::weak_ptr<int> life = life_;
  watcherId_ = AoiManager::addWatcher(
      p.x, p.y, reach, reach, OT::MainPlayer,
      [this, life](const cc::AoiIdList&) {
        // Entering starts the full dwell time and leaving clears it, so the stay has to be
        // unbroken; coming back starts from 0.4 seconds again.
        if (!life.expired()) playerEnter_ = kDwellTime;
      },
      [this, life](const cc::AoiIdList&) {
        if (!life.expired()) playerEnter_ = 0;
      });
}

InteractiveSo::~InteractiveSo() {
  if (watcherId_) AoiManager::removeWatcher(watcherId_);
  watcherId_ = 0;
  if (loadTimer_ != core::kNoTimer) core::TimerManager::instance().removeTimer(loadTimer_, true);
  // A virtual call from a destructor reaches only this class's version, so a subclass with labels
  // of its own has to free them in its own destructor.
  releaseLabels();
}

void InteractiveSo::sizeWhenLoaded(std::function<void()> then) {
  auto& tm = core::TimerManager::instance();
  if (loadTimer_ != core::kNoTimer) tm.removeTimer(loadTimer_, true);
  std::weak_ptr<int> life = life_;
  loadTimer_ = tm.addTimer(
      [this, life, then = std::move(then)](double) {
        // The token is tested first because isDestroyed() reads the object, which may already be
        // gone.
        if (life.expired() || isDestroyed()) return;
        // Forgotten before the work below, so that a new wait started from `then` does not try to
        // remove the timer that is running now.
        loadTimer_ = core::kNoTimer;
        sizeByBody();
        if (then) then();
      },
      0.01, 1);
}

// A model takes the box of its stand facing down (72 x 48 without one), an
// effect its own box (50 x 150 without one), across its middle and up from
// the body's place.
void InteractiveSo::sizeByBody() {
  if (!roc_) return;
  double w = 0, h = 0, y = 0;
  if (auto* body = roc_->getPartsAs<SplitModelAnimationRo>(Parts::Body)) {
    const AnimationData* stand = body->getAnimationByActionAndDir(StateConsts::Actions::Stand, StateConsts::Directions::Down);
    // A box of zero width counts as no box, which would otherwise leave nothing to touch.
    const bool sized = stand && stand->boundingBox.size.width > 0;
    w = sized ? stand->boundingBox.size.width : 72;
    h = sized ? stand->boundingBox.size.height : 48;
    if (body->getNode()) y = body->getNode()->getPositionY();
  } else if (auto* effect = roc_->getPartsAs<EffectAnimationRo>(Parts::EffectBody)) {
    const std::optional<engine::Rect> box = effect->getBoundingBox();
    const bool sized = box && box->size.width > 0;
    w = sized ? box->size.width : 50;
    h = sized ? box->size.height : 150;
    if (effect->getNode()) y = effect->getNode()->getPositionY();
  } else {
    // With neither kind of body the box set earlier by setDefCheckBox() stays in place.
    return;
  }
  // A model without a usable stand, placed at height 0, gets x from -36 to 36 and y from 0 to 48.
  roc_->setCheckRect(static_cast<float>(-w / 2), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
}

InteractiveVo& InteractiveSo::interactive() const { return static_cast<InteractiveVo&>(*vo_); }

std::vector<int> InteractiveSo::getCreateIndex() const { return {CreateIndex::InteractiveAll}; }

engine::Label* InteractiveSo::makeLabel(int z, double height, uint8_t r, uint8_t g, uint8_t b) {
  // Callers must expect null here, when there is no drawing to hang the label on.
  if (!roc_) return nullptr;
  engine::Label* label = NodePool::allocLabel();
  label->setSystemFontSize(22);
  // Anchored at the middle of its lower edge, the text is centred on the object and `height` is
  // where its bottom sits.
  label->setAnchorPoint(engine::Vec2(0.5f, 0.f));
  label->setTextColor(engine::Color4B(r, g, b, 255));
  label->setPosition(0, static_cast<float>(height));
  roc_->getNode()->addChild(label, z);
  return label;
}

void InteractiveSo::releaseLabels() {
  NodePool::free(name_);
  NodePool::free(player_);
  name_ = player_ = nullptr;
}

void InteractiveSo::createRenderObject(const SceneLayers& layers) {
  BaseSo::createRenderObject(layers);
  if (!roc_) return;
  InteractiveVo& vo = interactive();
  const int64_t body = vo.getBodyModelID();
  // The id's size tells the two kinds of body apart: below 10000 it is a model, from 10000 on it
  // is an effect. A model can still end up without a Body part when drawableModel() finds nothing
  // to draw, hence the check below.
  if (body < 10000) {
    if (auto id = drawableModel(body, kStandInNpc)) roc_->createParts(Parts::Body, PartArgs{.modelId = *id});
    if (BaseRo* b = roc_->getParts(Parts::Body)) {
      if (body == 1902) b->setScale(1.5);
      b->playAnimation(StateConsts::Actions::Stand, kStandDir, true, {}, false, false, std::nullopt);
    }
  } else {
    roc_->createParts(Parts::EffectBody, PartArgs{.effectId = static_cast<int>(body)});
  }
  // The default box comes first because the name's height is read from it; the timer started below
  // corrects both once the body's own size is known.
  setDefCheckBox();
  const double height = nameHeightOf(body).value_or(roc_->getCheckRect().size.height);
  sizeWhenLoaded([this, body] {
    // Without a height of its own the name stands on the body's box.
    if (!nameHeightOf(body) && name_) name_->setPositionY(roc_->getCheckRect().size.height);
  });

  auto [name, guildId] = vo.getName();
  nameText_ = name;
  const engine::Color3B camp = campColour(BattleConsts::CAMP_COLOR1);
  uint8_t r = camp.r, g = camp.g, b = camp.b;
  if (guildId != 0) {
    // A guild's object overrides the camp colour: green for the player's own guild, red for
    // another's.
    const bool own = guildId == game::SceneHooks::ownGuild()();
    r = own ? 0 : 255, g = own ? 255 : 0, b = 0;
  }
  name_ = makeLabel(100, height, r, g, b);
  if (name_) name_->setString(name);
  if (vo.getTimeout() > 0) {
    // The deadline is turned into seconds left once, and update() then counts down by frame time:
    // a deadline of 1000 at server time 940 starts at 60. The countdown takes the name's place on
    // the label, while nameText_ keeps the name.
    timeOut_ = static_cast<double>(vo.getTimeout()) - serverTime();
    showCountdown();
  }
  const engine::Color3B worker = campColour(BattleConsts::CAMP_COLOR2);
  player_ = makeLabel(150, kPlayerLabelHeight, worker.r, worker.g, worker.b);
  // The label was made empty; this fills it, so an object drawn while someone is already gathering
  // shows that player at once.
  onFlagChange();
}

void InteractiveSo::destroyRenderObject() {
  // Virtual, so a miner's owner label is returned here too, before the base class drops the node.
  releaseLabels();
  BaseSo::destroyRenderObject();
}

void InteractiveSo::onDestroy() {
  if (watcherId_) AoiManager::removeWatcher(watcherId_);
  // Zeroed so that the destructor does not remove the same watcher a second time.
  watcherId_ = 0;
  releaseLabels();
}

void InteractiveSo::showCountdown() {
  // Objects without a time limit keep their name on the label. For the others the time is held at
  // 0 once it runs out, so no negative time is shown.
  if (!timeOut_) return;
  *timeOut_ = std::max(0.0, *timeOut_);
  if (name_) name_->setString(core::Time::getHMSByTime(*timeOut_));
}

void InteractiveSo::onFlagChange() {
  if (!player_) return;
  const std::string& who = interactive().getPlayerName();
  // An empty name blanks the label instead of leaving the suffix standing alone.
  player_->setString(who.empty() ? "" : who + "采集中");
}

void InteractiveSo::update(double dt) {
  BaseSo::update(dt);
  if (timeOut_) {
    *timeOut_ -= dt;
    showCountdown();
  }
  // The dwell runs only for approach-kind objects. With frames of 0.15 s, 0.4 falls to 0.25, then
  // 0.1, then below zero, so the third frame asks for the use.
  if (playerEnter_ > 0 && interactive().isOnActive()) {
    playerEnter_ -= dt;
    if (playerEnter_ <= 0) {
      // Zeroed before the rule is asked, so one stay makes one attempt, even when refused; the
      // player must leave and enter again for another.
      playerEnter_ = 0;
      if (judge_is_can_touch()) sendActive();
    }
  }
}

bool InteractiveSo::judge_is_can_touch() {
  const int64_t type = interactive().getConfigID();
  SceneModel* m = sceneModel();
  auto me = m ? m->getMainPlayer() : nullptr;
  // The player is tested for null because no main player may exist yet; in that case this rule is
  // passed over.
  if (type == kChampionshipBuffType && me && me->HavaStatuBit(StateConsts::STATUS_CHAMPIONSHIP)) {
    tip("已有强化BUFF");
    return false;
  }
  // This kind answers false on every path, so neither the dwell nor a tap sends its use to the
  // server.
  if (type == kClientMineType) {
    // The client's own mine spot is never used on the server: the mining
    // panel answers it, once a waiting reward has been claimed.
    if (game::SceneHooks::claimMineRewardFirst()()) return false;
    core::EventBus::instance().dispatchEvent(core::Event::ClientInteractiveClick,
                                             core::Value(static_cast<long long>(interactive().getInteractiveId())));
    return false;
  }
  // `me` can be null here, so a hook installed for this rule has to cope with having no player.
  return !game::SceneHooks::useRefused()(interactive(), me.get());
}

void InteractiveSo::sendActive() {
  core::Network::instance().sendMsg(std::string_view("active_mapinteractive"),
                                    {core::Value(static_cast<long long>(interactive().getInteractiveId()))});
}

// Distance is counted in cells on each axis separately. With a range of 3 and the player at (10,
// 10), an object at (13, 8) is used at once, while one at (14, 8) makes the player walk first.
// Without a main player or scene info nothing happens. `use` may therefore run now or much later,
// so it must check for itself that the object still exists.
void InteractiveSo::useOrWalk(int rangeCells, const std::function<void()>& use) {
  SceneModel* m = sceneModel();
  auto me = m ? m->getMainPlayer() : nullptr;
  if (!me || !m->getSceneInfo()) return;
  const SceneInfoVo& info = *m->getSceneInfo();
  const core::Point here = me->getPosition(), there = vo_->getPosition();
  const core::GridPos a = info.getGridByPixel(here.x, here.y), b = info.getGridByPixel(there.x, there.y);
  if (std::abs(a.x - b.x) <= rangeCells && std::abs(a.y - b.y) <= rangeCells) {
    use();
    return;
  }
  if (SceneView* view = SceneView::instance()) view->playerSnapMapMoveTo(0, there.x, there.y, use, rangeCells);
}

bool InteractiveSo::onTouch(const core::Value& event) {
  InteractiveVo& vo = interactive();
  // Approach-kind objects refuse touches because standing near them is their way of use; dead ones
  // and those without a drawing refuse as well.
  if (!roc_ || vo.isOnActive() || vo.isDie()) return false;
  if (event.get("etype").asInt() == core::Event::Touch_began) {
    highlight(roc_, true);
    return true;
  }
  // Every event after the first press clears the light, but only a release goes on to use the
  // object.
  highlight(roc_, false);
  if (event.get("etype").asInt() != core::Event::Touch_ended) return true;
  // The palace's throne and the treasure library's boxes have their owners' conditions.
  if (game::SceneHooks::touchRefused()(vo)) return true;
  std::weak_ptr<int> life = life_;
  useOrWalk(static_cast<int>(vo.getRange()), [this, life] {
    if (life.expired() || isDestroyed()) return;
    // The rule is asked on arrival and not at the tap, since the answer may change during the
    // walk.
    if (judge_is_can_touch()) sendActive();
  });
  return true;
}

// --- mine spots ---

namespace {
// The miners carrying a rob button, for the scene's touches.
std::vector<InteractiveWKSo*>& withRobButton() {
  // The list holds plain pointers and owns nothing. A miner joins when its button is made and must
  // leave through removeRobButton() before it dies, or robButtonAt() would read a dead object.
  static std::vector<InteractiveWKSo*> all;
  return all;
}
}  // namespace

// Passing false leaves out the dwell watcher, so standing near a miner does nothing.
InteractiveWKSo::InteractiveWKSo(std::shared_ptr<ObjectVo> vo) : InteractiveSo(std::move(vo), false) {}

void InteractiveWKSo::createRenderObject(const SceneLayers& layers) {
  // Goes straight to BaseSo, past InteractiveSo's drawing, because the miner builds its own body,
  // weapon and labels.
  BaseSo::createRenderObject(layers);
  if (!roc_) return;
  InteractiveVo& vo = interactive();
  // The last digit of the config id is the miner's kind: an id ending in 3 reads row 3 and takes
  // colour 3 below. A row without a numeric look falls back to kDefaultMiner.
  const int64_t kind = vo.getConfigID() % 10;
  const core::Value look = ConfigManager::getShippedConfig("MinerTypeData", kind).get("clothes_look");
  const long long model = look.isNumber() ? look.asInt() : kDefaultMiner;
  if (auto id = drawableModel(model, kStandInBody)) roc_->createParts(Parts::Body, PartArgs{.modelId = *id});
  if (auto id = drawableModel(kMinerWeapon, kStandInWeapon)) roc_->createParts(Parts::Weapon, PartArgs{.modelId = *id});
  // The miner digs the way its mine spot faces.
  const core::Value facing = game::SceneHooks::minerFacings()().get(core::Key(vo.getGridKey())).get("dir");
  dir_ = facing.isNumber() ? static_cast<int>(facing.asInt()) : kDefaultMineDir;
  // It stands until its body has loaded, then digs.
  if (BaseRo* b = roc_->getParts(Parts::Body)) b->playAnimation(StateConsts::Actions::Stand, kStandDir, true, {}, false, false, std::nullopt);
  setDefCheckBox();
  sizeWhenLoaded([this] {
    // Body and weapon get the same flip, action and facing together, so that the pick stays
    // matched to the hands; either part may be absent.
    for (int part : {Parts::Body, Parts::Weapon})
      if (BaseRo* p = roc_->getParts(part)) {
        p->setAnimationFlip(mirrored(dir_));
        p->playAnimation(StateConsts::Actions::Atk1, dir_, true, {}, false, false, std::nullopt);
      }
    digging_ = true;
  });
  name_ = makeLabel(100, 170, 0, 255, 0);
  timeOut_ = static_cast<double>(vo.getTimeout()) - serverTime();
  showCountdown();
  const engine::Color3B c =
      core::Color::COLOR_ITEM_VALUE.has(kind) ? core::Color::COLOR_ITEM_VALUE[kind] : core::Color::COLOR_ITEM_VALUE[1];
  owner_ = makeLabel(150, 140, c.r, c.g, c.b);
  if (owner_) owner_->setString(vo.getNameOwner() + "(" + vo.getName().first + ")");
  // The player's own miner is marked as chosen and leaves here, before any rob button is made.
  if (vo.getIdOwner() == game::MainPlayData::instance().playerId) {
    setChoosed(true, 79966);
    return;
  }
  // A button kept from an earlier drawing is not doubled, which would also list this miner twice.
  if (rob_ || !robbable()) return;
  rob_ = engine::Layer::create();
  rob_->retain();  // held, so that its removal is safe whoever frees the miner's node first
  rob_->setContentSize(engine::Size(kRobWidth, kRobHeight));
  // Half the width to the left centres the button: it spans x from -40.5 to 40.5, with its bottom
  // edge at 240.
  rob_->setPosition(-kRobWidth / 2, kRobAbove);
  if (engine::Sprite* pic = engine::Sprite::create(kRobPicture)) {
    pic->setContentSize(engine::Size(kRobWidth, kRobHeight));
    pic->setAnchorPoint(engine::Vec2(0, 0));
    pic->setPosition(0, 0);
    rob_->addChild(pic);
  }
  roc_->getNode()->addChild(rob_, 200);
  withRobButton().push_back(this);
}

// Four conditions must hold together: the miner is hired (owner above 0), belongs to someone else,
// has not been robbed yet, and the player has robberies left. update() asks again every frame, so
// a change in any of them takes the button away.
bool InteractiveWKSo::robbable() const {
  const int64_t owner = interactive().getIdOwner();
  return owner > 0 && owner != game::MainPlayData::instance().playerId && !game::SceneHooks::minerRobbed()(owner) &&
         game::SceneHooks::robsLeft()() > 0;
}

void InteractiveWKSo::removeRobButton() {
  auto& all = withRobButton();
  // Leaving the list comes first and does not depend on rob_, so this can be called from each
  // teardown path, and more than once.
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
  if (rob_) {
    // Detached before release(): our own hold keeps the layer alive through the removal, even if
    // the miner's node has already gone.
    rob_->removeFromParent();
    rob_->release();
  }
  rob_ = nullptr;
}

void InteractiveWKSo::update(double dt) {
  InteractiveSo::update(dt);
  // Robbed already, or no robberies left today: the button goes.
  if (rob_ && !robbable()) removeRobButton();
}

bool InteractiveWKSo::onRobButtonAt(double sx, double sy) const {
  // A button hidden through one of its parents must not catch touches either.
  if (!rob_ || !rob_->isVisibleInTree()) return false;
  // The point is brought into the button's own space, so the test is simply 0 to 81 across and 0
  // to 101 up, edges included, wherever the map has scrolled.
  const engine::Vec2 p = rob_->convertToNodeSpace(engine::Vec2(static_cast<float>(sx), static_cast<float>(sy)));
  return p.x >= 0 && p.y >= 0 && p.x <= kRobWidth && p.y <= kRobHeight;
}

int64_t InteractiveWKSo::robButtonAt(double sx, double sy) {
  // Where buttons overlap, the one made earliest wins, as the list keeps the order of creation.
  for (InteractiveWKSo* so : withRobButton())
    if (so->onRobButtonAt(sx, sy)) return so->getAoiID();
  return 0;
}

void InteractiveWKSo::onRobButton(const core::Value& event) {
  if (event.get("etype").asInt() != core::Event::Touch_ended) return;
  // The position is tested again on release, so sliding off the button before letting go cancels
  // the robbery.
  if (onRobButtonAt(event.get("x").asNumber(), event.get("y").asNumber())) doLuoDuo();
}

void InteractiveWKSo::destroyRenderObject() {
  // Before the base teardown, so the button is off the node and out of the touch list by the time
  // the drawing goes.
  removeRobButton();
  InteractiveSo::destroyRenderObject();
}

void InteractiveWKSo::onDestroy() {
  removeRobButton();
  InteractiveSo::onDestroy();
}

InteractiveWKSo::~InteractiveWKSo() {
  removeRobButton();
  // Freed here because the base destructor no longer reaches this class's releaseLabels(). If that
  // ran earlier, owner_ is already null.
  NodePool::free(owner_);
}

void InteractiveWKSo::releaseLabels() {
  NodePool::free(owner_);
  owner_ = nullptr;
  InteractiveSo::releaseLabels();
}

bool InteractiveWKSo::onTouch(const core::Value& event) {
  // Unlike the base version, this asks neither for the approach kind nor for the use rule, which
  // is false for miners; the tap leads to a robbery instead of a use.
  if (!roc_) return false;
  if (event.get("etype").asInt() == core::Event::Touch_began) {
    highlight(roc_, true);
    return true;
  }
  highlight(roc_, false);
  if (event.get("etype").asInt() != core::Event::Touch_ended) return true;
  std::weak_ptr<int> life = life_;
  useOrWalk(kRobReach, [this, life] {
    // The walk can outlast the miner, so both checks come before anything of the object is
    // touched.
    if (!life.expired() && !isDestroyed()) doLuoDuo();
  });
  return true;
}

// Reached from the button and from a tap on the body. The tap works without a button, so ownership
// and an earlier robbery are tested here again, each with its own tip; a miner that passes is
// handed to the robbery hook.
void InteractiveWKSo::doLuoDuo() {
  const int64_t owner = interactive().getIdOwner();
  if (owner == game::MainPlayData::instance().playerId) {
    tip("这是你辛勤劳动的小号");
    return;
  }
  if (game::SceneHooks::minerRobbed()(owner)) {
    tip("该小号已抢夺过， 无法再次抢夺");
    return;
  }
  // A mine object nobody hired is no miner to rob.
  if (owner > 0) game::SceneHooks::openRobbery()(interactive());
}

}  // namespace scene
