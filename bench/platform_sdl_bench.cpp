// A frame of a login screen through the shared draw traversal and the SDL
// renderer, against a bare loop of SDL's own copy calls drawing the same
// rectangles (both on SDL's software renderer, 1280 x 720).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/qv/DrawList.h"
#include "platform/qv/RichText.h"
#include "platform/qv/Widgets.h"
#include "platform/sdl/SdlRenderer.h"
#include "run_folder.h"

namespace {

using engine::Vec2;

// Holds the widget tree, the picture files it names and the surface that both benchmarks draw
// into, so the two sides share one set of rectangles and one target.
struct LoginScreen {
  LoginScreen() {
    dir = bench::runSubfolder("login");
    // Each file is one line of text, such as "QVIMG 180 56 180 120 40 255", whatever its .png name
    // says. The stream is a temporary, so the file is flushed and closed before its path is
    // returned.
    auto pic = [&](const char* name, int w, int h, int r, int g, int b) {
      std::ofstream(dir / name) << "QVIMG " << w << " " << h << " " << r << " " << g << " " << b << " 255\n";
      return (dir / name).string();
    };
    const std::string bg = pic("bg.png", 1280, 720, 40, 60, 90);
    const std::string panel = pic("panel.png", 560, 420, 70, 70, 90);
    const std::string button = pic("button.png", 180, 56, 180, 120, 40);
    const std::string field = pic("field.png", 320, 44, 20, 20, 30);
    const std::string row = pic("row.png", 240, 40, 60, 90, 60);

    root = qv::Widget::create("root");
    // Pairs with the release in the destructor; the raw pointer holds no reference of its own.
    root->retain();
    root->setAnchorPoint(Vec2(0, 0));
    root->setSize(1280, 720);
    auto add = [&](qv::Widget* parent, qv::Widget* w, float x, float y, float width, float height) {
      w->setPosition(x, y);
      w->setSize(width, height);
      parent->addChild(w);
      return w;
    };
    auto* back = add(root, qv::Picturebox::create("imgBg"), 640, 360, 1280, 720);
    back->setPicture(bg);
    auto* win = add(root, qv::Picturebox::create("imgPanel"), 640, 360, 560, 420);
    win->setPicture(panel);
    auto* title = add(win, qv::Label::create("lblTitle"), 280, 390, 400, 40);
    title->setText("登录游戏");
    title->setFontSize(30);
    title->setTextAlign("center");
    for (int i = 0; i < 2; ++i) {
      auto* lbl = add(win, qv::Label::create("lbl" + std::to_string(i)), 90, 320 - i * 70.0f, 120, 36);
      lbl->setText(i == 0 ? "账号" : "服务器");
      auto* edit = add(win, qv::EditBox::create("edit" + std::to_string(i)), 330, 320 - i * 70.0f, 320, 44);
      edit->setPicture(field);
      edit->setText(i == 0 ? "player001" : "一区 风云再起");
    }
    for (int i = 0; i < 6; ++i) {
      // The rows step down by 48 from y = 600 to y = 360; at a height of 40 that leaves 8 units
      // between them, so no two overlap.
      auto* r = add(root, qv::Button::create("btnServer" + std::to_string(i)), 1120, 600 - i * 48.0f, 240, 40);
      r->setPicture(row);
      r->setText(std::to_string(i + 1) + "区 新服");
    }
    const char* names[] = {"进入游戏", "公告", "切换账号"};
    for (int i = 0; i < 3; ++i) {
      auto* b = add(win, qv::Button::create("btn" + std::to_string(i)), 100 + i * 180.0f, 60, 170, 56);
      b->setPicture(button);
      b->setText(names[i]);
    }
    auto* version = add(root, qv::Label::create("lblVersion"), 80, 20, 160, 24);
    version->setText("版本 2.7.0");

    // The software renderer draws straight into this surface's memory, so the surface must outlive
    // it: the destructor destroys the renderer first.
    surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
  }
  ~LoginScreen() {
    root->release();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
  qv::Widget* root = nullptr;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};

// Built on the first call, whichever benchmark makes it, and kept until the program exits; a run
// filtered to other benchmarks never pays for it.
LoginScreen& screen() {
  static LoginScreen s;
  return s;
}

void BM_LoginFrameOurs(benchmark::State& state) {
  auto& s = screen();
  sdl::SdlRenderer sink(s.renderer);
  qv::RenderVisitor visitor;
  visitor.renderFrame({s.root}, sink);  // pictures and texts are loaded once
  for (auto _ : state) {
    visitor.renderFrame({s.root}, sink);
    benchmark::DoNotOptimize(s.surface->pixels);
  }
  state.counters["draws"] = static_cast<double>(visitor.commandsLastFrame());
}

void BM_LoginFrameBareSdl(benchmark::State& state) {
  auto& s = screen();
  // The same rectangles, each drawn with one copy of a plain texture.
  qv::RecordingRenderer rec;
  qv::RenderVisitor visitor;
  // Recorded once, ahead of the timed loop: the bare side pays for its copies only, not for
  // walking the widgets.
  visitor.renderFrame({s.root}, rec);
  std::vector<SDL_FRect> rects;
  for (const auto& c : rec.commands()) {
    // Only commands that put pixels down as a picture or a text have a counterpart in a plain
    // copy; the other kinds are left out, and out of the "draws" counter below too.
    if (c.kind != qv::DrawCommand::Kind::Picture && c.kind != qv::DrawCommand::Kind::Text) continue;
    engine::Rect r = qv::RecordingRenderer::worldBounds(c);
    if (c.kind == qv::DrawCommand::Kind::Text) {  // a text covers its glyphs, not its whole box
      r.size.width = std::min(r.size.width, qv::estimateTextWidth(c.name, static_cast<int>(c.fontSize)));
      r.size.height = c.fontSize * 1.2f;
    }
    // Widget space counts y upwards and SDL counts it downwards from the top, so the top edge
    // becomes the origin: a top edge at 620 lands at 720 - 620 = 100. The 720 must match the
    // height of the surface.
    rects.push_back({r.origin.x, 720 - r.getMaxY(), r.size.width, r.size.height});
  }
  // One plain texture of each rectangle's own size, as a sprite would have.
  std::vector<SDL_Texture*> textures;
  for (const SDL_FRect& r : rects) {
    // The cast drops the fraction, so a width of 0.6 would become 0; a texture needs at least one
    // pixel each way.
    SDL_Surface* plain = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, static_cast<int>(r.w)),
                                                        std::max(1, static_cast<int>(r.h)), 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(plain, nullptr, 0xff808080u);
    SDL_Texture* tex = SDL_CreateTextureFromSurface(s.renderer, plain);
    SDL_FreeSurface(plain);
    // The grey is fully opaque, but blending is asked for all the same, so the copies are alpha
    // blended and not plain overwrites.
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    textures.push_back(tex);
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(s.renderer, 24, 28, 38, 255);
    SDL_RenderClear(s.renderer);
    // textures and rects run in step: entry i of one was made for entry i of the other, and
    // drawing in recorded order keeps the layering of the screen.
    for (std::size_t i = 0; i < rects.size(); ++i) SDL_RenderCopyF(s.renderer, textures[i], nullptr, &rects[i]);
    benchmark::DoNotOptimize(s.surface->pixels);
  }
  // The renderer is shared and lives on after this run, so the textures have to be given back
  // here.
  for (SDL_Texture* tex : textures) SDL_DestroyTexture(tex);
  state.counters["draws"] = static_cast<double>(rects.size());
}

BENCHMARK(BM_LoginFrameOurs)->Name("LoginFrame:ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoginFrameBareSdl)->Name("LoginFrame:bareSdl")->Unit(benchmark::kMicrosecond);

// The first frame of a name label (200 x 24, shrinking to fit) and of a
// notice box (600 x 120, wrapping) holding 64 KiB of server text, against the
// same widgets holding a short text: what is drawn is bounded by what the
// widget can show, and the shrink-to-fit search measures a few sizes.
struct LongTexts {
  explicit LongTexts(bool longText) {
    root = qv::Widget::create("root");
    root->retain();
    root->setAnchorPoint(Vec2(0, 0));
    root->setSize(1280, 720);
    std::string name = "远方的客人", notice = "系统公告：今晚八点开启攻城战，请各位勇士做好准备。";
    // Sizes count UTF-8 bytes, and whole phrases are added so that no character is cut. The name
    // phrase is 15 bytes: 4369 copies make 65535, one short of 65536, so the loop adds another and
    // stops at 65550.
    if (longText) {
      while (name.size() < 64 * 1024) name += "远方的客人";
      while (notice.size() < 64 * 1024) notice += "系统公告：今晚八点开启攻城战，请各位勇士做好准备。";
    }
    auto* label = qv::Label::create("lblName");
    label->setPosition(640, 600);
    label->setSize(200, 24);
    label->setText(name);
    root->addChild(label);
    auto* box = qv::Label::create("lblNotice");
    box->setPosition(640, 300);
    box->setSize(600, 120);
    box->setText(notice);
    root->addChild(box);
    surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
  }
  ~LongTexts() {
    // The same order as in LoginScreen: the renderer goes before the surface it draws into.
    root->release();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  qv::Widget* root = nullptr;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};

// The widgets and the surface are built once, outside the timed loop. The SdlRenderer and the
// visitor are made inside it, so their construction and teardown count in each iteration's time.
void firstTextFrame(benchmark::State& state, bool longText) {
  LongTexts texts(longText);
  for (auto _ : state) {
    sdl::SdlRenderer sink(texts.renderer);  // nothing loaded yet: every text is made afresh
    // Without a font there would be no text drawing to time. SkipWithError does not leave the loop
    // by itself, hence the break.
    if (sink.fontFile().empty()) {
      state.SkipWithError("no font installed");
      break;
    }
    qv::RenderVisitor visitor;
    visitor.renderFrame({texts.root}, sink);
    benchmark::DoNotOptimize(texts.surface->pixels);
  }
}
void BM_LongTextFrame(benchmark::State& state) { firstTextFrame(state, true); }
void BM_ShortTextFrame(benchmark::State& state) { firstTextFrame(state, false); }
BENCHMARK(BM_LongTextFrame)->Name("ServerText:ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShortTextFrame)->Name("ServerText:shortText")->Unit(benchmark::kMillisecond);

}  // namespace
