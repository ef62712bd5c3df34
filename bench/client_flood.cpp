// The whole client under a hostile server's floods: the client is booted as
// main boots it, logs in against the stand-in servers and enters the town;
// then the stand-in writes each case's burst to the game connection as fast
// as the client takes it from the socket (the sizes that once crashed the
// client, stalled it for seconds or held hundreds of MiB) while the client
// runs its frames at 60 a second.
//
// Reported per case:
// - maxPollMs: the longest poll of the game socket (the network's work in a
//   frame) against budgetMs, the poll's budget;
// - maxPollCpuMs: the processor time of the longest poll's messages (the
//   poll's own work, without the time the machine gave to others);
// - pollsOver, pollsOverCpu: how many polls passed the budget, by each
//   measure (steadier than the longest one);
// - maxMsgMs, maxMsgCpuMs: the longest single message (a poll stops before a
//   message that would pass the budget, judged by the slowest it has seen);
// - maxFrameMs: the longest whole frame (the poll and what the handlers left
//   for the frame: windows, the scene);
// - drainFrames: frames until the last message of the burst was handled;
// - laterFrames: frames until a message sent after the burst was handled (1
//   or 2: the frame it arrives in, or the next when it arrives after that
//   frame's poll);
// - rssGrowthMiB: the most the resident memory grew over the client's own
//   after its boot, during the case (the goal: within 32 MiB); rssLeftMiB:
//   what it still holds after the case.
// The wall times include what the machine gave to others meanwhile; the
// processor times are the client's own. The stand-in runs in the same
// process: the bytes it has in flight (at most kAhead) count in the memory.
// Every case runs on the same client, in order: what the earlier ones left
// counts against the later ones (a filter runs one case on a fresh client).
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/Main.h"
#include "core/UI.h"
#include "core/base/Value.h"
#include "core/net/Network.h"
#include "core/settings/Config.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/engine/UserDefault.h"
#include "platform/kj/CNetWork.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/loading/LoadingController.h"
#include "qvgame/login/LoginController.h"
#include "support/HeadlessHost.h"
#include "tools/gameserver/GameServer.h"
#include "tools/webserver/WebServer.h"

namespace {

using core::Value;

constexpr const char* kKey = "flood-bench-key";
constexpr const char* kAccount = "floodacc";
constexpr double kFrame = 1.0 / 60.0;
// The module record the probes write: a type no feature reads.
constexpr int64_t kProbeType = 8990;

size_t residentBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double realSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The host's clocks, but the durations the client measures (the poll's
// budget, the log's seconds) are real ones, as on a device.
class RealDurations : public platform::Clocks {
 public:
  explicit RealDurations(platform::ManualClocks& m) : m_(m) {}
  double processSeconds() override { return m_.processSeconds(); }
  double wallSeconds() override { return m_.wallSeconds(); }
  int64_t wallMillis() override { return m_.wallMillis(); }
  double monotonicSeconds() override { return realSeconds(); }
  int64_t localOffsetSeconds(int64_t t) override { return m_.localOffsetSeconds(t); }

 private:
  platform::ManualClocks& m_;
};

Value ints(std::initializer_list<int64_t> v) {
  Value a = Value::array();
  for (int64_t x : v) a.push(Value(static_cast<long long>(x)));
  return a;
}
Value strs(std::initializer_list<const char*> v) {
  Value a = Value::array();
  for (const char* x : v) a.push(Value(std::string(x)));
  return a;
}
Value V(int64_t v) { return Value(static_cast<long long>(v)); }
Value S(std::string s) { return Value(std::move(s)); }

struct Client {
  std::unique_ptr<testhost::HeadlessHost> host;
  std::unique_ptr<gameserver::GameServer> server;
  std::unique_ptr<webserver::WebServer> web;
  int64_t me = 0;
  int64_t probe = 0;
  size_t bootRss = 0;
  double pollCpu = 0, maxMessageCpu = 0, maxMessageWall = 0;

