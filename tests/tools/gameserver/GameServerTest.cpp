// The stand-in game server's answers, driven through the client's socket and codec.
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/World.h"
#include "tools/gameserver/ShortCuts.h"
#include "tools/gameserver/Tasks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <chrono>
#include <thread>

#include "core/net/ScriptInit.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/scene/MoveKey.h"
#include "platform/kj/CNetWork.h"
#include "platform/native/SerialBuf.h"
#include "support/Descriptors.h"
#include "support/Probe.h"

using core::Value;
using gameserver::GameServer;

namespace {

using nettest::Probe;
Value L(long long v) { return Value(v); }

std::vector<Value> auth(const std::string& account) {
  return {Value("049"), Value(account), Value("1767225600"), Value("1"), Value("t"), L(1), Value("1")};
}

}  // namespace

TEST(GameServer, ATakenPortIsRefusedWithItsNumberAndReason) {
  GameServer first;
  const uint16_t port = first.start();
  GameServer second;
  std::string refused;
  try {
    second.start(port);
  } catch (const std::exception& e) {
    refused = e.what();
  }
  EXPECT_NE(refused.find("port " + std::to_string(port)), std::string::npos) << refused;
  EXPECT_NE(refused.find("in use"), std::string::npos) << refused;
  EXPECT_NE(second.start(), 0) << "a failed start leaves the server free to start elsewhere";
}

