// The game socket against the stand-in server on loopback.
#include "platform/kj/CNetWork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <thread>
#include <vector>

#include "core/net/ScriptInit.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "tools/gameserver/GameServer.h"

using core::Value;

namespace {

struct Seen {
  int code;
  int64_t id;
  std::string name;
  std::vector<Value> values;
};

struct SocketFixture : ::testing::Test {
  gameserver::GameServer server;
  KJ::CNetWork sock;
  core::ScriptInit codec;
  std::vector<Seen> seen;

  void SetUp() override {
    server.start();
    sock.registerScriptHandler([this](int code, cc::RecvSerialBuf* buf) {
      Seen s{code, -1, {}, {}};
      if (buf) {
        auto m = codec.CQ_S2C(*buf, [](int64_t) { return true; });
        s.id = m.id;
        s.name = m.name();
        s.values = m.values;
      }
      seen.push_back(std::move(s));
    });
  }

  // Pumps the socket until pred holds; bounded by real time.
  bool pumpUntil(const std::function<bool()>& pred, double seconds = 5) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      sock.poll();
      if (pred()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return pred();
  }
  size_t countCode(int code) const {
    size_t n = 0;
    for (const auto& s : seen) n += s.code == code;
    return n;
  }
  std::vector<Seen> messages() const {
    std::vector<Seen> out;
    for (const auto& s : seen) {
      if (s.code == 0) out.push_back(s);
    }
    return out;
  }
  // Connects and waits until the server has accepted this very connection, so
  // that what the test makes the server do next reaches it.
  void connect() {
    const auto before = server.acceptedTotal();
    const size_t connectsBefore = countCode(9003);
    sock.connect(server.address(), 0);
    ASSERT_TRUE(pumpUntil([&] { return countCode(9003) > connectsBefore; }));
    ASSERT_TRUE(sock.getConnected());
    ASSERT_TRUE(server.waitUntil([&] { return server.acceptedTotal() > before; }));
  }
  void send(const std::string& name, std::vector<Value> args) {
    codec.CQ_C2S([&](const cc::SendSerialBuf& b) { sock.sendNetMsg(b); }, codec.packetId(name), args);
  }
};

}  // namespace

TEST_F(SocketFixture, ConnectSendAndReceiveOnTheMainThread) {
  connect();
  server.setClockMillis(1'767'225'600'123);
  send("heart_beat", {Value(20)});
  ASSERT_TRUE(pumpUntil([&] { return messages().size() == 1; }));
  auto m = messages()[0];
  EXPECT_EQ(m.name, "heart_beat");
  EXPECT_EQ(m.values[0].asInt(), 1'767'225'600'123);
  auto got = server.received("heart_beat");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].args[0].asInt(), 20);
  EXPECT_DOUBLE_EQ(got[0].at, 1'767'225'600.123);
}

TEST_F(SocketFixture, SplitAndCoalescedFramesArriveWhole) {
  connect();
  server.setSplitBytes(true);
  server.systemMsg(1019, {"铁剑", "3"});
  ASSERT_TRUE(pumpUntil([&] { return messages().size() == 1; }));
  server.setSplitBytes(false);
  server.setCoalesce(true);
  for (int i = 0; i < 50; ++i) server.systemFailed(i, 1);
  server.setCoalesce(false);
  ASSERT_TRUE(pumpUntil([&] { return messages().size() == 51; }));
  auto all = messages();
  EXPECT_EQ(all[0].values[1][2].asString(), "3");
  for (int i = 0; i < 50; ++i) EXPECT_EQ(all[static_cast<size_t>(i) + 1].values[0].asInt(), i);
}

TEST_F(SocketFixture, ProtocolFaultsCloseTheConnection) {
  struct Case {
    const char* what;
    std::function<void()> act;
  } cases[] = {
      {"oversize frame",
       [&] { server.sendRaw(std::string("\x00\x10\x00\x01", 4)); }},
      {"peer drops", [&] { server.dropConnections(); }},
      {"closed in the middle of a frame", [&] { server.closeMidFrame("system_msg", {Value(5), Value::array()}); }},
  };
  for (const auto& c : cases) {
    seen.clear();
    connect();
    c.act();
    EXPECT_TRUE(pumpUntil([&] { return countCode(9000) == 1; })) << c.what;
    EXPECT_FALSE(sock.getConnected()) << c.what;
    EXPECT_TRUE(messages().empty()) << c.what;
    sock.disconnect();
  }
}

