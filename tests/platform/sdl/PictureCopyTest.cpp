// Pictures drawn through the desktop renderer come out pixel for pixel as
// SDL's own copy of the decoded file draws them, whatever texture the
// renderer keeps for them and however it blends them: opaque and
// see-through, RGB and RGBA, at their own size, shrunk and grown, tinted,
// faded, added, brightened, flipped and turned.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/qv/DrawList.h"
#include "platform/sdl/SdlRenderer.h"
#include "../engine/TempDir.h"

namespace {

constexpr int kW = 640, kH = 360;  // the design size too: a pixel per point

// A software renderer over an ARGB8888 surface with a striped background,
// so that blending shows.
struct Canvas {
  Canvas() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
  }
  ~Canvas() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  // `seeThrough`: the bands' alpha varies too (the output's alpha is blended as well).
  void stripe(bool seeThrough = false) {
    SDL_RenderFlush(renderer);
    SDL_SetClipRect(surface, nullptr);  // the renderer leaves its last clip on the surface
    for (int x = 0; x < kW; x += 40) {
      const SDL_Rect band{x, 0, 40, kH};
      const std::uint8_t a = seeThrough ? static_cast<std::uint8_t>(x * 53 / 40) : 255;
      SDL_FillRect(surface, &band, SDL_MapRGBA(surface->format, static_cast<std::uint8_t>(x * 7), 90,
                                                static_cast<std::uint8_t>(255 - x / 5), a));
    }
  }
  std::vector<std::uint32_t> pixels() {
    SDL_RenderFlush(renderer);
    std::vector<std::uint32_t> out(static_cast<size_t>(kW) * kH);
    for (int y = 0; y < kH; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                                y * surface->pitch);
      std::copy(row, row + kW, out.begin() + static_cast<std::ptrdiff_t>(y) * kW);
    }
    return out;
  }
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};

// A picture of busy pixels (every pixel differs from its neighbours, so a
// wrong sample shows), saved as PNG; `alpha`: some pixels see-through.
// `corners`: the see-through pixels only in its 10 x 10 corners (a panel's rounded ones).
std::string savePicture(const std::filesystem::path& dir, const char* name, int w, int h, bool rgb, bool alpha,
                        bool corners = false) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, rgb ? 24 : 32,
                                                  rgb ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_ABGR8888);
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<std::uint8_t>(seed >> 16);
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint8_t r = next(), g = next(), b = next();
      std::uint8_t a = 255;
      if (alpha && (x < 10 || y % 7 == 0)) a = next();
      if (corners && (x < 10 || x >= w - 10) && (y < 10 || y >= h - 10)) a = next();
      const std::uint32_t v = SDL_MapRGBA(s->format, r, g, b, a);
      std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel, &v,
                  s->format->BytesPerPixel);
    }
  const std::string file = (dir / name).string();
  EXPECT_EQ(IMG_SavePNG(s, file.c_str()), 0);
  SDL_FreeSurface(s);
  return file;
}

struct Look {
  const char* what;
  float x, y, w, h;  // design points (one per pixel on this canvas), bottom left
  engine::Color4B colour{255, 255, 255, 255};
  bool additive = false;
  bool flipX = false, flipY = false;
  bool turned = false;  // a quarter turn of the node
  bool rotated = false;  // stored turned in its sheet
  qv::DrawEffect effect = qv::DrawEffect::None;
};

qv::DrawCommand commandFor(const std::string& file, int pw, int ph, const Look& l) {
  qv::DrawCommand c;
  c.kind = qv::DrawCommand::Kind::Picture;
  c.file = file;
  c.name = file;
  c.size = engine::Size(l.w, l.h);
  c.transform = l.turned ? engine::AffineTransform::make(0, 1, -1, 0, l.x, l.y)
                         : engine::AffineTransform::make(1, 0, 0, 1, l.x, l.y);
  c.colour = l.colour;
  c.additive = l.additive;
  c.flipX = l.flipX;
  c.flipY = l.flipY;
  c.effect = l.effect;
  if (l.rotated) {
    c.rotated = true;
    c.sourceRect = engine::Rect(0, 0, static_cast<float>(ph), static_cast<float>(pw));
  }
  return c;
}

