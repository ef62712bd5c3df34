/*
 * Builds the bubble widget once, refits it to each new line and schedules its hiding on the
 * running scene. The widget is created apart from the object's node, so a new position is passed
 * on to both. With no overlay the widget handles stay empty and the methods skip them.
 */
#include "qvgame/scene/components/render_objects/BubbleRo.h"

#include "core/GameHost.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/qv/RichText.h"
#include "qvgame/scene/SceneOverlay.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/view/NodePool.h"

namespace scene {

namespace {
engine::Node* rootScene() {
  if (engine::Node* s = core::GameHost::current().runningScene()) return s;
  return engine::Director::getInstance()->getRunningScene();
}

float textHeight(qv::Widget* txt) {
  if (auto* rich = dynamic_cast<qv::RichText*>(txt)) return rich->getTextHeight();
  return txt->getHeight();
}
}  // namespace

BubbleRo::BubbleRo() {
  init();
  node_ = NodePool::allocNode();
  game::SceneOverlay* hud = game::SceneHooks::overlay()();
  if (!hud) return;
  if (auto made = hud->createSceneUI("sayBase")) {
    bubble_ = made.ui;
    bg_ = made.ui->getChild("bg");
    txt_ = made.ui->getChild("txt");
    if (qv::Widget* bg = bg_.get()) bg->setPositionY(kStartHeight);
  }
}

BubbleRo::~BubbleRo() {
  if (node_ || bubble_ || hide_) BubbleRo::destroy();
}

void BubbleRo::setPosition(double x, double y) {
  BaseRo::setPosition(x, y);
  if (qv::Widget* b = bubble_.get()) b->setPosition(static_cast<float>(x), static_cast<float>(y));
}

void BubbleRo::setParent(engine::Node* parent, std::optional<int>) {
  BaseRo::setParent(parent);
  if (node_) node_->setLocalZOrder(RenderObjectConsts::ZOrders::Bubble);
}

// The text goes in before the background is sized, because its height is read back afterwards: a
// text 40 high gives a background of 40 + 24 = 64.
void BubbleRo::updateContent(const std::string& content) {
  content_ = content;
  qv::Widget* txt = txt_.get();
  qv::Widget* bg = bg_.get();
  if (txt) txt->setText(content);
  if (bg && txt) bg->setSize(bg->getWidth(), textHeight(txt) + kTextMargin);
  if (qv::Widget* b = bubble_.get()) b->setVisible(true);
  engine::Node* scene = rootScene();
  if (!scene) return;
  // The delayed call captures weak handles instead of this, so it skips parts that are gone when
  // it fires.
  engine::Weak<engine::Node> node(node_.get());
  engine::Weak<qv::Widget> bubble = bubble_;
  hide_ = engine::performWithDelay(
      scene,
      [node, bubble] {
        if (engine::Node* n = node.get()) n->setVisible(false);
        if (qv::Widget* b = bubble.get()) b->setVisible(false);
      },
      kShowSeconds);
  hideHost_ = scene;
}

// The action is stopped on the scene that was given it, since a different scene may be running by
// now.
void BubbleRo::stopHide() {
  if (hide_)
    if (engine::Node* host = hideHost_.get()) host->stopAction(hide_.get());
  hide_ = nullptr;
  hideHost_.reset();
}

void BubbleRo::destroy() {
  stopHide();
  if (qv::Widget* b = bubble_.get())
    if (game::SceneOverlay* hud = game::SceneHooks::overlay()()) hud->removeSceneUI(b);
  bubble_.reset();
  bg_.reset();
  txt_.reset();
  BaseRo::destroy();
}

}  // namespace scene