// A peer that sends faster than the client takes messages off the queue:
// once the queue is full the socket is left unread, so what comes later
// waits in the connection; the queue never holds much more than its limit,
// the connection stays, and every frame arrives in order once the client
// polls again.
TEST_F(SocketFixture, APeerThatOutrunsTheReceiveQueueWaitsInTheConnection) {
  connect();
  std::vector<uint8_t> order;
  bool closed = false;
  sock.registerScriptHandler([&](int code, cc::RecvSerialBuf* buf) {
    uint64_t mark = 0;  // the first payload byte numbers the frame
    if (code == 0 && buf && buf->readBegin(mark)) order.push_back(static_cast<uint8_t>(mark));
    closed = closed || code == 9000;
  });
  std::string frame(4 + cc::kMaxFrameBytes, '\0');
  frame[1] = '\x10';  // the largest payload allowed
  const size_t frames = KJ::CNetWork::kMaxQueuedBytes / cc::kMaxFrameBytes + 4;
  // One frame at a time (the stand-in drops a reader that lets its replies
  // pile up), until the client stops reading.
  size_t sent = 0;
  while (sent < frames && !sock.readingPaused()) {
    frame[4] = static_cast<char>(sent);
    server.sendRaw(frame);
    ++sent;
    ASSERT_TRUE(server.waitUntil([&] { return sock.queued() >= sent || sock.readingPaused(); }, 10));
  }
  ASSERT_TRUE(sock.readingPaused());
  // Two more wait in the connection, unread.
  for (int i = 0; i < 2; ++i, ++sent) {
    frame[4] = static_cast<char>(sent);
    server.sendRaw(frame);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_LE(sock.queuedBytes(), KJ::CNetWork::kMaxQueuedBytes + cc::kMaxFrameBytes + KJ::CNetWork::kEventCost);
  EXPECT_LT(sock.queued(), sent);
  EXPECT_EQ(server.connections(), 1);
  ASSERT_TRUE(pumpUntil([&] { return order.size() == sent; }));
  EXPECT_FALSE(closed);
  EXPECT_TRUE(sock.getConnected());
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], static_cast<uint8_t>(i)) << i;
  EXPECT_EQ(sock.queuedBytes(), 0u);
}

TEST_F(SocketFixture, MalformedPayloadsAndUnknownIdsKeepTheConnection) {
  connect();
  seen.clear();
  // Truncated varint, count beyond the end, unknown id: each its own frame.
  server.sendRaw(gameserver::GameServer::frameOf("\x09\x80"));
  server.sendRaw(gameserver::GameServer::frameOf("\x09\x01\x7f"));
  server.pushId(9, {Value(1), Value::array({Value("a")})});
  server.sendRaw(gameserver::GameServer::frameOf("\xe7\x07"));  // 999
  std::vector<std::string> errors;
  int cap = platform::log::addCapture([&](platform::log::Level l, const std::string& t) {
    if (l == platform::log::Level::Error) errors.push_back(t);
  });
  sock.registerScriptHandler([&](int code, cc::RecvSerialBuf* buf) {
    if (!buf) return;
    auto m = codec.CQ_S2C(*buf, [](int64_t) { return true; });  // throws on the bad ones
    seen.push_back({code, m.id, m.name(), m.values});
  });
  ASSERT_TRUE(pumpUntil([&] { return errors.size() == 3 && seen.size() == 1; }));
  platform::log::removeCapture(cap);
  EXPECT_EQ(seen[0].name, "system_msg");
  EXPECT_TRUE(sock.getConnected());
  EXPECT_NE(errors[2].find("999 cmd is not declare in Server2ClientPrtl"), std::string::npos) << errors[2];
}

TEST_F(SocketFixture, AnOldConnectionsLateEventsNeverReachTheNewOne) {
  connect();
  server.dropConnections();
  // The close of the first connection is queued but not yet handed out.
  ASSERT_TRUE(server.waitUntil([&] { return sock.queued() > 0; }));
  seen.clear();
  sock.connect(server.address(), 0);
  ASSERT_TRUE(pumpUntil([&] { return countCode(9003) == 1; }));
  EXPECT_TRUE(sock.getConnected());
  pumpUntil([] { return false; }, 0.1);
  EXPECT_EQ(countCode(9000), 0u);
  EXPECT_TRUE(sock.getConnected());
}

TEST_F(SocketFixture, RefusedConnectFinishesWithoutAConnection) {
  server.setRefuseConnections(true);
  sock.connect(server.address(), 0);
  ASSERT_TRUE(pumpUntil([&] { return countCode(9003) == 1; }));
  EXPECT_FALSE(sock.getConnected());
  server.setRefuseConnections(false);
  seen.clear();
  connect();
}

