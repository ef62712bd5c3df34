// A row of fixed slots scrolled a page on: the new page is reported when the
// scroll's time is over, a turn during a scroll heads on from the page being
// scrolled to, and a dropped scroll reports nothing; the slots always end
// where they stood, fully shown.
#include "qvgame/viewBase/PageSlide.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/GameMode.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "platform/qv/Widgets.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/mvc/Globals.h"
#include "support/HeadlessHost.h"

namespace {

class SlideCtrl : public game::BaseController {
  CLIENT_CLASS(SlideCtrl, game::BaseController, "qvgame.pageslidetest.SlideCtrl")
};

class SlideView : public game::BaseView {
  CLIENT_CLASS(SlideView, game::BaseView, "qvgame.pageslidetest.SlideView")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/viewTest.ui"); }
  void active(const game::ViewArgs& a) override { BaseView::active(a); }
  void deactive() override {}
};
CLIENT_REGISTER_VIEW("qvgame.pageslidetest.SlideView", SlideView);

class PageSlideTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    game = core::create<GameMode>();
    game->init();
    ctrl = core::create<SlideCtrl>(0);
    game::Globals::instance().publish("SlideCtrl", ctrl);
    core::UIRow r;
    r.filename = "qvgame.pageslidetest.SlideView";
    r.ctrl = "SlideCtrl";
    r.order = core::UI_ORDER_FRAME;
    core::UIDefine::instance().UI_LIST["SlideView"] = r;
    view = std::dynamic_pointer_cast<SlideView>(core::UI::instance().open("SlideView"));
    // A failed open ends SetUp here, before the loop below would use a null view.
    ASSERT_TRUE(view);
    for (int i = 0; i < 3; ++i) {
      qv::Widget* w = qv::Button::create("slot" + std::to_string(i + 1));
      // The slots stand at x = 50, 150 and 250, the places expectInPlace later compares with.
      w->setPosition(50.0f + 100.0f * static_cast<float>(i), 100.0f);
      view->ui()->addChildWidget(w);
      slots.push_back(w);
    }
  }
  // A scroll moves and fades the slots themselves, so after it ends or is dropped each must be
  // back at its starting x with full alpha; a leftover offset would add up over later turns.
  void expectInPlace() {
    for (size_t i = 0; i < slots.size(); ++i) {
      EXPECT_FLOAT_EQ(slots[i]->getPositionX(), 50.0f + 100.0f * static_cast<float>(i)) << i;
      EXPECT_FLOAT_EQ(slots[i]->getAlpha(), 1.0f) << i;
    }
  }
  // Appends each reported page, so a page reported twice or one passed on the way shows up in the
  // list.
  game::PageSlide::Arrived record() {
    return [this](game::BaseView&, int page) { reported.push_back(page); };
  }
  std::shared_ptr<GameMode> game;
  std::shared_ptr<SlideCtrl> ctrl;
  std::shared_ptr<SlideView> view;
  std::vector<qv::Widget*> slots;
  std::vector<int> reported;
  // One object serves all scrolls of a test, since it has to remember the page it is heading for
  // between calls.
  game::PageSlide slide;
};

TEST_F(PageSlideTest, TheNewPageIsReportedWhenTheScrollEndsWithTheSlotsBackInPlace) {
  slide.scroll(*view, slots, 0, 1, 0.3, record());
  EXPECT_EQ(slide.heading(), 1);
  // Half of the 0.3 s: the slots are on their way and nothing may be reported. The next step
  // brings the total to 0.35 s, past the end.
  host.advance(0.15);
  EXPECT_TRUE(reported.empty()) << "reported half-way";
  EXPECT_LT(slots[0]->getPositionX(), 50.0f) << "a later page glides the slots to the left";
  EXPECT_LT(slots[0]->getAlpha(), 1.0f);
  host.advance(0.2);
  EXPECT_EQ(reported, std::vector<int>{1});
  EXPECT_FALSE(slide.heading().has_value());
  expectInPlace();
  // Back a page: to the right, and reported once.
  slide.scroll(*view, slots, 1, 0, 0.3, record());
  host.advance(0.15);
  EXPECT_GT(slots[0]->getPositionX(), 50.0f);
  // At 0.65 s in total, more than twice the scroll's length, a repeated report would have shown.
  host.advance(0.5);
  EXPECT_EQ(reported, (std::vector<int>{1, 0}));
  expectInPlace();
}

TEST_F(PageSlideTest, ATurnDuringAScrollHeadsOnAndADroppedScrollReportsNothing) {
  slide.scroll(*view, slots, 0, 1, 0.3, record());
  host.advance(0.2);
  // The starting page is still 0, because page 1 was never reported.
  slide.scroll(*view, slots, 0, 2, 0.3, record());
  EXPECT_EQ(slide.heading(), 2);
  host.advance(0.2);
  // By now 0.4 s have passed since the first scroll began but only 0.2 s since the second, so the
  // first one's end must have been dropped. After another 0.2 s the second is over and reports 2.
  EXPECT_TRUE(reported.empty()) << "the scroll did not start again";
  host.advance(0.2);
  EXPECT_EQ(reported, std::vector<int>{2}) << "the page passed on the way was reported";
  expectInPlace();

  slide.scroll(*view, slots, 2, 1, 0.3, record());
  host.advance(0.1);
  slide.stop(*view);
  // Well past the 0.3 s the dropped scroll would have taken, so a late report would be caught.
  host.advance(0.5);
  EXPECT_EQ(reported, std::vector<int>{2});
  EXPECT_FALSE(slide.heading().has_value());
  expectInPlace();
}

}  // namespace
