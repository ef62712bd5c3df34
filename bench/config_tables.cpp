// Data tables: loading a large table file against parsing the same rows as
// JSON with simdjson, and a remembered item lookup against a plain hash map.
#include <benchmark/benchmark.h>

#include "bench_steady.h"

#include <simdjson.h>

#include <charconv>
#include <filesystem>
#include <string>
#include <unordered_map>

#include "config/ItemData.h"
#include "core/base/Runtime.h"
#include "core/managers/ConfigManager.h"
#include "core/managers/TableParser.h"

namespace {

struct Sample {
  std::string table;  // our table file
  std::string json;   // the same rows as JSON
};

// About 500 kB of rows shaped like the large exported tables: integers,
// reals, texts and parallel lists.
const Sample& sample() {
  static const Sample s = [] {
    Sample out;
    out.table = "-- workbook: CfgEquipRecycling\n-- keys: id item_type\n{\n";
    out.json = "{\n";
    for (int i = 0; out.table.size() < 500 * 1024; ++i) {
      const long long id = 1100000 + i;
      const std::string n = std::to_string(i);
      const std::string rate = std::to_string(i % 100) + ".5";
      out.table += "  [" + std::to_string(id) + "] = { item_type = " + std::to_string(id) + ", exp = " + std::to_string(i * 100) +
                   ", target_itemtype = { 4100101, 4100102, " + std::to_string(5010000 + i % 50) +
                   " }, target_num = { 1, 2, " + std::to_string(i % 7 + 1) + " }, hero_exp = " + n +
                   ", bind_money = -1, equip_score = " + rate + ", name = \"回收装备" + n +
                   "\", start_days = 0, require_user_level = 1050 },\n";
      if (i) out.json += ",\n";
      out.json += "  \"" + std::to_string(id) + "\": { \"item_type\": " + std::to_string(id) + ", \"exp\": " + std::to_string(i * 100) +
                  ", \"target_itemtype\": [4100101, 4100102, " + std::to_string(5010000 + i % 50) +
                  "], \"target_num\": [1, 2, " + std::to_string(i % 7 + 1) + "], \"hero_exp\": " + n +
                  ", \"bind_money\": -1, \"equip_score\": " + rate + ", \"name\": \"回收装备" + n +
                  "\", \"start_days\": 0, \"require_user_level\": 1050 }";
    }
    out.table += "}\n";
    out.json += "\n}\n";
    return out;
  }();
  return s;
}

// Loaded tables live for the process: freeing them is no part of a load, and
// a load finds the heap holding what was loaded before. So each iteration's
// table is freed only after the next one has been built (outside the timing);
// freeing it at once would hand the heap back to the system and make every
// load fault its pages in afresh, a cost of the measuring loop alone.
struct KeptTables {
  core::Value previous;
  void keep(benchmark::State& state, core::Value next) {
    state.PauseTiming();
    previous = std::move(next);
    state.ResumeTiming();
  }
};

void BM_TableLoadOurs(benchmark::State& state) {
  const Sample& s = sample();
  KeptTables kept;
  for (auto _ : state) {
    auto parsed = core::tables::parseTable(s.table, "config/EquipmentRecyclingData");
    benchmark::DoNotOptimize(parsed.value);
    kept.keep(state, std::move(parsed.value));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.table.size()));
}

void BM_TableLoadSimdjson(benchmark::State& state) {
  const Sample& s = sample();
  simdjson::padded_string json(s.json);
  simdjson::dom::parser parser;
  for (auto _ : state) {
    simdjson::dom::element doc;
    auto error = parser.parse(json).get(doc);
    if (error) state.SkipWithError("simdjson failed");
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.json.size()));
}

// simdjson's parse followed by building the same shared rows the client
// reads: what a JSON storage of the tables would cost per load.
core::Value toValue(simdjson::dom::element e) {
  switch (e.type()) {
    case simdjson::dom::element_type::OBJECT: {
      auto t = core::Table::make();
      for (auto field : simdjson::dom::object(e)) {
        std::string_view key = field.key;
        core::Value v = toValue(field.value);
        long long k = 0;
        auto r = std::from_chars(key.data(), key.data() + key.size(), k);
        if (r.ec == std::errc() && r.ptr == key.data() + key.size())
          t->rawset(core::Key(static_cast<int64_t>(k)), std::move(v));
        else
          t->rawset(core::Key(key), std::move(v));
      }
      return core::Value(t);
    }
    case simdjson::dom::element_type::ARRAY: {
      std::vector<core::Value> items;
      for (auto x : simdjson::dom::array(e)) items.push_back(toValue(x));
      return core::Value(core::Table::make(std::move(items)));
    }
    case simdjson::dom::element_type::INT64: return core::Value(int64_t(e.get_int64()));
    case simdjson::dom::element_type::UINT64: return core::Value(static_cast<int64_t>(uint64_t(e.get_uint64())));
    case simdjson::dom::element_type::DOUBLE: return core::Value(double(e.get_double()));
    case simdjson::dom::element_type::STRING: return core::Value(std::string_view(e.get_string()));
    case simdjson::dom::element_type::BOOL: return core::Value(bool(e.get_bool()));
    default: return core::Value();
  }
}

void BM_TableRowsSimdjson(benchmark::State& state) {
  const Sample& s = sample();
  simdjson::padded_string json(s.json);
  simdjson::dom::parser parser;
  KeptTables kept;
  for (auto _ : state) {
    simdjson::dom::element doc;
    if (parser.parse(json).get(doc)) state.SkipWithError("simdjson failed");
    core::Value v = toValue(doc);
    benchmark::DoNotOptimize(v);
    kept.keep(state, std::move(v));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.json.size()));
}

void BM_ItemLookupOurs(benchmark::State& state) {
  ConfigManager::setTableRoot(std::filesystem::path(CLIENT_RES_DIR) / "config");
  core::Runtime::rebuild();
  core::Value id(1101061);
  if (!ConfigManager::getItemData(id).isTable()) state.SkipWithError("no item 1101061 in the shipped tables");
  for (auto _ : state) benchmark::DoNotOptimize(ConfigManager::getItemData(id));
}

void BM_ItemLookupHashMap(benchmark::State& state) {
  std::unordered_map<int64_t, core::Value> map;
  for (int64_t i = 0; i < 16; ++i) map.emplace(1101061 + i, core::Value::table({{"itemtype", 1101061 + i}}));
  int64_t id = 1101061;
  for (auto _ : state) {
    auto it = map.find(id);
    core::Value v = it == map.end() ? core::Value() : it->second;
    benchmark::DoNotOptimize(v);
  }
}

}  // namespace

BENCHMARK(BM_TableLoadOurs)->Name("TableLoad:ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TableLoadSimdjson)->Name("TableLoad:simdjson")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TableRowsSimdjson)->Name("TableLoad:simdjson_to_rows")->Unit(benchmark::kMicrosecond);
[[maybe_unused]] const bool kItemLookup =
    steadyPair("ItemLookup:ours", BM_ItemLookupOurs, "ItemLookup:hashmap", BM_ItemLookupHashMap);
