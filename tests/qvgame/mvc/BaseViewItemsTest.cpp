// The view base's item tiles and tasks: what the drawing puts on a tile's children, the
// parameters it leaves for the tap, the one tap binding of a redrawn tile,
// the tip of an award tile with its levels, the bag's double tap, and the
// source links of a get-way row; the view's tasks end with it.
#include <gtest/gtest.h>

#include "app/GameMode.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "config/ItemData.h"
#include "core/UIUtil.h"
#include "platform/base/Error.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/viewBase/GetWays.h"
#include "platform/qv/RichMarkup.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/mvc/ViewHooks.h"
#include "qvgame/tip/TipController.h"
#include "support/HeadlessHost.h"

namespace {

using core::Value;
namespace F = game::BagConst::ITEM_FIELD_DATA_TYPE;
namespace PT = GameConsts::PACKAGE_TYPE;

class TileCtrl : public game::BaseController {
  CLIENT_CLASS(TileCtrl, game::BaseController, "qvgame.tiletest.TileCtrl")
};

class TileView : public game::BaseView {
  CLIENT_CLASS(TileView, game::BaseView, "qvgame.tiletest.TileView")
 public:
  // Names the skin that opening the view loads. The tests add their tiles and labels to that
  // skin's root through view->ui().
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/viewTest.ui"); }
  void active(const game::ViewArgs& a) override { BaseView::active(a); }
  void deactive() override {}
};
CLIENT_REGISTER_VIEW("qvgame.tiletest.TileView", TileView);

// A hook slot replaced for one test and put back after it.
template <class Slot>
struct Swap {
  // A reference to the live slot, so the slot has to outlive the Swap. The copy beside it holds
  // the earlier content.
  Slot& slot;
  Slot saved;
  template <class Fn>
  Swap(Slot& s, Fn fn) : slot(s), saved(s) {
    slot.set(std::move(fn));
  }
  // Restoring in the destructor also covers a test that leaves early through a failed ASSERT, so a
  // lambda that captures the test's locals does not stay in the slot after they are gone.
  ~Swap() { slot = saved; }
};

class BaseViewItemsTest : public testhost::HeadlessTest {
 protected:
  // The order matters: the controller is published under the name that the UI row refers to, and
  // the row is in place before the view is opened by its key.
  void SetUp() override {
    game = core::create<GameMode>();
    game->init();
    ctrl = core::create<TileCtrl>(0);
    game::Globals::instance().publish("TileCtrl", ctrl);
    core::UIRow r;
    r.filename = "qvgame.tiletest.TileView";
    r.ctrl = "TileCtrl";
    core::UIDefine::instance().UI_LIST["TileView"] = r;
    view = std::dynamic_pointer_cast<TileView>(core::UI::instance().open("TileView"));
    ASSERT_TRUE(view);
    // The tip controller is reached through a shared instance. Emptying it means that a tip window
    // found later was opened by the test itself.
    tips().clear();
    tips().closeItemTip();
  }
  // Also runs after the task test, which has closed the view already, so closing a view that is no
  // longer open has to be harmless.
  void TearDown() override { core::UI::instance().close("TileView"); }

  static game::TipController& tips() { return game::TipController::instance(); }
  // A tile of the pool's shape.
  qv::Widget* tile(const std::string& name) {
    qv::Widget* t = view->ui()->createChild(name, "Picturebox");
    t->setSize(80, 80);
    t->setPosition({100, 100});
    t->setTouchEnabled(true);
    // The drawing finds its targets by these child names. The selection frame "selectImg" is left
    // out because the drawing creates and removes that one itself.
    for (const char* c : {"icon", "item_bg2", "upState", "xy_img"}) t->createChild(c, "Picturebox");
    for (const char* c : {"count", "name"}) t->createChild(c, "Label");
    return t;
  }
  // Builds a record as the bag holds it: the stack size sits inside exdata under a field constant.
  // The award records in these tests carry a plain item_num instead, or no count.
  static Value bagItem(int64_t id, int64_t type, int64_t package, int64_t grid, int64_t pile) {
    return Value::table({{"item_id", Value(id)},
                         {"item_type", Value(type)},
                         {"package_type", Value(package)},
                         {"grid", Value(grid)},
                         {"exdata", Value::table({{F::ITEM_FIELD_DATA_PILE_NUM, Value(pile)}})}});
  }
  // Advances in steps of 0.05 so that timers see ordinary frames rather than one long jump. The
  // time is rounded up to whole steps: wait(0.12) ticks at 0, 0.05 and 0.1, which makes 0.15
  // seconds.
  void wait(double seconds) {
    for (double t = 0; t < seconds; t += 0.05) host.tick(0.05);
  }

