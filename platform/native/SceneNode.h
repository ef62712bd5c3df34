// A container node that carries what a touch test over the scene's objects
// needs: a hit id, an object-type bit mask and a hit rectangle in the node's
// own coordinates. A parent answers the hit id of the child hit by a point.
#pragma once

#include <cstdint>

#include "platform/engine/Node.h"

class SceneNode : public engine::Node {
 public:
  static SceneNode* create();
  const char* kindName() const override { return "SceneNode"; }
  void resetForReuse() override;

  void setCheckIDAndMask(int64_t id, uint32_t mask) {
    checkId_ = id;
    mask_ = mask;
  }
  int64_t getCheckID() const { return checkId_; }
  uint32_t getCheckMask() const { return mask_; }
  void setCheckRect(float x, float y, float width, float height) { rect_ = engine::Rect(x, y, width, height); }
  const engine::Rect& getCheckRect() const { return rect_; }
  // The hit id of the visible child, marked with a type in `mask`, whose
  // rectangle holds the point (in this node's coordinates); the child drawn
  // in front wins. 0 when none.
  int64_t checkForChildren(const engine::Vec2& point, uint32_t mask) const;

 private:
  int64_t checkId_ = 0;
  uint32_t mask_ = 0;
  engine::Rect rect_;
};
