// What the shared draw traversal draws, read from the recording renderer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/qv/DrawList.h"
#include "platform/qv/RichText.h"
#include "platform/qv/WidgetManager.h"
#include "platform/qv/Widgets.h"
#include "support/HeadlessHost.h"

namespace {

using engine::Vec2;
using K = qv::DrawCommand::Kind;

// Each test builds nodes or widgets, calls frame() and reads the recorded commands. The visitor
// and the recorder live as long as the test, so the visitor's picture cache carries over from
// frame to frame, while the recorder holds just the newest frame. Read pointers got from find()
// before calling frame() again.
class DrawListTest : public testhost::HeadlessTest {
 protected:
  // One frame of the director's scene and the widget root.
  const qv::RecordingRenderer& frame() {
    visitor.renderFrame(qv::defaultRenderRoots(), rec);
    return rec;
  }
  // Makes a sprite from image data written in memory, with the size in its text, so the test needs
  // no picture file. Such a sprite has no picture name, and tests find it by node name or command
  // kind.
  engine::Sprite* plainSprite(int w, int h) {
    engine::Image img;
    EXPECT_TRUE(img.initWithImageData("QVIMG " + std::to_string(w) + " " + std::to_string(h) + " 200 10 10 255\n"));
    return engine::Sprite::createWithTexture(engine::Texture2D::createWithImage(img));
  }
  qv::RenderVisitor visitor;
  qv::RecordingRenderer rec;
};

TEST_F(DrawListTest, SceneIsDrawnInZOrderAndTheWidgetsAboveIt) {
  auto* scene = engine::Director::getInstance()->getRunningScene();
  ASSERT_NE(scene, nullptr);
  auto* back = engine::LayerColor::create(engine::Color4B(0, 0, 255, 255), 100, 50);
  back->setName("back");
  auto* under = plainSprite(10, 10);
  under->setName("under");
  auto* over = plainSprite(10, 10);
  over->setName("over");
  // A child with negative z is drawn before its own parent, one with positive z after it.
  back->addChild(under, -1);
  back->addChild(over, 1);
  scene->addChild(back);
  auto* hidden = engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 10, 10);
  hidden->setVisible(false);
  scene->addChild(hidden);
  auto* lbl = qv::Label::create("lblTop");
  lbl->setText("在上面");
  lbl->setSize(200, 40);
  host.root()->addChild(lbl);

  const auto& cmds = frame().commands();
  std::vector<std::string> order;
  for (const auto& c : cmds) order.push_back(c.nodeName);
  // The hidden layer leaves no command at all, and the label comes last because the widget root
  // follows the scene.
  EXPECT_EQ(order, (std::vector<std::string>{"under", "back", "over", "lblTop"}));
  EXPECT_EQ(cmds[1].kind, K::Rect);
  EXPECT_EQ(cmds[1].colour, engine::Color4B(0, 0, 255, 255));
  EXPECT_EQ(cmds[3].kind, K::Text);
  EXPECT_EQ(cmds[3].name, "在上面");
}

TEST_F(DrawListTest, TransformsPlaceQuadsInDesignSpace) {
  auto* scene = engine::Director::getInstance()->getRunningScene();
  auto* parent = engine::Node::create();
  parent->setPosition(100, 200);
  parent->setScale(2);
  auto* s = plainSprite(40, 20);  // anchor in the middle
  s->setPosition(10, 10);
  parent->addChild(s);
  scene->addChild(parent);
  const auto& cmds = frame().commands();
  // A plain node has nothing to draw, so only the sprite gives a command.
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_EQ(cmds[0].kind, K::Picture);
  engine::Rect r = qv::RecordingRenderer::worldBounds(cmds[0]);
  // The sprite is 40 by 20 with its anchor in the middle, so its corner lies at (10 - 20, 10 - 10)
  // = (-10, 0) in the parent. Scaled by 2 and moved by (100, 200) that is (80, 200), and the size
  // doubles to 80 by 40.
  EXPECT_FLOAT_EQ(r.origin.x, 100 + 2 * (10 - 20));
  EXPECT_FLOAT_EQ(r.origin.y, 200 + 2 * (10 - 10));
  EXPECT_FLOAT_EQ(r.size.width, 80);
  EXPECT_FLOAT_EQ(r.size.height, 40);
}

