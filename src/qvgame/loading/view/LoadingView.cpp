/*
 * Draws the loading bar with its lights, glows, backdrop and a random tip. Progress comes in
 * through setMaximumValue and setValue, either from a running step list or, after enterGame, from
 * onUpdate counting frame time. Showing the view records the lights' resting places, setValue
 * offsets them from there, and hiding returns everything to zero. Glow nodes are made on first
 * need, kept across hiding and given back to the pool when the view is destroyed.
 */
#include "qvgame/loading/view/LoadingView.h"

#include <algorithm>
#include <cmath>

#include "core/UIDefine.h"
#include "core/base/ErrorHandler.h"
#include "core/managers/ConfigManager.h"
#include "core/managers/ResourceLoader.h"
#include "platform/base/Clock.h"
#include "platform/engine/UserDefault.h"
#include "platform/native/FrameAnimationCache.h"
#include "qvgame/scene/view/NodePool.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.loading.view.LoadingView", LoadingView);
CLIENT_REGISTER_UI("LoadingView", {.filename = "qvgame.loading.view.LoadingView", .ctrl = "LoadingController",
                                   .order = core::UI_LOGIN});

namespace {

constexpr const char* kUnderlay = "ui/other/d.png";
constexpr const char* kTitle = "ui/loding/lod_title_b_2.png";
constexpr const char* kHead = "ui/loding/load_jdt_2.png";
constexpr const char* kTrack = "ui/loding/load_jdt_1.png";
constexpr const char* kLight = "ui/loding/load_jdt_3.png";
constexpr int kGlowOpacity = 100;
constexpr int kGlowStep = 50;
constexpr float kGlowFrameDelay = 0.2f;

struct GlowPlace {
  float x, y;
  bool mirrored;
};
// Effects are numbered from 1, so effect 2 uses entry 1, the mirrored one at x 540.
constexpr std::array<GlowPlace, 3> kGlowPlaces = {{{78, -33, false}, {540, -33, true}, {315, -33, false}}};

}  // namespace

// Counts other than 1 to 3, including 0 and negative ones, get the ordinary backdrop and tips.
LoadingView::MergeLook LoadingView::mergeLook(long long mergeCount) {
  switch (mergeCount) {
    case 1: return {"jpg/LoadingMerge1.jpg", "config.lodingTxt1"};
    case 2: return {"jpg/LoadingMerge2.jpg", "config.lodingTxt2"};
    case 3: return {"jpg/LoadingMerge3.jpg", "config.lodingTxt3"};
    default: return {"jpg/LoadingUIBg.jpg", "config.lodingTxt"};
  }
}

void LoadingView::active(const ViewArgs& args) {
  BaseView::active(args);
  tipModule_ = mergeLook(0).tips;
  tips_ = loadTips(tipModule_);
  addEffect(3);
}

void LoadingView::dtor() {
  for (int i = 1; i <= 3; ++i) removeEffect(i);
}

// On failure the result is an empty value and not a table, which setBackgroundImage takes as a
// sign to try again.
core::Value LoadingView::loadTips(const std::string& module) {
  core::Value tips;
  // A missing or broken tip table is reported; the bar works without tips.
  core::pcall([&] { tips = ConfigManager::loadModule(module); });
  return tips.isTable() ? tips : core::Value();
}

void LoadingView::setBackgroundImage(long long mergeCount) {
  MergeLook look = mergeLook(mergeCount);
  if (qv::Widget* bg = widget("bgImg")) bg->setPicture(look.backdrop);
  // Tips are loaded again only when the table's name changes or the last load gave no table.
  if (tipModule_ != look.tips || !tips_.isTable()) {
    tipModule_ = look.tips;
    tips_ = loadTips(tipModule_);
  }
}

void LoadingView::onShow() {
  BaseView::onShow();
  long long merge = engine::UserDefault::getInstance()->getIntegerForKey(kMergeCountKey, 0);
  setBackgroundImage(merge);
  // The underlay is created on the first show and reused later; without the test each show would
  // add another child.
  if (qv::UIWidget* root = ui(); root && !underlay_) {
    underlay_ = qv::Picturebox::create("loadingUnderlay");
    underlay_->setPicture(kUnderlay);
    underlay_->setSize(root->getContentSize().width, root->getContentSize().height);
    underlay_->setPosition(root->getContentSize().width / 2, root->getContentSize().height / 2);
    underlay_->setOrder(-2);
    root->addChildWidget(underlay_);
  }
  if (qv::Widget* w = widget("img2")) w->setPicture(kTitle);
  if (qv::Widget* w = widget("prop")) w->setPicture(kHead);
  if (qv::Widget* w = widget("img1")) w->setPicture(kTrack);
  qv::Widget* light1 = widget("effectImg1");
  qv::Widget* light2 = widget("effectImg2");
  if (light1) light1->setPicture(kLight);
  if (light2) light2->setPicture(kLight);
  if (qv::Widget* fill = widget("pdlod")) fill->setSize(0, fill->getHeight());
  // Resting positions are read while the lights are unmoved. This relies on onHide calling
  // setValue(0): without it, a second show would record the shifted places and the lights would
  // drift with each showing.
  if (light1) restX1_ = light1->getPositionX();
  if (light2) restX2_ = light2->getPositionX();
  setTips();
}

void LoadingView::onHide() {
  BaseView::onHide();
  for (int i = 1; i <= 2; ++i) {
    // Glows 1 and 2 go back to their starting opacity, so the next loading does not begin with the
    // brightness reached in this one. Glow 3 is left as it is.
    if (AnimationNode* glow = effect(i)) {
      glow->setOpacity(kGlowOpacity);
      glow->setVisible(false);
    }
  }
  setValue(0);
}

