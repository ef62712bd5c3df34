#include "qvgame/scene/model/vo/RecordKeys.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using core::Key;
using core::Value;

// What a plain read by name gives: the field, or nothing.
void expectReadsLikeGets(const Value& record, const Value* (&got)[4], const Key* const (&keys)[4]) {
  for (size_t i = 0; i < 4; ++i) {
    const Value want = record.get(*keys[i]);
    if (want.isNil()) {
      EXPECT_EQ(got[i], nullptr) << "field " << keys[i]->toString();
    } else {
      ASSERT_NE(got[i], nullptr) << "field " << keys[i]->toString();
      EXPECT_TRUE(*got[i] == want) << "field " << keys[i]->toString();
    }
  }
}

TEST(RecordFieldReader, ReadsLikeGetsThroughChangingLayouts) {
  static const Key* const names[] = {&RecordKeys::role_id, &RecordKeys::pos_x, &RecordKeys::name, &RecordKeys::look};
  RecordKeys::FieldReader<4> reader(names);
  // The wanted names among others, one long enough to get a record of its own.
  const std::vector<std::string> pool = {"role_id", "pos_x", "name",  "look", "pos_y", "direction",
                                         "level",   "x",     "guild", std::string(200, 'k')};
  std::mt19937 rng(7);
  std::vector<std::vector<size_t>> layouts;
  for (int l = 0; l < 12; ++l) {
    std::vector<size_t> order(pool.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), rng);
    order.resize(rng() % (pool.size() + 1));
    layouts.push_back(order);
  }
  for (int round = 0; round < 3000; ++round) {
    // Runs of one layout, as a burst of one message kind brings them.
    const std::vector<size_t>& order = layouts[(round / 7) % layouts.size()];
    core::TableRef t = core::Table::make();
    for (size_t f : order) t->rawset(pool[f], Value(static_cast<long long>(rng() % 1000)));
    const Value record(t);
    const Value* got[4];
    reader.read(record, got);
    expectReadsLikeGets(record, got, names);
  }
}

TEST(RecordFieldReader, RecordsWithDefaultsAndNonTablesReadFieldByField) {
  static const Key* const names[] = {&RecordKeys::role_id, &RecordKeys::pos_x, &RecordKeys::name, &RecordKeys::look};
  RecordKeys::FieldReader<4> reader(names);
  const Value* got[4];
  // A layout first, so that a record with the same own fields but defaults
  // behind it must not be read at the remembered places only.
  const Value plain = Value::table({{"role_id", 1}, {"pos_x", 2}});
  reader.read(plain, got);
  expectReadsLikeGets(plain, got, names);
  core::TableRef withDefaults = core::Table::make();
  withDefaults->rawset("role_id", Value(5LL));
  withDefaults->rawset("pos_x", Value(6LL));
  withDefaults->setFallback(Value::table({{"name", "阿青"}, {"look", 11}}).asTable());
  const Value record(withDefaults);
  reader.read(record, got);
  expectReadsLikeGets(record, got, names);
  ASSERT_NE(got[2], nullptr);
  EXPECT_EQ(got[2]->asString(), "阿青");

  for (const Value& none : {Value(), Value(3LL), Value("role_id")}) {
    reader.read(none, got);
    for (const Value* v : got) EXPECT_EQ(v, nullptr);
  }
}

}  // namespace
