// The desktop back end without a display: the renderer draws into a software
// surface, input is fed as SDL events, sound uses SDL's dummy device.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/qv/DrawList.h"
#include "platform/qv/WidgetManager.h"
#include "platform/qv/Widgets.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/HeadlessHost.h"
#include "support/ScopedEnv.h"
#include "../engine/TempDir.h"

namespace {

using engine::Vec2;

// A software renderer over a surface of the given size.
struct Canvas {
  Canvas(int w, int h) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
  }
  ~Canvas() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  engine::Color4B at(int x, int y) const {
    auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
    std::uint32_t v = row[x];
    return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v),
            static_cast<std::uint8_t>(v >> 24)};
  }
  // Pixels inside the rectangle that differ from the colour.
  int differing(int x0, int y0, int x1, int y1, engine::Color4B c) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        engine::Color4B p = at(x, y);
        if (p.r != c.r || p.g != c.g || p.b != c.b) ++n;
      }
    return n;
  }
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};

// Clears the screen's root and lays a full-screen picture on it; returns
// where the picture over it goes: the root, or a clip of the given width.
qv::Widget* layUnder(qv::Widget* root, const std::string& picture, float clipWidth) {
  root->removeAllChildren();
  auto* under = qv::Picturebox::create("under");
  under->setAnchorPoint(Vec2(0, 0));
  under->setSize(1280, 720);
  under->setPicture(picture);
  root->addChild(under);
  if (clipWidth <= 0) return root;
  qv::Widget* holder = qv::Widget::create("conClip");
  holder->setAnchorPoint(Vec2(0, 0));
  holder->setSize(clipWidth, 720);
  holder->setClippingEnabled(true);
  root->addChild(holder);
  return holder;
}

class SdlRendererTest : public testhost::HeadlessTest {
 protected:
  void draw(sdl::SdlRenderer& sink) { visitor.renderFrame(qv::defaultRenderRoots(), sink); }
  qv::RenderVisitor visitor;
};

TEST_F(SdlRendererTest, DesignSpaceIsScaledToTheOutput) {
  Canvas canvas(640, 360);  // half the design size
  ASSERT_NE(canvas.renderer, nullptr);
  sdl::SdlRenderer sink(canvas.renderer);
  EXPECT_FLOAT_EQ(sink.scale(), 0.5f);
  EXPECT_EQ(sink.toPixels(Vec2(0, 0)), Vec2(0, 360));
  EXPECT_EQ(sink.toDesign(320, 0), Vec2(640, 720));

  // A red layer over the left half of the design, bottom up to y 360.
  auto* scene = engine::Director::getInstance()->getRunningScene();
  scene->addChild(engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 640, 360));
  draw(sink);
  EXPECT_EQ(canvas.at(10, 350), engine::Color4B(255, 0, 0, 255));   // bottom left: red
  EXPECT_EQ(canvas.at(330, 350), sink.clearColour());               // right half: background
  EXPECT_EQ(canvas.at(10, 10), sink.clearColour());                 // top: background

  // A wider window keeps the design's height fit (the rest lies to the right).
  Canvas wide(1170, 540);
  sdl::SdlRenderer wideSink(wide.renderer);
  EXPECT_FLOAT_EQ(wideSink.scale(), 0.75f);
}

