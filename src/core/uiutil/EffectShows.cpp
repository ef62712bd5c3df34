/*
 * Plays effects and models on widgets and in a scene layer. An EffectAnimation holds one animation
 * node, sets it up from the effect's table row and can remove it when play ends; addEffect2,
 * addEffect3 and addZuJiEffect build on it, while addEffect uses a sprite widget. Role and mount
 * shows look for the effect numbered model id plus kModelEffectBase and, when it has no row, draw
 * the model through addModelInWidget. The main player's look and the back layer come from source
 * functions that have to be installed first; until then the calls that need them show nothing.
 */
#include "core/uiutil/EffectShows.h"

#include <cmath>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <memory>
#include <unordered_set>

#include "core/UIConsts.h"
#include "core/UIGameData.h"
#include "core/View.h"
#include "core/base/Bit.h"
#include "core/base/Runtime.h"
#include "core/base/Stage.h"
#include "core/managers/ConfigManager.h"
#include "core/managers/Profiler.h"
#include "core/managers/ResManager.h"
#include "core/sdk/SdkUtil.h"
#include "core/update/DownloadExtLogic.h"
#include "core/update/model/FileMd5Data.h"
#include "core/utils/Color.h"
#include "core/utils/Math.h"
#include "platform/base/Clock.h"
#include "platform/base/Error.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"
#include "platform/native/AnimationNode.h"
#include "platform/native/FrameAnimationCache.h"
#include "platform/qv/ClippingNode.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/WidgetManager.h"
#include "platform/qv/Widgets.h"
#include "core/uiutil/Parts.h"

