// A scene world for model tests: data tables in a fresh folder, fixture maps
// drawn in ASCII (their layout record written where the map loader reads it,
// their path grid installed in the map-data manager), the scene's model made
// by the model manager, and the frame scheduler stepped by hand.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/managers/AoiManager.h"
#include "core/managers/ModelManager.h"
#include "core/managers/ResManager.h"
#include "core/managers/TimerManager.h"
#include "platform/base/Log.h"
#include "platform/engine/FileUtils.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/drop/DropController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/vo/DropVo.h"
#include "qvgame/scene/model/vo/ObjectVo.h"
#include "support/CapturedLog.h"
#include "tests/core/managers/TableFixture.h"
#include "tools/mapconv/MapFiles.h"

// Table text of a value (the brace literal of the data tables).
inline std::string tableText(const core::Value& v) {
  if (v.isString()) return "\"" + v.asString() + "\"";
  if (!v.isTable()) return v.toText();
  std::string out = "{";
  auto t = v.asTable();
  for (const core::Key& k : t->sortedKeys()) {
    out += k.isInt() ? "[" + std::to_string(k.asInt()) + "] = " : k.asString() + " = ";
    out += tableText(t->get(k)) + ", ";
  }
  return out + "}";
}

class SceneWorld : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    resDir_ = dir_ / "res";
    std::filesystem::create_directories(resDir_ / "config" / "map");
    engine::FileUtils::getInstance()->addSearchPath(resDir_.string(), true);
    ResManager::reset();
    AoiManager::finailize();
    DropVo::clear();
    game::ModuleDefine::instance().setRow(game::ModuleId::Scene,
                                          {.dic = "scene", .ctrl = "SceneController", .model = "SceneModel", .subCtrls = {}, .protocol = {}, .isInit = false});
    core::ModelManager::instance().createModel(game::ModuleId::Scene);
    model = SceneModel::current();
  }
  void TearDown() override {
    game::DropController::clearSceneDrop();
    if (model) model->reset();
    AoiManager::finailize();
    ObjectVo::destroyEntityHook() = nullptr;
    for (const auto& doc : docs_) cc::MapDataManager::getInstance().removeMapData(doc);
    ResManager::reset();
    auto* files = engine::FileUtils::getInstance();
    std::vector<std::string> paths;
    for (const auto& p : files->getSearchPaths())
      if (p.find(resDir_.string()) == std::string::npos) paths.push_back(p);
    files->setSearchPaths(paths);
    DropVo::clear();
    TableFixture::TearDown();
  }

  // A map resource drawn in ASCII under `mapdoc`.
  void drawMap(const std::string& mapdoc, const std::vector<std::string>& rows) {
    mapconv::CompiledMap m = mapconv::compileAsciiMap(rows, 48, 32);
    std::ofstream(resDir_ / "config" / "map" / (mapdoc + ".txt")) << tableText(m.layout);
    cc::MapDataManager::getInstance().addMapData(mapdoc, m.grid);
    docs_.push_back(mapdoc);
  }

  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) core::TimerManager::instance().update(1.0 / 60);
  }
  bool logged(const std::string& part) const { return log.contains(part); }

  SceneModel* model = nullptr;
  CapturedLog log;  // lines written while the test runs, the stand-in server's included

 private:
  std::filesystem::path resDir_;
  std::vector<std::string> docs_;
};
