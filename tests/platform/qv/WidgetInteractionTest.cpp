// Widgets driven through the headless host: touches, lists, pages, rich
// text, text input, switches, actions and life.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/Error.h"
#include "platform/engine/Director.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/qv/RichText.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/WidgetManager.h"
#include "support/HeadlessHost.h"

namespace {

using testhost::EventLog;

// Loads the same dialog before each test, so the tests can name its widgets directly and start
// from an unchanged tree.
class WidgetInteractionTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override { host.loadSkin("ui/dialog.ui", "dialogView"); }
  // Reduces a log to its row or page indexes in the order the events came, so that a whole
  // sequence can be compared at once.
  std::vector<int> indices(const EventLog& log) {
    std::vector<int> out;
    for (auto& r : *log) out.push_back(r.index);
    return out;
  }
};

TEST_F(WidgetInteractionTest, ClickRaisesTouchEventsAndClickedWithSender) {
  // One list shared by four handlers, so it records the order between different events, which
  // separate logs would not show.
  std::vector<std::string> order;
  auto& ok = host.get("dialogView/panel/btnOk");
  for (const char* name : {"TouchBegan", "TouchEnded", "Clicked", "TouchLeaved"})
    ok.subscribeEvent(name, [&order](const qv::EventArgs& a) { order.push_back(a.name); });
  auto clicks = host.record("btnOk", "Clicked");
  std::vector<std::string> global;
  // The global set is keyed by "Widget/Clicked" although the sender is a button, so one
  // subscription hears clicks whatever the concrete kind of the widget.
  qv::GlobalEventSet::getSingleton().subscribeEvent(
      "Widget/Clicked", [&](const qv::EventArgs& a) { global.push_back(a.sender->getName()); });

  EXPECT_TRUE(host.click("dialogView/panel/btnOk"));
  // TouchLeaved is subscribed as well but must be missing here: the finger was lifted inside the
  // widget.
  EXPECT_EQ(order, (std::vector<std::string>{"TouchBegan", "TouchEnded", "Clicked"}));
  ASSERT_EQ(clicks->size(), 1u);
  EXPECT_EQ(clicks->at(0).sender, &ok);
  EXPECT_EQ(clicks->at(0).senderName, "btnOk");
  EXPECT_EQ(global, (std::vector<std::string>{"btnOk"}));
}

TEST_F(WidgetInteractionTest, LeavingTheWidgetCancelsTheClick) {
  auto leaves = host.record("btnOk", "TouchLeaved");
  auto clicks = host.record("btnOk", "Clicked");
  // The touch is driven in separate steps instead of with click(), so that the pressed state can
  // be checked while the finger is down.
  ASSERT_TRUE(host.touchBegin("btnOk"));
  EXPECT_TRUE(host.as<qv::Button>("btnOk").isPressed());
  host.touchMoveBy(200, 0);
  host.touchMoveBy(-200, 0);  // back inside: the touch stays lost
  host.touchEnd();
  // One event for the two moves: coming back inside neither starts the touch again nor raises a
  // second leave.
  EXPECT_EQ(leaves->size(), 1u);
  EXPECT_TRUE(clicks->empty());
  EXPECT_FALSE(host.as<qv::Button>("btnOk").isPressed());
}

TEST_F(WidgetInteractionTest, DisabledOrHiddenWidgetsRaiseNothing) {
  auto cancel = host.record("btnCancel", "Clicked");
  // A true result means that a widget took the touch, not that an event was raised. A disabled
  // button still covers what lies behind it.
  EXPECT_TRUE(host.click("btnCancel"));  // the touch lands on it, silently
  EXPECT_TRUE(cancel->empty());
  host.get("btnOk").setVisible(false);
  // Hidden widgets differ from disabled ones: they are skipped in the hit test, even at their own
  // centre.
  EXPECT_NE(qv::WidgetManager::getSingleton().hitWidget(host.get("btnOk").getWorldCenter()), &host.get("btnOk"));
}

