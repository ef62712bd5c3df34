// Badges: counts that climb the registry tree, bindings, child badges and the
// budgeted poll on the frame scheduler.
#include "core/RedDot/RedDotManager.h"

#include <gtest/gtest.h>

#include "platform/base/Error.h"
#include "support/HeadlessHost.h"

namespace {

using core::RedDotManager;
using core::RedDotRow;

// Scripted answers for the predicates and a count of how often each was asked. An id without an
// answer gives an empty optional, which the manager counts as false.
struct Answers {
  std::map<int64_t, std::optional<bool>> value;
  std::map<int64_t, int> calls;
};

// A row made here has no predicate, so it is not polled itself and can only light up through rows
// below it.
RedDotRow row(int64_t id, std::optional<int64_t> parent = std::nullopt) {
  RedDotRow r;
  r.id = id;
  r.parent_id = parent;
  return r;
}

// The predicate holds a reference to the answers, so a test can change them between polls, and
// they must live as long as the rows are polled. The call is counted before the answer is read.
RedDotRow polled(int64_t id, std::optional<int64_t> parent, Answers& a) {
  RedDotRow r = row(id, parent);
  r.checkfunc = "check_" + std::to_string(id);
  r.check = [&a, id]() -> std::optional<bool> {
    ++a.calls[id];
    return a.value[id];
  };
  return r;
}

class RedDotManagerTest : public testhost::HeadlessTest {
 protected:
  RedDotManager& dots() { return RedDotManager::instance(); }
  // The size matters to the placement test, which works out badge positions from 100 by 60.
  qv::Widget* button(const std::string& name, float w = 100, float h = 60) {
    qv::Widget* b = host.root()->createChild(name, "Button");
    b->setSize(w, h);
    return b;
  }
  // A badge is recognised by its child name alone, so a child of that name from the skin counts as
  // one too.
  static bool badged(qv::Widget* w) { return w->getChild("red_dot") != nullptr; }
  // Polls every row once.
  void pollAll() {
    // As many updates as there are polled rows are enough even if an update gets through only one
    // of them.
    for (size_t i = 0; i < dots().checkCount(); ++i) dots().update();
  }
  Answers answers;
};

TEST_F(RedDotManagerTest, RegistryWithoutPredicatesNeverShowsABadge) {
  dots().init({row(1), row(2, 1)});
  qv::Widget* b = button("b");
  core::NodeBindRedDot(2, b);
  dots().update();
  EXPECT_EQ(dots().checkCount(), 0u);
  EXPECT_FALSE(badged(b));
}

// The parent has no predicate, and its count is the number of lit children: 2 with both true, 1
// after row 9 goes out, 0 after row 10 does. Its badge goes with the last of them, while the badge
// on row 9 follows row 9 alone.
TEST_F(RedDotManagerTest, ParentShowsWhileAnyPolledChildAnswersTrue) {
  dots().init({row(23), polled(9, 23, answers), polled(10, 23, answers)});
  qv::Widget* parent = button("parent");
  qv::Widget* sign = button("sign");
  core::NodeBindRedDot(23, parent);
  core::NodeBindRedDot(9, sign);
  answers.value = {{9, true}, {10, true}};
  pollAll();
  EXPECT_EQ(dots().row(23)->redCount, 2);
  EXPECT_TRUE(badged(parent));
  EXPECT_TRUE(badged(sign));
  EXPECT_FALSE(dots().row(23)->result);  // ancestors keep their own result

  answers.value[9] = false;
  // Row 10 answers true again in this round. A repeated answer must not be counted a second time,
  // or the parent would stay above 1.
  pollAll();
  EXPECT_EQ(dots().row(23)->redCount, 1);
  EXPECT_TRUE(badged(parent));
  EXPECT_FALSE(badged(sign));

  answers.value[10] = std::nullopt;  // nothing counts as false
  pollAll();
  EXPECT_EQ(dots().row(23)->redCount, 0);
  EXPECT_FALSE(badged(parent));
}

TEST_F(RedDotManagerTest, LevelLimitSkipsThePredicateBelowTheThreshold) {
  // The limit is inclusive: at level 119 the predicate is not even called, at 120 it is. The level
  // is read at poll time, so reaching it needs no new init().
  RedDotRow limited = polled(28, std::nullopt, answers);
  limited.limitLevel = core::RED_DOT_DEFAULT_LIMIT_LEVEL;
  dots().init({limited});
  int64_t level = 119;
  dots().levelSource = [&level] { return level; };
  answers.value[28] = true;
  dots().update();
  EXPECT_EQ(answers.calls[28], 0);
  EXPECT_FALSE(dots().row(28)->result);
  level = 120;
  dots().update();
  EXPECT_EQ(answers.calls[28], 1);
  EXPECT_TRUE(dots().row(28)->result);
}

// A widget holds one row and a row holds one widget. With row 9 on widget a, both row 10 on a and
// row 9 on b are refused with a log line, and the first binding stays.
TEST_F(RedDotManagerTest, BindingRulesAndTheirRefusals) {
  dots().init({polled(9, std::nullopt, answers), row(10)});
  answers.value[9] = true;
  dots().update();
  qv::Widget* a = button("a");
  qv::Widget* b = button("b");

  core::NodeBindRedDot(9, a);
  EXPECT_TRUE(badged(a)) << "a count above 0 shows at binding";
  core::NodeBindRedDot(10, a);
  EXPECT_TRUE(host.hasLog("9号红点绑定"));
  core::NodeBindRedDot(9, b);
  EXPECT_TRUE(host.hasLog("9号红点已经绑定了控件"));
  EXPECT_FALSE(badged(b));
  core::NodeBindRedDot(777, b);  // no such row: nothing, silently

  // Unbinding through another widget still unbinds the row.
  core::unBandRedDot(9, b);
  EXPECT_FALSE(badged(a));
  EXPECT_EQ(dots().row(9)->redPot.get(), nullptr);
  // Unbinding takes away the badge but not the count, so binding the row to another widget shows
  // it at once, without waiting for a poll.
  EXPECT_EQ(dots().row(9)->redCount, 1);
  core::NodeBindRedDot(9, b);
  EXPECT_TRUE(badged(b));
}

// No unbind call comes before the widget is destroyed. The row's link must then read as null, or
// the row would look taken and refuse the next widget.
TEST_F(RedDotManagerTest, DestroyedWidgetLeavesItsRowUnbound) {
  dots().init({polled(9, std::nullopt, answers)});
  answers.value[9] = true;
  dots().update();
  qv::Widget* a = button("a");
  core::NodeBindRedDot(9, a);
  a->destroy();
  host.tick();
  EXPECT_EQ(dots().row(9)->redPot.get(), nullptr);
  qv::Widget* again = button("again");
  core::NodeBindRedDot(9, again);
  EXPECT_TRUE(badged(again));
}

// Child badges are kept under their parent row by key and are set from outside instead of being
// polled. The state may arrive before the widget does, and unbinding forgets it along with the
// widget.
TEST_F(RedDotManagerTest, ChildBadgesKeepStateUntilForgotten) {
  dots().init({row(800)});
  qv::Widget* item = button("item");
  core::UpdateChildRedDotState(core::Value(800), core::Value(1), core::Value(true));
  core::NodeBindRedDotToParent(800, 1, item);
  EXPECT_TRUE(badged(item)) << "a state set before binding shows at binding";
  core::UpdateChildRedDotState(core::Value(800), core::Value(1), core::Value(false));
  EXPECT_FALSE(badged(item));
  EXPECT_EQ(dots().row(800)->redCount, 0) << "children never move counts";

  core::UpdateChildRedDotState(core::Value(800), core::Value(1), core::Value(true));
  core::unBandRedDotToParent(800, 1, item);
  EXPECT_FALSE(badged(item));
  EXPECT_EQ(dots().row(800)->children.count(1), 0u);

  // The state must be a boolean. The number 1 is refused with a log line and not read as true.
  core::UpdateChildRedDotState(core::Value(800), core::Value(2), core::Value(1));
  EXPECT_TRUE(host.hasLog("动态红点更新参数不对"));
  // Row 801 is not in the registry, and a child badge cannot be bound under a parent that does not
  // exist.
  core::NodeBindRedDotToParent(801, 1, item);
  EXPECT_TRUE(host.hasLog("801号父节点红点配置不存在"));
}

// The row's own badge must still light when its parent id leads nowhere. The climb stops at the
// missing row without raising an error.
TEST_F(RedDotManagerTest, ParentIdNamingNoRowEndsTheClimb) {
  dots().init({polled(9, 4242, answers)});
  qv::Widget* a = button("a");
  core::NodeBindRedDot(9, a);
  answers.value[9] = true;
  dots().update();
  EXPECT_TRUE(badged(a));
}

TEST_F(RedDotManagerTest, SkinBadgeIsReplacedAndRemovedButNotDuplicated) {
  dots().init({polled(9, std::nullopt, answers)});
  qv::Widget* a = button("a");
  // The skin brings its own child under the badge's name. Binding has to put a new badge in its
  // place, since a second child beside it would leave one behind when the row goes dark.
  qv::Widget* skinDot = a->createChild("red_dot", "Picturebox");
  answers.value[9] = true;
  dots().update();
  core::NodeBindRedDot(9, a);
  ASSERT_TRUE(badged(a));
  // The tick lets the frame finish before the test checks that the child now found is not the
  // skin's.
  host.tick();
  EXPECT_NE(a->getChild("red_dot"), skinDot);
  answers.value[9] = false;
  // The badge is looked up by name, so this also fails if the skin's child is still there.
  dots().update();
  EXPECT_FALSE(badged(a));
}

TEST_F(RedDotManagerTest, BadgePlacement) {
  // On the 100 by 60 button the default 90, 50 lies 10 short of the width and of the height. A
  // position in the row is used as it stands, and is_left overrides it: the third case has 150, 20
  // and still ends at 15, 50.
  struct Case {
    const char* what;
    std::optional<float> x, y;
    bool left;
    engine::Vec2 at;
  } cases[] = {
      {"defaults", std::nullopt, std::nullopt, false, {90, 50}},
      {"row position", 150, 20, false, {150, 20}},
      {"left", 150, 20, true, {15, 50}},
  };
  for (const Case& c : cases) {
    RedDotRow r = polled(9, std::nullopt, answers);
    r.x = c.x;
    r.y = c.y;
    r.is_left = c.left;
    // Each case starts over with a registry of one row, so the row is free for the new widget.
    dots().init({r});
    answers.value[9] = true;
    qv::Widget* a = button(std::string("w_") + c.what);
    // Binding comes before the first poll here, so the badge is placed by update() and not by the
    // binding.
    core::NodeBindRedDot(9, a);
    dots().update();
    qv::Widget* dot = a->getChild("red_dot");
    ASSERT_NE(dot, nullptr) << c.what;
    EXPECT_EQ(dot->getPosition().x, c.at.x) << c.what;
    EXPECT_EQ(dot->getPosition().y, c.at.y) << c.what;
    EXPECT_EQ(dot->getOrder(), 999) << c.what;
    EXPECT_EQ(dot->getPicture(), "red_dot.png") << c.what;
    answers.value[9] = false;
  }
}

// The clock moves only through the predicates. Three polls cost 1.2 ms and the budget is checked
// between polls, so the third still runs to its end and the cursor rests on the fourth row.
TEST_F(RedDotManagerTest, TickStopsAtTheBudgetAndTheNextGoesOn) {
  std::vector<RedDotRow> rows;
  for (int64_t id = 1; id <= 5; ++id) rows.push_back(polled(id, std::nullopt, answers));
  // Each predicate costs 0.4 ms of processor time.
  for (auto& r : rows) {
    // The old predicate is copied first and captured by value, because r.check is replaced by the
    // lambda that calls it.
    auto inner = r.check;
    r.check = [this, inner] {
      host.clocks().setProcess(host.clocks().processSeconds() + 0.0004);
      return inner();
    };
  }
  dots().init(rows);
  dots().update();
  EXPECT_EQ(dots().cursor(), 3u);  // three polls reach the 1 ms budget
  // Polling goes on from the cursor and wraps around: rows 4 and 5, then row 1 for the second
  // time. A start from the top each tick would leave rows 4 and 5 unpolled.
  dots().update();
  EXPECT_EQ(dots().cursor(), 1u);  // 4, 5, then 1 again
  EXPECT_EQ(answers.calls[1], 2);
  EXPECT_EQ(answers.calls[4], 1);
}

// One failing predicate must not freeze every badge: its row counts as false,
// the poll goes on with the others on the same timer, and the row lights once
// its predicate answers again.
TEST_F(RedDotManagerTest, FailingPredicateDarkensOnlyItsOwnRow) {
  bool fail = true;
  RedDotRow bad = row(9, 1);
  bad.checkfunc = "check_bad";
  bad.check = [&fail]() -> std::optional<bool> {
    // Throws out of the predicate, so the manager has to catch it inside the poll for the rows
    // after it to be reached.
    if (fail) platform::raise("predicate failed");
    return true;
  };
  answers.value[2] = true;
  // The failing row stands before rows 2 and 3, so their results show that the poll got past it.
  // Row 2 shares its parent, row 3 has none.
  dots().init({row(1), bad, polled(2, 1, answers), polled(3, std::nullopt, answers)});
  qv::Widget* parent = button("parent");
  core::NodeBindRedDot(1, parent);
  // Drives the real poll timer by six frames of a thirtieth of a second, instead of calling
  // update() directly, as the test is about the timer staying alive.
  auto frames = [] {
    for (int i = 0; i < 6; ++i) core::TimerManager::instance().update(1.0 / 30);
  };
  dots().start();
  frames();
  EXPECT_TRUE(dots().polling()) << "the poll timer survived the failure";
  EXPECT_FALSE(dots().row(9)->result);
  EXPECT_TRUE(dots().row(2)->result) << "the row after the failing one was polled";
  // Only row 2 adds to the parent. The failed row adds nothing and takes nothing away.
  EXPECT_EQ(dots().row(1)->redCount, 1);
  EXPECT_TRUE(badged(parent));
  EXPECT_EQ(dots().failedRows(), std::set<int64_t>{9});
  const int before = answers.calls[3];
  answers.value[3] = true;
  frames();
  EXPECT_GT(answers.calls[3], before);
  EXPECT_TRUE(dots().row(3)->result) << "a change after the failure still shows";
  // The failed row is still being asked, so it lights as soon as it answers, and the parent goes
  // from 1 to 2.
  fail = false;
  frames();
  EXPECT_TRUE(dots().row(9)->result);
  EXPECT_EQ(dots().row(1)->redCount, 2);
  dots().fini();
  EXPECT_FALSE(dots().polling());
}

TEST_F(RedDotManagerTest, ShippedRegistryLoadsAndNamesItsPredicates) {
  // The predicate is added before the registry is loaded, because loaded rows carry the callable
  // itself and not just its name.
  core::CheckFunction::add("check_sign", [] { return std::optional<bool>(true); });
  std::vector<RedDotRow> rows = core::RedDotConfig::load();
  ASSERT_FALSE(rows.empty());
  // Gives the end iterator for an unknown id, which is why row 9 is asserted to exist before it is
  // read.
  auto find = [&rows](int64_t id) {
    return std::find_if(rows.begin(), rows.end(), [id](const RedDotRow& r) { return r.id == id; });
  };
  ASSERT_NE(find(9), rows.end());
  EXPECT_TRUE(find(9)->check);
  EXPECT_EQ(find(9)->parent_id, 23);
  EXPECT_EQ(find(25)->limitLevel, 120);
  // A parent id that names no row ends the climb without a word, so a mistyped one in the shipped
  // table would show up only as a badge that stays dark. This loop catches it.
  for (const RedDotRow& r : rows)
    if (r.parent_id) { EXPECT_NE(find(*r.parent_id), rows.end()) << "row " << r.id; }
}

// Two features declaring one predicate name would leave one of them silently
// answering for the other's badge rows (whichever registered last).
TEST(RedDotPredicates, EachNameIsDeclaredByOneFeatureOnly) {
  // Adds one failure per name, so a single run lists all the duplicates.
  for (const std::string& name : core::CheckFunction::declaredTwice()) ADD_FAILURE() << name << " is declared twice";
}

}  // namespace

