/*
 * Puts markers on widgets as child widgets with fixed names: a flash frame, arrows, corner dots, a
 * matching icon and the selection picture. The name is the key by which later calls find, reuse or
 * remove the child. Movement comes from endless engine actions, so old ones must be stopped, or a
 * second start refused, before new ones run, or they would add up. Two pieces of state live
 * outside the widgets: the set of flashing widgets and a weak reference to the selected one. The
 * role show at the end layers body, weapon and wing pictures and falls back to models.
 */
#include "core/uiutil/Badges.h"

#include <cmath>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <memory>
#include <unordered_set>

#include "core/settings/Config.h"
#include "core/UIConsts.h"
#include "core/UIGameData.h"
#include "core/View.h"
#include "core/base/Bit.h"
#include "core/base/Runtime.h"
#include "core/base/Stage.h"
#include "core/managers/ConfigManager.h"
#include "core/managers/Profiler.h"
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

// ------------------------------------------------------ markers and badges

bool Badges::isFlashing(const qv::Widget* w) { return w && flashing().count(w) != 0; }

// The guard keeps a widget from collecting a second pair of endless actions, so a call while it
// already flashes changes nothing, not even the scales. Without keepPicture the widget itself
// becomes the frame: it takes the stock picture and, if it has a parent, the parent's size and
// centre.
void Badges::runFlashEffect(qv::Widget* w, float sx, float sy, bool keepPicture) {
  if (!w || isFlashing(w)) return;
  if (!keepPicture) {
    w->setPicture("button_select2.png");
    if (qv::Widget* p = w->getParentWidget()) {
      w->setSize(p->getWidth(), p->getHeight());
      w->setPosition(p->getWidth() / 2, p->getHeight() / 2);
    }
  }
  w->stopAllActions();
  using namespace qv;
  // Two loops run side by side, each about 0.9 s long, so they stay in step: opacity rises until
  // 0.4 s, holds while the scaling ends at 0.5 s, and falls until 0.9 s. A time changed in one
  // loop needs a matching change in the other.
  w->runAction(RepeatForever::create(Sequence::create(
      {ScaleTo::create(0.0001f, 1.0f), ScaleTo::create(0.5f, sx, sy), FadeOut::create(0.4f)})));
  w->runAction(RepeatForever::create(
      Sequence::create({FadeTo::create(0.0001f, 0.0f), FadeTo::create(0.4f, 1.0f), DelayTime::create(0.5f)})));
  flashing().insert(w);
  // The set holds raw pointers, so a destroyed widget has to leave it; a new widget at the same
  // address would otherwise count as flashing and never start.
  w->subscribeEvent("Destroy", [w](const qv::EventArgs&) {
    flashing().erase(w);
    return true;
  });
}

// A widget outside the set keeps whatever other actions it runs. Leaving the set is what lets
// runFlashEffect start it again.
void Badges::stopFlashEffect(qv::Widget* w) {
  if (!isFlashing(w)) return;
  flashing().erase(w);
  w->stopAllActions();
}

// The picture is chosen only when the child is first made; visibility, size and offsets are
// refreshed on each call.
void Badges::addFlashEffect(qv::Widget* w, float sx, float sy, float offx, float offy, const std::string& picture) {
  if (!w) return;
  qv::Widget* img = w->getChild("flashimg");
  if (!img) {
    img = makeChild(w, "flashimg");
    img->setPicture(picture.empty() ? "select_a1.png" : picture);
  }
  img->setVisible(true);
  img->setAnchorPoint(w->getAnchorPoint());
  img->setSize(w->getWidth() + 3, w->getHeight() + 3);
  img->setPosition(w->getWidth() / 2 + offx, w->getHeight() / 2 + offy);
  // keepPicture must be true, or runFlashEffect would replace the picture chosen above and undo
  // the size and offsets.
  runFlashEffect(img, sx, sy, true);
}