  std::shared_ptr<GameMode> game;
  std::shared_ptr<TileCtrl> ctrl;
  std::shared_ptr<TileView> view;
};

TEST_F(BaseViewItemsTest, DrawingFillsTheTilesChildrenFromTheRecordAndTheOptions) {
  qv::Widget* t = tile("t1");
  EXPECT_THROW(view->updateTheItemShowByParam(t, Value(5)), platform::Error);
  try {
    view->updateTheItemShowByParam(t, Value("x"));
  } catch (const platform::Error& e) {
    // The whole text is compared, including the space at its end.
    EXPECT_STREQ(e.what(), "UIUtil function updateTheItemShow itemData Must be a Table ");
  }

  // A stack of 1 shows no count, one of 25 the toolkit's count.
  view->updateTheItemShowByParam(t, bagItem(1, 5010001, PT::PACKAGE_TYPE_NORMAL, 3, 1));
  EXPECT_EQ(t->getChild("count")->getText(), "");
  EXPECT_TRUE(t->getChild("icon")->isVisible());
  EXPECT_EQ(t->getChild("icon")->getPicture(), core::UIUtil::getItemIcon(5010001));
  EXPECT_EQ(t->getChild("item_bg2")->getPicture(), "item_a1.png");
  EXPECT_FALSE(t->getChild("upState")->isVisible());
  view->updateTheItemShowByParam(t, bagItem(1, 5010001, PT::PACKAGE_TYPE_NORMAL, 3, 25));
  EXPECT_EQ(t->getChild("count")->getText(), core::UIUtil::getFormatNum(25).toText());
  // These parameters are all the tap has to go on later: package and grid find the record in the
  // bag, and the item type serves when the bag has nothing there.
  EXPECT_EQ(t->getIntParam("package_type"), PT::PACKAGE_TYPE_NORMAL);
  EXPECT_EQ(t->getIntParam("grid"), 3);
  EXPECT_EQ(t->getIntParam("item_type"), 5010001);

  // The rarity mark by value, the upgrade mark, the frame picture and the selection frame.
  const std::pair<int64_t, const char*> rarity[] = {{1, "wyx.png"}, {2, "xy.png"}, {0, ""}};
  // The value 0 comes last, so its empty picture shows that a redraw clears the mark left by the
  // draw before it, here "xy.png".
  for (auto [value, picture] : rarity) {
    game::ItemShowParam p;
    p.value = value;
    p.showUp = true;
    p.isSelect = true;
    p.bgPath = "item_a5.png";
    view->updateTheItemShowByParam(t, Value::table({{"item_type", Value(5010001)}, {"item_num", Value(3)}}), p);
    EXPECT_EQ(t->getChild("xy_img")->getPicture(), picture) << value;
    EXPECT_TRUE(t->getChild("upState")->isVisible());
    EXPECT_EQ(t->getChild("upState")->getPicture(), "images/hzbs.png");
    EXPECT_EQ(t->getChild("item_bg2")->getPicture(), "item_a5.png");
    ASSERT_NE(t->getChild("selectImg"), nullptr);
    EXPECT_EQ(t->getChild("selectImg")->getPicture(), "select_bag.png");
  }
  EXPECT_EQ(t->getChild("count")->getText(), "3");
  EXPECT_EQ(t->getIntParam("grid"), 3) << "an award record without a grid keeps the tile's";
  // Three selected draws have gone over this tile by now. Counting by name catches a second frame,
  // which getChild alone would not reveal.
  size_t frames = 0;
  for (qv::Widget* c : t->getChildWidgets()) frames += c->getName() == "selectImg";
  EXPECT_EQ(frames, 1u) << "a redraw reuses the selection frame";
  // Drawn with default options, so the frame has to be taken away again. A recycled tile would
  // otherwise look selected.
  view->updateTheItemShowByParam(t, Value::table({{"item_type", Value(5010001)}}));
  EXPECT_EQ(t->getChild("selectImg"), nullptr);
}

TEST_F(BaseViewItemsTest, NamesComeFromTheAwardNamingBelow10000AndTheItemTableAbove) {
  qv::Widget* t = tile("t1");
  game::ItemShowParam p;
  p.showName = true;
  view->updateTheItemShowByParam(t, Value::table({{"item_type", Value(1)}}), p);
  EXPECT_EQ(t->getChild("name")->getText(), core::UIUtil::getAwardName(core::Award{1, 0, 0}).first);
  view->updateTheItemShowByParam(t, Value::table({{"item_type", Value(5010001)}}), p);
  EXPECT_EQ(t->getChild("name")->getText(), ConfigManager::getItemName(Value(5010001)));
  // A different item is drawn on purpose: if the name were written without showName, the label
  // would change from the one set by the draw before.
  view->updateTheItemShowByParam(t, Value::table({{"item_type", Value(1001011)}}));
  EXPECT_EQ(t->getChild("name")->getText(), ConfigManager::getItemName(Value(5010001))) << "no showName: untouched";
}

TEST_F(BaseViewItemsTest, ARedrawnTileHasOneTapForItsLastItemAndAnAwardTileHandsTheTipItsLevels) {
  // The bag answers with an empty value for every place, so the tap falls back to the item the
  // tile was drawn with.
  Swap bagAt(game::ViewHooks::bagItemAt(), [](int64_t, int64_t) { return Value(); });
  qv::Widget* t = tile("t1");
  view->updateTheItemShowByParam(t, Value::table({{"item_type", Value(5010001)}}));
  game::ItemShowParam p;
  p.jjlv = 3;
  p.lucky = 7;
  p.fzSuiteStr = "套装：2/4";
  view->updateTheItemShowByParam(t, Value::table({{"item_type", Value(1001011)}}), p);
  // Two draws have happened, and the tap is still bound once. The window's item type below shows
  // that the surviving binding belongs to the second draw.
  EXPECT_EQ(host.get("t1").handlerCount("Clicked"), 1);
  ASSERT_TRUE(host.click("t1"));
  const auto* w = tips().itemTipWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->item_type, 1001011);
  // Looks for a whole line of the tip, not a part of one, so each level has to stand on its own
  // line with exactly this text.
  auto has = [&](const std::string& line) { return std::find(w->lines.begin(), w->lines.end(), line) != w->lines.end(); };
  EXPECT_TRUE(has("进阶等级：3"));
  EXPECT_TRUE(has("幸运：7"));
  EXPECT_TRUE(has("套装：2/4"));

