// The flat name table under the widgets' lookup cache, held to a plain map
// through a long run of puts and erases (erases move entries back within
// their runs, which is where such tables go wrong).
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "platform/qv/NameTable.h"

namespace {

TEST(NameTable, AgreesWithAPlainMapThroughPutsAndErases) {
  qv::NameTable<int> table;
  std::map<std::string, int> plain;
  std::mt19937 rng(11);
  // Few enough names that runs of neighbouring slots form and break often.
  std::uniform_int_distribution<int> pick(0, 199), op(0, 9);
  for (int step = 0; step < 20000; ++step) {
    const std::string name = "w" + std::to_string(pick(rng));
    if (op(rng) < 6) {
      table.put(name, step);
      plain[name] = step;
    } else {
      table.erase(name);
      plain.erase(name);
    }
    if (step % 97 == 0) {
      ASSERT_EQ(table.size(), plain.size()) << "at step " << step;
      for (int n = 0; n < 200; ++n) {
        const std::string probe = "w" + std::to_string(n);
        const int* got = table.find(probe);
        auto want = plain.find(probe);
        ASSERT_EQ(got != nullptr, want != plain.end()) << probe << " at step " << step;
        if (got) ASSERT_EQ(*got, want->second) << probe << " at step " << step;
      }
    }
  }
  table.clear();
  EXPECT_EQ(table.size(), 0u);
  EXPECT_EQ(table.find("w1"), nullptr);
  table.put("w1", 3);
  ASSERT_NE(table.find("w1"), nullptr);
  EXPECT_EQ(*table.find("w1"), 3);
}

}  // namespace
