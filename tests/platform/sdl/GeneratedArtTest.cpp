// The generated art as the desktop build reads it: real PNG files that
// SDL2_image decodes, figures coloured by model id whose facing shows, and a
// model frame table that a split model animation is made from.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/engine/Ref.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <sstream>
#include <memory>
#include <set>
#include <tuple>

#include <nlohmann/json.hpp>

#include "../engine/TempDir.h"
#include "core/base/Runtime.h"
#include "core/managers/ConfigManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Scene.h"
#include "platform/native/FrameAnimationCache.h"
#include "platform/native/ResourceThreadPool.h"
#include "platform/qv/DrawList.h"
#include "qvgame/scene/components/render_objects/base/SplitModelAnimationRo.h"
#include "qvgame/scene/model/consts/StateConsts.h"
#include "tools/artgen/ArtGen.h"
#include "tools/artgen/Figures.h"
#include "tools/artgen/SourceFiles.h"

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

class GeneratedArt : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = new engine::testing::TempDir();
    files = new std::vector<std::string>(artgen::generateAll(dir->str()));
  }
  static void TearDownTestSuite() {
    delete files;
    delete dir;
  }
  static Surface load(const std::string& rel) {
    SDL_Surface* s = IMG_Load((dir->str() + "/" + rel).c_str());
    SDL_Surface* argb = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (s) SDL_FreeSurface(s);
    return Surface(argb, SDL_FreeSurface);
  }
  static artgen::Rgba pixel(SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  static bool sameCells(SDL_Surface* s, int a, int b, int cellW) {
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < cellW; ++x) {
        const auto p = pixel(s, a * cellW + x, y), q = pixel(s, b * cellW + x, y);
        if (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a) return false;
      }
    return true;
  }
  static inline engine::testing::TempDir* dir = nullptr;
  static inline std::vector<std::string>* files = nullptr;
};

TEST_F(GeneratedArt, EveryPictureIsAPngThatDecodes) {
  int pictures = 0;
  for (const std::string& f : *files) {
    if (f.size() < 4 || f.compare(f.size() - 4, 4, ".png") != 0) continue;
    ++pictures;
    Surface s = load(f);
    ASSERT_TRUE(s) << f << ": " << IMG_GetError();
    EXPECT_GT(s->w, 0) << f;
  }
  EXPECT_GT(pictures, 0);
}

// The opaque pixels of a cell: their box and their mean colour.
struct CellLook {
  int w = 0, h = 0;
  double r = 0, g = 0, b = 0;
};
CellLook lookOf(SDL_Surface* s, int cell, int cellW) {
  int x0 = cellW, y0 = s->h, x1 = -1, y1 = -1;
  double r = 0, g = 0, b = 0, n = 0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < cellW; ++x) {
      const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + (cell * cellW + x) * 4;
      if (p[3] < 200) continue;
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      r += p[0], g += p[1], b += p[2], ++n;
    }
  if (n == 0) return {};
  return {x1 - x0 + 1, y1 - y0 + 1, r / n, g / n, b / n};
}

TEST_F(GeneratedArt, FiguresShowTheirFacingAndMotion) {
  const int cellW = 64;
  Surface a = load("model/100101/10010101.png");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->w, cellW * 10) << "five facings of two frames";
  // Up (cell 0), right (cell 4) and down (cell 8) are three different pictures.
  EXPECT_FALSE(sameCells(a.get(), 0, 4, cellW));
  EXPECT_FALSE(sameCells(a.get(), 0, 8, cellW));
  EXPECT_FALSE(sameCells(a.get(), 4, 8, cellW));
  // The two frames of a walk differ; so do standing and attacking.
  Surface run = load("model/100101/10010102.png");
  Surface attack = load("model/100101/10010103.png");
  ASSERT_TRUE(run && attack);
  EXPECT_FALSE(sameCells(run.get(), 8, 9, cellW));
  EXPECT_FALSE(sameCells(a.get(), 8, 0, cellW));
  Surface shadow = load("model/2010991/201099101.png");
  ASSERT_TRUE(shadow);
  EXPECT_EQ(shadow->w, cellW * 16) << "the animated shadows store eight facings";
}

