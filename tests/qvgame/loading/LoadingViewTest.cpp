// The loading view: how a value draws the bar and its lights, the glows on
// the title, the backdrop and tip lines by merge count, the reset on hide,
// and the shipped skin drawn at 1280 x 720.
#include "qvgame/loading/view/LoadingView.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <unistd.h>

#include "app/GameMode.h"
#include "core/UI.h"
#include "core/managers/ConfigManager.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/UserDefault.h"
#include "platform/native/FrameAnimationCache.h"
#include "platform/qv/DrawList.h"
#include "platform/qv/RichText.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/loading/LoadingController.h"
#include "support/HeadlessHost.h"

namespace {

using game::LoadingView;

// Drives the view directly with setValue and setMaximumValue instead of through a step list, so no
// GameMode is needed. The table root and the defaults' file are redirected because the tip lines
// come from config modules and the merge count from the user defaults.
class LoadingViewTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
    tableRoot_ = ConfigManager::tableRoot();
    ConfigManager::setTableRoot(std::filesystem::path(CLIENT_RES_DIR) / "config");
    auto* ud = engine::UserDefault::getInstance();
    oldStore_ = ud->getFilePath();
    store_ = ::testing::TempDir() + "loadingview_defaults_" + std::to_string(::getpid()) + ".json";
    ud->setFilePath(store_);
    ctrl = core::create<game::LoadingController>(game::ModuleId::Loading);
    ctrl->init();
  }
  void TearDown() override {
    // Closed first, then given frames to go away, and only then is the animation set removed.
    core::UI::instance().close("LoadingView");
    host.run(3);
    FrameAnimationCache::getInstance()->removeAnimationSet(LoadingView::kEffectId, true);
    engine::UserDefault::getInstance()->setFilePath(oldStore_);
    std::remove(store_.c_str());
    ConfigManager::setTableRoot(tableRoot_);
  }
  // Gives the view as its own type, or null if the UI holds nothing of that type under the name.
  // The UI keeps ownership.
  LoadingView* open() {
    core::UI::instance().open("LoadingView");
    return dynamic_cast<LoadingView*>(core::UI::instance().getOpenedUI2("LoadingView"));
  }
  // The widget is used without a null check, so the name has to exist in the skin.
  float x(LoadingView* v, const char* name) { return v->widget(name)->getPositionX(); }

  std::shared_ptr<game::LoadingController> ctrl;
  std::filesystem::path tableRoot_;
  std::string oldStore_, store_;
};

// Below the maximum the fill is 995 * rate - 50, and 0 where that is negative: 20 of 1000 gives
// 19.9 - 50, so 0, and 500 gives 497.5 - 50 = 447.5. At the maximum the 50 is not taken off and
// the fill is the full 995.
TEST_F(LoadingViewTest, AValueDrawsTheFillTheHeadAndTheLights) {
  LoadingView* v = open();
  ASSERT_NE(v, nullptr);
  // The lights' places at value 0. Their later positions are offsets from these, not steps from
  // the last position.
  const float rest1 = v->restX(1), rest2 = v->restX(2);
  EXPECT_FLOAT_EQ(rest1, x(v, "effectImg1"));
  v->setMaximumValue(1000);
  struct Case {
    double value;
    double fill;  // the fill's width
    double rate;
    bool glows;
  };
  // The glows need more than half: 500 of 1000 has none and 501 has both. The rows rise in value,
  // so no glow has been made before the 501 row.
  const Case cases[] = {
      {0, 0, 0, false},
      {20, 0, 0.02, false},  // a fill below 50 wide shows nothing yet
      {500, 447.5, 0.5, false},
      {501, 995 * 0.501 - 50, 0.501, true},
      {999, 995 * 0.999 - 50, 0.999, true},
      {1000, 995, 1, true},  // only a full bar is drawn to the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    v->setValue(c.value);
    qv::Widget* fill = v->widget("pdlod");
    EXPECT_NEAR(fill->getWidth(), c.fill, 1e-3);
    // The fill is repositioned together with its width: 447.5 wide puts it at 497.5 - 223.75 =
    // 273.75, and the full width puts it at 0.
    EXPECT_NEAR(fill->getPositionX(), 995 / 2.0 - c.fill / 2, 1e-3);
    // The head follows half the fill plus 5, so 228.75 at a fill of 447.5 and 5 when the fill is
    // empty.
    EXPECT_NEAR(x(v, "prop"), c.fill / 2 + 5, 1e-3);
    // The two lights move apart by equal amounts, 232.5 each at half and 465 each at a full bar.
    // They use the plain rate, so they already move while the fill is still 0 wide.
    EXPECT_NEAR(x(v, "effectImg1"), rest1 - 465 * c.rate, 1e-3);
    EXPECT_NEAR(x(v, "effectImg2"), rest2 + 465 * c.rate, 1e-3);
    EXPECT_EQ(v->effect(1) != nullptr, c.glows);
    EXPECT_EQ(v->effect(2) != nullptr, c.glows);
  }
}

