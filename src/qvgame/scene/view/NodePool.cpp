#include "qvgame/scene/view/NodePool.h"

namespace NodePool {

AnimationNode* allocAnimation() { return AnimationNode::create(); }

void free(engine::Node* node) {
  if (!node) return;
  if (auto* anim = dynamic_cast<AnimationNode*>(node)) {
    anim->stop();
    anim->switchTo(nullptr);
  }
  node->stopAllActions();
  node->removeFromParent();
}

}  // namespace NodePool
