// The developer command panel as the desktop keys open it: the delayed
// opening, a reopening while open, and the search typed into its box.
#include "qvgame/global/view/GmTestView.h"

#include <gtest/gtest.h>

#include "../../tip/TipFixture.h"
#include "core/managers/TimerManager.h"
#include "core/managers/ResManager.h"
#include "qvgame/global/GlobalController.h"

namespace {

class GmTestViewTest : public tiptest::TipServiceTest {
 protected:
  // Time moves in steps of 0.02 because timers come due inside update, so one large step would not
  // show in which order they fire. A wait of 0.06 is nominally three steps, though the summed
  // double may add one, so the waits below stay well clear of the delay they measure.
  void wait(double seconds) {
    for (double t = 0; t < seconds; t += 0.02) core::TimerManager::instance().update(0.02);
  }
  // The lookup goes by name on each call, so it gives null while the panel is closed and the new
  // panel after a reopening. Don't hold its result across openGmView, which closes an open panel.
  game::GmTestView* panel() {
    return dynamic_cast<game::GmTestView*>(core::UI::instance().getOpenedUI("GmTestView"));
  }
};

TEST_F(GmTestViewTest, TwoPressesWithinTheDelayOpenThePanelOnceAndAPressWhileOpenReopensIt) {
  auto& global = game::GlobalController::instance();
  global.openGmView();
  wait(0.06);
  global.openGmView();
  // Here 0.12 has passed since the first press but 0.06 since the second. The panel is still
  // closed now and open after 0.06 more, which puts the delay between 0.06 and 0.12 from the last
  // press.
  wait(0.06);
  EXPECT_EQ(panel(), nullptr) << "the second press started the delay again";
  wait(0.06);
  ASSERT_NE(panel(), nullptr);
  EXPECT_FALSE(panel()->widget("page2")->isVisible()) << "F2 opens the first page";
  EXPECT_FALSE(panel()->rows().empty());
  EXPECT_EQ(dynamic_cast<qv::EditBox*>(panel()->widget("serch"))->getPlaceholder(), "输入文字搜索");
  // With the panel open, the call closes it before it returns and the new one comes after the same
  // delay. The argument 1 selects page2, where the call without one showed the first page.
  global.openGmView(1);
  EXPECT_EQ(panel(), nullptr) << "an open panel closes at once";
  wait(0.12);
  ASSERT_NE(panel(), nullptr);
  EXPECT_TRUE(panel()->widget("page2")->isVisible());
  EXPECT_FALSE(panel()->widget("page1")->isVisible());
  core::UI::instance().close("GmTestView");
}

TEST_F(GmTestViewTest, TypingRunsTheSearchAndAnEmptyBoxKeepsTheResults) {
  game::GlobalController::instance().openGmView();
  wait(0.12);
  ASSERT_NE(panel(), nullptr);
  auto* box = dynamic_cast<qv::EditBox*>(panel()->widget("serch"));
  ASSERT_NE(box, nullptr);
  // The text goes in as typing would, and the results are read with no wait, so the search has to
  // run inside insertText.
  box->insertText("货币");
  ASSERT_FALSE(panel()->results().empty());
  EXPECT_EQ(panel()->results().front().count, 2);
  // This is a copy, so a later search can't change what the final size is compared with.
  const auto found = panel()->results();
  // One deletion for each of the two characters. After the first the box still holds 货, so the
  // size check also needs that shorter text to leave the same number of results.
  box->deleteBackward();
  box->deleteBackward();
  EXPECT_EQ(panel()->results().size(), found.size()) << "an empty search leaves the results";
  core::UI::instance().close("GmTestView");
}

// The offset editor shows the model it edits: a new id replaces the figure,
// id 0 removes it and leaves the boxes, an applied offset moves it.
TEST_F(GmTestViewTest, TheOffsetEditorShowsMovesAndDropsItsPreviewModel) {
  // The reference reaches the shared frame source itself, so assigning to it changes what the
  // panel reads. The copy in saved is what goes back at the end.
  auto& frames = ResManager::sources().getFrame;
  const auto saved = frames;
  // Just two neighbouring ids have a record, because the test types 5001005 and then steps to
  // 5001006. Other ids give an empty value.
  frames = [](int64_t id) {
    if (id != 5001005 && id != 5001006) return core::Value();
    core::Value stand = core::Value::table({{"dir_5", core::Value::array({core::Value(17), core::Value(20)})}});
    return core::Value::table({{"frame", core::Value::table({{"stand", stand}})}});
  };
  game::GlobalController::instance().openGmView(1);
  wait(0.12);
  ASSERT_NE(panel(), nullptr);
  auto* view = panel();
  view->widget("inputID")->setText("5001005");
  view->widget("btn1")->fireEvent("Clicked");
  ASSERT_NE(view->preview(), nullptr) << "the typed model shows";
  view->widget("jia")->fireEvent("Clicked");
  EXPECT_EQ(view->modelId(), 5001006);
  ASSERT_NE(view->preview(), nullptr);
  // Each comparison adds 0 or 1, so a figure left over from 5001005 would make the count 2.
  int figures = 0;
  for (engine::Node* c : view->widget("modelNode")->getChildren()) figures += c->getName() == "gmPreview";
  EXPECT_EQ(figures, 1) << "the next model replaces the last";
  qv::Widget* box = view->widget("modelNode");
  // An offset counts from the middle of the box: one step of jiaX and one of jianY give (1, -1),
  // so the figure stands at (cx + 1, cy - 1).
  const float cx = box->getWidth() / 2, cy = box->getHeight() / 2;
  view->widget("jiaX")->fireEvent("Clicked");
  view->widget("jianY")->fireEvent("Clicked");
  EXPECT_FLOAT_EQ(view->preview()->getPositionX(), cx + 1);
  EXPECT_FLOAT_EQ(view->preview()->getPositionY(), cy - 1);
  EXPECT_EQ(view->widget("inputX")->getText(), "1");
  // setText fills the box, and the click on btn1 is what applies the id.
  view->widget("inputID")->setText("0");
  view->widget("btn1")->fireEvent("Clicked");
  EXPECT_EQ(view->preview(), nullptr) << "model 0 removes the preview";
  EXPECT_EQ(view->widget("inputID")->getText(), "0");
  EXPECT_EQ(view->widget("inputX")->getText(), "1") << "and leaves the boxes as they were";
  frames = saved;
  core::UI::instance().close("GmTestView");
}

}  // namespace
