// The root of a node tree that the director runs. Its origin sits at the
// bottom left of the screen and its content size is the window size.
#pragma once

#include "platform/engine/Node.h"

namespace engine {

class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;
  const char* kindName() const override { return "Scene"; }
};

}  // namespace engine
