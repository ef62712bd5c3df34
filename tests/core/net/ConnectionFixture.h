// The client's connection layer and shared player state against the stand-in
// game server on loopback, on virtual time: the test steps the injected
// clocks and the frame scheduler; network round trips are waited for with
// bounded real-time pumping.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <cstdio>
#include <thread>

#include <unistd.h>

#include "core/base/Runtime.h"
#include "core/managers/TimerManager.h"
#include "core/net/Network.h"
#include "platform/base/Clock.h"
#include "platform/engine/UserDefault.h"
#include "platform/kj/CNetWork.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/login/LoginController.h"
#include "qvgame/main/MainController.h"
#include "qvgame/tip/TipController.h"
#include "support/LoopbackIdle.h"
#include "tools/gameserver/GameServer.h"

namespace nettest {

using core::Value;

// Stands in for the scene and login-road controllers: enters the world on
// user_info and re-selects the role when a role list arrives.
struct WorldStandIn : core::SocketListener {
  int userInfos = 0;
  int enterMaps = 0;
  int roleLists = 0;
  WorldStandIn() {
    bindSocketHandler("user_info", [this](const core::NetMessage& m) {
      ++userInfos;
      auto& mp = game::MainPlayData::instance();
      mp.parseServerData(m);
      mp.isInScene = true;
      game::LoginController::instance().setState(1);
      game::GlobalController::instance().startHeartBeat();
    });
    bindSocketHandler("enter_map", [this](const core::NetMessage& m) {
      ++enterMaps;
      auto& mp = game::MainPlayData::instance();
      mp.mapId = m.get("map_template_id").asInt();
      mp.autoLogin = false;
    });
    bindSocketHandler("login_roles", [this](const core::NetMessage& m) {
      ++roleLists;
      auto ids = m.get("role_ids");
      if (ids.size() == 0) return;
      int64_t pick = ids[1].asInt();
      int64_t last = game::MainPlayData::instance().playerId;
      for (size_t i = 1; i <= ids.size(); ++i) {
        if (ids[static_cast<int64_t>(i)].asInt() == last) pick = last;
      }
      core::Network::instance().sendMsg("select_role", {Value(static_cast<long long>(pick))});
    });
  }
};

class ConnectionFixture : public ::testing::Test {
 protected:
  std::shared_ptr<platform::ManualClocks> clocks = std::make_shared<platform::ManualClocks>();
  gameserver::GameServer home;
  gameserver::GameServer cross{crossOptions()};
  std::unique_ptr<KJ::CNetWork> sock;
  std::unique_ptr<WorldStandIn> world;
  int64_t roleId = 0;
  std::string storePath, oldStorePath;

  static gameserver::GameServer::Options crossOptions() {
    gameserver::GameServer::Options o;
    o.serverId = 10001;
    return o;
  }

  void SetUp() override {
    platform::setClocks(clocks);
    core::Runtime::rebuild();
    oldStorePath = engine::UserDefault::getInstance()->getFilePath();
    storePath = ::testing::TempDir() + "net_defaults_" + std::to_string(::getpid()) + ".json";
    engine::UserDefault::getInstance()->setFilePath(storePath);
    home.start();
    cross.start();
    home.linkCross(cross);
    syncServerClocks();
    home.addRole("alice", {0, "阿丽", 21, 50, 0});
    roleId = home.roles("alice")[0].id;
    sock = std::make_unique<KJ::CNetWork>();
    auto& net = core::Network::instance();
    net.setSocket(sock.get());
    net.init();
    auto& login = game::LoginController::instance();
    login.systemMsgRow = [](int64_t) { return Value(); };
    login.rumorRow = [](int64_t) { return Value(); };
    login.init();
    game::GlobalController::instance().init();
    world = std::make_unique<WorldStandIn>();
    game::GlobalController::registerOwnedMessages(world.get(), "SceneController");
    net.registerCtrlSocketLister(world.get(), *home.server2client().idOf("login_roles"));
    auto& gd = game::GameData::instance();
    gd.account = "alice";
    gd.curServerId = 1;
    gd.serverInfo = Value::table({{"ip", Value("127.0.0.1")}, {"port", Value(home.port())}});
  }

  void TearDown() override {
    core::Runtime::rebuild();
    sock.reset();
    home.stop();
    cross.stop();
    platform::setClocks(nullptr);
    engine::UserDefault::getInstance()->setFilePath(oldStorePath);
    std::remove(storePath.c_str());
  }

  void syncServerClocks() {
    home.setClockMillis(clocks->wallMillis());
    cross.setClockMillis(clocks->wallMillis());
  }

  // Hands out socket events until both ends of the loopback links are idle
  // (every byte written has been read and handled, see loopbackBusy) and
  // nothing more arrived for `quietSeconds`. Waiting for idle links is
  // bounded generously (a loaded machine only slows it); `maxSeconds` bounds
  // the quiet spell's wait for the servers' own clock-driven pushes.
  void settle(double quietSeconds = 0.02, double maxSeconds = 3) {
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    const auto giveUp = start + std::chrono::seconds(30);
    auto lastEvent = start;
    for (;;) {
      const std::string waiting = testhost::loopbackBusy(sock->traffic(), {&home, &cross});
      if (!waiting.empty()) {
        if (clock::now() > giveUp) {
          ADD_FAILURE() << "the network never settled: gave up waiting for " << waiting;
          return;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        continue;
      }
      if (sock->poll() > 0) {
        lastEvent = clock::now();
        continue;  // what the handlers sent settles too
      }
      const auto now = clock::now();
      if (now - lastEvent >= std::chrono::duration<double>(quietSeconds) ||
          now - start >= std::chrono::duration<double>(maxSeconds))
        return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  bool pumpUntil(const std::function<bool()>& pred, double seconds = 5) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      sock->poll();
      if (pred()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return pred();
  }

  // One frame of dt seconds of virtual time, then the network settles.
  // The servers' worlds run for the frame's time on their new clock whatever
  // their own timers managed meanwhile, so a busy machine changes nothing.
  void frame(double dt) {
    clocks->advance(dt);
    const int64_t ms = static_cast<int64_t>(dt * 1000 + 0.5);
    for (gameserver::GameServer* s : {&home, &cross}) {
      s->setClockMillis(clocks->wallMillis() - ms);
      s->step(ms);
    }
    core::TimerManager::instance().update(dt);
    settle();
  }
  void run(double seconds, double dt = 0.5) {
    for (double t = 0; t < seconds - 1e-9; t += dt) frame(dt);
  }

  // Connects, authenticates and enters the world with alice's role.
  void enterWorld() {
    game::MainController::instance().reqConnect();
    ASSERT_TRUE(pumpUntil([&] { return world->enterMaps > 0; })) << "never entered the world";
    settle();
    ASSERT_NE(game::GlobalController::instance().getIsHeart(), core::kNoTimer);
  }


  std::vector<double> beatTimes(gameserver::GameServer& s, int64_t value = 20) {
    std::vector<double> out;
    for (const auto& r : s.received("heart_beat")) {
      if (r.args[0].asInt() == value) out.push_back(r.at);
    }
    return out;
  }
};

}  // namespace nettest