TEST_F(GeneratedArt, ProfessionsAndCreatureKindsAreToldApartAtAGlance) {
  const int cellW = 64;
  Surface warrior = load("model/100101/10010101.png"), mage = load("model/100201/10020101.png"),
          taoist = load("model/100401/10040101.png");
  ASSERT_TRUE(warrior && mage && taoist);
  // Facing down: red armour, blue robes, green robes.
  const CellLook w = lookOf(warrior.get(), 8, cellW), m = lookOf(mage.get(), 8, cellW), t = lookOf(taoist.get(), 8, cellW);
  EXPECT_GT(w.r, w.b);
  EXPECT_GT(m.b, m.r);
  EXPECT_GT(t.g, t.r);
  // Seen from the side a player stands taller than wide, a beast is longer
  // than tall and a crawler keeps low; every monster is its own sheet.
  Surface beast = load("model/5001001/500100101.png"), insect = load("model/5001002/500100201.png");
  ASSERT_TRUE(beast && insect) << "the monster table's looks are drawn";
  const CellLook p = lookOf(warrior.get(), 4, cellW), b = lookOf(beast.get(), 4, cellW), i = lookOf(insect.get(), 4, cellW);
  EXPECT_GT(p.h, p.w);
  EXPECT_GT(b.w, b.h);
  EXPECT_LT(i.h, p.h / 2);
  // A boss look is drawn larger.
  Surface boss = load("model/5001008/500100801.png");
  ASSERT_TRUE(boss);
  EXPECT_GT(boss->h, warrior->h);
}

// A player's weapon is its own sheet drawn over the body's: in every facing
// and frame its grip lies in the body's hand, and no frame of any sheet
// reaches past its cell into the next frame's (a blade's tip would stand off
// beside the figure there).
TEST_F(GeneratedArt, AWeaponLiesInItsWearersHandAndNoFrameReachesIntoTheNext) {
  const int cellW = 64;
  const long long weapon = 3010050;
  Surface blade = load("model/3010050/301005001.png"), body = load("model/2010001/201000101.png");
  ASSERT_TRUE(blade && body);
  const artgen::Rgba guard = artgen::colourOf(weapon);
  for (int d = 0; d < 5; ++d)
    for (int f = 0; f < 2; ++f) {
      const int cell = d * 2 + f;
      const auto [hx, hy] = artgen::weaponHandAt(d, 1, f);
      // The guard is drawn in the weapon's own colour, across the grip.
      double sx = 0, sy = 0, n = 0;
      bool held = false;
      for (int y = 0; y < blade->h; ++y)
        for (int x = 0; x < cellW; ++x) {
          const artgen::Rgba p = pixel(blade.get(), cell * cellW + x, y);
          if (p.a >= 200 && std::abs(p.r - guard.r) + std::abs(p.g - guard.g) + std::abs(p.b - guard.b) < 60)
            sx += x, sy += y, ++n;
          if (std::abs(x - hx) <= 2 && std::abs(y - hy) <= 2 && pixel(body.get(), cell * cellW + x, y).a >= 200) held = true;
        }
      ASSERT_GT(n, 0) << "facing " << d << " frame " << f << ": no guard";
      EXPECT_LE(std::hypot(sx / n - hx, sy / n - hy), 3.0)
          << "facing " << d << " frame " << f << ": the grip at " << sx / n << "," << sy / n << ", the hand at " << hx << ","
          << hy;
      EXPECT_TRUE(held) << "facing " << d << " frame " << f << ": the body's arm does not reach " << hx << "," << hy;
    }
  // No sheet of a player's figure (the bodies, dresses and weapons drawn one
  // over another) draws on the outer columns of its frames: what it holds
  // stays in its own frame. (Each frame is cut to its cell, so a wider look,
  // a wing or a beast, ends at its cell's sides.)
  int sheets = 0;
  for (const std::string& f : *files) {
    if (f.rfind("model/", 0) != 0 || f.size() < 4 || f.compare(f.size() - 4, 4, ".png") != 0) continue;
    const std::string id = f.substr(6, f.find('/', 6) - 6);
    if (id.rfind('1', 0) != 0 && id.rfind("20", 0) != 0 && id.rfind("301", 0) != 0) continue;
    std::ifstream sprite(dir->str() + "/" + f.substr(0, f.size() - 4) + ".csprite");
    Surface s = load(f);
    ASSERT_TRUE(s && sprite) << f;
    ++sheets;
    int bleeding = 0;
    for (std::string word; sprite >> word;) {
      if (word != "frame") continue;
      int x0 = 0, y0 = 0, w = 0, h = 0;
      sprite >> x0 >> y0 >> w >> h;
      for (int y = y0; y < y0 + h && y < s->h; ++y)
        for (int x : {x0, x0 + w - 1})
          if (x >= 0 && x < s->w && pixel(s.get(), x, y).a >= 128) ++bleeding;
    }
    EXPECT_EQ(bleeding, 0) << f << " draws on the edges of its frames";
  }
  EXPECT_GT(sheets, 0);
}