// The same picture drawn by SDL alone from the decoded file's own texture:
// one copy (two when brightened) with the blending a picture of its kind asks for.
void drawBySdl(SDL_Renderer* r, const std::string& file, bool opaque, const Look& l) {
  SDL_Surface* s = IMG_Load(file.c_str());
  ASSERT_NE(s, nullptr);
  SDL_Texture* tex = SDL_CreateTextureFromSurface(r, s);
  ASSERT_NE(tex, nullptr);
  const int pw = s->w, ph = s->h;
  SDL_FreeSurface(s);
  const engine::AffineTransform t = commandFor(file, pw, ph, l).transform;
  auto px = [](engine::Vec2 d) { return engine::Vec2(d.x, kH - d.y); };
  const engine::Vec2 o = px(t.apply({0, 0}));
  const engine::Vec2 ex = px(t.apply({l.w, 0})) - o, ey = px(t.apply({0, l.h})) - o;
  const float w = ex.length(), h = ey.length();
  float angle = std::atan2(ex.y, ex.x) * 180.0f / 3.14159265f;
  const engine::Vec2 centre = o + ex * 0.5f + ey * 0.5f;
  SDL_Rect src{0, 0, pw, ph};
  SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
  if (l.rotated) {
    dst = {centre.x - h / 2, centre.y - w / 2, h, w};
    angle -= 90;
  }
  int flip = SDL_FLIP_NONE;
  if (l.flipX) flip |= SDL_FLIP_HORIZONTAL;
  if (l.flipY) flip |= SDL_FLIP_VERTICAL;
  const bool plain = flip == SDL_FLIP_NONE && std::fabs(angle) < 0.01f;
  const std::uint8_t a = l.colour.a;
  SDL_SetTextureColorMod(tex, l.colour.r, l.colour.g, l.colour.b);
  SDL_SetTextureAlphaMod(tex, a);
  SDL_SetTextureBlendMode(tex, l.additive                   ? SDL_BLENDMODE_ADD
                               : plain && opaque && a == 255 ? SDL_BLENDMODE_NONE
                                                             : SDL_BLENDMODE_BLEND);
  auto copy = [&] {
    if (plain) SDL_RenderCopyF(r, tex, &src, &dst);
    else SDL_RenderCopyExF(r, tex, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
  };
  copy();
  if (l.effect == qv::DrawEffect::Highlight) {
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD);
    SDL_SetTextureAlphaMod(tex, static_cast<std::uint8_t>(a * 0.45f));
    copy();
  }
  SDL_RenderFlush(r);
  SDL_DestroyTexture(tex);
}

// Every pixel as SDL drew it; else how many differ, and where the first lies.
void expectSamePixels(const std::vector<std::uint32_t>& got, const std::vector<std::uint32_t>& want) {
  int differing = 0, first = -1;
  for (size_t i = 0; i < got.size(); ++i)
    if (got[i] != want[i] && differing++ == 0) first = static_cast<int>(i);
  EXPECT_EQ(differing, 0) << "first at " << first % kW << "," << first / kW;
}

