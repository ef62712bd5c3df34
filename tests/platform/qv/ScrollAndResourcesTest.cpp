// Scroll events, paged lists, picture sizes, the host's own services, and
// every skin the client ships.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/base/Runtime.h"
#include "platform/base/Clock.h"
#include "platform/qv/Logger.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/WidgetManager.h"
#include "platform/qv/Widgets.h"
#include "support/HeadlessHost.h"

namespace {

// Covers scrolling through a list from a loaded skin, then the services around it. The scroll
// tests attach event recorders first, move the list by jump, drag or animation, and let
// host.advance pass the time, so offsets and event counts come out the same on every run. The
// later tests check picture sizes from a configuration file, that a new host starts without the
// marks of the last one, and that the skins in the resource folder can be built.
class ScrollTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    host.loadSkin("ui/dialog.ui", "dialogView");
    list = &host.as<qv::ListView>("lvRows");
    // Rows are 50 high, so row n starts at offset 50 * n; the offsets expected below follow from
    // that.
    list->setItemCount(20);  // 1000 high in a view of 300
  }
  std::vector<std::string> names(const std::vector<testhost::EventLog>& logs) {
    std::vector<std::string> out;
    for (auto& log : logs)
      for (auto& r : *log) out.push_back(r.name);
    return out;
  }
  qv::ListView* list = nullptr;
};

