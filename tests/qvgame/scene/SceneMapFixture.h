// A scene map drawn in ASCII (see mapconv::compileAsciiMap): one helper makes
// both the layout record and the path grid, and the map information over them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "qvgame/scene/model/vo/SceneInfoVo.h"
#include "tools/mapconv/MapFiles.h"

struct SceneMapFixture {
  mapconv::CompiledMap map;
  std::shared_ptr<SceneInfoVo> info;

  explicit SceneMapFixture(const std::vector<std::string>& rows, core::Value jumpCross = core::Value(),
                           int64_t flag = 0, int tileWidth = 48, int tileHeight = 32) {
    map = mapconv::compileAsciiMap(rows, tileWidth, tileHeight, jumpCross);
    core::Value scene = core::Value::table({{"id", 1001}, {"mapdoc", "t1"}, {"type", 1}, {"is_safe", 0},
                                            {"flag", flag}, {"client_flag", 0}});
    info = std::make_shared<SceneInfoVo>(1001, scene, core::Value(), map.layout, map.grid.get());
  }
  // Pixel centre of a cell.
  core::Point at(int gx, int gy) const { return info->getPixelByGrid(gx, gy); }
};

// A jump crossing between two cells' centres, as the layout record holds it.
inline core::Value crossing(const SceneMapFixture& f, int gx1, int gy1, int gx2, int gy2) {
  core::Point a = f.info->getPixelByGrid(gx1, gy1), b = f.info->getPixelByGrid(gx2, gy2);
  return core::Value::table({{"x1", a.x}, {"y1", a.y}, {"x2", b.x}, {"y2", b.y}});
}
