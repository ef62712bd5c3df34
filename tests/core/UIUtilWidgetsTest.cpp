// The toolkit's list menus, progress bars, clipping and placement, tile tags,
// award filtering and the small picture helpers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/ItemData.h"
#include "core/UIUtil.h"
#include "core/base/Stage.h"
#include "core/managers/ConfigManager.h"
#include "core/managers/TimerManager.h"
#include "platform/engine/Label.h"
#include "platform/qv/ClippingNode.h"
#include "platform/qv/DrawList.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widgets.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/tip/TipController.h"
#include "support/HeadlessHost.h"

using core::UIUtil;
using core::Value;

namespace {

// ------------------------------------------------------------ list menus

struct MenuCall {
  int menu;  // 1 or 2
  int id;
  std::string widget;  // "" for none
  // Set by first-level callbacks alone. Second-level records leave it false, so one comparison
  // serves both kinds.
  bool expanded = false;
  bool operator==(const MenuCall& o) const {
    return menu == o.menu && id == o.id && widget == o.widget && expanded == o.expanded;
  }
};

// Lets a failed comparison print readable calls. gtest finds it by argument-dependent lookup, so
// it has to stay in the same namespace as MenuCall.
std::ostream& operator<<(std::ostream& os, const MenuCall& c) {
  return os << "clickMenu_" << c.menu << "(" << c.id << ", " << (c.widget.empty() ? "none" : c.widget)
            << (c.menu == 1 ? (c.expanded ? ", true" : ", false") : "") << ")";
}

// Gives the menu cases three views of one list: the entries shown, those marked as selected, and
// the callbacks in order of arrival. The callbacks capture the fixture, so a menu built here must
// not be used after the case ends.
class UIUtilMenuTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    list_ = qv::ListView::create("lvMenu");
    list_->setSize(300, 600);
    list_->setPosition(640, 360);
    host.root()->addChildWidget(list_);
  }

  qv::Widget* entry(const std::string& name) {
    auto* w = qv::Button::create(name);
    w->setSize(280, 40);
    // The menu marks an entry through this child, and selected() reads it without a null check, so
    // every entry needs one. It starts hidden because no entry is chosen yet.
    w->createChild("select", "Picturebox")->setVisible(false);
    return w;
  }

  // First entries A (a1, a2), B (none) and C (c1, c2, c3).
  UIUtil::ListMenu menu() {
    // The entries are created without a parent; the menu decides which of them stand in the list.
    // Each call builds fresh widgets, so two menus never share entries.
    UIUtil::ListMenu d;
    d.listObject = list_;
    d.firstMenuData = {{entry("A"), {entry("a1"), entry("a2")}},
                       {entry("B"), {}},
                       {entry("C"), {entry("c1"), entry("c2"), entry("c3")}}};
    d.clickMenu_1 = [this](core::View*, int i, qv::Widget* w, bool open) {
      // The widget can be null when an id is reported without a matching entry, so it is recorded
      // as an empty name.
      calls_.push_back({1, i, w ? w->getName() : "", open});
    };
    d.clickMenu_2 = [this](core::View*, int id, qv::Widget* w) { calls_.push_back({2, id, w ? w->getName() : ""}); };
    return d;
  }

  std::vector<std::string> items() const {
    std::vector<std::string> out;
    for (qv::Widget* w : list_->getItems()) out.push_back(w->getName());
    return out;
  }
  // Looks at entries currently in the list. The mark of a collapsed child is therefore not
  // reported, even if it is still set.
  std::vector<std::string> selected() const {
    std::vector<std::string> out;
    for (qv::Widget* w : list_->getItems())
      if (w->getChild("select")->isVisible()) out.push_back(w->getName());
    return out;
  }
  // Returns null for a collapsed entry too, since it is then not among the list's items.
  qv::Widget* item(const std::string& name) const {
    for (qv::Widget* w : list_->getItems())
      if (w->getName() == name) return w;
    return nullptr;
  }
  // Hands over the recorded calls and leaves the list empty, so each expectation covers just what
  // happened since the last take().
  std::vector<MenuCall> take() { return std::exchange(calls_, {}); }

  qv::ListView* list_ = nullptr;
  std::vector<MenuCall> calls_;
};

TEST_F(UIUtilMenuTest, CreationExpandsTheFirstEntryAndSelectsItsFirstChild) {
  UIUtil::createListMenu(menu());
  EXPECT_EQ(items(), (std::vector<std::string>{"A", "a1", "a2", "B", "C"}));
  // A child's id is its parent's position times 100 plus its own position: a1 is 101 and a2 is
  // 102. The first-level callback comes before the one for the selected child.
  EXPECT_EQ(take(), (std::vector<MenuCall>{{1, 1, "A", true}, {2, 101, "a1"}}));
  EXPECT_EQ(selected(), (std::vector<std::string>{"A", "a1"}));
  EXPECT_EQ(item("a2")->getIntParam("index"), 102);
  EXPECT_EQ(item("C")->getIntParam("index"), 3);
  // The menu changes the list itself: it switches the scroll bar off and sets a gap of 5 unless
  // lineGap gives another.
  EXPECT_FALSE(list_->isScrollBarEnabled());
  EXPECT_EQ(list_->getItemGap(), 5);
}