TEST_F(WidgetInteractionTest, WidgetsHearTouchesBeforeTheSceneAndKeepWhatTheyTake) {
  int sceneTouches = 0;
  auto* listener = engine::EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
    ++sceneTouches;
    return true;
  };
  auto* director = engine::Director::getInstance();
  // The listener is tied to the running scene, so it stands for game code that handles touches
  // beneath the widgets.
  director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, director->getRunningScene());
  host.click("btnOk");
  // The button took the touch, so the scene's count stays at 0 until the tap at (5, 5), which
  // meets no widget.
  EXPECT_EQ(sceneTouches, 0);
  host.tapAt(engine::Vec2(5, 5));  // outside the dialog: no widget there
  EXPECT_EQ(sceneTouches, 1);
}

TEST_F(WidgetInteractionTest, NodeSchedulesRunOnWidgets) {
  int frames = 0;
  // An interval of 0 means a call in each frame, so three frames give three calls.
  host.get("dialog").schedule([&](float) { ++frames; }, 0, "count");
  host.run(3);
  EXPECT_EQ(frames, 3);
}

TEST_F(WidgetInteractionTest, FailingHandlerIsReportedAndOthersStillRun) {
  int after = 0;
  // The handler that raises is subscribed first, so the second one runs only if the error is
  // caught for each handler and not around the whole dispatch.
  host.get("btnOk").subscribeEvent("Clicked", [](const qv::EventArgs&) { platform::raise("handler broke"); });
  host.get("btnOk").subscribeEvent("Clicked", [&](const qv::EventArgs&) { ++after; });
  host.click("btnOk");
  EXPECT_EQ(after, 1);
  ASSERT_EQ(host.failures().size(), 1u);
  EXPECT_EQ(host.failures()[0], "handler broke");
}

TEST_F(WidgetInteractionTest, HandlerMayDestroyItsSender) {
  auto destroyed = host.record("btnOk", "Destroy");
  // The sender is destroyed while its own event is still being delivered, so dispatch must not
  // depend on the widget staying in the tree. After the next frame it must be gone, with a single
  // Destroy event and no reported failure.
  host.get("btnOk").subscribeEvent("Clicked", [](const qv::EventArgs& a) { a.sender->destroy(); });
  host.click("btnOk");
  host.tick();
  EXPECT_EQ(destroyed->size(), 1u);
  EXPECT_EQ(host.find("btnOk"), nullptr);
  EXPECT_TRUE(host.failures().empty());
}

// Only the panel is destroyed by name; the button inside it must raise its own Destroy event too,
// and each of them just once.
TEST_F(WidgetInteractionTest, DestroyRaisesDestroyOnTheWholeSubtree) {
  auto okGone = host.record("btnOk", "Destroy");
  auto panelGone = host.record("panel", "Destroy");
  qv::WidgetManager::getSingleton().destroyWidget(host.find("panel"));
  host.tick();
  EXPECT_EQ(okGone->size(), 1u);
  EXPECT_EQ(panelGone->size(), 1u);
  EXPECT_EQ(host.find("panel"), nullptr);
}