void Badges::removeFlashEffect(qv::Widget* w) {
  if (!w || w->isDestroyed()) return;
  if (isFlashing(w)) {
    w->setVisible(false);
    w->stopAllActions();
  }
  if (qv::Widget* img = w->getChild("flashimg")) {
    img->setVisible(false);
    img->stopAllActions();
    img->destroy();
  }
}

void Badges::runArrowAction(qv::Widget* w, float dx, float dy) {
  if (!w) return;
  using namespace qv;
  w->stopAllActions();
  w->runAction(RepeatForever::create(Sequence::create(
      {MoveBy::create(0.3f, dx, dy), DelayTime::create(0.05f), MoveBy::create(0.3f, -dx, -dy),
       MoveBy::create(0.3f, -dx, -dy), DelayTime::create(0.05f), MoveBy::create(0.3f, dx, dy)})));
}

// Turns relative to the rotation at the time of the call: from 10 with angle 90 and duration 2,
// the widget stands at 55 after one second. `done` runs only when the turn completes, not when the
// widget goes away first.
void Badges::runRotation(qv::Widget* w, double duration, double angle, std::function<void()> done) {
  if (!w) return;
  const double start = w->getRotation();
  auto elapsed = std::make_shared<double>(0);
  engine::Weak<qv::Widget> weak(w);
  auto& tm = TimerManager::instance();
  auto id = std::make_shared<TimerId>(kNoTimer);
  *id = tm.addEachFrame([weak, start, duration, angle, elapsed, done](double dt) {
    qv::Widget* target = weak.get();
    if (!target || target->isDestroyed()) return FrameResult::Remove;
    *elapsed += dt;
    if (*elapsed <= duration) {
      target->setRotation(static_cast<float>(start + angle * *elapsed / duration));
      return FrameResult::Keep;
    }
    // The last frame usually lands past the duration, so the end angle is set exactly instead of
    // being computed from the elapsed time.
    target->setRotation(static_cast<float>(start + angle));
    if (done) done();
    return FrameResult::Remove;
  });
  w->subscribeEvent("Destroy", [id](const qv::EventArgs&) {
    TimerManager::instance().removeEachFrame(*id);
    return true;
  });
}

// An existing dot is left as it is, so the offsets count only when it is created. On a 100 by 40
// widget without offsets the dot goes to (93, 33).
void Badges::addRedDot(qv::Widget* w, float offx, float offy) {
  if (!w || w->getChild("red_dot")) return;
  qv::Widget* dot = makeChild(w, "red_dot");
  dot->setPicture("red_dot.png");
  styleSize(dot);
  dot->setPosition(w->getWidth() - 7 + offx, w->getHeight() - 7 + offy);
  dot->setOrder(999);
}

void Badges::removeRedDot(qv::Widget* w) {
  if (!w) return;
  if (qv::Widget* dot = w->getChild("red_dot")) dot->removeFromParent();
}

// Uses a child of its own, apart from the one of addRedDot, so the two are switched independently.
// Hiding keeps the child for the next time, and x and y count only when it is created.
void Badges::setRedDocVisible(qv::Widget* w, bool visible, float x, float y) {
  if (!w) return;
  qv::Widget* badge = w->getChild("redDocNotice");
  if (!visible) {
    if (badge) badge->setVisible(false);
    return;
  }
  if (!badge) {
    badge = makeChild(w, "redDocNotice");
    badge->setPicture("img_reddot.png");
    styleSize(badge);
    // Needs the size set by styleSize just before: a 20 by 20 badge on a 100 by 40 widget goes to
    // (90, 30).
    badge->setPosition(w->getWidth() - badge->getWidth() / 2 + x, w->getHeight() - badge->getHeight() / 2 + y);
  }
  badge->setVisible(true);
}