TEST_F(UIUtilMenuTest, ClicksOpenCloseAndSelect) {
  UIUtil::createListMenu(menu());
  take();
  // The steps share one menu, so each starts from the layout the previous one left and their order
  // matters. B reports false even when newly chosen, because it has nothing to expand.
  struct Step {
    std::string click;
    std::vector<std::string> items;
    std::vector<MenuCall> calls;
    std::vector<std::string> selected;
  } steps[] = {
      // The expanded entry closes; its marks stay as they were.
      {"A", {"A", "B", "C"}, {{1, 1, "A", false}}, {"A"}},
      // Opened again, it selects its first child.
      {"A", {"A", "a1", "a2", "B", "C"}, {{1, 1, "A", true}, {2, 101, "a1"}}, {"A", "a1"}},
      {"a2", {"A", "a1", "a2", "B", "C"}, {{2, 102, "a2"}}, {"A", "a2"}},
      // Another entry: the shown children leave, its own arrive below it.
      {"C", {"A", "B", "C", "c1", "c2", "c3"}, {{1, 3, "C", true}, {2, 301, "c1"}}, {"C", "c1"}},
      {"c3", {"A", "B", "C", "c1", "c2", "c3"}, {{2, 303, "c3"}}, {"C", "c3"}},
      // An entry without children selects nothing further.
      {"B", {"A", "B", "C"}, {{1, 2, "B", false}}, {"B"}},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE("click " + s.click);
    // The path names the list and then the entry, so it reaches just the entries standing in the
    // list at that moment.
    ASSERT_TRUE(host.click("lvMenu/" + s.click));
    host.tick();
    EXPECT_EQ(items(), s.items);
    EXPECT_EQ(take(), s.calls);
    EXPECT_EQ(selected(), s.selected);
  }
}

TEST_F(UIUtilMenuTest, PreferredSecondIdHoldsForEveryLaterExpansion) {
  UIUtil::ListMenuOps ops = UIUtil::createListMenu(menu());
  take();
  // 302 is entry 3, child 2. It replaces the usual choice of the first child and is not used up by
  // the first expansion.
  ops.setPreferredSecond(302);
  ops.selectFirst(3);
  EXPECT_EQ(take(), (std::vector<MenuCall>{{1, 3, "C", true}, {2, 302, "c2"}}));
  // Whatever entry opens, even one without such a child.
  ops.selectFirst(1);
  EXPECT_EQ(take(), (std::vector<MenuCall>{{1, 1, "A", true}, {2, 302, ""}}));
  // The preferred id is still reported, but with no widget, and neither a1 nor a2 is marked in its
  // place.
  EXPECT_EQ(selected(), (std::vector<std::string>{"A"}));
}

TEST_F(UIUtilMenuTest, HiddenSecondLevelStartsCollapsedAndStillReportsTheInitialId) {
  UIUtil::ListMenu d = menu();
  d.hideSecondItem = true;
  d.lineGap = 12;
  UIUtil::createListMenu(d);
  EXPECT_EQ(items(), (std::vector<std::string>{"A", "B", "C"}));
  // No first-level call is made, since nothing expands. The second-level callback gets 101 with a
  // null widget because a1 is not in the list, so a callback must cope with null even at creation.
  EXPECT_EQ(take(), (std::vector<MenuCall>{{2, 101, ""}}));
  EXPECT_EQ(list_->getItemGap(), 12);
  // The first expansion after creation selects as usual.
  ASSERT_TRUE(host.click("lvMenu/C"));
  EXPECT_EQ(take(), (std::vector<MenuCall>{{1, 3, "C", true}, {2, 301, "c1"}}));
}

TEST_F(UIUtilMenuTest, CollapsedChildrenLiveWithTheListAndOperationsOutliveIt) {
  UIUtil::ListMenuOps ops = UIUtil::createListMenu(menu());
  ops.selectFirst(2);  // a1 and a2 leave the list
  host.tick();
  ops.selectFirst(1);  // and come back intact
  // Leaving the list must not destroy the children. The tick after collapsing would finish such a
  // destruction, and a1 would then come back without its select child or not at all.
  ASSERT_NE(item("a1"), nullptr);
  EXPECT_NE(item("a1")->getChild("select"), nullptr);
  list_->destroy();
  host.tick();
  host.tick();
  // Drops what was recorded while the list lived, so the final check sees only calls made after
  // its destruction. Both operations must then do nothing instead of touching the dead list.
  take();
  ops.selectFirst(3);
  ops.setPreferredSecond(101);
  EXPECT_TRUE(calls_.empty());
}

// A window that owns a menu: the bindings are the view's, and go with it.
class MenuWindow : public game::BaseView {
  CLIENT_CLASS(MenuWindow, game::BaseView, "qvgame.uiutilwidgetstest.MenuWindow")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/viewTest.ui"); }
  void active(const game::ViewArgs& a) override { BaseView::active(a); }
  void deactive() override {}
};

TEST_F(UIUtilMenuTest, ViewOwnsTheBindingsAndIsHandedToTheCallbacks) {
  auto view = core::create<MenuWindow>(game::ViewOptions{.name = "MenuWindow"});
  // The view may have bindings of its own, so the menu's are counted on top of this number.
  const size_t before = view->bindingCount();
  UIUtil::ListMenu d = menu();
  d.viewObject = view.get();
  std::vector<core::View*> seen;
  d.clickMenu_2 = [&](core::View* v, int, qv::Widget*) { seen.push_back(v); };
  UIUtil::createListMenu(d);
  // Three first-level entries and the two children shown.
  EXPECT_EQ(view->bindingCount(), before + 5);
  ASSERT_TRUE(host.click("lvMenu/C"));
  // The three first-level entries stay bound, a1 and a2 are unbound as they leave, and c1 to c3
  // are bound: 3 + 3. Stale bindings of collapsed children would show here as 8.
  EXPECT_EQ(view->bindingCount(), before + 6);
  ASSERT_TRUE(host.click("lvMenu/c2"));
  // One call for a1 at creation, one for c1 when C opens and one for the click on c2, each handed
  // the owning view.
  EXPECT_EQ(seen, (std::vector<core::View*>{view.get(), view.get(), view.get()}));
  EXPECT_EQ(selected(), (std::vector<std::string>{"C", "c2"}));
  view->destroy();
  EXPECT_EQ(view->bindingCount(), 0u);
  take();
  // The list outlives the view, so the click still finds its target and returns true, but no
  // callback runs. This keeps a menu from calling into a destroyed view.
  ASSERT_TRUE(host.click("lvMenu/A"));  // unbound with the view
  EXPECT_TRUE(calls_.empty());
  EXPECT_EQ(seen.size(), 3u);
}

// ---------------------------------------------------------- progress bars

