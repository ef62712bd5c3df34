#include "core/base/Class.h"

#include "core/base/ObjectPieces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using core::create;

struct Root : core::Object {
  CLIENT_CLASS(Root, core::Object, "test.Root")
 public:
  std::vector<std::string> log;
  std::string seen;  // what the root hook saw of an overridable operation
  void ctor(int x) {
    log.push_back("root" + std::to_string(x));
    seen = name();
  }
  void dtor() { log.push_back("~root"); }
  virtual std::string name() const { return "root"; }
  static void declareClassValues(core::ClassValues& v) {
    v.set("UI_FILENAME", "root.ui");
    v.set("TITLE_NAME", "根");
  }
};

struct Middle : Root {
  CLIENT_CLASS(Middle, Root, "test.Middle")
 public:
  void ctor() { log.push_back("middle"); }
  void dtor() { log.push_back("~middle"); }
};

struct Leaf : Middle {
  CLIENT_CLASS(Leaf, Middle, "test.Leaf")
 public:
  int value = 0;
  void ctor(int x) {
    value = x;
    log.push_back("leaf" + std::to_string(x));
  }
  void dtor() { log.push_back("~leaf"); }
  std::string name() const override { return "leaf"; }
  static void declareClassValues(core::ClassValues& v) {
    v.set("TITLE_NAME", "叶");
    v.setTyped("EVENT_BINDINGS", std::vector<std::string>{"btnClose", "Clicked"});
  }
};

// No hooks of its own: neither the base's ctor nor its dtor is taken over.
struct Bare : Root {
  CLIENT_CLASS(Bare, Root, "test.Bare")
};

// Calls its base hook explicitly as well.
struct Twice : Root {
  CLIENT_CLASS(Twice, Root, "test.Twice")
 public:
  void ctor(int x) { Root::ctor(x + 100); }
};

struct Unrelated : core::Object {
  CLIENT_CLASS(Unrelated, core::Object, "test.Unrelated")
};

TEST(ClassSystem, HooksRunRootFirstAndDestroyRunsLeafFirst) {
  auto leaf = create<Leaf>(7);
  EXPECT_EQ(leaf->log, (std::vector<std::string>{"root7", "middle", "leaf7"}));
  EXPECT_EQ(leaf->value, 7);
  EXPECT_FALSE(leaf->isDestroyed());
  leaf->log.clear();
  leaf->destroy();
  EXPECT_EQ(leaf->log, (std::vector<std::string>{"~leaf", "~middle", "~root"}));
  EXPECT_TRUE(leaf->isDestroyed());
  // No guard: a second destroy runs every hook again.
  leaf->destroy();
  EXPECT_EQ(leaf->log.size(), 6u);
}

TEST(ClassSystem, BaseHookAlreadyReachesTheMostDerivedOverride) {
  EXPECT_EQ(create<Leaf>(1)->seen, "leaf");
  EXPECT_EQ(create<Middle>(1)->seen, "root");
}

TEST(ClassSystem, ClassWithoutOwnHooksRunsOnlyTheBaseOnesOnce) {
  auto bare = create<Bare>(3);
  EXPECT_EQ(bare->log, (std::vector<std::string>{"root3"}));
  bare->destroy();
  EXPECT_EQ(bare->log, (std::vector<std::string>{"root3", "~root"}));
}

TEST(ClassSystem, ExplicitBaseHookCallRunsTheBaseHookTwice) {
  auto t = create<Twice>(1);
  EXPECT_EQ(t->log, (std::vector<std::string>{"root1", "root101"}));
}

// A chain whose hooks skip levels: no hook at its root, a virtual one in the
// middle that the leaf overrides, a level without one between them.
struct Hookless : core::Object {
  CLIENT_CLASS(Hookless, core::Object, "test.Hookless")
 public:
  std::vector<std::string> log;
};

