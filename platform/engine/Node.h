// The scene-graph node. A node keeps all of its state (so tests and tools can
// read it); a renderer draws the tree through visit().
//
// Children are ordered by local z-order, then by arrival. A parent retains its
// children. A node is "running" while it is part of the running scene; its
// actions and schedules only advance while it runs. Removing a node with
// cleanup stops its actions and schedules (and those of its subtree).
#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/NodeMemory.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TreeEpoch.h"

namespace engine {

class Action;
class ActionManager;
class GLProgram;
class GLProgramState;
class Scheduler;

// A node starts a cache line: with the reference count, what a frame of
// actions changes (see the first members) lies in one line.
class alignas(64) Node : public Ref {
 public:
  static constexpr int INVALID_TAG = -1;

  static Node* create();
  // Nodes of every kind live in blocks of their own (see NodeMemory.h),
  // aligned to 64 bytes. Only the forms with the size alone: a new whose
  // constructor throws then gives the place back through the same sized
  // delete (an aligned new would look for an aligned delete without size,
  // and a class's delete without size would be chosen over the sized one).
  static void* operator new(std::size_t bytes) { return detail::allocateNodeBlock(bytes); }
  static void operator delete(void* block, std::size_t bytes) noexcept { detail::freeNodeBlock(block, bytes); }
  Node();
  ~Node() override;
  virtual bool init() { return true; }
  // Puts the node back in the state of a new node of its kind (no children,
  // actions, callbacks, name, tag, user data or shader; at the origin,
  // visible, opaque, untinted, unscaled, unrotated), then runs init() again.
  // The caller detaches it first.
  virtual void resetForReuse();

  // --- identity ---
  const std::string& getName() const { return name_; }
  // Renaming a node in a tree changes what a search by name finds there.
  void setName(const std::string& name) {
    if (parent_ && name != name_) ++treeEpochCounter;
    name_ = name;
  }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  // Kind of node for diagnostics ("Node", "Sprite", "Label" ...).
  virtual const char* kindName() const { return "Node"; }
  // One line about this node for logs and test failures.
  virtual std::string describe() const;

  // --- tree ---
  void addChild(Node* child);
  void addChild(Node* child, int localZOrder);
  void addChild(Node* child, int localZOrder, int tag);
  void addChild(Node* child, int localZOrder, const std::string& name);
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  void removeFromParent();
  void removeFromParentAndCleanup(bool cleanup);
  void removeAllChildren();
  void removeAllChildrenWithCleanup(bool cleanup);
  Node* getChildByName(const std::string& name) const;
  Node* getChildByTag(int tag) const;
  // Sorted by local z-order, then arrival.
  const std::vector<Node*>& getChildren() const;
  std::size_t getChildrenCount() const { return children_.size(); }
  Node* getParent() const { return parent_; }
  void reorderChild(Node* child, int localZOrder);
  void sortAllChildren() const;
  // The scene this node belongs to, or nullptr.
  Node* getRootNode();

  // --- geometry ---
  const Vec2& getPosition() const { return position_; }
  virtual void setPosition(const Vec2& p) { position_ = p; }
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
  // Position as a fraction of the parent's content size.
  void setNormalizedPosition(const Vec2& p);

  const Vec2& getAnchorPoint() const { return anchor_; }
  virtual void setAnchorPoint(const Vec2& a) { anchor_ = a; }
  Vec2 getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
  }
  // When set, the node's origin (not its anchor) sits at its position.
  void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

  const Size& getContentSize() const { return contentSize_; }
  virtual void setContentSize(const Size& s) { contentSize_ = s; }

  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  virtual void setScale(float s) { scaleX_ = scaleY_ = s; }
  void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
  virtual void setScaleX(float s) { scaleX_ = s; }
  virtual void setScaleY(float s) { scaleY_ = s; }

  // Degrees, clockwise.
  float getRotation() const { return rotation_; }
  virtual void setRotation(float degrees) { rotation_ = degrees; }

  AffineTransform getNodeToParentTransform() const;
  AffineTransform getParentToNodeTransform() const;
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const;
  Vec2 convertToWorldSpace(const Vec2& p) const;
  Vec2 convertToNodeSpace(const Vec2& p) const;
  // The same relative to the anchor point.
  Vec2 convertToWorldSpaceAR(const Vec2& p) const;
  Vec2 convertToNodeSpaceAR(const Vec2& p) const;
  // The content rectangle in the parent's space.
  Rect getBoundingBox() const;

  // --- appearance ---
  bool isVisible() const { return visible_; }
  virtual void setVisible(bool v) { visible_ = v; }
  // Visible itself and every ancestor visible.
  bool isVisibleInTree() const;

