// One frame in a crowded field: 500 entering-view messages (players,
// monsters and NPCs) decoded and handled by the scene controller (value
// objects, registries, the grid and the announcements), against decoding
// the same frames only, and beside a bare loop that decodes them and keeps
// a plain record and a grid entry per actor.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/KernelHooks.h"
#include "core/base/Runtime.h"
#include "core/managers/TimerManager.h"
#include "core/net/Codec.h"
#include "core/net/ProtoTable.h"
#include "platform/native/AoiGridManager.h"
#include "core/utils/WebUtil.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/native/SerialBuf.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"

#include <unordered_map>

namespace {

constexpr int kMessages = 500;

struct WorldBench {
  core::ProtoTable c2s = *core::ProtoTable::load(std::string(CLIENT_RES_DIR) + "/proto/Client2Server");
  core::ProtoTable s2c = *core::ProtoTable::load(std::string(CLIENT_RES_DIR) + "/proto/Server2Client");
  core::Codec client{&c2s, &s2c};
  core::Codec server{&s2c, &c2s, "Server2ClientPrtl", "Client2ServerPrtl"};
  std::vector<std::string> payloads;
  std::shared_ptr<game::SceneController> ctrl;
  // The handler of each message id, bound once as the connection binds them.
  std::map<int64_t, const core::SocketListener::Handler*> handlers;
  // The grid's kind of each message id.
  std::map<int64_t, uint32_t> kinds;

  WorldBench() {
    core::Runtime::rebuild();
    // The game's implementations of the kernel's interfaces, as the entry installs them.
    entry::installKernelHooks();
    engine::FileUtils::getInstance()->addSearchPath(CLIENT_RES_DIR, true);
    core::WebUtil::hooks().isWin32 = [] { return true; };
    ctrl = core::create<game::SceneController>(game::ModuleId::Scene);
    ctrl->init();
    using V = core::Value;
    auto L = [](int64_t v) { return V(static_cast<long long>(v)); };
    // The field 102 is 60 x 40 cells; every actor stands on its own cell.
    for (int i = 0; i < kMessages; ++i) {
      const int64_t id = 800000 + i, x = 2 + i % 56, y = 2 + (i / 56) % 36;
      std::vector<V> args;
      std::string name;
      if (i % 10 < 4) {
        name = "role_info";
        args = {L(id), V("路人" + std::to_string(i)), L(21), L(x), L(y), L(i % 8), L(0), V("")};
      } else if (i % 10 < 9) {
        name = "monster_info";
        args = {L(id), L(1020101 + i % 3), L(x), L(y), L(i % 8)};
      } else {
        name = "npc_info";
        args = {L(id), L(10201), L(x), L(y), L(0)};
      }
      cc::SendSerialBuf b;
      server.encode(b, *s2c.idOf(name), args);
      payloads.push_back(std::string(b.frame().substr(cc::kFrameHeaderBytes)));
      handlers[*s2c.idOf(name)] = ctrl->socketHandler(name);
      kinds[*s2c.idOf(name)] = name == "role_info"      ? ObjectConsts::ObjectType::Player
                               : name == "monster_info" ? ObjectConsts::ObjectType::Monster
                                                        : ObjectConsts::ObjectType::Npc;
    }
    game::MainPlayData::instance().playerId = 7;
    enterField();
    engine::Director::getInstance()->tick(1.0f / 60);
  }
  void enterField() {
    ctrl->onBackLogin();
    ctrl->model()->setMainPlayerData(core::Value::table({{"role_id", 7}, {"name", "阿青"}, {"look", 11}, {"pos_x", 3}, {"pos_y", 5}}));
    core::NetMessage m;
    m.id = *s2c.idOf("enter_map");
    m.row = s2c.row(m.id);
    m.values = {core::Value(5001LL), core::Value(3LL), core::Value(5LL), core::Value(102LL)};
    (*ctrl->socketHandler("enter_map"))(m);
  }
};

WorldBench& bench() {
  static WorldBench b;
  return b;
}

void WorldAppear_decoded(benchmark::State& state) {
  WorldBench& b = bench();
  for (auto _ : state) {
    for (const std::string& p : b.payloads) {
      auto buf = cc::RecvSerialBuf::over(p);
      auto m = b.client.decode(buf, [](int64_t) { return true; });
      benchmark::DoNotOptimize(m);
    }
  }
}
BENCHMARK(WorldAppear_decoded)->Name("WorldAppear:reference")->Unit(benchmark::kMicrosecond);

void WorldAppear_handled(benchmark::State& state) {
  WorldBench& b = bench();
  for (auto _ : state) {
    for (const std::string& p : b.payloads) {
      auto buf = cc::RecvSerialBuf::over(p);
      core::NetMessage m = b.client.decode(buf, [](int64_t) { return true; });
      if (const auto* h = b.handlers[m.id]) (*h)(m);
    }
    // On a loaded machine the messages may outlast a frame's share for the
    // world's messages: the rest wait for later frames, as in the client, and
    // those frames are part of the work of making every actor.
    for (int frame = 0; b.ctrl->worldMessagesWaiting() > 0 && frame < 10000; ++frame) {
      engine::Director::getInstance()->tick(1.0f / 60);
      core::TimerManager::instance().update(1.0 / 60);
    }
    state.PauseTiming();
    const bool allMade = b.ctrl->model()->getAllEntity().size() >= kMessages;
    b.enterField();
    // The next iteration is the next frame, with a frame's share for the
    // world's messages of its own.
    engine::Director::getInstance()->tick(1.0f / 60);
    if (!allMade) {
      state.SkipWithError("not every actor was made");
      break;
    }
    state.ResumeTiming();
  }
}
BENCHMARK(WorldAppear_handled)->Name("WorldAppear:ours")->Unit(benchmark::kMicrosecond);

// The least any client does with the same frames: each decoded, its actor
// kept as a plain record by id and put in the map's grid at its cell. It
// shows how much of ours is the bookkeeping every client pays.
void WorldAppear_bare(benchmark::State& state) {
  WorldBench& b = bench();
  struct Plain {
    cc::AoiId aoi;
    double x, y;
  };
  std::unordered_map<int64_t, Plain> actors;
  auto& grid = *cc::AoiGridManager::getInstance();
  const std::shared_ptr<SceneInfoVo> info = b.ctrl->model()->getSceneInfo();
  if (!info) {
    state.SkipWithError("no map entered");
    return;
  }
  for (auto _ : state) {
    for (const std::string& p : b.payloads) {
      auto buf = cc::RecvSerialBuf::over(p);
      core::NetMessage m = b.client.decode(buf, [](int64_t) { return true; });
      const uint32_t kind = b.kinds[m.id];
      // A player's cell follows its name; the others' follows their type.
      const size_t at = kind == ObjectConsts::ObjectType::Player ? 3 : 2;
      const core::Point px = info->getPixelByGrid(int(m.values[at].asInt()), int(m.values[at + 1].asInt()));
      const cc::AoiId aoi = grid.addObj(px.x, px.y, kind, ObjectConsts::PlayerVolume * 16);
      actors.emplace(m.values[0].asInt(), Plain{aoi, px.x, px.y});
    }
    state.PauseTiming();
    for (const auto& [id, p] : actors) grid.removeObj(p.aoi);
    actors.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(WorldAppear_bare)->Name("WorldAppear:bare_loop")->Unit(benchmark::kMicrosecond);

}  // namespace
