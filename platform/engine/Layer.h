// Layers: a node the size of the window whose origin sits at its position
// (the anchor is ignored), able to listen to touches; a coloured layer; and a
// node that clips its children to a rectangle.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Node.h"

namespace engine {

class Layer : public Node {
 public:
  enum class TouchMode { ONE_BY_ONE, ALL_AT_ONCE };

  static Layer* create();
  bool init() override;
  const char* kindName() const override { return "Layer"; }

  // Registers (or drops) the layer's touch listener, at the layer's
  // scene-graph priority. The handlers below are called when set; a one-by-one
  // layer without onTouchBegan claims no touch.
  void setTouchEnabled(bool on);
  bool isTouchEnabled() const { return touchListener_ != nullptr; }
  void setTouchMode(TouchMode m);
  TouchMode getTouchMode() const { return touchMode_; }
  void setSwallowsTouches(bool swallow);
  bool isSwallowsTouches() const { return swallow_; }

  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;
  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;

 private:
  void registerListener();
  EventListener* touchListener_ = nullptr;
  TouchMode touchMode_ = TouchMode::ALL_AT_ONCE;
  bool swallow_ = true;
};

class LayerColor : public Layer {
 public:
  static LayerColor* create();
  static LayerColor* create(const Color4B& color);
  static LayerColor* create(const Color4B& color, float width, float height);
  bool init() override;
  const char* kindName() const override { return "LayerColor"; }
  void changeWidthAndHeight(float w, float h) { setContentSize(Size(w, h)); }
};

// Shows its children only inside the clipping region (its own coordinates).
class ClippingRectangleNode : public Node {
 public:
  static ClippingRectangleNode* create();
  static ClippingRectangleNode* create(const Rect& region);
  const char* kindName() const override { return "ClippingRectangleNode"; }
  const Rect& getClippingRegion() const { return region_; }
  void setClippingRegion(const Rect& r) { region_ = r; }
  bool isClippingEnabled() const { return enabled_; }
  void setClippingEnabled(bool on) { enabled_ = on; }

 private:
  Rect region_;
  bool enabled_ = true;
};

// Draws simple figures (debug outlines and marks); keeps them as a list.
class DrawNode : public Node {
 public:
  struct Figure {
    enum class Kind { Dot, Rect, Line, Polygon, Point } kind;
    std::vector<Vec2> points;
    float size = 0;  // radius, line width or point size
    Color4F color;
  };
  static DrawNode* create();
  const char* kindName() const override { return "DrawNode"; }
  void drawDot(const Vec2& pos, float radius, const Color4F& color);
  void drawPoint(const Vec2& pos, float pointSize, const Color4F& color);
  void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
  void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
  void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
  void drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth);
  void setLineWidth(float w) { lineWidth_ = w; }
  float getLineWidth() const { return lineWidth_; }
  void clear() { figures_.clear(); }
  const std::vector<Figure>& getFigures() const { return figures_; }

 private:
  std::vector<Figure> figures_;
  float lineWidth_ = 1;
};

}  // namespace engine