TEST_F(DrawListTest, SkinWidgetsDrawTheirPicturesAndTexts) {
  host.loadSkin("ui/dialog.ui");
  auto& box = host.as<qv::EditBox>("dialog/editName");
  // This refers to the fixture's recorder, so the checks on bg and title must come before the next
  // frame() call replaces its commands.
  const auto& rec1 = frame();
  auto texts = rec1.texts();
  for (const char* t : {"确定", "取消", "标题", "请输入名字"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;

  // A picture that is not there is drawn as a placeholder carrying its name.
  const qv::DrawCommand* bg = rec1.find("bg.png");
  ASSERT_NE(bg, nullptr);
  EXPECT_TRUE(bg->missing);
  EXPECT_TRUE(bg->file.empty());
  // With no picture to measure, the width comes from the widget.
  EXPECT_FLOAT_EQ(bg->size.width, 800);

  const qv::DrawCommand* title = rec1.find("标题");
  EXPECT_EQ(title->colour, engine::Color4B(0xff, 0xcc, 0x00, 255));
  EXPECT_EQ(title->hAlign, 1);
  EXPECT_FLOAT_EQ(title->fontSize, 24);
  EXPECT_TRUE(title->wrap);
  // Buttons centre their text; the placeholder of an empty edit box is dimmed.
  EXPECT_EQ(rec1.find("确定")->hAlign, 1);
  EXPECT_LT(rec1.find("请输入名字")->colour.r, 200);

  // Typed text replaces the placeholder; a password shows stars.
  ASSERT_TRUE(host.type("dialog/editName", "abc"));
  // One star stands for each typed character, so "abc" is drawn as "***".
  box.setPassword(true);
  texts = frame().texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "***"), texts.end());
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "请输入名字"), texts.end());

  // Hidden widgets draw nothing.
  host.get("dialog/panel").setVisible(false);
  texts = frame().texts();
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "确定"), texts.end());
}

TEST_F(DrawListTest, OpacityAndTintReachTheCommands) {
  auto* parent = qv::Widget::create("conParent");
  parent->setSize(100, 100);
  parent->setAlpha(0.5f);
  auto* pic = qv::Picturebox::create("imgChild");
  pic->setSize(10, 10);
  pic->setPicture("x.png");
  pic->setColour(qv::ColourValue::fromBytes(255, 0, 0));
  parent->addChild(pic);
  host.root()->addChild(parent);

  // Plain nodes hand their opacity down only when asked to.
  auto* scene = engine::Director::getInstance()->getRunningScene();
  auto* node = engine::Node::create();
  // 51 of 255 is one fifth, far enough from 255 to show whether the opacity was handed down.
  node->setOpacity(51);
  auto* s = plainSprite(4, 4);
  s->setName("spr");
  node->addChild(s);
  scene->addChild(node);

  const auto& r = frame();
  ASSERT_NE(r.find("x.png"), nullptr);
  // Widgets pass their alpha to children without being asked: 0.5 * 255 = 127.5, rounded to 128.
  // The tint comes from the child itself.
  EXPECT_EQ(r.find("x.png")->colour, engine::Color4B(255, 0, 0, 128));
  const qv::DrawCommand* spr = nullptr;
  // The sprite is looked up by node name, as find() above goes by the name of the picture.
  for (const auto& c : r.commands())
    if (c.nodeName == "spr") spr = &c;
  ASSERT_NE(spr, nullptr);
  // The node does not cascade yet, so the sprite keeps its full opacity; the next frame, with
  // cascading on, gives it 51.
  EXPECT_EQ(spr->colour.a, 255);
  node->setCascadeOpacityEnabled(true);
  for (const auto& c : frame().commands())
    if (c.nodeName == "spr") EXPECT_EQ(c.colour.a, 51);

  // A fully transparent widget draws nothing of its subtree.
  parent->setAlpha(0);
  EXPECT_EQ(frame().find("x.png"), nullptr);
}

