/*
 * Shows a dropped item with icon, name label and optional effect, and moves it from landing to
 * pickup. createFromVo binds a reusable object to a value object, then createRenderObject dresses
 * the nodes and picks the course: bounce, wait, fly or lie still. Bounce and flight share one
 * per-frame timer, updateId_, and a pause before flight uses delayTimer_. A flight ends by calling
 * getAll on the value object; destroy hands this object back to the drop cache.
 */
#include "qvgame/scene/scene_objects/DropSo.h"

#include "platform/base/Clock.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "core/Audio.h"

#include "core/uiutil/AwardFormats.h"
#include "core/utils/Color.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/components/render_objects/base/EffectAnimationRo.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/model/consts/SceneConsts.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/vo/DropVo.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/view/NodePool.h"

namespace scene {

using namespace SceneConsts::DROP_TYPE;
namespace Z = RenderObjectConsts::ZOrders;

namespace {

// The award types whose pictures money drops show.
constexpr int64_t kDiamondAward = 0, kCopperAward = 1, kIngotAward = 5;
// The client type of ingot drops, whose label shows the count first.
constexpr int kIngotClientType = 300;

// The award type's own icon wins; a type missing from the table, or listed with an empty icon,
// falls back to the item icon of the same id.
std::string awardIcon(int64_t awardType) {
  auto& types = core::AwardFormats::awardTypes();
  auto it = types.find(awardType);
  if (it != types.end() && !it->second.icon.empty()) return it->second.icon;
  return core::AwardFormats::getItemIcon(awardType);
}

// Icon and label id of a drop by its kind.
std::pair<std::string, int64_t> iconAndLabel(const DropVo& vo) {
  // Items use their configuration id for both icon and label, so id 2001 yields the icon and name
  // of item 2001. Money kinds use a fixed award type instead, and a kind not listed is shown as
  // copper.
  switch (vo.getDropType()) {
    case DT_ITEM: return {core::AwardFormats::getItemIcon(vo.getConfigId()), vo.getConfigId()};
    case DT_YUANBAO: return {awardIcon(kDiamondAward), kDiamondAward};
    case DT_GOLD:
    case DT_ZS_YUANBAO: return {awardIcon(kIngotAward), kIngotAward};
    default: return {awardIcon(kCopperAward), kCopperAward};
  }
}

// The label's name and quality colour index; the drop's own when the item
// table lacks the label id.
std::pair<std::string, int> labelName(const DropVo& vo, int64_t labelId) {
  try {
    return core::AwardFormats::getAwardName(core::Award{.type = labelId, .id = 0, .num = 1});
  } catch (const std::exception&) {
    return {vo.getName(), static_cast<int>(vo.getDropColor())};
  }
}

double distance(core::Point a, core::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

namespace {

std::optional<core::Point> mainPlayerPosition() {
  // An existing controller's answer is final; the current model is asked only when there is no
  // controller.
  if (auto* scene = game::SceneController::instance()) return scene->getMainPlayerPosition();
  SceneModel* m = SceneModel::current();
  if (m && m->getMainPlayer()) return m->getMainPlayer()->getPosition();
  return std::nullopt;
}

bool actorInScene(int64_t actorId) {
  if (auto* scene = game::SceneController::instance()) return scene->getActorVo(actorId) != nullptr;
  SceneModel* m = SceneModel::current();
  return m && m->getActor(actorId) != nullptr;
}

void playUISound(int id) {
  if (auto* audio = core::Audio::current()) audio->playUIEffect(id);
}

}  // namespace

double DropSo::approachFactor(double d) {
  // Squared, so the pull grows quickly near the player: before the floor, distance 100 gives 1,
  // 550 gives 0.25 and 0 gives about 1.23. From 1000 on the square is 0, and the floor keeps the
  // drop moving.
  const double f = (1000 - std::min(d, 1000.0)) / 900;
  return std::max(f * f, kMinApproachFactor);
}

double DropSo::flyDelayTime(int mapId) {
  // Maps where flying drops first lie a moment.
  switch (mapId) {
    case 408: return 1;
    default: return 0;
  }
}

std::shared_ptr<DropSo> DropSo::make() {
  // Drop objects live for the whole process (the pool is never trimmed); they
  // are kept here too, so none is torn down after the engine's caches at the
  // process's end.
  static auto* keep = new std::vector<std::shared_ptr<DropSo>>;
  // Shared ownership is required: the timers use weak_from_this and destroyBody uses
  // shared_from_this.
  auto so = std::shared_ptr<DropSo>(new DropSo);
  keep->push_back(so);
  return so;
}

DropSo::DropSo() { playUISound(kSoundShown); }

DropSo::~DropSo() = default;

int64_t DropSo::getId() const { return vo_ ? vo_->getId() : 0; }

core::Point DropSo::getPosition() const { return vo_ ? vo_->getPosition() : core::Point{}; }

void DropSo::createFromVo(std::shared_ptr<DropVo> vo) {
  vo_ = std::move(vo);
  // A new number for each use of the object lets a delayed callback from an earlier use see that
  // it no longer applies.
  ++binding_;
  labelLift_ = 0;
  playUISound(kSoundShown);
  cancelDelay();
  isnil_ = false;
}

void DropSo::createRenderObject(engine::Node* /*parent*/, engine::Node* front, engine::Node* /*back*/,
                                engine::Node* dropLayer) {
  if (!vo_) return;
  // Ends a bounce or flight still running from an earlier call, so a single per-frame callback
  // moves the nodes.
  stopUpdate();
  cancelDelay();
  const auto [icon, labelId] = iconAndLabel(*vo_);
  icon_ = icon;
  if (!body_) body_ = NodePool::allocSprite();
  // The layers are the scene view's; a rebuilt view brings new ones.
  if (dropLayer && body_->getParent() != dropLayer) {
    body_->removeFromParent();
    dropLayer->addChild(body_.get(), Z::Drop);
  }
  // The icon is tried as a sprite frame first and loaded as a texture of its own when that fails.
  if (!icon.empty() && !body_->setSpriteFrame(icon)) body_->setTexture(icon);

  const int64_t effectId = vo_->getEffectId();
  // An effect is kept across uses while its id stays the same. Going from id 12 to 0 destroys it,
  // makes no new one and leaves effectId_ at 0.
  if (bodyEffect_ && effectId_ != effectId) {
    bodyEffect_->destroy();
    bodyEffect_.reset();
  }
  if (!bodyEffect_ && effectId > 0) {
    bodyEffect_ = std::make_shared<EffectAnimationRo>(static_cast<int>(effectId));
    bodyEffect_->setParent(dropLayer, Z::Drop + 1);
    bodyEffect_->playAnimation(std::optional<int>(1), true);
  } else if (bodyEffect_ && dropLayer && bodyEffect_->getParent() != dropLayer) {
    bodyEffect_->setParent(dropLayer, Z::Drop + 1);
  }
  effectId_ = bodyEffect_ ? effectId : 0;
  if (bodyEffect_) bodyEffect_->setVisible(true);
  // A reused sprite may still be hidden by the end of a flight or shrunk by a bounce, so scale,
  // opacity and visibility are all put back.
  body_->setScale(static_cast<float>(kBodyScale));
  body_->setOpacity(255);
  body_->setVisible(true);

  if (front) {
    if (!nameLabel_) {
      nameLabel_ = NodePool::allocLabel();
      nameLabel_->setSystemFontSize(16);
      nameLabel_->setAnchorPoint(engine::Vec2(0.5f, 0.f));
      nameLabel_->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
    }
    if (nameLabel_->getParent() != front) {
      nameLabel_->removeFromParent();
      front->addChild(nameLabel_.get(), 60);
    }
    auto [name, colour] = labelName(*vo_, labelId);
    // A count of 50 puts "50" directly before the name.
    if (vo_->getDropClientType() == kIngotClientType) name = std::to_string(vo_->getCount()) + name;
    nameLabel_->setString(name);
    // A colour index missing from the table uses entry 1.
    const engine::Color3B c = core::Color::COLOR_ITEM_VALUE.has(colour) ? core::Color::COLOR_ITEM_VALUE[colour]
                                                                 : core::Color::COLOR_ITEM_VALUE[1];
    nameLabel_->setTextColor(engine::Color4B(c.r, c.g, c.b, 255));
    nameLabel_->setScale(1);
    nameLabel_->setOpacity(255);
    nameLabel_->setVisible(true);
  }
  updatePos();

  // Only a drop whose dropper is still in the scene bounces. The effect stays hidden until it
  // lands, and the landing, not this method, starts any flight.
  const bool fell = vo_->idDroper != 0 && actorInScene(vo_->idDroper);
  if (fell) {
    if (bodyEffect_) bodyEffect_->setVisible(false);
    startBounce();
    return;
  }
  h_ = 0;
  if (!vo_->isfly) return;
  // The drop's own delay goes before the map's: on map 408 a showDelay of 3 waits 3 s and a
  // showDelay of 0 waits 1 s.
  const double delay = vo_->showDelay > 0 ? vo_->showDelay : flyDelayTime(static_cast<int>(game::MainPlayData::instance().mapId));
  if (delay <= 0) {
    startFly();
    return;
  }
  const uint64_t binding = binding_;
  std::weak_ptr<DropSo> self = weak_from_this();
  delayTimer_ = core::TimerManager::instance().delayToTime(
      [self, binding](double) {
        auto so = self.lock();
        if (!so) return;
        // This timer has fired, so its id is forgotten and cancelDelay will not try to remove it
        // later.
        so->delayTimer_ = core::kNoTimer;
        if (so->isnil_ || so->binding_ != binding) return;
        so->startFly();
      },
      delay);
}

void DropSo::setVisible(bool visible) {
  if (body_) body_->setVisible(visible);
  if (nameLabel_) nameLabel_->setVisible(visible);
  if (bodyEffect_) bodyEffect_->setVisible(visible);
}

void DropSo::updatePos() {
  if (!vo_) return;
  const core::Point p = vo_->getPosition();
  if (body_) body_->setPosition(static_cast<float>(p.x), static_cast<float>(p.y));
  if (bodyEffect_) bodyEffect_->setPosition(p.x, p.y);
  if (nameLabel_)
    nameLabel_->setPosition(static_cast<float>(p.x), static_cast<float>(p.y + kLabelRise + labelLift_));
}

void DropSo::setLabelLift(double lift) {
  if (labelLift_ == lift) return;
  labelLift_ = lift;
  // A bounce places its label on every step.
  if (!bouncing_) updatePos();
}

// Stacks overlapping name labels by lifting them, working from the lowest label upwards. With
// labels 20 high and overlapping sideways at heights 100, 110 and 115, the first stays, the second
// rises to 120 (lift 10) and the third first to 120, then to 140 (lift 25).
void DropSo::arrangeLabels(const std::vector<DropSo*>& drops) {
  struct Box {
    DropSo* so;
    double left, right, bottom, height;
  };
  std::vector<Box> boxes;
  boxes.reserve(drops.size());
  for (DropSo* so : drops) {
    if (!so || so->isnil_ || !so->vo_ || !so->nameLabel_) continue;
    if (!so->nameLabel_->isVisible() || so->nameLabel_->getString().empty()) {
      // A hidden or empty label takes no room and loses any earlier lift.
      so->setLabelLift(0);
      continue;
    }
    // The label's place at rest (scale 1, anchored at the bottom centre).
    const core::Point p = so->vo_->getPosition();
    const engine::Size size = so->nameLabel_->getContentSize();
    boxes.push_back({so, p.x - size.width / 2.0, p.x + size.width / 2.0, p.y + kLabelRise, size.height});
  }
  // Left edge and id break ties, so drops lying at the same height keep their stacking order
  // whatever order the list comes in.
  std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
    if (a.bottom != b.bottom) return a.bottom < b.bottom;
    if (a.left != b.left) return a.left < b.left;
    return a.so->getId() < b.so->getId();
  });
  std::vector<Box> placed;
  placed.reserve(boxes.size());
  for (Box box : boxes) {
    const double rest = box.bottom;
    // Climb above whatever the label covers until it covers nothing; each
    // climb ends on a placed label's top, so this ends.
    for (bool moved = true; moved;) {
      // The search repeats after a climb because the new place may cover a label already passed in
      // this round.
      moved = false;
      for (const Box& o : placed) {
        const bool across = box.left < o.right && o.left < box.right;
        // The comparisons are strict: a label resting exactly on another's top does not count as
        // covering it, so a climb settles there.
        const bool up = box.bottom < o.bottom + o.height && o.bottom < box.bottom + box.height;
        if (across && up) {
          box.bottom = o.bottom + o.height;
          moved = true;
        }
      }
    }
    placed.push_back(box);
    // The lift is measured from the resting place, which comes from the value object and not from
    // the lifted label, so repeated calls do not add up.
    box.so->setLabelLift(box.bottom - rest);
  }
}

void DropSo::stopUpdate() {
  if (updateId_ != core::kNoTimer) core::TimerManager::instance().removeEachFrame(updateId_);
  updateId_ = core::kNoTimer;
  // Both flags fall, so a step that still gets called returns Remove at once.
  bouncing_ = flying_ = false;
}

void DropSo::cancelDelay() {
  if (delayTimer_ != core::kNoTimer) core::TimerManager::instance().removeTimer(delayTimer_);
  delayTimer_ = core::kNoTimer;
}

// --- bounce ---

void DropSo::startBounce() {
  // The bounce moves only the drawn nodes around this base; the value object keeps its resting
  // position throughout.
  const core::Point p = vo_->getPosition();
  baseX_ = p.x;
  baseY_ = p.y;
  h_ = kBounceStart;
  step_ = 0;
  speed_ = kBounceSpeed;
  // Negative is downwards: the drop starts at kBounceStart and falls towards the first target.
  moveRate_ = -1;
  scaleDt_ = 0;
  for (engine::Node* n : {static_cast<engine::Node*>(body_.get()), static_cast<engine::Node*>(nameLabel_.get())}) {
    if (!n) continue;
    n->setScale(0);
    n->setOpacity(0);
  }
  bouncing_ = true;
  std::weak_ptr<DropSo> self = weak_from_this();
  updateId_ = core::TimerManager::instance().addEachFrame([self](double dt) {
    auto so = self.lock();
    return so ? so->bounceStep(dt) : core::FrameResult::Remove;
  });
}

core::FrameResult DropSo::bounceStep(double dt) {
  if (!bouncing_ || !vo_) return core::FrameResult::Remove;
  scaleDt_ = std::min(scaleDt_ + dt, kRampTime);
  const double target = kBounceTargets[step_];
  // The speed shrinks as the height nears 100: the last factor is 1 at height 30 and 0.5 at 65.
  // Upward targets therefore have to lie below 100.
  h_ += dt * speed_ * moveRate_ * (100 - h_) / 70;
  if (moveRate_ < 0) h_ = std::max(h_, target);
  else h_ = std::min(h_, target);
  // The exact comparison works because the clamp above returns the target itself. Each target
  // reached turns the direction and costs some speed, so targets must alternate between low and
  // high; one on the wrong side would be jumped to in a single step.
  if (h_ == target) {
    ++step_;
    moveRate_ = -moveRate_;
    speed_ -= kBounceSpeedLoss;
  }
  // scaleDt_ is capped at the ramp time, so f stays within 1 and the opacity fits a byte. Halfway,
  // f is 0.5: half scale and opacity 128.
  const double f = scaleDt_ / kRampTime;
  const auto opacity = static_cast<uint8_t>(std::lround(255 * f));
  if (body_) {
    body_->setScale(static_cast<float>(kBodyScale * f));
    body_->setOpacity(opacity);
    body_->setPosition(static_cast<float>(baseX_), static_cast<float>(baseY_ + h_));
  }
  if (nameLabel_) {
    nameLabel_->setScale(static_cast<float>(f));
    nameLabel_->setOpacity(opacity);
    nameLabel_->setPosition(static_cast<float>(baseX_), static_cast<float>(baseY_ + h_ + kLabelRise + labelLift_));
  }
  if (step_ < std::size(kBounceTargets)) return core::FrameResult::Keep;
  // Landed.
  updateId_ = core::kNoTimer;
  // Returning Remove ends the frame callback, so the stored id and flag are cleared here without
  // going through stopUpdate.
  bouncing_ = false;
  if (bodyEffect_) bodyEffect_->setVisible(true);
  if (vo_->isfly) {
    const uint64_t binding = binding_;
    std::weak_ptr<DropSo> self = weak_from_this();
    // A drop that bounced rests 0.1 s before flying; showDelay and the map's delay are not
    // consulted on this path.
    delayTimer_ = core::TimerManager::instance().delayToTime(
        [self, binding](double) {
          auto so = self.lock();
          if (!so) return;
          so->delayTimer_ = core::kNoTimer;
          if (!so->isnil_ && so->binding_ == binding) so->startFly();
        },
        0.1);
  }
  return core::FrameResult::Remove;
}

// --- flight ---

std::optional<core::Point> DropSo::anchor() const {
  auto p = mainPlayerPosition();
  if (!p) return std::nullopt;
  return core::Point{p->x, p->y + kAnchorRise};
}

void DropSo::startFly() {
  stopUpdate();
  if (!vo_) return;
  // Length of the short recoil away from the player that comes before the approach, picked at
  // random so drops do not move in step.
  len_ = static_cast<int>(platform::random().integer(1, 50));
  const auto a = anchor();
  const double l = a ? distance(vo_->getPosition(), *a) : 0;
  // The speed is 2.5 times the starting distance, at least 150: 400 away gives 1000 per second,
  // and anything nearer than 60 gets 150. Without a player the distance counts as 0.
  flySpeed_ = std::max(150.0, l / 100 * 250);
  flying_ = true;
  std::weak_ptr<DropSo> self = weak_from_this();
  updateId_ = core::TimerManager::instance().addEachFrame([self](double dt) {
    auto so = self.lock();
    return so ? so->flyStep(dt) : core::FrameResult::Remove;
  });
}

core::FrameResult DropSo::flyStep(double dt) {
  if (!flying_ || !vo_) return core::FrameResult::Remove;
  // Read again on each frame, so the drop follows a moving player; with no player it hangs where
  // it is and keeps waiting.
  const auto a = anchor();
  if (!a) return core::FrameResult::Keep;
  core::Point p = vo_->getPosition();
  const double d = distance(p, *a);
  if (len_ > 0) {
    const double move = std::min(kRecoilSpeed * dt, len_);
    // At distance 0 there is no direction to recoil in and the division would fail; len_ still
    // runs down, so the approach begins anyway.
    if (d > 0) {
      p.x += (p.x - a->x) / d * move;
      p.y += (p.y - a->y) / d * move;
    }
    len_ -= move;
  } else {
    if (d <= kArriveWithin) {
      // The timer state is cleared before getAll, so if that call leads back to stopUpdate there
      // is no running timer left to remove.
      updateId_ = core::kNoTimer;
      flying_ = false;
      setVisible(false);
      vo_->getAll();
      return core::FrameResult::Remove;
    }
    // Capped at the remaining distance so a long frame cannot overshoot. At speed 1000, distance
    // 100 and a frame of 0.02 s the factor is 1 and the drop moves 20.
    const double move = std::min(flySpeed_ * dt * approachFactor(d), d);
    p.x += (a->x - p.x) / d * move;
    p.y += (a->y - p.y) / d * move;
  }
  // The flight writes its position into the value object, and updatePos places sprite, effect and
  // label from there.
  vo_->setPosition(p.x, p.y);
  updatePos();
  return core::FrameResult::Keep;
}

// --- destruction ---

void DropSo::destroy() {
  // A value object that is already destroyed is not destroyed a second time.
  if (vo_ && !vo_->isDestroyed()) vo_->destroy();
  cancelDelay();
  playUISound(kSoundGone);
  destroyBody();
}

void DropSo::destroyBody() {
  // From here on pending delay callbacks and arrangeLabels pass this object over, until
  // createFromVo binds it again. Sprite, label and effect stay in their members for the next use.
  isnil_ = true;
  stopUpdate();
  cancelDelay();
  game::DropController::removeDroptoCach(shared_from_this());
}

}  // namespace scene