// Rows exist only for the part in view. A row that scrolls out is handed to the next index that
// scrolls in, so a row widget has no fixed index and ItemAdd is the place to fill it.
TEST_F(WidgetInteractionTest, ListViewRecyclesRowsWithTheirIndexes) {
  auto& list = host.as<qv::ListView>("lvRows");
  auto added = host.record(&list, "ItemAdd");
  auto removed = host.record(&list, "ItemRemove");
  auto ends = host.record(&list, "EndIndexChanged");
  // Sets the text on each add, reused rows included. Without it the recycled widget would go on
  // showing "row 0" where "row 7" is expected.
  list.subscribeEvent("ItemAdd", [](const qv::EventArgs& a) {
    a.item->getChild("lblName")->setText("row " + std::to_string(a.index));
  });
  list.setItemCount(20);
  EXPECT_EQ(indices(added), (std::vector<int>{0, 1, 2, 3, 4, 5}));  // 300 high, rows of 50
  EXPECT_EQ(added->at(0).itemName, "rowTemplate");
  // Six rows arrive but the last index is reported once, as 5, and not once for each row.
  ASSERT_EQ(ends->size(), 1u);
  EXPECT_EQ(ends->back().index, 5);
  // Kept so that the checks after the drag can tell a reused widget from a new one.
  qv::Widget* firstRow = list.getVisitItem(0);
  ASSERT_TRUE(firstRow);
  EXPECT_EQ(firstRow->getChild("lblName")->getText(), "row 0");

  added->clear();
  EXPECT_TRUE(host.drag("lvRows", 0, 75));  // content follows the finger up
  // With an offset of 75 the view covers 75 to 375. Row 0 ends at 50 and is out, while row 7
  // begins at 350 and is in.
  EXPECT_FLOAT_EQ(list.getScrollOffset(), 75);
  EXPECT_EQ(indices(removed), (std::vector<int>{0}));
  EXPECT_EQ(removed->at(0).item, firstRow);
  // Row 6 came into view at the first step of the drag, row 7 once row 0 had left.
  EXPECT_EQ(indices(added), (std::vector<int>{6, 7}));
  EXPECT_EQ(list.getVisitItem(7), firstRow);  // the row that left serves the next one
  EXPECT_EQ(firstRow->getChild("lblName")->getText(), "row 7");
  EXPECT_EQ(list.getVisitItem(0), nullptr);
  // Seven widgets have served eight rows: six at first, one more for row 6 while row 0 was still
  // in view, and none for row 7.
  EXPECT_EQ(list.getCreatedRowCount(), 7);
  EXPECT_EQ(ends->back().index, 7);

  removed->clear();
  list.setItemCount(3);  // rows beyond the count leave
  // Three rows of 50 fill 150 of the 300 in view, so there is nothing left to scroll and the
  // offset of 75 falls back to 0.
  EXPECT_FLOAT_EQ(list.getScrollOffset(), 0);
  EXPECT_EQ(list.getVisibleIndices(), (std::vector<int>{0, 1, 2}));
  EXPECT_LE(list.getCreatedRowCount(), 8);
}

TEST_F(WidgetInteractionTest, RowClicksReachTheRowAndDragsDoNot) {
  auto& list = host.as<qv::ListView>("lvRows");
  list.setItemCount(10);
  qv::Widget* row = list.getVisitItem(1);
  auto clicks = host.record(row, "Clicked");
  auto leaves = host.record(row, "TouchLeaved");
  // Rows carry the template's name, so this one gets a name of its own to be reachable by path.
  row->setName("row1");
  EXPECT_TRUE(host.click("lvRows/row1"));
  EXPECT_EQ(clicks->size(), 1u);
  // A drag of 40 that starts on the row becomes a scroll: the row loses the touch with
  // TouchLeaved, and the count of clicks stays at 1.
  EXPECT_TRUE(host.drag("lvRows/row1", 0, 40));
  EXPECT_EQ(clicks->size(), 1u);
  EXPECT_EQ(leaves->size(), 1u);
}

