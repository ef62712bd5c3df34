#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/Node.h"
#include "platform/engine/NodeMemory.h"

namespace engine::testing {
namespace {

class NodeMemoryTest : public EngineTest {};

// A node with room of its own that it fills with one byte, to see whether
// another node ever writes over it.
class Marked : public Node {
 public:
  virtual bool intact() const = 0;
};

template <std::size_t Bytes>
class MarkedOf : public Marked {
 public:
  explicit MarkedOf(unsigned char mark) : mark_(mark) { std::memset(bytes_, mark, Bytes); }
  bool intact() const override {
    return std::all_of(bytes_, bytes_ + Bytes, [this](unsigned char b) { return b == mark_; });
  }

 private:
  unsigned char mark_;
  unsigned char bytes_[Bytes];
};

// A node of each size the blocks serve, one past the largest, and one the
// heap serves.
Marked* makeMarked(int kind, unsigned char mark) {
  switch (kind) {
    case 0: return new MarkedOf<1>(mark);
    case 1: return new MarkedOf<200>(mark);
    case 2: return new MarkedOf<900>(mark);
    case 3: return new MarkedOf<1700>(mark);
    default: return new MarkedOf<6000>(mark);
  }
}
constexpr int kKinds = 5;

TEST_F(NodeMemoryTest, NodesOfEverySizeKeepTheirOwnPlaceWhileOthersComeAndGo) {
  std::vector<Marked*> live;
  auto checkAll = [&] {
    std::vector<std::uintptr_t> at;
    for (Marked* m : live) {
      ASSERT_TRUE(m->intact());
      at.push_back(reinterpret_cast<std::uintptr_t>(m));
      EXPECT_EQ(at.back() % 64, 0u);
    }
    std::sort(at.begin(), at.end());
    EXPECT_EQ(std::adjacent_find(at.begin(), at.end()), at.end());
  };
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 1500; ++i) live.push_back(makeMarked(i % kKinds, static_cast<unsigned char>(i * 7 + round)));
    checkAll();
    // Every third node goes, scattered over every block.
    std::vector<Marked*> kept;
    for (std::size_t i = 0; i < live.size(); ++i) {
      if (i % 3 == round % 3)
        live[i]->release();
      else
        kept.push_back(live[i]);
    }
    live.swap(kept);
    checkAll();
  }
  for (Marked* m : live) m->release();
}

TEST_F(NodeMemoryTest, NewNodesTakeTheLowestFreePlacesInTheOrderTheyAreMade) {
  if (!detail::nodesHaveOwnBlocks()) GTEST_SKIP() << "nodes come from the heap in this build";
  std::vector<Node*> first;
  for (int i = 0; i < 3000; ++i) first.push_back(new Node());
  // Freed in an order unrelated to where they lie.
  for (std::size_t i = 0; i < first.size(); ++i) first[(i * 1237) % first.size()]->release();
  std::vector<std::uintptr_t> at;
  std::vector<Node*> second;
  for (int i = 0; i < 2000; ++i) {
    second.push_back(new Node());
    at.push_back(reinterpret_cast<std::uintptr_t>(second.back()));
  }
  EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
  // Side by side: the batch spans hardly more than its own size.
  EXPECT_LT(at.back() - at.front(), 2 * at.size() * sizeof(Node));
  for (Node* n : second) n->release();
}

class ThrowingNode : public Node {
 public:
  ThrowingNode() { throw std::runtime_error("no node"); }
};

TEST_F(NodeMemoryTest, BlocksGoBackOnceTheirNodesAreGoneOrNeverMade) {
  if (!detail::nodesHaveOwnBlocks()) GTEST_SKIP() << "nodes come from the heap in this build";
  const std::size_t before = detail::nodeBlocksHeld();
  std::vector<Node*> nodes;
  for (int i = 0; i < 5000; ++i) nodes.push_back(new Node());
  EXPECT_GT(detail::nodeBlocksHeld(), before + 2);
  for (Node* n : nodes) n->release();
  // One emptied block stays for the next nodes.
  EXPECT_LE(detail::nodeBlocksHeld(), before + 1);
  // A node whose construction fails gives its place back.
  for (int i = 0; i < 5000; ++i) EXPECT_THROW(new ThrowingNode(), std::runtime_error);
  EXPECT_LE(detail::nodeBlocksHeld(), before + 1);
}

}  // namespace
}  // namespace engine::testing
