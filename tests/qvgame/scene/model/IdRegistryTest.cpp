// The scene's id registry against the standard map it stands in for: the same
// answers after any mix of adds, overwrites, removals and clears, including
// ids that collide in the index and removals in the middle of a probe run.
#include "qvgame/scene/model/IdRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace {

using Reference = std::unordered_map<int64_t, std::shared_ptr<int>>;

// Holding its objects by shared_ptr or by plain pointer, a registry holds
// the reference's objects.
template <class Held>
void expectSame(const IdRegistry<int, Held>& r, const Reference& want) {
  ASSERT_EQ(r.size(), want.size());
  std::set<int64_t> walked;
  for (const auto& [id, v] : r) {
    EXPECT_TRUE(walked.insert(id).second) << "id " << id << " walked twice";
    auto it = want.find(id);
    ASSERT_NE(it, want.end()) << "id " << id << " is not held";
    EXPECT_EQ(std::to_address(v), it->second.get());
  }
  for (const auto& [id, v] : want) {
    ASSERT_EQ(r.count(id), 1u) << id;
    EXPECT_EQ(std::to_address(r.at(id)), v.get());
    EXPECT_EQ(std::to_address(r.find(id)->second), v.get());
  }
}

TEST(IdRegistryTest, AnswersAsTheStandardMapThroughAnyMixOfChanges) {
  struct Case {
    const char* what;
    int64_t base, spread, stride;
  };
  // Close ids (actors of one burst), ids far apart, ids that differ only
  // in their high bits, and ids whose hashes are all one (steps of the
  // hash multiplier's inverse), told apart only by the ids themselves.
  const Case cases[] = {{"close ids", 800000, 700, 1},
                        {"spread ids", 1, 1 << 20, 7919},
                        {"high-bit ids", 0, 64, 1LL << 40},
                        {"ids of one hash", 5, 64, int64_t(0xf1de83e19937733dull)}};
  // An index of plain pointers to the same objects goes through the same
  // changes; its erase of an id that names another object erases nothing.
  int stranger = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IdRegistry<int> r;
    IdRegistry<int, int*> index;
    Reference want;
    std::mt19937_64 rng(42);
    for (int step = 0; step < 20000; ++step) {
      const int64_t id = int64_t(uint64_t(c.base) + rng() % uint64_t(c.spread) * uint64_t(c.stride));
      switch (rng() % 5) {
        case 0:
        case 1: {
          auto v = std::make_shared<int>(step);
          r[id] = v;
          index[id] = v.get();
          want[id] = v;
          break;
        }
        case 3: {
          // Set in one walk, the object moved in.
          auto v = std::make_shared<int>(step);
          int* const raw = v.get();
          want[id] = v;
          EXPECT_EQ(r.put(id, std::move(v)), want[id]);
          EXPECT_EQ(index.put(id, raw), raw);
          break;
        }
        case 2: {
          ASSERT_EQ(index.erase(id, &stranger), 0u);
          const auto held = want.find(id);
          ASSERT_EQ(index.erase(id, held == want.end() ? nullptr : held->second.get()), want.count(id));
          ASSERT_EQ(r.erase(id), want.erase(id));
          break;
        }
        default:
          ASSERT_EQ(r.count(id), want.count(id));
          ASSERT_EQ(index.count(id), want.count(id));
      }
      if (step % 5000 == 4999) {
        expectSame(r, want);
        expectSame(index, want);
        if (step == 9999) {
          r.clear();
          index.clear();
          want.clear();
        }
      }
    }
    expectSame(r, want);
    expectSame(index, want);
  }
}

TEST(IdRegistryTest, CopiesAreIndependentAndMissesAreReported) {
  IdRegistry<int> r;
  r.reserve(4);
  for (int64_t id : {5, 6, 7}) r[id] = std::make_shared<int>(int(id));
  IdRegistry<int> copy = r;
  copy.erase(6);
  EXPECT_EQ(r.size(), 3u);
  EXPECT_EQ(copy.size(), 2u);
  EXPECT_EQ(*r.at(6), 6);
  EXPECT_EQ(copy.find(6), copy.end());
  EXPECT_EQ(copy.erase(6), 0u);
  EXPECT_THROW(copy.at(6), std::out_of_range);
  const IdRegistry<int> empty;
  EXPECT_EQ(empty.find(1), empty.end());
  EXPECT_EQ(empty.count(1), 0u);
}