  // unbind leaves the tap alone; onClickFunc replaces it.
  int own = 0;
  game::ItemShowParam mine;
  // The handler gets the view and the event as arguments and captures only the counter.
  mine.onClickFunc = [&own](game::BaseView&, const qv::EventArgs&) { ++own; };
  view->updateTheItemShowByParam(t, Value::table({{"item_type", Value(5010001)}}), mine);
  tips().closeItemTip();
  ASSERT_TRUE(host.click("t1"));
  EXPECT_EQ(own, 1);
  EXPECT_EQ(tips().itemTipWindow(), nullptr);
}

// A recycled row's button is bound again on every draw: the last binding is
// the only one, so one tap runs one handler (one claim, not one per draw).
TEST_F(BaseViewItemsTest, BindingAWidgetsEventAgainReplacesTheEarlierBinding) {
  qv::Widget* b = tile("claim");
  int first = 0, second = 0;
  // The binding is keyed by widget and event name, so the second call for "Clicked" takes the
  // place of the first instead of joining it.
  view->bindEvent(b, "Clicked", [&first](game::BaseView&, const qv::EventArgs&) { ++first; });
  view->bindEvent(b, "Clicked", [&second](game::BaseView&, const qv::EventArgs&) { ++second; });
  ASSERT_TRUE(host.click("claim"));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(BaseViewItemsTest, TapsOnABagItemWearUseOrShowItsTipByTheirCount) {
  // Declared before the hooks that write to it. Locals are destroyed in reverse order, so the
  // slots are restored before the list goes away.
  std::vector<std::string> done;
  Swap wear(game::ViewHooks::wearItem(), [&](const Value& r) { done.push_back("wear " + r.get("item_id").toText()); });
  Swap soul(game::ViewHooks::putOnWuhun(), [&](const Value& r) { done.push_back("soul " + r.get("item_id").toText()); });
  Swap use(game::ViewHooks::useItem(), [&](const Value& r) { done.push_back("use " + r.get("item_id").toText()); });
  const double window = game::BagConst::CLICK_DELAY_TIME;
  struct Case {
    int64_t type;
    int taps;
    const char* done;  // "" : the tip opens
  } cases[] = {
      {1001011, 2, "wear 1"}, {4300101, 2, "soul 1"}, {5010001, 2, "use 1"},
      {1001011, 1, ""},       {5010001, 3, ""},
  };
  // The action depends on an exact count of two: item 1001011 is worn after two taps and shows its
  // tip after one, while 5010001 is used after two taps and shows its tip after three.
  for (const Case& c : cases) {
    done.clear();
    tips().closeItemTip();
    const Value item = bagItem(1, c.type, PT::PACKAGE_TYPE_NORMAL, 1, 1);
    // No time passes between these calls, so all the taps of a case fall into one window.
    for (int i = 0; i < c.taps; ++i) view->doubleClick(item, PT::PACKAGE_TYPE_NORMAL);
    wait(window / 2);
    EXPECT_TRUE(done.empty()) << "nothing before the window ends";
    // Together with the half window above, this passes the end of the window, where the taps are
    // counted and acted on.
    wait(window);
    if (*c.done) {
      EXPECT_EQ(done, std::vector<std::string>{c.done}) << c.type << " x" << c.taps;
      EXPECT_EQ(tips().itemTipWindow(), nullptr);
    } else {
      EXPECT_TRUE(done.empty()) << c.type << " x" << c.taps;
      ASSERT_NE(tips().itemTipWindow(), nullptr) << c.type << " x" << c.taps;
      EXPECT_EQ(tips().itemTipWindow()->item_type, c.type);
    }
    // The count has to be back at zero, or the next case would start with taps left over from this
    // one.
    EXPECT_EQ(view->pendingTaps(), 0);
  }

  // A tap on another item inside the window is dropped; the first item's tip still opens.
  done.clear();
  tips().closeItemTip();
  view->doubleClick(bagItem(1, 5010001, PT::PACKAGE_TYPE_NORMAL, 1, 1), PT::PACKAGE_TYPE_NORMAL);
  view->doubleClick(bagItem(2, 1001011, PT::PACKAGE_TYPE_NORMAL, 2, 1), PT::PACKAGE_TYPE_NORMAL);
  wait(window * 1.5);
  // Had the second tap been counted, two taps would have used or worn an item. An empty list
  // together with the first item's tip shows that the count stayed at one.
  EXPECT_TRUE(done.empty());
  ASSERT_NE(tips().itemTipWindow(), nullptr);
  EXPECT_EQ(tips().itemTipWindow()->item_type, 5010001);
}

TEST_F(BaseViewItemsTest, ATapReadsTheBagAtTheTilesPackageAndGrid) {
  std::vector<std::string> seen;
  // Both records have the same item type. Only the package, the grid and the item id tell them
  // apart, so the result shows which place in the bag was read.
  const Value stone = bagItem(9, 5010001, PT::PACKAGE_TYPE_AMULET_STONE, 4, 1);
  const Value held = bagItem(5, 5010001, PT::PACKAGE_TYPE_NORMAL, 2, 1);
  Swap bagAt(game::ViewHooks::bagItemAt(), [&](int64_t pkg, int64_t grid) {
    if (pkg == PT::PACKAGE_TYPE_AMULET_STONE && grid == 4) return stone;
    if (pkg == PT::PACKAGE_TYPE_NORMAL && grid == 2) return held;
    return Value();
  });
  Swap fuShi(game::ViewHooks::showFuShiTipBag(), [&](const Value& r) { seen.push_back("stone " + r.get("item_id").toText()); });
  Swap use(game::ViewHooks::useItem(), [&](const Value& r) { seen.push_back("use " + r.get("item_id").toText()); });
  qv::Widget* t = tile("t1");

  view->updateTheItemShowByParam(t, stone);
  ASSERT_TRUE(host.click("t1"));
  // Checked without waiting: a tap on a tile of the amulet stone package acts at once and is not
  // held for a second tap.
  EXPECT_EQ(seen, std::vector<std::string>{"stone 9"});
  EXPECT_EQ(tips().itemTipWindow(), nullptr);

  // A bag tile waits for a second tap: two taps use it.
  seen.clear();
  view->updateTheItemShowByParam(t, held);
  ASSERT_TRUE(host.click("t1"));
  ASSERT_TRUE(host.click("t1"));
  wait(game::BagConst::CLICK_DELAY_TIME * 1.5);
  EXPECT_EQ(seen, std::vector<std::string>{"use 5"});

  // An emptied grid: the tip of the tile's own item.
  seen.clear();
  // The bag above has nothing at grid 8, so the lookup gives an empty value. The tip then opens at
  // once, with no wait for a second tap, and takes its item from the tile.
  view->updateTheItemShowByParam(t, bagItem(6, 1001011, PT::PACKAGE_TYPE_NORMAL, 8, 1));
  ASSERT_TRUE(host.click("t1"));
  EXPECT_TRUE(seen.empty());
  ASSERT_NE(tips().itemTipWindow(), nullptr);
  EXPECT_EQ(tips().itemTipWindow()->item_type, 1001011);
}

// Get-way row 25 holds three ways: a field hunt (a teleport) and two jump links.
TEST_F(BaseViewItemsTest, SourceLinksAreGreenUnderlinedLinesThatTeleportOrFollowTheirLink) {
  qv::Widget* label = view->ui()->createChild("ways", "RichText");
  label->setSize(300, 120);
  label->setPosition({200, 150});
  game::GetWays::setAndBindTheDes(*view, 25, nullptr);  // no widget: nothing
  game::GetWays::setAndBindTheDes(*view, 25, label);
  EXPECT_EQ(label->getFontSize(), 20);
  std::vector<qv::RichElement> links;
  // The label is read back through the markup parser, keeping only the text elements, since the
  // full list may hold elements of other kinds between the links.
  for (const auto& e : qv::parseRichMarkup(label->getText()))
    if (e.kind == qv::RichElement::Kind::Text) links.push_back(e);
  ASSERT_EQ(links.size(), 3u);
  EXPECT_EQ(links[0].text, "击杀野外怪物");
  for (const auto& e : links) {
    EXPECT_TRUE(e.underline && e.touch) << e.text;
    EXPECT_EQ(e.align, "left");
    EXPECT_TRUE(e.colour == *qv::ColourValue::fromHex("#00ff00")) << e.text;
  }
  // This value is what the tap at the end of the test turns into a teleport: the part after the
  // bar, 2003, arrives as the activity id.
  EXPECT_EQ(links[0].value, "2|2003");
  EXPECT_EQ(links[1].value, "1|@use,3,1800,2");

  auto& transport = game::TransportUtil::instance();
  // Kept to be put back on the last line. The replacement captures a local list by reference and
  // must not stay in the shared instance after the test.
  const auto saved = transport.activityTeleport;
  std::vector<int64_t> teleports;
  transport.activityTeleport = [&](int64_t id) { teleports.push_back(id); };
  size_t textIndex = 0;
  const auto all = qv::parseRichMarkup(label->getText());
  // Two counters are needed: i runs over every element, because tapElement expects the position in
  // the full list, while textIndex counts only texts, so that just the first link is tapped.
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].kind != qv::RichElement::Kind::Text) continue;
    if (textIndex++ == 0) EXPECT_TRUE(host.tapElement("ways", i));
  }
  EXPECT_EQ(teleports, std::vector<int64_t>{2003});
  transport.activityTeleport = saved;
}