// A look shared by many monsters takes the kind of one of them, so a monster
// whose kind shows in its name wears a look drawn as that kind.
TEST_F(GeneratedArt, NamedCreaturesWearALookOfTheirKind) {
  const artgen::ArtSources sources = artgen::defaultSources();
  std::map<long long, artgen::Figure> kinds;
  for (const artgen::ModelLook& l : artgen::modelLooks(sources)) kinds.emplace(l.id, l.kind);
  const struct {
    const char* name;
    artgen::Figure kind;
  } cases[] = {{"山谷巨熊", artgen::Figure::Beast}, {"窟中熊王", artgen::Figure::Beast}, {"野狼", artgen::Figure::Beast},
               {"毒蛛", artgen::Figure::Insect}};
  const auto rows = artgen::tableRows(sources.res / "config" / "MonsterTypeData.txt");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool found = false;
    for (const auto& [id, row] : rows) {
      if (artgen::textOf(row.get("name")) != c.name) continue;
      found = true;
      const auto kind = kinds.find(row.get("look").asInt(0));
      ASSERT_NE(kind, kinds.end()) << "look " << row.get("look").asInt(0) << " is not drawn";
      EXPECT_EQ(kind->second, c.kind) << "look " << kind->first;
    }
    EXPECT_TRUE(found);
  }
}

TEST_F(GeneratedArt, InterfacePicturesAreDrawnForSkinsTablesAndTheNamingTable) {
  const std::set<std::string> have(files->begin(), files->end());
  // A skin's button, a code's icon button, a portrait, an item icon by its
  // icon field and by its type, a skill icon, a monster's head.
  for (const char* name : {"button_b_16.png", "btn_shouchong.png", "head_a21.png", "eq_01_1.png",
                           "icon/item/1001011.png", "ui/skill/10001.png", "head_5001001.png"})
    EXPECT_TRUE(have.count(name)) << name;
  // Drawn at the size the skins use most.
  Surface cell = load("item_a3.png");
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->w, 80);
  // The quality colours the frame: a white-quality and a green-quality item differ at the edge.
  Surface white = load("icon/item/1001011.png"), better = load("icon/item/1001051.png");
  ASSERT_TRUE(white && better);
  const auto e1 = pixel(white.get(), white->w / 2, 1), e2 = pixel(better.get(), better->w / 2, 1);
  EXPECT_NE(std::tie(e1.r, e1.g, e1.b), std::tie(e2.r, e2.g, e2.b));
}

// The holiday boss page's picture shows the boss: its middle is a figure
// standing out from its field, where a plain page panel of the same size is
// one even shade.
TEST_F(GeneratedArt, TheHolidayBossPagePictureShowsTheBoss) {
  Surface boss = load("ui/festival/m9_bg.png"), plain = load("ui/festival/m1_bg.png");
  ASSERT_TRUE(boss && plain);
  ASSERT_EQ(boss->w, plain->w);
  auto contrast = [&](SDL_Surface* s) {
    int most = 0;
    const auto field = pixel(s, s->w / 10, s->h / 2);
    for (int x = s->w / 3; x < 2 * s->w / 3; ++x) {
      const auto p = pixel(s, x, s->h / 2);
      most = std::max(most, std::abs(p.r - field.r) + std::abs(p.g - field.g) + std::abs(p.b - field.b));
    }
    return most;
  };
  EXPECT_GT(contrast(boss.get()), 120) << "no figure stands in the boss page's picture";
  EXPECT_LT(contrast(plain.get()), 60);
  EXPECT_EQ(pixel(boss.get(), boss->w / 2, boss->h / 2).a, 255);
}

