// The base of every widget. A widget is an engine node that keeps all of its
// state (text, picture, parameters, switches), so headless runs and tests read
// it and a desktop back end draws it.
//
// Geometry: a widget's position is where its anchor point sits in its
// parent's space (origin bottom left); the anchor defaults to the centre.
// Lookup: getChild(name) finds a descendant at any depth (nearest first);
// getChildByPath("panel/btnOk") walks names level by level, each step at any
// depth below the last.
// Life: made by create functions (autoreleased, count 1), retained by their
// parent. destroy() raises "Destroy" on the subtree and detaches it; a widget
// freed without destroy() raises "Destroy" as it goes, when only its base
// part (name, parameters) can still be read.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/Weak.h"
#include "platform/qv/Actions.h"
#include "platform/qv/ColourValue.h"
#include "platform/qv/NameTable.h"
#include "platform/qv/WidgetEvents.h"

namespace qv {

class Widget : public engine::Node {
 public:
  static Widget* create(const std::string& name = "");
  Widget();
  ~Widget() override;

  // --- kind and identity ---
  // The kind name of skins ("Widget", "Button", "ListView" ...).
  virtual const char* getTypeName() const { return "Widget"; }
  const char* kindName() const override { return getTypeName(); }
  std::string describe() const override;
  // The names from the root widget (or the topmost ancestor widget) down to
  // this one, joined by "/".
  std::string getPath() const;

  // --- tree ---
  Widget* getParentWidget() const;
  // A descendant by name at any depth, nearest level first; nullptr if none.
  Widget* getChild(const std::string& name) const;
  // Names separated by "/", each found at any depth below the previous one.
  Widget* getChildByPath(const std::string& path) const;
  // Direct children that are widgets, in draw order.
  std::vector<Widget*> getChildWidgets() const;
  Widget* getChildAtIndex(size_t index) const;
  void addChildWidget(Widget* child) { addChild(child, child->getLocalZOrder()); }
  // Makes a widget of a kind, adds it as a child and returns it.
  Widget* createChild(const std::string& name, const std::string& kind);

  // A deep copy of this widget and its subtree: properties, parameters,
  // texts and pictures, not subscriptions or running actions.
  Widget* clone(const std::string& newName) const;
  // Raises "Destroy" on the subtree (children first), stops its actions and
  // detaches it from its parent.
  void destroy();
  bool isDestroyed() const { return destroyed_; }
  // Takes a detached subtree destroyed with its old parent back into use
  // (pooled widgets): clears the destroyed marks, so it can be found, raise
  // events and be destroyed again. Subscriptions and actions stay gone.
  void reviveTree();

  // --- geometry ---
  void setSize(float width, float height) { setContentSize(engine::Size(width, height)); }
  engine::Size getSize() const { return getContentSize(); }
  float getWidth() const { return getContentSize().width; }
  float getHeight() const { return getContentSize().height; }
  // The widget's rectangle in world space (axis-aligned).
  engine::Rect getWorldRect() const;
  // True when the world point lies inside the widget.
  bool hitTest(const engine::Vec2& worldPoint) const;
  engine::Vec2 getWorldCenter() const;
  // Sizes the widget to the screen, its bottom-left corner at its parent's origin.
  void adapScreenSize();

  // --- appearance ---
  void setOrder(int order) { setLocalZOrder(order); }
  int getOrder() const { return getLocalZOrder(); }
  // Opacity from 0 to 1.
  void setAlpha(float alpha);
  float getAlpha() const { return alpha_; }
  void setColour(const ColourValue& colour);
  ColourValue getColour() const { return colour_; }
  void setMaskColour(const ColourValue& colour) { maskColour_ = colour; }
  ColourValue getMaskColour() const { return maskColour_; }
  void setMaskEnabled(bool on) { maskEnabled_ = on; }
  bool isMaskEnabled() const { return maskEnabled_; }
  void setClippingEnabled(bool on) { clipping_ = on; }
  bool isClippingEnabled() const { return clipping_; }

  // --- switches ---
  // A disabled widget takes touches without raising events.
  void setEnabled(bool enabled, bool recursive = false);
  bool isEnabled() const { return enabled_; }
  void setGrey(bool grey, bool recursive = false);
  bool isGrey() const { return grey_; }
  void setTouchEnabled(bool on) { touchEnabled_ = on; }
  bool isTouchEnabled() const { return touchEnabled_; }

  // --- content every kind may carry ---
  virtual void setText(const std::string& text);
  virtual const std::string& getText() const { return text_; }
  // The picture by name; empty for none.
  virtual void setPicture(const std::string& picture);
  const std::string& getPicture() const { return picture_; }
  // Sizes the widget to its picture when the picture's size is known.
  void sizeToPicture();
  // 0 for kinds without text.
  virtual int getFontSize() const { return 0; }
  virtual void setFontSize(int size) { (void)size; }
  void setTextColour(const ColourValue& c) { textColour_ = c; }
  ColourValue getTextColour() const { return textColour_; }
  // "left", "center" or "right".
  void setTextAlign(const std::string& align) { textAlign_ = align; }
  const std::string& getTextAlign() const { return textAlign_; }

