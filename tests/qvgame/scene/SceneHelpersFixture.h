// The scene controller's helpers (combat, teleports, ground items, display
// settings) on a small drawn field: the scene model in a map with the main
// player, a scene view that records what it is asked, and a connection to
// the stand-in game server that reads back what leaves the socket.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/net/Network.h"
#include "core/net/ScriptInit.h"
#include "platform/kj/CNetWork.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/scene/SceneAccess.h"
#include "qvgame/scene/SceneViewPort.h"
#include "qvgame/scene/SceneWorldFixture.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"
#include "tools/gameserver/GameServer.h"

// A scene view that records the asks past the movement block as lines
// ("hurt 12", "use 100 12 -"), with the main player's object's state set by
// the test.
struct RecordingSceneView : scene::SceneViewPort {
  void onServerEntityMove(int64_t, double, double, int, int) override {}
  // Every actor exists for this question, whereas the display switches go by `hasObject`.
  bool hasActor(int64_t) const override { return true; }
  void stopActor(int64_t id, int) override { say("stopActor", id); }
  void actorIdle(int64_t) override {}
  void actorMoveToOne(int64_t, int) override {}
  void mainPlayerTryMovePath() override {}
  void stopMainPlayerMove() override { say("stopWalk"); }
  // Derived from `idle`, so a test that sets `idle` changes both answers and they cannot
  // contradict each other.
  bool mainPlayerIsMoving() const override { return !idle; }

  bool hasMainPlayer() const override { return mainPlayer; }
  bool mainPlayerIsIdle() const override { return idle; }
  bool mainPlayerIsAttacking() const override { return attacking; }
  void mainPlayerIdle() override {
    say("idle");
    if (idleAtOnce) idle = true;
    // A queued command runs once the player is idle. With `idleAtOnce` off and `idle` false it
    // stays queued until a later call finds the player idle.
    if (idle && queued) {
      // The slot is emptied before the command runs, so a command that queues another one does not
      // have it wiped afterwards.
      auto c = std::move(queued);
      queued = nullptr;
      c();
    }
  }
  void addMainPlayerCommand(std::function<void()> c, double seconds) override {
    // The delay is noted in tenths of a second, so 0.5 gives "queue 5". Nothing is timed, and
    // there is one slot: a second command replaces the first.
    say("queue", static_cast<int64_t>(seconds * 10));
    queued = std::move(c);
  }
  // Nobody walks here. The arrival callback is kept in `onArrive`, and a test calls it to play the
  // arrival.
  bool playerSnapMapMoveTo(int mapId, double x, double y, std::function<void()> arrive, int radius) override {
    say("walk", mapId, static_cast<int64_t>(x), static_cast<int64_t>(y), radius);
    onArrive = std::move(arrive);
    return true;
  }
  void clearCrossMapMove() override { say("clearCross"); }
  std::optional<int64_t> playerCurSkillId() const override { return curSkill; }
  void playerUseSkill(int64_t skill, int64_t target, std::optional<core::Point> g) override {
    // Just the x of the point is noted, cut to a whole number, with -1 when there is no point.
    say("use", skill, target, g ? static_cast<int64_t>(g->x) : -1);
  }
  void checkDistance(int64_t skill, int64_t target) override { say("range", skill, target); }
  void actorHurt(int64_t id) override { say("hurt", id); }
  // Built by hand because say() turns its arguments into text with std::to_string, which takes
  // numbers and not a name.
  void actorDied(int64_t id, const std::string& killer) override { lines.push_back("died " + std::to_string(id) + " " + killer); }
  void beatback(int64_t id, double x, double y, int dir) override { say("beatback", id, int64_t(x), int64_t(y), dir); }
  void jump(int64_t id, double x, double y, int dir) override { say("jump", id, int64_t(x), int64_t(y), dir); }
  void rush(int64_t id, double x, double y, int dir) override { say("rush", id, int64_t(x), int64_t(y), dir); }
  int64_t mainPlayerTargetId() const override { return target; }
  // Setting and cancelling leave no line, unlike the reset; tests read `target` instead.
  void setMainPlayerTargetId(int64_t id) override { target = id; }
  void resetMainPlayerTargetId() override {
    say("resetTarget");
    target = 0;
  }
  void cancelMainPlayerTargetId(int64_t id) override {
    // Another actor's id leaves the current target alone.
    if (target == id) target = 0;
  }
  void setSelected(int64_t id, bool on) override { say(on ? "select" : "unselect", id); }
  void interactiveFlagChanged(int64_t id) override { say("flag", id); }
  bool setActorShow(int64_t id, scene::ActorShowPart part, bool hide) override {
    // An id the test has not put into `hasObject` is refused and nothing is recorded. Callers that
    // count successful changes depend on this answer.
    if (!hasObject.count(id)) return false;
    // The argument says hide, the map stores shown, hence the negation.
    shown[{id, part}] = !hide;
    return true;
  }
  bool actorBodyShown(int64_t id) const override {
    auto it = shown.find({id, scene::ActorShowPart::Body});
    // A body never switched counts as shown, but an unknown object does not. partShown() differs
    // there: it answers true for unknown ids as well.
    return hasObject.count(id) && (it == shown.end() || it->second);
  }
  void reapplyShowState(int64_t id) override { say("reapply", id); }
  // Keyed by the object's aoi id, not the role id. An object that was never touched has no entry,
  // so a test can tell "left alone" from "set visible".
  void setObjectRootVisible(int64_t aoi, bool on) override { rootVisible[aoi] = on; }
  void setShadowLayersVisible(bool on) override { say("shadows", on ? 1 : 0); }
  void setIsShowEffect(bool on) override { say("effects", on ? 1 : 0); }