// A view's tasks run on the game's runner: they wait, are stopped one by one,
// and whatever still runs stops when the view is destroyed.
TEST_F(BaseViewItemsTest, TasksOfAViewStopWithIt) {
  ASSERT_NE(game->Async, nullptr);
  GameMode::publish(game);  // the runner the views reach is the running game's
  // The runner may hold tasks of its own, so the end of the test compares with this number and not
  // with zero.
  const size_t before = game->Async->taskCount();
  int steps = 0;
  bool go = false;
  // The task runs at once up to its first co_await. It then waits for go to become true, and after
  // that for a time that the test does not let it finish.
  auto waiting = view->runAsync([&](core::AsyncTask& t) -> core::AsyncCoroutine {
    ++steps;
    co_await view->waitConditionAsync(t, [&] { return core::Value(go); });
    ++steps;
    co_await view->waitTimeAsync(t, 100);
    ++steps;
  });
  auto other = view->runAsync([&](core::AsyncTask&) -> core::AsyncCoroutine {
    co_await view->pauseAsync();
    steps += 10;
    co_await view->pauseAsync();
    steps += 10;
  });
  ASSERT_TRUE(waiting && other);
  // Both tasks have started, but only this one counted a step. The other paused before its first
  // addition.
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(view->asyncCount(), 2u);
  // Stopped while paused, so neither of its additions of 10 can show up in steps later on.
  view->stopAsync(other);
  EXPECT_EQ(view->asyncCount(), 1u);
  go = true;
  host.tick(0.1);
  EXPECT_EQ(steps, 2) << "the stopped task never ran again";
  core::UI::instance().close("TileView");
  // Closing is not enough to destroy the view, because the fixture holds a shared pointer as well.
  // That pointer has to go before the destructor can stop the task.
  view.reset();
  for (int i = 0; i < 5; ++i) host.tick(0.1);
  EXPECT_EQ(game->Async->taskCount(), before) << "the view's destruction stopped its waiting task";
  // Still the value from before the close: the step after the timed wait did not run.
  EXPECT_EQ(steps, 2);
}

}  // namespace
