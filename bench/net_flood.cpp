// The receive side of the game connection under a hostile peer.
//
// NetworkRefuse: a malformed frame against a good one (6 bytes each) through
// the network's own handling, as every frame from the socket goes: the
// refusal writes its line only once a second per kind, so it costs about what
// taking a good frame costs.
//
// NetFlood: a peer writes 64 KiB frames as fast as it can for 2 s while the
// client polls once per 16 ms frame and decodes what it is handed. Reported:
// the longest poll against the poll budget (and how many polls passed it),
// by the wall clock and by the poll's processor time, the most bytes queued and the
// growth of the client's resident memory against the queue's limit, whether
// the client stopped reading the socket (a full queue leaves the rest in the
// connection) and whether the connection closed (it should not).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "bench_steady.h"
#include "core/base/Runtime.h"
#include "core/net/Network.h"
#include "core/net/ScriptInit.h"
#include "core/net/SocketListener.h"
#include "platform/kj/CNetWork.h"
#include "platform/native/SerialBuf.h"

namespace {

using core::Value;

struct Taker : core::SocketListener {
  Taker() { bindSocketHandler("system_failed", [](const core::NetMessage& m) { benchmark::DoNotOptimize(m); }); }
};

struct NetworkSide {
  Taker taker;
  NetworkSide() {
    core::Runtime::rebuild();
    auto& net = core::Network::instance();
    net.registerCtrlSocketLister(&taker, *core::ScriptInit::instance().server2client().idOf("system_failed"));
  }
  static NetworkSide& get() {
    static NetworkSide n;
    return n;
  }
};

const std::string kGoodFrame("\x0a\xe8\x07\xf0\xa2\x04", 6);
const std::string kBadFrame("\x0a\xe8\x07\xf0\xa2\x84", 6);

void network(benchmark::State& state, const std::string& payload) {
  (void)NetworkSide::get();
  auto& net = core::Network::instance();
  for (auto _ : state) {
    cc::RecvSerialBuf buf(payload);
    net.onSocketEvent(KJ::CNetWork::kMessage, &buf);
  }
}
void BM_NetworkRefuse(benchmark::State& state) { network(state, kBadFrame); }
void BM_NetworkGood(benchmark::State& state) { network(state, kGoodFrame); }
[[maybe_unused]] const bool kNetworkRefuse =
    steadyPair("NetworkRefuse:ours", BM_NetworkRefuse, "NetworkRefuse:goodFrame", BM_NetworkGood);

double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

size_t residentBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// A system_msg frame of about 64 KiB of short strings.
std::string floodFrame() {
  core::ScriptInit codec;
  Value args = Value::array();
  for (int i = 0; i < 64 * 1024 / 9; ++i) args.push(Value(std::string("notice!!")));
  std::string frame;
  cc::SendSerialBuf b;
  core::Codec server{&codec.server2client(), &codec.client2server(), "Server2ClientPrtl", "Client2ServerPrtl"};
  server.encode(b, int64_t(9), {Value(1), args});
  return std::string(b.frame());
}

void BM_NetFlood(benchmark::State& state) {
  const std::string frame = floodFrame();
  std::string burst;
  for (int i = 0; i < 16; ++i) burst += frame;
  core::ScriptInit codec;
  for (auto _ : state) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listener, 1);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    std::atomic<bool> stop{false};
    std::atomic<double> peerSeconds{0};
    std::thread peer([&] {
      const int fd = ::accept(listener, nullptr, nullptr);
      const auto start = std::chrono::steady_clock::now();
      auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
      while (!stop && elapsed() < 2.0)
        if (::send(fd, burst.data(), burst.size(), MSG_NOSIGNAL) < 0) break;  // closed by the client
      peerSeconds = elapsed();
      ::close(fd);
    });

    KJ::CNetWork sock;
    sock.enableRecvLimitTime(1);
    bool closed = false;
    size_t handed = 0;
    sock.registerScriptHandler([&](int code, cc::RecvSerialBuf* buf) {
      if (code == KJ::CNetWork::kClosed) closed = true;
      if (!buf) return;
      core::NetMessage m;
      std::string error;
      handed += codec.codec().tryDecode(*buf, m, error, [](int64_t) { return true; });
    });
    const size_t rssBefore = residentBytes();
    sock.connect("127.0.0.1:" + std::to_string(ntohs(addr.sin_port)), 0);
    double maxPoll = 0, maxPollCpu = 0;
    int overBudget = 0, overBudgetCpu = 0;
    size_t maxQueued = 0, maxRss = rssBefore;
    bool paused = false;
    const auto start = std::chrono::steady_clock::now();
    auto since = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    while (since() < 4.0 && !(closed && sock.queued() == 0)) {
      maxQueued = std::max(maxQueued, sock.queuedBytes());
      paused = paused || sock.readingPaused();
      const auto t0 = std::chrono::steady_clock::now();
      const double cpu0 = threadCpuSeconds();
      sock.poll();
      const double pollCpu = threadCpuSeconds() - cpu0;
      const double poll = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      maxPollCpu = std::max(maxPollCpu, pollCpu);
      maxPoll = std::max(maxPoll, poll);
      overBudgetCpu += pollCpu > KJ::CNetWork::kRecvBudgetSeconds;
      overBudget += poll > KJ::CNetWork::kRecvBudgetSeconds;
      maxRss = std::max(maxRss, residentBytes());
      std::this_thread::sleep_for(std::chrono::milliseconds(12));  // the rest of a 16 ms frame
    }
    stop = true;
    sock.disconnect();
    peer.join();
    ::close(listener);
    // The wall time includes the time the machine gave to others; the processor time is the poll's own.
    state.counters["maxPollMs"] = maxPoll * 1000;
    state.counters["maxPollCpuMs"] = maxPollCpu * 1000;
    state.counters["budgetMs"] = KJ::CNetWork::kRecvBudgetSeconds * 1000;
    // How many polls passed the budget: steadier than the longest one.
    state.counters["pollsOver"] = overBudget;
    state.counters["pollsOverCpu"] = overBudgetCpu;
    state.counters["maxQueuedMiB"] = static_cast<double>(maxQueued) / (1 << 20);
    state.counters["queueLimitMiB"] = static_cast<double>(KJ::CNetWork::kMaxQueuedBytes) / (1 << 20);
    state.counters["rssGrowthMiB"] = static_cast<double>(maxRss - rssBefore) / (1 << 20);
    state.counters["closed"] = closed ? 1 : 0;
    state.counters["readingPaused"] = paused ? 1 : 0;
    state.counters["peerSeconds"] = peerSeconds.load();
    state.counters["framesHanded"] = static_cast<double>(handed);
  }
}
BENCHMARK(BM_NetFlood)->Name("NetFlood")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
