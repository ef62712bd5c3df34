#include "qvgame/scene/model/vo/RecordKeys.h"

#include <gtest/gtest.h>

#include <optional>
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

// Every known field of the record as the prepared readers see it, against a
// plain read by name. `madeFor`: a preparation just made for the record, which
// is unchanged since; its fields are read through it as well.
void expectPreparedReadsLikeGets(const Value& record, const RecordKeys::PreparedRecord* madeFor = nullptr) {
  static const Key* const names[] = {&RecordKeys::role_id, &RecordKeys::pos_x, &RecordKeys::name, &RecordKeys::look};
  thread_local RecordKeys::FieldReader<4> reader(names);
  const Value* got[4];
  reader.read(record, got);
  expectReadsLikeGets(record, got, names);
  // One field at a time, and all of them through one read of the record
  // (checked against the living preparation, or taken from the given one).
  const RecordKeys::KnownFields checked(record);
  std::vector<const RecordKeys::KnownFields*> readers = {&checked};
  std::optional<RecordKeys::KnownFields> taken;
  if (madeFor) readers.push_back(&taken.emplace(*madeFor, record));
  for (size_t k = 0; k < RecordKeys::kKnownCount; ++k) {
    const Value want = record.get(*RecordKeys::kKnown[k]);
    std::vector<const Value*> got = {RecordKeys::PreparedRecord::find(record, RecordKeys::Known(k))};
    for (const RecordKeys::KnownFields* fields : readers) got.push_back((*fields)[RecordKeys::Known(k)]);
    for (const Value* v : got) {
      if (want.isNil()) {
        EXPECT_EQ(v, nullptr) << RecordKeys::kKnown[k]->toString();
      } else {
        ASSERT_NE(v, nullptr) << RecordKeys::kKnown[k]->toString();
        EXPECT_TRUE(*v == want) << RecordKeys::kKnown[k]->toString();
      }
    }
    for (const RecordKeys::KnownFields* fields : readers) {
      EXPECT_EQ(fields->intAt(RecordKeys::Known(k)), want.asInt()) << RecordKeys::kKnown[k]->toString();
      EXPECT_EQ(fields->textAt(RecordKeys::Known(k)), want.asView()) << RecordKeys::kKnown[k]->toString();
      EXPECT_EQ(fields->truthyAt(RecordKeys::Known(k)), want.truthy()) << RecordKeys::kKnown[k]->toString();
    }
  }
}

TEST(PreparedRecord, ReadsLikeGetsThoughTheRecordChangesWhilePrepared) {
  // Known names, unknown ones and one long enough to get a record of its own.
  const std::vector<std::string> pool = {"role_id", "pos_x", "pos_y", "name", "look",  "level",
                                         "direction", "x",   "guild", "hp",   std::string(200, 'k')};
  std::mt19937 rng(11);
  auto fill = [&](core::Table& t, size_t fields) {
    std::vector<size_t> order(pool.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), rng);
    for (size_t i = 0; i < fields && i < order.size(); ++i)
      t.rawset(pool[order[i]], Value(static_cast<long long>(rng() % 1000)));
  };
  for (int round = 0; round < 4000; ++round) {
    core::TableRef t = core::Table::make();
    fill(*t, rng() % (pool.size() + 1));
    const Value record(t);
    const RecordKeys::PreparedRecord prepared(record);
    expectPreparedReadsLikeGets(record, &prepared);
    const std::string& some = pool[rng() % pool.size()];
    const std::string& other = pool[rng() % pool.size()];
    switch (rng() % 8) {
      case 0:  // a field overwritten in place
        t->rawset(some, Value(static_cast<long long>(round)));
        break;
      case 1:  // one removed
        t->rawset(some, Value());
        break;
      case 2:  // one removed and another added: as many fields as before
        t->rawset(some, Value());
        t->rawset(other, Value("后"));
        break;
      case 3:  // grown past its block
        for (int i = 0; i < 40; ++i) t->rawset("more" + std::to_string(i), Value(static_cast<long long>(i)));
        break;
      case 4:  // a field given a value of another kind
        t->rawset(some, Value::table({{"level", 9}}));
        break;
      case 5: {  // another record, then another one prepared inside this one
        core::TableRef u = core::Table::make();
        fill(*u, rng() % (pool.size() + 1));
        const Value second(u);
        expectPreparedReadsLikeGets(second);
        {
          const RecordKeys::PreparedRecord inner(second);
          expectPreparedReadsLikeGets(second, &inner);
          expectPreparedReadsLikeGets(record);
        }
        expectPreparedReadsLikeGets(second);
        break;
      }
      case 6:  // the same fields in another order
        if (t->fields().size() > 1) {
          const Value first(t->fields().valueAt(0));
          const Key firstKey(t->fields().keyAt(0));
          t->rawset(firstKey, Value());
          t->rawset(firstKey, first);
        }
        break;
      default:
        break;
    }
    expectPreparedReadsLikeGets(record);
  }
}

TEST(PreparedRecord, RecordsWithDefaultsOrThatCannotBePreparedReadLikeGets) {
  core::TableRef withDefaults = core::Table::make();
  withDefaults->rawset("role_id", Value(5LL));
  withDefaults->setFallback(Value::table({{"name", "阿青"}, {"look", 11}}).asTable());
  core::TableRef sealed = core::Table::make();
  sealed->rawset("pos_x", Value(3LL));
  sealed->seal(Value::table({{"role_id", 8}, {"level", 2}}).asTable());
  core::TableRef crowded = core::Table::make();
  for (int i = 0; i < 40; ++i) crowded->rawset("f" + std::to_string(i), Value(static_cast<long long>(i)));
  crowded->rawset("look", Value(12LL));
  core::TableRef longKey = core::Table::make();
  longKey->rawset(std::string(5000, 'q'), Value(1LL));
  longKey->rawset("role_id", Value(6LL));
  core::TableRef arrayOnly = core::Table::make();
  arrayOnly->rawset(1, Value("role_id"));
  const Value records[] = {Value(withDefaults), Value(sealed), Value(crowded), Value(longKey), Value(arrayOnly),
                           Value(),             Value(3LL),    Value("role_id")};
  for (const Value& record : records) {
    SCOPED_TRACE(record.describe());
    const RecordKeys::PreparedRecord prepared(record);
    expectPreparedReadsLikeGets(record, &prepared);
  }
}

}  // namespace
