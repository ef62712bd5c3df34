#include "core/base/Class.h"

#include <gtest/gtest.h>

#include <string>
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

}  // namespace
