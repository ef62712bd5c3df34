// The scene's object store: slots are taken lowest first whatever order the
// earlier ones were freed in, empty slabs are kept only up to the bound, a
// slot freed on another thread comes back to its owner, a scene object
// stays usable after the model that made it has let it go, and its last
// holder tears down every level of it.
#include "qvgame/scene/model/vo/ObjectStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "qvgame/scene/model/vo/PlayerVo.h"

namespace {

using vostore::SlabSet;
using vostore::Store;

std::vector<void*> takeMany(SlabSet& set, size_t n) {
  std::vector<void*> out;
  for (size_t i = 0; i < n; ++i) out.push_back(set.take());
  return out;
}

TEST(ObjectStoreTest, SlotsAreDistinctAlignedAndWholeForEverySize) {
  for (size_t bytes : {16u, 48u, 320u, 1008u, 4096u}) {
    SCOPED_TRACE(bytes);
    SlabSet set(bytes, false);
    std::vector<void*> slots = takeMany(set, 3 * set.slotsPerSlab() + 5);
    std::vector<unsigned char*> sorted;
    for (void* p : slots) {
      EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
      std::fill_n(static_cast<unsigned char*>(p), bytes, 0xAB);  // the whole slot is ours
      sorted.push_back(static_cast<unsigned char*>(p));
    }
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 1; i < sorted.size(); ++i) EXPECT_GE(size_t(sorted[i] - sorted[i - 1]), bytes);
    for (void* p : slots) set.give(p);
    EXPECT_EQ(set.emptySlabCount(), set.slabCount());
  }
}

// After a big crowd is freed in a scattered order, a small crowd is packed
// into as few slabs as it needs rather than spread over the big crowd's pages,
// and keeps to the same slots however it is freed and made again.
TEST(ObjectStoreTest, AFreshCrowdIsPackedWhateverTheFreeingOrder) {
  SlabSet set(320, false);
  const size_t perSlab = set.slotsPerSlab();
  std::vector<void*> big = takeMany(set, 20 * perSlab);
  std::shuffle(big.begin(), big.end(), std::mt19937(7));
  for (void* p : big) set.give(p);

  auto slabsOf = [&](const std::vector<void*>& slots) {
    std::set<SlabSet::Slab*> out;
    for (void* p : slots) out.insert(set.slabOf(p));
    return out.size();
  };
  std::vector<void*> small = takeMany(set, 2 * perSlab);
  EXPECT_EQ(slabsOf(small), 2u);
  std::shuffle(small.begin(), small.end(), std::mt19937(8));
  for (void* p : small) set.give(p);
  std::vector<void*> again = takeMany(set, 2 * perSlab);
  EXPECT_EQ(std::set<void*>(again.begin(), again.end()), std::set<void*>(small.begin(), small.end()));
  for (void* p : again) set.give(p);
}

// Whatever mix of takes and gives came before, a take hands out the lowest
// free slot: no slab of a lower index and no lower slot of its own slab has
// room. A slot given back to a full slab below the one taken from last, or
// the release of an emptied slab, must move where the next take looks.
TEST(ObjectStoreTest, EveryTakeIsTheLowestFreeSlotAfterAnyMix) {
  struct Mix {
    size_t slotBytes;
    int takePercent;  // the rest are gives of a slot picked at random
    unsigned seed;
  };
  for (const Mix& mix : {Mix{320, 50, 1}, Mix{320, 60, 2}, Mix{48, 55, 3}, Mix{1008, 45, 4}}) {
    SCOPED_TRACE(mix.seed);
    SlabSet set(mix.slotBytes, false);
    std::mt19937 rng(mix.seed);
    std::vector<void*> taken = takeMany(set, 12 * set.slotsPerSlab());
    std::map<SlabSet::Slab*, size_t> inUse;  // the slabs holding a taken slot: alive
    for (void* p : taken) ++inUse[set.slabOf(p)];
    for (int step = 0; step < 20000; ++step) {
      if (taken.empty() || int(rng() % 100) < mix.takePercent) {
        void* p = set.take();
        SlabSet::Slab* s = set.slabOf(p);
        const size_t bit = size_t(static_cast<unsigned char*>(p) - s->slots()) / set.slotBytes();
        ASSERT_EQ(s->freeMask & ((uint64_t(1) << bit) - 1), 0u) << "a lower slot of its slab is free";
        for (const auto& [other, count] : inUse)
          ASSERT_FALSE(other->index < s->index && other->freeMask) << "a slab of a lower index has room";
        ++inUse[s];
        taken.push_back(p);
      } else {
        const size_t i = rng() % taken.size();
        void* p = taken[i];
        taken[i] = taken.back();
        taken.pop_back();
        SlabSet::Slab* s = set.slabOf(p);
        set.give(p);
        if (--inUse[s] == 0) inUse.erase(s);
      }
    }
    for (void* p : taken) set.give(p);
    EXPECT_EQ(set.emptySlabCount(), set.slabCount());
  }
}