// A registry copied or moved, into a fresh one or over one that holds
// others, leaves both sides working as maps of their own: each takes adds
// that grow its index, removals and lookups (a moved-from one starts empty).
TEST(IdRegistryTest, CopiedAndMovedRegistriesKeepWorkingOnBothSides) {
  enum class How { CopyMade, CopyAssigned, MoveMade, MoveAssigned };
  const How hows[] = {How::CopyMade, How::CopyAssigned, How::MoveMade, How::MoveAssigned};
  for (const How how : hows) {
    SCOPED_TRACE(int(how));
    IdRegistry<int> from;
    Reference fromWant;
    for (int64_t id = 1; id <= 40; ++id) fromWant[id] = from[id] = std::make_shared<int>(int(id));
    IdRegistry<int> to;
    Reference toWant;
    for (int64_t id = 500; id < 520; ++id) to[id] = std::make_shared<int>(int(id));
    switch (how) {
      case How::CopyMade: {
        IdRegistry<int> made(from);
        to = std::move(made);
        toWant = fromWant;
        break;
      }
      case How::CopyAssigned:
        to = from;
        toWant = fromWant;
        break;
      case How::MoveMade: {
        IdRegistry<int> made(std::move(from));
        to = made;
        toWant = fromWant;
        fromWant.clear();
        break;
      }
      case How::MoveAssigned:
        to = std::move(from);
        toWant = fromWant;
        fromWant.clear();
        break;
    }
    expectSame(from, fromWant);
    expectSame(to, toWant);
    // Enough adds on each side to grow its index past the size it had.
    for (auto [r, want, base] : {std::tuple{&from, &fromWant, int64_t(1000)}, std::tuple{&to, &toWant, int64_t(2000)}}) {
      for (int64_t id = base; id < base + 100; ++id) (*want)[id] = r->put(id, std::make_shared<int>(int(id)));
      for (int64_t id = base; id < base + 100; id += 3) ASSERT_EQ(r->erase(id), want->erase(id));
      ASSERT_EQ(r->erase(7), want->erase(7));
    }
    expectSame(from, fromWant);
    expectSame(to, toWant);
  }
}

// An object erased from the registry may be let go there and then; whatever
// its going does (a destructor that looks the other objects up) finds the
// registry whole: every other id still answers with its own object.
TEST(IdRegistryTest, AnErasedObjectGoesWithTheRegistryWhole) {
  struct Watcher;
  using Registry = IdRegistry<Watcher>;
  struct Watcher {
    int64_t id;
    const Registry* registry;
    std::vector<int64_t>* others;
    int* broken;
    ~Watcher() {
      for (int64_t o : *others)
        if (o != id) {
          auto it = registry->find(o);
          if (it == registry->end() || !it->second || it->second->id != o) ++*broken;
        }
    }
  };
  Registry r;
  std::vector<int64_t> ids;
  int broken = 0;
  for (int64_t i = 0; i < 40; ++i) {
    ids.push_back(1000 + i * 37);
    r[ids.back()] = std::make_shared<Watcher>(Watcher{ids.back(), &r, &ids, &broken});
  }
  // From the front: every erase moves the last entry into the freed place.
  while (!ids.empty()) {
    const int64_t id = ids.front();
    ids.erase(ids.begin());
    ASSERT_EQ(r.erase(id), 1u);
  }
  EXPECT_EQ(broken, 0);
  EXPECT_TRUE(r.empty());
}

