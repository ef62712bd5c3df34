/*
 * Recycles scene nodes through one shelf per Kind. The alloc functions take the most recently
 * shelved node or create one; free detaches a node, finds its shelf by its dynamic type, resets it
 * and keeps it while the shelf holds fewer than kMaxPooled. The inUse counts steer nothing here
 * and are for reporting.
 */
#include "qvgame/scene/view/NodePool.h"

#include <array>
#include <vector>

#include "core/base/Logging.h"

namespace NodePool {

namespace {

struct Shelf {
  std::vector<engine::RefPtr<engine::Node>> free;
  std::size_t inUse = 0;
};

std::array<Shelf, static_cast<size_t>(Kind::Count)>& shelves() {
  static std::array<Shelf, static_cast<size_t>(Kind::Count)> s;
  return s;
}

Shelf& shelf(Kind k) { return shelves()[static_cast<size_t>(k)]; }

template <class T>
T* take(Kind k) {
  Shelf& s = shelf(k);
  ++s.inUse;
  if (s.free.empty()) return T::create();
  engine::RefPtr<engine::Node> p = std::move(s.free.back());
  s.free.pop_back();
  T* n = static_cast<T*>(p.get());
  // p gives up its reference on return; this pair keeps the node alive for the caller, who has to
  // attach or retain it.
  n->retain();
  n->autorelease();
  return n;
}

// The first matching test wins, and the shelf it names must fit the cast in take. On false the
// type is not pooled and k stays unset.
bool kindOf(engine::Node* node, Kind* k) {
  if (dynamic_cast<AnimationNode*>(node))
    *k = Kind::Animation;
  else if (dynamic_cast<engine::Sprite*>(node))
    *k = Kind::Sprite;
  else if (dynamic_cast<engine::Label*>(node))
    *k = Kind::Label;
  else if (dynamic_cast<SceneNode*>(node))
    *k = Kind::Node;
  else
    return false;
  return true;
}

}  // namespace

SceneNode* allocNode() { return take<SceneNode>(Kind::Node); }
engine::Sprite* allocSprite() { return take<engine::Sprite>(Kind::Sprite); }
AnimationNode* allocAnimation() { return take<AnimationNode>(Kind::Animation); }
engine::Label* allocLabel() { return take<engine::Label>(Kind::Label); }

void free(engine::Node* node) {
  if (!node) return;
  engine::RefPtr<engine::Node> keep(node);
  node->removeFromParent();
  Kind k;
  if (!kindOf(node, &k)) {
    node->stopAllActions();
    return;
  }
  Shelf& s = shelf(k);
  // Nodes not taken from here may be freed too, and the unsigned count must not wrap below zero.
  if (s.inUse > 0) --s.inUse;
  node->resetForReuse();
  if (s.free.size() < kMaxPooled) s.free.push_back(std::move(keep));
}

std::size_t pooledCount(Kind kind) { return shelf(kind).free.size(); }
std::size_t inUseCount(Kind kind) { return shelf(kind).inUse; }

std::string outputPoolNode() {
  // Indexed by Kind, so the order must match the enum.
  static const char* names[] = {"node", "sprite", "animation", "label"};
  std::string text = "NodePool:";
  for (size_t i = 0; i < static_cast<size_t>(Kind::Count); ++i)
    text += std::string(" ") + names[i] + " " + std::to_string(shelves()[i].free.size()) + " pooled, " +
            std::to_string(shelves()[i].inUse) + " in use;";
  core::log_info(text);
  return text;
}

void purge() {
  // Nodes in use are untouched, and so is their count.
  for (auto& s : shelves()) s.free.clear();
}

}  // namespace NodePool