// A failed connect says why, in the system's words; a success forgets it.
TEST_F(SocketFixture, AFailedConnectKeepsItsReasonUntilTheNextSuccess) {
  gameserver::GameServer gone;
  gone.start();
  const std::string address = gone.address();  // nothing listens there once it stopped
  gone.stop();
  struct Case {
    std::string address;
    std::string reason;
  };
  const Case cases[] = {
      {address, "refused"},
      {"no-port-here", "bad address \"no-port-here\""},
  };
  for (const Case& c : cases) {
    seen.clear();
    sock.connect(c.address, 0);
    ASSERT_TRUE(pumpUntil([&] { return countCode(9003) == 1; })) << c.address;
    EXPECT_FALSE(sock.getConnected());
    EXPECT_NE(sock.lastConnectError().find(c.reason), std::string::npos) << c.address << ": " << sock.lastConnectError();
  }
  connect();
  EXPECT_EQ(sock.lastConnectError(), "");
}

TEST_F(SocketFixture, SendWhileNotConnectedIsDroppedWithADebugLine) {
  std::vector<std::string> lines;
  int cap = platform::log::addCapture([&](platform::log::Level l, const std::string& t) {
    if (l == platform::log::Level::Debug) lines.push_back(t);
  });
  send("heart_beat", {Value(20)});
  platform::log::removeCapture(cap);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "game socket: not connected, message dropped");
  sock.connect("no-port-here", 0);
  EXPECT_TRUE(pumpUntil([&] { return countCode(9003) == 1; }));
  EXPECT_FALSE(sock.getConnected());
}

// The receive limit the game turns on: a burst that takes longer than one
// frame's budget to hand out is spread over the next frames, in order, with
// nothing lost. Each handled message costs a millisecond of the test's clock.
TEST_F(SocketFixture, ABurstIsSpreadOverFramesInOrder) {
  auto clock = std::make_shared<platform::ManualClocks>();
  platform::setClocks(clock);
  struct Restore {
    ~Restore() { platform::setClocks(nullptr); }
  } restore;
  sock.enableRecvLimitTime(1);
  connect();
  sock.registerScriptHandler([&](int code, cc::RecvSerialBuf* buf) {
    clock->advance(0.001);
    if (!buf) return;
    auto m = codec.CQ_S2C(*buf, [](int64_t) { return true; });
    seen.push_back({code, m.id, m.name(), m.values});
  });
  seen.clear();
  const int burst = 60;
  server.setCoalesce(true);
  for (int i = 0; i < burst; ++i) server.systemFailed(i, 1);
  server.setCoalesce(false);
  // Wait until the whole burst is queued, so one poll could take all of it.
  ASSERT_TRUE(server.waitUntil([&] { return sock.queued() >= static_cast<size_t>(burst); }));
  const int perFrame = static_cast<int>(KJ::CNetWork::kRecvBudgetSeconds / 0.001) + 1;
  int polls = 0;
  while (seen.size() < static_cast<size_t>(burst) && polls < burst) {
    int handed = sock.poll();
    ++polls;
    EXPECT_GE(handed, 1);
    EXPECT_LE(handed, perFrame) << "poll " << polls;
  }
  EXPECT_GT(polls, 1);
  ASSERT_EQ(seen.size(), static_cast<size_t>(burst));
  for (int i = 0; i < burst; ++i) EXPECT_EQ(seen[static_cast<size_t>(i)].values[0].asInt(), i);
  EXPECT_TRUE(sock.getConnected());
}

// A poll stops before the message that would take it past three quarters of
// its budget, judged by the slowest it has handed out (the quarter is kept
// for a slower message and the poll's own end): with messages of 1.2 ms
// each, two a poll (2.4 ms), never a third (3.6 ms); with messages of 1.6 ms,
// one a poll, as two (3.2 ms) would leave too little of the budget.
TEST_F(SocketFixture, APollStopsBeforeAMessageThatWouldPassItsBudget) {
  auto clock = std::make_shared<platform::ManualClocks>();
  platform::setClocks(clock);
  struct Restore {
    ~Restore() { platform::setClocks(nullptr); }
  } restore;
  sock.enableRecvLimitTime(1);
  connect();
  struct Case {
    double messageSeconds;
    std::vector<int> perPoll;
  };
  const Case cases[] = {{0.0012, {2, 2, 2, 2, 1}}, {0.0016, {1, 1, 1, 1}}};
  for (const Case& c : cases) {
    size_t got = 0;
    sock.registerScriptHandler([&](int, cc::RecvSerialBuf* buf) {
      clock->advance(c.messageSeconds);
      got += buf != nullptr;
    });
    const size_t burst = static_cast<size_t>(std::accumulate(c.perPoll.begin(), c.perPoll.end(), 0));
    server.setCoalesce(true);
    for (size_t i = 0; i < burst; ++i) server.systemFailed(static_cast<int>(i), 1);
    server.setCoalesce(false);
    ASSERT_TRUE(server.waitUntil([&] { return sock.queued() >= burst; }));
    std::vector<int> perPoll;
    while (got < burst && perPoll.size() < 10) {
      perPoll.push_back(sock.poll());
      EXPECT_LE(sock.lastPollSeconds(), KJ::CNetWork::kRecvBudgetSeconds);
    }
    EXPECT_EQ(perPoll, c.perPoll) << c.messageSeconds << " s a message";
  }
}

