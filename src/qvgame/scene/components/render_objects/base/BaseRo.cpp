/*
 * Each render object drives one node from NodePool. create() and the subclass constructors run
 * init() first and take the node afterwards, because init() clears node_. The position setters
 * store their numbers and place() turns them into a node position. Without a node the numbers are
 * still stored but nothing is drawn. destroy() gives the node back, and the destructor calls it if
 * that has not happened yet.
 */
#include "qvgame/scene/components/render_objects/base/BaseRo.h"

#include "platform/engine/Sprite.h"
#include "platform/engine/TextureCache.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/view/NodePool.h"

namespace scene {

std::unique_ptr<BaseRo> BaseRo::create() {
  auto ro = std::make_unique<BaseRo>();
  ro->init();
  ro->node_ = NodePool::allocNode();
  return ro;
}

BaseRo::~BaseRo() {
  // A render object dropped without destroy() still gives its node back.
  if (node_) BaseRo::destroy();
}

void BaseRo::init() {
  node_ = nullptr;
  posX_ = posY_ = offsetX_ = offsetY_ = height_ = 0;
  parent_ = nullptr;
  owner_ = nullptr;
}

void BaseRo::destroy() {
  if (!node_) return;
  // The local reference keeps the node alive until the pool has it, while node_ is already empty.
  engine::RefPtr<engine::Node> n = std::move(node_);
  node_ = nullptr;
  NodePool::free(n.get());
  parent_ = nullptr;
}

void BaseRo::place() {
  if (node_)
    node_->setPosition(static_cast<float>(posX_ + offsetX_), static_cast<float>(posY_ + offsetY_ + height_));
}

void BaseRo::setPosition(double x, double y) {
  posX_ = x;
  posY_ = y;
  place();
}

void BaseRo::setOffset(double x, double y) {
  offsetX_ = x;
  offsetY_ = y;
  // The qualified call places the node without running a subclass's setPosition().
  BaseRo::setPosition(posX_, posY_);
}

void BaseRo::setHeight(double h) {
  height_ = h;
  place();
}

void BaseRo::setParent(engine::Node* parent, std::optional<int> zOrder) {
  if (node_ && node_->getParent()) node_->removeFromParent();
  parent_ = parent;
  if (parent && node_) {
    if (zOrder)
      parent->addChild(node_.get(), *zOrder);
    else
      parent->addChild(node_.get());
  }
}

void BaseRo::setVisible(bool visible) {
  if (node_) node_->setVisible(visible);
}

void BaseRo::setOpacity(int opacity) {
  if (node_) node_->setOpacity(static_cast<std::uint8_t>(opacity));
}

void BaseRo::setScale(double sx, std::optional<double>) {
  if (node_) node_->setScale(static_cast<float>(sx));
}

void BaseRo::setAnimationFlip(bool flipX) {
  if (node_) node_->setScaleX(flipX ? -1.0f : 1.0f);
}

bool BaseRo::setFlipX(bool flip) {
  auto* s = dynamic_cast<engine::Sprite*>(node_.get());
  // The cast also yields null for a missing node, so false covers both a destroyed object and a
  // node that is not a sprite.
  if (!s) return false;
  s->setFlippedX(flip);
  return true;
}

void BaseRo::setRotation(double degrees) {
  if (node_) node_->setRotation(static_cast<float>(degrees));
}

ShadowRo::ShadowRo(const std::string& path) {
  init();
  engine::Sprite* s = NodePool::allocSprite();
  node_ = s;
  auto* cache = engine::TextureCache::getInstance();
  engine::Texture2D* t = cache->getTextureForKey(path);
  if (!t) t = cache->addImage(path);
  // A picture that cannot be loaded leaves the sprite without this texture, and the object still
  // works.
  if (t) {
    s->setTexture(t);
    s->setTextureRect(engine::Rect(engine::Vec2(), t->getContentSize()));
  }
  s->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
}

void ShadowRo::setParent(engine::Node* parent, std::optional<int>) {
  // The caller's order is dropped, and the shadow's fixed order is set after attaching.
  BaseRo::setParent(parent);
  if (node_) node_->setLocalZOrder(RenderObjectConsts::ZOrders::Shadow);
}

std::unique_ptr<SpriteRo> SpriteRo::new_FrameName(const std::string& frameName) {
  auto ro = std::make_unique<SpriteRo>();
  ro->init();
  engine::Sprite* s = NodePool::allocSprite();
  ro->node_ = s;
  s->setSpriteFrame(frameName);
  return ro;
}

void SpriteRo::setOpacity(int opacity) {
  if (node_) node_->setOpacity(static_cast<std::uint8_t>(opacity));
}

}  // namespace scene
