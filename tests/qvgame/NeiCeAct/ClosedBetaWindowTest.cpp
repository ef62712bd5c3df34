// The closed-beta window's list order and its daily-login claim: rows sort by
// the record's value at their place in the table, then by id; a login record
// of an earlier day opens the daily-login rows.
#include <gtest/gtest.h>

#include <vector>

#include "core/base/Value.h"
#include "qvgame/NeiCeAct/view/NeiCeViewBase.h"
#include "qvgame/global/model/GameData.h"

namespace {

using core::Value;
using game::NeiCeViewBase;

std::vector<Value> rows(std::vector<int64_t> ids) {
  std::vector<Value> out;
  for (int64_t id : ids) out.push_back(Value::table({{"module_type_id", Value(id)}}));
  return out;
}
std::vector<int64_t> ids(const std::vector<Value>& rs) {
  std::vector<int64_t> out;
  for (const Value& r : rs) out.push_back(r.get("module_type_id").asInt());
  return out;
}
Value record(std::vector<std::pair<int64_t, int64_t>> kv) {
  Value r = Value::table();
  for (auto [k, v] : kv) r.set(k, Value(v));
  return r;
}

TEST(ClosedBetaWindow, RowsSortByTheValueAtTheirPlaceThenById) {
  const struct {
    const char* what;
    std::vector<int64_t> in;
    Value rec;
    std::vector<int64_t> out;
  } cases[] = {
      {"no record: by id", {3, 1, 2}, Value(), {1, 2, 3}},
      {"the first place claimed goes last", {1, 2, 3}, record({{1, 1}}), {2, 3, 1}},
      {"a bought pack of the day after the others", {5, 6, 7, 8}, record({{2, 1}, {3, 1}}), {5, 8, 6, 7}},
      {"a larger value sorts later", {1, 2, 3}, record({{1, 2}, {2, 1}}), {3, 2, 1}},
      {"ties keep id order", {2, 1}, record({{1, 1}, {2, 1}}), {1, 2}},
  };
  for (const auto& c : cases) {
    std::vector<Value> rs = rows(c.in);
    NeiCeViewBase::sortRows(rs, c.rec);
    EXPECT_EQ(ids(rs), c.out) << c.what;
  }
}

TEST(ClosedBetaWindow, ALoginRecordOfAnEarlierDayOpensTheDailyLogin) {
  const double midnight = static_cast<double>(game::GameData::stampOf(20260301));
  ASSERT_GT(midnight, 0);
  const struct {
    int64_t stamp;
    double now;
    bool earlier;
  } cases[] = {
      {20260301, midnight + 3600, false},       // today's record
      {20260301, midnight + 86400, false},      // exactly a day: not more
      {20260301, midnight + 86401, true},
      {20260228, midnight + 10, true},
      {0, midnight + 5 * 86400, false},         // no day stamp: the range alone decides
  };
  for (const auto& c : cases) EXPECT_EQ(NeiCeViewBase::loginOfEarlierDay(c.stamp, c.now), c.earlier) << c.stamp << " " << c.now;
}

}  // namespace
