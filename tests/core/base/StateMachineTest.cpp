/*
 * Checks how a StateMachine moves between registered states: the order of the hooks, the current
 * state's right to refuse, the change event and what remains after a failure. The fixture
 * registers two recording states under ids 1 and 2 and collects the StateChanged events in
 * changes. Tests then compare the recorded steps, the events and the machine's ids.
 */
#include "core/base/StateMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/KernelFixture.h"
#include "platform/base/Error.h"

namespace {

using core::StateMachine;
using core::Value;

// Writes each hook call down as text, so one comparison covers both order and arguments: entering
// with "a" and "b" records "enter a b".
struct Recorded : core::State {
  CLIENT_CLASS(Recorded, core::State, "test.RecordedState")
 public:
  std::vector<std::string> steps;
  // The default is an id no test changes to, so a state refuses nothing until a test sets this.
  core::StateId refuse = -100;
  int destroyed = 0;
  void onEnter(const std::vector<Value>& args) override {
    std::string s = "enter";
    for (const Value& a : args) s += " " + a.toText();
    steps.push_back(s);
  }
  void onLeave(core::StateId next) override { steps.push_back("leave " + std::to_string(next)); }
  void onUpdate(double dt) override { steps.push_back("update " + Value(dt).toText()); }
  Value canChangeTo(core::StateId next) override { return next == refuse ? Value(false) : Value(); }
  // An ordinary method, not the C++ destructor: s1 and s2 keep the states alive, so the count can
  // still be read after the machine's destroy().
  void dtor() { ++destroyed; }
};

class CoreStateMachine : public kernel_test::KernelFixture {
 protected:
  void SetUp() override {
    KernelFixture::SetUp();
    m = core::create<StateMachine>();
    // Listening starts before the first change, so changes misses none; adding states announces
    // nothing.
    m->addEventListener(StateMachine::Events::StateChanged, core::HandlerKey::unique(),
                        [&](const Value& e) { changes.push_back(e); });
    s1 = core::create<Recorded>();
    s2 = core::create<Recorded>();
    m->addState(1, s1);
    m->addState(2, s2);
  }
  std::shared_ptr<StateMachine> m;
  std::shared_ptr<Recorded> s1, s2;
  std::vector<Value> changes;
};

TEST_F(CoreStateMachine, FreshMachineHasNoStates) {
  auto fresh = core::create<StateMachine>();
  // An id of -1 means no state; with no current state to ask, a change to any id is allowed, even
  // the unregistered 7.
  EXPECT_EQ(fresh->getCurStateID(), -1);
  EXPECT_EQ(fresh->getPreStateID(), -1);
  EXPECT_EQ(fresh->canChangeTo(7), Value(true));
  EXPECT_EQ(fresh->getCurState(), nullptr);
}

TEST_F(CoreStateMachine, ChangesRunLeaveAndEnterAndAnnounce) {
  EXPECT_TRUE(m->changeState(1));
  EXPECT_EQ(m->getPreStateID(), -1);
  EXPECT_TRUE(m->changeState(2, {Value("a"), Value("b")}));
  EXPECT_EQ(s1->steps, (std::vector<std::string>{"enter", "leave 2"}));
  EXPECT_EQ(s2->steps, (std::vector<std::string>{"enter a b"}));
  EXPECT_EQ(m->getCurStateID(), 2);
  EXPECT_EQ(m->getPreStateID(), 1);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[1]["id"], Value(2));
  EXPECT_EQ(changes[1]["param"].size(), 2u);
  // The arguments travel as a table that counts from 1, while the changes vector counts from 0.
  EXPECT_EQ(changes[1]["param"][1], Value("a"));
  EXPECT_EQ(changes[0]["param"].size(), 0u);
  m->update(0.5);
  EXPECT_EQ(s2->steps.back(), "update 0.5");
}

TEST_F(CoreStateMachine, RefusedChangeOnlyWhenTheAnswerIsExactlyFalse) {
  m->changeState(1);
  // The state being left is the one asked, so the refusal is set on s1 and not on the target s3.
  // changeStateForce goes ahead in spite of it.
  s1->refuse = 3;
  auto s3 = core::create<Recorded>();
  m->addState(3, s3);
  s1->steps.clear();
  EXPECT_FALSE(m->changeState(3));
  EXPECT_TRUE(s1->steps.empty());
  EXPECT_TRUE(s3->steps.empty());
  m->changeStateForce(3);
  EXPECT_EQ(m->getCurStateID(), 3);
  // nil answers allow.
  EXPECT_TRUE(m->changeState(1));
}

TEST_F(CoreStateMachine, UnregisteredIdAnswersTrueAndChangesNothing) {
  m->changeState(1);
  // A true result does not prove that a switch took place; the single event comes from the change
  // to 1.
  EXPECT_TRUE(m->changeState(42));
  EXPECT_EQ(m->getCurStateID(), 1);
  EXPECT_EQ(changes.size(), 1u);
}

TEST_F(CoreStateMachine, ChangingToTheCurrentStateRunsTheFullChange) {
  m->changeState(1);
  m->changeState(1);
  EXPECT_EQ(s1->steps, (std::vector<std::string>{"enter", "leave 1", "enter"}));
  // The previous id becomes 1 as well, since leaving and entering the same state counts as a
  // change.
  EXPECT_EQ(m->getPreStateID(), 1);
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(CoreStateMachine, DuplicateAddFailsAndKeepsTheMap) {
  auto other = core::create<Recorded>();
  try {
    m->addState(1, other);
    FAIL() << "no failure";
  } catch (const platform::Error& e) {
    // The id is appended to the message without a space, hence "Exist1".
    EXPECT_STREQ(e.what(), "StateMachine:AddState State Already Exist1");
  }
  EXPECT_EQ(m->getState(1), s1);
}

TEST_F(CoreStateMachine, DestroyDestroysEveryStateOnce) {
  m->destroy();
  EXPECT_EQ(s1->destroyed, 1);
  EXPECT_EQ(s2->destroyed, 1);
  EXPECT_EQ(m->getState(1), nullptr);
}

struct Failing : core::State {
  CLIENT_CLASS(Failing, core::State, "test.FailingState")
 public:
  void onEnter(const std::vector<Value>&) override { platform::raise("enter broke"); }
};

TEST_F(CoreStateMachine, FailingEnterPropagatesAfterTheSwitchWithoutAnnouncing) {
  m->addState(9, core::create<Failing>());
  EXPECT_THROW(m->changeState(9), platform::Error);
  // The id switches before onEnter runs and the event follows it, so a throw there leaves 9
  // current, with no return to the earlier state and no announcement.
  EXPECT_EQ(m->getCurStateID(), 9);
  EXPECT_TRUE(changes.empty());
}

}  // namespace
