// The item store under a burst: a bag of 1,000 items receives 300 changes in
// one frame; measured until the batched events are out (recount, UpdateItem
// per grid, UpdateItemEnd) and a bag page of 25 cells has been redrawn from
// the store. The reference copies the same 300 decoded records into a plain
// array of 1,000 cells and redraws the same page from it. The records are
// decoded once, outside the measured loop, for both.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/base/EventBus.h"
#include "core/base/Runtime.h"
#include "core/managers/TimerManager.h"
#include "qvgame/bag/model/BagModel.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"

namespace {

using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace IT = GameConsts::ITEM_INFO_TYPE;
constexpr int kBag = 1000, kBurst = 300, kPage = 25;

Value record(int kind, int64_t grid, int64_t count) {
  return Value::table({{"type", Value(kind)},
                       {"role_id", Value(7)},
                       {"package_type", Value(PT::PACKAGE_TYPE_NORMAL)},
                       {"grid", Value(grid)},
                       {"item_id", Value(100000 + grid)},
                       {"item_type", Value(5010001 + grid % 40)},
                       {"flag", Value(0)},
                       {"data", Value::array({Value(1), Value(count)})},
                       {"attrs", Value::array()}});
}

// One drawn cell of the page: what a tile shows.
struct Cell {
  int64_t type = 0;
  int64_t count = 0;
};

void BM_BagBurst(benchmark::State& state) {
  core::Runtime::rebuild();
  game::MainPlayData::instance().playerId = 7;
  auto model = core::create<game::BagModel>();
  model->package_size_begin(PT::PACKAGE_TYPE_NORMAL, kBag);
  for (int g = 1; g <= kBag; ++g) model->synchro_item_info(record(IT::ITEM_INFO_SYNCHRO, g, 1));
  model->package_size_end(PT::PACKAGE_TYPE_NORMAL);
  std::vector<Cell> page(kPage);
  int64_t items = 0;
  auto& bus = core::EventBus::instance();
  bus.addEventListener(core::Event::UpdateItem, core::HandlerKey::unique(), [&](const Value&) { ++items; });
  bus.addEventListener(core::Event::UpdateItemEnd, core::HandlerKey::unique(), [&](const Value&) {
    const auto& bag = model->getBagData();
    int i = 0;
    for (auto it = bag.begin(); it != bag.end() && i < kPage; ++it, ++i)
      page[static_cast<size_t>(i)] = {it->second.get("item_type").asInt(), game::BagModel::pileOf(it->second)};
  });
  std::vector<Value> burst;
  for (int i = 0; i < kBurst; ++i) burst.push_back(record(IT::ITEM_INFO_UPDATE, 1 + i * 3, 2 + i % 5));
  auto& timers = core::TimerManager::instance();
  for (auto _ : state) {
    for (const Value& r : burst) model->synchro_item_info(r);
    timers.update(0.06);  // the recount
    timers.update(0.06);  // the update pass and the page
    benchmark::DoNotOptimize(page.data());
  }
  state.counters["events_per_burst"] = static_cast<double>(items) / static_cast<double>(state.iterations());
  model.reset();
  core::Runtime::rebuild();
}
BENCHMARK(BM_BagBurst)->Name("BagBurst:ours");

void BM_BagBurstPlainCopy(benchmark::State& state) {
  std::vector<Value> bag(kBag);
  for (int g = 1; g <= kBag; ++g) bag[static_cast<size_t>(g - 1)] = record(IT::ITEM_INFO_SYNCHRO, g, 1);
  std::vector<Cell> page(kPage);
  std::vector<Value> burst;
  for (int i = 0; i < kBurst; ++i) burst.push_back(record(IT::ITEM_INFO_UPDATE, 1 + i * 3, 2 + i % 5));
  for (auto _ : state) {
    for (const Value& r : burst) bag[static_cast<size_t>(r.get("grid").asInt() - 1)] = r;
    for (int i = 0; i < kPage; ++i) {
      const Value& r = bag[static_cast<size_t>(i)];
      page[static_cast<size_t>(i)] = {r.get("item_type").asInt(), r.get("data").get(2).asInt()};
    }
    benchmark::DoNotOptimize(page.data());
  }
}
BENCHMARK(BM_BagBurstPlainCopy)->Name("BagBurst:reference");

}  // namespace