  // --- parameters: integers and texts by name, kept on the widget ---
  void setIntParam(const std::string& name, long long value);
  // 0 when unset; a text parameter reads as its leading number.
  long long getIntParam(const std::string& name) const;
  void setStringParam(const std::string& name, const std::string& value);
  // Empty when unset; an integer parameter reads as its digits.
  std::string getStringParam(const std::string& name) const;
  bool hasParam(const std::string& name) const { return params_.count(name) != 0; }
  void removeParam(const std::string& name) { params_.erase(name); }

  // --- events ---
  EventConnection subscribeEvent(const std::string& name, EventHandler handler);
  // Raises the event with `args` (its name and sender filled in) on this
  // widget's handlers, then on the global event set as "Widget/<name>".
  void fireEvent(const std::string& name, EventArgs args = {});
  bool hasHandlers(const std::string& name) const { return slots_.has(name); }
  int handlerCount(const std::string& name) const { return slots_.count(name); }

  // --- timed actions (stepped by the widget manager) ---
  ActionPtr runAction(ActionPtr action);
  using engine::Node::runAction;
  void stopAllActions();
  void stopActionByTag(int tag);
  ActionPtr getActionByTag(int tag) const;
  size_t getNumberOfRunningWidgetActions() const { return actions_.size(); }
  // Advances this widget's actions by dt seconds.
  void stepActions(float dt);

  // --- touch (the widget manager routes touches here) ---
  virtual void onTouchBegan(const EventArgs& touch);
  virtual void onTouchMoved(const EventArgs& touch, bool inside);
  virtual void onTouchEnded(const EventArgs& touch, bool inside);
  virtual void onTouchCancelled(const EventArgs& touch);
  // Scroll containers take over a touch that drags far enough.
  virtual bool isScrollContainer() const { return false; }
  // Kinds that follow a finger past their edges (scroll views, sliders),
  // and widgets set to (drag sources), get every move and never "TouchLeaved".
  virtual bool tracksTouchOutside() const { return tracksOutside_ || isScrollContainer(); }
  void setTracksTouchOutside(bool on) { tracksOutside_ = on; }
  // A drag handed over from a child (world points).
  virtual void scrollDragBegin(const engine::Vec2& point) { (void)point; }
  virtual void scrollDragMove(const engine::Vec2& point) { (void)point; }
  virtual void scrollDragEnd(const engine::Vec2& point) { (void)point; }
  // A finger came down on a child: animated scrolling stops where it is;
  // when it lifts without dragging, the view settles (paged views snap).
  virtual void scrollHold() {}
  virtual void scrollSettle() {}

  // --- frame update, for kinds that animate themselves ---
  virtual void updateWidget(float dt) { (void)dt; }
  // True while updateWidget has work (an animation or a scroll running).
  virtual bool needsFrameUpdates() const { return false; }

  // --- skin ---
  // Applies one skin property; false when the kind does not know it.
  virtual bool applyProperty(const std::string& key, const nlohmann::json& value);
  // Called once the whole skin tree is built (templates are looked up here).
  virtual void onSkinLoaded() {}

  void cleanup() override;

 protected:
  // A new widget of the same kind (for clone), with this one's own state.
  virtual Widget* makeEmptyCopy() const;
  virtual void copyStateFrom(const Widget& other);
  // Adds copies of this widget's children to `copy` (kinds with inner parts
  // of their own copy only what the skin gave them).
  virtual void cloneChildrenInto(Widget* copy) const;
  // Called for the nodes added or removed below: lookups are cached.
  void invalidateLookups() const;

  struct Param {
    bool isInt = false;
    long long intValue = 0;
    std::string text;
  };

  std::string text_;
  std::string picture_;
  ColourValue textColour_;
  std::string textAlign_ = "left";
  float alpha_ = 1.0f;
  ColourValue colour_;
  ColourValue maskColour_ = ColourValue::ZERO;
  bool maskEnabled_ = false;
  bool clipping_ = false;
  bool enabled_ = true;
  bool grey_ = false;
  bool touchEnabled_ = false;
  bool tracksOutside_ = false;
  bool destroyed_ = false;
  bool destroyFired_ = false;
  std::map<std::string, Param> params_;
  EventSlots slots_;
  std::vector<ActionPtr> actions_;
  // What getChild found, with the trees' epoch it was found at: while no
  // tree has changed since, the widget is where it was found.
  struct Found {
    engine::Weak<Widget> widget;
    Widget* raw = nullptr;  // the same, read only while the trees are unchanged
    std::uint64_t epoch = 0;
  };
  mutable NameTable<Found> lookupCache_;

 private:
  void fireDestroyTree();
};

// Sets a widget's name (nodes keep their names in the engine node).
inline Widget* named(Widget* w, const std::string& name) {
  if (w) w->setName(name);
  return w;
}

}  // namespace qv
