// The pool of display nodes that render objects and screens take and give
// back. For now it hands out frame-animation nodes; a node handed out is like
// a new one (no parent, visible, opaque, unflipped, at the origin, playing
// nothing), and a node given back leaves the scene at once.
#pragma once

#include "platform/native/AnimationNode.h"

namespace NodePool {

// A frame-animation node ready to be added to a parent. The pool keeps no
// reference to it while it is handed out: the parent it is added to holds it.
AnimationNode* allocAnimation();
// Gives a node back: it stops and leaves its parent. Nothing is accepted.
void free(engine::Node* node);

}  // namespace NodePool