namespace {
// The moves add up to zero, so an endless repeat does not drift: with dx = 10 the offset runs 0,
// 10, 0, -10, 0 in 1.3 s.
std::vector<qv::ActionPtr> swaySteps(float dx, float dy) {
  using namespace qv;
  return {MoveBy::create(0.3f, dx, dy),   DelayTime::create(0.05f), MoveBy::create(0.3f, -dx, -dy),
          MoveBy::create(0.3f, -dx, -dy), DelayTime::create(0.05f), MoveBy::create(0.3f, dx, dy)};
}
struct SelectionHolder {
  engine::Weak<qv::Widget> w;
};
// Kept with the current Runtime, and weakly, so the selection does not keep a widget alive.
engine::Weak<qv::Widget>& selectionHolder() { return Runtime::current().get<SelectionHolder>().w; }
}  // namespace

// A repeated call keeps the arrow's first picture but sets position, direction and motion anew.
void Badges::addArrow(const ArrowOptions& o) {
  if (!o.parent) return;
  qv::Widget* arrow = o.parent->getChild("arrow");
  if (!arrow) {
    arrow = makeChild(o.parent, "arrow");
    arrow->setPicture(o.imgpath.empty() ? "zhishi.png" : o.imgpath);
    styleSize(arrow);
  }
  const float y = o.parent->getHeight() / 2 + o.offy;
  const float x = o.isRevers ? -(arrow->getWidth() / 2) + o.offx : o.parent->getWidth() / 2 + arrow->getWidth() + o.offx;
  arrow->setPosition(x, y);
  arrow->stopAllActions();
  arrow->setRotation(o.upAndDown ? 90 : 0);
  // Taking the absolute value first makes the sign depend on isRevers alone; plain negation would
  // flip a reused arrow back on the next call.
  arrow->setScaleX(o.isRevers ? -std::fabs(arrow->getScaleX()) : std::fabs(arrow->getScaleX()));
  arrow->runAction(qv::RepeatForever::create(qv::Sequence::create(o.upAndDown ? swaySteps(0, 10) : swaySteps(10, 0))));
}

void Badges::removeArrow(qv::Widget* w) {
  if (!w) return;
  if (qv::Widget* arrow = w->getChild("arrow")) {
    arrow->stopAllActions();
    arrow->destroy();
  }
}

// The text picture is set only on creation. The returned image stays a child of `w`, and
// removeArrowEffect destroys it.
qv::Widget* Badges::addArrowEffect(qv::Widget* w, float offx, float offy, const std::string& textPicture) {
  if (!w) return nullptr;
  qv::Widget* img = w->getChild("arrowimg");
  if (!img) {
    img = makeChild(w, "arrowimg");
    img->setPicture("a_task_bg.png");
    qv::Widget* txt = makeChild(img, "txt_img");
    txt->setPicture(textPicture);
    txt->setPosition(140, 40);
    styleSize(txt);
  }
  img->setVisible(true);
  img->setAnchorPoint(w->getAnchorPoint());
  img->setSize(w->getWidth() + 3, w->getHeight() + 3);
  img->setPosition(w->getWidth() / 2 + offx, w->getHeight() / 2 + offy);
  runArrowAction(img, 10, 0);
  return img;
}

void Badges::removeArrowEffect(qv::Widget* w) {
  if (!w || w->isDestroyed()) return;
  if (qv::Widget* img = w->getChild("arrowimg")) {
    img->setVisible(false);
    img->stopAllActions();
    img->destroy();
  }
}

// The vertical offset runs 0, d, 0, -d, 0, so the caller's loop ends where it began; with the
// defaults one pass takes 1.3 s.
std::vector<qv::ActionPtr> Badges::moveArrow(float d, float t, float wait) {
  using namespace qv;
  return {MoveBy::create(t, 0, d),  DelayTime::create(wait), MoveBy::create(t, 0, -d),
          MoveBy::create(t, 0, -d), DelayTime::create(wait), MoveBy::create(t, 0, d)};
}

// One pass lasts twice moveTime plus delyTime, 1.15 s with the defaults, and pauses only at the
// large end.
std::vector<qv::ActionPtr> Badges::breathShow(float maxScale, float minScale, float moveTime, float delyTime) {
  using namespace qv;
  return {ScaleTo::create(moveTime, maxScale), DelayTime::create(delyTime), ScaleTo::create(moveTime, minScale)};
}