  static bool opened(const std::string& name) { return core::UI::instance().isOpened(name); }
  bool until(const std::function<bool()>& done, int frames = 3000) {
    for (int i = 0; i < frames && !done(); ++i) {
      host->tick(0.02);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  void boot() {
    host = std::make_unique<testhost::HeadlessHost>();
    platform::setClocks(std::make_shared<RealDurations>(host->clocks()));
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
    engine::UserDefault::getInstance()->setStringForKey("account", kAccount);
    server = std::make_unique<gameserver::GameServer>();
    web = std::make_unique<webserver::WebServer>(kKey);
    server->start();
    web->start();
    server->addRole(kAccount, {0, "行者", 11, 80, 1});
    Config& cfg = Config::instance();
    cfg.set("channel", Value("0"));
    for (const char* k : {"WebUrl", "ServerWebUrl", "SdkWebUrl"}) cfg.set(k, Value(web->url()));
    cfg.set("WEB_KEY", Value(kKey));
    cfg.set("SvrList", Value::array({Value::table({{"sid", 1}, {"name", "本地一服"}, {"ip", "127.0.0.1"},
                                                   {"port", Value(static_cast<long long>(server->port()))}})}));
    entry::main();
    auto fail = [](const char* what) {
      std::fprintf(stderr, "client_flood: the boot failed: %s\n", what);
      std::abort();
    };
    if (!until([] { return opened("LoginView"); })) fail("no login screen");
    if (!until([] {
          auto* l = game::LoadingController::instance();
          return l && !l->isLoading();
        }))
      fail("the loading never ended");
    if (until([] { return opened("loginNoticeView"); }, 100)) host->click("loginNoticeView/closeBtn2");
    until([] { return !opened("loginNoticeView"); }, 100);
    if (!host->click("startBtn")) fail("no start button");
    if (!until([] { return opened("LoginSelectRole"); })) fail("no role selection");
    if (!host->click("startbtn")) fail("no role start button");
    if (!until([] { return game::LoginController::instance().getIsInScene() && opened("HudMainNew"); }))
      fail("the world was never entered");
    if (!until([] { return game::MainPlayData::instance().getAllLevel() > 0; })) fail("no role record");
    me = game::MainPlayData::instance().playerId;
    // Every message the socket hands out goes on to the network as before,
    // timed: the processor time of a poll's messages is the poll's own work,
    // whatever else the machine runs meanwhile.
    core::Network::instance().socket().registerScriptHandler([this](int code, cc::RecvSerialBuf* buf) {
      const double wall0 = realSeconds(), cpu0 = threadCpuSeconds();
      core::Network::instance().onSocketEvent(code, buf);
      const double cpu = threadCpuSeconds() - cpu0;
      pollCpu += cpu;
      maxMessageCpu = std::max(maxMessageCpu, cpu);
      maxMessageWall = std::max(maxMessageWall, realSeconds() - wall0);
    });
    // The client's informational lines are not what is measured (the test
    // host keeps every line); its refusals, which a flood repeats, are.
    platform::log::setLevel(platform::log::Level::Error);
    for (int i = 0; i < 60; ++i) frame();
    bootRss = residentBytes();
  }

  static Client& get() {
    static Client* c = [] {
      auto* made = new Client;  // lives for the process: its threads end with it
      made->boot();
      return made;
    }();
    return *c;
  }

  // One frame at 60 a second: the client's frame, then the rest of the
  // frame's time for the stand-in and the connection.
  struct FrameTimes {
    double poll = 0, pollCpu = 0, frame = 0;
  };
  FrameTimes frame() {
    const double t0 = realSeconds();
    pollCpu = 0;
    host->tick(kFrame);
    FrameTimes t{core::Network::instance().socket().lastPollSeconds(), pollCpu, realSeconds() - t0};
    const double rest = kFrame - t.frame;
    if (rest > 0) std::this_thread::sleep_for(std::chrono::duration<double>(rest));
    return t;
  }

  std::string probeFrame() {
    ++probe;
    return server->frame("module_info", {V(me), V(kProbeType), ints({1}), ints({probe}), ints({}), strs({})});
  }
  bool probed() const {
    return game::MainPlayData::instance().getModuleData(kProbeType).get(int64_t{1}).asInt() == probe;
  }
};

// One case: `count` steps, each appending its frames to the burst.
using Step = std::function<void(gameserver::GameServer&, int64_t i, std::string& out)>;

// The stand-in writes the case's frames as fast as the client reads them
// (at most kAhead bytes beyond what the client has taken from the socket, so
// the burst's own bytes are not what is measured), then a probe; frames run
// until the probe is handled; then another probe is sent and the frames it
// takes are counted.
constexpr uint64_t kAhead = uint64_t(1) << 20;

void flood(benchmark::State& state, int64_t count, const Step& step) {
  Client& c = Client::get();
  double maxPoll = 0, maxPollCpu = 0, maxFrame = 0;
  int pollsOver = 0, pollsOverCpu = 0;
  c.maxMessageCpu = c.maxMessageWall = 0;
  size_t maxRss = 0;
  int64_t messages = 0;
  int drainFrames = 0, laterFrames = 0;
  auto measure = [&](const Client::FrameTimes& t) {
    maxPoll = std::max(maxPoll, t.poll);
    pollsOver += t.poll > KJ::CNetWork::kRecvBudgetSeconds;
    pollsOverCpu += t.pollCpu > KJ::CNetWork::kRecvBudgetSeconds;
    maxPollCpu = std::max(maxPollCpu, t.pollCpu);
    maxFrame = std::max(maxFrame, t.frame);
    maxRss = std::max(maxRss, residentBytes());
  };
  for (auto _ : state) {
    auto& sock = core::Network::instance().socket();
    const uint64_t readBefore = sock.traffic().bytesIn;
    uint64_t written = 0;
    int64_t next = 0;
    bool probeSent = false;
    int frames = 0;
    for (; frames < 60 * 300 && !(probeSent && c.probed()); ++frames) {
      std::string chunk;
      const uint64_t read = sock.traffic().bytesIn - readBefore;
      while (written + chunk.size() < read + kAhead && next < count) step(*c.server, next++, chunk);
      if (next == count && !probeSent) {
        chunk += c.probeFrame();
        probeSent = true;
      }
      for (size_t at = 0; at + 4 <= chunk.size(); ++messages) {
        const auto* b = reinterpret_cast<const unsigned char*>(chunk.data() + at);
        at += 4 + (size_t(b[0]) << 24 | size_t(b[1]) << 16 | size_t(b[2]) << 8 | size_t(b[3]));
      }
      written += chunk.size();
      if (!chunk.empty()) c.server->sendRaw(chunk);
      measure(c.frame());
    }
    --messages;  // the probe
    drainFrames = std::max(drainFrames, frames);
    c.server->sendRaw(c.probeFrame());
    int later = 1;
    for (; later < 600; ++later) {
      measure(c.frame());
      if (c.probed()) break;
    }
    laterFrames = std::max(laterFrames, later);
  }
  const double mib = 1 << 20;
  state.counters["messages"] = static_cast<double>(messages);
  state.counters["maxPollMs"] = maxPoll * 1000;
  state.counters["maxPollCpuMs"] = maxPollCpu * 1000;
  state.counters["pollsOver"] = pollsOver;
  state.counters["pollsOverCpu"] = pollsOverCpu;
  state.counters["maxMsgMs"] = c.maxMessageWall * 1000;
  state.counters["maxMsgCpuMs"] = c.maxMessageCpu * 1000;
  state.counters["budgetMs"] = KJ::CNetWork::kRecvBudgetSeconds * 1000;
  state.counters["maxFrameMs"] = maxFrame * 1000;
  state.counters["drainFrames"] = drainFrames;
  state.counters["laterFrames"] = laterFrames;
  state.counters["rssGrowthMiB"] = (static_cast<double>(maxRss) - static_cast<double>(c.bootRss)) / mib;
  state.counters["rssLeftMiB"] = (static_cast<double>(residentBytes()) - static_cast<double>(c.bootRss)) / mib;
  state.counters["connected"] = core::Network::instance().socket().getConnected() ? 1 : 0;
}

namespace G {
constexpr int64_t kFriend = 0, kBlack = 2;
constexpr int64_t kPrivate = 5, kWorld = 1;
}  // namespace G

// Fresh ids for every run, so a repetition is a new burst, not a repeat.
int64_t nextId() {
  static int64_t id = 5000000;
  return ++id;
}

void GuildPages(benchmark::State& state) {
  flood(state, 1, [](gameserver::GameServer& s, int64_t, std::string& out) {
    const Value few = ints({1, 2, 3});
    const Value names = strs({"a", "b", "c"});
    for (int64_t page : {int64_t{1}, int64_t{3689348814741910324LL}, int64_t{200001}}) {
      out += s.frame("guild_member_list", {V(page), few, names, few, few, few, few, few});
      out += s.frame("guild_apply_list", {V(200001), V(page), few, names, few, few, few});
    }
  });
}

void FriendPages(benchmark::State& state) {
  flood(state, 1, [](gameserver::GameServer& s, int64_t, std::string& out) {
    const Value few = ints({1, 2});
    for (int64_t page : {int64_t{1}, int64_t{200001}, int64_t{3689348814741910324LL}})
      out += s.frame("synchro_friend_info", {V(G::kFriend), V(200001), V(page), ints({nextId(), nextId()}), few, few,
                                             strs({"a", "b"}), strs({"g", "h"}), few, few, few});
  });
}

void UnknownRanks(benchmark::State& state) {
  flood(state, 25, [](gameserver::GameServer& s, int64_t i, std::string& out) {
    if (i < 20)
      out += s.frame("rank_info", {V(5000 + nextId() % 100000), V(1), V(1), ints({1}), ints({100000}), strs({"a"}),
                                   ints({1}), strs({"g"}), ints({1}), ints({1}), ints({1})});
    else
      out += s.frame("cross_rank_info", {V(6000 + nextId() % 100000), ints({1}), ints({100000}), strs({"a"}), ints({1})});
  });
}

void BlackListChat(benchmark::State& state) {
  flood(state, 15000, [](gameserver::GameServer& s, int64_t i, std::string& out) {
    const int64_t id = nextId();
    if (i < 10000) {
      out += s.frame("user_friend_add", {V(G::kBlack), V(id), V(10), V(11), S("黑"), S(""), V(1), V(1), V(0)});
      return;
    }
    out += s.frame("user_friend_add", {V(G::kFriend), V(id), V(10), V(11), S("友"), S(""), V(1), V(1), V(0)});
    out += s.frame("talk_channel", {V(id), V(G::kWorld), V(1), V(1), V(0), V(1), S("友"), V(0), S(""), S("你好"),
                                    V(1), V(0)});
  });
}

void GuildMemberAdds(benchmark::State& state) {
  flood(state, 10000, [](gameserver::GameServer& s, int64_t i, std::string& out) {
    out += s.frame("add_guild_member", {V(nextId()), S("员"), V(1), V(10), V(11), V(i), V(i % 2 ? 0 : 1000 + i)});
  });
}

void RedPackets(benchmark::State& state) {
  flood(state, 1000, [](gameserver::GameServer& s, int64_t, std::string& out) {
    static const Value takers = [] {
      Value t = Value::array();
      for (int i = 0; i < 2000; ++i) t.push(V(42 + i));
      return t;
    }();
    out += s.frame("guild_redpaper_info", {V(nextId()), V(7), V(9), S("包"), V(1000), V(2000), V(100), V(2),
                                            V(4000000000LL), takers});
  });
}

void MailDeletes(benchmark::State& state) {
  static int64_t first = 0;
  flood(state, 22001, [](gameserver::GameServer& s, int64_t i, std::string& out) {
    if (i == 0) first = nextId() * 100;
    if (i < 2000) {
      out += s.frame("mail_info", {V(first + i), V(100), S("系统"), S("t"), S("c"), V(0), ints({}), ints({})});
    } else if (i < 22000) {
      out += s.frame("mail_delete", {V(first + (i * 7919) % 40000)});
    } else {
      // A mail of a time near the end of the range.
      out += s.frame("mail_info", {V(first + 50000), V(std::numeric_limits<int64_t>::max() - 10), S("系统"), S("t"),
                                   S("c"), V(0), ints({}), ints({})});
    }
  });
}

void AuctionListings(benchmark::State& state) {
  flood(state, 20000, [](gameserver::GameServer& s, int64_t i, std::string& out) {
    out += s.frame("auction_item_info", {V(1), V(nextId()), V(0), ints({1, 2, 3}), V((i * 7919) % 100000), V(99)});
  });
}

void PlayersTwice(benchmark::State& state) {
  static int64_t first = 0;
  flood(state, 40000, [](gameserver::GameServer& s, int64_t i, std::string& out) {
    if (i == 0) first = nextId() * 100;
    const int64_t k = i % 20000;
    out += s.frame("role_info", {V(first + k), S("客"), V(11), V(1 + k % 38), V(1 + k / 38 % 28), V(0), V(0), S("")});
  });
}

void PrivateChat(benchmark::State& state) {
  flood(state, 20000, [](gameserver::GameServer& s, int64_t, std::string& out) {
    static const std::string words(2000, 'w');
    out += s.frame("talk_channel", {V(nextId()), V(G::kPrivate), V(1), V(1), V(0), V(1), S("客"),
                                    V(Client::get().me), S("行者"), S(words), V(1), V(0)});
  });
}

void TradeRequests(benchmark::State& state) {
  flood(state, 40000, [](gameserver::GameServer& s, int64_t i, std::string& out) {
    if (i < 20000)
      out += s.frame("trade_apply", {V(nextId()), S("商")});
    else
      out += s.frame("trade_apply", {V(12345), S("同一人")});
  });
}

void MainPlayerFar(benchmark::State& state) {
  flood(state, 1, [](gameserver::GameServer& s, int64_t, std::string& out) {
    out += s.frame("enter_map", {V(1001), V(2147483648LL), V(2147483648LL), V(101)});
  });
}

}  // namespace

BENCHMARK(GuildPages)->Name("ClientFlood/GuildPages")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(FriendPages)->Name("ClientFlood/FriendPages")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(UnknownRanks)->Name("ClientFlood/UnknownRanks")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BlackListChat)->Name("ClientFlood/BlackListChat")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(GuildMemberAdds)->Name("ClientFlood/GuildMemberAdds")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(RedPackets)->Name("ClientFlood/RedPackets")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(MailDeletes)->Name("ClientFlood/MailDeletes")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(AuctionListings)->Name("ClientFlood/AuctionListings")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(PlayersTwice)->Name("ClientFlood/PlayersTwice")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(PrivateChat)->Name("ClientFlood/PrivateChat")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(TradeRequests)->Name("ClientFlood/TradeRequests")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(MainPlayerFar)->Name("ClientFlood/MainPlayerFar")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