TEST_F(LoadingViewTest, GlowsSitOnTheTitleAndBrightenWithEveryCall) {
  LoadingView* v = open();
  ASSERT_NE(v, nullptr);
  qv::Widget* title = v->widget("img2");
  // Glow 3 comes with the view, at the node's own opacity.
  ASSERT_NE(v->effect(3), nullptr);
  EXPECT_EQ(v->effect(3)->getParent(), title);
  EXPECT_EQ(v->effect(3)->getOpacity(), 255);
  EXPECT_EQ(v->effect(3)->getPosition(), engine::Vec2(315, -33));
  EXPECT_EQ(v->effect(3)->getAnimationSet(), FrameAnimationCache::getInstance()->getAnimationSet(99908));
  ASSERT_NE(v->effect(3)->getAnimationSet(), nullptr);
  EXPECT_EQ(v->effect(3)->getAnimationSet()->getRecipe().files,
            std::vector<std::string>{"effect/99908/99908.csprite"});
  EXPECT_TRUE(v->effect(3)->isLooping());

  v->setMaximumValue(10);
  // 6 of 10 is past half, so this call makes glows 1 and 2. They start at opacity 100; the
  // brightening begins with the next call.
  v->setValue(6);
  AnimationNode* left = v->effect(1);
  AnimationNode* right = v->effect(2);
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(left->getParent(), title);
  EXPECT_EQ(left->getPosition(), engine::Vec2(78, -33));
  EXPECT_EQ(right->getPosition(), engine::Vec2(540, -33));
  EXPECT_FALSE(left->isFlippedX());
  EXPECT_TRUE(right->isFlippedX());
  EXPECT_EQ(left->getOpacity(), 100);
  // Each call adds 50 up to a limit of 255, so 250 goes to 255 and not to 300. The value stays 7
  // throughout: what counts is the number of calls, not the progress.
  const int expected[] = {150, 200, 250, 255, 255};
  for (int opacity : expected) {
    v->setValue(7);
    EXPECT_EQ(left->getOpacity(), opacity);
    EXPECT_EQ(right->getOpacity(), opacity);
  }
  EXPECT_EQ(v->effect(1), left);  // made once

  // Hiding dims and hides glows 1 and 2, and empties the bar.
  core::UI::instance().hide("LoadingView");
  // The pointers are still good here because hiding keeps the glow nodes and resets them.
  EXPECT_EQ(left->getOpacity(), 100);
  EXPECT_FALSE(left->isVisible());
  EXPECT_FALSE(right->isVisible());
  EXPECT_TRUE(v->effect(3)->isVisible());
  EXPECT_DOUBLE_EQ(v->value(), 0);
  EXPECT_FLOAT_EQ(x(v, "effectImg1"), v->restX(1));
  // Shown again and past half: visible again, 50 brighter.
  core::UI::instance().show("LoadingView");
  v->setValue(8);
  EXPECT_TRUE(left->isVisible());
  // The glow exists already, so this first call past half adds to the reset 100 at once, unlike
  // the call that made it.
  EXPECT_EQ(left->getOpacity(), 150);

  // Ends the glow's life on the view; left must not be used from here on.
  v->removeEffect(1);
  EXPECT_EQ(v->effect(1), nullptr);
}

