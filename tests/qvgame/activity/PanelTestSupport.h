// What the instance-panel tests share: the game booted with its production
// wiring and the controllers a test names, the map values and map changes
// handed to the instance controller as the server would send them, and the
// texts of the shown panel.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/ClientWiring.h"
#include "app/GameMode.h"
#include "core/UI.h"
#include "core/net/NetMessage.h"
#include "core/net/ScriptInit.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "support/HeadlessHost.h"

namespace panelsupport {

inline core::Value ints(std::initializer_list<int64_t> v) {
  core::Value a = core::Value::array();
  for (int64_t n : v) a.push(core::Value(n));
  return a;
}

// A server message of that name with its values in order.
inline core::NetMessage message(const std::string& name, std::vector<core::Value> values) {
  const auto& table = core::ScriptInit::instance().server2client();
  core::NetMessage m;
  m.id = table.idOf(name).value_or(0);
  m.row = table.row(m.id);
  m.values = std::move(values);
  return m;
}

class InstancePanelTest : public testhost::HeadlessTest {
 protected:
  // The game with the controllers of these modules, for a level-80 player.
  void boot(std::initializer_list<int> modules) {
    game = core::create<GameMode>();
    game->init();
    wiring::installProductionWiring(*game);
    for (int id : modules) game->initController(id);
    game::MainPlayData::instance().setAttr("level", core::Value(80));
  }
  void closeAll(std::initializer_list<const char*> views) {
    for (const char* v : views) core::UI::instance().close(v);
    host.tick(0.1);
  }
  static game::fubenController* fb() { return game::fubenController::instance(); }
  void mapParam(int64_t map, core::Value types, core::Value values) {
    fb()->map_param(message("map_param", {core::Value(map), std::move(types), std::move(values), ints({}),
                                          core::Value::array()}));
  }
  void enter(int64_t map) {
    fb()->onMapChange(core::Value::table({{"mapId", core::Value(map)}}));
    host.tick(0.05);
  }
  std::string text(const std::string& path) { return host.find(path)->getText(); }
  static int64_t now() { return static_cast<int64_t>(game::GameData::instance().getServerTime()); }
  std::shared_ptr<GameMode> game;
};

}  // namespace panelsupport