struct Hooked : Hookless {
  CLIENT_CLASS(Hooked, Hookless, "test.Hooked")
 public:
  virtual void dtor() { log.push_back("~hooked"); }
};

struct Plain : Hooked {
  CLIENT_CLASS(Plain, Hooked, "test.Plain")
};

struct Overrider : Plain {
  CLIENT_CLASS(Overrider, Plain, "test.Overrider")
 public:
  bool fail = false;
  void dtor() override {
    log.push_back("~overrider");
    if (fail) throw std::runtime_error("hook failed");
  }
};

// Each class's own hook runs once, most-derived first, whichever levels
// have none and whether a hook is virtual; a failing hook stops the rest
// and leaves the instance unmarked.
TEST(ClassSystem, DestroyRunsEveryOwnHookOnceWhereverTheChainHasThem) {
  struct Case {
    std::shared_ptr<Hookless> obj;
    std::vector<std::string> expected;
  } cases[] = {{create<Hookless>(), {}},
               {create<Hooked>(), {"~hooked"}},
               {create<Plain>(), {"~hooked"}},
               {create<Overrider>(), {"~overrider", "~hooked"}}};
  for (Case& c : cases) {
    c.obj->destroy();
    EXPECT_EQ(c.obj->log, c.expected) << c.obj->classInfo().name;
    EXPECT_TRUE(c.obj->isDestroyed()) << c.obj->classInfo().name;
  }
  auto failing = create<Overrider>();
  failing->fail = true;
  EXPECT_THROW(failing->destroy(), std::runtime_error);
  EXPECT_EQ(failing->log, (std::vector<std::string>{"~overrider"}));
  EXPECT_FALSE(failing->isDestroyed());
}

TEST(ClassSystem, IsKindOfWalksByClassName) {
  auto leaf = create<Leaf>(0);
  struct Case {
    const char* name;
    bool expected;
  } cases[] = {{"test.Leaf", true}, {"test.Middle", true}, {"test.Root", true},
               {"test.Unrelated", false}, {"test.Bare", false}, {"", false}};
  for (const auto& c : cases) EXPECT_EQ(core::iskindof(leaf.get(), c.name), c.expected) << c.name;
  EXPECT_FALSE(core::iskindof(create<Root>(0).get(), "test.Leaf"));
  EXPECT_FALSE(core::iskindof(static_cast<core::Object*>(nullptr), "test.Root"));
}

TEST(ClassSystem, ClassValuesAreOwnOrInheritedNearestFirst) {
  const core::ClassInfo& leaf = Leaf::staticClass();
  const core::ClassInfo& middle = Middle::staticClass();
  // Declared only on the root: read through the chain it is the root's, the class's own is nothing.
  EXPECT_EQ(core::classValue(middle, "UI_FILENAME"), core::Value("root.ui"));
  EXPECT_TRUE(core::ownClassValue(middle, "UI_FILENAME").isNil());
  EXPECT_TRUE(core::ownClassValue(leaf, "UI_FILENAME").isNil());
  // The nearest declaration wins.
  EXPECT_EQ(core::classValue(leaf, "TITLE_NAME"), core::Value("叶"));
  EXPECT_EQ(core::ownClassValue(leaf, "TITLE_NAME"), core::Value("叶"));
  EXPECT_EQ(core::classValue(middle, "TITLE_NAME"), core::Value("根"));
  EXPECT_TRUE(core::classValue(leaf, "PAGECONFIG").isNil());
  // Typed values follow the same own-or-nearest rule.
  using Bindings = std::vector<std::string>;
  ASSERT_NE(core::ownClassTyped<Bindings>(leaf, "EVENT_BINDINGS"), nullptr);
  EXPECT_EQ(core::ownClassTyped<Bindings>(leaf, "EVENT_BINDINGS")->at(0), "btnClose");
  EXPECT_EQ(core::ownClassTyped<int>(leaf, "EVENT_BINDINGS"), nullptr);
  EXPECT_EQ(core::classTyped<Bindings>(middle, "EVENT_BINDINGS"), nullptr);
  // An instance reports its most-derived class.
  auto obj = create<Leaf>(0);
  core::Object& asBase = *obj;
  EXPECT_EQ(&asBase.classInfo(), &leaf);
  EXPECT_EQ(leaf.super, &middle);
  EXPECT_EQ(Root::staticClass().super, nullptr);
}