  template <class... A>
  void say(const std::string& what, A... args) {
    // Each number is appended after a space: say("walk", 1001, 168, 144, 0) records "walk 1001 168
    // 144 0".
    std::string l = what;
    ((l += " " + std::to_string(args)), ...);
    lines.push_back(l);
  }
  // Matches a whole line, so "hurt 1" is not found in "hurt 12".
  bool said(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
  // Whether the actor's part shows (true when never switched).
  bool partShown(int64_t id, scene::ActorShowPart p) const {
    auto it = shown.find({id, p});
    return it == shown.end() || it->second;
  }

  bool mainPlayer = true, idle = true, idleAtOnce = true, attacking = false;
  int64_t target = 0;
  std::optional<int64_t> curSkill;
  std::function<void()> queued, onArrive;
  std::set<int64_t> hasObject;
  std::map<std::pair<int64_t, scene::ActorShowPart>, bool> shown;
  std::map<int64_t, bool> rootVisible;
  std::vector<std::string> lines;
};

// Joins the model of SceneWorld, the recording view and a real local connection. Nothing runs the
// socket in the background: it advances when pumpUntil() polls it, so a test reads what was sent
// through sent() or sentNames() and never straight from the server.
class SceneHelpers : public SceneWorld {
 protected:
  static constexpr int64_t kMe = 7;