TEST(ObjectStoreTest, EmptySlabsAreKeptOnlyUpToTheBound) {
  SlabSet set(320, false);
  const size_t slabs = SlabSet::kKeptEmptySlabs + 10;
  std::vector<void*> all = takeMany(set, slabs * set.slotsPerSlab());
  EXPECT_EQ(set.slabCount(), slabs);
  EXPECT_EQ(set.emptySlabCount(), 0u);
  for (void* p : all) set.give(p);
  EXPECT_EQ(set.slabCount(), SlabSet::kKeptEmptySlabs);
  EXPECT_EQ(set.emptySlabCount(), SlabSet::kKeptEmptySlabs);
  // A released slab's place is taken again by the next new slab.
  std::vector<void*> refill = takeMany(set, slabs * set.slotsPerSlab());
  EXPECT_EQ(set.slabCount(), slabs);
  for (void* p : refill) set.give(p);
}

// One store per case, made here (the process-wide ones are shared by the
// whole test binary).
TEST(ObjectStoreTest, ASlotFreedOnAnotherThreadComesBackToItsOwner) {
  Store store(320);
  void* a = store.take();  // this thread becomes the owner
  void* b = store.take();
  std::thread([&] { store.give(b); }).join();
  store.takeRemoteFrees();
  store.give(a);
  // Both slots are free again: the next two takes are the same two, lowest first.
  void* c = store.take();
  void* d = store.take();
  EXPECT_EQ(std::set<void*>({a, b}), std::set<void*>({c, d}));
  EXPECT_EQ(store.owned().slabCount(), 1u);
  store.give(c);
  store.give(d);
}

TEST(ObjectStoreTest, SlotsTakenOnOtherThreadsComeFromTheLockedSlabsAndFreeAnywhere) {
  Store store(320);
  void* mine = store.take();
  std::vector<void*> theirs(200);
  auto onThreads = [](const std::function<void(int)>& work) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) threads.emplace_back(work, t);
    for (auto& th : threads) th.join();
  };
  onThreads([&](int t) {
    for (int i = t; i < 200; i += 4) theirs[size_t(i)] = store.take();
  });
  EXPECT_EQ(store.owned().slabCount(), 1u);
  EXPECT_GT(store.lockedSlabCount(), 0u);
  EXPECT_EQ(std::set<void*>(theirs.begin(), theirs.end()).size(), theirs.size());
  EXPECT_EQ(std::count(theirs.begin(), theirs.end(), mine), 0);
  onThreads([&](int t) {
    for (int i = t; i < 100; i += 4) store.give(theirs[size_t(i)]);
  });
  for (size_t i = 100; i < 200; ++i) store.give(theirs[i]);  // freed by the owner
  store.give(mine);
  EXPECT_LE(store.lockedSlabCount(), SlabSet::kKeptEmptySlabs);
}

TEST(ObjectStoreTest, ASceneObjectOutlivesEveryOtherHolder) {
  std::weak_ptr<PlayerVo> watch;
  std::shared_ptr<PlayerVo> kept;
  {
    std::vector<std::shared_ptr<PlayerVo>> crowd;
    for (int i = 0; i < 100; ++i) crowd.push_back(core::create<PlayerVo>());
    crowd[42]->name = "kept";
    kept = crowd[42];
    watch = kept;
  }
  // The crowd's other slots are taken again by a new crowd; the kept one is not.
  std::vector<std::shared_ptr<PlayerVo>> next;
  for (int i = 0; i < 100; ++i) {
    next.push_back(core::create<PlayerVo>());
    next.back()->name = "next";
    EXPECT_NE(next.back().get(), kept.get());
  }
  EXPECT_EQ(kept->name, "kept");
  kept.reset();
  EXPECT_TRUE(watch.expired());
  // Let go on another thread, the last reference frees it correctly too.
  std::shared_ptr<PlayerVo> far = next[7];
  next.clear();
  std::thread([p = std::move(far)]() mutable { p.reset(); }).join();
  EXPECT_EQ(core::create<PlayerVo>()->name, "");
}

// A class below the scene's kinds, with members of its own to let go.
struct HoldingPlayer : PlayerVo {
  std::shared_ptr<int> held;
  std::vector<std::string> names;
};

TEST(ObjectStoreTest, TheLastHolderTearsDownEveryLevelOfTheObject) {
  auto watched = std::make_shared<int>(7);
  std::weak_ptr<int> watch = watched;
  {
    std::shared_ptr<HoldingPlayer> p = core::create<HoldingPlayer>();
    p->held = std::move(watched);
    p->names.assign(3, std::string(64, 'x'));  // heap texts: a leak shows under the sanitizer
    p->name = std::string(64, 'n');
    // Held through its base, as the registries hold it.
    std::shared_ptr<ObjectVo> asBase = p;
    p.reset();
    EXPECT_FALSE(watch.expired());
  }
  // Its own level's members went with it, not only the base levels'.
  EXPECT_TRUE(watch.expired());
}

}  // namespace
