// Layers of the root scene. A Layer's position is split into a logical
// position (the camera's) and an offset (a screen shake's); its engine node
// always stands at their sum. A MultipleTouchLayer reports the touches of
// several fingers at once as MultiTouchEvent on itself.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/base/DisplayObject.h"

namespace core {

class Layer : public DisplayObject {
  CLIENT_CLASS(Layer, DisplayObject, "core.base.Layer")

 public:
  static constexpr const char* UI_LAYER_TYPE = "Layer";
  static constexpr bool isLayer = true;

  void ctor(const std::string& name = "");

  engine::Layer* getNode() const { return dynamic_cast<engine::Layer*>(node()); }

  struct Point {
    double x = 0, y = 0;
  };
  Point getPosition() const { return {_posX, _posY}; }
  double getPositionX() const { return _posX; }
  double getPositionY() const { return _posY; }
  // These setters check no argument (absent counts as 0).
  void setPosition(std::optional<double> x, std::optional<double> y) override;
  void setPositionX(std::optional<double> x) override;
  void setPositionY(std::optional<double> y) override;
  void setPositionDelta(double dx, double dy) override;

  Point getOffset() const { return {_offsetX, _offsetY}; }
  double getOffsetX() const { return _offsetX; }
  double getOffsetY() const { return _offsetY; }
  void setOffset(double x, double y);
  void setOffsetX(double x);
  void setOffsetY(double y);

 private:
  void place();
  double _posX = 0, _posY = 0, _offsetX = 0, _offsetY = 0;
};

class MultipleTouchLayer : public DisplayObject {
  CLIENT_CLASS(MultipleTouchLayer, DisplayObject, "core.base.MultipleTouchLayer")

 public:
  static constexpr const char* UI_LAYER_TYPE = "MultipleTouchLayer";
  static constexpr bool isLayer = true;
  static constexpr bool isClickThrough = false;

  struct TouchRecord {
    int id = 0;
    double x = 0, y = 0;
    EventId etype = kNoEvent;
    bool hasBegan = false;
    double beganX = 0, beganY = 0;
  };
  // One touch of a batch: location and the engine's touch id.
  struct Triple {
    double x, y;
    int id;
  };

  void ctor(const std::string& name = "");
  // Creates the layer node with a handler for whole batches of touches.
  void init();
  // Alternative set-up: single touches passed to touch() one phase at a time.
  void init2();

  // One batch of one phase (Event::Touch_began ... Touch_cancelled).
  void onBatch(EventId phase, const std::vector<Triple>& touches);

  std::map<int, TouchRecord> multiTouches;
  int multiCount = 0;

 private:
  static Value recordValue(const TouchRecord& r);
};

}  // namespace core
