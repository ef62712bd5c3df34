// The message codec against Protocol Buffers and a plain memcpy of the same
// bytes, on three typical messages: a ranking page with several lists, a
// module record of 50 keys, and the burst of 300 actor messages that entering
// a map brings. Each benchmark reports messages per second.
#include <benchmark/benchmark.h>

#include "bench_steady.h"

#include <malloc.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/net/Codec.h"
#include "core/net/ProtoTable.h"
#include "net_messages.pb.h"
#include "platform/native/SerialBuf.h"

using core::Value;

namespace {

struct Tables {
  core::ProtoTable c2s = *core::ProtoTable::load(std::string(CLIENT_RES_DIR) + "/proto/Client2Server");
  core::ProtoTable s2c = *core::ProtoTable::load(std::string(CLIENT_RES_DIR) + "/proto/Server2Client");
  core::Codec client{&c2s, &s2c};
  core::Codec server{&s2c, &c2s, "Server2ClientPrtl", "Client2ServerPrtl"};
  static Tables& get() {
    static Tables t;
    return t;
  }
};

Value L(long long v) { return Value(v); }

// One message of a case: our arguments, its protobuf twin, and our frame payload.
struct Sample {
  int64_t id;
  std::vector<Value> args;
  std::string payload;
};

struct Case {
  std::vector<Sample> ours;
  std::vector<std::unique_ptr<google::protobuf::Message>> pb;
  std::vector<std::string> pbBytes;
};

void finish(Case& c) {
  auto& t = Tables::get();
  for (auto& s : c.ours) {
    cc::SendSerialBuf b;
    t.server.encode(b, s.id, s.args);
    s.payload = std::string(b.frame().substr(cc::kFrameHeaderBytes));
  }
  for (auto& m : c.pb) c.pbBytes.push_back(m->SerializeAsString());
}

Case rankCase() {
  Case c;
  Value ids = Value::array(), order = Value::array(), name = Value::array(), prof = Value::array(),
        guild = Value::array(), value = Value::array(), level = Value::array(), sex = Value::array();
  auto pb = std::make_unique<netbench::RankInfo>();
  pb->set_rank_type(3);
  pb->set_cur_page(1);
  pb->set_total_page(5);
  for (int i = 0; i < 20; ++i) {
    int64_t id = 100000000001LL + i * 7919;
    std::string n = "玩家" + std::to_string(i);
    std::string g = "公会" + std::to_string(i % 4);
    ids.push(L(id));
    order.push(L(i + 1));
    name.push(Value(n));
    prof.push(L(i % 3 + 1));
    guild.push(Value(g));
    value.push(L(1000000 - i * 3571));
    level.push(L(80 + i));
    sex.push(L(i % 2 + 1));
    pb->add_ids(static_cast<uint64_t>(id));
    pb->add_order(static_cast<uint64_t>(i + 1));
    pb->add_name(n);
    pb->add_profession(static_cast<uint64_t>(i % 3 + 1));
    pb->add_guild_name(g);
    pb->add_value(static_cast<uint64_t>(1000000 - i * 3571));
    pb->add_level(static_cast<uint64_t>(80 + i));
    pb->add_sex(static_cast<uint64_t>(i % 2 + 1));
  }
  c.ours.push_back({244, {L(3), L(1), L(5), ids, order, name, prof, guild, value, level, sex}, {}});
  c.pb.push_back(std::move(pb));
  finish(c);
  return c;
}

Case moduleCase() {
  Case c;
  Value keys = Value::array(), vals = Value::array(), skeys = Value::array(), strs = Value::array();
  auto pb = std::make_unique<netbench::ModuleInfo>();
  pb->set_role_id(100000000001ULL);
  pb->set_type(24);
  for (int i = 0; i < 50; ++i) {
    keys.push(L(i));
    vals.push(L(i == 0 ? 20260101 : i * 977));
    pb->add_data_keys(static_cast<uint64_t>(i));
    pb->add_datas(static_cast<uint64_t>(i == 0 ? 20260101 : i * 977));
  }
  for (int i = 0; i < 2; ++i) {
    skeys.push(L(i));
    strs.push(Value("0"));
    pb->add_str_keys(static_cast<uint64_t>(i));
    pb->add_strs("0");
  }
  c.ours.push_back({216, {L(100000000001LL), L(24), keys, vals, skeys, strs}, {}});
  c.pb.push_back(std::move(pb));
  finish(c);
  return c;
}

Case burstCase() {
  Case c;
  for (int i = 0; i < 300; ++i) {
    int64_t id = 100000000001LL + i;
    std::string n = "怪物" + std::to_string(i);
    const int64_t created = 1767000000 + i * 61;
    c.ours.push_back({211, {L(id), Value(n), L(11 + i % 2), L(i % 200), L(i % 150), L(i % 8), L(1), L(created)}, {}});
    auto pb = std::make_unique<netbench::UserInfo>();
    pb->set_role_id(static_cast<uint64_t>(id));
    pb->set_name(n);
    pb->set_look(static_cast<uint64_t>(11 + i % 2));
    pb->set_pos_x(static_cast<uint64_t>(i % 200));
    pb->set_pos_y(static_cast<uint64_t>(i % 150));
    pb->set_direction(static_cast<uint64_t>(i % 8));
    pb->set_server_id(1);
    pb->set_create_time(static_cast<uint64_t>(created));
    c.pb.push_back(std::move(pb));
  }
  finish(c);
  return c;
}

const Case& caseOf(int which) {
  static const Case rank = rankCase();
  static const Case module = moduleCase();
  static const Case burst = burstCase();
  return which == 0 ? rank : which == 1 ? module : burst;
}

void rate(benchmark::State& state, size_t perIteration) {
  state.counters["msgs/s"] =
      benchmark::Counter(static_cast<double>(state.iterations() * perIteration), benchmark::Counter::kIsRate);
}

void BM_DecodeOurs(benchmark::State& state) {
  const Case& c = caseOf(static_cast<int>(state.range(0)));
  auto& t = Tables::get();
  for (auto _ : state) {
    for (const auto& s : c.ours) {
      auto buf = cc::RecvSerialBuf::over(s.payload);
      auto m = t.client.decode(buf, [](int64_t) { return true; });
      benchmark::DoNotOptimize(m);
    }
  }
  rate(state, c.ours.size());
}

void BM_DecodeProtobuf(benchmark::State& state) {
  const Case& c = caseOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (size_t i = 0; i < c.pb.size(); ++i) {
      std::unique_ptr<google::protobuf::Message> m(c.pb[i]->New());
      m->ParseFromString(c.pbBytes[i]);
      benchmark::DoNotOptimize(m);
    }
  }
  rate(state, c.pb.size());
}