TEST_F(LoadingViewTest, TheMergeCountChoosesTheBackdropAndTheTipLines) {
  struct Case {
    long long merge;
    const char* backdrop;
    const char* tips;
  };
  // Counts 1 to 3 have a backdrop and tip list of their own. Others, tried with 0, 5 and -1, fall
  // back to the default pair.
  const Case cases[] = {
      {0, "jpg/LoadingUIBg.jpg", "config.lodingTxt"},    {1, "jpg/LoadingMerge1.jpg", "config.lodingTxt1"},
      {2, "jpg/LoadingMerge2.jpg", "config.lodingTxt2"}, {3, "jpg/LoadingMerge3.jpg", "config.lodingTxt3"},
      {5, "jpg/LoadingUIBg.jpg", "config.lodingTxt"},    {-1, "jpg/LoadingUIBg.jpg", "config.lodingTxt"},
  };
  LoadingView* v = open();
  ASSERT_NE(v, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.merge);
    // Written before the view is shown again, because a view that is already open picks up a new
    // count on show.
    engine::UserDefault::getInstance()->setIntegerForKey("mergeCnt", c.merge);
    core::UI::instance().hide("LoadingView");
    core::UI::instance().show("LoadingView");
    EXPECT_EQ(v->widget("bgImg")->getPicture(), c.backdrop);
    EXPECT_EQ(v->tipModule(), c.tips);
    core::Value lines = ConfigManager::loadModule(c.tips);
    // With more than one line in the list, the line on screen can differ from one showing to the
    // next, so it is looked up among all of them.
    ASSERT_GT(lines.size(), 1u);
    // The line shown is one of the module's lines.
    bool found = false;
    // Module lines are numbered from 1, hence the start at 1 and the inclusive end.
    for (size_t i = 1; i <= lines.size(); ++i) found |= lines.get(static_cast<int64_t>(i)).asString() == v->widget("lblRate")->getText();
    EXPECT_TRUE(found) << v->widget("lblRate")->getText();
  }
}

TEST_F(LoadingViewTest, TheShippedSkinDrawsItsArtAndEveryTipLineFitsUnclipped) {
  // Saves the search paths when built and restores them when destroyed, so they are put back even
  // if an ASSERT returns early.
  struct FilePaths {  // the shipped pictures, for this test only
    FilePaths() : kept(engine::FileUtils::getInstance()->getSearchPaths()) {
      engine::FileUtils::getInstance()->addSearchPath(std::string(CLIENT_RES_DIR) + "/");
    }
    ~FilePaths() { engine::FileUtils::getInstance()->setSearchPaths(kept); }
    std::vector<std::string> kept;
  } paths;
  LoadingView* v = open();
  ASSERT_NE(v, nullptr);
  v->setMaximumValue(4);
  // 3 of 4 gives a fill of 746.25 - 50 = 696.25, wide enough for the pictures of the bar to be
  // drawn.
  v->setValue(3);
  qv::RenderVisitor visitor;
  qv::RecordingRenderer rec;
  visitor.renderFrame(qv::defaultRenderRoots(), rec);
  for (const char* picture : {"jpg/LoadingUIBg.jpg", "ui/other/d.png", "ui/loding/lod_title_b_2.png",
                              "ui/loding/load_jdt_1.png", "ui/loding/load_jdt_2.png", "ui/loding/load_jdt_3.png"}) {
    const qv::DrawCommand* c = rec.find(picture);
    // Has to stop the test here, since the next check reads through the pointer.
    ASSERT_NE(c, nullptr) << picture;
    EXPECT_FALSE(c->missing) << picture;
  }
  // The tip line stays inside the screen and holds the longest line of every tip list.
  qv::Widget* label = v->widget("lblRate");
  engine::Rect box = label->getWorldRect();
  EXPECT_GE(box.getMinX(), 0);
  EXPECT_LE(box.getMaxX(), 1280);
  EXPECT_GE(box.getMinY(), 0);
  EXPECT_LE(box.getMaxY(), 720);
  // A showing displays a single line, so the lines of all four lists are measured against the
  // label's box by estimated width instead of being drawn one by one.
  for (const char* module : {"config.lodingTxt", "config.lodingTxt1", "config.lodingTxt2", "config.lodingTxt3"}) {
    core::Value lines = ConfigManager::loadModule(module);
    for (size_t i = 1; i <= lines.size(); ++i) {
      const std::string& line = lines.get(static_cast<int64_t>(i)).asString();
      EXPECT_LE(qv::estimateTextWidth(line, label->getFontSize()), box.size.width) << line;
    }
  }
  // No other text is drawn over it; the bar lies below the title.
  for (const auto& c : rec.commands()) {
    if (c.kind == qv::DrawCommand::Kind::Text) EXPECT_EQ(c.name, label->getText());
  }
  // Y grows upwards, so the top of the bar is compared with the bottom of the title. The 33
  // matches the glows' y of -33 on the title and leaves them that much room.
  EXPECT_LT(v->widget("bar")->getWorldRect().getMaxY(), v->widget("img2")->getWorldRect().getMinY() - 33);
}

}  // namespace