TEST(GameServer, LoginRoadFromAuthToTheWorld) {
  GameServer server;
  server.start();
  server.setClockMillis(1'767'225'600'000);
  server.addRole("alice", {0, "老兵", 21, 80, 0});
  Probe p;
  p.connect(server);
  p.send("auth", auth("alice"));
  auto roles = p.await("login_roles");
  ASSERT_EQ(roles.get("names").size(), 1u);
  EXPECT_EQ(roles.get("names")[1].asString(), "老兵");
  int64_t oldId = roles.get("role_ids")[1].asInt();
  EXPECT_GT(oldId, int64_t{1} << 32);  // role ids need 64 bits

  p.send("create_role", {Value("新人"), L(42), Value("")});
  auto created = p.await("create_role");
  int64_t newId = created.get("role_id").asInt();
  EXPECT_NE(newId, oldId);
  EXPECT_EQ(created.get("look").asInt(), 42);
  p.send("delete_role", {L(oldId)});
  EXPECT_EQ(p.await("delete_role").get("role_id").asInt(), oldId);
  EXPECT_EQ(server.roles("alice").size(), 1u);

  p.send("select_role", {L(newId)});
  auto date = p.await("server_date");
  EXPECT_EQ(date.get("server_time").asInt(), 1'767'225'600'000);
  EXPECT_EQ(p.await("user_info").get("role_id").asInt(), newId);
  EXPECT_EQ(p.await("enter_map").get("map_id").asInt(), 1001);
  // The world follows the entry: the town's NPCs.
  std::vector<std::string> names = p.names();
  ASSERT_GE(names.size(), 6u);
  names.resize(6);
  EXPECT_EQ(names, (std::vector<std::string>{"login_roles", "create_role", "delete_role", "server_date",
                                             "user_info", "enter_map"}));
  auto rec = server.received();
  ASSERT_EQ(rec.size(), 4u);
  EXPECT_EQ(rec[0].name, "auth");
  EXPECT_DOUBLE_EQ(rec[0].at, 1'767'225'600.0);
}

// A fourth role is refused as the roles being full, before its name is judged.
TEST(GameServer, AnAccountHoldsThreeRoles) {
  GameServer server;
  server.start();
  for (const char* name : {"甲", "乙", "丙"}) server.addRole("full", {0, name, 21, 1, 0});
  Probe p;
  p.connect(server);
  p.send("auth", auth("full"));
  p.await("login_roles");
  p.send("create_role", {Value("一二三四五六七八"), L(42), Value("")});
  EXPECT_EQ(p.await("system_msg").get("id").asInt(), gameserver::refusalText(gameserver::Refusal::RolesFull));
  EXPECT_EQ(server.roles("full").size(), 3u);
}

TEST(GameServer, SelectRoleQueuesOnTheServerClock) {
  GameServer server;
  server.start();
  server.setClockMillis(1'000'000);
  server.setQueueSeconds(5);
  server.addRole("bob", {0, "b", 11, 1, 0});
  Probe p;
  p.connect(server);
  p.send("auth", auth("bob"));
  int64_t id = p.await("login_roles").get("role_ids")[1].asInt();
  p.send("select_role", {L(id)});
  auto wait = p.await("select_role_wait_time");
  EXPECT_EQ(wait.get("roleid").asInt(), id);
  EXPECT_EQ(wait.get("timeout").asInt(), 5);
  server.setClockMillis(1'003'000);
  p.send("select_role", {L(id)});
  EXPECT_EQ(p.await("select_role_wait_time", 2).get("timeout").asInt(), 2);
  server.setClockMillis(1'005'000);
  p.send("select_role", {L(id)});
  EXPECT_EQ(p.await("user_info").get("role_id").asInt(), id);
}

TEST(GameServer, ModuleAndSystemRecordsAndHeartbeat) {
  GameServer server;
  server.start();
  server.addRole("c", {0, "c", 11, 1, 0});
  server.setSystemData(5018, {{{0, 3}, {1, 77}}, {{0, "龙城"}}});
  Probe p;
  p.connect(server);
  p.send("auth", auth("c"));
  int64_t id = p.await("login_roles").get("role_ids")[1].asInt();
  p.send("select_role", {L(id)});
  p.await("enter_map");
  // The client settings come with the world, empty before the first write.
  auto settings = p.await("module_info");
  EXPECT_EQ(settings.get("type").asInt(), GameConsts::MODULE_TYPE::MODULE_TYPE_C_DEFINE_SET);
  EXPECT_EQ(settings.get("data_keys").size(), 0u);
  p.send("set_module_data", {L(188), Value::array({L(0), L(11)}), Value::array({L(20260101), L(600)}),
                             Value::array(), Value::array()});
  auto mod = p.await("module_info", 2);
  EXPECT_EQ(mod.get("role_id").asInt(), id);
  EXPECT_EQ(mod.get("data_keys").size(), 2u);
  EXPECT_EQ(mod.get("datas")[2].asInt(), 600);
  p.send("query_module_info", {L(188)});
  EXPECT_EQ(p.await("module_info", 3).get("datas")[1].asInt(), 20260101);
  p.send("query_systemdata", {L(5018)});
  auto sys = p.await("systemdata_info");
  EXPECT_EQ(sys.get("datas")[2].asInt(), 77);
  EXPECT_EQ(sys.get("strs")[1].asString(), "龙城");
  server.setClockMillis(42);
  p.send("heart_beat", {L(20)});
  EXPECT_EQ(p.await("heart_beat").get("time").asInt(), 42);
}

TEST(GameServer, CrossServerTicketThereAndBack) {
  GameServer home;
  GameServer::Options o;
  o.serverId = 10001;
  GameServer cross(o);
  home.start();
  cross.start();
  home.linkCross(cross);
  home.addRole("d", {0, "d", 11, 1, 0});
  Probe p;
  p.connect(home);
  p.send("auth", auth("d"));
  int64_t id = p.await("login_roles").get("role_ids")[1].asInt();
  p.send("select_role", {L(id)});
  p.await("enter_map");
  p.send("enter_cross_server", {L(101)});
  auto sw = p.await("switch_server");
  EXPECT_EQ(sw.get("port").asInt(), cross.port());
  EXPECT_EQ(sw.get("role_id").asInt(), id);
  auto ticket = [&](const core::NetMessage& m) {
    return std::vector<Value>{Value("d"), m.get("time"), m.get("flag"), m.get("server_id"), m.get("role_id"),
                              m.get("cross_args")};
  };
  p.connect(cross);
  p.send("switch_server", ticket(sw));
  EXPECT_EQ(p.await("server_date", 2).get("server_id").asInt(), 10001);
  // A ticket is good once.
  Probe other;
  other.connect(cross);
  other.send("switch_server", ticket(sw));
  EXPECT_EQ(other.await("system_failed").get("error_no").asInt(), 3);

  p.send("leave_cross_server", {});
  auto back = p.await("switch_server", 2);
  EXPECT_EQ(back.get("port").asInt(), home.port());
  p.connect(home);
  p.send("switch_server", ticket(back));
  EXPECT_EQ(p.await("server_date", 3).get("server_id").asInt(), 1);
}

TEST(GameServer, SilentServerRecordsButAnswersNothing) {
  GameServer server;
  server.start();
  Probe p;
  p.connect(server);
  server.setSilent(true);
  p.send("heart_beat", {L(20)});
  ASSERT_TRUE(server.waitUntil([&] { return server.count("heart_beat") == 1; }));
  p.pumpUntil([] { return false; }, 0.1);
  EXPECT_TRUE(p.got.empty());
  EXPECT_EQ(server.connections(), 1);
}

// One client sending forged and hurried steps is pushed back on its own
// connection; another client on the same server walks on, keyed by its own
// login, and every answer names the cell the server holds.
TEST(GameServer, AMisbehavingWalkerIsPushedBackWhileAnotherWalksOn) {
  GameServer::Options o;
  o.moveKey = 4242;
  GameServer server(o);
  server.start();
  server.setClockMillis(1'767'225'600'000);
  server.addRole("bad", {0, "坏", 11, 1, 0});
  server.addRole("good", {0, "好", 11, 1, 0});
  Probe bad, good;
  int64_t ids[2] = {0, 0};
  int i = 0;
  for (auto [probe, account] : {std::pair<Probe*, const char*>{&bad, "bad"}, {&good, "good"}}) {
    probe->connect(server);
    probe->send("auth", auth(account));
    ids[i] = probe->await("login_roles").get("role_ids")[1].asInt();
    probe->send("select_role", {L(ids[i])});
    auto entry = probe->await("enter_map");
    EXPECT_EQ(entry.get("pos_x").asInt(), 20);
    EXPECT_EQ(entry.get("pos_y").asInt(), 12);
    ++i;
  }
  const int64_t now = 1'767'225'600'000;
  const int RIGHT = 6, RUN = 1;
  // A key of another login, then a key of its own but far off the server's clock.
  bad.send("move", {L(RIGHT), L(RUN), L(movekey::key(now, movekey::mask(ids[1], 4242))), L(1)});
  bad.send("move", {L(RIGHT), L(RUN), L(movekey::key(now - 60'000, movekey::mask(ids[0], 4242))), L(2)});
  EXPECT_EQ(bad.await("kick_back", 2).get("pos_x").asInt(), 20);
  // The good walker: two steps 300 ms apart on the server's clock.
  good.send("move", {L(RIGHT), L(RUN), L(movekey::key(now, movekey::mask(ids[1], 4242))), L(1)});
  auto first = good.await("move_to");
  EXPECT_EQ(first.get("pos_x").asInt(), 21);
  EXPECT_EQ(first.get("index").asInt(), 1);
  server.setClockMillis(now + 300);
  good.send("move", {L(RIGHT), L(RUN), L(movekey::key(now + 300, movekey::mask(ids[1], 4242))), L(2)});
  EXPECT_EQ(good.await("move_to", 2).get("pos_x").asInt(), 22);
  ASSERT_TRUE(server.placeOf(ids[1]).has_value());
  EXPECT_EQ(server.placeOf(ids[1])->x, 22);
  EXPECT_EQ(server.placeOf(ids[0])->x, 20);
  for (const auto& m : good.got) EXPECT_NE(m.name(), "kick_back");
}

// More clients than the process has descriptors for: the server runs out
// while taking them, and once they are gone it takes new ones again.
TEST(GameServer, KeepsAcceptingAfterRunningOutOfDescriptors) {
  if (testsupport::kSanitizerNeedsDescriptors) GTEST_SKIP() << "the sanitizers need descriptors of their own";
  GameServer server;
  server.start();
  server.addRole("alice", {0, "老兵", 21, 80, 0});
  {
    testsupport::DescriptorSqueeze squeeze(24);
    ASSERT_TRUE(squeeze.ok());
    EXPECT_GT(squeeze.flood(server.port(), 200), 0);
    // Give the server time to take what it can and fail on the rest.
    int before = -1;
    while (server.acceptedTotal() != before) {
      before = server.acceptedTotal();
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  Probe p;
  p.connect(server);
  p.send("auth", auth("alice"));
  auto roles = p.await("login_roles");
  ASSERT_EQ(roles.get("names").size(), 1u);
}

// A client that floods heartbeats and never reads its replies: what the
// server keeps of it stays bounded.
TEST(GameServer, KeepsBoundedStateForAFloodingClient) {
  GameServer server;
  server.start();
  int fd = testsupport::connectLoopback(server.port());
  ASSERT_GE(fd, 0);
  core::ScriptInit codec;
  std::string frame;
  codec.CQ_C2S([&](const cc::SendSerialBuf& b) { frame = std::string(b.frame()); }, codec.packetId("heart_beat"),
               {Value(20)});
  std::string burst;
  for (int i = 0; i < 2000; ++i) burst += frame;
  const size_t sent = 100 * 2000;
  for (size_t n = 0; n < sent; n += 2000) {
    if (::send(fd, burst.data(), burst.size(), MSG_NOSIGNAL) < 0) break;
  }
  EXPECT_TRUE(server.waitUntil([&] { return server.framesRead() >= sent; }, 30));
  EXPECT_LE(server.received().size(), 10000u);
  EXPECT_EQ(server.received("heart_beat").back().args[0].asInt(), 20);
  // Forty messages near the frame limit: the last few are kept, not all forty,
  // and the last one whole.
  const std::string extra(cc::kMaxFrameBytes - 64, 'x');
  codec.CQ_C2S([&](const cc::SendSerialBuf& b) { frame = std::string(b.frame()); }, codec.packetId("executeSpecialEvent"),
               {Value(1), Value(0), Value(0), Value(extra)});
  const size_t large = 40;
  for (size_t i = 0; i < large; ++i) ASSERT_EQ(::send(fd, frame.data(), frame.size(), MSG_NOSIGNAL), ssize_t(frame.size()));
  ASSERT_TRUE(server.waitUntil([&] { return server.framesRead() >= sent + large; }, 30));
  EXPECT_LE(server.keptBytes(), size_t(8) << 20);
  const auto kept = server.received("executeSpecialEvent");
  ASSERT_FALSE(kept.empty());
  EXPECT_LT(kept.size(), large);
  EXPECT_EQ(kept.back().args[3].asString().size(), extra.size());
  ::close(fd);
}

// A feature's registrations go with it: its handlers give their messages
// back to the handlers they replaced, its enter hooks no longer run, and an
// ordinary refusal comes as the refusal's text, naming the refused message.
TEST(GameServer, AFeaturesHandlersGoWithItAndRefusalsComeAsTexts) {
  GameServer server;
  std::vector<std::string> answered;
  server.addHandler("trigger_npc", [&](gameserver::FeatureContext& ctx, const core::NetMessage& m) {
    answered.push_back("server");
    ctx.refused(m.id, gameserver::Refusal::TooFar);
  });
  int hooks = 0;
  auto feature = std::make_unique<gameserver::FeatureRegistrations>(server);
  feature->addHandler("trigger_npc", [&](gameserver::FeatureContext& ctx, const core::NetMessage& m) {
    answered.push_back("feature");
    ctx.refused(m.id, gameserver::Refusal::LevelTooLow);
  });
  feature->addEnterHook([&](gameserver::FeatureContext&) { ++hooks; });
  server.start();
  server.addRole("g", {0, "g", 11, 1, 0});
  Probe p;
  p.connect(server);
  p.send("auth", auth("g"));
  int64_t id = p.await("login_roles").get("role_ids")[1].asInt();
  p.send("select_role", {L(id)});
  p.await("enter_map");
  EXPECT_EQ(hooks, 1);
  p.send("trigger_npc", {L(1)});
  const core::NetMessage text = p.await("system_msg");
  EXPECT_EQ(text.get("id").asInt(), gameserver::refusalText(gameserver::Refusal::LevelTooLow));
  EXPECT_EQ(p.refusal(1), gameserver::errorNo(gameserver::Refusal::LevelTooLow));
  EXPECT_EQ(p.await("system_failed").get("msg_id").asInt(), *p.codec.packetId("trigger_npc"));
  feature.reset();
  p.send("trigger_npc", {L(1)});
  EXPECT_EQ(p.refusal(2), gameserver::errorNo(gameserver::Refusal::TooFar));
  EXPECT_EQ(answered, (std::vector<std::string>{"feature", "server"}));
  // Another role entering now meets no hook of the feature.
  server.addRole("h", {0, "h", 11, 1, 0});
  Probe q;
  q.connect(server);
  q.send("auth", auth("h"));
  const int64_t other = q.await("login_roles").get("role_ids")[1].asInt();
  q.send("select_role", {L(other)});
  q.await("enter_map");
  EXPECT_EQ(hooks, 1) << "the feature's enter hook ran after it went";
}

TEST(GameServer, FeatureHandlersAndEnterHooksAnswerTheirConnection) {
  GameServer server;
  std::vector<int64_t> enteredRoles;
  server.addEnterHook([&](gameserver::FeatureContext& ctx) {
    enteredRoles.push_back(ctx.roleId);
    ctx.send("heart_beat", {L(ctx.nowMs)});
  });
  int64_t seenRole = -1;
  server.addHandler("trigger_npc", [&](gameserver::FeatureContext& ctx, const core::NetMessage& m) {
    seenRole = ctx.roleId;
    ctx.failed(m.id, 9);
  });
  server.start();
  server.setClockMillis(5000);
  server.addRole("f", {0, "f", 11, 1, 0});
  Probe p;
  p.connect(server);
  p.send("auth", auth("f"));
  int64_t id = p.await("login_roles").get("role_ids")[1].asInt();
  p.send("select_role", {L(id)});
  EXPECT_EQ(p.await("heart_beat").get("time").asInt(), 5000);
  p.send("trigger_npc", {L(1)});
  auto refused = p.await("system_failed");
  EXPECT_EQ(refused.values[1].asInt(), 9);
  EXPECT_EQ(seenRole, id);
  ASSERT_EQ(enteredRoles.size(), 1u);
  EXPECT_EQ(enteredRoles[0], id);
}

// The world road over the socket: into the field by a teleport, a wolf
// comes and is fought until it dies, its drop is picked up once (a second
// time is refused), refusals come as system_failed, and a teleport takes the
// player back to the town; the server's record of the player agrees.
TEST(GameServer, TheWorldRoadFightADropAndTeleportsThereAndBack) {
  GameServer::Options o;
  o.moveKey = 4242;
  o.tickMs = 5;
  GameServer server(o);
  server.withWorld([](gameserver::World& w) { w.setRoll([](int) { return 0; }); });  // every drop comes true
  // The world runs when the test steps it, so a busy machine changes nothing.
  GameServer::setSteppedByTests(true);
  server.start();
  GameServer::setSteppedByTests(false);
  int64_t now = 1'767'225'600'000;
  server.setClockMillis(now);
  server.addRole("r", {0, "行者", 11, 10, 0});
  Probe p;
  p.connect(server);
  p.send("auth", auth("r"));
  const int64_t id = p.await("login_roles").get("role_ids")[1].asInt();
  p.send("select_role", {L(id)});
  p.await("enter_map");
  EXPECT_EQ(p.await("magic_info").get("magic_type").asInt() / 10000, 1) << "the warrior's skills";
  EXPECT_EQ(p.await("role_attributes").get("role_id").asInt(), id);

  // A teleport row of the field: (12, 18), beside the wolves.
  p.send("teleport_event", {L(27)});
  auto field = p.await("enter_map", 2);
  EXPECT_EQ(field.get("map_template_id").asInt(), 102);
  ASSERT_TRUE(p.pumpUntil([&] {
    for (const auto& m : p.got)
      if (m.name() == "monster_info") return true;
    return false;
  }));
  // Unknown targets are refused with the attack's own id.
  p.send("attack", {L(42), L(0), L(0)});
  auto refused = p.await("system_failed");
  EXPECT_EQ(refused.get("msg_id").asInt(), p.codec.packetId("attack"));
  EXPECT_EQ(refused.get("error_no").asInt(), 1);

  // Time runs: the nearest wolf comes; the player hits whatever stands beside it.
  int64_t wolf = 0;
  int64_t dropId = 0;
  for (int i = 0; i < 400 && !dropId; ++i) {
    now += 100;
    server.step(100);
    server.withWorld([&](gameserver::World& w) {
      const auto* me = w.playerByRole(id);
      if (wolf) return;
      for (const auto& m : w.map(102)->monsters)
        if (m.alive && gameserver::World::distance(m.cell, me->cell) <= 1) wolf = m.actorId;
    });
    if (wolf && i % 5 == 0) p.send("attack", {L(wolf), L(0), L(0)});
    p.pumpUntil([] { return false; }, 0.005);
    for (const auto& m : p.got) {
      if (m.name() == "be_kill" && m.get("role_id").asInt() == wolf && wolf) {
        for (const auto& d : p.got)
          if (d.name() == "mapitem_in_view" && d.get("idDroper").asInt() == wolf && !dropId)
            dropId = d.get("mapitem_id").asInt();
      }
    }
  }
  ASSERT_NE(wolf, 0) << "no wolf came";
  ASSERT_NE(dropId, 0) << "the wolf did not die with a drop";
  size_t damages = 0;
  for (const auto& m : p.got) damages += m.name() == "show_damage" && m.get("attacker").asInt() == id;
  EXPECT_GE(damages, 2u);

  // The drop lies on the wolf's cell, beside the player: taken once.
  p.send("pick_item", {L(dropId)});
  auto item = p.await("synchro_item_info");
  EXPECT_EQ(item.get("role_id").asInt(), id);
  p.send("pick_item", {L(dropId)});
  auto again = p.await("system_failed", 2);
  EXPECT_EQ(again.get("msg_id").asInt(), p.codec.packetId("pick_item"));
  EXPECT_EQ(again.get("error_no").asInt(), 10);

  // Back to the town by a teleport row.
  p.send("teleport_event", {L(3)});
  auto town = p.await("enter_map", 3);
  EXPECT_EQ(town.get("map_template_id").asInt(), 101);
  auto place = server.placeOf(id);
  ASSERT_TRUE(place.has_value());
  EXPECT_EQ(place->mapId, 101);
  EXPECT_EQ(place->x, town.get("pos_x").asInt());
  EXPECT_EQ(place->y, town.get("pos_y").asInt());
}

// The tasks refuse a talk out of reach and a choice that was not offered;
// shortcut slots outside the bar are refused, the others come back on entry.
TEST(GameServer, TasksAndShortcutSlotsCheckWhatTheClientAsks) {
  GameServer server;
  server.start();
  server.addRole("t", {0, "t", 11, 1, 0});
  Probe p;
  p.connect(server);
  p.send("auth", auth("t"));
  int64_t id = p.await("login_roles").get("role_ids")[1].asInt();
  p.send("select_role", {L(id)});
  p.await("enter_map");
  // A new role starts on the first task of the main line.
  EXPECT_EQ(p.await("task_info").values[0].asInt(), 100101);
  ASSERT_TRUE(server.tasks().held(id, 100101).has_value());
  p.send("trigger_npc", {L(10229)});
  auto far = p.await("system_failed");
  EXPECT_EQ(far.values[1].asInt(), gameserver::Tasks::kErrNpcOutOfReach);
  p.send("task_event", {L(1)});
  EXPECT_EQ(p.await("system_failed", 2).values[1].asInt(), gameserver::Tasks::kErrNoSuchEvent) << "no dialogue open";
  ASSERT_TRUE(server.placeRole(id, 24, 19));
  p.send("trigger_npc", {L(10229)});
  EXPECT_EQ(p.await("task_talk_txt").values[2].asString(), "还没有完成吗？") << "the held task is not reached";
  p.await("task_talk_end");
  p.send("task_event", {L(1)});
  EXPECT_EQ(p.await("system_failed", 3).values[1].asInt(), gameserver::Tasks::kErrNoSuchEvent) << "not offered";
  EXPECT_TRUE(server.tasks().finished(id).empty());

  p.send("short_cut", {L(0), L(1), L(10008)});
  EXPECT_EQ(p.await("system_failed", 4).values[1].asInt(), gameserver::ShortCuts::kErrBadSlot);
  p.send("short_cut", {L(3), L(7), L(10008)});
  EXPECT_EQ(p.await("system_failed", 5).values[1].asInt(), gameserver::ShortCuts::kErrBadSlot) << "no such box";
  p.send("short_cut", {L(3), L(1), L(10008)});
  p.await("short_cuts", 2);
  EXPECT_EQ(server.shortCuts().slots(id).at(3), std::make_pair(int64_t{1}, int64_t{10008}));
  // Kind 0 only empties a slot: with a value it is no box at all.
  p.send("short_cut", {L(3), L(0), L(10008)});
  EXPECT_EQ(p.await("system_failed", 6).values[1].asInt(), gameserver::ShortCuts::kErrBadSlot) << "kind 0 placed content";
  EXPECT_EQ(server.shortCuts().slots(id).at(3), std::make_pair(int64_t{1}, int64_t{10008}));
  p.send("short_cut", {L(3), L(0), L(0)});
  p.await("short_cuts", 3);
  EXPECT_EQ(server.shortCuts().slots(id).at(3), std::make_pair(int64_t{0}, int64_t{0}));
}

// The main line carries a new role on by itself: a handed-in task gives its
// award's experience (levels with it) and the next task of the line, and an errand to another NPC is
// reached as soon as it is taken, so its hand-in waits at that NPC.
TEST(GameServer, MainTasksGiveTheirExperienceAndErrandsAreReachedWhenTaken) {
  GameServer server;
  server.start();
  server.addRole("m", {0, "m", 11, 1, 0});
  Probe p;
  p.connect(server);
  p.send("auth", auth("m"));
  const int64_t id = p.await("login_roles").get("role_ids")[1].asInt();
  p.send("select_role", {L(id)});
  p.await("enter_map");
  p.await("task_info");
  auto level = [&] {
    int64_t l = 0;
    server.withWorld([&](gameserver::World& w) { l = w.playerByRole(id)->level; });
    return l;
  };
  ASSERT_EQ(level(), 1);
  ASSERT_TRUE(server.tasks().progress(id, 100101, 1));
  ASSERT_TRUE(server.placeRole(id, 24, 19));
  p.send("trigger_npc", {L(10229)});
  p.await("task_talk_end");
  p.send("task_event", {L(1)});
  EXPECT_EQ(p.await("task_end").values[0].asInt(), 100101);
  EXPECT_TRUE(p.pumpUntil([&] { return level() == 2; })) << "the hand-in gave no level";
  // The next task of the main line is held at once.
  EXPECT_TRUE(p.pumpUntil([&] {
    for (const auto& m : p.got)
      if (m.name() == "task_info" && m.values[0].asInt() == 100102) return true;
    return false;
  })) << "the client was not told of the next task";
  EXPECT_TRUE(server.tasks().held(id, 100102).has_value());

  // The errand from the camp guard to the tutor: held reached, handed in at the tutor.
  constexpr int64_t kErrand = 100108;
  ASSERT_TRUE(server.tasks().give(id, kErrand));
  const auto held = server.tasks().held(id, kErrand);
  ASSERT_TRUE(held.has_value());
  EXPECT_TRUE(held->reached) << "an errand waits for a count it has none of";
  p.send("trigger_npc", {L(10229)});
  p.await("task_talk_end", 2);
  p.send("task_event", {L(1)});
  EXPECT_EQ(p.await("task_end", 2).values[0].asInt(), kErrand);
  EXPECT_TRUE(server.tasks().finished(id).count(kErrand));
  EXPECT_TRUE(p.pumpUntil([&] { return level() >= 3; })) << "the errand's experience did not level the role";
}

// A new role of each profession enters knowing its own family's skills
// (warrior 1xxxx, mage 2xxxx, priest 3xxxx; the priest's look is 4x).
TEST(GameServer, ANewRoleOfEachProfessionKnowsItsOwnSkills) {
  struct Case {
    int64_t look, family;
  };
  for (const Case c : {Case{11, 1}, Case{21, 2}, Case{41, 3}}) {
    SCOPED_TRACE(c.look);
    GameServer server;
    server.start();
    server.addRole("s", {0, "s", c.look, 1, 0});
    Probe p;
    p.connect(server);
    p.send("auth", auth("s"));
    const int64_t id = p.await("login_roles").get("role_ids")[1].asInt();
    p.send("select_role", {L(id)});
    p.await("enter_map");
    p.await("role_attributes");
    int own = 0, other = 0;
    for (const auto& m : p.got)
      if (m.name() == "magic_info") (m.values[1].asInt() / 10000 == c.family ? own : other)++;
    EXPECT_GT(own, 0) << "no skill of its own family";
    EXPECT_EQ(other, 0);
  }
}

// A player's scene display set goes with his record to whoever sees him,
// and again to them whenever he changes it.
TEST(GameServer, APlayersDisplaySetReachesThoseWhoSeeHim) {
  GameServer server;
  server.start();
  server.addRole("shy", {0, "羞", 11, 1, 0});
  server.addRole("seer", {0, "看", 11, 1, 0});
  const int64_t sceneSet = GameConsts::MODULE_TYPE::MODULE_TYPE_SCENESET;
  Probe shy, seer;
  auto enter = [&](Probe& p, const char* account) {
    p.connect(server);
    p.send("auth", auth(account));
    const int64_t id = p.await("login_roles").get("role_ids")[1].asInt();
    p.send("select_role", {L(id)});
    p.await("enter_map");
    return id;
  };
  const int64_t shyId = enter(shy, "shy");
  // No wings shown.
  shy.send("set_module_data", {L(sceneSet), Value::array({L(3)}), Value::array({L(1)}), Value::array(), Value::array()});
  shy.await("module_info");
  enter(seer, "seer");
  // The n-th display set of shy's that the seer got.
  auto shysSets = [&] {
    std::vector<core::NetMessage> out;
    for (const auto& m : seer.got)
      if (m.name() == "module_info" && m.get("role_id").asInt() == shyId && m.get("type").asInt() == sceneSet)
        out.push_back(m);
    return out;
  };
  auto sawSet = [&](int64_t wing, size_t n) {
    ASSERT_TRUE(seer.pumpUntil([&] { return shysSets().size() >= n; })) << "no display set " << n;
    const core::NetMessage m = shysSets()[n - 1];
    EXPECT_EQ(m.get("data_keys")[1].asInt(), 3);
    EXPECT_EQ(m.get("datas")[1].asInt(), wing);
  };
  seer.await("role_info");
  sawSet(1, 1);
  size_t record = 0, set = 0;
  for (size_t i = 0; i < seer.got.size(); ++i) {
    const auto& m = seer.got[i];
    if (m.get("role_id").asInt() != shyId) continue;
    if (m.name() == "role_info" && !record) record = i + 1;
    if (m.name() == "module_info" && !set) set = i + 1;
  }
  EXPECT_LT(record, set) << "the display set came before the record it belongs to";
  shy.send("set_module_data", {L(sceneSet), Value::array({L(3)}), Value::array({L(0)}), Value::array(), Value::array()});
  sawSet(0, 2);
}