TEST(ClassSystem, InstancesAreValueObjects) {
  auto leaf = create<Leaf>(2);
  core::Value v(leaf);
  ASSERT_TRUE(v.isObject());
  EXPECT_EQ(v.as<Leaf>().get(), leaf.get());
}

// Counts its C++ destructions, so that a test sees when the instance goes.
struct Counted : core::Object {
  CLIENT_CLASS(Counted, core::Object, "test.Counted")
 public:
  static int& gone() {
    static int n = 0;
    return n;
  }
  ~Counted() override { ++gone(); }
  void ctor(bool fail = false) {
    if (fail) throw std::runtime_error("refused");
  }
};

struct SelfShared : core::Object, std::enable_shared_from_this<SelfShared> {
  CLIENT_CLASS(SelfShared, core::Object, "test.SelfShared")
 public:
  void ctor() {}
};

TEST(ClassSystem, AnInstanceGoesWithItsLastOwnerWhateverWeakReferencesRemain) {
  Counted::gone() = 0;
  auto obj = create<Counted>();
  std::weak_ptr<Counted> weak = obj;
  std::weak_ptr<core::Object> weakBase = obj;
  std::shared_ptr<core::Object> asBase = obj;
  obj.reset();
  EXPECT_EQ(Counted::gone(), 0);
  EXPECT_FALSE(weak.expired());
  asBase.reset();
  // The C++ object is gone at once; the weak references only see it expired.
  EXPECT_EQ(Counted::gone(), 1);
  EXPECT_TRUE(weak.expired());
  EXPECT_TRUE(weakBase.expired());
  EXPECT_EQ(weak.lock(), nullptr);

  // Held by a value alone, it lives as long as the value.
  core::Value v(create<Counted>());
  std::weak_ptr<Counted> viaValue = v.as<Counted>();
  EXPECT_FALSE(viaValue.expired());
  v = core::Value();
  EXPECT_TRUE(viaValue.expired());
  EXPECT_EQ(Counted::gone(), 2);
}

TEST(ClassSystem, AConstructionHookThatThrowsLeavesNoInstance) {
  Counted::gone() = 0;
  EXPECT_THROW(create<Counted>(true), std::runtime_error);
  EXPECT_EQ(Counted::gone(), 1);
  auto ok = create<Counted>(false);
  EXPECT_EQ(Counted::gone(), 1);
}

TEST(ClassSystem, AnInstanceCanHandOutReferencesToItself) {
  auto obj = create<SelfShared>();
  std::shared_ptr<SelfShared> again = obj->shared_from_this();
  EXPECT_EQ(again.get(), obj.get());
  EXPECT_EQ(obj.use_count(), 2);
  EXPECT_TRUE(core::iskindof(again.get(), "test.SelfShared"));
}

// Instances of several sizes, stamped over their whole body.
template <size_t N>
struct Sized : core::Object {
  CLIENT_CLASS(Sized, core::Object, "test.Sized")
 public:
  unsigned char body[N];
  void ctor(uint8_t stamp) { std::memset(body, stamp, N); }
  bool intact(uint8_t stamp) const {
    for (unsigned char b : body)
      if (b != stamp) return false;
    return true;
  }
};

struct Live {
  std::shared_ptr<core::Object> obj;
  std::weak_ptr<core::Object> weak;  // some outlive their instance
  const unsigned char* body = nullptr;
  size_t size = 0;
  uint8_t stamp = 0;
};