// The screen takes the window's proportions, grown from the design along
// one side; a renderer for it fills the window with no bars.
TEST_F(SdlRendererTest, TheScreenTakesTheWindowsProportions) {
  struct Case {
    int w, h;
    engine::Size screen;
  } cases[] = {{1280, 720, {1280, 720}},  {640, 360, {1280, 720}},   {2340, 1080, {1560, 720}},
               {2400, 1080, {1600, 720}}, {2048, 1536, {1280, 960}}, {0, 0, {1280, 720}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_EQ(sdl::screenForOutput(engine::Size(1280, 720), c.w, c.h), c.screen);
  }
  Canvas tall(2340, 1080);
  sdl::SdlRenderer sink(tall.renderer, sdl::screenForOutput(engine::Size(1280, 720), 2340, 1080));
  EXPECT_FLOAT_EQ(sink.scale(), 1.5f);
  EXPECT_EQ(sink.toPixels(Vec2(1560, 720)), Vec2(2340, 0));  // the screen's top right is the window's
}

TEST_F(SdlRendererTest, MissingPicturesAndTextsLeaveMarksInTheirBoxesOnly) {
  Canvas canvas(1280, 720);
  sdl::SdlRenderer sink(canvas.renderer);
  if (sink.fontFile().empty()) GTEST_SKIP() << "no font installed";
  auto* img = qv::Picturebox::create("imgGone");
  img->setAnchorPoint(Vec2(0, 0));
  img->setPosition(100, 100);
  img->setSize(200, 100);
  img->setPicture("ui/none/gone.png");
  auto* lbl = qv::Label::create("lblName");
  lbl->setAnchorPoint(Vec2(0, 0));
  lbl->setPosition(600, 300);
  lbl->setSize(300, 40);
  lbl->setFontSize(24);
  lbl->setText("账号 Account");
  host.root()->addChild(img);
  host.root()->addChild(lbl);
  draw(sink);
  const engine::Color4B bg = sink.clearColour();
  // The placeholder fills its box (pixel rows 520..620 for design y 100..200).
  EXPECT_GT(canvas.differing(100, 520, 300, 620, bg), 200 * 100 * 9 / 10);
  EXPECT_EQ(canvas.differing(90, 500, 100, 640, bg), 0);
  // The text is drawn inside its box and nowhere around it.
  EXPECT_GT(canvas.differing(600, 380, 900, 420, bg), 50);
  EXPECT_EQ(canvas.differing(560, 340, 600, 460, bg), 0);
  EXPECT_EQ(canvas.differing(900, 340, 960, 460, bg), 0);

  // A text too long for its box is shrunk to fit rather than spilling over.
  lbl->setText("这是一段非常非常长的文字，放不进这个小小的框里面，必须缩小才能放下");
  draw(sink);
  EXPECT_GT(canvas.differing(600, 380, 900, 420, bg), 50);
  EXPECT_EQ(canvas.differing(600, 330, 900, 378, bg), 0);
  EXPECT_EQ(canvas.differing(600, 422, 900, 470, bg), 0);
  EXPECT_EQ(canvas.differing(902, 380, 1000, 420, bg), 0);
}

TEST_F(SdlRendererTest, ClipsTintsAndGrayPictures) {
  engine::testing::TempDir tmp;
  const auto dir = tmp.path();
  std::ofstream(dir / "green.png") << "QVIMG 16 16 0 200 0 255\n";
  Canvas canvas(1280, 720);
  sdl::SdlRenderer sink(canvas.renderer);
  auto* con = qv::Widget::create("conClip");
  con->setAnchorPoint(Vec2(0, 0));
  con->setSize(100, 100);
  con->setClippingEnabled(true);
  auto* pic = qv::Picturebox::create("imgGreen");
  pic->setAnchorPoint(Vec2(0, 0));
  pic->setSize(300, 50);
  pic->setPicture((dir / "green.png").string());
  con->addChild(pic);
  host.root()->addChild(con);
  draw(sink);
  EXPECT_EQ(canvas.at(50, 700), engine::Color4B(0, 200, 0, 255));
  EXPECT_EQ(canvas.at(150, 700), sink.clearColour());  // clipped away

  pic->setGrey(true);
  draw(sink);
  engine::Color4B g = canvas.at(50, 700);
  EXPECT_EQ(g.r, g.g);
  EXPECT_EQ(g.g, g.b);
  EXPECT_GT(g.r, 50);

  pic->setGrey(false);
  pic->setColour(qv::ColourValue::fromBytes(0, 128, 0));
  draw(sink);
  EXPECT_NEAR(canvas.at(50, 700).g, 100, 2);
}

TEST_F(SdlRendererTest, TurnedAndMirroredSpritesKeepTheirPlace) {
  Canvas canvas(1280, 720);
  sdl::SdlRenderer sink(canvas.renderer);
  engine::Image img;
  ASSERT_TRUE(img.initWithImageData("QVIMG 200 20 255 255 0 255\n"));
  auto* s = engine::Sprite::createWithTexture(engine::Texture2D::createWithImage(img));
  s->setAnchorPoint(Vec2(0.5f, 0.5f));
  s->setPosition(640, 360);
  engine::Director::getInstance()->getRunningScene()->addChild(s);
  const engine::Color4B yellow(255, 255, 0, 255);
  struct Case {
    float rotation, scaleX;
    bool tall;  // standing upright after the turn
  } cases[] = {{0, 1, false}, {90, 1, true}, {-90, 1, true}, {0, -1, false}, {90, -1, true}, {180, 1, false}};
  for (const Case& c : cases) {
    s->setRotation(c.rotation);
    s->setScaleX(c.scaleX);
    draw(sink);
    SCOPED_TRACE(testing::Message() << c.rotation << " " << c.scaleX);
    EXPECT_EQ(canvas.at(640, 360), yellow);
    EXPECT_EQ(canvas.at(640, 360 - 80) == yellow, c.tall);
    EXPECT_EQ(canvas.at(640 + 80, 360) == yellow, !c.tall);
  }
}

// A framed panel keeps its frame's width whatever size it is drawn at: grown
// in its own proportions as when stretched out of them; at its own size or
// smaller it is copied whole.
TEST_F(SdlRendererTest, PanelsGrownBeyondTheirPictureKeepTheirCorners) {
  engine::testing::TempDir tmp;
  const auto dir = tmp.path();
  const std::string file = (dir / "frame.png").string();
  {  // 48 x 48: a red frame 4 pixels wide around blue
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 48, 48, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(pic, nullptr);
    SDL_FillRect(pic, nullptr, SDL_MapRGB(pic->format, 255, 0, 0));
    const SDL_Rect inner{4, 4, 40, 40};
    SDL_FillRect(pic, &inner, SDL_MapRGB(pic->format, 0, 0, 255));
    ASSERT_EQ(IMG_SavePNG(pic, file.c_str()), 0);
    SDL_FreeSurface(pic);
  }
  struct Case {
    const char* what;
    int output;  // the canvas's width (16:9)
    float w, h;  // drawn size in design points
    int frame;   // the frame's width on the canvas in pixels
  } cases[] = {
      {"own size", 1280, 48, 48, 4},
      {"smaller", 1280, 24, 24, 2},
      {"grown in its proportions", 1280, 192, 192, 4},
      {"grown out of them", 1280, 300, 120, 4},
      {"grown on a window twice the design", 2560, 192, 192, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Canvas canvas(c.output, c.output * 9 / 16);
    sdl::SdlRenderer sink(canvas.renderer);
    const float k = sink.scale();
    host.root()->removeAllChildren();
    auto* pic = qv::Picturebox::create("panel");
    pic->setAnchorPoint(Vec2(0, 0));
    pic->setPosition(100, 100);
    pic->setSize(c.w, c.h);
    pic->setPicture(file);
    host.root()->addChild(pic);
    draw(sink);
    // Along the middle row, from the panel's left edge: frame, then inside.
    const int x0 = static_cast<int>(100 * k), y = canvas.surface->h - static_cast<int>((100 + c.h / 2) * k);
    EXPECT_EQ(canvas.at(x0 + c.frame - 1, y), engine::Color4B(255, 0, 0, 255));
    EXPECT_EQ(canvas.at(x0 + c.frame + 1, y), engine::Color4B(0, 0, 255, 255));
    // And down the middle column from its top.
    const int x = x0 + static_cast<int>(c.w / 2 * k), top = canvas.surface->h - static_cast<int>((100 + c.h) * k);
    EXPECT_EQ(canvas.at(x, top + c.frame - 1), engine::Color4B(255, 0, 0, 255));
    EXPECT_EQ(canvas.at(x, top + c.frame + 1), engine::Color4B(0, 0, 255, 255));
  }
}

// A see-through panel grown far beyond its picture blends its middle over
// what lies beneath, frame after frame, inside its opaque border.
TEST_F(SdlRendererTest, AGrownSeeThroughPanelBlendsItsMiddleEveryFrame) {
  engine::testing::TempDir tmp;
  const auto dir = tmp.path();
  const std::string file = (dir / "glass.png").string();
  {  // 48 x 48: a red border 4 pixels wide around half-clear blue
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 48, 48, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(pic, nullptr);
    SDL_FillRect(pic, nullptr, SDL_MapRGBA(pic->format, 255, 0, 0, 255));
    const SDL_Rect inner{4, 4, 40, 40};
    SDL_FillRect(pic, &inner, SDL_MapRGBA(pic->format, 0, 0, 255, 128));
    ASSERT_EQ(IMG_SavePNG(pic, file.c_str()), 0);
    SDL_FreeSurface(pic);
  }
  std::ofstream(dir / "green.png") << "QVIMG 4 4 0 255 0 255\n";
  Canvas canvas(1280, 720);
  sdl::SdlRenderer sink(canvas.renderer);
  auto* under = qv::Picturebox::create("under");
  under->setAnchorPoint(Vec2(0, 0));
  under->setSize(1280, 720);
  under->setPicture((dir / "green.png").string());
  host.root()->addChild(under);
  auto* pic = qv::Picturebox::create("panel");
  pic->setAnchorPoint(Vec2(0, 0));
  pic->setPosition(100, 100);
  pic->setSize(600, 400);
  pic->setPicture(file);
  host.root()->addChild(pic);
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame);
    draw(sink);
    // Canvas rows run down: the panel spans x 100..700 and rows 220..620.
    const engine::Color4B middle = canvas.at(400, 420);
    EXPECT_NEAR(middle.r, 0, 2);
    EXPECT_NEAR(middle.g, 127, 2);
    EXPECT_NEAR(middle.b, 128, 2);
    EXPECT_EQ(canvas.at(102, 420), engine::Color4B(255, 0, 0, 255));  // the border
    EXPECT_EQ(canvas.at(400, 221), engine::Color4B(255, 0, 0, 255));
    EXPECT_EQ(canvas.at(698, 618), engine::Color4B(255, 0, 0, 255));
    EXPECT_EQ(canvas.at(98, 420), engine::Color4B(0, 255, 0, 255));  // beside it
    EXPECT_EQ(canvas.at(701, 420), engine::Color4B(0, 255, 0, 255));
  }
  // Grown to another size later: x 100..600, rows 320..620.
  pic->setSize(500, 300);
  draw(sink);
  const engine::Color4B middle = canvas.at(350, 470);
  EXPECT_NEAR(middle.g, 127, 2);
  EXPECT_NEAR(middle.b, 128, 2);
  EXPECT_EQ(canvas.at(598, 470), engine::Color4B(255, 0, 0, 255));
  EXPECT_EQ(canvas.at(650, 470), engine::Color4B(0, 255, 0, 255));
}