  std::uint8_t getOpacity() const { return realOpacity_; }
  std::uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
  virtual void setOpacity(std::uint8_t opacity);
  // Node's own setOpacity with no call through the class table, for callers
  // that know the node's class overrides neither setOpacity nor
  // updateDisplayedOpacity (running actions set opacity on every frame).
  void setOpacityAsNode(std::uint8_t opacity) {
    realOpacity_ = opacity;
    // A parent that hands nothing on counts as fully opaque, which keeps the
    // opacity as it is.
    displayedOpacity_ = takesParentOpacity()
                            ? static_cast<std::uint8_t>(opacity * parent_->displayedOpacity_ / 255)
                            : opacity;
    if (isCascadeOpacityEnabled()) cascadeOpacityToChildren();
  }
  // Neither hands its opacity on nor is handed its parent's: setOpacityAsNode()
  // then sets both opacities to the one given and touches no other node.
  bool opacityStandsAlone() const { return opacityLinks_ == 0; }
  bool isCascadeOpacityEnabled() const { return (opacityLinks_ & kHandsOpacityOn) != 0; }
  void setCascadeOpacityEnabled(bool on);
  virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);

  const Color3B& getColor() const { return realColor_; }
  const Color3B& getDisplayedColor() const { return displayedColor_; }
  virtual void setColor(const Color3B& color);
  bool isCascadeColorEnabled() const { return cascadeColor_; }
  void setCascadeColorEnabled(bool on);
  virtual void updateDisplayedColor(const Color3B& parentColor);

  int getLocalZOrder() const { return localZ_; }
  void setLocalZOrder(int z);
  float getGlobalZOrder() const { return globalZ_; }
  void setGlobalZOrder(float z) { globalZ_ = z; }
  std::uint64_t getOrderOfArrival() const { return orderOfArrival_; }

  // --- life on stage ---
  bool isRunning() const { return running_; }
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish() {}
  virtual void onExitTransitionDidStart() {}
  virtual void onExit();
  // Stops this subtree's actions and schedules.
  virtual void cleanup();
  // Pauses / resumes this node's actions and schedules.
  void pause();
  void resume();

  // --- actions ---
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  void stopAllActionsByTag(int tag);
  Action* getActionByTag(int tag) const;
  std::size_t getNumberOfRunningActions() const;

  // --- schedules ---
  // Calls update(dt) every frame (priority 0).
  void scheduleUpdate();
  void scheduleUpdateWithPriority(int priority);
  void unscheduleUpdate();
  virtual void update(float) {}
  void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
  void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat,
                float delay, const std::string& key);
  void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();

  // --- user data ---
  Ref* getUserObject() const { return userObject_.get(); }
  void setUserObject(Ref* object) { userObject_ = object; }
  void setUserValue(const std::string& key, std::any value);
  // nullptr when the key has no value.
  const std::any* getUserValue(const std::string& key) const;
  void clearUserValue(const std::string& key) { userValues_.erase(key); }

  // --- drawing ---
  // The program the node is drawn with (nullptr: the kind's default).
  GLProgramState* getGLProgramState() const;
  virtual void setGLProgramState(GLProgramState* state);
  GLProgram* getGLProgram() const;
  // Uses the program's shared state.
  void setGLProgram(GLProgram* program);

  using VisitFn = std::function<void(Node& node, const AffineTransform& nodeToWorld)>;
  // Walks the visible subtree in draw order: children with negative z, the
  // node itself, then the other children.
  void visit(const VisitFn& draw, const AffineTransform& parentToWorld = AffineTransform{});

 protected:
  void insertChild(Node* child, int z);
  void detachChild(Node* child, std::size_t index, bool cleanup);
  void updateCascadeOpacity();
  // The parent is `parent` (or none): whether it hands this node its
  // opacity follows.
  void linkParent(Node* parent);
  bool takesParentOpacity() const { return (opacityLinks_ & kTakesParentOpacity) != 0; }
  // Sets whether this node hands its opacity on, and so whether each child
  // takes it; no displayed opacity changes.
  void linkOpacityToChildren(bool on);
  // Hands this node's displayed opacity to each child.
  void cascadeOpacityToChildren();
  void updateCascadeColor();

  // What a running action changes each frame comes first, beside the
  // reference count: a frame of moves and fades reads one line of a node.
  Vec2 position_;
  Node* parent_ = nullptr;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  std::uint8_t realOpacity_ = 255, displayedOpacity_ = 255;
  // How opacity runs along the tree at this node, kept with the tree: the
  // node hands its displayed opacity on to its children (cascade opacity),
  // and it has a parent that hands it its own. A fade's step reads this one
  // byte, not the parent's line.
  static constexpr std::uint8_t kHandsOpacityOn = 1, kTakesParentOpacity = 2;
  std::uint8_t opacityLinks_ = 0;
  bool cascadeColor_ = false;

  std::string name_;
  int tag_ = INVALID_TAG;
  mutable std::vector<Node*> children_;
  mutable bool reorderDirty_ = false;

  Vec2 anchor_;
  Size contentSize_;
  bool ignoreAnchor_ = false;

  bool visible_ = true;
  Color3B realColor_, displayedColor_;
  int localZ_ = 0;
  float globalZ_ = 0;
  std::uint64_t orderOfArrival_ = 0;

  bool running_ = false;
  Scheduler* scheduler_;
  ActionManager* actionManager_;

  RefPtr<Ref> userObject_;
  RefPtr<Ref> programState_;  // a GLProgramState
  std::map<std::string, std::any> userValues_;
};

}  // namespace engine