void LoadingView::setTips() {
  qv::Widget* label = widget("lblRate");
  if (!label) return;
  size_t n = tips_.isTable() ? tips_.size() : 0;
  if (n == 0) {
    label->setText("");
    return;
  }
  // Tip positions start at 1, so the draw runs from 1 to n inclusive.
  int64_t pick = platform::random().integer(1, static_cast<int64_t>(n));
  core::Value line = tips_.get(pick);
  label->setText(line.isString() ? line.asString() : line.toText());
}

void LoadingView::setMaximumValue(double maxValue) { maximum_ = maxValue; }

// Sets the bar for value out of maximum_. Until the maximum is reached the fill is kept 50 short,
// but not below 0: at 2 of 4 it is half of kBarWidth less 50, and at 4 of 4 the full width.
void LoadingView::setValue(double value) {
  value_ = value;
  // An empty list has nothing to show: its bar stays empty.
  double rate = maximum_ > 0 ? value / maximum_ : 0;
  // Exactly half does not light the glows. Every call past half also brightens them, so a list of
  // 4 steps does so at 3 and at 4.
  if (rate > 0.5) {
    addEffect(1);
    addEffect(2);
  }
  double fill = kBarWidth * rate;
  if (value < maximum_) fill = std::max(0.0, fill - 50);
  if (qv::Widget* w = widget("pdlod")) {
    w->setSize(static_cast<float>(fill), w->getHeight());
    w->setPositionX(static_cast<float>(kBarWidth / 2 - fill / 2));
  }
  if (qv::Widget* w = widget("prop")) w->setPositionX(static_cast<float>(fill / 2 + 5));
  if (qv::Widget* w = widget("effectImg1")) w->setPositionX(static_cast<float>(restX1_ - kLightTravel * rate));
  if (qv::Widget* w = widget("effectImg2")) w->setPositionX(static_cast<float>(restX2_ + kLightTravel * rate));
}

// Sets the maximum before updates begin, because onUpdate's values are milliseconds measured
// against kEnterMaximum, not a step count left by a list.
void LoadingView::enterGame() {
  simTime_ = 0;
  setMaximumValue(kEnterMaximum);
  enableUpdate(true);
}

void LoadingView::onUpdate(double dt) {
  simTime_ += dt * 1000;
  // Rounds up to whole milliseconds: a total of 16.5 is shown as 17. A value past the maximum
  // hides the view without being drawn, so one long frame can end the bar early.
  double value = std::ceil(simTime_);
  if (value > kEnterMaximum) {
    enableUpdate(false);
    hide();
    return;
  }
  setValue(value);
}

// Null means either an index outside 1 to 3 or a glow not yet made.
AnimationNode* LoadingView::effect(int index) const {
  if (index < 1 || index > 3) return nullptr;
  return effects_[index - 1].get();
}

// The first call for an index creates the glow; later calls show it again and brighten it by 50.
// Without the holder widget nothing is created, and a later call can try again.
void LoadingView::addEffect(int index) {
  if (index < 1 || index > 3) return;
  if (AnimationNode* glow = effect(index)) {
    glow->setVisible(true);
    // The cap comes before the narrowing to 8 bits: 250 + 50 would otherwise wrap from 300 to 44.
    // From 100 the steps are 150, 200, 250, 255.
    glow->setOpacity(static_cast<uint8_t>(std::min(255, glow->getOpacity() + kGlowStep)));
    return;
  }
  qv::Widget* holder = widget("img2");
  if (!holder) return;
  AnimationNode* glow = NodePool::allocAnimation();
  // The slot holds its own reference, so the pointer that effect() returns stays valid until
  // removeEffect clears it.
  effects_[index - 1] = engine::RefPtr<AnimationNode>(glow);
  const GlowPlace& place = kGlowPlaces[index - 1];
  glow->setPosition(place.x, place.y);
  if (index <= 2) glow->setOpacity(kGlowOpacity);
  glow->setFlippedX(place.mirrored);
  holder->addChild(glow);

  const std::string id = std::to_string(kEffectId);
  // The set is requested by the same effect id for all three glows, which differ only in place,
  // mirroring and opacity.
  AnimationSet* set = FrameAnimationCache::getInstance()->getOrCreateAnimationSet(
      kEffectId, {"effect/" + id + "/" + id + ".csprite"}, ResourceLoader::PRIORITY_EFFECT, 1, id, {1, 9},
      kGlowFrameDelay);
  if (set) {
    FrameAnimationLoader* loader = set->getLoader();
    // A load that failed earlier is started again, so one failure does not leave later glows
    // without frames.
    if (loader->getLoadState() == FrameAnimationLoader::LOAD_FAILED) loader->reload();
    loader->addLoadedCallback([set] {
      if (AnimationData* first = set->getAnimationData(0)) first->setDelayPerUnit(kGlowFrameDelay);
    });
  }
  glow->switchTo(set);
  glow->playAnimationInSet(0, true);
}

// The node goes back to the pool while the slot still holds its reference, and the slot is emptied
// afterwards. An empty slot is skipped, so the destructor can call this for glows that were never
// made.
void LoadingView::removeEffect(int index) {
  if (index < 1 || index > 3 || !effects_[index - 1]) return;
  NodePool::free(effects_[index - 1].get());
  effects_[index - 1] = engine::RefPtr<AnimationNode>();
}

}  // namespace game
