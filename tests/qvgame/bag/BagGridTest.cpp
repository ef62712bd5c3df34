// The package's grid table: random stores, removals, lookups and range reads
// against a plain ordered map, over runs of consecutive grids (the lookup's
// direct slot), broken runs, negative and far-apart grids.
#include "qvgame/bag/model/BagGrid.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <random>
#include <vector>

namespace {

using core::Value;
using game::BagGrid;

void expectSame(const BagGrid& g, const std::map<int64_t, Value>& m, int step) {
  ASSERT_EQ(g.size(), m.size()) << "step " << step;
  auto a = g.begin();
  for (auto b = m.begin(); b != m.end(); ++a, ++b) {
    ASSERT_EQ(a->first, b->first) << "step " << step;
    ASSERT_EQ(a->second.asInt(), b->second.asInt()) << "step " << step;
  }
}

TEST(BagGrid, RandomOperationsAgreeWithAPlainOrderedMap) {
  struct Shape {
    const char* name;
    int64_t low, high;  // grids drawn from [low, high]
  };
  const Shape shapes[] = {{"a full run", 1, 40}, {"a sparse range", -30, 3000}, {"far apart", -(int64_t(1) << 40), int64_t(1) << 40}};
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    std::mt19937_64 rng(7);
    std::uniform_int_distribution<int64_t> gridOf(shape.low, shape.high);
    BagGrid g;
    std::map<int64_t, Value> m;
    for (int step = 0; step < 4000; ++step) {
      // Mostly grids already held, so lookups hit runs with holes in them.
      int64_t grid = gridOf(rng);
      if (!m.empty() && rng() % 2) {
        auto it = m.begin();
        std::advance(it, static_cast<long>(rng() % m.size()));
        grid = it->first + static_cast<int64_t>(rng() % 3) - 1;
      }
      const int64_t v = static_cast<int64_t>(rng() % 1000);
      switch (rng() % 8) {
        case 0:
        case 1:
          g.insert_or_assign(grid, Value(v));
          m.insert_or_assign(grid, Value(v));
          break;
        case 2: {
          const bool added = g.try_emplace(grid, Value(v)).second;
          ASSERT_EQ(added, m.try_emplace(grid, Value(v)).second) << step;
          break;
        }
        case 3:
          g[grid] = Value(v);
          m[grid] = Value(v);
          break;
        case 4:
          ASSERT_EQ(g.erase(grid), m.erase(grid)) << step;
          break;
        case 5: {
          auto a = g.find(grid);
          auto b = m.find(grid);
          ASSERT_EQ(a == g.end(), b == m.end()) << step;
          if (b != m.end()) {
            ASSERT_EQ(a->second.asInt(), b->second.asInt()) << step;
            // Erasing through the found position returns the next grid.
            auto na = g.erase(a);
            auto nb = m.erase(b);
            ASSERT_EQ(na == g.end(), nb == m.end()) << step;
            if (nb != m.end()) {
              ASSERT_EQ(na->first, nb->first) << step;
            }
          }
          break;
        }
        case 6: {
          auto a = g.lower_bound(grid);
          auto b = m.lower_bound(grid);
          ASSERT_EQ(a == g.end(), b == m.end()) << step;
          if (b != m.end()) {
            ASSERT_EQ(a->first, b->first) << step;
          }
          auto ua = g.upper_bound(grid);
          auto ub = m.upper_bound(grid);
          ASSERT_EQ(ua == g.end(), ub == m.end()) << step;
          if (ub != m.end()) {
            ASSERT_EQ(ua->first, ub->first) << step;
          }
          ASSERT_EQ(g.count(grid), m.count(grid)) << step;
          break;
        }
        default:
          if (rng() % 50 == 0) {
            g.clear();
            m.clear();
          }
          break;
      }
      expectSame(g, m, step);
    }
  }
}

TEST(BagGrid, ReadsLikeAnOrderedMap) {
  BagGrid g{{3, Value(30)}, {1, Value(10)}, {2, Value(20)}, {3, Value(31)}};
  std::vector<int64_t> grids;
  for (const auto& [grid, rec] : g) grids.push_back(grid);
  EXPECT_EQ(grids, (std::vector<int64_t>{1, 2, 3}));
  EXPECT_EQ(g.at(3).asInt(), 30);  // the first of two rows for one grid is kept, as a map's list constructor does
  EXPECT_THROW(g.at(4), std::out_of_range);
  EXPECT_EQ(g.rbegin()->first, 3);
  BagGrid copy = g;
  EXPECT_TRUE(copy == g);
  copy[2] = Value(21);
  EXPECT_FALSE(copy == g);
}

}  // namespace
