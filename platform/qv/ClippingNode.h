// A node that shows its children only where its stencil is drawn, or, when
// inverted, everywhere but there. The stencil is a node of its own (a drawn
// figure or a picture) placed in this node's space as if it were a child; it
// is not drawn. Pictures count by their rectangle; the alpha threshold is kept
// for back ends that test the picture's pixels. Renderers that clip by
// rectangles use the stencil's bounding box.
#pragma once

#include "platform/engine/Geometry.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"

namespace qv {

class ClippingNode : public engine::Node {
 public:
  static ClippingNode* create(engine::Node* stencil = nullptr);
  const char* kindName() const override { return "ClippingNode"; }

  void setStencil(engine::Node* stencil) { stencil_ = stencil; }
  engine::Node* getStencil() const { return stencil_.get(); }
  void setInverted(bool on) { inverted_ = on; }
  bool isInverted() const { return inverted_; }
  // 1 (the default) counts every pixel of a picture stencil.
  void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
  float getAlphaThreshold() const { return alphaThreshold_; }

  // The stencil's bounding box in this node's space (empty without a stencil).
  engine::Rect stencilBounds() const;
  // True when the stencil covers the world point.
  bool stencilContains(const engine::Vec2& worldPoint) const;
  // True when the children show at the world point.
  bool showsContentAt(const engine::Vec2& worldPoint) const {
    return inverted_ ? !stencilContains(worldPoint) : stencilContains(worldPoint);
  }

 private:
  engine::RefPtr<engine::Node> stencil_;
  bool inverted_ = false;
  float alphaThreshold_ = 1;
};

}  // namespace qv