template <size_t N>
Live makeSized(uint8_t stamp) {
  auto o = create<Sized<N>>(stamp);
  Live l;
  l.body = o->body;
  l.size = N;
  l.stamp = stamp;
  l.obj = o;
  return l;
}

bool bodyIntact(const Live& l) {
  for (size_t i = 0; i < l.size; ++i)
    if (l.body[i] != l.stamp) return false;
  return true;
}

TEST(ClassSystem, InstancesMadeAndDroppedAtRandomNeverShareTheirMemory) {
  std::mt19937 rng(40);
  std::map<int, Live> live;  // the plain model: what must still be there, untouched
  std::vector<std::weak_ptr<core::Object>> expiredOnes;
  int next = 0;
  Live (*makers[])(uint8_t) = {&makeSized<1>, &makeSized<24>, &makeSized<200>, &makeSized<700>,
                                &makeSized<1000>, &makeSized<2040>, &makeSized<5000>};
  for (int step = 0; step < 4000; ++step) {
    const int op = int(rng() % 10);
    if (op < 5 || live.empty()) {
      Live l = makers[rng() % std::size(makers)](uint8_t(1 + rng() % 250));
      if (rng() % 4 == 0) l.weak = l.obj;
      live[next++] = std::move(l);
    } else if (op < 9) {
      auto it = std::next(live.begin(), long(rng() % live.size()));
      if (it->second.weak.lock()) expiredOnes.push_back(it->second.weak);
      live.erase(it);
    } else {
      // A batch dropped at once, as a map change drops its crowd.
      for (int n = 0; n < 30 && !live.empty(); ++n) live.erase(std::prev(live.end()));
    }
    if (step % 50 == 0 || step == 3999) {
      std::vector<std::pair<uintptr_t, uintptr_t>> spans;
      for (const auto& [id, l] : live) {
        ASSERT_TRUE(bodyIntact(l)) << "instance " << id << " of " << l.size << " bytes was overwritten";
        spans.push_back({uintptr_t(l.obj.get()), uintptr_t(l.body + l.size)});
      }
      std::sort(spans.begin(), spans.end());
      for (size_t i = 1; i < spans.size(); ++i) ASSERT_LE(spans[i - 1].second, spans[i].first) << "two instances overlap";
      for (const auto& w : expiredOnes) ASSERT_TRUE(w.expired());
    }
  }
}

// A freed block is handed to the next instance of its size class, the one
// freed last first; instances too large to keep are not handed out again
// while they live.
TEST(ClassSystem, FreedBlocksGoToTheNextInstancesOfTheirSizeLastFreedFirst) {
  if (!core::detail::kKeepObjectBlocks) GTEST_SKIP() << "blocks are not kept under the address sanitizer";
  // Once, so that the thread keeps what it frees from here on.
  create<Sized<300>>(uint8_t(1)).reset();
  auto a = create<Sized<300>>(uint8_t(2)), b = create<Sized<300>>(uint8_t(3));
  const void* atA = a.get();
  const void* atB = b.get();
  a.reset();
  b.reset();
  auto first = create<Sized<300>>(uint8_t(4));
  auto second = create<Sized<300>>(uint8_t(5));
  EXPECT_EQ(static_cast<const void*>(first.get()), atB);
  EXPECT_EQ(static_cast<const void*>(second.get()), atA);
  EXPECT_TRUE(first->intact(4));
  EXPECT_TRUE(second->intact(5));

  auto big = create<Sized<5000>>(uint8_t(6));
  auto other = create<Sized<5000>>(uint8_t(7));
  EXPECT_NE(static_cast<const void*>(big.get()), static_cast<const void*>(other.get()));
  EXPECT_TRUE(big->intact(6));
}