// A window's frame and a pop-up's panel are opaque inside their border, so
// the world and the menu behind them do not show through; the main screen's
// panels over the world stay see-through.
TEST_F(GeneratedArt, WindowFramesHideTheWorldBehindThem) {
  size_t frames = 0;
  for (const std::string& name : *files) {
    const bool frame = name.find("base_win") != std::string::npos || name.find("tip_panel") != std::string::npos ||
                       name.find("mrcz_bg") != std::string::npos;
    if (!frame || name.size() < 4 || name.substr(name.size() - 4) != ".png") continue;
    Surface s = load(name);
    ASSERT_TRUE(s) << name;
    ++frames;
    for (auto [x, y] : {std::pair{s->w / 2, s->h / 2}, std::pair{12, 12}, std::pair{s->w - 12, s->h - 12}})
      EXPECT_EQ(pixel(s.get(), x, y).a, 255) << name << " at " << x << "," << y;
  }
  EXPECT_GT(frames, 0u);
  bool seeThrough = false;
  for (const std::string& name : *files)
    if (name.find("ui/hud/") != std::string::npos && name.find("_bg") != std::string::npos) {
      Surface s = load(name);
      if (s && s->w > 24 && s->h > 24 && pixel(s.get(), s->w / 2, s->h / 2).a < 255) seeThrough = true;
    }
  EXPECT_TRUE(seeThrough) << "no main-screen panel lets the world show";
}

TEST_F(GeneratedArt, TheCoverageCheckListsNamesNothingDraws) {
  engine::testing::TempDir tree;
  std::filesystem::create_directories(tree.path() / "res" / "ui");
  std::filesystem::create_directories(tree.path() / "src");
  std::ofstream(tree.path() / "res" / "ui" / "a.ui")
      << R"({ "kind": "Widget", "picture": "btn_known.png", "children": [ { "kind": "Button", "picture": "nobody_draws.png" } ] })";
  std::ofstream(tree.path() / "src" / "a.cpp")
      << R"(auto a = "head_a%lld%lld.png"; auto b = ".png"; auto c = "_s.png"; auto d = "also_missing_%d.png";)";
  const auto missing = artgen::uncoveredNames(tree.path() / "res", tree.path() / "src", {"btn_known.png", "head_a21.png"});
  EXPECT_EQ(missing, (std::vector<std::string>{"also_missing_%d.png", "nobody_draws.png"}));
  // The shipped tree: every name is drawn.
  EXPECT_TRUE(artgen::uncoveredNames(std::string(CLIENT_RES_DIR), std::string(CLIENT_RES_DIR) + "/../src", *files).empty());
}

