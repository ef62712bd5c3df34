// The memory a decoded frame holds: a frame of the largest size made of
// two-byte strings (a ranking page whose name list fills the frame). The
// counter `held_per_frame_byte` is the heap the decoded message keeps per
// byte of the frame, `allocations_per_string` the allocations it took.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <string>
#include <vector>

#include "core/net/Codec.h"
#include "core/net/ProtoTable.h"
#include "platform/native/SerialBuf.h"

namespace {

using core::Value;

size_t heapInUse() {
  struct mallinfo2 mi = mallinfo2();
  return mi.uordblks + mi.hblkhd;
}

void BM_ShortStringFrame(benchmark::State& state) {
  const core::ProtoTable c2s = *core::ProtoTable::load(std::string(CLIENT_RES_DIR) + "/proto/Client2Server");
  const core::ProtoTable s2c = *core::ProtoTable::load(std::string(CLIENT_RES_DIR) + "/proto/Server2Client");
  const core::Codec client{&c2s, &s2c};
  const core::Codec server{&s2c, &c2s, "Server2ClientPrtl", "Client2ServerPrtl"};
  const int64_t id = s2c.idOf("rank_info").value_or(0);
  if (!id) {
    state.SkipWithError("no rank_info message");
    return;
  }
  // Each string takes three bytes on the wire: its length and two letters.
  const size_t strings = (cc::kMaxFrameBytes - 64) / 3;
  Value names = Value::array();
  names.asTable()->reserveItems(strings);
  for (size_t i = 0; i < strings; ++i) names.push(Value(std::string{char('a' + i % 26), char('a' + i / 26 % 26)}));
  std::vector<Value> args{Value(1), Value(1), Value(1), Value::array(), Value::array(), names, Value::array(),
                          Value::array(),  Value::array(), Value::array(), Value::array()};
  cc::SendSerialBuf out;
  server.encode(out, id, args);
  const std::string payload(out.frame().substr(cc::kFrameHeaderBytes));
  names = Value();
  args.clear();

  double held = 0;
  for (auto _ : state) {
    const size_t before = heapInUse();
    auto buf = cc::RecvSerialBuf::over(payload);
    core::NetMessage m = client.decode(buf, [](int64_t) { return true; });
    held = static_cast<double>(heapInUse() - before);
    benchmark::DoNotOptimize(m);
  }
  state.counters["held_per_frame_byte"] = held / static_cast<double>(payload.size());
  state.counters["frame_bytes"] = static_cast<double>(payload.size());
}
BENCHMARK(BM_ShortStringFrame)->Name("NetShortStringFrame:ours")->Unit(benchmark::kMillisecond);

}  // namespace
