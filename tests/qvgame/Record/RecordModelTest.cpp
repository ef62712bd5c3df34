// The server record store: artifact-treasure records newest first, every
// other type oldest first, repeats kept, a cleared type starting again, and
// the bounds that keep a server from filling it without end.
#include <gtest/gtest.h>

#include "qvgame/Record/model/RecordModel.h"

namespace {

using core::Value;

// Builds the smallest record these tests need; the names tell entries apart, and data carries one
// placeholder element.
Value record(int64_t type, const char* name) {
  return Value::table({{"type", Value(type)}, {"user_name", Value(name)}, {"data", Value::array({Value(int64_t{1})})}});
}
// Joins the user names in stored order, so one string comparison checks order, count and repeats
// together.
std::string names(const game::RecordModel::Records& list) {
  std::string out;
  for (const Value& r : list) out += r.get("user_name").asString();
  return out;
}

TEST(RecordModelTest, InsertionOrderByTypeRepeatsAndClearing) {
  game::RecordModel m;
  EXPECT_TRUE(m.records(2).empty()) << "a type never received reads empty";
  for (const char* n : {"A", "B", "C"}) {
    m.setRecord(record(1, n));
    m.setRecord(record(2, n));
  }
  EXPECT_EQ(names(m.records(1)), "CBA") << "artifact treasure: newest first";
  EXPECT_EQ(names(m.records(2)), "ABC") << "the lucky pool: oldest first";
  m.setRecord(record(2, "C"));
  EXPECT_EQ(names(m.records(2)), "ABCC") << "a record sent twice is stored twice";
  m.clear(2);
  m.setRecord(record(2, "D"));
  EXPECT_EQ(names(m.records(2)), "D");
  // No clear was called for type 1, so it is dtor that has to empty it.
  m.dtor();
  EXPECT_TRUE(m.records(1).empty());
}

TEST(RecordModelTest, TheStoreIsBounded) {
  game::RecordModel m;
  // Offers five records more than the bound; the size must stop at the bound exactly.
  for (size_t i = 0; i < game::RecordModel::kMaxPerType + 5; ++i) m.setRecord(record(2, "x"));
  EXPECT_EQ(m.records(2).size(), game::RecordModel::kMaxPerType);
  // Each new type gets one record, in a store where type 2 already takes a place.
  for (int64_t t = 100; t < 100 + static_cast<int64_t>(game::RecordModel::kMaxTypes) + 5; ++t) m.setRecord(record(t, "y"));
  size_t kept = 0;
  for (int64_t t = 100; t < 100 + static_cast<int64_t>(game::RecordModel::kMaxTypes) + 5; ++t) kept += !m.records(t).empty();
  // The added 1 stands for type 2, which was filled above and lies outside the counted range.
  EXPECT_LE(kept + 1, game::RecordModel::kMaxTypes) << "types beyond the bound are dropped";
}

}  // namespace