// A flood of small messages fills the queue's count before its bytes: the
// socket is left unread then too, the queue holds about a few polls' budget,
// and every message arrives in order.
TEST_F(SocketFixture, AFloodOfSmallMessagesWaitsInTheConnection) {
  connect();
  std::vector<int64_t> got;
  sock.registerScriptHandler([&](int, cc::RecvSerialBuf* buf) {
    if (buf) got.push_back(codec.CQ_S2C(*buf, [](int64_t) { return true; }).values[0].asInt());
  });
  const int burst = static_cast<int>(KJ::CNetWork::kMaxQueuedEvents) * 4;
  server.setCoalesce(true);
  for (int i = 0; i < burst; ++i) server.systemFailed(i, 1);
  server.setCoalesce(false);
  ASSERT_TRUE(server.waitUntil([&] { return sock.readingPaused(); }, 10));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // At most one read's frames beyond the limit (a read is 16 KiB; a frame here is above 8 bytes).
  EXPECT_LE(sock.queued(), KJ::CNetWork::kMaxQueuedEvents + 16384 / 8);
  EXPECT_LT(sock.queued(), static_cast<size_t>(burst));
  ASSERT_TRUE(pumpUntil([&] { return got.size() == static_cast<size_t>(burst); }));
  for (int i = 0; i < burst; ++i) EXPECT_EQ(got[static_cast<size_t>(i)], i);
  EXPECT_TRUE(sock.getConnected());
}

// Behind a flood of small messages an ordinary one is handed out within a few
// frames: however cheap the messages (a microsecond each on the test's
// clock), a poll takes as many as its budget allows, not a fixed count, and
// everything arrives in order.
TEST_F(SocketFixture, BehindAFloodOfSmallMessagesAnOrdinaryOneWaitsOnlyAFewPolls) {
  auto clock = std::make_shared<platform::ManualClocks>();
  platform::setClocks(clock);
  struct Restore {
    ~Restore() { platform::setClocks(nullptr); }
  } restore;
  sock.enableRecvLimitTime(1);
  connect();
  constexpr double kMessageSeconds = 1e-6;
  constexpr int64_t kOrdinary = 999999;
  std::vector<int64_t> got;
  sock.registerScriptHandler([&](int, cc::RecvSerialBuf* buf) {
    clock->advance(kMessageSeconds);
    if (buf) got.push_back(codec.CQ_S2C(*buf, [](int64_t) { return true; }).values[0].asInt());
  });
  const size_t flood = KJ::CNetWork::kMaxQueuedEvents * 2;
  server.setCoalesce(true);
  for (size_t i = 0; i < flood; ++i) server.systemFailed(static_cast<int64_t>(i % 1000), 1);
  server.systemFailed(kOrdinary, 2);
  server.setCoalesce(false);
  // What one poll's budget holds of these messages, less a little for the
  // share kept back for a slower one.
  const size_t perPoll = static_cast<size_t>(KJ::CNetWork::kRecvBudgetSeconds * KJ::CNetWork::kRecvUsedShare / kMessageSeconds) - 2;
  const size_t total = flood + 1;
  int polls = 0;
  while (got.size() < total && polls < 1000) {
    // The socket refills the queue on its own thread: each poll starts with a
    // budget's worth waiting (or all that is left).
    const size_t want = std::min(perPoll, total - got.size());
    ASSERT_TRUE(server.waitUntil([&] { return sock.queued() >= want; }));
    const int handed = sock.poll();
    ++polls;
    EXPECT_GE(static_cast<size_t>(handed), want) << "poll " << polls;
    EXPECT_LE(sock.lastPollSeconds(), KJ::CNetWork::kRecvBudgetSeconds);
  }
  ASSERT_EQ(got.size(), total);
  EXPECT_EQ(got.back(), kOrdinary);
  EXPECT_LE(static_cast<size_t>(polls), total / perPoll + 1) << "the flood costs a few polls, not one per few hundred messages";
  for (size_t i = 0; i < flood; ++i) ASSERT_EQ(got[i], static_cast<int64_t>(i % 1000)) << i;
}