// A binding that is not made is kept for the checks of the views, with what
// holds the widget or the row; asking again for a binding that stands is not one.
TEST_F(RedDotManagerTest, RefusedBindingsAreKeptWithWhatHoldsTheirPlace) {
  dots().init({row(1), row(2), row(3)});
  qv::Widget* held = button("held");
  qv::Widget* other = button("other");
  core::NodeBindRedDot(1, held);
  // A binding that succeeds leaves no refusal. Taking the refusals also empties the store, so each
  // case below finds exactly its own.
  ASSERT_TRUE(dots().takeRefusals().empty());
  struct Case {
    const char* what;
    int64_t id;
    qv::Widget* widget;
    bool noRow, noWidget;
    // The two directions of a conflict: heldBy is the row that already has the widget, 0 if none,
    // and holder is the widget that already has the row, null if none. Binding row 2 to held gives
    // heldBy 1, binding row 1 to other gives holder held.
    int64_t heldBy;
    qv::Widget* holder;
  };
  const Case cases[] = {
      {"an id of no row", 99, other, true, false, 0, nullptr},
      {"no widget", 2, nullptr, false, true, 0, nullptr},
      {"a widget another badge holds", 2, held, false, false, 1, nullptr},
      {"a row bound to another widget", 1, other, false, false, 0, held},
  };
  for (const Case& c : cases) {
    core::NodeBindRedDot(c.id, c.widget);
    const auto refused = dots().takeRefusals();
    ASSERT_EQ(refused.size(), 1u) << c.what;
    EXPECT_EQ(refused[0].id, c.id) << c.what;
    EXPECT_EQ(refused[0].widget.get(), c.widget) << c.what;
    EXPECT_EQ(refused[0].noRow, c.noRow) << c.what;
    EXPECT_EQ(refused[0].noWidget, c.noWidget) << c.what;
    EXPECT_EQ(refused[0].heldBy, c.heldBy) << c.what;
    EXPECT_EQ(refused[0].holder.get(), c.holder) << c.what;
  }
  // Repeating a binding that stands is accepted quietly, so a view may bind again without filling
  // the store.
  core::NodeBindRedDot(1, held);  // the same binding again
  EXPECT_TRUE(dots().takeRefusals().empty());
  EXPECT_EQ(dots().row(1)->redPot.get(), held);
  // The store keeps the latest only.
  for (size_t i = 0; i < RedDotManager::kRefusalsKept + 5; ++i) core::NodeBindRedDot(99, held);
  EXPECT_EQ(dots().takeRefusals().size(), RedDotManager::kRefusalsKept);
}