// A picture the naming table draws with its own caption takes no text from
// its skin: the skin's text would be drawn over the picture's caption.
TEST_F(GeneratedArt, APictureWithItsOwnCaptionCarriesNoSkinTextOverIt) {
  const artgen::ArtSources sources = artgen::defaultSources();
  std::map<std::string, std::string> captioned;
  std::ifstream table(sources.namingTable);
  for (std::string line; std::getline(table, line);) {
    std::istringstream row(line);
    std::string name, size, kind, caption;
    if (!(row >> name >> size >> kind >> caption) || name[0] == '#' || name.find('{') != std::string::npos) continue;
    captioned[name] = caption;
  }
  ASSERT_TRUE(captioned.count("ui/hud/main_red_packet.png")) << "the naming table was read";
  std::vector<std::string> doubled;
  std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& node,
                                                                            const std::string& skin) {
    if (node.is_array()) {
      for (const auto& child : node) walk(child, skin);
      return;
    }
    if (!node.is_object()) return;
    const auto picture = node.find("picture");
    const auto text = node.find("text");
    if (picture != node.end() && picture->is_string() && captioned.count(picture->get<std::string>()) &&
        text != node.end() && text->is_string() && !text->get<std::string>().empty())
      doubled.push_back(skin + " " + node.value("name", std::string("?")) + ": \"" + text->get<std::string>() +
                        "\" over \"" + captioned[picture->get<std::string>()] + "\"");
    if (const auto children = node.find("children"); children != node.end()) walk(*children, skin);
  };
  for (const auto& entry : std::filesystem::directory_iterator(sources.res / "ui")) {
    if (entry.path().extension() != ".ui") continue;
    std::ifstream in(entry.path());
    const nlohmann::json skin = nlohmann::json::parse(in, nullptr, false);
    if (!skin.is_discarded()) walk(skin, entry.path().filename().string());
  }
  // The holiday rows put their button pictures (btn_skin) on buttons whose
  // pages write the caption, so those pictures carry none of their own.
  {
    std::ifstream in(sources.res / "config" / "Festival.txt");
    const std::string rows((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string key = "btn_skin = \"";
    size_t seen = 0;
    for (size_t at = rows.find(key); at != std::string::npos; at = rows.find(key, at + 1), ++seen) {
      const size_t from = at + key.size();
      const std::string picture = rows.substr(from, rows.find('"', from) - from);
      if (captioned.count(picture)) doubled.push_back("Festival.txt btn_skin \"" + picture + "\" carries \"" + captioned[picture] + "\"");
    }
    EXPECT_GT(seen, 0u) << "the holiday rows were read";
  }
  EXPECT_TRUE(doubled.empty()) << ::testing::PrintToString(doubled);
}

TEST_F(GeneratedArt, TilesShowTheirWalkAndMaskValues) {
  Surface open = load("map/tiles/walk1_mask0.png");
  Surface blocked = load("map/tiles/walk0_mask0.png");
  Surface safe = load("map/tiles/walk1_mask4.png");
  Surface cover = load("map/tiles/walk1_mask2.png");
  ASSERT_TRUE(open && blocked && safe && cover);
  auto centre = [](SDL_Surface* s) { return pixel(s, 10, 9); };
  EXPECT_NE(centre(open.get()).g, centre(blocked.get()).g);
  EXPECT_NE(pixel(safe.get(), 0, 0).r, pixel(open.get(), 0, 0).r) << "a safe cell has a border";
  EXPECT_NE(centre(cover.get()).b, centre(open.get()).b) << "cover is tinted";
}

TEST_F(GeneratedArt, TheModelTableDescribesTheSheets) {
  core::Runtime::rebuild();
  ConfigManager::setTableRoot(dir->path() / "config");
  const core::Value row = ConfigManager::getConfig("ModelFrameData", core::Value(100101));
  EXPECT_GT(row.get("head").asInt(), 60) << "the head's height above the feet";
  const core::Value stand = row.get("frame").get("stand");
  EXPECT_EQ(stand.get("dir_5").get(1).asInt(), 9);
  EXPECT_EQ(stand.get("dir_5").get(2).asInt(), 10);
  {
    // Gone before the runtime that holds the node pool is rebuilt.
    scene::SplitModelAnimationRo body(100101);
    EXPECT_EQ(body.getAnimationCacheIDs().size(), StateConsts::Actions::All.size());
  }
  engine::AutoreleasePool::instance().drain();  // the end of a frame
  ConfigManager::setTableRoot({});
  core::Runtime::rebuild();
}

TEST_F(GeneratedArt, AModelDrawsItsFrameFromTheGeneratedSheet) {
  core::Runtime::rebuild();
  ConfigManager::setTableRoot(dir->path() / "config");
  auto* files = engine::FileUtils::getInstance();
  const auto saved = files->getSearchPaths();
  files->setSearchPaths({dir->str()});
  auto* director = engine::Director::getInstance();
  director->purge();
  engine::Scene* stage = engine::Scene::create();
  director->runWithScene(stage);
  ResourceThreadPool::getInstance()->setDeterministic(true);
  {
    scene::SplitModelAnimationRo body(100101);
    body.setParent(stage);
    body.setPosition(200, 200);
    body.playAnimation(StateConsts::Actions::Move, 0, true);
    ResourceThreadPool::getInstance()->runQueued();
    director->tick(0);
    director->tick(0.13f);
    qv::RecordingRenderer sink;
    qv::RenderVisitor().renderFrame({stage}, sink);
    const auto pictures = sink.ofKind(qv::DrawCommand::Kind::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_NE(pictures[0].file.find("model/100101/10010102.png"), std::string::npos);
    EXPECT_EQ(pictures[0].sourceRect.size.width, 64) << "one frame of the sheet";
    EXPECT_EQ(pictures[0].sourceRect.origin.x, 9 * 64) << "facing down, second frame of the walk";
  }
  ResourceThreadPool::getInstance()->setDeterministic(false);
  FrameAnimationCache::getInstance()->removeAllAnimationSets();
  director->purge();
  files->setSearchPaths(saved);
  ConfigManager::setTableRoot({});
  core::Runtime::rebuild();
}

}  // namespace
