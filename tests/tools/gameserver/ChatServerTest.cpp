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
  // Sends a line and waits for the server's answer to it: the chat's refusal
  // number, or 0 once the line comes back relayed. Whatever else arrives
  // meanwhile is no answer (the entry's welcome line comes when it comes).
  static int64_t say(nettest::Probe& p, int64_t channel, const std::string& words, int64_t targetId = 0,
                     const std::string& targetName = "") {
    const size_t before = p.got.size();
    p.send("talk", {L(channel), Value(targetName), Value(words), L(targetId)});
    int64_t answer = -1;
    if (!p.pumpUntil([&] {
          for (size_t i = before; i < p.got.size() && answer < 0; ++i) {
            const core::NetMessage& m = p.got[i];
            if (m.name() == "talk_channel" && isLine(m, channel, words)) answer = 0;
            if (m.name() == "system_msg" && isChatRefusal(m.values.at(0).asInt())) answer = m.values.at(0).asInt();
          }
          return answer >= 0;
        }))
      return -1;
    return answer;
  }
  static bool isLine(const core::NetMessage& m, int64_t channel, const std::string& words) {
    return m.values.size() > 9 && m.values.at(1).asInt() == channel && m.values.at(9).isString() &&
           m.values.at(9).asString() == words;
  }
  static bool isChatRefusal(int64_t id) { return id >= Chat::kMsgNotOnline && id <= Chat::kMsgLevel; }
  // The lines of these words on that channel a player has heard.
  static size_t heard(const nettest::Probe& p, int64_t channel, const std::string& words) {
    size_t n = 0;
    for (const auto& m : p.got) n += m.name() == "talk_channel" && isLine(m, channel, words);
    return n;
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
    const size_t before = heard(n, c.channel, c.words);
    EXPECT_EQ(say(*c.who, c.channel, c.words, c.targetId), c.refusal) << c.what;
    // Nothing of a refused line reaches another player (the novice hears every world line).
    if (c.who == &t) EXPECT_EQ(heard(n, c.channel, c.words), before) << c.what;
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