// The nine pieces of a pw x ph picture with corners of `in` pixels drawn at
// `l`, as SDL is asked to copy them, row by row: each one's part of the
// picture and its place on the output.
struct Piece {
  SDL_Rect part;
  SDL_FRect to;
  bool middle;
};
std::vector<Piece> ninePieces(const Look& l, int pw, int ph, int in) {
  const SDL_FRect dst{l.x, kH - l.y - l.h, l.w, l.h};
  const float d = std::min({static_cast<float>(in), dst.w / 3, dst.h / 3});
  const int xs[4] = {0, in, pw - in, pw}, ys[4] = {0, in, ph - in, ph};
  const float xd[4] = {dst.x, dst.x + d, dst.x + dst.w - d, dst.x + dst.w};
  const float yd[4] = {dst.y, dst.y + d, dst.y + dst.h - d, dst.y + dst.h};
  std::vector<Piece> pieces;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      pieces.push_back({{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                        {xd[i], yd[j], xd[i + 1] - xd[i], yd[j + 1] - yd[j]},
                        i == 1 && j == 1});
  return pieces;
}

// A look drawn once or more, each copy moved on from the one before, under
// a clip that cuts it or not.
struct CopyCase {
  Look look;
  int copies = 1;
  bool clipped = false;  // under a clip that cuts the copy
};

// A case drawn through the renderer under test and by SDL alone, each on its own output.
void drawBothWays(sdl::SdlRenderer& sink, SDL_Renderer* bySdl, const std::string& file, int pw, int ph,
                  const CopyCase& k, float stepX, float stepY) {
  const SDL_Rect clip{60, 0, 500, 300};
  if (k.clipped) {
    qv::DrawCommand push;
    push.kind = qv::DrawCommand::Kind::PushClip;
    push.clip = engine::Rect(60, kH - 300, 500, 300);
    sink.draw(push);
    SDL_RenderSetClipRect(bySdl, &clip);
  }
  for (int i = 0; i < k.copies; ++i) {
    Look l = k.look;
    l.x += stepX * static_cast<float>(i);
    l.y -= stepY * static_cast<float>(i);
    sink.draw(commandFor(file, pw, ph, l));
    drawBySdl(bySdl, file, false, l);
  }
  if (k.clipped) {
    qv::DrawCommand pop;
    pop.kind = qv::DrawCommand::Kind::PopClip;
    sink.draw(pop);
    SDL_RenderSetClipRect(bySdl, nullptr);
  }
}

TEST(PictureCopyTest, PicturesOfEveryKindDrawAsSdlCopiesTheirDecodedPixels) {
  engine::testing::TempDir tmp;
  struct Kind {
    const char* what;
    bool rgb, alpha;
  } kinds[] = {{"opaque RGBA", false, false}, {"opaque RGB", true, false}, {"see-through RGBA", false, true}};
  const Look looks[] = {
      {"own size", 100, 80, 300, 180},
      {"own size at a fraction of a pixel", 100.4f, 80.6f, 300, 180},
      {"shrunk", 37, 51, 177, 101},
      {"grown a little", 60.5f, 20.3f, 313, 187},
      {"across the output's edges", -30, 250, 300, 180},
      {"tinted", 100, 80, 300, 180, {200, 150, 90, 255}},
      {"tinted and grown", 100, 80, 312, 186, {200, 150, 90, 255}},
      {"faded", 100, 80, 300, 180, {255, 255, 255, 128}},
      {"faded and shrunk", 100, 80, 200, 120, {255, 255, 255, 128}},
      {"tinted and faded", 100, 80, 300, 180, {90, 200, 250, 77}},
      {"added", 100, 80, 300, 180, {255, 255, 255, 255}, true},
      {"added and grown", 100, 80, 310, 185, {255, 200, 255, 200}, true},
      {"brightened", 100, 80, 300, 180, {255, 255, 255, 255}, false, false, false, false, false,
       qv::DrawEffect::Highlight},
      {"flipped across", 100, 80, 300, 180, {255, 255, 255, 255}, false, true},
      {"flipped down and shrunk", 100, 80, 150, 90, {255, 255, 255, 255}, false, false, true},
      {"turned a quarter", 400, 40, 300, 180, {255, 255, 255, 255}, false, false, false, true},
      {"stored turned", 100, 80, 180, 300, {255, 255, 255, 255}, false, false, false, false, true},
  };
  Canvas ours, sdl, bare;
  ASSERT_NE(ours.renderer, nullptr);
  ASSERT_NE(sdl.renderer, nullptr);
  bare.stripe();
  const std::vector<std::uint32_t> background = bare.pixels();
  for (const Kind& k : kinds) {
    const std::string file = savePicture(tmp.path(), k.rgb ? "rgb.png" : k.alpha ? "glass.png" : "rgba.png", 300, 180,
                                         k.rgb, k.alpha);
    sdl::SdlRenderer sink(ours.renderer, engine::Size(kW, kH));
    for (const Look& l : looks) {
      SCOPED_TRACE(std::string(k.what) + ", " + l.what);
      ours.stripe();
      sdl.stripe();
      sink.draw(commandFor(file, 300, 180, l));
      drawBySdl(sdl.renderer, file, !k.alpha, l);
      const std::vector<std::uint32_t> got = ours.pixels();
      expectSamePixels(got, sdl.pixels());
      EXPECT_NE(got, background);  // something was drawn at all
    }
  }
}

// Small pictures with no alpha channel (a map's tiles, an icon) come out as
// SDL's blended copy of the decoded file draws them, over an output whose
// own alpha varies as well as over an opaque one: side by side at their own
// size, at a fraction of a pixel, grown, shrunk, tinted, faded, added,
// brightened, flipped, turned and across the output's edges.
TEST(PictureCopyTest, SmallPicturesWithoutAlphaDrawAsSdlBlendsThem) {
  engine::testing::TempDir tmp;
  struct Size {
    int w, h;
  } sizes[] = {{48, 32}, {40, 20}, {12, 12}};
  const Look looks[] = {
      {"own size", 100, 80, 0, 0},
      {"own size at a fraction of a pixel", 100.4f, 80.6f, 0, 0},
      {"grown", 37, 51, 2, 2},
      {"shrunk", 60.5f, 20.3f, 0.5f, 0.5f},
      {"out of its proportions", 60, 20, 3, 1.5f},
      {"across the output's edges", -10, 350, 0, 0},
      {"tinted", 100, 80, 0, 0, {200, 150, 90, 255}},
      {"faded", 100, 80, 0, 0, {255, 255, 255, 128}},
      {"added", 100, 80, 0, 0, {255, 200, 255, 255}, true},
      {"added untinted", 100, 80, 0, 0, {255, 255, 255, 255}, true},
      {"brightened", 100, 80, 0, 0, {255, 255, 255, 255}, false, false, false, false, false,
       qv::DrawEffect::Highlight},
      {"flipped across", 100, 80, 0, 0, {255, 255, 255, 255}, false, true},
      {"turned a quarter", 400, 40, 0, 0, {255, 255, 255, 255}, false, false, false, true},
  };
  Canvas ours, sdl;
  ASSERT_NE(ours.renderer, nullptr);
  ASSERT_NE(sdl.renderer, nullptr);
  for (const Size& size : sizes) {
    const std::string file =
        savePicture(tmp.path(), ("tile" + std::to_string(size.w) + ".png").c_str(), size.w, size.h, true, false);
    sdl::SdlRenderer sink(ours.renderer, engine::Size(kW, kH));
    for (const bool seeThrough : {true, false})
      for (const Look& look : looks) {
        // One 24 pixels or more both ways is drawn in nine pieces when grown (as tested above).
        const bool grown = look.w > 1 || (look.w > 0 && look.w != look.h);
        if (grown && size.w >= 24 && size.h >= 24) continue;
        SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h) + ", " + look.what +
                     (seeThrough ? ", over see-through pixels" : ""));
        ours.stripe(seeThrough);
        sdl.stripe(seeThrough);
        // A row of tiles, the look's sizes as multiples of the picture's own (zero: its own size).
        for (int i = 0; i < 5; ++i) {
          Look l = look;
          l.w = static_cast<float>(size.w) * (look.w > 0 ? look.w : 1);
          l.h = static_cast<float>(size.h) * (look.h > 0 ? look.h : 1);
          l.x += l.w * static_cast<float>(i);
          sink.draw(commandFor(file, size.w, size.h, l));
          drawBySdl(sdl.renderer, file, false, l);
        }
        expectSamePixels(ours.pixels(), sdl.pixels());
      }
  }
}