TEST(ClassSystem, InstancesDroppedOnAnotherThreadLeaveBothThreadsMakingSoundOnes) {
  std::vector<std::shared_ptr<Sized<1000>>> made;
  for (int i = 0; i < 300; ++i) made.push_back(create<Sized<1000>>(uint8_t(7)));
  std::vector<std::shared_ptr<Sized<1000>>> theirs;
  std::thread other([&] {
    made.clear();  // dropped here, kept by this thread
    for (int round = 0; round < 3; ++round) {
      for (int i = 0; i < 200; ++i) theirs.push_back(create<Sized<1000>>(uint8_t(9)));
      theirs.resize(100);
    }
  });
  other.join();  // the thread's kept blocks go back as it ends
  std::vector<std::shared_ptr<Sized<1000>>> mine;
  for (int i = 0; i < 300; ++i) mine.push_back(create<Sized<1000>>(uint8_t(11)));
  for (const auto& o : theirs) EXPECT_TRUE(o->intact(9));
  theirs.clear();  // made there, dropped here
  for (const auto& o : mine) EXPECT_TRUE(o->intact(11));
  for (int i = 0; i < 300; ++i) mine.push_back(create<Sized<1000>>(uint8_t(13)));
  for (size_t i = 0; i < mine.size(); ++i) EXPECT_TRUE(mine[i]->intact(i < 300 ? 11 : 13)) << i;
}