  void SetUp() override {
    SceneWorld::SetUp();
    // All three maps share one drawing, and 1001 alone carries quick_pingbi. The tables and the
    // drawing have to exist before the model enters the map below.
    writeTable("MapData",
               "{ [1001] = { id = 1001, mapdoc = \"field\", type = 1, is_safe = 0, flag = 0, quick_pingbi = 1 },"
               "  [1002] = { id = 1002, mapdoc = \"field\", type = 1, is_safe = 0, flag = 0 },"
               "  [201] = { id = 201, mapdoc = \"field\", type = 2, is_safe = 0, flag = 0 } }");
    writeTable("PortalData", "{}");
    writeTable("RegionData", "{}");
    writeTable("SceneEffectConfig", "{}");
    drawMap("field", {"............", "............", "............", "............", "............",
                      "............", "............", "............"});
    auto& player = game::MainPlayData::instance();
    player.mapId = 1001;
    player.playerId = kMe;
    model->setMainPlayerData(core::Value::table({{"role_id", kMe}, {"name", "阿青"}, {"look", 11}, {"pos_x", 3}, {"pos_y", 3}}));
    // Cells are 48 by 32 pixels and y counts up from the bottom, so cell (3, 3) has its centre at
    // (168, 144). The 8 is the number of rows drawn above and has to follow a change there.
    model->enterScene(1001, 48 * 3.5, 32 * (8 - 3 - 0.5));  // the centre of cell (3, 3)
    // The server starts first because its port is needed for the connection.
    server_.start();
    auto& net = core::Network::instance();
    net.setSocket(&sock_);
    net.init();
    net.connect("127.0.0.1", server_.port());
    // The connection completes while the socket is polled, so the test body starts with a working
    // one or not at all.
    ASSERT_TRUE(pumpUntil([&] { return sock_.getConnected(); }));
  }
  void TearDown() override {
    core::Network::instance().disconnect();
    // Network outlives the fixture but points at its `sock_`, so the pointer is cleared before the
    // member is destroyed.
    core::Network::instance().setSocket(nullptr);
    server_.stop();
    // Global state as well, put back to 0 for the next test.
    game::GameData::instance().netServerId = 0;
    SceneWorld::TearDown();
  }

  core::Point at(int gx, int gy) const { return model->getSceneInfo()->getPixelByGrid(gx, gy); }
  bool pumpUntil(const std::function<bool()>& pred) {
    // The 20 seconds are a limit for a stuck connection; a condition that holds returns at once.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
      sock_.poll();
      if (pred()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One more look, for a condition that came true during the last sleep.
    return pred();
  }
  // The names of every message the server has read, in order.
  std::vector<std::string> sentNames() {
    EXPECT_TRUE(pumpUntil([&] { return server_.framesRead() >= sock_.framesSent(); }));
    std::vector<std::string> out;
    for (const auto& r : server_.received()) out.push_back(r.name);
    return out;
  }
  std::vector<gameserver::Received> sent(const std::string& name) {
    // Waits until the server has read as many frames as the socket has sent. An empty result then
    // means that the message was not sent, not that it is still on its way.
    EXPECT_TRUE(pumpUntil([&] { return server_.framesRead() >= sock_.framesSent(); }));
    return server_.received(name);
  }
  void clearSent() {
    // Without the wait a frame still in transit would arrive after the clearing and show up in the
    // next check.
    pumpUntil([&] { return server_.framesRead() >= sock_.framesSent(); });
    server_.clearReceived();
  }

  // A server message as the network layer hands it over.
  static core::NetMessage message(const std::string& name, std::vector<core::Value> values) {
    const auto& table = core::ScriptInit::instance().server2client();
    const auto id = table.idOf(name);
    // An unknown name fails the test but does not stop it: the message goes on with id 0 and no
    // row.
    EXPECT_TRUE(id.has_value()) << name;
    core::NetMessage m;
    m.id = id.value_or(0);
    m.row = id ? table.row(*id) : nullptr;
    // The values are positional and are not checked against the row, so a test has to give them in
    // the message's own order.
    m.values = std::move(values);
    return m;
  }

  RecordingSceneView view;
  bool viewOn = true;
  // The lambdas look up the view and the model at each call. Helpers built from `access` as
  // members of a test class exist before SetUp() runs, and a change of `viewOn` takes effect at
  // the next call.
  scene::SceneAccess access{.view = [this]() -> scene::SceneViewPort* { return viewOn ? &view : nullptr; },
                            .model = [this] { return model; },
                            .mainPlayerId = [] { return kMe; }};
  gameserver::GameServer server_;
  KJ::CNetWork sock_;
};
