// A crowded town frame: 300 players, each with body, weapon, wing, shadow
// and a name title, 100 ground drops and 50 effects, laid out in the scene's
// layers as the scene view lays them out, drawn through the shared draw
// traversal and the SDL renderer, against a bare loop of SDL's own copy
// calls drawing the same rectangles (both on SDL's software renderer,
// 1280 x 720).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/native/SceneNode.h"
#include "platform/qv/DrawList.h"
#include "platform/qv/RichText.h"
#include "platform/sdl/SdlRenderer.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "run_folder.h"

namespace {

namespace Z = RenderObjectConsts::SceneZOrders;

// Builds the scene once and keeps it for both benchmarks. It holds 24 ground tiles, 300 × 5 player
// nodes (wing, body, weapon, shadow, name), 100 drops and 50 effects, 1674 drawable nodes in all.
struct Town {
  Town() {
    dir = bench::runSubfolder("town");
    auto pic = [&](const char* name, int w, int h, int r, int g, int b) {
      // The stream is a temporary that closes at the end of this statement, so the picture file is
      // complete before its path is handed out.
      std::ofstream(dir / name) << "QVIMG " << w << " " << h << " " << r << " " << g << " " << b << " 255\n";
      return (dir / name).string();
    };
    const std::string ground = pic("ground.png", 256, 256, 92, 142, 72);
    const std::string body = pic("body.png", 48, 80, 200, 80, 60);
    const std::string weapon = pic("weapon.png", 16, 56, 220, 220, 220);
    const std::string wing = pic("wing.png", 80, 56, 120, 160, 240);
    const std::string shadow = pic("shadow.png", 40, 16, 0, 0, 0);
    const std::string drop = pic("drop.png", 32, 32, 240, 200, 60);
    const std::string effect = pic("effect.png", 96, 96, 250, 120, 200);

    root = engine::Node::create();
    // Paired with release() in the destructor; this reference keeps the tree alive between frames
    // and across both benchmarks.
    root->retain();
    auto layer = [&](int z) {
      SceneNode* n = SceneNode::create();
      root->addChild(n, z);
      return n;
    };
    engine::Node* map = layer(Z::Map);
    engine::Node* back = layer(Z::BackEffect);
    engine::Node* objects = layer(Z::SceneRenderObjects);
    engine::Node* titles = layer(Z::Title);
    engine::Node* drops = layer(Z::Drop);
    engine::Node* shadows = layer(Z::Shadow);
    auto sprite = [](engine::Node* parent, const std::string& file, float x, float y, int z = 0) {
      engine::Sprite* s = engine::Sprite::create(file);
      s->setPosition(x, y);
      parent->addChild(s, z);
      return s;
    };
    for (int bx = 0; bx < 6; ++bx)
      for (int by = 0; by < 4; ++by) {
        engine::Sprite* b = sprite(map, ground, bx * 256.f, by * 256.f);
        // Anchored at the corner, tiles 256 apart meet edge to edge: 6 × 256 = 1536 by 4 × 256 =
        // 1024 covers the 1280 x 720 view.
        b->setAnchorPoint(engine::Vec2(0, 0));
      }
    // The fixed seed gives the same crowd on each run of one build, so timings stay comparable.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(20, 1260), y(20, 660);
    for (int i = 0; i < 300; ++i) {
      const float px = x(rng), py = y(rng);
      SceneNode* so = SceneNode::create();
      so->setPosition(px, py);
      // Players lower on the screen get a larger z: py = 20 gives 99800, py = 660 gives 93400. The
      // factor 10 keeps differences of a tenth of a unit through the cast.
      objects->addChild(so, 100000 - static_cast<int>(py * 10));
      sprite(so, wing, 0, 40, -1);
      sprite(so, body, 0, 40, 0);
      sprite(so, weapon, 14, 36, 1);
      sprite(shadows, shadow, px, py);
      // The index makes each name different, so 300 separate texts have to be prepared rather than
      // one repeated.
      engine::Label* name = engine::Label::createWithSystemFont("玩家" + std::to_string(i), "", 18);
      name->setPosition(px, py + 90);
      titles->addChild(name);
    }
    for (int i = 0; i < 100; ++i) sprite(drops, drop, x(rng), y(rng));
    for (int i = 0; i < 50; ++i) sprite(back, effect, x(rng), y(rng));

    surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
  }
  ~Town() {
    root->release();
    // The software renderer draws into the surface, so it has to go before the surface is freed.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
  engine::Node* root = nullptr;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};

Town& town() {
  // Built on first call, not at static initialisation: the constructor needs the run's folder, and
  // runSubfolder() aborts the process if main() has not set it yet.
  static Town t;
  return t;
}

void BM_TownFrameOurs(benchmark::State& state) {
  auto& t = town();
  sdl::SdlRenderer sink(t.renderer);
  qv::RenderVisitor visitor;
  visitor.renderFrame({t.root}, sink);  // pictures and texts are loaded once
  for (auto _ : state) {
    visitor.renderFrame({t.root}, sink);
    benchmark::DoNotOptimize(t.surface->pixels);
  }
  state.counters["draws"] = static_cast<double>(visitor.commandsLastFrame());
}

// Records one frame of the same scene, turns its picture and text commands into screen rectangles,
// and times only the clear and the copies. Recording and texture creation stay outside the timed
// loop.
void BM_TownFrameBareSdl(benchmark::State& state) {
  auto& t = town();
  qv::RecordingRenderer rec;
  qv::RenderVisitor visitor;
  visitor.renderFrame({t.root}, rec);
  std::vector<SDL_FRect> rects;
  for (const auto& c : rec.commands()) {
    if (c.kind != qv::DrawCommand::Kind::Picture && c.kind != qv::DrawCommand::Kind::Text) continue;
    engine::Rect r = qv::RecordingRenderer::worldBounds(c);
    if (c.kind == qv::DrawCommand::Kind::Text) {
      // Text bounds are cut to the estimated width of the string, and the height becomes 1.2 times
      // the font size: 18 gives 21.6.
      r.size.width = std::min(r.size.width, qv::estimateTextWidth(c.name, static_cast<int>(c.fontSize)));
      r.size.height = c.fontSize * 1.2f;
    }
    // The scene's y grows upwards and SDL's downwards, so the top edge becomes the distance from
    // 720: a bottom of 100 and height of 80 give 720 - 180 = 540. Text height must be settled
    // before this, as getMaxY() depends on it.
    rects.push_back({r.origin.x, 720 - r.getMaxY(), r.size.width, r.size.height});
  }
  std::vector<SDL_Texture*> textures;
  for (const SDL_FRect& r : rects) {
    // Sizes are truncated to whole pixels, 21.6 to 21, and held to at least 1 so that a very thin
    // rectangle still gets a usable surface.
    SDL_Surface* plain = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, static_cast<int>(r.w)),
                                                        std::max(1, static_cast<int>(r.h)), 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(plain, nullptr, 0xff808080u);
    SDL_Texture* tex = SDL_CreateTextureFromSurface(t.renderer, plain);
    // The texture has its own copy of the pixels, so the surface can go at once.
    SDL_FreeSurface(plain);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    textures.push_back(tex);
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(t.renderer, 24, 28, 38, 255);
    SDL_RenderClear(t.renderer);
    // Copies run in recorded order, and textures[i] was made for rects[i], so the two vectors must
    // stay in step.
    for (std::size_t i = 0; i < rects.size(); ++i) SDL_RenderCopyF(t.renderer, textures[i], nullptr, &rects[i]);
    benchmark::DoNotOptimize(t.surface->pixels);
  }
  for (SDL_Texture* tex : textures) SDL_DestroyTexture(tex);
  state.counters["draws"] = static_cast<double>(rects.size());
}

BENCHMARK(BM_TownFrameOurs)->Name("TownFrame:ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TownFrameBareSdl)->Name("TownFrame:bareSdl")->Unit(benchmark::kMicrosecond);

}  // namespace