// A picture with no see-through pixel is copied without blending; what lies
// beneath must still show wherever the picture leaves it: through a faded
// copy, around a turned one, and through a picture's own holes.
TEST_F(SdlRendererTest, OpaquePicturesCoverWhatTheyCoverAndNoMore) {
  engine::testing::TempDir tmp;
  const auto dir = tmp.path();
  auto save = [&](const char* name, bool hole) {
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(pic, nullptr, SDL_MapRGBA(pic->format, 0, 0, 255, 255));
    const SDL_Rect middle{40, 40, 20, 20};
    if (hole) SDL_FillRect(pic, &middle, SDL_MapRGBA(pic->format, 0, 0, 0, 0));
    const std::string file = (dir / name).string();
    EXPECT_EQ(IMG_SavePNG(pic, file.c_str()), 0);
    SDL_FreeSurface(pic);
    return file;
  };
  const std::string whole = save("whole.png", false), holed = save("holed.png", true);
  std::ofstream(dir / "red.png") << "QVIMG 4 4 255 0 0 255\n";
  struct Case {
    const char* what;
    const std::string& file;
    std::uint8_t opacity;
    float rotation;
    // Canvas points (y down) and what each shows.
    int x, y;
    engine::Color4B seen;
  } cases[] = {
      {"covered", whole, 255, 0, 640, 360, {0, 0, 255, 255}},
      {"faded: blended with the red", whole, 128, 0, 640, 360, {127, 0, 128, 255}},
      {"turned: red beside its corner", whole, 255, 45, 640 - 60, 360 - 60, {255, 0, 0, 255}},
      {"turned: covered at its middle", whole, 255, 45, 640, 360, {0, 0, 255, 255}},
      {"a hole shows the red", holed, 255, 0, 640, 360, {255, 0, 0, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Canvas canvas(1280, 720);
    sdl::SdlRenderer sink(canvas.renderer);
    host.root()->removeAllChildren();
    auto* under = qv::Picturebox::create("under");
    under->setAnchorPoint(Vec2(0, 0));
    under->setSize(1280, 720);
    under->setPicture((dir / "red.png").string());
    host.root()->addChild(under);
    auto* pic = qv::Picturebox::create("over");
    pic->setAnchorPoint(Vec2(0.5f, 0.5f));
    pic->setPosition(640, 360);
    pic->setSize(100, 100);
    pic->setPicture(c.file);
    pic->setOpacity(c.opacity);
    pic->setRotation(c.rotation);
    host.root()->addChild(pic);
    draw(sink);
    const engine::Color4B got = canvas.at(c.x, c.y);
    EXPECT_NEAR(got.r, c.seen.r, 2);
    EXPECT_NEAR(got.g, c.seen.g, 2);
    EXPECT_NEAR(got.b, c.seen.b, 2);
  }
}

// Under a picture with no see-through pixel over the whole screen nothing
// needs drawing; whatever the picture leaves uncovered (a column short, a
// fade, a hole, a clip around it) still shows, and so does what is drawn
// after it.
TEST_F(SdlRendererTest, APictureOverTheWholeScreenHidesWhatItCoversOnly) {
  engine::testing::TempDir tmp;
  const auto dir = tmp.path();
  auto save = [&](const char* name, bool hole) {
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(pic, nullptr, SDL_MapRGBA(pic->format, 0, 0, 255, 255));
    const SDL_Rect middle{600, 300, 80, 80};
    if (hole) SDL_FillRect(pic, &middle, SDL_MapRGBA(pic->format, 0, 0, 0, 0));
    const std::string file = (dir / name).string();
    EXPECT_EQ(IMG_SavePNG(pic, file.c_str()), 0);
    SDL_FreeSurface(pic);
    return file;
  };
  const std::string whole = save("whole.png", false), holed = save("holed.png", true);
  std::ofstream(dir / "red.png") << "QVIMG 4 4 255 0 0 255\n";
  std::ofstream(dir / "green.png") << "QVIMG 4 4 0 255 0 255\n";
  const engine::Color4B red{255, 0, 0, 255}, blue{0, 0, 255, 255}, green{0, 255, 0, 255};
  struct Case {
    const char* what;
    const std::string& file;
    float width;
    std::uint8_t opacity;
    float clipWidth;  // 0: no clip
    // Canvas points (y down) and what each shows.
    std::vector<std::pair<std::pair<int, int>, engine::Color4B>> seen;
  } cases[] = {
      {"covered", whole, 1280, 255, 0, {{{0, 0}, blue}, {{1279, 719}, blue}, {{640, 340}, blue}, {{5, 715}, green}}},
      {"a column short", whole, 1279, 255, 0, {{{1279, 300}, red}, {{1278, 300}, blue}, {{5, 715}, green}}},
      {"faded", whole, 1280, 128, 0, {{{640, 340}, {127, 0, 128, 255}}}},
      {"a hole", holed, 1280, 255, 0, {{{640, 340}, red}, {{100, 100}, blue}}},
      {"clipped to the left half", whole, 1280, 255, 640, {{{100, 300}, blue}, {{1000, 300}, red}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Canvas canvas(1280, 720);
    sdl::SdlRenderer sink(canvas.renderer);
    qv::Widget* holder = layUnder(host.root(), (dir / "red.png").string(), c.clipWidth);
    auto* pic = qv::Picturebox::create("over");
    pic->setAnchorPoint(Vec2(0, 0));
    pic->setSize(c.width, 720);
    pic->setPicture(c.file);
    pic->setOpacity(c.opacity);
    holder->addChild(pic);
    auto* after = qv::Picturebox::create("after");
    after->setAnchorPoint(Vec2(0, 0));
    after->setSize(10, 10);
    after->setPicture((dir / "green.png").string());
    host.root()->addChild(after);
    draw(sink);
    for (const auto& [at, colour] : c.seen) {
      SCOPED_TRACE(testing::Message() << at.first << "," << at.second);
      const engine::Color4B got = canvas.at(at.first, at.second);
      EXPECT_NEAR(got.r, colour.r, 2);
      EXPECT_NEAR(got.g, colour.g, 2);
      EXPECT_NEAR(got.b, colour.b, 2);
    }
    // Hidden again, the cover leaves the red to show on the next frame.
    pic->setVisible(false);
    draw(sink);
    EXPECT_EQ(canvas.at(640, 340), red);
  }
}

// Pictures of one colour (placeholders, masks) and boxes are drawn as boxes
// of their colour: whatever way they are drawn, each pixel comes out as a
// blended fill of that colour over a busy background gives it (within the
// rounding of blending), up to the same edges.
TEST_F(SdlRendererTest, PicturesOfOneColourAndBoxesBlendAsFillsOfTheirColour) {
  engine::testing::TempDir tmp;
  const auto dir = tmp.path();
  // A background whose every pixel differs from its neighbours.
  SDL_Surface* busy = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(busy, nullptr);
  for (int y = 0; y < 720; ++y)
    for (int x = 0; x < 1280; ++x)
      static_cast<std::uint32_t*>(busy->pixels)[y * busy->pitch / 4 + x] =
          0xff000000u | static_cast<std::uint32_t>(x * 7 & 255) << 16 | static_cast<std::uint32_t>(y * 5 & 255) << 8 |
          static_cast<std::uint32_t>((x + y) & 255);
  const std::string background = (dir / "busy.png").string();
  ASSERT_EQ(IMG_SavePNG(busy, background.c_str()), 0);
  std::ofstream(dir / "glass.png") << "QVIMG 8 8 200 40 40 160\n";
  std::ofstream(dir / "solid.png") << "QVIMG 8 8 30 90 200 255\n";
  const std::string decoded = (dir / "plain.png").string();
  {  // one colour, but a real picture file
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(pic, nullptr, SDL_MapRGBA(pic->format, 10, 220, 120, 100));
    ASSERT_EQ(IMG_SavePNG(pic, decoded.c_str()), 0);
    SDL_FreeSurface(pic);
  }
  enum class Kind { Picture, Mask };
  struct Case {
    const char* what;
    Kind kind;
    std::string file;
    float x, y, w, h;  // design space
    std::uint8_t opacity;
    bool grey;
    float clipWidth;  // 0: no clip
    engine::Color4B fill;  // the fill it blends as
  } cases[] = {
      {"see-through, grown, at a fraction", Kind::Picture, (dir / "glass.png").string(), 100.5f, 100.25f, 500, 300, 255,
       false, 0, {200, 40, 40, 160}},
      {"faded", Kind::Picture, (dir / "glass.png").string(), 100, 100, 500, 300, 128, false, 0, {200, 40, 40, 80}},
      {"grey", Kind::Picture, (dir / "glass.png").string(), 100, 100, 500, 300, 255, true, 0, {88, 88, 88, 160}},
      {"opaque", Kind::Picture, (dir / "solid.png").string(), 300, 200, 700, 400, 255, false, 0, {30, 90, 200, 255}},
      {"over the screen's edges", Kind::Picture, (dir / "glass.png").string(), -100, -50, 1500, 900, 255, false, 0,
       {200, 40, 40, 160}},
      {"clipped", Kind::Picture, (dir / "glass.png").string(), 0, 0, 1280, 720, 255, false, 333, {200, 40, 40, 160}},
      {"a decoded picture", Kind::Picture, decoded, 50, 60, 900, 500, 255, false, 0, {10, 220, 120, 100}},
      {"a dimming mask", Kind::Mask, "", 0, 0, 1280, 720, 255, false, 0, {0, 0, 0, 179}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Canvas canvas(1280, 720), expected(1280, 720);
    sdl::SdlRenderer sink(canvas.renderer);
    qv::Widget* holder = layUnder(host.root(), background, c.clipWidth);
    auto* over = c.kind == Kind::Picture ? qv::Picturebox::create("over") : qv::Widget::create("over");
    over->setAnchorPoint(Vec2(0, 0));
    over->setPosition(c.x, c.y);
    over->setSize(c.w, c.h);
    if (c.kind == Kind::Picture) {
      over->setPicture(c.file);
      over->setOpacity(c.opacity);
      over->setGrey(c.grey);
    } else {
      over->setMaskColour(qv::ColourValue::fromBytes(0, 0, 0, 179));
      over->setMaskEnabled(true);
    }
    holder->addChild(over);
    for (int frame = 0; frame < 2; ++frame) draw(sink);

    // The same with the renderer's own blended fill.
    SDL_Texture* tex = SDL_CreateTextureFromSurface(expected.renderer, busy);
    SDL_RenderCopy(expected.renderer, tex, nullptr, nullptr);
    SDL_DestroyTexture(tex);
    if (c.clipWidth > 0) {
      const SDL_Rect clip{0, 0, static_cast<int>(c.clipWidth), 720};
      SDL_RenderSetClipRect(expected.renderer, &clip);
    }
    SDL_SetRenderDrawBlendMode(expected.renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(expected.renderer, c.fill.r, c.fill.g, c.fill.b, c.fill.a);
    const SDL_FRect box{c.x, 720 - c.y - c.h, c.w, c.h};
    SDL_RenderFillRectF(expected.renderer, &box);
    SDL_RenderFlush(expected.renderer);

    int off = 0, worst = 0;
    for (int y = 0; y < 720; ++y)
      for (int x = 0; x < 1280; ++x) {
        const engine::Color4B a = canvas.at(x, y), b = expected.at(x, y);
        const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        worst = std::max(worst, d);
        off += d > 2;
      }
    EXPECT_EQ(off, 0) << "worst " << worst;
  }
  SDL_FreeSurface(busy);
}

// More colours of boxes in one frame than the renderer keeps tiles for: each
// is drawn all the same.
TEST_F(SdlRendererTest, ManyColoursOfBoxesInOneFrameAreEachDrawn) {
  Canvas canvas(1280, 720);
  sdl::SdlRenderer sink(canvas.renderer);
  constexpr int kBoxes = 80;
  for (int i = 0; i < kBoxes; ++i) {
    auto* box = qv::Widget::create("box" + std::to_string(i));
    box->setAnchorPoint(Vec2(0, 0));
    box->setPosition(static_cast<float>(i % 20 * 64), static_cast<float>(i / 20 * 64));
    box->setSize(60, 60);
    box->setMaskColour(qv::ColourValue::fromBytes(static_cast<std::uint8_t>(i * 3), 100, 200, 255));
    box->setMaskEnabled(true);
    host.root()->addChild(box);
  }
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame);
    draw(sink);
    for (int i = 0; i < kBoxes; ++i)
      EXPECT_EQ(canvas.at(i % 20 * 64 + 30, 720 - (i / 20 * 64) - 30),
                engine::Color4B(static_cast<std::uint8_t>(i * 3), 100, 200, 255))
          << i;
  }
}

TEST_F(SdlRendererTest, ShippedLoginSkinLooksLikeAScreen) {
  auto* files = engine::FileUtils::getInstance();
  auto& wm = qv::WidgetManager::getSingleton();
  const auto savedFiles = files->getSearchPaths();
  const auto savedSkins = wm.searchPaths();
  files->addSearchPath(std::string(CLIENT_RES_DIR) + "/");
  wm.addSearchPath(std::string(CLIENT_RES_DIR) + "/");
  Canvas canvas(1280, 720);
  sdl::SdlRenderer sink(canvas.renderer);
  host.loadSkin("ui/login.ui");
  host.get("login/serverInfo").setVisible(true);
  host.get("login/top").setVisible(true);
  host.get("login/serverName").setText("1区 风云再起");
  draw(sink);
  if (const char* out = std::getenv("CLIENT_TEST_CAPTURE")) sink.savePng(out);
  const engine::Color4B bg = sink.clearColour();
  // The start button and the chosen server stand in the middle.
  EXPECT_GT(canvas.differing(320, 180, 960, 540, bg), 640 * 360 / 10);
  // The start button's text is drawn on the button's picture.
  engine::Color4B button = canvas.at(540, 580);
  EXPECT_GT(canvas.differing(560, 560, 720, 600, button), 100);
  files->setSearchPaths(savedFiles);
  wm.clearSearchPaths();
  for (const auto& p : savedSkins) wm.addSearchPath(p);
}

TEST(SdlInputTest, KeysMapToEngineKeys) {
  struct Case {
    int sdl;
    engine::KeyCode want;
  } cases[] = {{SDLK_a, engine::KeyCode::KEY_A},         {SDLK_z, engine::KeyCode::KEY_Z},
               {SDLK_0, engine::KeyCode::KEY_0},         {SDLK_9, engine::KeyCode::KEY_9},
               {SDLK_F1, engine::KeyCode::KEY_F1},       {SDLK_F12, engine::KeyCode::KEY_F12},
               {SDLK_ESCAPE, engine::KeyCode::KEY_ESCAPE}, {SDLK_RETURN, engine::KeyCode::KEY_ENTER},
               {SDLK_UP, engine::KeyCode::KEY_UP_ARROW}, {SDLK_PRINTSCREEN, engine::KeyCode::KEY_NONE}};
  for (const Case& c : cases) EXPECT_EQ(sdl::engineKeyFor(c.sdl), c.want) << c.sdl;
}

class DesktopInputTest : public testhost::HeadlessTest {
 protected:
  SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    return e;
  }
  SDL_Event key(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    return e;
  }
  SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }
  // Window pixels are design points flipped upside down (a 1280 x 720 window).
  sdl::DesktopInput input{[](float x, float y) { return Vec2(x, 720 - y); }};
};

TEST_F(DesktopInputTest, TheMouseIsOneFinger) {
  host.loadSkin("ui/dialog.ui");
  auto clicks = host.record("dialog/btnOk", "Clicked");
  Vec2 c = host.get("dialog/btnOk").getWorldCenter();
  int px = static_cast<int>(c.x), py = static_cast<int>(720 - c.y);
  EXPECT_TRUE(input.handle(mouse(SDL_MOUSEBUTTONDOWN, px, py)));
  EXPECT_TRUE(input.isMouseDown());
  input.handle(mouse(SDL_MOUSEMOTION, px + 2, py));
  input.handle(mouse(SDL_MOUSEBUTTONUP, px + 2, py));
  host.tick();
  EXPECT_EQ(clicks->size(), 1u);
  EXPECT_EQ(engine::Director::getInstance()->getEventDispatcher()->activeTouchCount(), 0u);

  // A right button is no finger; a press that leaves the button does not click.
  SDL_Event right = mouse(SDL_MOUSEBUTTONDOWN, px, py);
  right.button.button = SDL_BUTTON_RIGHT;
  input.handle(right);
  EXPECT_FALSE(input.isMouseDown());
  input.handle(mouse(SDL_MOUSEBUTTONDOWN, px, py));
  input.handle(mouse(SDL_MOUSEMOTION, 5, 5));
  input.handle(mouse(SDL_MOUSEBUTTONUP, 5, 5));
  host.tick();
  EXPECT_EQ(clicks->size(), 1u);
}

TEST_F(DesktopInputTest, TypingGoesToTheFocusedEditBoxAndKeysToListeners) {
  host.loadSkin("ui/dialog.ui");
  auto& box = host.as<qv::EditBox>("dialog/editName");
  std::vector<engine::KeyCode> keys;
  auto* listener = engine::EventListenerKeyboard::create();
  listener->onKeyPressed = [&](engine::KeyCode k, engine::Event*) { keys.push_back(k); };
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

  input.handle(key(SDL_KEYDOWN, SDLK_F5));
  EXPECT_EQ(keys, std::vector<engine::KeyCode>{engine::KeyCode::KEY_F5});

  ASSERT_TRUE(host.click("dialog/editName"));
  auto detached = host.record("dialog/editName", "DetachWithIme");
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof(text.text.text), "%s", "王者a");
  input.handle(text);
  input.handle(key(SDL_KEYDOWN, SDLK_a));  // arrives as text, not as a hot key
  input.handle(key(SDL_KEYDOWN, SDLK_BACKSPACE));
  EXPECT_EQ(box.getText(), "王者");
  EXPECT_EQ(keys.size(), 1u);
  input.handle(key(SDL_KEYDOWN, SDLK_RETURN));
  EXPECT_EQ(detached->size(), 1u);
  EXPECT_FALSE(box.isAttachedWithIme());
  // Without focus, typing changes nothing.
  input.handle(text);
  EXPECT_EQ(box.getText(), "王者");
}

// Another window in front keeps the client running (only the held finger is
// lifted); minimising sends it to the background, restoring brings it back.
TEST_F(DesktopInputTest, FocusLossKeepsRunningAndMinimisingDrivesBackgroundAndForeground) {
  std::vector<std::string> seen;
  auto* d = engine::Director::getInstance()->getEventDispatcher();
  d->addCustomEventListener(engine::EVENT_COME_TO_BACKGROUND, [&](engine::EventCustom*) { seen.push_back("bg"); });
  d->addCustomEventListener(engine::EVENT_COME_TO_FOREGROUND, [&](engine::EventCustom*) { seen.push_back("fg"); });
  input.handle(window(SDL_WINDOWEVENT_RESTORED));      // already in front: nothing
  input.handle(mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
  input.handle(window(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_FALSE(input.isInBackground()) << "focus loss stops nothing";
  EXPECT_FALSE(input.isMouseDown());                   // the held finger was let go
  EXPECT_EQ(d->activeTouchCount(), 0u);
  EXPECT_TRUE(seen.empty());
  input.handle(window(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_TRUE(seen.empty());
  input.handle(window(SDL_WINDOWEVENT_MINIMIZED));
  input.handle(window(SDL_WINDOWEVENT_MINIMIZED));     // still behind: nothing more
  EXPECT_TRUE(input.isInBackground());
  input.handle(window(SDL_WINDOWEVENT_RESTORED));
  EXPECT_EQ(seen, (std::vector<std::string>{"bg", "fg"}));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(input.handle(quit));
  EXPECT_FALSE(input.handle(window(SDL_WINDOWEVENT_CLOSE)));
}

// A short silent WAV file.
void writeWav(const std::filesystem::path& file) {
  const std::uint32_t rate = 22050, samples = 2205;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  u32(36 + samples * 2);
  out << "WAVEfmt ";
  u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
  out << "data";
  u32(samples * 2);
  for (std::uint32_t i = 0; i < samples; ++i) u16(0);
}

// A sound device that is not there: the drivers' own complaints stay out of
// the error output, and one line says there is no sound.
TEST(SdlAudioTest, AMissingDeviceIsOneLine) {
  testhost::ScopedEnv env({{"SDL_AUDIODRIVER", "alsa"}, {"AUDIODEV", "hw:99"}});
  std::vector<std::string> lines;
  const int capture = platform::log::addCapture([&](platform::log::Level, const std::string& line) {
    lines.push_back(line);
  });
  // The process's error output, read back after the attempt.
  std::fflush(stderr);
  std::FILE* err = std::tmpfile();
  ASSERT_NE(err, nullptr);
  const int saved = ::dup(STDERR_FILENO);
  ::dup2(::fileno(err), STDERR_FILENO);
  bool opened = false;
  {
    sdl::SdlAudioBackend audio;
    opened = audio.open();
  }
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  std::rewind(err);
  std::string written;
  char buf[1024];
  while (size_t n = std::fread(buf, 1, sizeof buf, err)) written.append(buf, n);
  std::fclose(err);
  platform::log::removeCapture(capture);
  if (opened) GTEST_SKIP() << "this machine has a sound card 99";
  EXPECT_EQ(written.find("ALSA lib"), std::string::npos) << written;
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("no sound device ("), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("sound stays silent"), std::string::npos) << lines[0];
}

TEST(SdlAudioTest, PlaysOnTheDummyDeviceAndRefusesMissingFiles) {
  struct EnvGuard {
    EnvGuard() {
      const char* old = std::getenv("SDL_AUDIODRIVER");
      had = old != nullptr;
      if (old) saved = old;
      setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    ~EnvGuard() {
      if (had) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
      else unsetenv("SDL_AUDIODRIVER");
    }
    bool had = false;
    std::string saved;
  } env;
  {
    sdl::SdlAudioBackend audio;
    if (!audio.open()) {
      GTEST_SKIP() << "no dummy sound device";
    }
    engine::testing::TempDir tmp;
    const auto file = tmp.path() / "client_sdl_beep.wav";
    writeWav(file);
    int id = audio.playSound(file.string(), true, 0.5f);
    EXPECT_GT(id, 0);
    EXPECT_GE(audio.channelOf(id), 0);
    audio.pauseSound(id);
    audio.resumeSound(id);
    audio.stopSound(id);
    EXPECT_EQ(audio.channelOf(id), -1);

    // The build's placeholder sounds play, as sound and as music, through
    // the search paths the desktop start sets.
    auto* files = engine::FileUtils::getInstance();
    const std::string generated = std::string(CLIENT_GENERATED_RES_DIR) + "/";
    files->addSearchPath(generated);
    id = audio.playSound("audio/ui_erji_open.ogg", false, 1);
    EXPECT_GT(id, 0);
    audio.stopSound(id);
    audio.playMusic("audio/214.ogg", true, 1, 0);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    audio.stopMusic(true);

    // One that is not there is an error naming it, once per file.
    std::vector<std::string> errors;
    int capture = platform::log::addCapture([&](platform::log::Level level, const std::string& line) {
      if (level == platform::log::Level::Error) errors.push_back(line);
    });
    EXPECT_EQ(audio.playSound("audio/none_such.ogg", false, 1), 0);
    EXPECT_EQ(audio.playSound("audio/none_such.ogg", false, 1), 0);
    audio.playMusic("audio/no_track.ogg", true, 1, 0);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    platform::log::removeCapture(capture);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("sound cannot be played: audio/none_such.ogg"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("music cannot be played: audio/no_track.ogg"), std::string::npos) << errors[1];
    auto paths = files->getSearchPaths();
    paths.erase(std::remove(paths.begin(), paths.end(), generated), paths.end());
    files->setSearchPaths(paths);
  }
}

}  // namespace
