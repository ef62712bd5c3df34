// The recent rows of a table against the table's own lookup: the same row (the
// very table) or the same nothing for every id, while rows are put in place
// of others, removed and added, and the table is loaded again. The ids take
// in the array part's keys (read there, not among the named fields), ids
// beyond the plain key words, negative ids and ids the table lacks.
#include "qvgame/scene/model/RecentRows.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/managers/TableFixture.h"

namespace {

class RecentRowsTest : public TableFixture {};

constexpr int64_t kBig = (int64_t(1) << 62) + 3;

TEST_F(RecentRowsTest, RowsAreTheTablesOwnThroughAnyChangeOfTheTable) {
  writeTable("RecentRowsProbe",
             "{ { id = 1 }, { id = 2 }, [5] = { id = 5 }, [-4] = { id = -4 }, [300] = { id = 300 },"
             "  [1099511627776] = { id = 40 }, [4611686018427387907] = { id = 62 }, [77] = 9 }");
  const std::vector<int64_t> ids = {1, 2, 3, 5, -4, 300, 301, int64_t(1) << 40, kBig, 77, 0};
  RecentRows rows("RecentRowsProbe");
  auto own = [](int64_t id) { return ConfigManager::getConfig("RecentRowsProbe", core::Value(id)); };
  std::mt19937 rng(3);
  for (int step = 0; step < 4000; ++step) {
    const int64_t id = ids[rng() % ids.size()];
    const core::Value got = rows.row(id, [&] { return own(id); });
    const core::Value want = own(id);
    ASSERT_EQ(got.isTable(), want.isTable()) << "id " << id << " step " << step;
    if (want.isTable()) {
      ASSERT_EQ(got.tablePtr(), want.tablePtr()) << "id " << id << " step " << step;
    }
    if (const core::Value* kept = rows.find(id)) {
      ASSERT_EQ(kept->tablePtr(), want.tablePtr()) << "id " << id << " step " << step;
    }

    const core::Value table = ConfigManager::getConfig("RecentRowsProbe");
    const int64_t other = ids[rng() % ids.size()];
    switch (rng() % 10) {
      case 0:  // a fresh row in place of the old one
        table.asTable()->rawset(core::Key(other), core::Value::table({{"id", other}}));
        break;
      case 1:  // removed
        table.asTable()->rawset(core::Key(other), core::Value());
        break;
      case 2:  // a row that is no table
        table.asTable()->rawset(core::Key(other), core::Value(int64_t(7)));
        break;
      case 3:
        if (rng() % 4 == 0) ConfigManager::reloadModule("config/RecentRowsProbe");
        break;
      default:
        break;  // mostly lookups of a table that stands still
    }
  }
}

}  // namespace
