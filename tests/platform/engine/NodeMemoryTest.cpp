#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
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

// Nodes of sizes no other code makes, so each case has its size's blocks to
// itself.
template <std::size_t Pad>
class Padded : public Node {
  unsigned char pad_[Pad] = {};
};

std::uintptr_t addressOf(const Node* n) { return reinterpret_cast<std::uintptr_t>(n); }

// Makes nodes of one kind until one of them needs a new block: every place
// of the kind's older blocks is then taken, and the next nodes of the kind
// follow that one. The nodes made are returned (the caller frees them);
// none are when the kind is too large for the blocks.
template <class T>
std::vector<Node*> fillOlderBlocks() {
  std::vector<Node*> made;
  const std::size_t held = detail::nodeBlocksHeld();
  // No block holds more than a thousand places.
  while (detail::nodeBlocksHeld() == held && made.size() < 2000) made.push_back(new T());
  EXPECT_GT(detail::nodeBlocksHeld(), held) << "nodes of " << sizeof(T) << " bytes do not come from the blocks";
  return made;
}

// The order `n` nodes are freed in: each visits every index once.
std::vector<std::function<std::size_t(std::size_t, std::size_t)>> freeOrders() {
  return {
      [](std::size_t i, std::size_t) { return i; },                                    // as made
      [](std::size_t i, std::size_t n) { return n - 1 - i; },                          // last first
      [](std::size_t i, std::size_t n) { return (i * 1237) % n; },                     // scattered
      [](std::size_t i, std::size_t n) { return i % 2 == 0 ? i / 2 : n - 1 - i / 2; },  // both ends in turn
  };
}

TEST_F(NodeMemoryTest, FreedPlacesAreTakenAgainLowestFirst) {
  if (!detail::nodesHaveOwnBlocks()) GTEST_SKIP() << "nodes come from the heap in this build";
  using Kind = Padded<1000>;
  const std::vector<Node*> older = fillOlderBlocks<Kind>();
  // Many blocks of them.
  std::vector<Node*> nodes;
  for (int i = 0; i < 900; ++i) nodes.push_back(new Kind());
  const std::size_t held = detail::nodeBlocksHeld();
  EXPECT_GT(held, 10u);
  // Two of every three go, in an order unrelated to where they lie; every
  // block keeps some of its nodes.
  std::vector<std::uintptr_t> freed;
  std::vector<Node*> kept;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const std::size_t at = (i * 1237) % nodes.size();
    if (at % 3 == 0) {
      kept.push_back(nodes[at]);
    } else {
      freed.push_back(addressOf(nodes[at]));
      nodes[at]->release();
    }
  }
  EXPECT_EQ(detail::nodeBlocksHeld(), held);
  // New nodes take the freed places, lowest first, in the order they are
  // made, and need no block: every freed place below the last one taken is
  // taken (the last block made may have had places never used, which count
  // as free too).
  std::sort(freed.begin(), freed.end());
  std::vector<std::uintptr_t> taken;
  for (std::size_t i = 0; i < freed.size(); ++i) {
    kept.push_back(new Kind());
    taken.push_back(addressOf(kept.back()));
  }
  EXPECT_TRUE(std::is_sorted(taken.begin(), taken.end()));
  EXPECT_EQ(detail::nodeBlocksHeld(), held);
  const auto below = std::upper_bound(freed.begin(), freed.end(), taken.back());
  EXPECT_GT(below - freed.begin(), static_cast<std::ptrdiff_t>(freed.size() * 9 / 10));
  EXPECT_TRUE(std::includes(taken.begin(), taken.end(), freed.begin(), below));
  // The lowest node freed and made again takes its own place back.
  auto lowest = std::min_element(kept.begin(), kept.end(), [](Node* a, Node* b) { return addressOf(a) < addressOf(b); });
  const std::uintptr_t place = addressOf(*lowest);
  (*lowest)->release();
  *lowest = new Kind();
  EXPECT_EQ(addressOf(*lowest), place);
  for (Node* n : kept) n->release();
  for (Node* n : older) n->release();
}

class ThrowingNode : public Padded<1500> {
 public:
  ThrowingNode() { throw std::runtime_error("no node"); }
};

TEST_F(NodeMemoryTest, BlocksGoBackWhicheverOrderTheirNodesAreFreedIn) {
  if (!detail::nodesHaveOwnBlocks()) GTEST_SKIP() << "nodes come from the heap in this build";
  using Kind = Padded<1500>;
  const std::int64_t liveBefore = Ref::liveCount();
  const std::vector<Node*> older = fillOlderBlocks<Kind>();
  const std::size_t before = detail::nodeBlocksHeld();
  std::size_t peak = 0;
  for (const auto& order : freeOrders()) {
    std::vector<Node*> nodes;
    for (int i = 0; i < 700; ++i) nodes.push_back(new Kind());
    // Every round needs as many blocks as the first: all places freed
    // before are free again.
    if (peak == 0) peak = detail::nodeBlocksHeld();
    EXPECT_GT(peak, before + 10);
    EXPECT_EQ(detail::nodeBlocksHeld(), peak);
    for (std::size_t i = 0; i < nodes.size(); ++i) nodes[order(i, nodes.size())]->release();
    // One emptied block stays for the next nodes.
    EXPECT_LE(detail::nodeBlocksHeld(), before + 1);
  }
  // A node whose construction fails gives its place back.
  for (int i = 0; i < 3000; ++i) EXPECT_THROW(new ThrowingNode(), std::runtime_error);
  EXPECT_LE(detail::nodeBlocksHeld(), before + 1);
  for (Node* n : older) n->release();
  EXPECT_EQ(Ref::liveCount(), liveBefore);
}

}  // namespace
}  // namespace engine::testing
