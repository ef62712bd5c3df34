// Finding a widget by name in a skin of 500 widgets, against a plain hash map
// from name to widget.
#include <benchmark/benchmark.h>

#include "bench_steady.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/qv/WidgetManager.h"

namespace {

// 10 panels, each holding 7 groups of 6 widgets plus a button per group:
// 10 + 10 * 7 * 7 = 500 widgets below the skin's root.
std::string bigSkin() {
  std::string s = R"({"kind": "Widget", "name": "root", "children": [)";
  for (int p = 0; p < 10; ++p) {
    if (p) s += ",";
    s += R"({"kind": "Widget", "name": "conPanel)" + std::to_string(p) + R"(", "children": [)";
    for (int g = 0; g < 7; ++g) {
      if (g) s += ",";
      std::string group = std::to_string(p) + "_" + std::to_string(g);
      s += R"({"kind": "Widget", "name": "conGroup)" + group + R"(", "children": [)";
      for (int w = 0; w < 6; ++w) {
        if (w) s += ",";
        s += R"({"kind": "Label", "name": "lbl)" + group + "_" + std::to_string(w) + R"(", "text": "x"})";
      }
      // This closes the group's child list and the group itself, so the button that follows is the
      // group's sibling under the panel. Panel 3, group 2 gives conGroup3_2 holding lbl3_2_0 to
      // lbl3_2_5, then btn3_2; the indices keep the names unique.
      s += "]},";
      s += R"({"kind": "Button", "name": "btn)" + group + R"("})";
    }
    s += "]}";
  }
  s += "]}";
  return s;
}

// The index holds plain pointers into the tree, good only as long as root keeps those widgets
// alive.
struct Fixture {
  engine::RefPtr<qv::Widget> root;
  std::vector<std::string> names;
  std::unordered_map<std::string, qv::Widget*> index;

  Fixture() {
    root = qv::WidgetManager::getSingleton().buildSkinFromText(bigSkin(), "bench.ui");
    collect(root.get());
  }
  // Goes depth first, a parent ahead of its children, and leaves out the root itself, so names
  // ends with the 500 widgets below it.
  void collect(qv::Widget* w) {
    for (qv::Widget* c : w->getChildWidgets()) {
      names.push_back(c->getName());
      index[c->getName()] = c;
      collect(c);
    }
  }
};

// Built on first use and never deleted, so no widget is torn down during static destruction.
Fixture& fixture() {
  static Fixture* f = new Fixture();
  return *f;
}

void BM_LookupOurs(benchmark::State& state) {
  Fixture& f = fixture();
  size_t i = 0;
  for (auto _ : state) {
    qv::Widget* w = f.root->getChild(f.names[i]);
    benchmark::DoNotOptimize(w);
    if (++i == f.names.size()) i = 0;
  }
}

void BM_LookupHashMap(benchmark::State& state) {
  Fixture& f = fixture();
  size_t i = 0;
  for (auto _ : state) {
    // Every name was put into the index by the same walk, so the iterator needs no check against
    // end().
    auto it = f.index.find(f.names[i]);
    benchmark::DoNotOptimize(it->second);
    if (++i == f.names.size()) i = 0;
  }
}

// The first lookup of each name walks the tree (a freshly loaded skin).
void BM_LookupColdOurs(benchmark::State& state) {
  Fixture& f = fixture();
  engine::RefPtr<qv::Widget> copy = f.root->clone("copy");
  size_t i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A fresh copy for each pass over the names, made with the clock stopped: within a pass no
    // name is asked twice of the same copy.
    if (i == 0) copy = f.root->clone("copy");
    state.ResumeTiming();
    benchmark::DoNotOptimize(copy->getChild(f.names[i]));
    if (++i == f.names.size()) i = 0;
  }
}

}  // namespace

[[maybe_unused]] const bool kWidgetLookup =
    steadyPair("WidgetLookup:ours", BM_LookupOurs, "WidgetLookup:hash_map", BM_LookupHashMap);
BENCHMARK(BM_LookupColdOurs)->Name("WidgetLookupCold:ours");