TEST_F(DrawListTest, ClippingBracketsTheSubtree) {
  host.loadSkin("ui/dialog.ui");
  auto& panel = host.get("dialog/panel");
  panel.setClippingEnabled(true);
  const auto& cmds = frame().commands();
  // -1 marks a command that was not seen. The push is asserted before it is used as an index, and
  // the order checks then place the button's text between push and pop.
  int push = -1, pop = -1, ok = -1;
  for (int i = 0; i < static_cast<int>(cmds.size()); ++i) {
    // Comparing the node keeps the clips of other widgets out of the search.
    if (cmds[i].kind == K::PushClip && cmds[i].node == &panel) push = i;
    if (cmds[i].kind == K::PopClip && cmds[i].node == &panel) pop = i;
    if (cmds[i].name == "确定") ok = i;
  }
  ASSERT_GE(push, 0);
  EXPECT_LT(push, ok);
  EXPECT_GT(pop, ok);
  EXPECT_EQ(cmds[push].clip, panel.getWorldRect());

  // A bar is drawn to its percentage through a clip.
  auto& bar = host.as<qv::ProgressBar>("dialog/barExp");
  bar.setPicture("bar_bg.png");
  bar.setBarPicture("bar_fill.png");
  const auto& c2 = frame().commands();
  // This renders a second frame, but nothing changed since the one behind c2, so the index fits
  // both lists.
  int fill = frame().indexOf("bar_fill.png");
  // The fill must not be the first command, since the one before it is read next.
  ASSERT_GT(fill, 0);
  ASSERT_EQ(c2[fill - 1].kind, K::PushClip);
  // The bar is 800 wide and stands at 30 percent, so the clip is 240 wide. The fill picture is cut
  // by the clip, not squeezed.
  EXPECT_FLOAT_EQ(c2[fill - 1].clip.size.width, 800 * 0.3f);
  EXPECT_EQ(c2[fill + 1].kind, K::PopClip);

  // A clipping node clips to its own region, in world space.
  auto* scene = engine::Director::getInstance()->getRunningScene();
  auto* clipper = engine::ClippingRectangleNode::create(engine::Rect(0, 0, 50, 20));
  clipper->setPosition(300, 400);
  clipper->addChild(plainSprite(200, 200));
  scene->addChild(clipper);
  auto pushes = frame().ofKind(K::PushClip);
  ASSERT_FALSE(pushes.empty());
  // The region is given in the node's own space and moves with it: (0, 0, 50, 20) at position
  // (300, 400) becomes (300, 400, 50, 20). It is the first push because the scene is drawn before
  // the widgets, whose panel and bar clip too.
  EXPECT_EQ(pushes.front().clip, engine::Rect(300, 400, 50, 20));
}

TEST_F(DrawListTest, EffectsAndBlendingAreCarried) {
  struct Case {
    int effect;
    qv::DrawEffect want;
  } cases[] = {{0, qv::DrawEffect::None}, {1, qv::DrawEffect::Highlight}, {2, qv::DrawEffect::Gray},
               {3, qv::DrawEffect::Red},  {4, qv::DrawEffect::Highlight2}, {9, qv::DrawEffect::Highlight2}};
  auto* scene = engine::Director::getInstance()->getRunningScene();
  auto* s = plainSprite(8, 8);
  scene->addChild(s);
  for (const Case& c : cases) {
    s->setEffect(c.effect);
    auto pics = frame().ofKind(K::Picture);
    // The sprite is the only thing in the tree that draws, so exactly one picture is expected for
    // each effect.
    ASSERT_EQ(pics.size(), 1u);
    EXPECT_EQ(pics[0].effect, c.want) << c.effect;
  }
  s->setBlendFunc(engine::BlendFunc::ADDITIVE);
  EXPECT_TRUE(frame().ofKind(K::Picture)[0].additive);

  // A greyed widget draws its picture and text gray.
  auto* btn = qv::Button::create("btnGrey");
  btn->setSize(100, 40);
  btn->setPicture("btn.png");
  btn->setText("灰");
  btn->setGrey(true);
  host.root()->addChild(btn);
  const auto& r = frame();
  // The picture and the text are separate commands, so both must carry the effect.
  EXPECT_EQ(r.find("btn.png")->effect, qv::DrawEffect::Gray);
  EXPECT_EQ(r.find("灰")->effect, qv::DrawEffect::Gray);
}