void BM_DecodeMemcpy(benchmark::State& state) {
  const Case& c = caseOf(static_cast<int>(state.range(0)));
  std::string out;
  for (auto _ : state) {
    for (const auto& s : c.ours) {
      out.resize(s.payload.size());
      std::memcpy(out.data(), s.payload.data(), s.payload.size());
      benchmark::DoNotOptimize(out.data());
      benchmark::ClobberMemory();
    }
  }
  rate(state, c.ours.size());
}

void BM_EncodeOurs(benchmark::State& state) {
  const Case& c = caseOf(static_cast<int>(state.range(0)));
  auto& t = Tables::get();
  cc::SendSerialBuf b;
  for (auto _ : state) {
    for (const auto& s : c.ours) {
      t.server.encode(b, s.id, s.args);
      benchmark::DoNotOptimize(b.frame().data());
    }
  }
  rate(state, c.ours.size());
}

void BM_EncodeProtobuf(benchmark::State& state) {
  const Case& c = caseOf(static_cast<int>(state.range(0)));
  std::string out;
  for (auto _ : state) {
    for (const auto& m : c.pb) {
      out.clear();
      m->SerializeToString(&out);
      benchmark::DoNotOptimize(out.data());
    }
  }
  rate(state, c.pb.size());
}

void BM_EncodeMemcpy(benchmark::State& state) {
  const Case& c = caseOf(static_cast<int>(state.range(0)));
  std::string out;
  for (auto _ : state) {
    for (const auto& s : c.ours) {
      out.resize(s.payload.size());
      std::memcpy(out.data(), s.payload.data(), s.payload.size());
      benchmark::DoNotOptimize(out.data());
      benchmark::ClobberMemory();
    }
  }
  rate(state, c.ours.size());
}

// A malformed frame against a good one of the same size (6 bytes: the id of
// system_failed and two numbers, the second one cut short in the bad frame).
// The ratio is what refusing a frame costs next to taking one; "ours" is the
// refusal the way the network decodes (no exception), "raised" the refusal
// through the throwing decode (an error with its backtrace, never named).
const std::string kGoodFrame("\x0a\xe8\x07\xf0\xa2\x04", 6);
const std::string kBadFrame("\x0a\xe8\x07\xf0\xa2\x84", 6);

void BM_RefuseQuiet(benchmark::State& state) {
  auto& t = Tables::get();
  core::NetMessage m;
  std::string error;
  for (auto _ : state) {
    auto buf = cc::RecvSerialBuf::over(kBadFrame);
    bool ok = t.client.tryDecode(buf, m, error, [](int64_t) { return true; });
    benchmark::DoNotOptimize(ok);
  }
}