// The pieces under the kept blocks, tried through holders that each stand for
// one thread (they work under the sanitizer too, where instances do not use them).
namespace pieces {

using core::detail::KeptObjectBlocks;
using core::detail::ObjectPieceCutting;
using core::detail::objectPieceBlocks;
using core::detail::objectPieceCounts;
constexpr size_t kGrain = KeptObjectBlocks::kGrain;

size_t blockBytes(size_t c) { return (c + 1) * kGrain; }

// One thread's lists.
struct Holder {
  KeptObjectBlocks kept{};
  ObjectPieceCutting cutting{};
  void keep(void* block, size_t c) { core::detail::keepObjectBlock(kept, block, c); }
  void close() { core::detail::closeObjectBlocks(kept, cutting); }
};

struct Taken {
  unsigned char* at;
  uint8_t stamp;
};

Taken take(Holder& holder, size_t c, uint8_t stamp) {
  auto* at = static_cast<unsigned char*>(core::detail::takeObjectBlock(holder.kept, holder.cutting, c));
  std::memset(at, stamp, blockBytes(c));
  return {at, stamp};
}

// Every block still holds its stamp (a block handed out twice would not).
void expectIntact(const std::vector<Taken>& blocks, size_t c) {
  for (const Taken& t : blocks)
    for (size_t i = 0; i < blockBytes(c); ++i) ASSERT_EQ(t.at[i], t.stamp) << "a block of class " << c << " was overwritten";
}

TEST(ObjectPieces, EverySizeIsCutSideBySideAndItsPiecesGoBackOnceEveryBlockIsBack) {
  for (size_t c = 0; c < KeptObjectBlocks::kClasses; ++c) {
    const size_t before = objectPieceCounts(c).pieces;
    const size_t perPiece = objectPieceBlocks(c);
    ASSERT_GE(perPiece * blockBytes(c), core::detail::kObjectPieceBytes * 7 / 8) << c;
    Holder maker, freer;
    std::vector<Taken> blocks;
    for (size_t i = 0; i < 2 * perPiece + 1; ++i) blocks.push_back(take(maker, c, uint8_t(1 + i % 251)));
    for (size_t i = 1; i < blocks.size(); ++i) {
      ASSERT_EQ(uintptr_t(blocks[i].at) % alignof(std::max_align_t), 0u);
      if (i % perPiece != 0) {
        ASSERT_EQ(blocks[i].at, blocks[i - 1].at + blockBytes(c)) << "class " << c << " block " << i;
      }
    }
    ASSERT_EQ(objectPieceCounts(c).pieces, before + 3) << c;
    expectIntact(blocks, c);

    // Freed by another thread, which ends: the maker still cuts the last piece.
    for (const Taken& t : blocks) freer.keep(t.at, c);
    freer.close();
    EXPECT_EQ(objectPieceCounts(c).pieces, before + 1) << c;
    maker.close();
    EXPECT_EQ(objectPieceCounts(c).pieces, before) << c;
  }
}

TEST(ObjectPieces, BlocksBackInAPieceStillInUseAreHandedOutBeforeANewPiece) {
  const size_t c = 20;
  const size_t perPiece = objectPieceBlocks(c);
  const auto before = objectPieceCounts(c);
  Holder first;
  std::vector<Taken> blocks;
  for (size_t i = 0; i < 2 * perPiece; ++i) blocks.push_back(take(first, c, 3));
  first.close();  // ends with both pieces in use
  EXPECT_EQ(objectPieceCounts(c).pieces, before.pieces + 2);
  EXPECT_EQ(objectPieceCounts(c).waiting, before.waiting);

  // Every other block back: both pieces wait with half their blocks.
  Holder back;
  back.kept.closed = true;  // gives straight back
  std::vector<Taken> kept, returned;
  for (size_t i = 0; i < blocks.size(); ++i) (i % 2 ? returned : kept).push_back(blocks[i]);
  for (const Taken& t : returned) back.keep(t.at, c);
  EXPECT_EQ(objectPieceCounts(c).waiting, before.waiting + 2);

  Holder second;
  std::vector<Taken> again;
  for (size_t i = 0; i < returned.size(); ++i) again.push_back(take(second, c, 9));
  EXPECT_EQ(objectPieceCounts(c).pieces, before.pieces + 2) << "a new piece while blocks were back";
  std::vector<unsigned char*> was, now;
  for (const Taken& t : returned) was.push_back(t.at);
  for (const Taken& t : again) now.push_back(t.at);
  std::sort(was.begin(), was.end());
  std::sort(now.begin(), now.end());
  EXPECT_EQ(was, now);
  expectIntact(kept, c);
  expectIntact(again, c);

  for (const Taken& t : kept) back.keep(t.at, c);
  for (const Taken& t : again) back.keep(t.at, c);
  second.close();
  EXPECT_EQ(objectPieceCounts(c).pieces, before.pieces);
  EXPECT_EQ(objectPieceCounts(c).waiting, before.waiting);
}

TEST(ObjectPieces, AThreadKeepsAtMostItsBoundAndGivesTheRestBack) {
  const size_t c = 63, other = 5, fresh = 6;
  const size_t most = KeptObjectBlocks::kMostKeptBytes;
  const size_t beforeC = objectPieceCounts(c).pieces, beforeOther = objectPieceCounts(other).pieces,
               beforeFresh = objectPieceCounts(fresh).pieces;
  Holder maker, freer;
  std::vector<Taken> blocks;
  for (size_t i = 0; i < 3 * most / 2 / blockBytes(c); ++i) blocks.push_back(take(maker, c, uint8_t(i)));
  EXPECT_LE(maker.kept.keptBytes, most);
  for (const Taken& t : blocks) freer.keep(t.at, c);
  EXPECT_LE(freer.kept.keptBytes, most);
  EXPECT_GT(freer.kept.keptBytes, most - blockBytes(c));
  // What it could not keep went back, and the pieces that got every block back went too.
  const size_t mostPieces = most / (objectPieceBlocks(c) * blockBytes(c)) + 2;
  EXPECT_LE(objectPieceCounts(c).pieces, beforeC + mostPieces);

  // Full, it takes blocks of other sizes one by one and takes no piece to cut:
  // neither a new one nor one that waits with blocks to hand out.
  Holder elsewhere;
  std::vector<Taken> waiting;
  for (size_t i = 0; i < objectPieceBlocks(other) + 1; ++i) waiting.push_back(take(elsewhere, other, 70));
  elsewhere.close();  // the second piece waits with its uncut rest
  ASSERT_EQ(objectPieceCounts(other).waiting, 1u);
  for (const size_t d : {other, fresh}) {
    std::vector<Taken> lone;
    for (int i = 0; i < 3; ++i) lone.push_back(take(freer, d, uint8_t(80 + i)));
    EXPECT_EQ(freer.cutting.pieces[d], nullptr) << d;
    EXPECT_LE(freer.kept.keptBytes, most) << d;
    expectIntact(lone, d);
    for (const Taken& t : lone) maker.keep(t.at, d);
  }
  for (const Taken& t : waiting) maker.keep(t.at, other);

  freer.close();
  maker.close();
  EXPECT_EQ(maker.kept.keptBytes, 0u);
  EXPECT_EQ(objectPieceCounts(c).pieces, beforeC);
  EXPECT_EQ(objectPieceCounts(other).pieces, beforeOther);
  EXPECT_EQ(objectPieceCounts(fresh).pieces, beforeFresh);
}

TEST(ObjectPieces, ThreadsCuttingAndFreeingEachOthersBlocksLeaveEveryBlockSound) {
  constexpr int kThreads = 4;
  std::vector<std::vector<std::pair<Taken, size_t>>> handedOn(kThreads);
  std::vector<size_t> before;
  for (size_t c = 0; c < KeptObjectBlocks::kClasses; ++c) before.push_back(objectPieceCounts(c).pieces);
  std::vector<std::thread> threads;
  std::atomic<bool> broken{false};
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &handedOn, &broken] {
      Holder mine;
      std::mt19937 rng{unsigned(t)};
      std::vector<std::pair<Taken, size_t>> live;
      for (int step = 0; step < 20000; ++step) {
        if (live.empty() || rng() % 3 != 0) {
          const size_t c = rng() % (rng() % 4 == 0 ? KeptObjectBlocks::kClasses : 8);
          live.push_back({take(mine, c, uint8_t(1 + t)), c});
        } else {
          const size_t i = rng() % live.size();
          const auto [block, c] = live[i];
          for (size_t b = 0; b < blockBytes(c); ++b)
            if (block.at[b] != block.stamp) broken = true;
          mine.keep(block.at, c);
          live[i] = live.back();
          live.pop_back();
        }
      }
      handedOn[size_t(t)] = std::move(live);
      mine.close();  // ends with blocks still in use elsewhere
    });
  }
  for (auto& t : threads) t.join();
  ASSERT_FALSE(broken);
  std::thread last([&] {
    Holder mine;
    for (const auto& blocks : handedOn)
      for (const auto& [block, c] : blocks) {
        expectIntact({block}, c);
        mine.keep(block.at, c);
      }
    mine.close();
  });
  last.join();
  for (size_t c = 0; c < KeptObjectBlocks::kClasses; ++c) EXPECT_EQ(objectPieceCounts(c).pieces, before[c]) << c;
}

}  // namespace pieces

// Instances made on a thread that ends live on where they went; once the
// thread they were dropped on ends too, their pieces are back in the heap.
TEST(ClassSystem, InstancesOutliveTheThreadThatMadeThemAndTheirPiecesGoBackAfterTheLastThread) {
  using Odd = Sized<1300>;  // a size no other test makes
  auto allPieces = [] {
    size_t n = 0;
    for (size_t c = 0; c < core::detail::KeptObjectBlocks::kClasses; ++c) n += core::detail::objectPieceCounts(c).pieces;
    return n;
  };
  const size_t before = allPieces();
  std::vector<std::shared_ptr<Odd>> made;
  std::thread maker([&] {
    for (int i = 0; i < 200; ++i) made.push_back(create<Odd>(uint8_t(40 + i % 50)));
  });
  maker.join();
  EXPECT_EQ(allPieces() > before, core::detail::kKeepObjectBlocks);
  for (size_t i = 0; i < made.size(); ++i) EXPECT_TRUE(made[i]->intact(uint8_t(40 + i % 50))) << i;
  std::thread dropper([&] { made.clear(); });
  dropper.join();
  EXPECT_EQ(allPieces(), before);
}

}  // namespace