// A picture see-through only at its corners, stretched whole, comes out as
// SDL's own blended copy draws it: alone, beside another copy of the same
// size, under a clip, across the output's edge, tinted, brightened and
// flipped; and again once each size has been drawn before.
TEST(PictureCopyTest, PicturesSeeThroughAtTheirCornersDrawAsSdlCopiesThem) {
  engine::testing::TempDir tmp;
  constexpr int kPw = 400, kPh = 240;
  const std::string file = savePicture(tmp.path(), "panel.png", kPw, kPh, false, false, true);
  // A copy again: 20 points to the right and down.
  const CopyCase cases[] = {
      {{"shrunk", 37, 51, 353, 211}},
      {{"shrunk out of its proportions a little", 30, 60, 360, 230}},
      {{"shrunk at a fraction of a pixel", 30.6f, 40.3f, 371.5f, 222.7f}},
      {{"grown a little", 20, 10, 412, 247}},
      {{"grown a pixel", 20, 10, 401, 241}},
      {{"shrunk a pixel", 20, 10, 399, 239}},
      {{"twice at one size", 20, 60, 380, 228}, 2},
      {{"under a clip", 20, 60, 380, 228}, 1, true},
      {{"across the output's edges", 300, -20, 380, 228}},
      {{"tinted", 20, 60, 380, 228, {200, 150, 90, 255}}},
      {{"brightened", 20, 60, 380, 228, {255, 255, 255, 255}, false, false, false, false, false,
        qv::DrawEffect::Highlight}},
      {{"flipped across", 20, 60, 380, 228, {255, 255, 255, 255}, false, true}},
  };
  Canvas ours, sdl;
  ASSERT_NE(ours.renderer, nullptr);
  ASSERT_NE(sdl.renderer, nullptr);
  sdl::SdlRenderer sink(ours.renderer, engine::Size(kW, kH));
  for (int round = 0; round < 2; ++round) {
    for (const CopyCase& k : cases) {
      SCOPED_TRACE(std::string(k.look.what) + (round ? ", again" : ""));
      ours.stripe();
      sdl.stripe();
      drawBothWays(sink, sdl.renderer, file, kPw, kPh, k, 20.0f, 20.0f);
      const std::vector<std::uint32_t> got = ours.pixels();
      expectSamePixels(got, sdl.pixels());
    }
  }
}

// Pictures see-through throughout (a glass panel with soft edges, a picture
// with clear holes and soft rings, one of every alpha), stretched whole and
// blended, come out as SDL's own stretched blend of the decoded file draws
// them: grown and shrunk, at fractions of a pixel, out of their proportions
// a little, twice over one another, cut by a clip or the output's edges,
// over an output whose own alpha varies; and tinted or faded, as SDL's own
// tinted or faded blend.
TEST(PictureCopyTest, PicturesSeeThroughThroughoutStretchedWholeDrawAsSdlBlendsThem) {
  engine::testing::TempDir tmp;
  constexpr int kPw = 400, kPh = 240;
  enum class Art { Glass, Holes, EveryAlpha };
  auto save = [&](Art art, const char* name) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kPw, kPh, 32, SDL_PIXELFORMAT_ABGR8888);
    std::uint32_t seed = 777;
    auto next = [&seed] {
      seed = seed * 1103515245u + 12345u;
      return static_cast<std::uint8_t>(seed >> 16);
    };
    for (int y = 0; y < kPh; ++y)
      for (int x = 0; x < kPw; ++x) {
        const std::uint8_t r = next(), g = next(), b = next();
        const int edge = std::min({x, y, kPw - 1 - x, kPh - 1 - y});
        std::uint8_t a = 255;
        if (art == Art::Glass) {
          a = edge < 2 ? 0 : edge < 10 ? static_cast<std::uint8_t>(edge * 25) : 240;  // soft edge, glass within
        } else if (art == Art::Holes) {
          const int dx = x % 80 - 40, dy = y % 60 - 30, d2 = dx * dx + dy * dy;
          a = d2 < 200 ? 0 : d2 < 400 ? static_cast<std::uint8_t>(d2 - 200) : 255;  // clear holes, soft rings
        } else {
          a = next();
        }
        const std::uint32_t v = SDL_MapRGBA(s->format, r, g, b, a);
        std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4, &v, 4);
      }
    const std::string file = (tmp.path() / name).string();
    EXPECT_EQ(IMG_SavePNG(s, file.c_str()), 0);
    SDL_FreeSurface(s);
    return file;
  };
  const std::pair<const char*, std::string> pictures[] = {{"glass", save(Art::Glass, "glass.png")},
                                                          {"holes", save(Art::Holes, "holes.png")},
                                                          {"every alpha", save(Art::EveryAlpha, "alpha.png")}};
  // A copy again: 13 points to the right and 9 down.
  const CopyCase cases[] = {
      {{"shrunk", 37, 51, 353, 211}},
      {{"shrunk a pixel", 20, 10, 399, 239}},
      {{"grown a pixel", 20, 10, 401, 241}},
      {{"grown a little", 20, 10, 412, 247}},
      {{"shrunk out of its proportions a little", 30, 60, 360, 230}},
      {{"grown out of its proportions a little", 30, 40, 418, 238}},
      {{"at fractions of a pixel", 30.6f, 40.3f, 371.5f, 222.7f}},
      {{"grown at fractions of a pixel", 10.8f, 5.45f, 409.7f, 245.2f}},
      {{"twice over one another", 20, 60, 380, 228}, 2},
      {{"under a clip", 20, 60, 380, 228}, 1, true},
      {{"grown under a clip", 100.5f, 20.2f, 408.3f, 244.6f}, 1, true},
      {{"twice under a clip", 30, 40, 390, 234}, 2, true},
      {{"across the output's edges", 300, -20, 380, 228}},
      {{"grown across the output's edges", 250.7f, -30.4f, 411, 246}},
      {{"tinted", 20, 60, 380, 228, {200, 150, 90, 255}}},
      {{"faded", 20, 60, 380, 228, {255, 255, 255, 200}}},
  };
  Canvas ours, sdl;
  ASSERT_NE(ours.renderer, nullptr);
  ASSERT_NE(sdl.renderer, nullptr);
  sdl::SdlRenderer sink(ours.renderer, engine::Size(kW, kH));
  for (const auto& [what, file] : pictures)
    for (const bool seeThroughOutput : {false, true})
      for (const CopyCase& k : cases) {
        SCOPED_TRACE(std::string(what) + ", " + k.look.what + (seeThroughOutput ? ", over see-through pixels" : ""));
        ours.stripe(seeThroughOutput);
        sdl.stripe(seeThroughOutput);
        drawBothWays(sink, sdl.renderer, file, kPw, kPh, k, 13.0f, 9.0f);
        const std::vector<std::uint32_t> got = ours.pixels();
        expectSamePixels(got, sdl.pixels());
      }
}

