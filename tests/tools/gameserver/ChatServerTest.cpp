// The stand-in's chat judges every line as a real server would: a known
// channel, words of a sane length, the channel's level, a private partner who
// is someone else and in the world, a guild or a team for their channels, and
// the pause between two lines of a channel, which VIP 5 and above skip.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/Probe.h"
#include "tools/gameserver/Chat.h"
#include "tools/gameserver/GameServer.h"

namespace {

using core::Value;
using gameserver::Chat;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
// The server's channel numbers.
constexpr int64_t kWorld = 1, kGuild = 2, kTeam = 3, kPrivate = 5;

class ChatServerTest : public ::testing::Test {
 protected:
  void TearDown() override { server.stop(); }
  void SetUp() override {
    server.setClockMillis(kNow);
    chat.roleVip = [this](int64_t roleId) {
      auto it = vips.find(roleId);
      return it == vips.end() ? int64_t{0} : it->second;
    };
    server.start();
    server.addRole("talker", {0, "说话人", 11, 60, 1});
    server.addRole("novice", {0, "新手", 11, 10, 1});
    talker = server.roles("talker").at(0).id;
    novice = server.roles("novice").at(0).id;
  }
  // Sends a line and waits for the server's answer: the refusal's number, or
  // 0 when the line came back relayed.
  static int64_t say(nettest::Probe& p, int64_t channel, const std::string& words, int64_t targetId = 0,
                     const std::string& targetName = "") {
    const size_t lines = p.seen("talk_channel"), refusals = p.seen("system_msg");
    p.send("talk", {L(channel), Value(targetName), Value(words), L(targetId)});
    if (!p.pumpUntil([&] { return p.seen("talk_channel") > lines || p.seen("system_msg") > refusals; })) return -1;
    if (p.seen("talk_channel") > lines) return 0;
    return p.await("system_msg", refusals + 1).at(0).asInt();
  }
  static constexpr int64_t kNow = 1'767'225'600'000;
  gameserver::GameServer server;
  Chat chat{server, server.teams()};
  std::map<int64_t, int64_t> vips;
  int64_t talker = 0, novice = 0;
};

TEST_F(ChatServerTest, EveryMalformedOrUnearnedLineIsRefusedAndReachesNobody) {
  nettest::Probe t, n;
  ASSERT_NO_FATAL_FAILURE(t.enter(server, "talker", talker));
  ASSERT_NO_FATAL_FAILURE(n.enter(server, "novice", novice));
  struct Case {
    const char* what;
    nettest::Probe* who;
    int64_t channel;
    std::string words;
    int64_t targetId;
    int64_t refusal;
  };
  const int64_t self = talker, nobody = 999999;
  const Case cases[] = {
      {"an unknown channel", &t, 9, "你好", 0, Chat::kMsgBadLine},
      {"the bulletin, which players never speak on", &t, 6, "你好", 0, Chat::kMsgBadLine},
      {"no words", &t, kWorld, "", 0, Chat::kMsgBadLine},
      {"words past the line's length", &t, kWorld, std::string(Chat::kMaxWords + 1, 'a'), 0, Chat::kMsgBadLine},
      {"a private line below the channel's level", &n, kPrivate, "你好", self, Chat::kMsgLevel},
      {"a private line to no one in the world", &t, kPrivate, "你好", nobody, Chat::kMsgNotOnline},
      {"a private line to oneself", &t, kPrivate, "你好", self, Chat::kMsgNotOnline},
      {"the guild channel without a guild", &t, kGuild, "你好", 0, Chat::kMsgNoGuild},
      {"the team channel without a team", &t, kTeam, "你好", 0, Chat::kMsgNoTeam},
  };
  for (const Case& c : cases) {
    const size_t heard = n.seen("talk_channel");
    EXPECT_EQ(say(*c.who, c.channel, c.words, c.targetId), c.refusal) << c.what;
    // Nothing of a refused line reaches another player (the novice hears every world line).
    if (c.who == &t) EXPECT_EQ(n.seen("talk_channel"), heard) << c.what;
    server.step(Chat::kPauseMs);
  }
}

TEST_F(ChatServerTest, ASecondLineWithinThePauseIsRefusedBelowVipFiveAndRelayedFromIt) {
  nettest::Probe t;
  ASSERT_NO_FATAL_FAILURE(t.enter(server, "talker", talker));
  struct Case {
    int64_t vip;
    int64_t second;  // the second line's answer
  };
  const Case cases[] = {{0, Chat::kMsgTooFast}, {4, Chat::kMsgTooFast}, {5, 0}, {9, 0}};
  for (const Case& c : cases) {
    vips[talker] = c.vip;
    ASSERT_EQ(say(t, kWorld, "第一句"), 0) << "VIP " << c.vip;
    EXPECT_EQ(say(t, kWorld, "第二句"), c.second) << "VIP " << c.vip;
    // Once the pause is over every player speaks again.
    server.step(Chat::kPauseMs);
    EXPECT_EQ(say(t, kWorld, "第三句"), 0) << "VIP " << c.vip;
    server.step(Chat::kPauseMs);
  }
}

}  // namespace
