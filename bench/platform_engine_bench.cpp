// One frame of 2,000 live nodes, each moving back and forth and pulsing its
// opacity through engine actions, against the same per-frame updates written
// as a plain loop over an array.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench_steady.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"

namespace {

constexpr int kNodes = 2000;
constexpr float kFrame = 1.0f / 60.0f;

void BM_NodeActionsOurs(benchmark::State& state) {
  auto* director = engine::Director::getInstance();
  director->purge();
  engine::Scene* scene = engine::Scene::create();
  director->runWithScene(scene);
  for (int i = 0; i < kNodes; ++i) {
    engine::Node* n = engine::Node::create();
    n->setPosition(static_cast<float>(i % 100) * 10, static_cast<float>(i / 100) * 10);
    scene->addChild(n);
    n->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(1.0f, engine::Vec2(10, 0)), engine::MoveBy::create(1.0f, engine::Vec2(-10, 0))})));
    n->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeTo::create(0.5f, 64), engine::FadeTo::create(0.5f, 255)})));
  }
  director->tick(0);
  for (auto _ : state) {
    director->tick(kFrame);
  }
  benchmark::DoNotOptimize(scene->getChildren().front()->getPosition());
  state.SetItemsProcessed(state.iterations() * kNodes);
  director->purge();
}

// The same motion kept in plain structs: a two-leg move and a two-leg fade,
// each a repeating timeline stepped by the frame time.
struct PlainNode {
  float startX, x, y;
  double moveTime = 0, fadeTime = 0;
  unsigned char opacity = 255;
};

void BM_NodeActionsPlainLoop(benchmark::State& state) {
  std::vector<PlainNode> nodes(kNodes);
  for (int i = 0; i < kNodes; ++i) {
    nodes[i].startX = nodes[i].x = static_cast<float>(i % 100) * 10;
    nodes[i].y = static_cast<float>(i / 100) * 10;
  }
  for (auto _ : state) {
    for (auto& n : nodes) {
      n.moveTime = std::fmod(n.moveTime + kFrame, 2.0);
      double t = n.moveTime;
      n.x = n.startX + static_cast<float>(t < 1.0 ? 10 * t : 10 * (2.0 - t));
      n.fadeTime = std::fmod(n.fadeTime + kFrame, 1.0);
      double f = n.fadeTime;
      n.opacity = static_cast<unsigned char>(f < 0.5 ? 255 - (191 * f / 0.5) : 64 + 191 * (f - 0.5) / 0.5);
    }
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(nodes.front().x);
  state.SetItemsProcessed(state.iterations() * kNodes);
}

}  // namespace

// The plain loop's time steps between two levels (about 8.4 and 9.6 us) at
// moments that follow the machine, not the run's filter or where its array
// lands: both sides take their runs in turn so they see the same machine.
[[maybe_unused]] const bool kNodeActions =
    steadyPair("NodeActions:ours", BM_NodeActionsOurs, "NodeActions:plain_loop", BM_NodeActionsPlainLoop,
               [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMicrosecond); });