TEST_F(DrawListTest, RichTextDrawsEachElementWithItsColour) {
  auto* rich = qv::RichText::create("richInfo");
  rich->setSize(400, 100);
  rich->setFontSize(20);
  rich->setText("普通<font color='#ff0000'>红色</font>");
  host.root()->addChild(rich);
  const auto& r = frame();
  auto texts = r.texts();
  // The markup splits into two pieces, the plain words and the coloured span, and each becomes its
  // own text command.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "普通");
  EXPECT_EQ(r.find("红色")->colour, engine::Color4B(255, 0, 0, 255));
  // The two spans sit side by side, not on top of each other.
  engine::Rect a = qv::RecordingRenderer::worldBounds(*r.find("普通"));
  engine::Rect b = qv::RecordingRenderer::worldBounds(*r.find("红色"));
  // The small tolerance allows for float rounding where the two boxes touch.
  EXPECT_LE(a.getMaxX(), b.getMinX() + 0.01f);
}

TEST_F(DrawListTest, PicturesResolveOnceAndFramesKeepTheirRectangle) {
  int asked = 0;
  // Stands in for the file lookup and counts how often it is asked. It knows one name, a 32 by 32
  // frame inside a larger sheet; for others it returns nothing, which means missing.
  visitor.setResolver([&](const std::string& name) -> std::optional<qv::PictureSource> {
    ++asked;
    if (name == "icon.png") return qv::PictureSource{"/sheets/icons.png", engine::Rect(32, 0, 32, 32), false};
    return std::nullopt;
  });
  auto* pic = qv::Picturebox::create("imgIcon");
  pic->setPicture("icon.png");  // no size: the frame's size, around the anchor
  pic->setPosition(100, 100);
  host.root()->addChild(pic);
  frame();
  frame();
  // Two frames were drawn but the name was looked up once, so the second took its answer from the
  // cache.
  EXPECT_EQ(asked, 1);
  const qv::DrawCommand* c = rec.find("icon.png");
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->missing);
  EXPECT_EQ(c->file, "/sheets/icons.png");
  EXPECT_EQ(c->sourceRect, engine::Rect(32, 0, 32, 32));
  // The 32 by 32 frame is centred on (100, 100), so its corner is 100 - 16 = 84 on both axes.
  EXPECT_EQ(qv::RecordingRenderer::worldBounds(*c), engine::Rect(84, 84, 32, 32));
  // Dropping the cache makes the next frame ask again, which brings the count to 2.
  visitor.forgetPictures();
  frame();
  EXPECT_EQ(asked, 2);
}

TEST_F(DrawListTest, AMissingPictureIsAFrameInItsWidgetsSizeReportedOnce) {
  // Every lookup fails here, so the result does not depend on which files exist.
  visitor.setResolver([](const std::string&) -> std::optional<qv::PictureSource> { return std::nullopt; });
  auto* btn = qv::Button::create("btnGone");
  btn->setPicture("btn_gone.png");
  btn->setContentSize(engine::Size(120, 40));
  btn->setPosition(200, 100);
  host.root()->addChild(btn);
  frame();
  visitor.forgetPictures();  // asked again after the cache is dropped: still reported once
  const auto& r = frame();
  const qv::DrawCommand* c = r.find("btn_gone.png");
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->missing);
  // A missing picture has no size of its own, so the placeholder takes the button's content size.
  EXPECT_EQ(qv::RecordingRenderer::worldBounds(*c).size, engine::Size(120, 40));
  // The list of reported names outlives forgetPictures(), so the second failed lookup adds no
  // second entry.
  EXPECT_EQ(visitor.missingPictures(), std::vector<std::string>{"btn_gone.png"});
  for (const auto& t : r.texts()) EXPECT_EQ(t.find("btn_gone"), std::string::npos) << "a name is never drawn";
}

}  // namespace

