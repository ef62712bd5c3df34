/*
 * Checks a pool that makes objects through a callback, takes them back through free and hands them
 * out again. makePool ties the callbacks to a Counters value owned by the test, so the tests can
 * compare what was made, deleted and freed with the pool's own counts. Ids are drawn from the made
 * counter, which tells a reused object from a new one.
 */
#include "core/base/CollectPool.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Thing {
  int id = 0;
  bool reset = false;
};
using Ptr = std::shared_ptr<Thing>;

struct Counters {
  int made = 0, deleted = 0, freed = 0;
};

// The callbacks hold c by reference, so the Counters must outlive the pool; the tests declare it
// first for that reason.
core::CollectPool<Ptr> makePool(Counters& c, int reserve) {
  return core::CollectPool<Ptr>(
      [&c] {
        auto t = std::make_shared<Thing>();
        t->id = ++c.made;
        return t;
      },
      [&c](Ptr&) { ++c.deleted; },
      [&c](Ptr& t) {
        ++c.freed;
        t->reset = true;
      },
      reserve);
}

TEST(CollectPoolTest, ReservedObjectsServeFirst) {
  Counters c;
  auto pool = makePool(c, 3);
  EXPECT_EQ(pool.getItemNum(), 3u);
  EXPECT_EQ(pool.getFreeNum(), 3u);
  for (int i = 0; i < 3; ++i) pool.create();
  EXPECT_EQ(c.made, 3);
  EXPECT_EQ(pool.getFreeNum(), 0u);
  Ptr fourth = pool.create();
  EXPECT_EQ(c.made, 4);
  EXPECT_EQ(fourth->id, 4);
  EXPECT_EQ(pool.getItemNum(), 4u);
}

TEST(CollectPoolTest, LastFreedIsHandedOutFirst) {
  Counters c;
  auto pool = makePool(c, 0);
  Ptr a = pool.create(), b = pool.create();
  pool.free(a);
  pool.free(b);
  EXPECT_EQ(c.freed, 2);
  EXPECT_TRUE(a->reset);
  // The free list is last in, first out: b went back after a, so b comes out first and made stays
  // at 2.
  EXPECT_EQ(pool.create(), b);
  EXPECT_EQ(pool.create(), a);
  EXPECT_EQ(c.made, 2);
  // Freeing twice puts the object on the free list twice.
  pool.free(a);
  pool.free(a);
  EXPECT_EQ(pool.getFreeNum(), 2u);
}

TEST(CollectPoolTest, ClearDeletesEveryObjectEverMade) {
  Counters c;
  auto pool = makePool(c, 2);
  Ptr out = pool.create();
  pool.create();
  pool.create();  // a third, made on demand
  pool.free(out);
  std::vector<int> seen;
  pool.foreachItem([&](Ptr& t) { seen.push_back(t->id); });
  // Ids 2 and 3 are in use or free at this point, yet the walk covers both states, in order of
  // making.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  pool.clear();
  EXPECT_EQ(c.deleted, 3);
  EXPECT_EQ(pool.getItemNum(), 0u);
  EXPECT_EQ(pool.getFreeNum(), 0u);
}

TEST(CollectPoolTest, TraceMarksHandedOutObjects) {
  Counters c;
  auto pool = makePool(c, 1);
  Ptr plain = pool.create();
  EXPECT_EQ(pool.createTrace(plain), "");
  pool.free(plain);
  pool.setTrace(true);
  // The reserve of 1 went back on the free list, so this is the same object again; the trace
  // depends on the setting at the time of the hand-out.
  Ptr traced = pool.create();
  EXPECT_FALSE(pool.createTrace(traced).empty());
}

TEST(CollectPoolTest, FailingCallbackFailsTheCall) {
  // The default reserve must not call the factory, because a throw here would fall outside
  // EXPECT_THROW.
  core::CollectPool<int> pool([]() -> int { throw std::runtime_error("no more"); }, nullptr, nullptr);
  EXPECT_THROW(pool.create(), std::runtime_error);
  EXPECT_EQ(pool.getItemNum(), 0u);
}

}  // namespace