class UIUtilProgressTest : public testhost::HeadlessTest {
 protected:
  qv::ProgressBar* bar() {
    auto* b = qv::ProgressBar::create("bar");
    host.root()->addChildWidget(b);
    return b;
  }
  // One scheduler tick that fires the 0.01 s timer.
  static void tick() { core::TimerManager::instance().update(0.02); }
};

TEST_F(UIUtilProgressTest, LapsFillToTheTopThenToTheTarget) {
  struct Case {
    std::string what;
    int laps;
    // step is a share of the maximum, not an amount: 0.25 of 100 moves the bar by 25 per tick.
    double start, target, maximum, step;
    // Applies while laps remain; without it the laps use the main step, as in the one-lap row,
    // where 0.5 of 60 moves the bar by 30.
    std::optional<double> lapStep;
    // A lap that reaches or passes the maximum shows 0 on that tick. With two laps from 30 and a
    // lap step of 50, the bar goes to 80, then 0, 50 and 0; the main step of 25 follows, and the
    // last step stops at 40 instead of 50.
    std::vector<double> values;  // the bar after each tick; the last one ends
  } cases[] = {
      {"no laps", 0, 0, 50, 100, 0.1, std::nullopt, {10, 20, 30, 40, 50}},
      {"two laps from a start", 2, 30, 40, 100, 0.25, 0.5, {80, 0, 50, 0, 25, 40}},
      {"one lap with the main step", 1, 0, 30, 60, 0.5, std::nullopt, {30, 0, 30}},
      {"target below the next step", 0, 0, 15, 100, 0.2, std::nullopt, {15}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    qv::ProgressBar* b = bar();
    auto* label = host.root()->createChild("lbl", "Label");
    int done = 0;
    UIUtil::playProEffect(b, c.laps, c.target, c.maximum, c.step, [&] { ++done; }, c.lapStep, label, c.start);
    EXPECT_EQ(b->getValue(), c.start);
    EXPECT_EQ(b->getMaxValue(), c.maximum);
    for (size_t i = 0; i < c.values.size(); ++i) {
      // Checked before each tick, so the end callback has to come with the last value and not
      // earlier.
      EXPECT_EQ(done, 0) << "tick " << i;
      tick();
      EXPECT_DOUBLE_EQ(b->getValue(), c.values[i]) << "tick " << i;
    }
    EXPECT_EQ(done, 1);
    EXPECT_EQ(label->getText(), Value(c.target).toText() + "/" + Value(c.maximum).toText());
    EXPECT_FALSE(UIUtil::isProEffectRunning(b));
    // Further ticks must not run the callback again, which shows that the finished animation no
    // longer has a live timer.
    for (int i = 0; i < 5; ++i) tick();
    EXPECT_EQ(done, 1);
    b->destroy();
    label->destroy();
  }
}

TEST_F(UIUtilProgressTest, TargetAboveTheMaximumStaysFullUntilTheBarGoes) {
  qv::ProgressBar* b = bar();
  bool done = false;
  UIUtil::playProEffect(b, 0, 150, 100, 0.3, [&] { done = true; });
  // The bar is capped at 100 and so never reaches 150. The end callback does not run and the
  // animation counts as running until the bar itself is destroyed, so callers cannot rely on the
  // callback for such a target.
  for (int i = 0; i < 50; ++i) tick();
  EXPECT_FALSE(done);
  EXPECT_EQ(b->getValue(), 100);
  EXPECT_EQ(b->getPercent(), 100);
  EXPECT_TRUE(UIUtil::isProEffectRunning(b));
  b->destroy();
  // The state is cleared with the bar at once, before a tick has passed. A timer that still held
  // the bar would touch a destroyed widget on the next update.
  EXPECT_FALSE(UIUtil::isProEffectRunning(b));
  host.tick();
  tick();  // the timer is gone with the bar
  EXPECT_FALSE(done);
}

TEST_F(UIUtilProgressTest, NewAnimationReplacesTheRunningOne) {
  qv::ProgressBar* b = bar();
  int first = 0, second = 0;
  UIUtil::playProEffect(b, 0, 90, 100, 0.1, [&] { ++first; });
  tick();
  // Starting again on the same bar drops the first animation along with its callback and sets the
  // value back to the default start of 0, away from the 10 it had reached.
  UIUtil::playProEffect(b, 0, 20, 100, 0.1, [&] { ++second; });
  EXPECT_EQ(b->getValue(), 0);
  for (int i = 0; i < 20; ++i) tick();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(b->getValue(), 20);
  // The end callback may start the next animation on the same bar.
  UIUtil::playProEffect(b, 0, 10, 100, 0.1, [&] {
    UIUtil::playProEffect(b, 0, 30, 100, 0.1, [&] { ++second; });
  });
  // One tick reaches 10 and starts the inner animation, three more reach 30, and one is spare. The
  // finished animation must be cleared before its callback runs; clearing it afterwards would wipe
  // out the one the callback has just started.
  for (int i = 0; i < 5; ++i) tick();
  EXPECT_EQ(second, 2);
  EXPECT_EQ(b->getValue(), 30);
  UIUtil::playProEffect(nullptr, 0, 1, 1, 1);  // no bar: nothing
}

TEST(UIUtilSections, ShareOfTheBarByUnevenSections) {
  struct Case {
    // ends holds the cumulative value at which each section stops, and shares the part of the bar
    // that section takes. The two lists run in parallel, and in these rows the shares add up to 1.
    std::vector<double> ends, shares;
    // A value counts the full sections before it plus its part of the current one: 250 lies
    // between 100 and 400, so it gives 0.2 + 150 / 300 * 0.3 = 0.35. Past the last end, or with no
    // sections at all, the share is 1.
    double value, want;
  } cases[] = {
      {{10, 30}, {0.5, 0.5}, 0, 0},       {{10, 30}, {0.5, 0.5}, 5, 0.25},
      {{10, 30}, {0.5, 0.5}, 10, 0.5},    {{10, 30}, {0.5, 0.5}, 20, 0.75},
      {{10, 30}, {0.5, 0.5}, 30, 1},      {{10, 30}, {0.5, 0.5}, 45, 1},
      {{100, 400, 1000}, {0.2, 0.3, 0.5}, 250, 0.35},
      {{100, 400, 1000}, {0.2, 0.3, 0.5}, 700, 0.75},
      {{100, 400, 1000}, {0.2, 0.3, 0.5}, 50, 0.1},
      {{}, {}, 3, 1},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(UIUtil::sectionShare(c.ends, c.shares, c.value), c.want, 1e-12) << c.value;
  }
}

TEST_F(UIUtilProgressTest, SectionBarFillsOnTenTimerCalls) {
  qv::ProgressBar* b = bar();
  int called = 0;
  auto& tm = core::TimerManager::instance();
  const core::TimerId id = UIUtil::setSectionPro({{10, 30}, {0.5, 0.5}, 20, b, [&] { ++called; }});
  // The callback has already run when the call returns, before the timer has fired once and while
  // the bar is still at 0.
  EXPECT_EQ(called, 1);
  EXPECT_EQ(b->getValue(), 0);
  EXPECT_TRUE(tm.hasTimer(id));
  for (int i = 0; i < 10; ++i) tm.update(0.21);
  // 20 is halfway from 10 to 30, so the share is 0.5 + 0.25 = 0.75 and the bar ends at 75. The
  // timer is gone after the tenth firing; until then the returned id can be used to find it.
  EXPECT_EQ(b->getValue(), 75);
  EXPECT_FALSE(tm.hasTimer(id));
}

TEST_F(UIUtilProgressTest, OneBarPerSection) {
  struct Case {
    double value;
    // Each bar's maximum is the width of its own section, not its cumulative end: ends 10 and 30
    // give widths 10 and 20. A value of 15 fills the first bar and leaves 5 for the second; values
    // outside the range are held at the ends.
    std::vector<std::pair<double, double>> bars;  // (value, maximum)
  } cases[] = {
      {15, {{10, 10}, {5, 20}}},
      {0, {{0, 10}, {0, 20}}},
      {40, {{10, 10}, {20, 20}}},
      {-5, {{0, 10}, {0, 20}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    qv::ProgressBar* b1 = bar();
    qv::ProgressBar* b2 = bar();
    // Hidden beforehand to show that the call makes the bars visible again, even one whose section
    // is still empty.
    b2->setVisible(false);
    UIUtil::setSectionProValue({{10, 30}, {b1, b2}, c.value});
    EXPECT_EQ(std::make_pair(b1->getValue(), b1->getMaxValue()), c.bars[0]);
    EXPECT_EQ(std::make_pair(b2->getValue(), b2->getMaxValue()), c.bars[1]);
    EXPECT_TRUE(b2->isVisible());
    b1->destroy();
    b2->destroy();
  }
  // A section wider than the default maximum keeps its whole value.
  qv::ProgressBar* wide = bar();
  UIUtil::setSectionProValue({{500}, {wide}, 300});
  // A bar caps its value at its maximum, so the maximum has to be raised to 500 before 300 is set.
  // In the other order the value would be cut to 100 and the bar would read 20 percent.
  EXPECT_EQ(wide->getPercent(), 60);
}

// ------------------------------------------------- clipping and placement

class UIUtilClipTest : public testhost::HeadlessTest {};

TEST_F(UIUtilClipTest, MaskDimsAllButTheHoleAndTakesEveryClick) {
  // A full-screen guide panel whose hole sits over a 100 x 50 button at (300, 200).
  auto* panel = host.root()->createChild("guide", "Widget");
  panel->setSize(1280, 720);
  panel->setPosition(640, 360);
  // createClipNode looks up the children named clip and rect: clip receives the dimming layer, and
  // rect gives the place and size of the hole.
  auto* clipHost = panel->createChild("clip", "Widget");
  clipHost->setSize(1280, 720);
  clipHost->setPosition(640, 360);
  auto* rect = panel->createChild("rect", "Widget");
  rect->setSize(100, 50);
  rect->setPosition(300, 200);
  int clicks = 0;
  engine::Node* stencil = UIUtil::createClipNode(panel, [&] { ++clicks; });
  ASSERT_NE(stencil, nullptr);
  EXPECT_EQ(static_cast<qv::Widget*>(stencil)->getPicture(), "images/vipselect.png");

  qv::ClippingNode* clip = nullptr;
  // The clipping node is an engine node and not a widget, so it is searched among the raw children
  // by type.
  for (engine::Node* n : clipHost->getChildren())
    if (auto* c = dynamic_cast<qv::ClippingNode*>(n)) clip = c;
  ASSERT_NE(clip, nullptr);
  // Inverted means the content is drawn outside the stencil. The content is the dim layer, so a
  // point where it shows is a dimmed point.
  EXPECT_TRUE(clip->isInverted());
  EXPECT_EQ(clip->getStencil(), stencil);
  // The hole spans x 250 to 350 and y 175 to 225. The points lie a few units to either side of
  // those edges, so a shifted or wrongly sized stencil is caught.
  struct Point {
    engine::Vec2 at;
    bool dimmed;
  } points[] = {
      {{300, 200}, false}, {{252, 177}, false}, {{348, 223}, false},  // inside the hole
      {{246, 200}, true},  {{300, 230}, true},  {{10, 10}, true},     {{1200, 700}, true},
  };
  for (const auto& p : points) {
    EXPECT_EQ(clip->showsContentAt(p.at), p.dimmed) << p.at.x << "," << p.at.y;
    // Every point is tapped, those in the hole included, and all seven must reach the callback:
    // the mask passes no click on to what lies beneath.
    host.tapAt(p.at);
    host.tick();
  }
  EXPECT_EQ(clicks, 7);
}

TEST_F(UIUtilClipTest, RenderersDrawTheDimLayerAroundTheHoleOnly) {
  auto* panel = host.root()->createChild("guide", "Widget");
  panel->setSize(1280, 720);
  panel->setPosition(640, 360);
  panel->createChild("clip", "Widget")->setSize(1280, 720);
  panel->getChild("clip")->setPosition(640, 360);
  auto* rect = panel->createChild("rect", "Widget");
  rect->setSize(100, 50);
  rect->setPosition(300, 200);
  UIUtil::createClipNode(panel, nullptr);
  auto* head = host.root()->createChild("head", "Widget");
  head->setAnchorPoint(engine::Vec2(0, 0));
  head->setPosition(900, 500);
  UIUtil::getScissorsImg(head, "boss_head_3.png");

  qv::RenderVisitor visitor;
  qv::RecordingRenderer rec;
  visitor.visit(host.root(), rec);
  const engine::Node* headClip = head->getChildren()[0];
  std::vector<engine::Rect> mask, round;
  // Both clipping nodes push regions into the same recording, so they are sorted by the node that
  // issued them.
  for (const auto& c : rec.ofKind(qv::DrawCommand::Kind::PushClip)) (c.node == headClip ? round : mask).push_back(c.clip);
  // A point is shown if it lies in at least one region. The comparisons are strict, so a point
  // exactly on an edge does not count.
  auto shown = [](const std::vector<engine::Rect>& regions, engine::Vec2 p) {
    for (const auto& r : regions)
      if (p.x > r.getMinX() && p.x < r.getMaxX() && p.y > r.getMinY() && p.y < r.getMaxY()) return true;
    return false;
  };
  // The area around a rectangular hole cannot be one rectangle, so it is drawn as four bands, with
  // the dim layer repeated inside each.
  EXPECT_EQ(rec.ofKind(qv::DrawCommand::Kind::Rect).size(), 4u);  // the dim layer, once per band
  EXPECT_FALSE(shown(mask, {300, 200}));
  EXPECT_TRUE(shown(mask, {100, 100}));
  EXPECT_TRUE(shown(mask, {300, 300}));
  EXPECT_TRUE(shown(mask, {1000, 200}));
  EXPECT_TRUE(shown(round, {900, 500}));  // the round head shows in its box
  EXPECT_FALSE(shown(round, {960, 500}));
  ASSERT_NE(rec.find("boss_head_3.png"), nullptr);
}

TEST_F(UIUtilClipTest, MaskWithItsOwnStencilPicture) {
  auto* panel = host.root()->createChild("guide", "Widget");
  panel->setSize(400, 300);
  panel->setPosition(640, 360);
  panel->createChild("clip", "Widget")->setSize(400, 300);
  panel->createChild("rect", "Widget")->setSize(40, 40);
  engine::Node* stencil = UIUtil::createClipNode(panel, nullptr, "images/round.png");
  EXPECT_EQ(static_cast<qv::Widget*>(stencil)->getPicture(), "images/round.png");
  EXPECT_EQ(static_cast<qv::Widget*>(stencil)->getSize().width, 40);
  // Having no parent, the stencil is not drawn as an ordinary widget; the clipping node refers to
  // it separately.
  EXPECT_EQ(stencil->getParent(), nullptr);  // the stencil is not a child
  for (engine::Node* n : panel->getChild("clip")->getChildren())
    if (auto* c = dynamic_cast<qv::ClippingNode*>(n)) {
      EXPECT_FLOAT_EQ(c->getAlphaThreshold(), 0.5f);
    }

  auto* bare = host.root()->createChild("bare", "Widget");
  // A panel without the clip and rect children is an error that throws, not a case that quietly
  // returns null.
  EXPECT_THROW(UIUtil::createClipNode(bare, nullptr), std::exception);
}

TEST_F(UIUtilClipTest, EllipseAroundTheWidgetOrigin) {
  auto* head = host.root()->createChild("head", "Widget");
  head->setSize(100, 100);
  // With the anchor at the corner, the widget's position is also its local origin, so the ellipse
  // is centred on (500, 300).
  head->setAnchorPoint(engine::Vec2(0, 0));
  head->setPosition(500, 300);
  UIUtil::getScissorsImg(head, "boss_head_3.png", 360, 50, 30);
  qv::ClippingNode* clip = nullptr;
  for (engine::Node* n : head->getChildren())
    if (auto* c = dynamic_cast<qv::ClippingNode*>(n)) clip = c;
  ASSERT_NE(clip, nullptr);
  ASSERT_EQ(clip->getChildrenCount(), 1u);
  auto* pic = dynamic_cast<qv::Widget*>(clip->getChildren()[0]);
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(pic->getPicture(), "boss_head_3.png");
  EXPECT_FLOAT_EQ(pic->getScale(), 0.75f);
  // The radii are 50 across and 30 up. The point (40, 25) is within both but outside the ellipse,
  // as 0.64 + 0.69 exceeds 1; a clip by a plain box would let it through.
  struct Point {
    float dx, dy;
    bool inside;
  } points[] = {{0, 0, true}, {45, 0, true}, {-45, 0, true}, {0, 27, true}, {0, -27, true},
                {55, 0, false}, {0, 33, false}, {40, 25, false}};
  for (const auto& p : points) {
    EXPECT_EQ(clip->showsContentAt(engine::Vec2(500 + p.dx, 300 + p.dy)), p.inside) << p.dx << "," << p.dy;
  }
}

TEST_F(UIUtilClipTest, PlacingAtAnotherWidgetsScreenPosition) {
  auto* a = host.root()->createChild("a", "Widget");
  a->setSize(200, 200);
  a->setPosition(400, 300);
  auto* target = a->createChild("target", "Widget");
  target->setPosition(50, 60);  // world (350, 260): a's corner is at (300, 200)
  auto* b = host.root()->createChild("b", "Widget");
  b->setSize(100, 100);
  b->setPosition(900, 500);
  auto* mover = b->createChild("mover", "Widget");
  // A widget's position is in its parent's space, so it is converted through the parent and not
  // through the widget itself.
  auto world = [](qv::Widget* w) { return w->getParent()->convertToWorldSpace(w->getPosition()); };

  // The offset is added in world space, (350 + 10, 260 - 20), and the result is turned into the
  // mover's own parent space. Since b's corner is at (850, 450), the mover's local position
  // becomes (-490, -210).
  UIUtil::converToNodePos({target, mover, 10, -20});
  EXPECT_EQ(world(mover), engine::Vec2(360, 240));
  // The parent's local origin, not its anchor.
  UIUtil::converToWorldPos({a, mover, 5, 5});
  EXPECT_EQ(world(mover), engine::Vec2(305, 205));
  UIUtil::converToNodePos({nullptr, mover});
  UIUtil::converToWorldPos({a, nullptr});
  // A null on either side leaves the mover where the last valid call put it.
  EXPECT_EQ(world(mover), engine::Vec2(305, 205));
}

TEST_F(UIUtilClipTest, DebugOverlayIsMadeOnceAndListsTheFigures) {
  engine::Node* root = host.root();
  UIUtil::showMemUsage(root);
  UIUtil::showMemUsage(root);
  int labels = 0;
  for (engine::Node* n : root->getChildren())
    if (n->getName() == "memory") ++labels;
  // The second call finds the label by its name and adds no other, so the name has to stay as it
  // is.
  EXPECT_EQ(labels, 1);
  auto* label = dynamic_cast<engine::Label*>(root->getChildByName("memory"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getLocalZOrder(), 90000);
  EXPECT_EQ(label->getPosition(), engine::Vec2(static_cast<float>(core::Stage::instance().width - 10), 10));
  EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(1, 0));
  const std::string& text = label->getString();
  size_t at = 0;
  for (const char* line : {"mem:", "\naction:", "|", "\nnode:", "|", "\ngmen:", "\n"}) {
    // Each search goes on from where the last piece was found, so the order of the lines is
    // checked as well. The figures themselves change from run to run and are not compared.
    at = text.find(line, at);
    ASSERT_NE(at, std::string::npos) << line << " in " << text;
  }
}

// -------------------------------------------------- tables and the player

class UIUtilWidgetsTablesTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    // The process id and the test's name keep cases that run at the same time from writing to each
    // other's tables.
    dir_ = std::filesystem::temp_directory_path() /
           ("uiutil_widgets_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    // This record supplies the fields that a row leaves out. Item 5002001 has its own price_gold
    // of 30 but takes price_money 7 from here, which the price check below depends on.
    write("ItemBaseData", "-- keys: record\n{ id = 0, name = \"\", icon = \"\", name_color = 1, prof_require = 0,"
                          " gender_require = 0, level_require = 0, price_gold = 99, price_money = 7 }\n");
    write("ItemTypeData",
          "-- keys: id itemtype\n{\n"
          "  [1101061] = { itemtype = 1101061, name = \"战士剑\", icon = \"zs.png\", prof_require = 1 },\n"
          "  [1101064] = { itemtype = 1101064, name = \"法师杖\", icon = \"fs.png\", prof_require = 2, level_require = 3000 },\n"
          "  [1102011] = { itemtype = 1102011, name = \"高阶剑\", icon = \"gj.png\", prof_require = 1, level_require = 999 },\n"
          "  [5001001] = { itemtype = 5001001, name = \"男装\", icon = \"nz.png\", gender_require = 1 },\n"
          "  [5001002] = { itemtype = 5001002, name = \"女装\", icon = \"nvz.png\", gender_require = 2 },\n"
          "  [5001003] = { itemtype = 5001003, name = \"战士男装\", prof_require = 1, gender_require = 1 },\n"
          "  [5001004] = { itemtype = 5001004, name = \"法师女装\", prof_require = 2, gender_require = 2 },\n"
          "  [5002001] = { itemtype = 5002001, name = \"药\", icon = \"yao.png\", price_gold = 30 },\n"
          "}\n");
    write("avatar", "-- keys: id\n{ [3] = { id = 3, photo = \"tx_03\" } }\n");
    ConfigManager::setTableRoot(dir_);
  }
  void TearDown() override {
    ConfigManager::setTableRoot({});
    // The services can hold lambdas that refer to a case's local variables, so they must be
    // cleared before another case could call them.
    UIUtil::widgetServices() = {};
    std::error_code ec;
    // Takes an error code so that a failed clean-up does not throw out of TearDown.
    std::filesystem::remove_all(dir_, ec);
  }
  void write(const std::string& table, const std::string& text) {
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the table root is set and anything reads it.
    std::ofstream(dir_ / (table + ".txt")) << text;
  }
  // The player is a single shared object, so a case that depends on job or sex has to set both.
  static void player(int64_t job, int64_t sex) {
    auto& p = game::MainPlayData::instance();
    p.job = job;
    p.sex = sex;
  }
  std::filesystem::path dir_;
};

TEST_F(UIUtilWidgetsTablesTest, AwardsKeptByTheJobAndSexOfThePlayer) {
  namespace prize = GameConsts::TASK_PRIZE_TYPE;
  const std::vector<core::Award> awards = {
      {0, 0, 100},                                         // ingots: a currency
      {prize::TASK_PRIZE_TYPE_ITEM_PROF, 1101061, 1},      // for job 1
      {prize::TASK_PRIZE_TYPE_ITEM_PROF, 1101064, 1},      // for job 2
      {prize::TASK_PRIZE_TYPE_ITEM_SEX, 5001001, 1},       // for sex 1
      {prize::TASK_PRIZE_TYPE_ITEM_SEX, 5001002, 1},       // for sex 2
      {prize::TASK_PRIZE_TYPE_ITEM_PROF_SEX, 5001003, 1},  // job 1 and sex 1
      {prize::TASK_PRIZE_TYPE_ITEM_PROF_SEX, 5001004, 1},  // job 2 and sex 2
      {prize::TASK_PRIZE_TYPE_ITEM_PROF, 4242424, 1},      // an item the table lacks
      {5002001, 5002001, 3},                               // an ordinary item
  };
  struct Case {
    // Job 1 with sex 2 loses both job-and-sex awards, since each fits on one side only. Job 4
    // matches no job row and keeps just the sex award, the currency and the ordinary item. Item
    // 4242424 is dropped for every player because its requirements cannot be looked up.
    int64_t job, sex;
    std::vector<int64_t> kept;  // ids, in order
  } cases[] = {
      {1, 1, {0, 1101061, 5001001, 5001003, 5002001}},
      {2, 2, {0, 1101064, 5001002, 5001004, 5002001}},
      {1, 2, {0, 1101061, 5001002, 5002001}},
      {4, 1, {0, 5001001, 5002001}},
  };
  for (const auto& c : cases) {
    player(c.job, c.sex);
    std::vector<int64_t> kept;
    for (const auto& a : UIUtil::filterAwards(awards)) kept.push_back(a.id);
    EXPECT_EQ(kept, c.kept) << "job " << c.job << " sex " << c.sex;
  }
}

TEST_F(UIUtilWidgetsTablesTest, TileTagsByItemKind) {
  struct Case {
    int64_t item;
    bool showJob;
    std::string job;  // job mark picture, "" hidden
    // The requirement is shown in thousands: 3000 becomes "3" beside the "z", while 999 is too low
    // for a tag.
    std::string level;  // req_lv text with the "z" tag shown, "" hidden
    std::string totem;
    // The stage number is the two digits before the id's last one: 6201051 gives 05, so 5, and
    // 6301121 gives 12. The leading digits choose the picture series, so a new item family needs a
    // rule of its own.
    std::string stage;  // stage tag picture, "-" hidden
  } cases[] = {
      {1101061, true, "job_1.png", "", "", "-"},
      {1101061, false, "", "", "", "-"},
      {1101064, true, "job_2.png", "3", "", "-"},
      {1102011, true, "job_1.png", "", "", "-"},  // level 999: no tag
      {5002001, true, "", "", "", "-"},           // not equipment
      {4100011, false, "", "", "图腾", "-"},
      {6201051, false, "", "", "", "a_rx_5.png"},   // mount god-equipment
      {6301121, false, "", "", "", "a_rx_12.png"},  // wing god-equipment
      {6001121, false, "", "", "", "a_jie_12.png"}, // wing sub-equipment
      {6101031, false, "", "", "", "a_jie_3.png"},  // mount sub-equipment
      {6501031, false, "", "", "", ""},             // another family: empty picture, shown
      {1503071, false, "", "", "", "a_jie_7.png"},  // kill-god signet
      {1604081, false, "", "", "", "ss-8.png"},     // kill-god suit piece
      {1705091, false, "", "", "", "a_jie_9.png"},  // dragon seal
      {1806011, false, "", "", "", "a_jie_1.png"},  // official rank
      {10003021, false, "", "", "", "a_jie_2.png"}, // god soul
      {9200351, false, "", "", "", "a_jie_35.png"}, // star lodge of type 2
      {9100351, false, "", "", "", "a_rx_35.png"},  // other star lodge
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    auto* tile = host.root()->createChild("tile", "Widget");
    auto* job = tile->createChild("job_icon", "Picturebox");
    auto* bind = tile->createChild("bind", "Picturebox");
    auto* lv = tile->createChild("lv_tag", "Label");
    auto* req = lv->createChild("req_lv", "Label");
    auto* tt = tile->createChild("ttTag", "Label");
    auto* tag = tile->createChild("icontag", "Picturebox");
    // The marks start shown and the totem text starts filled, so a rule that forgets to hide or
    // clear its part fails here.
    job->setVisible(true);
    bind->setVisible(true);
    lv->setVisible(true);
    tag->setVisible(true);
    tt->setText("x");
    UIUtil::itemIsNeedShowJob(tile, Value::table({{"item_type", c.item}}), c.showJob);
    EXPECT_EQ(job->isVisible() ? job->getPicture() : "", c.job);
    // Dividing by 1000000 leaves 1 for the equipment rows in this table. For those, showing the
    // job mark also hides the bound mark.
    if (c.showJob && c.item / 1000000 == 1) {
      EXPECT_FALSE(bind->isVisible());
    }
    EXPECT_EQ(lv->isVisible(), !c.level.empty());
    if (!c.level.empty()) {
      EXPECT_EQ(lv->getText(), "z");
      EXPECT_EQ(req->getText(), c.level);
      EXPECT_EQ(lv->getPositionX(), 14);
    }
    EXPECT_EQ(tt->getText(), c.totem);
    EXPECT_EQ(tag->isVisible() ? tag->getPicture() : "-", c.stage);
    tile->destroy();
  }
}

TEST_F(UIUtilWidgetsTablesTest, TileTagsSkipMissingChildren) {
  // Only a job mark: the other rules have nothing to touch.
  auto* tile = host.root()->createChild("tile", "Widget");
  auto* job = tile->createChild("job_icon", "Picturebox");
  UIUtil::itemIsNeedShowJob(tile, Value::table({{"item_type", 1101064}}), true);
  EXPECT_TRUE(job->isVisible());
  EXPECT_EQ(job->getPicture(), "job_2.png");
  // Without a job mark the job rule leaves the bound mark alone.
  auto* other = host.root()->createChild("other", "Widget");
  auto* bind = other->createChild("bind", "Picturebox");
  bind->setVisible(true);
  UIUtil::itemIsNeedShowJob(other, Value::table({{"item_type", 1101064}}), true);
  EXPECT_TRUE(bind->isVisible());
  UIUtil::itemIsNeedShowJob(nullptr, Value::table({{"item_type", 1101064}}), true);
}

TEST_F(UIUtilWidgetsTablesTest, TileDetailIconsAndPrices) {
  auto* tile = host.root()->createChild("tile", "Widget");
  auto* icon = tile->createChild("icon", "Picturebox");
  auto* num = tile->createChild("num", "Label");
  // Starts hidden, so the check below proves that filling in the tile also shows the icon.
  icon->setVisible(false);
  UIUtil::setOItemDetail({tile, 5002001, 12});
  EXPECT_EQ(icon->getPicture(), "yao.png");
  EXPECT_TRUE(icon->isVisible());
  EXPECT_EQ(num->getText(), "12");
  // Without a count the tile shows 1, replacing the 12 from the previous call.
  UIUtil::setOItemDetail({tile, 1101061});
  EXPECT_EQ(num->getText(), "1");
  UIUtil::setOItemDetail({tile, std::nullopt, 5});  // no item type: nothing
  EXPECT_EQ(num->getText(), "1");

  auto* bg = tile->createChild("item_bg2", "Picturebox");
  UIUtil::removeItemColorBG(tile);
  EXPECT_EQ(bg->getPicture(), std::string(GameConsts::DEFAULE_ITEM_BG));
  UIUtil::removeItemColorBG(tile, "bg_red.png");
  EXPECT_EQ(bg->getPicture(), "bg_red.png");

  const Value item = ConfigManager::getItemData(Value(5002001));
  struct Price {
    int64_t currency;
    double want;
  } prices[] = {{0, 30}, {3, 7}, {1, 0}, {2, 0}, {99, 0}};
  // Currency 0 reads price_gold and 3 reads price_money; the other currencies listed, the unknown
  // 99 included, give a price of 0 and not an error.
  for (const auto& p : prices) EXPECT_EQ(UIUtil::getItemPrice(item, p.currency), p.want) << p.currency;
}

TEST_F(UIUtilWidgetsTablesTest, ShortcutAndAvatarPictures) {
  auto* pic = host.root()->createChild("pic", "Picturebox");
  // The skill icon comes from a service hook, and the level passed to it shows up in the name: a
  // shortcut slot asks for level 1. Bag slots take the icon from the item table instead.
  UIUtil::widgetServices().skillIcon = [](int64_t skill, int level) {
    return "skill_" + std::to_string(skill) + "_" + std::to_string(level) + ".png";
  };
  UIUtil::setShortCutPic(pic, {UIUtil::SKILL_BOX, 201});
  EXPECT_EQ(pic->getPicture(), "skill_201_1.png");
  UIUtil::setShortCutPic(pic, {UIUtil::BAG_BOX, 5002001});
  EXPECT_EQ(pic->getPicture(), "yao.png");
  UIUtil::setShortCutPic(pic, {77, 5002001});  // no such slot kind: unchanged
  EXPECT_EQ(pic->getPicture(), "yao.png");

  UIUtil::setAvatar(pic, 3);
  // The table holds just the bare name tx_03; the folder and the extension are added by setAvatar.
  EXPECT_EQ(pic->getPicture(), "icons/avatar/tx_03.png");
  UIUtil::setAvatar(pic, 4);  // no row: unchanged
  EXPECT_EQ(pic->getPicture(), "icons/avatar/tx_03.png");
  UIUtil::setAvatar(nullptr, 3);
}

TEST_F(UIUtilWidgetsTablesTest, QuickBuyFollowUp) {
  auto& s = UIUtil::widgetServices();
  s.quickBuyRow = [](int64_t q) {
    if (q != 5002001) return Value();
    return Value::table({{"itemtype", 5002001}, {"currency_type", 0}, {"buy_limit", 3}, {"auto_use", 1}});
  };
  double left = 0;
  // Reads left by reference, so the case can change the remaining purchases between calls without
  // setting the hook again.
  s.quickBuyLeft = [&](int64_t) { return left; };
  std::vector<std::pair<int64_t, int64_t>> effects;
  s.showUserItemEffect = [&](int64_t item, int64_t n) { effects.emplace_back(item, n); };
  auto& player = game::MainPlayData::instance();
  auto& tips = game::TipController::instance();

  // Enough for the price of 30, so that the daily limit is the one thing stopping the first
  // purchase.
  player.setAttr("gold", Value(100));
  UIUtil::buyAndUserShow(5002001);  // none left today
  EXPECT_EQ(tips.floatingTips(), (std::vector<std::string>{"已售罄"}));
  EXPECT_TRUE(effects.empty());

  left = 1;
  UIUtil::buyAndUserShow(5002001);
  EXPECT_EQ(effects, (std::vector<std::pair<int64_t, int64_t>>{{5002001, 1}}));

  player.setAttr("gold", Value(10));  // below the price of 30
  // Bound gold is emptied too, so that it cannot make up for the missing gold.
  player.setAttr("bindGold", Value(0));
  UIUtil::buyAndUserShow(5002001);
  EXPECT_EQ(effects.size(), 1u);
  UIUtil::buyAndUserShow(1234567);  // no quick-buy row
  // Still the single sold-out tip from the start: neither the shortage of gold nor the missing
  // quick-buy row adds a floating tip.
  EXPECT_EQ(tips.floatingTips().size(), 1u);
}

TEST_F(UIUtilWidgetsTablesTest, PagedGridKnowsItsLoadedCells) {
  auto* grid = qv::GridView::create("gvBag");
  grid->setSize(400, 300);
  auto* page = qv::Widget::create("page");
  // A page as large as the grid means one page fills the view, so which pages are loaded depends
  // on the distance from the first one.
  page->setSize(400, 300);
  grid->setItemTemplate(page);
  host.root()->addChildWidget(grid);
  grid->setPageCount(5);
  // The cells are made during the tick. Afterwards page 0 and its neighbour 1 exist, while page 4
  // is too far away to be loaded.
  host.tick();
  EXPECT_TRUE(UIUtil::checkTheItemIsLoaded(grid, 0));
  EXPECT_TRUE(UIUtil::checkTheItemIsLoaded(grid, 1));
  EXPECT_FALSE(UIUtil::checkTheItemIsLoaded(grid, 4));
  // A widget that is not a grid is answered with false, just as a null pointer is.
  EXPECT_FALSE(UIUtil::checkTheItemIsLoaded(page, 0));
  EXPECT_FALSE(UIUtil::checkTheItemIsLoaded(nullptr, 0));
}

}  // namespace
