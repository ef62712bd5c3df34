// A render object: one drawable piece of a scene object (body, weapon, wing,
// mount, shadow, title, bubble, effect) wrapping one node taken from the node
// pool and given back by destroy(). The base keeps a logical position, a
// fixed offset and a jump height, and places its node at
// (x + offsetX, y + offsetY + height) in its parent.
#pragma once

#include <optional>
#include <string>

#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"

namespace engine {
class Sprite;
}

namespace scene {

class ComponentsContainer;

class BaseRo {
 public:
  // A plain render object over an empty pooled node.
  static std::unique_ptr<BaseRo> create();
  BaseRo() = default;
  virtual ~BaseRo();
  BaseRo(const BaseRo&) = delete;
  BaseRo& operator=(const BaseRo&) = delete;

  // Sets every field to its default, the node to nothing.
  virtual void init();
  // Gives the node back to the pool (which detaches it) and forgets it.
  virtual void destroy();

  virtual void setPosition(double x, double y);
  std::pair<double, double> getPosition() const { return {posX_, posY_}; }
  virtual void setOffset(double x, double y);
  std::pair<double, double> getOffset() const { return {offsetX_, offsetY_}; }
  virtual void setHeight(double h);
  double getHeight() const { return height_; }
  engine::Node* getNode() const { return node_.get(); }
  engine::Node* getParent() const { return parent_; }
  // Detaches the node, then attaches it to `parent` (nothing: stays detached).
  virtual void setParent(engine::Node* parent, std::optional<int> zOrder = std::nullopt);
  virtual void setVisible(bool visible);
  virtual void setOpacity(int opacity);
  bool isVisible() const { return node_ && node_->isVisible(); }
  virtual void setScale(double sx, std::optional<double> sy = std::nullopt);
  // x scale -1 when flipX, else 1.
  virtual void setAnimationFlip(bool flipX);
  void setOwner(ComponentsContainer* owner) { owner_ = owner; }
  ComponentsContainer* getOwner() const { return owner_; }
  virtual bool hasStateAnimation() const { return false; }
  // Parts that keep their own scale and facing (the title, the bubble).
  virtual bool notFlip() const { return false; }
  bool setFlipX(bool flip);
  void setRotation(double degrees);
  virtual void setReservedForRemove(bool) {}
  // Plays an action (the model kinds); `flipX` reaches the parts that mirror an offset.
  virtual void playAnimation(int action, int dir, bool loop, std::function<void()> onEnd, bool delay, bool force,
                             std::optional<bool> flipX = std::nullopt) {
    (void)action, (void)dir, (void)loop, (void)onEnd, (void)delay, (void)force, (void)flipX;
  }
  virtual void initAnimationByAction(int action) { (void)action; }

 protected:
  void place();
  engine::RefPtr<engine::Node> node_;
  double posX_ = 0, posY_ = 0, offsetX_ = 0, offsetY_ = 0, height_ = 0;
  engine::Node* parent_ = nullptr;
  ComponentsContainer* owner_ = nullptr;
};

// One picture on a pooled sprite, loaded at once (default the round shadow
// "ui/scene/shadow.png"), centred on its position, always at the shadow's z-order.
class ShadowRo : public BaseRo {
 public:
  static constexpr const char* kDefaultImage = "ui/scene/shadow.png";
  explicit ShadowRo(const std::string& path = kDefaultImage);
  void setParent(engine::Node* parent, std::optional<int> zOrder = std::nullopt) override;
};

// A named sprite frame on a pooled sprite.
class SpriteRo : public BaseRo {
 public:
  static std::unique_ptr<SpriteRo> new_FrameName(const std::string& frameName);
  void setOpacity(int opacity) override;
};

}  // namespace scene