// A see-through picture of w x h pixels running opaque, clear and of every
// alpha between, in runs and alone, saved as PNG.
std::string saveRunsPicture(const std::filesystem::path& dir, const char* name, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
  std::uint32_t seed = 31337;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<std::uint8_t>(seed >> 16);
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint8_t r = next(), g = next(), b = next(), v = next();
      const int run = (x / 8 + y / 3) % 4;  // runs of 8 pixels: opaque, clear, mixed, or each its own
      const std::uint8_t a = run == 0 ? 255 : run == 1 ? 0 : run == 2 ? next() : v < 60 ? 0 : v > 195 ? 255 : next();
      const std::uint32_t px = SDL_MapRGBA(s->format, r, g, b, a);
      std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4, &px, 4);
    }
  const std::string file = (dir / name).string();
  EXPECT_EQ(IMG_SavePNG(s, file.c_str()), 0);
  SDL_FreeSurface(s);
  return file;
}

// A see-through picture drawn unscaled comes out as SDL's own blended copy
// of the decoded file draws it: on the frame it is first loaded (its decoded
// pixels at hand) and on a later one, a small picture and a large one (whose
// texture's pixels are read where they lie); at whole places and at
// fractions of one, under a clip that cuts it, across the output's edges,
// twice (the second copy from its texture alone), tinted and faded, over an
// output whose own alpha varies.
TEST(PictureCopyTest, SeeThroughPicturesBlendAsSdlCopiesThemAsTheyLoadAndOnLaterFrames) {
  engine::testing::TempDir tmp;
  struct Picture {
    const char* what;
    int w, h;
  };
  const Picture pictures[] = {{"a badge", 300, 180}, {"a panel", 320, 240}};
  // A copy again: 13 points to the right and 9 down.
  const CopyCase cases[] = {
      {{"own size", 100, 80, 0, 0}},
      {{"at fractions of a pixel", 100.4f, 80.6f, 0, 0}},
      {{"under a clip", 20, 60, 0, 0}, 1, true},
      {{"across the output's edges", 400, -30, 0, 0}},
      {{"twice over one another", 20, 60, 0, 0}, 2},
      {{"tinted", 20, 60, 0, 0, {200, 150, 90, 255}}},
      {{"faded", 20, 60, 0, 0, {255, 255, 255, 200}}},
  };
  Canvas ours, sdl;
  ASSERT_NE(ours.renderer, nullptr);
  ASSERT_NE(sdl.renderer, nullptr);
  for (const Picture& picture : pictures) {
    const std::string file = saveRunsPicture(tmp.path(), (std::string(picture.what) + ".png").c_str(), picture.w,
                                             picture.h);
    for (const bool later : {false, true})
      for (const bool seeThroughOutput : {false, true})
        for (CopyCase k : cases) {
          k.look.w = static_cast<float>(picture.w);
          k.look.h = static_cast<float>(picture.h);
          SCOPED_TRACE(std::string(picture.what) + ", " + k.look.what + (later ? ", on a later frame" : "") +
                       (seeThroughOutput ? ", over see-through pixels" : ""));
          sdl::SdlRenderer sink(ours.renderer, engine::Size(kW, kH));  // nothing loaded yet
          if (later) {
            // Drawn once before: its texture alone is kept.
            sink.beginFrame();
            sink.draw(commandFor(file, picture.w, picture.h, k.look));
            sink.endFrame();
          }
          ours.stripe(seeThroughOutput);
          sdl.stripe(seeThroughOutput);
          drawBothWays(sink, sdl.renderer, file, picture.w, picture.h, k, 13.0f, 9.0f);
          expectSamePixels(ours.pixels(), sdl.pixels());
        }
  }
}

