// One frame of a busy map, 1,000 actors each entering, moving one cell and
// leaving: through the scene model (value objects, registries, announcements,
// the grid and the map's blocks) against a bare loop that keeps a plain record
// per actor and calls the grid with the same positions.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unordered_map>
#include <vector>

#include <unistd.h>

#include "app/KernelHooks.h"
#include "core/base/Runtime.h"
#include "core/managers/AoiManager.h"
#include "core/managers/ConfigManager.h"
#include "core/managers/ModelManager.h"
#include "core/managers/ResManager.h"
#include "core/managers/TimerManager.h"
#include "platform/engine/FileUtils.h"
#include "platform/native/AoiGridManager.h"
#include "platform/native/MapData.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/vo/ObjectVo.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"
#include "run_folder.h"

namespace {

constexpr int kActors = 1000;
constexpr int kCells = 200;
constexpr double kCellW = 48, kCellH = 32;

// A 200 x 200-cell open map (players block their cell) served from a
// temporary folder, and the scene's model entered into it.
struct SceneBench {
  std::filesystem::path dir;
  // Read before setTableRoot replaces it, so the destructor can put the earlier root back.
  std::filesystem::path oldRoot;
  SceneModel* model = nullptr;
  std::vector<core::Value> records;
  // Pixel positions of each actor's start cell and of the cell one column to its right. Entry i
  // belongs to records[i] and to the actor with id 100000 + i.
  std::vector<std::pair<double, double>> from, to;

  SceneBench() {
    dir = bench::runSubfolder("scene");
    std::filesystem::create_directories(dir / "config" / "map");
    // The shipped tables, with the bench map in place of the shipped maps.
    for (const auto& e : std::filesystem::directory_iterator(std::string(CLIENT_RES_DIR) + "/config"))
      if (e.is_regular_file()) std::filesystem::copy_file(e.path(), dir / e.path().filename());
    std::string mask = "{";
    for (int r = 0; r < kCells; ++r) {
      mask += "{";
      for (int c = 0; c < kCells; ++c) mask += "1,";
      mask += "},";
    }
    mask += "}";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything reads the tables.
    std::ofstream(dir / "config" / "map" / "bench.txt")
        << "{ mapWidth = " << kCells << ", mapHeight = " << kCells << ", tileWidth = 48, tileHeight = 32, maskData = "
        << mask << " }";
    std::ofstream(dir / "MapData.txt") << "{ [9001] = { id = 9001, mapdoc = \"bench\", type = 1, flag = 2 } }";
    oldRoot = ConfigManager::tableRoot();
    core::Runtime::rebuild();
    // The game's implementations of the kernel's interfaces (the model maker
    // among them), as the entry installs them.
    entry::installKernelHooks();
    ConfigManager::setTableRoot(dir);
    engine::FileUtils::getInstance()->addSearchPath(dir.string(), true);
    // Registered under the name that row 9001 gives as mapdoc, with the size and all-ones mask of
    // bench.txt: 200 * 200 = 40,000 bytes, one per cell.
    auto grid = std::make_shared<cc::MapData>(kCells, kCells, int(kCellW), int(kCellH),
                                              std::vector<uint8_t>(size_t(kCells) * kCells, 1));
    cc::MapDataManager::getInstance().addMapData("bench", grid);
    ResManager::reset();
    game::ModuleDefine::instance().setRow(game::ModuleId::Scene,
                                          {.dic = "scene", .ctrl = "SceneController", .model = "SceneModel", .subCtrls = {}, .protocol = {}, .isInit = false});
    core::ModelManager::instance().createModel(game::ModuleId::Scene);
    model = SceneModel::current();
    model->enterScene(9001, 0, 0);
    auto info = model->getSceneInfo();
    for (int i = 0; i < kActors; ++i) {
      // The modulus for gx is 199, not 200, so gx + 1 is at most 199 and the move stays on the
      // map. Actor 6 starts at (222 % 199, 66) = (23, 66) and moves to (24, 66). A pair repeats
      // only after 199 * 200 actors, so the 1,000 start cells all differ.
      const int gx = (i * 37) % (kCells - 1), gy = (i * 11) % kCells;
      records.push_back(core::Value::table(
          {{"role_id", 100000 + i}, {"name", "p"}, {"look", 11}, {"pos_x", gx}, {"pos_y", gy}}));
      const core::Point a = info->getPixelByGrid(gx, gy), b = info->getPixelByGrid(gx + 1, gy);
      from.push_back({a.x, a.y});
      to.push_back({b.x, b.y});
    }
  }
  ~SceneBench() {
    // The model is held by raw pointer, so it is reset before the runtime is rebuilt. The folder
    // goes last, once the table root no longer points into it.
    model->reset();
    cc::MapDataManager::getInstance().removeMapData("bench");
    ResManager::reset();
    core::Runtime::rebuild();
    ConfigManager::setTableRoot(oldRoot);
    std::filesystem::remove_all(dir);
  }
};

void SceneFrame_ours(benchmark::State& state) {
  SceneBench b;
  for (auto _ : state) {
    for (const core::Value& r : b.records) b.model->addPlayer(r);
    // A pass of its own, so every actor moves while all 1,000 are in the scene.
    for (int i = 0; i < kActors; ++i) b.model->getActor(100000 + i)->setBlock(b.to[i].first, b.to[i].second);
    b.model->update(1.0 / 60);
    // Takes every id out again, so the next iteration can add the same records.
    for (int i = 0; i < kActors; ++i) b.model->removeEntity(100000 + i);
  }
  // Counts actors, not calls: one item is an actor's whole entry, move and removal.
  state.SetItemsProcessed(int64_t(state.iterations()) * kActors);
}

void SceneFrame_bare(benchmark::State& state) {
  // Built here too, for the same map and pixel positions; the timed loop leaves its model alone.
  SceneBench b;
  struct Plain {
    cc::AoiId aoi;
    double x, y;
  };
  std::unordered_map<int64_t, Plain> actors;
  auto& grid = *cc::AoiGridManager::getInstance();
  const double volume = ObjectConsts::PlayerVolume * 16;
  for (auto _ : state) {
    for (int i = 0; i < kActors; ++i) {
      Plain p{grid.addObj(b.from[i].first, b.from[i].second, ObjectConsts::ObjectType::Player), b.from[i].first,
              b.from[i].second};
      grid.setObjVolume(p.aoi, volume);
      // emplace keeps an existing entry, so this relies on the last pass of the previous iteration
      // having erased every id.
      actors.emplace(100000 + i, p);
    }
    for (int i = 0; i < kActors; ++i) {
      Plain& p = actors.at(100000 + i);
      p.x = b.to[i].first;
      p.y = b.to[i].second;
      grid.updateObj(p.aoi, p.x, p.y);
    }
    for (int i = 0; i < kActors; ++i) {
      auto it = actors.find(100000 + i);
      // The grid handle lives in the map entry, so it is used before the erase.
      grid.removeObj(it->second.aoi);
      actors.erase(it);
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kActors);
}

}  // namespace

BENCHMARK(SceneFrame_ours)->Name("SceneFrame:ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(SceneFrame_bare)->Name("SceneFrame:bare_loop")->Unit(benchmark::kMicrosecond);
