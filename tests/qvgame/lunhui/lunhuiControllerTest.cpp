// The reincarnation controller on the server's records: the six-path badge
// lights for any path the power pays for (not only the one that levels next),
// and the combo-suit slot levels the server sends are bounded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/managers/TableFixture.h"
#include "core/net/NetMessage.h"
#include "core/net/ScriptInit.h"
#include "platform/engine/Ref.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/lunhui/lunhuiController.h"

namespace {

using core::Value;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }

class LunhuiControllerTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    // Each path's level n costs 100 × n; path 3 has a cheap second level.
    std::string rows;
    for (int p = 1; p <= 6; ++p) {
      rows += "[" + std::to_string(p) + "] = {\n";
      for (int l = 1; l <= 3; ++l)
        rows += "  { path = " + std::to_string(p) + ", level = " + std::to_string(l) +
                ", req_exp = " + std::to_string(p == 3 && l == 2 ? 10 : 100 * l) + ", attribute_id = 0 },\n";
      rows += "},\n";
    }
    writeTable("RecurrentData", "-- keys: group path\n{\n" + rows + "}");
    paths = core::create<game::lunhuiController>(game::ModuleId::lunhui);
  }
  void TearDown() override {
    engine::AutoreleasePool::instance().drain();
    paths.reset();
    TableFixture::TearDown();
  }
  core::NetMessage message(const char* name, std::vector<Value> values) {
    auto& t = core::ScriptInit::instance().server2client();
    core::NetMessage m;
    m.row = t.row(*t.idOf(name));
    m.id = m.row->id;
    m.values = std::move(values);
    return m;
  }
  void record(int64_t power, std::vector<int64_t> levels) {
    Value types = Value::array(), lv = Value::array();
    for (size_t i = 0; i < levels.size(); ++i) {
      types.push(L(static_cast<int64_t>(i + 1)));
      lv.push(L(levels[i]));
    }
    paths->recurrent_info(message("recurrent_info", {L(power), types, lv}));
  }
  std::shared_ptr<game::lunhuiController> paths;
};

TEST_F(LunhuiControllerTest, TheSixPathBadgeLightsForTheFirstPathThePowerPaysFor) {
  const struct {
    int64_t power;
    std::vector<int64_t> levels;
    std::optional<int64_t> path;  // the first path that can rise, none when none
  } cases[] = {
      {100, {0, 0, 0, 0, 0, 0}, 1},  // every path's first level costs 100
      {99, {0, 0, 0, 0, 0, 0}, std::nullopt},
      {50, {1, 1, 1, 1, 1, 1}, 3},   // path 1 levels next and costs 200; path 3 rises for 10
      {10, {1, 0, 1, 0, 0, 0}, 3},   // path 2 levels next and costs 100; path 3 is paid for
      {1000, {3, 3, 3, 3, 3, 3}, std::nullopt},  // every path at its top
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.power);
    record(c.power, c.levels);
    EXPECT_EQ(paths->getCanUpNextId(), c.path);
    EXPECT_EQ(paths->checkRed_liuDao(), c.path.has_value());
    if (c.path) EXPECT_EQ(paths->getCanUpIndex(), *c.path);
  }
  // A failing check keeps the path found last.
  record(0, {0, 0, 0, 0, 0, 0});
  EXPECT_FALSE(paths->checkRed_liuDao());
  EXPECT_EQ(paths->getCanUpIndex(), 3);
  ASSERT_NE(paths->get_recurrent_info(), nullptr);
  EXPECT_EQ(paths->get_recurrent_info()->exp, 0) << "the record held is the last one sent";
  EXPECT_EQ(paths->getCurSeleIndx(), 1) << "the page's own path is not the badge's";
}

TEST_F(LunhuiControllerTest, ComboSuitLevelsAreBoundedToTenSlotsAndTheTopLevel) {
  Value levels = Value::array();
  for (int64_t v : {3, -4, 99, 10, 0, 1, 2, 3, 4, 5, 6, 7}) levels.push(L(v));
  paths->lunhuiinfo_new(message("lunhuiinfo_new", {levels}));
  EXPECT_EQ(paths->slotLevel(1), 3);
  EXPECT_EQ(paths->slotLevel(2), 0) << "a negative level reads 0";
  EXPECT_EQ(paths->slotLevel(3), 10) << "a level past the top reads the top";
  EXPECT_EQ(paths->slotLevel(10), 5);
  EXPECT_EQ(paths->slotLevel(11), 0) << "an eleventh slot is not kept";
  EXPECT_EQ(paths->getNewLunHuiInfo(), (std::vector<int64_t>{3, 0, 10, 10, 0, 1, 2, 3, 4, 5}));
  paths->lunhuiinfo_new(message("lunhuiinfo_new", {Value()}));
  EXPECT_EQ(paths->slotLevel(1), 0) << "a record without levels empties the list";
}

}  // namespace