// A see-through picture stretched out of its proportions keeps its corners:
// drawn in nine pieces, each blended as SDL's own stretched blend of that
// piece draws it (a piece with no see-through pixel copied plainly), over an
// output whose own alpha varies, at whole places and at fractions of one
// (where the pieces' whole pixels leave a column between two), under a clip
// that cuts it, across the output's edges, and tinted.
TEST(PictureCopyTest, SeeThroughPiecesOfAStretchedPictureDrawAsSdlBlendsEachPiece) {
  engine::testing::TempDir tmp;
  constexpr int kIn = 12;  // the corner: 12 pixels of the picture, 12 of the output
  // A small picture, and one large enough that its texture is made so that
  // its pixels can be read where they lie.
  for (const auto [kPw, kPh] : {std::pair{200, 90}, std::pair{400, 180}}) {
    SCOPED_TRACE(std::to_string(kPw) + " x " + std::to_string(kPh));
    // Every alpha, but the top left corner piece wholly opaque.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kPw, kPh, 32, SDL_PIXELFORMAT_ABGR8888);
    std::uint32_t seed = 99;
    auto next = [&seed] {
      seed = seed * 1103515245u + 12345u;
      return static_cast<std::uint8_t>(seed >> 16);
    };
    for (int y = 0; y < kPh; ++y)
      for (int x = 0; x < kPw; ++x) {
        const std::uint8_t r = next(), g = next(), b = next(), a = x < kIn && y < kIn ? 255 : next();
        const std::uint32_t v = SDL_MapRGBA(s->format, r, g, b, a);
        std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4, &v, 4);
      }
    const std::string file = (tmp.path() / "strip.png").string();
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
    SDL_FreeSurface(s);
    const struct {
      Look look;
      bool clipped = false;  // under a clip that cuts the picture
    } cases[] = {
        {{"grown along", 20, 100, 560, 110}},
        {{"grown along at fractions of a pixel", 20.3f, 100.6f, 541.7f, 96.4f}},
        {{"grown along at other fractions of a pixel", 20.7f, 100.2f, 541.7f, 96.9f}},
        {{"grown along under a clip", 20.3f, 100.6f, 541.7f, 96.4f}, true},
        {{"grown down", 100, 20, 230, 300}},
        {{"grown down under a clip", 100, 20, 230, 300}, true},
        {{"shrunk across, grown down", 100, 20, 150, 280}},
        {{"across the output's edges", -20, 100, 560, 110}},
        {{"tinted", 20, 100, 560, 110, {200, 150, 90, 255}}},
    };
    Canvas ours, sdl;
    ASSERT_NE(ours.renderer, nullptr);
    ASSERT_NE(sdl.renderer, nullptr);
    sdl::SdlRenderer sink(ours.renderer, engine::Size(kW, kH));
    const SDL_Rect clip{110, 40, 300, 270};
    for (const auto& [l, clipped] : cases) {
      SCOPED_TRACE(l.what);
      ours.stripe(true);
      sdl.stripe(true);
      if (clipped) {
        qv::DrawCommand push;
        push.kind = qv::DrawCommand::Kind::PushClip;
        push.clip = engine::Rect(110, kH - 40 - 270, 300, 270);
        sink.draw(push);
        SDL_RenderSetClipRect(sdl.renderer, &clip);
      }
      sink.draw(commandFor(file, kPw, kPh, l));
      // The nine pieces by SDL alone.
      SDL_Texture* tex = IMG_LoadTexture(sdl.renderer, file.c_str());
      ASSERT_NE(tex, nullptr);
      SDL_SetTextureColorMod(tex, l.colour.r, l.colour.g, l.colour.b);
      bool first = true;
      for (const Piece& piece : ninePieces(l, kPw, kPh, kIn)) {
        SDL_SetTextureBlendMode(tex, first ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopyF(sdl.renderer, tex, &piece.part, &piece.to);
        first = false;
      }
      SDL_RenderFlush(sdl.renderer);
      SDL_DestroyTexture(tex);
      if (clipped) {
        qv::DrawCommand pop;
        pop.kind = qv::DrawCommand::Kind::PopClip;
        sink.draw(pop);
        SDL_RenderSetClipRect(sdl.renderer, nullptr);
      }
      const std::vector<std::uint32_t> got = ours.pixels();
      expectSamePixels(got, sdl.pixels());
    }
  }
}

