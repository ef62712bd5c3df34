// DisplayObject: the game-side wrapper of one engine node. It names the node,
// keeps a kind name and a parent link, and is an event dispatcher of its own,
// so the root scene, its layers, sprites and skeleton animations are handled
// alike. Most operations forward to the node; failed checks raise errors with
// fixed messages that the global error handler reports.
//
// The wrapper does not own its node: the node lives by the engine's reference
// count (its parent node keeps it; retain/release hold it explicitly). The
// wrapper keeps a weak handle, so an operation on a freed node finds none.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/EventDispatcher.h"
#include "platform/engine/Action.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Node.h"
#include "platform/engine/Weak.h"

namespace core {

class DisplayObject : public EventDispatcher {
  CLIENT_CLASS(DisplayObject, EventDispatcher, "core.base.DisplayObject")

 public:
  struct Box {
    double x = 0, y = 0, width = 0, height = 0;
  };

  DisplayObject() = default;
  ~DisplayObject() override = default;

  // --- node ---
  engine::Node* node() const { return _ccnode.get(); }
  void setNode(engine::Node* n) { _ccnode = n; }

  // --- parent and child ---
  void addChild(DisplayObject& child, std::optional<int> zOrder = std::nullopt);
  void removeChild(DisplayObject& child, bool clear = true);
  void removeFromParent(bool clear = true);
  DisplayObject* getParent() const { return _parent; }
  const std::string& getName() const { return _name; }
  void setName(const std::string& name);
  const std::string& getUIType() const { return _uiType; }

  // --- forwarded to the node ---
  engine::Vec2 getPosition() const;
  double getPositionX() const;
  double getPositionY() const;
  virtual void setPosition(std::optional<double> x, std::optional<double> y);
  virtual void setPositionX(std::optional<double> x);
  virtual void setPositionY(std::optional<double> y);
  virtual void setPositionDelta(double dx, double dy);
  engine::Vec2 convertToNodeSpace(double x, double y) const;
  engine::Vec2 convertToWorldSpace(double x, double y) const;
  engine::Vec2 getAnchorPoint() const;
  void setAnchorPoint(double x, double y);
  engine::Size getContentSize() const;
  void setContentSize(const engine::Size& size);
  double getScale() const;
  double getScaleX() const;
  double getScaleY() const;
  void setScale(std::optional<double> value);
  void setScaleX(double value);
  void setScaleY(double value);
  int getOpacity() const;
  virtual void setOpacity(int value);
  virtual void setFlippedX(bool flag);
  virtual void setFlippedY(bool flag);
  double getRotation() const;
  void setRotation(double value);
  bool isVisible() const;
  void setVisible(bool value);
  engine::Color3B getColor() const;
  void setColor(const engine::Color3B& color);
  int getZOrder() const;
  void setZOrder(std::optional<int> zOrder);
  void setGZorder(double zOrder);
  engine::Action* runAction(engine::Action* action);
  void stopAction(engine::Action* action);
  void stopAllActions();
  void pauseAction();
  void resumeAction();
  size_t numberOfRunningActions() const;
  unsigned getReferenceCount() const;
  void retain();
  void release();

  // --- touch ---
  // Dispatches TouchEvent on this object when touchEnabled and the node is
  // visible; always answers touchParent.
  virtual Value touch(const Value& event);
  bool touchEnabled = false;
  Value touchParent;

  // --- native effect (numbers of Shader) ---
  void setEffect(std::optional<int> effectType = std::nullopt);

  // --- layout (parent space; sizes are content sizes) ---
  void marginLeft(double value = 0);
  void marginBottom(double value = 0);
  void marginRight(double value = 0);
  void marginTop(double value = 0);
  void marginCenter();
  void marginMiddle();
  void moveToCenter(double deltaX = 0, double deltaY = 0);
  void setWinCenter();
  void setAnchorPointInplace(double x, double y);

  // --- bounds ---
  Box getBoundingBox() const;
  Box getTouchBox() const { return getBoundingBox(); }
  virtual double getBBX() const { return 0; }
  virtual double getBBY() const { return 0; }
  virtual double getBBW() const { return 0; }
  virtual double getBBH() const { return 0; }

  void setCascadeOpacityEnabled(bool coEnabled, std::optional<bool> deep = std::nullopt);

  // --- debug figures ---
  void showBoundingBox(bool isChildNeedShow = false, double lineWidth = 1.0,
                       engine::Color4B c4b = engine::Color4B(255, 0, 0, 255));
  void unShowBoundingBox();
  void showPoint(double pointSize = 10);
  void showOrigin(double pointSize = 4);
  engine::DrawNode* boundingBoxMark() const { return boxMark_.get(); }
  engine::DrawNode* anchorMark() const { return pointMark_.get(); }
  engine::DrawNode* originMark() const { return originMark_.get(); }

  // --- hooks of derived kinds ---
  virtual void clearDetachMode(bool) {}
  virtual void addToStageCallback() {}
  virtual void removeFromStageCallback() {}
  // Forgets the parent and the node.
  virtual void clear();

  // Children tracked by kinds that keep them (the old skin panels); the base's
  // addChild does not fill it.
  std::vector<DisplayObject*> _children;

 protected:
  engine::Node& requireNode(const char* message) const;

  // Engine callbacks that reach back into the wrapper test this first: the
  // node (and its listeners) may outlive the wrapper.
  std::weak_ptr<int> lifeToken() const { return life_; }

  engine::Weak<engine::Node> _ccnode;
  std::string _name;
  std::string _uiType;
  DisplayObject* _parent = nullptr;

 private:
  engine::Weak<engine::DrawNode> boxMark_, pointMark_, originMark_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace core