namespace {

// The shipped login skin draws every picture it names and no text over another.
TEST_F(DrawListTest, ShippedLoginSkinHasItsArtAndNoOverlappingTexts) {
  // Both path lists belong to singletons. The constructor saves them before adding the resource
  // folder and the destructor puts them back, also when an ASSERT ends the test early; otherwise
  // later tests would find the shipped files.
  struct Paths {  // the shipped resources, for this test only
    Paths() : files(engine::FileUtils::getInstance()->getSearchPaths()),
              skins(qv::WidgetManager::getSingleton().searchPaths()) {
      engine::FileUtils::getInstance()->addSearchPath(std::string(CLIENT_RES_DIR) + "/");
      qv::WidgetManager::getSingleton().addSearchPath(std::string(CLIENT_RES_DIR) + "/");
    }
    ~Paths() {
      engine::FileUtils::getInstance()->setSearchPaths(files);
      auto& wm = qv::WidgetManager::getSingleton();
      // The widget manager's list is emptied and refilled in its saved order, so earlier paths
      // keep their place.
      wm.clearSearchPaths();
      for (const auto& p : skins) wm.addSearchPath(p);
    }
    std::vector<std::string> files, skins;
  } paths;
  auto* ui = host.loadSkin("ui/login.ui");
  ASSERT_NE(ui, nullptr);
  // Sample texts are filled in so that the fit and overlap checks below measure these two labels
  // with content.
  host.get("login/serverName").setText("1区 风云再起");
  host.get("login/versionLab").setText("版本 2.7.0.0");
  // The account stage, then the server stage.
  for (int stage = 1; stage <= 2; ++stage) {
    SCOPED_TRACE(stage);
    // Each pass shows one stage and hides the other, since the two may share space on the screen
    // and would count as overlapping.
    host.get("login/testlogin").setVisible(stage == 1);
    host.get("login/serverInfo").setVisible(stage == 2);
    host.get("login/top").setVisible(stage == 2);
    const auto& r = frame();
    for (const auto& c : r.ofKind(K::Picture)) EXPECT_FALSE(c.missing) << c.name;
    auto texts = r.ofKind(K::Text);
    // Guards the loops below, which would pass without checking anything if no text were drawn.
    ASSERT_GE(texts.size(), 6u);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      // Every text box must lie within the 1280 by 720 design area.
      engine::Rect a = qv::RecordingRenderer::worldBounds(texts[i]);
      EXPECT_GE(a.getMinX(), 0) << texts[i].name;
      EXPECT_LE(a.getMaxX(), 1280) << texts[i].name;
      EXPECT_GE(a.getMinY(), 0) << texts[i].name;
      EXPECT_LE(a.getMaxY(), 720) << texts[i].name;
      // The text itself fits its box.
      EXPECT_LE(qv::estimateTextWidth(texts[i].name, static_cast<int>(texts[i].fontSize)), a.size.width + 0.5f)
          << texts[i].name;
      // Starting at i + 1 compares each pair once and never a text with itself.
      for (std::size_t j = i + 1; j < texts.size(); ++j) {
        engine::Rect b = qv::RecordingRenderer::worldBounds(texts[j]);
        // Two boxes are apart if one ends before the other begins on either axis. Touching edges
        // count as apart: a box ending at x = 100 and one starting at x = 100 do not overlap.
        bool apart = a.getMaxX() <= b.getMinX() || b.getMaxX() <= a.getMinX() || a.getMaxY() <= b.getMinY() ||
                     b.getMaxY() <= a.getMinY();
        EXPECT_TRUE(apart) << texts[i].name << " overlaps " << texts[j].name;
      }
    }
  }
}

}  // namespace