// A see-through picture grown far out of its proportions: its middle piece,
// stretched once and kept, blends every frame as SDL's unscaled blend of
// that stretched piece draws it (the piece scaled by SDL_BlitScaled from the
// decoded pixels), the other pieces as SDL's stretched blend of each, at
// whole places and at fractions of one, under a clip that cuts it, tinted,
// and drawn again from what was kept.
// (and one shrunk across as it grows down, and an RGB picture's).
TEST(PictureCopyTest, LargeMiddleOfAStretchedPictureBlendsAsSdlBlendsItsStretchedPixels) {
  struct Picture {
    int w, h;
    bool rgb;
  };
  for (const Picture pic : {Picture{200, 90, false}, Picture{500, 60, false}, Picture{200, 90, true}}) {
  SCOPED_TRACE(std::to_string(pic.w) + "x" + std::to_string(pic.h) + (pic.rgb ? " RGB" : " RGBA"));
  engine::testing::TempDir tmp;
  const int kPw = pic.w, kPh = pic.h, kIn = 12;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kPw, kPh, pic.rgb ? 24 : 32,
                                                  pic.rgb ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_ABGR8888);
  std::uint32_t seed = 4242;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<std::uint8_t>(seed >> 16);
  };
  for (int y = 0; y < kPh; ++y)
    for (int x = 0; x < kPw; ++x) {
      // Every alpha, clear and opaque pixels among them.
      const std::uint8_t r = next(), g = next(), b = next(), v = next();
      const std::uint8_t a = v < 40 ? 0 : v > 215 ? 255 : next();
      const std::uint32_t px = SDL_MapRGBA(s->format, r, g, b, a);
      std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel, &px,
                  s->format->BytesPerPixel);
    }
  const std::string file = (tmp.path() / "panel.png").string();
  ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
  SDL_FreeSurface(s);
  struct Case {
    const char* what;
    Look look;
    bool clipped = false;
  } cases[] = {
      {"grown", {"", 20, 30, 600, 300}},
      {"at fractions of a pixel", {"", 20.4f, 30.7f, 590.6f, 296.2f}},
      {"under a clip", {"", 10, 20, 610, 320}, true},
      {"tinted", {"", 20, 30, 600, 300, engine::Color4B(200, 255, 120, 255)}},
      {"shrunk across, grown down", {"", 40.5f, 10.2f, 300, 340}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Canvas ours, sdl;
    ASSERT_NE(ours.renderer, nullptr);
    ASSERT_NE(sdl.renderer, nullptr);
    sdl::SdlRenderer sink(ours.renderer, engine::Size(kW, kH));
    const SDL_Rect clip{60, 40, 500, 250};
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round == 0 ? "first draw" : "drawn again");
      ours.stripe(true);
      sdl.stripe(true);
      if (k.clipped) {
        qv::DrawCommand push;
        push.kind = qv::DrawCommand::Kind::PushClip;
        push.clip = engine::Rect(60, kH - 40 - 250, 500, 250);
        sink.draw(push);
        SDL_RenderSetClipRect(sdl.renderer, &clip);
      }
      sink.draw(commandFor(file, kPw, kPh, k.look));
      // The nine pieces by SDL alone.
      const Look& l = k.look;
      SDL_Surface* decoded = IMG_Load(file.c_str());
      ASSERT_NE(decoded, nullptr);
      SDL_Texture* tex = SDL_CreateTextureFromSurface(sdl.renderer, decoded);
      ASSERT_NE(tex, nullptr);
      SDL_SetTextureColorMod(tex, l.colour.r, l.colour.g, l.colour.b);
      SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
      for (const Piece& piece : ninePieces(l, kPw, kPh, kIn)) {
        const SDL_Rect& part = piece.part;
        const SDL_FRect& to = piece.to;
        if (!piece.middle) {
          SDL_RenderCopyF(sdl.renderer, tex, &part, &to);
          continue;
        }
        const int pw = static_cast<int>(to.w), ph = static_cast<int>(to.h);
        if (pic.rgb || pw * ph < 256 * 256) {
          // Opaque, or small: stretched and blended as it is.
          if (pic.rgb) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
          SDL_RenderCopyF(sdl.renderer, tex, &part, &to);
          SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
          continue;
        }
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
        SDL_Rect from = part;
        ASSERT_EQ(SDL_BlitScaled(argb, &from, big, nullptr), 0);
        SDL_Texture* stretched = SDL_CreateTextureFromSurface(sdl.renderer, big);
        SDL_SetTextureBlendMode(stretched, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(stretched, l.colour.r, l.colour.g, l.colour.b);
        const SDL_FRect at{to.x, to.y, static_cast<float>(pw), static_cast<float>(ph)};
        SDL_RenderCopyF(sdl.renderer, stretched, nullptr, &at);
        SDL_RenderFlush(sdl.renderer);
        SDL_DestroyTexture(stretched);
        SDL_FreeSurface(big);
        SDL_FreeSurface(argb);
      }
      SDL_RenderFlush(sdl.renderer);
      SDL_DestroyTexture(tex);
      SDL_FreeSurface(decoded);
      if (k.clipped) {
        qv::DrawCommand pop;
        pop.kind = qv::DrawCommand::Kind::PopClip;
        sink.draw(pop);
        SDL_RenderSetClipRect(sdl.renderer, nullptr);
      }
      expectSamePixels(ours.pixels(), sdl.pixels());
    }
  }
  }
}

}  // namespace