TEST_F(WidgetInteractionTest, ClonedListMakesItsOwnRows) {
  auto& list = host.as<qv::ListView>("lvRows");
  list.setItemCount(20);
  auto* copy = dynamic_cast<qv::ListView*>(list.clone("lvCopy"));
  ASSERT_TRUE(copy);
  host.get("dialog").addChild(copy);
  // The clone must not take over the source's rows as plain children; it holds just its container
  // and builds rows from its own template and count.
  EXPECT_EQ(copy->getChildWidgets().size(), 1u);  // its own container only
  EXPECT_EQ(copy->getVisibleIndices(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_NE(copy->getVisitItem(0), list.getVisitItem(0));
  EXPECT_TRUE(copy->getVisitItem(0)->getChild("lblName"));
  // The second half covers lists filled by hand. These items have no template to be rebuilt from,
  // so the clone has to copy them.
  auto& custom = *qv::ListView::create("lvCustom");
  custom.setSize(100, 100);
  custom.pushBackCustomItem(qv::Widget::create("only"));
  auto* customCopy = dynamic_cast<qv::ListView*>(custom.clone("c"));
  ASSERT_EQ(customCopy->getItems().size(), 1u);
  EXPECT_EQ(customCopy->getItem(0)->getName(), "only");
  // The item list and the container must agree. A clone that copied the container's children and
  // also pushed the items would show 2 here.
  EXPECT_EQ(customCopy->getInnerContainer()->getChildWidgets().size(), 1u);
}

TEST_F(WidgetInteractionTest, CustomItemsStackInOrder) {
  auto& list = host.as<qv::ListView>("lvRows");
  for (int i = 0; i < 3; ++i) {
    auto* w = qv::Widget::create("item" + std::to_string(i));
    // Heights of 40, 50 and 60 add up to the 150 that the container's size is compared with below.
    w->setSize(200, 40 + 10 * i);
    list.pushBackCustomItem(w);
  }
  list.insertCustomItem(qv::Widget::create("first"), 0);
  EXPECT_EQ(list.getIndex(list.getChild("first")), 0);
  EXPECT_EQ(list.getItem(1)->getName(), "item0");
  list.removeItem(0);
  EXPECT_EQ(list.getItems().size(), 3u);
  // The y axis points up, so an earlier item in the list has the larger y.
  EXPECT_GT(list.getItem(0)->getPositionY(), list.getItem(1)->getPositionY());
  EXPECT_FLOAT_EQ(list.getInnerContainerSize().height, 300);  // 150 of items, never below the view

  // An item moved over from a parent that held its only reference survives the move.
  auto* holder = qv::Widget::create("holder");
  host.get("dialog").addChild(holder);
  auto* moved = qv::Widget::create("moved");
  holder->addChild(moved);
  // Newly created widgets are also held by the autorelease pool. Draining it leaves the holder's
  // reference as the last one, without which the move would not be put to the test.
  engine::AutoreleasePool::instance().drain();
  list.pushBackCustomItem(moved);
  ASSERT_EQ(list.getItems().size(), 4u);
  EXPECT_EQ(list.getItem(3)->getName(), "moved");
  EXPECT_EQ(moved->getParent(), list.getInnerContainer());
  EXPECT_EQ(holder->getChildrenCount(), 0u);
}

TEST_F(WidgetInteractionTest, GridViewPagesKeepTheCurrentAndItsNeighbours) {
  auto& grid = host.as<qv::GridView>("gvPages");
  auto added = host.record(&grid, "ItemAdd");
  auto removed = host.record(&grid, "ItemRemove");
  auto pages = host.record(&grid, "PageIndexChanged");
  auto ended = host.record(&grid, "AutoScrollEnded");
  grid.setPageCount(5);
  // Page 0 has no page before it, so only it and its right neighbour are created out of the five.
  EXPECT_EQ(indices(added), (std::vector<int>{0, 1}));
  EXPECT_FLOAT_EQ(added->at(0).item->getWidth(), 300);
  EXPECT_EQ(grid.getCurPageIndex(), 0);

  added->clear();
  grid.scrollToPage(2);
  EXPECT_EQ(grid.getCurPageIndex(), 2);
  EXPECT_EQ(indices(pages), (std::vector<int>{2}));
  // Page 2 needs pages 1 to 3. Page 1 is there already and stays, so only page 0 leaves and only 2
  // and 3 are added.
  EXPECT_EQ(indices(removed), (std::vector<int>{0}));
  EXPECT_EQ(indices(added), (std::vector<int>{2, 3}));

  // A swipe of a third of a page turns to the next one.
  EXPECT_TRUE(host.drag("gvPages", -100, 0));
  // Lets frames run so that the grid can settle on a page after the finger is lifted; the page is
  // checked only then.
  host.advance(0.3);
  EXPECT_EQ(grid.getCurPageIndex(), 3);
  // Page 3 at a width of 300 for each page.
  EXPECT_FLOAT_EQ(grid.getScrollOffset(), 900);
  EXPECT_EQ(pages->back().index, 3);
  // Only the swipe has raised this event so far; the earlier scrollToPage(2) added none.
  EXPECT_EQ(ended->size(), 1u);
  // A short swipe springs back.
  EXPECT_TRUE(host.drag("gvPages", 40, 0));
  host.advance(0.3);
  EXPECT_EQ(grid.getCurPageIndex(), 3);
  // A page beyond the end is clamped to the last one, index 4 of 5.
  grid.scrollToPage(99);
  EXPECT_EQ(grid.getCurPageIndex(), 4);
}

TEST_F(WidgetInteractionTest, RichTextSplitsMarkupAndReportsTapsOnTouchElements) {
  auto& rich = host.as<qv::RichText>("richDesc");
  // The attributes are mixed on purpose: quoted, unquoted and with spaces around the equals sign.
  // The unquoted value holds bars, commas and an @ and runs up to the next space.
  rich.setText("<font color='#ffffff'>获取途径：</font><br/>"
               "<font align = left color='#00ff00' value=1|@use,3,2200,1 touch='true' underline = '1'>商城购买</font>"
               "<font color='#ff0000'>（推荐）</font>");
  // The line break counts as an element, so the link has index 2 and the text after it index 3.
  ASSERT_EQ(rich.getElements().size(), 4u);
  EXPECT_EQ(rich.getLineCount(), 2);
  EXPECT_EQ(rich.getPlainText(), "获取途径：\n商城购买（推荐）");
  auto taps = host.record("richDesc", "ElementClicked");
  EXPECT_TRUE(host.tapElement("richDesc", 2));
  ASSERT_EQ(taps->size(), 1u);
  EXPECT_TRUE(taps->at(0).hasElem);
  EXPECT_EQ(taps->at(0).elemValue, "1|@use,3,2200,1");
  EXPECT_EQ(taps->at(0).elemText, "商城购买");
  EXPECT_EQ(taps->at(0).senderName, "richDesc");
  // True again means only that the touch landed on the widget. The log must stay at one entry,
  // since elements without touch='true' raise no ElementClicked.
  EXPECT_TRUE(host.tapElement("richDesc", 3));  // not touchable
  EXPECT_TRUE(host.tapElement("richDesc", 0));
  EXPECT_EQ(taps->size(), 1u);
}

// A text wider than its label breaks into lines of the label's width, its
// link staying a link in each part; a wider label joins them again.
TEST_F(WidgetInteractionTest, RichTextBreaksATextWiderThanItsLabelIntoLines) {
  auto* rich = qv::RichText::create("wrapped");
  host.root()->addChildWidget(rich);
  rich->setFontSize(20);
  rich->setSize(100, 60);  // five characters of 20 a line
  rich->setText("受到致命伤害时免于死亡<font touch='true' value=go>前往</font>");
  // Eleven characters and two of the link make 13, which at five a line gives 5, 5 and 3.
  EXPECT_EQ(rich->getLineCount(), 3);
  EXPECT_LE(rich->getTextWidth(), 100);
  // Breaks made by wrapping are layout only and leave no newline in the plain text, unlike a <br/>
  // in the markup.
  EXPECT_EQ(rich->getPlainText(), "受到致命伤害时免于死亡前往");
  for (size_t i = 0; i < rich->getElements().size(); ++i) {
    const qv::RichElement& e = rich->getElements()[i];
    // Wrapping splits elements, so their indexes must be numbered anew to match their places in
    // the list.
    EXPECT_EQ(e.index, static_cast<int>(i));
    EXPECT_LE(e.x + e.width, 100 + 0.01f) << e.text;
  }
  const qv::RichElement& link = rich->getElements().back();
  EXPECT_TRUE(link.touch);
  EXPECT_EQ(link.value, "go");
  rich->setSize(400, 60);
  // The whole text is 13 * 20 = 260 wide and fits into 400. The pieces must merge back into the
  // two elements of the markup, not stay split on one line.
  EXPECT_EQ(rich->getLineCount(), 1);
  EXPECT_EQ(rich->getElements().size(), 2u);
}

TEST_F(WidgetInteractionTest, EditBoxTypingRaisesTextChangedWithinMaxLength) {
  auto& edit = host.as<qv::EditBox>("editName");
  auto changes = host.record(&edit, "TextChanged");
  auto detached = host.record(&edit, "DetachWithIme");
  // Nothing has been typed yet, so the display shows the placeholder; getText() is what holds the
  // real content.
  EXPECT_EQ(edit.getDisplayText(), "请输入名字");
  // With false as the last argument the box keeps the input focus, which the direct calls to the
  // manager below rely on.
  EXPECT_TRUE(host.type("editName", "勇者", false));
  EXPECT_TRUE(edit.isAttachedWithIme());
  // Length counts characters, not bytes: two are there already and these five fill the box to
  // exactly 7.
  qv::WidgetManager::getSingleton().insertText("无敌的战士");  // 7 characters at most
  qv::WidgetManager::getSingleton().insertText("多");        // already full: no change
  // Removes one whole character, although it takes several bytes in UTF-8.
  qv::WidgetManager::getSingleton().deleteBackward();
  qv::WidgetManager::getSingleton().detachWithIme();
  // Three changes from four edits: typing, inserting and deleting count, while the insert into the
  // full box does not.
  ASSERT_EQ(changes->size(), 3u);
  EXPECT_EQ(changes->at(0).text, "勇者");
  EXPECT_EQ(changes->at(1).text, "勇者无敌的战士");
  EXPECT_EQ(changes->at(2).text, "勇者无敌的战");
  EXPECT_EQ(edit.getText(), "勇者无敌的战");
  EXPECT_EQ(detached->size(), 1u);
  EXPECT_FALSE(edit.isAttachedWithIme());
  qv::WidgetManager::getSingleton().insertText("x");  // no focus any more
  EXPECT_EQ(changes->size(), 3u);
  edit.setText("0123456789");  // code is capped too, silently
  EXPECT_EQ(edit.getText(), "0123456");
  EXPECT_EQ(changes->size(), 3u);
}

TEST_F(WidgetInteractionTest, SwitchesAndSliderRaiseValueChanged) {
  auto checks = host.record("chkMusic", "ValueChanged");
  host.click("chkMusic");
  host.click("chkMusic");
  ASSERT_EQ(checks->size(), 2u);
  // A switch reports its state as a number, 1 for on and 0 for off.
  EXPECT_EQ(checks->at(0).value, 1);
  EXPECT_EQ(checks->at(1).value, 0);

  auto& slider = host.as<qv::Slider>("sldVolume");
  auto values = host.record(&slider, "ValueChanged");
  // Touching the slider sets its value from the position. The centre means 50, which it has
  // already, so no event is raised.
  ASSERT_TRUE(host.touchBegin("sldVolume"));  // at the centre: 50, no change
  host.touchMoveBy(50, 0);
  host.touchMoveBy(500, 0);  // clamped at the end
  host.touchEnd();
  ASSERT_EQ(values->size(), 2u);
  // A move of 50 adds 25, so the full range of 100 spans 200 units of travel. The next move of 500
  // would go far beyond it and stops at 100.
  EXPECT_DOUBLE_EQ(values->at(0).value, 75);
  EXPECT_DOUBLE_EQ(values->at(1).value, 100);

  auto* a = qv::RadioButton::create("a");
  auto* b = qv::RadioButton::create("b");
  for (auto* r : {a, b}) {
    r->setGroup("g");
    r->setSize(10, 10);
    host.get("panel").addChild(r);
  }
  a->setChecked(true);
  b->setChecked(true);
  // Checking b has cleared a, because both carry the group name "g".
  EXPECT_FALSE(a->isChecked());
  EXPECT_TRUE(b->isChecked());
}

TEST_F(WidgetInteractionTest, TimedActionsRunWithTheFrames) {
  auto& ok = host.get("btnOk");
  int called = 0;
  // The parts run one after another: scaling ends at 0.1 s, the delay at 0.2 s and the fade at 0.4
  // s, after which hiding and the call take no time. The checks below fall at 0.1, 0.3 and 0.45 s.
  auto seq = qv::Sequence::create({qv::ScaleTo::create(0.1f, 1.1f), qv::DelayTime::create(0.1f),
                                   qv::FadeOut::create(0.2f), qv::Hide::create(),
                                   qv::CallFunc::create([&] { ++called; })});
  seq->setTag(55);
  ok.runAction(seq);
  host.advance(0.1);
  EXPECT_NEAR(ok.getScaleX(), 1.1f, 1e-4);
  host.advance(0.2);
  // At 0.3 s the fade is half done. The wide tolerance allows for time moving on in whole frames.
  EXPECT_NEAR(ok.getAlpha(), 0.5f, 0.02);
  EXPECT_TRUE(ok.getActionByTag(55));
  host.advance(0.15);
  EXPECT_FALSE(ok.isVisible());
  EXPECT_EQ(called, 1);
  // A finished action is dropped from the widget, so its tag finds nothing any more.
  EXPECT_FALSE(ok.getActionByTag(55));

  auto& title = host.get("lblTitle");
  float y = title.getPositionY();
  title.runAction(qv::RepeatForever::create(
      qv::Sequence::create({qv::MoveBy::create(0.3f, 0, 10), qv::MoveBy::create(0.3f, 0, -10)})));
  // One round up and down takes 0.6 s, so 1.2 s is two full rounds and the label is back where it
  // began. An endless action leaves the list only when it is stopped.
  host.advance(1.2);
  EXPECT_NEAR(title.getPositionY(), y, 0.01);
  title.stopAllActions();
  EXPECT_EQ(title.getNumberOfRunningWidgetActions(), 0u);
}

TEST_F(WidgetInteractionTest, AnExponentialEaseIsSlowAtItsEndsAndFastInItsMiddle) {
  // share of the time -> share of the way
  const std::pair<float, float> curve[] = {{0.f, 0.f}, {0.1f, 0.5f * std::pow(2.f, -8.f)}, {0.5f, 0.5f},
                                           {0.9f, 1.f - 0.5f * std::pow(2.f, -8.f)}, {1.f, 1.f}};
  // Checks the bare curve first, so a failure here points to the formula and one further down to
  // the action that uses it.
  for (const auto& [t, done] : curve) EXPECT_NEAR(qv::EaseExponentialInOut::curve(t), done, 1e-5) << t;
  // A move on the curve: hardly begun at a tenth, half way at the half, there at the end.
  auto& title = host.get("lblTitle");
  const float y = title.getPositionY(), x = title.getPositionX();
  title.runAction(qv::EaseExponentialInOut::create(qv::MoveTo::create(1.0f, x, y + 100)));
  host.advance(0.1);
  // At a tenth of the time the share is 0.5 / 256, about 0.002, so a move of 100 has covered some
  // 0.2.
  EXPECT_LT(title.getPositionY() - y, 1.f);
  host.advance(0.4);
  EXPECT_NEAR(title.getPositionY() - y, 50.f, 0.5f);
  // Brings the total to 1.1 s, a little over the action's one second, so that it has ended and
  // been removed.
  host.advance(0.6);
  EXPECT_NEAR(title.getPositionY() - y, 100.f, 1e-3);
  EXPECT_EQ(title.getNumberOfRunningWidgetActions(), 0u);
}

TEST_F(WidgetInteractionTest, SpriteRaisesAnimFinishedOnceForAPlayThatDoesNotLoop) {
  auto& sprite = host.as<qv::SpriteWidget>("sprFx");
  auto finished = host.record(&sprite, "AnimFinished");
  // A looping play has no end, so two seconds of frames must raise nothing.
  sprite.play("stand", true);
  host.advance(2);
  EXPECT_TRUE(finished->empty());
  sprite.play("attack", false);
  host.advance(1);
  // Exactly one event: further frames after the last picture must not report the end again.
  EXPECT_EQ(finished->size(), 1u);
  EXPECT_FALSE(sprite.isPlaying());
}

}  // namespace