void BM_RefuseRaised(benchmark::State& state) {
  auto& t = Tables::get();
  for (auto _ : state) {
    auto buf = cc::RecvSerialBuf::over(kBadFrame);
    try {
      auto m = t.client.decode(buf, [](int64_t) { return true; });
      benchmark::DoNotOptimize(m);
    } catch (const std::exception& e) {
      benchmark::DoNotOptimize(e.what());
    }
  }
}

void BM_TakeGoodFrame(benchmark::State& state) {
  auto& t = Tables::get();
  core::NetMessage m;
  std::string error;
  for (auto _ : state) {
    auto buf = cc::RecvSerialBuf::over(kGoodFrame);
    bool ok = t.client.tryDecode(buf, m, error, [](int64_t) { return true; });
    if (!ok) state.SkipWithError("the good frame was refused");
    benchmark::DoNotOptimize(m);
  }
}

// The memory a decoded frame holds while it lives, as a multiple of the
// frame's size: the heap in use (allocations with their overhead, as the
// allocator counts them) with the message against without. Frames near the
// 1 MiB limit of three shapes: 0, system_msg with two-byte strings; 1,
// login_roles with a list of one-byte integers; 2, system_msg with empty
// strings. The goal is 8 times the frame at most, whatever its shape.
std::string heldFramePayload(int shape) {
  auto& t = Tables::get();
  const size_t room = cc::kMaxFrameBytes - 64;
  Value list = Value::array();
  cc::SendSerialBuf b;
  if (shape == 1) {
    for (size_t i = 0; i < room; ++i) list.push(L(static_cast<long long>(i % 100)));
    t.server.encode(b, int64_t(1), {list, Value::array(), Value::array(), Value::array(), Value::array(), L(1)});
  } else {
    const size_t strings = shape == 0 ? room / 3 : room;
    for (size_t i = 0; i < strings; ++i)
      list.push(shape == 0 ? Value(std::string{char('a' + i % 26), char('a' + i / 26 % 26)}) : Value(std::string()));
    t.server.encode(b, int64_t(9), {L(1), list});
  }
  return std::string(b.frame().substr(cc::kFrameHeaderBytes));
}

void BM_HeldFrame(benchmark::State& state) {
  auto& t = Tables::get();
  const std::string payload = heldFramePayload(static_cast<int>(state.range(0)));
  double held = 0;
  for (auto _ : state) {
    const size_t before = mallinfo2().uordblks;
    auto buf = cc::RecvSerialBuf::over(payload);
    core::NetMessage m;
    std::string error;
    if (!t.client.tryDecode(buf, m, error, [](int64_t) { return true; })) state.SkipWithError(error.c_str());
    held = static_cast<double>(mallinfo2().uordblks - before);
    benchmark::DoNotOptimize(m);
  }
  state.counters["frameBytes"] = static_cast<double>(payload.size());
  state.counters["heldPerFrameByte"] = held / static_cast<double>(payload.size());
  state.counters["measure"] = held / static_cast<double>(payload.size());
}
BENCHMARK(BM_HeldFrame)->Name("NetFrameHeld:ours")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_HeldFrameGoal(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(state.iterations());
  state.counters["measure"] = 8;
}
BENCHMARK(BM_HeldFrameGoal)->Name("NetFrameHeld:goal_8x")->DenseRange(0, 2)->Iterations(1);

[[maybe_unused]] const bool kNetRefuse = steadyPair("NetRefuse:ours", BM_RefuseQuiet, "NetRefuse:goodFrame", BM_TakeGoodFrame);
BENCHMARK(BM_RefuseRaised)->Name("NetRefuseRaised:ours");
BENCHMARK(BM_TakeGoodFrame)->Name("NetRefuseRaised:goodFrame");

// Argument 0: ranking page with several lists; 1: module record of 50 keys; 2: map-entry burst.
// Ours and protobuf take the steady count of runs, in turn: their ratios are of
// medians of hundreds of nanoseconds, which one run on a shared machine moves by a tenth.
void threeMessages(benchmark::internal::Benchmark* b) { b->DenseRange(0, 2); }
[[maybe_unused]] const bool kNetDecode =
    steadyPair("NetDecode:ours", BM_DecodeOurs, "NetDecode:protobuf", BM_DecodeProtobuf, threeMessages);
BENCHMARK(BM_DecodeMemcpy)->Name("NetDecode:memcpy")->DenseRange(0, 2);
[[maybe_unused]] const bool kNetEncode =
    steadyPair("NetEncode:ours", BM_EncodeOurs, "NetEncode:protobuf", BM_EncodeProtobuf, threeMessages);
BENCHMARK(BM_EncodeMemcpy)->Name("NetEncode:memcpy")->DenseRange(0, 2);

}  // namespace