// An add that found its id vacant, made its object meanwhile and puts it at
// the vacancy ends as a put of that moment would, whatever happened to the
// registry in between: nothing, other ids added (up to a rebuilt index),
// the same id added, entries removed, the registry cleared, reserved or
// walked. The reference handed back is the entry's.
TEST(IdRegistryTest, AnAddAtAVacancyFoundEarlierEndsAsAPutWhateverCameBetween) {
  struct Case {
    const char* what;
    int64_t base, spread, stride;
  };
  // Ids of one burst, and ids that differ only in their high bits: they share
  // one home slot, so every vacancy lies at the end of one long probe run.
  const Case cases[] = {{"close ids", 5000, 300, 1}, {"one home", 3, 60, 1LL << 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::mt19937_64 rng(7);
    IdRegistry<int> r;
    Reference want;
    auto randomId = [&] { return c.base + int64_t(rng() % uint64_t(c.spread)) * c.stride; };
    for (int step = 0; step < 20000; ++step) {
      const int64_t id = randomId();
      IdRegistry<int>::Vacancy place;
      ASSERT_EQ(r.vacant(id, place), want.count(id) == 0) << id;
      if (want.count(id)) {
        if (rng() % 3 == 0) {
          ASSERT_EQ(r.erase(id), 1u);
          want.erase(id);
        }
        continue;
      }
      switch (rng() % 8) {
        case 0:
        case 1:
          break;  // nothing between: the common case
        case 2:
          for (int n = int(rng() % 40); n > 0; --n) {
            const int64_t other = randomId();
            auto v = std::make_shared<int>(-step);
            r.put(other, v);
            want[other] = v;
          }
          break;
        case 3: {
          auto v = std::make_shared<int>(-1);
          r[id] = v;
          want[id] = v;
          break;
        }
        case 4:
          for (int n = int(rng() % 4); n > 0; --n) {
            const int64_t other = randomId();
            ASSERT_EQ(r.erase(other), want.erase(other));
          }
          break;
        case 5:
          if (rng() % 8 == 0) {
            r.clear();
            want.clear();
          }
          break;
        case 6:
          r.reserve(want.size() + size_t(rng() % 600));
          break;
        default: {
          IdRegistry<int>::Walk walk(r);
          int* p;
          walk.next(p);
        }
      }
      auto v = std::make_shared<int>(step);
      std::shared_ptr<int>& held = r.putVacant(place, id, v);
      want[id] = v;
      ASSERT_EQ(held, v);
      ASSERT_EQ(&held, &r.find(id)->second);
      if (step % 1000 == 999) expectSame(r, want);
    }
    expectSame(r, want);
  }
}

// A walk hands out the objects held when it began, in the registry's order,
// whatever is done to the registry between two steps (adds, overwrites,
// removals, clears, other walks, the registry itself going), and the object
// handed out last is never let go before the next step. Only weak references
// are kept outside the registry, so an object the walk failed to hold would
// be gone.
TEST(IdRegistryTest, AWalkGoesOverTheObjectsHeldWhenItBeganThroughAnyChange) {
  std::mt19937_64 rng(11);
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE(round);
    auto r = std::make_unique<IdRegistry<int>>();
    Reference want;
    auto randomId = [&] { return int64_t(1000 + rng() % 48); };
    const int filled = int(rng() % 40);
    for (int i = 0; i < filled; ++i) {
      const int64_t id = randomId();
      auto v = std::make_shared<int>(i);
      want[id] = v;
      r->put(id, std::move(v));
    }
    std::vector<std::weak_ptr<int>> walked;
    for (const auto& [id, v] : *r) walked.push_back(v);
    want.clear();  // from here the registry alone holds its objects
    for (const auto& [id, v] : *r) want[id] = nullptr;
    auto change = [&] {
      const int64_t id = randomId();
      switch (rng() % 9) {
        case 0:
        case 1:
          r->put(id, std::make_shared<int>(-1));
          want[id] = nullptr;
          break;
        case 2:
          (*r)[id] = std::make_shared<int>(-2);
          want[id] = nullptr;
          break;
        case 3:
          (void)(*r)[id];  // read through the writable lookup
          want.emplace(id, nullptr);
          break;
        case 4:
        case 5:
          ASSERT_EQ(r->erase(id), want.erase(id));
          break;
        case 6:
          if (rng() % 4 == 0) {
            r->clear();
            want.clear();
          }
          break;
        case 7: {
          // Another walk, partly or wholly.
          IdRegistry<int>::Walk other(*r);
          int* p;
          for (int n = int(rng() % 6); n > 0 && other.next(p);) --n;
          break;
        }
        default:
          if (rng() % 8 == 0) {
            r.reset();
            r = std::make_unique<IdRegistry<int>>();
            want.clear();
          }
      }
    };
    IdRegistry<int>::Walk walk(*r);
    size_t k = 0;
    for (int* got; walk.next(got); ++k) {
      ASSERT_LT(k, walked.size());
      {
        std::shared_ptr<int> expected = walked[k].lock();
        ASSERT_TRUE(expected) << "step " << k << " was let go before its turn";
        ASSERT_EQ(got, expected.get()) << "step " << k;
      }
      for (int n = int(rng() % 3); n > 0; --n) change();
      ASSERT_FALSE(walked[k].expired()) << "step " << k << " was let go while it was the one handed out";
    }
    EXPECT_EQ(k, walked.size());
    // The registry's own answers never suffered from the walk.
    ASSERT_EQ(r->size(), want.size());
    for (const auto& [id, v] : want) EXPECT_EQ(r->count(id), 1u) << id;
  }
}

}  // namespace
