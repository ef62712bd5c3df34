// The pool of display nodes that render objects, scene layers and screens
// take and give back, so the many short-lived nodes of the scene are not made
// and freed each time. A node handed out looks and behaves like a new node of
// its kind: no parent, no children, visible, fully opaque, untinted,
// unscaled, unflipped, at the origin, with no running action, animation,
// effect or shader. A node given back leaves the scene at once.
//
// Like the engine's create(), an alloc hands out an autoreleased node: the
// caller keeps it by adding it to a parent or holding a reference. The pool
// holds no reference to a node while it is handed out.
#pragma once

#include <cstddef>
#include <string>

#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/native/AnimationNode.h"
#include "platform/native/SceneNode.h"

namespace NodePool {

enum class Kind { Node, Sprite, Animation, Label, Count };

// A plain container node that also carries a touch test's hit id, type mask
// and hit rectangle.
SceneNode* allocNode();
engine::Sprite* allocSprite();
AnimationNode* allocAnimation();
// A text label in the system font.
engine::Label* allocLabel();
// Gives a node back: it leaves its parent and is reset. Nothing for nullptr;
// a node of a kind the pool does not keep is only detached.
void free(engine::Node* node);

// Nodes of a kind waiting in the pool, and handed out and not yet given back.
std::size_t pooledCount(Kind kind);
std::size_t inUseCount(Kind kind);
// The most nodes of one kind the pool keeps; more given back are let go.
inline constexpr std::size_t kMaxPooled = 1024;
// A report on the pool, written to the log.
std::string outputPoolNode();
// Lets every pooled node go (the counts of nodes in use stay).
void purge();

}  // namespace NodePool