// A frame's pictures and boxes that lie wholly under the opaque middle of a
// large picture drawn after them (at its own size, stretched whole or grown
// in its pieces; upright, unfaded, outside every clip) are drawn over: the
// frame comes out pixel for pixel as every command drawn in turn, whether
// what lies beneath is inside that middle, across its edge, in one of its
// see-through corners or turned, and whether the large picture is placed at
// a fraction of a pixel, grown, shrunk, tinted, faded or under a clip.
TEST(PictureCopyTest, WhatLiesUnderALargePicturesOpaqueMiddleDrawsAsEveryCommandInTurn) {
  engine::testing::TempDir tmp;
  constexpr int kPw = 320, kPh = 240;  // see-through in its 10 x 10 corners only
  const std::string panel = savePicture(tmp.path(), "panel.png", kPw, kPh, false, false, true);
  const std::string badge = savePicture(tmp.path(), "badge.png", 40, 30, false, true);
  auto box = [](float x, float y, float w, float h) {
    qv::DrawCommand c;
    c.kind = qv::DrawCommand::Kind::Rect;
    c.size = engine::Size(w, h);
    c.transform = engine::AffineTransform::make(1, 0, 0, 1, x, y);
    c.colour = engine::Color4B(30, 200, 120, 180);
    return c;
  };
  // The panel's pixels run from 100 to 420 across and from 60 to 300 down.
  const Look panelAt{"panel", 100, 60, kPw, kPh};
  struct Beneath {
    const char* what;
    std::vector<qv::DrawCommand> commands;
  };
  const Beneath beneath[] = {
      {"a picture and a box inside its middle",
       {commandFor(badge, 40, 30, {"", 150, 100, 40, 30}), box(200, 150, 60, 40)}},
      {"a picture across its left edge", {commandFor(badge, 40, 30, {"", 90, 100, 40, 30})}},
      {"a box one pixel over its bottom edge", {box(200, 59, 60, 40)}},
      {"a picture in its top left corner", {commandFor(badge, 40, 30, {"", 104, 266, 40, 30})}},
      {"a picture in the top left corner of it grown", {commandFor(badge, 40, 30, {"", 104, 297, 40, 30})}},
      {"a turned picture inside its middle", {commandFor(badge, 40, 30, {"", 200, 120, 40, 30, {}, false, false, false, true})}},
  };
  struct PanelCase {
    const char* what;
    Look look;
    bool clipped = false;
  };
  Look fraction = panelAt, grown = panelAt, little = panelAt, shrunk = panelAt, tinted = panelAt, faded = panelAt;
  fraction.x += 0.5f, fraction.y += 0.4f;
  grown.w = 360.4f, grown.h = 270.6f;  // beyond its size: drawn in nine pieces
  little.w = 330.3f, little.h = 246.5f;  // a little beyond it: stretched whole
  shrunk.w = 291.6f, shrunk.h = 221.2f;
  tinted.colour = {200, 150, 90, 255};
  faded.colour = {255, 255, 255, 200};
  const PanelCase panels[] = {
      {"at whole pixels", panelAt},
      {"at fractions of a pixel", fraction},
      {"grown", grown},
      {"grown a little", little},
      {"shrunk", shrunk},
      {"tinted", tinted},
      {"faded", faded},
      {"under a clip", panelAt, true},
  };
  Canvas framed, inTurn;
  ASSERT_NE(framed.renderer, nullptr);
  ASSERT_NE(inTurn.renderer, nullptr);
  for (const PanelCase& k : panels)
    for (const Beneath& b : beneath) {
      SCOPED_TRACE(std::string(b.what) + ", the panel " + k.what);
      std::vector<qv::DrawCommand> commands = b.commands;
      if (k.clipped) {
        qv::DrawCommand push;
        push.kind = qv::DrawCommand::Kind::PushClip;
        push.clip = engine::Rect(0, 200, kW, 160);  // the panel's top 100 rows show
        commands.push_back(push);
      }
      commands.push_back(commandFor(panel, kPw, kPh, k.look));
      if (k.clipped) {
        qv::DrawCommand pop;
        pop.kind = qv::DrawCommand::Kind::PopClip;
        commands.push_back(pop);
      }
      sdl::SdlRenderer ours(framed.renderer, engine::Size(kW, kH)), each(inTurn.renderer, engine::Size(kW, kH));
      // The panel drawn on a frame before: loaded, so it covers from this one.
      for (sdl::SdlRenderer* sink : {&ours, &each}) {
        sink->beginFrame();
        sink->draw(commandFor(panel, kPw, kPh, k.look));
        sink->endFrame();
      }
      ours.beginFrame();
      for (const qv::DrawCommand& c : commands) ours.draw(c);
      ours.endFrame();
      // Cleared as a frame clears, then every command at once.
      const engine::Color4B clear = each.clearColour();
      SDL_SetRenderDrawColor(inTurn.renderer, clear.r, clear.g, clear.b, clear.a);
      SDL_RenderClear(inTurn.renderer);
      for (const qv::DrawCommand& c : commands) each.draw(c);
      expectSamePixels(framed.pixels(), inTurn.pixels());
    }
}