TEST_F(ScrollTest, JumpsAndDragsRaiseTheirEvents) {
  auto moved = host.record(list, "ContainerMoved");
  auto scrolling = host.record(list, "Scrolling");
  auto rest = host.record(list, "PositionChanged");
  auto top = host.record(list, "ScrollToTop");
  // The content's 1000 less the view's 300.
  EXPECT_FLOAT_EQ(list->getMaxOffset(), 700);
  list->jumpToBottom();
  EXPECT_FLOAT_EQ(list->getScrollOffset(), 700);
  EXPECT_EQ(moved->size(), 1u);
  EXPECT_TRUE(scrolling->empty());  // a jump is no scroll
  EXPECT_EQ(rest->size(), 1u);
  EXPECT_FLOAT_EQ(rest->back().position.y, 700);
  list->jumpToOffset(5000);  // clamped: already there, nothing moves
  EXPECT_EQ(moved->size(), 1u);

  EXPECT_TRUE(host.drag("lvRows", 0, -800, 8));  // down past the top
  EXPECT_FLOAT_EQ(list->getScrollOffset(), 0);
  // The 800 points are split into 8 moves of 100. Seven of them take the offset from 700 to 0, and
  // the last finds the list already at the top, so at least 7 events are sure.
  EXPECT_GE(scrolling->size(), 7u);
  EXPECT_EQ(top->size(), 1u);
  // One from the jump and one from the drag: coming to rest is reported once for the whole drag,
  // not for each move.
  EXPECT_EQ(rest->size(), 2u);
  // At offset 0 the view shows 0..300. Row 6 starts exactly at 300 and does not count as visible.
  EXPECT_EQ(list->getVisibleIndices(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(ScrollTest, AnimatedScrollEndsWithAutoScrollEnded) {
  auto ended = host.record(list, "AutoScrollEnded");
  auto scrolling = host.record(list, "Scrolling");
  auto ends = host.record(list, "EndIndexChanged");
  list->scrollToIndex(10, 0.5f);
  EXPECT_TRUE(list->isAutoScrolling());
  host.advance(0.25);
  // Halfway in time only the bounds are checked, so the test does not depend on how the animation
  // eases.
  EXPECT_GT(list->getScrollOffset(), 0);
  EXPECT_LT(list->getScrollOffset(), 500);
  EXPECT_TRUE(ended->empty());
  // Brings the total to 0.55 seconds, just past the 0.5 the scroll lasts.
  host.advance(0.3);
  EXPECT_FLOAT_EQ(list->getScrollOffset(), 500);
  EXPECT_EQ(ended->size(), 1u);
  EXPECT_FALSE(scrolling->empty());
  // The view spans 500..800, which rows 10 to 15 fill.
  EXPECT_EQ(ends->back().index, 15);
  EXPECT_EQ(list->getStartIndex(), 10);
  // A touch stops an animated scroll where it is.
  list->scrollToTop(1.0f);
  host.advance(0.2);
  ASSERT_TRUE(host.touchBegin("lvRows"));
  float held = list->getScrollOffset();
  // Long enough for a running animation to move on, so an unchanged offset means that the touch
  // really stopped it.
  host.advance(0.5);
  EXPECT_FLOAT_EQ(list->getScrollOffset(), held);
  host.touchEnd();
  // Still the one from the first scroll: being stopped by a touch does not raise the event.
  EXPECT_EQ(ended->size(), 1u);
  // In a paged list the lifted finger lets it settle on a whole row.
  list->setPagingEnabled(true);
  list->jumpToOffset(120);
  host.click("lvRows");
  host.advance(0.3);
  // 120 is 2.4 rows, which settles on row 2 at 100.
  EXPECT_FLOAT_EQ(list->getScrollOffset(), 100);
}

TEST_F(ScrollTest, PagedListSnapsToWholeRows) {
  list->setPagingEnabled(true);
  EXPECT_TRUE(host.drag("lvRows", 0, 70));  // 1.4 rows
  host.advance(0.3);
  // 1.4 rows round down to one.
  EXPECT_FLOAT_EQ(list->getScrollOffset(), 50);
  EXPECT_TRUE(host.drag("lvRows", 0, 90));  // to 140: snaps to 150
  host.advance(0.3);
  EXPECT_FLOAT_EQ(list->getScrollOffset(), 150);
}

TEST_F(ScrollTest, ResourceDefinitionsGivePictureSizes) {
  auto& wm = qv::WidgetManager::getSingleton();
  wm.loadUIResourceConfig("ui/UIResource.config");
  auto& img = host.get("imgBg");
  img.setPicture("button_b_16.png");
  // Setting a picture does not resize the widget; this call applies the size that the
  // configuration gives.
  img.sizeToPicture();
  EXPECT_FLOAT_EQ(img.getWidth(), 130);
  EXPECT_FLOAT_EQ(img.getHeight(), 56);
  img.setPicture("unknown.png");
  img.sizeToPicture();  // unknown sizes leave the widget as it is
  EXPECT_FLOAT_EQ(img.getWidth(), 130);
  EXPECT_THROW(wm.loadUIResourceConfig("ui/bad_json.ui"), qv::SkinError);
}

TEST(HeadlessHostServices, ClocksLogsAndRuntimeAreFreshPerHost) {
  // Kept outside the block so that it outlives the first host and can be compared with the second.
  int generation = 0;
  {
    testhost::HeadlessHost host;
    generation = core::Runtime::generation();
    double wall = platform::clocks().wallSeconds();
    host.advance(1.5);
    // The wall clock moves with host.advance, not with real time, so the test does not have to
    // wait.
    EXPECT_NEAR(platform::clocks().wallSeconds(), wall + 1.5, 1e-4);
    qv::Logger::getSingleton().logEvent("hello from a widget", qv::LL_ERROR);
    EXPECT_TRUE(host.hasLog("hello from a widget"));
    qv::AudioPlayerManager::getSingleton().playEffect(2, "audio/1.ogg");
    EXPECT_EQ(host.audio().calls().size(), 1u);
    host.loadSkin("ui/dialog.ui");
  }
  testhost::HeadlessHost host;
  EXPECT_GT(core::Runtime::generation(), generation);
  EXPECT_FALSE(host.hasLog("hello from a widget"));
  EXPECT_TRUE(host.audio().calls().empty());
  EXPECT_EQ(host.find("btnOk"), nullptr);
  EXPECT_TRUE(host.root()->getChildWidgets().empty());
}

// Every skin under res/ui reads cleanly.
TEST(ShippedSkins, EverySkinParses) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(CLIENT_RES_DIR) / "ui";
  if (!fs::exists(dir)) GTEST_SKIP() << "no skins shipped yet";
  testhost::HeadlessHost host;
  int checked = 0;
  for (auto& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.path().extension() != ".ui") continue;
    // buildSkin takes names relative to the resource folder, such as ui/dialog.ui.
    std::string name = fs::relative(entry.path(), CLIENT_RES_DIR).string();
    EXPECT_NO_THROW(qv::WidgetManager::getSingleton().buildSkin(name)) << name;
    ++checked;
  }
  // Without this a folder that holds no skins would pass unnoticed.
  EXPECT_GT(checked, 0);
}

// Every progress bar of the shipped skins draws a fill: a bar without one shows
// its backing only, whatever its value.
TEST(ShippedSkins, EveryProgressBarDrawsAFill) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(CLIENT_RES_DIR) / "ui";
  if (!fs::exists(dir)) GTEST_SKIP() << "no skins shipped yet";
  testhost::HeadlessHost host;
  int bars = 0;
  // A std::function, because the lambda has to call itself by name for the children.
  std::function<void(qv::Widget*, const std::string&)> walk = [&](qv::Widget* w, const std::string& skin) {
    if (auto* bar = dynamic_cast<qv::ProgressBar*>(w)) {
      ++bars;
      EXPECT_FALSE(bar->getBarPicture().empty()) << skin << ": " << bar->getName() << " has no fill";
    }
    for (qv::Widget* c : w->getChildWidgets()) walk(c, skin);
  };
  for (auto& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.path().extension() != ".ui") continue;
    const std::string name = fs::relative(entry.path(), CLIENT_RES_DIR).string();
    qv::Widget* skin = nullptr;
    try {
      skin = qv::WidgetManager::getSingleton().buildSkin(name);
    } catch (const std::exception&) {
      continue;  // EverySkinParses reports it
    }
    walk(skin, name);
    // Each skin is destroyed after its walk, so the trees do not pile up over the whole folder.
    qv::WidgetManager::getSingleton().destroyWidget(skin);
  }
  EXPECT_GT(bars, 0);
}

}  // namespace