// The old picture goes before the null check, so a null widget simply clears the selection, and
// selecting the same widget twice leaves one picture.
void Badges::playSelectEffect(qv::Widget* w, std::optional<float> width, std::optional<float> height) {
  auto& holder = selectionHolder();
  if (qv::Widget* old = holder.get()) {
    if (qv::Widget* img = old->getChild("uiutil_selectImg")) img->destroy();
  }
  holder.reset();
  if (!w) return;
  qv::Widget* img = makeChild(w, "uiutil_selectImg");
  img->setPicture("button_select.png");
  img->setSize(width.value_or(w->getWidth()), height.value_or(w->getHeight()));
  img->setPosition(w->getWidth() / 2, w->getHeight() / 2);
  runFlashEffect(img, 1.01f, 1.01f, true);
  holder = w;
  // The selection may have moved on by the time this widget dies; the comparison keeps its end
  // from clearing another widget's selection.
  w->subscribeEvent("Destroy", [w](const qv::EventArgs&) {
    auto& h = selectionHolder();
    if (h.get() == w) h.reset();
    return true;
  });
}

// Shows and hides like setRedDocVisible, but at the left: a 30 by 20 badge on a widget 40 high
// goes to (15, 30).
void Badges::setMatchIconViisble(qv::Widget* w, bool visible, float x, float y) {
  if (!w) return;
  qv::Widget* badge = w->getChild("matching");
  if (!visible) {
    if (badge) badge->setVisible(false);
    return;
  }
  if (!badge) {
    badge = makeChild(w, "matching");
    badge->setPicture("img_matching.png");
    styleSize(badge);
    badge->setOrder(100);
    badge->setPosition(badge->getWidth() / 2 + x, w->getHeight() - badge->getHeight() / 2 + y);
  }
  badge->setVisible(true);
}

void EffectShows::addRoleShow(qv::Widget* parent, int64_t bodyId, int64_t weaponId, int64_t wingId, float offx,
                         float offy) {
  if (!parent) return;
  struct Part {
    int64_t id;
    const char* name;
    int depth;
    float width, height;
  };
  const Part parts[] = {{bodyId, "roleBody", 3, 240, 360}, {weaponId, "roleWeapon", 999, 120, 300},
                        {wingId, "roleWing", 2, 400, 260}};
  const float cx = parent->getWidth() / 2 + offx;
  const float cy = parent->getHeight() / 2 + offy;
  for (const Part& p : parts) {
    if (p.id <= 0) continue;
    const std::string effect = "effect/" + std::to_string(p.id + kModelEffectBase) + ".png";
    // A picture of known size is shown at that size; one with only an effect row takes the default
    // size from the table above.
    const auto known = qv::WidgetManager::getSingleton().pictureSize(effect);
    if (!known && getEffectRow(p.id + kModelEffectBase).isNil()) {
      // A look without a show picture stands as the scene draws it: its own
      // model, or the stand-in of its kind for a model without pictures
      // (never an empty frame where the figure should be). With neither
      // loaded, the part keeps its named frame below.
      parent->removeChildByName(p.name);
      const int64_t standIn = p.depth == 3 ? kStandInBody : p.depth == 999 ? kStandInWeapon : kStandInWing;
      if (addModelInWidget(parent, p.id, offx, offy, 1, p.name, p.depth) ||
          addModelInWidget(parent, standIn, offx, offy, 1, p.name, p.depth))
        continue;
    }
    auto* anim = qv::SpriteWidget::create(p.name);
    anim->setSprite(effect);
    if (known)
      anim->setSize(known->width, known->height);
    else
      anim->setSize(p.width, p.height);
    anim->setPosition(cx, cy);
    anim->setOrder(p.depth);
    parent->addChildWidget(anim);
    anim->play("idle", true);
  }
}

}  // namespace core
