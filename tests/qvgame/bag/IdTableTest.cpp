// The flat table from item ids and types to values: random additions,
// lookups and removals against a plain unordered map, over keys that crowd
// into long runs of slots (where a removal has entries to move back), keys
// spread far apart, and negative keys; values that own memory survive the
// table growing and entries moving.
#include "qvgame/bag/model/IdTable.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <unordered_map>

namespace {

using game::IdTable;

void expectSame(const IdTable<std::string>& t, const std::unordered_map<int64_t, std::string>& m, int step) {
  ASSERT_EQ(t.size(), m.size()) << "step " << step;
  for (const auto& [key, value] : m) {
    const std::string* v = t.find(key);
    ASSERT_NE(v, nullptr) << "key " << key << " step " << step;
    ASSERT_EQ(*v, value) << "key " << key << " step " << step;
  }
  size_t seen = 0;
  t.forEach([&](int64_t key, const std::string& value) {
    ++seen;
    auto it = m.find(key);
    ASSERT_NE(it, m.end()) << "key " << key << " kept after its removal, step " << step;
    EXPECT_EQ(value, it->second);
  });
  EXPECT_EQ(seen, m.size()) << "step " << step;
}

TEST(BagIdTable, RandomOperationsAgreeWithAPlainMap) {
  struct Shape {
    const char* name;
    int64_t low, high, stride;  // keys low + k * stride, up to high
  };
  const Shape shapes[] = {{"a dense run of ids", 1, 300, 1},
                          {"item types", 5010001, 5010001 + 64 * 1000, 1000},
                          {"far apart and negative", -(int64_t(1) << 40), int64_t(1) << 40, int64_t(1) << 33}};
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    std::mt19937_64 rng(11);
    std::uniform_int_distribution<int64_t> step(0, (shape.high - shape.low) / shape.stride);
    IdTable<std::string> t;
    std::unordered_map<int64_t, std::string> m;
    for (int i = 0; i < 6000; ++i) {
      const int64_t key = shape.low + step(rng) * shape.stride;
      const std::string value = "value of " + std::to_string(key) + " set at step " + std::to_string(i);
      switch (rng() % 4) {
        case 0: {  // kept only when absent
          auto [v, added] = t.try_emplace(key, value);
          auto [it, mAdded] = m.try_emplace(key, value);
          ASSERT_EQ(added, mAdded) << "step " << i;
          ASSERT_EQ(*v, it->second) << "step " << i;
          break;
        }
        case 1:
          t[key] = value;
          m[key] = value;
          break;
        default:
          ASSERT_EQ(t.erase(key), m.erase(key) == 1) << "step " << i;
          break;
      }
      if (i % 97 == 0) expectSame(t, m, i);
      ASSERT_EQ(t.contains(key), m.count(key) == 1) << "step " << i;
    }
    expectSame(t, m, -1);
    t.clear();
    EXPECT_TRUE(t.empty());
    EXPECT_EQ(t.find(shape.low), nullptr);
    t[shape.low] = "again";
    EXPECT_EQ(*t.find(shape.low), "again");
  }
}

}  // namespace