namespace core {

using namespace uiutil;

// ------------------------------------------------------------ effect object

EffectShows::EffectAnimation::EffectAnimation(int64_t effectId) : effectId_(effectId) {
  // The handle holds a reference of its own, so the node stays alive until a caller adds it to a
  // tree.
  node_ = engine::RefPtr<engine::Node>(AnimationNode::create());
}

// The node belongs to the tree it was added to; a handle that goes away
// without destroy() leaves it there (an auto-released effect ends itself).
EffectShows::EffectAnimation::~EffectAnimation() { *alive_ = false; }

engine::Node* EffectShows::EffectAnimation::node() const { return node_.get(); }

void EffectShows::EffectAnimation::playAnimation(int dir, bool repeat, std::function<void()> done, bool autoRelease) {
  auto* anim = static_cast<AnimationNode*>(node_.get());
  if (!anim) return;
  const Value r = getEffectRow(effectId_);
  // The count is raised to at least 1, so the frame range {1, frames} is never empty: a row with 0
  // frames plays {1, 1}.
  const int frames = static_cast<int>(std::max<int64_t>(1, r.get("frames").asInt(1)));
  const auto delay = static_cast<float>(r.get("delay").asNumber(0.1));
  const std::string path = effectSpritePath(effectId_);
  AnimationSet* set = FrameAnimationCache::getInstance()->getOrCreateAnimationSet(
      static_cast<int>(effectId_), {path}, kEffectLoadPriority, 1, path, {1, frames}, delay);
  // Sets are shared by effect id, so a load that failed once would otherwise be met again by each
  // later play of the same effect.
  if (set->getLoader()->getLoadState() == FrameAnimationLoader::LOAD_FAILED) set->getLoader()->reload();
  anim->switchTo(set, 1);
  (void)dir;  // effects have one animation, whichever direction is asked
  // The end callback can run after this handle is gone, so it carries a weak link to the alive
  // flag and to the node, and uses `self` only after checking the flag.
  std::weak_ptr<bool> alive = alive_;
  engine::Weak<engine::Node> weakNode(anim);
  EffectAnimation* self = this;
  anim->playAnimationInSet(0, repeat, [alive, weakNode, self, done, autoRelease] {
    if (done) done();
    if (!autoRelease) return;
    // Removal waits for the next frame so that the node is not taken away inside its own end
    // callback. If the handle still lives, destroy() also clears its node; if not, the node is
    // removed directly, provided it still exists.
    TimerManager::instance().delayToNextFrame([alive, weakNode, self](double) {
      if (auto a = alive.lock(); a && *a) {
        self->destroy();
      } else if (engine::Node* n = weakNode.get()) {
        n->removeFromParent();
      }
    });
  });
}

void EffectShows::EffectAnimation::setPosition(float x, float y) {
  // node_ is null after destroy(), which turns this and the next two setters into no-ops.
  if (node_) node_->setPosition(x, y);
}

void EffectShows::EffectAnimation::setFlipX(bool flip) {
  if (node_) static_cast<engine::Sprite*>(node_.get())->setFlippedX(flip);
}

void EffectShows::EffectAnimation::setAlphaAdd() {
  if (node_) static_cast<engine::Sprite*>(node_.get())->setBlendFunc(engine::BlendFunc::ADDITIVE);
}

void EffectShows::EffectAnimation::destroy() {
  if (!node_) return;
  // Moving the node out first makes a nested or second destroy() return at once, while the local
  // reference keeps the node alive through stop() and the removal.
  engine::RefPtr<engine::Node> node = std::move(node_);
  static_cast<AnimationNode*>(node.get())->stop();
  node->removeFromParent();
}

// --------------------------------------------------------- effects on widgets

Value EffectShows::getEffectRow(int64_t effectId) { return row("effect", effectId); }

// A null widget is allowed: the effect starts playing without a parent, and the caller has to
// place node() itself while holding the returned handle.
EffectShows::EffectShow EffectShows::addEffect2(qv::Widget* w, int64_t effectId, float x, float y, int order, bool additive) {
  auto effect = std::make_shared<EffectAnimation>(effectId);
  effect->playAnimation(0, true);
  if (w) {
    effect->setPosition(w->getWidth() / 2 + x, w->getHeight() / 2 + y);
    w->addChild(effect->node(), order);
  }
  if (effectId == 100040053) effect->setFlipX(true);
  if (additive) effect->setAlphaAdd();
  if (w) endWithWidget(w, effect);
  return {effect->node(), effect};
}

// Unlike addEffect2 it needs a widget and can play once. With autoRelease the node goes one frame
// after the end, so a caller should not keep the raw node pointer beyond `done`.
std::optional<EffectShows::EffectShow> EffectShows::addEffect3(qv::Widget* w, int64_t effectId, float x, float y, bool repeat,
                                                     std::function<void()> done, bool autoRelease, int order) {
  if (!w) return std::nullopt;
  auto effect = std::make_shared<EffectAnimation>(effectId);
  effect->playAnimation(0, repeat, std::move(done), autoRelease);
  effect->node()->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  effect->setPosition(w->getWidth() / 2 + x, w->getHeight() / 2 + y);
  w->addChild(effect->node(), order);
  endWithWidget(w, effect);
  return EffectShow{effect->node(), effect};
}

// The child is named after the effect id, so a second call with the same id replaces the first,
// while different ids can stand on one widget together.
qv::Widget* EffectShows::addEffect(qv::Widget* w, int64_t effectId, std::optional<float> x, std::optional<float> y) {
  if (!w) return nullptr;
  const std::string name = "effect" + std::to_string(effectId);
  destroyChild(w, name);
  const Value r = getEffectRow(effectId);
  // An offset passed by the caller replaces the row's offset, even when it is 0; x and y are
  // decided separately.
  const float ox = x ? *x : static_cast<float>(r.get("offsetX").asNumber(0));
  const float oy = y ? *y : static_cast<float>(r.get("offsetY").asNumber(0));
  auto* sprite = static_cast<qv::SpriteWidget*>(w->createChild(name, "SpriteWidget"));
  sprite->setSprite(effectSpritePath(effectId));
  sprite->play("", true);
  sprite->setPosition(w->getWidth() / 2 + ox, w->getHeight() / 2 + oy);
  return sprite;
}

void EffectShows::bindEvent(qv::Widget* w, const std::string& eventName, WidgetCallback callback) {
  // A null widget raises an error here, where the effect calls of this class return quietly.
  if (!w) platform::raise("the widget is nil!");
  // The section name is built once at binding, so the timings keep the name the widget had then.
  const std::string section = w->getName() + " " + eventName;
  w->subscribeEvent(eventName, [section, callback = std::move(callback)](const qv::EventArgs& args) {
    if (!callback) return;
    Profiler::timed(section, [&] { callback(UIUtil::instance(), args); });
  });
}

std::map<int64_t, engine::Node*> EffectShows::addRoleShow(qv::Widget* w, const RoleLook& look, float x, float y) {
  std::map<int64_t, engine::Node*> shown;
  if (!w) return shown;
  // A non-zero shield below 100 is no model but the draw order of the hat. A shield of 4 puts the
  // hat at order 4 and draws no shield; a shield of 2000 leaves the hat at 5 and is drawn as a
  // piece of its own.
  const bool shieldIsOrder = look.shield != 0 && look.shield < 100;
  const int hatOrder = shieldIsOrder ? static_cast<int>(look.shield) : 5;
  struct Piece {
    int64_t id;
    int order;
    int64_t standIn;  // 0: a piece the world leaves out when it has no pictures
  };
  const Piece pieces[] = {
      {look.body, 3, kStandInBody}, {look.weapon, 999, kStandInWeapon}, {look.wing, 2, kStandInWing},
      {look.hat, hatOrder, 0},      {shieldIsOrder ? 0 : look.shield, 5, 0},
      {look.mask, 7, 0},            {look.cloak, 1, 0},
  };
  for (const Piece& p : pieces) {
    if (p.id <= 0) continue;
    if (!getEffectRow(p.id + kModelEffectBase).isNil()) {
      shown[p.id] = addEffect2(w, p.id + kModelEffectBase, x, y, p.order).first;
      continue;
    }
    // A piece without a show effect is drawn from its model, as the scene
    // draws it: a model without pictures by the stand-in of its kind.
    engine::Node* n = addModelInWidget(w, p.id, x, y, 1, "model" + std::to_string(p.id), p.order);
    if (!n && p.standIn > 0)
      n = addModelInWidget(w, p.standIn, x, y, 1, "model" + std::to_string(p.id), p.order);
    if (n) shown[p.id] = n;
  }
  return shown;
}

// Returns the function itself by reference so that the owner of the player data can assign it.
std::function<std::optional<EffectShows::RoleLook>()>& EffectShows::mainPlayerLookSource() {
  static std::function<std::optional<RoleLook>()> source;
  return source;
}

// Copies just body, weapon and wing; hat, shield, mask and cloak keep the defaults of RoleLook.
void EffectShows::addPlayerShow(qv::Widget* w, float x, float y) {
  auto& source = mainPlayerLookSource();
  const std::optional<RoleLook> player = source ? source() : std::nullopt;
  if (!player) return;
  RoleLook look;
  look.body = player->body;
  look.weapon = player->weapon;
  look.wing = player->wing;
  addRoleShow(w, look, x, y);
}

std::optional<EffectShows::EffectShow> EffectShows::addMountShow(qv::Widget* w, int64_t mountModel, float x, float y) {
  if (mountModel <= 0) return std::nullopt;
  // A null widget also takes this branch, since addEffect2 accepts one and addModelInWidget does
  // not.
  if (!w || !getEffectRow(mountModel + kModelEffectBase).isNil()) return addEffect2(w, mountModel + kModelEffectBase, x, y, 1);
  // A look without a show effect stands as the scene draws it: its own model,
  // or the monster stand-in for a model without pictures.
  engine::Node* n = addModelInWidget(w, mountModel, x, y, 1, "mountShow", 1);
  if (!n) n = addModelInWidget(w, kStandInMonster, x, y, 1, "mountShow", 1);
  if (!n) return std::nullopt;
  // A model has no EffectAnimation, so the second member is null here and callers must check it
  // before use.
  return EffectShow{n, nullptr};
}

engine::Node* EffectShows::addModelInWidget(qv::Widget* w, int64_t modelId, float x, float y, float scale,
                                            const std::string& name, int order) {
  if (!w || modelId <= 0) return nullptr;
  w->removeChildByName(name);
  auto& getFrame = ResManager::sources().getFrame;
  const Value row = getFrame ? getFrame(modelId) : Value();
  // The stand action facing down, towards the viewer: the fifth stored
  // direction (the first faces up, away from the viewer).
  const Value range = row.get("frame").get("stand").get("dir_5");
  if (!range.isTable()) return nullptr;
  const std::string m = std::to_string(modelId);
  // Model 12 gives "model/12/1201.csprite".
  const std::string path = "model/" + m + "/" + m + "01.csprite";
  const float delay = static_cast<float>(row.get("frame").get("stand").get("delay").asNumber(0.2));
  // A key of its own beside the scene's model sets.
  const int key = static_cast<int>(-((static_cast<long long>(modelId) * 10 + 9) * 100 + 1));
  AnimationSet* set = FrameAnimationCache::getInstance()->getOrCreateAnimationSet(
      key, {path}, kEffectLoadPriority, 1, path,
      {static_cast<int>(range.get(1).asInt()), static_cast<int>(range.get(2).asInt())}, delay);
  if (set->getLoader()->getLoadState() == FrameAnimationLoader::LOAD_FAILED) set->getLoader()->reload();
  AnimationNode* anim = AnimationNode::create();
  anim->setName(name);
  anim->switchTo(set, 1);
  anim->playAnimationInSet(0, true, nullptr);
  // The row gives the scale in percent: 150 with a `scale` of 2 yields 3. A missing value counts
  // as 100, and zero or less falls back to the caller's scale alone.
  const double s = row.get("scale").asNumber(100) / 100.0;
  anim->setScale(static_cast<float>(s > 0 ? s * scale : scale));
  anim->setPosition(w->getWidth() / 2 + x, w->getHeight() / 2 + y);
  w->addChild(anim, order);
  return anim;
}

// ------------------------------------------------------------------ figures

std::shared_ptr<EffectShows::PlayerFigure> EffectShows::createPlayerFigure(qv::Widget* w) {
  if (!w) return nullptr;
  // A widget carries one figure at a time; asking again destroys the former one together with its
  // sprites.
  destroyChild(w, "figure");
  qv::Widget* figure = w->createChild("figure", "Widget");
  figure->setPosition(w->getWidth() / 2, w->getHeight() / 2);
  figure->setOrder(100);
  auto f = std::make_shared<PlayerFigure>();
  f->node_ = w;
  f->figure_ = figure;
  return f;
}

namespace {

// A packed-sprite child of the figure playing the row's show sprite.
qv::Widget* figureSprite(qv::Widget* figure, const std::string& name, const Value& r) {
  // An id without a table row yields no sprite, which the caller stores as an empty reference.
  if (!figure || figure->isDestroyed() || r.isNil()) return nullptr;
  const int64_t show = r.get("show_id").asInt(0);
  auto* sprite = static_cast<qv::SpriteWidget*>(figure->createChild(name, "SpriteWidget"));
  sprite->setSprite(effectSpritePath(show));
  sprite->play("", true);
  return sprite;
}

void destroyWeak(engine::Weak<qv::Widget>& w) {
  if (qv::Widget* p = w.get(); p && !p->isDestroyed()) p->destroy();
  // The reference is cleared even if the widget was already destroyed, so the holder is ready for
  // the next sprite.
  w.reset();
}

}  // namespace

// An id of 0 or less means "leave as it is", not "take off"; remove() takes both pieces off. An
// unchanged id returns without rebuilding, so the running animation does not restart.
void EffectShows::PlayerFigure::update(int64_t dressId, int64_t wingId) {
  if (dressId > 0 && dressId != dressId_) {
    destroyWeak(dress_);
    dress_ = figureSprite(figure_.get(), "dress", row("dress", dressId));
    // Remembered even when the row was missing, so an unknown id is not looked up again until
    // another id or remove() comes between.
    dressId_ = dressId;
  }
  if (wingId > 0 && wingId != wingId_) {
    destroyWeak(wings_);
    wings_ = figureSprite(figure_.get(), "wings", row("wing", wingId));
    wingId_ = wingId;
  }
}

void EffectShows::PlayerFigure::remove() {
  destroyWeak(dress_);
  destroyWeak(wings_);
  // Without this reset, an update() with the same ids after remove() would see no change and show
  // nothing. The figure widget itself stays, so update() can fill it again.
  dressId_ = wingId_ = 0;
  if (qv::Widget* f = figure_.get(); f && !f->isDestroyed()) destroyAllChildren(f);
}

// --------------------------------------------------------------- footprints

std::function<engine::Node*()>& EffectShows::backEffectLayerSource() {
  static std::function<engine::Node*()> source;
  return source;
}

// x and y are in the coordinates of the back layer, with the effect lifted by 13.
std::optional<EffectShows::EffectShow> EffectShows::addZuJiEffect(int64_t footprintId, float x, float y) {
  if (footprintId == 0) return std::nullopt;
  const Value r = row("LongYinData", footprintId);
  const int64_t effectId = r.get("effectId").asInt(0);
  if (effectId == 0) return std::nullopt;  // a seal without a footprint
  auto& source = backEffectLayerSource();
  engine::Node* layer = source ? source() : nullptr;
  if (!layer) return std::nullopt;
  auto effect = std::make_shared<EffectAnimation>(effectId);
  // Plays once and releases itself, so the caller may drop the returned handle: the layer keeps
  // the node, and the end callback removes it.
  effect->playAnimation(0, false, nullptr, true);
  effect->node()->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  effect->setPosition(x, y + 13);
  layer->addChild(effect->node());
  return EffectShow{effect->node(), effect};
}

std::optional<TimerId> EffectShows::addZuJiShowEffect(qv::Widget* w, int64_t itemType) {
  if (!w) return std::nullopt;
  // The row number is the thousands and ten-thousands digits of the item type: 1234567 gives 1234,
  // then 34.
  const int64_t slot = itemType / 1000 % 100;
  const Value r = row("LongYinData", slot);
  if (r.isNil()) return std::nullopt;
  const int64_t show = r.get("showEffect").asInt(0);
  engine::Weak<qv::Widget> weak(w);
  auto tick = std::make_shared<int>(0);
  const TimerId id = TimerManager::instance().addTimer(
      [weak, tick, show](double) {
        // The counter is raised before use, so the first three ticks place the effect at 220, 140
        // and 60 from the centre.
        const int k = ++*tick;
        qv::Widget* target = weak.get();
        if (target && !target->isDestroyed()) addEffect2(target, show, 0, 300.0f - 80.0f * k);
      },
      0.25, 3);
  // Ends ticks still due when the widget is destroyed; the weak reference covers a tick that comes
  // anyway.
  w->subscribeEvent("Destroy", [id](const qv::EventArgs&) { TimerManager::instance().removeTimer(id); });
  return id;
}

}  // namespace core
