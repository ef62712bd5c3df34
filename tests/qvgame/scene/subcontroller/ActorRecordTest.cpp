// The by-name record of an actor's message reads as NetMessage::record builds
// it, whatever the reader did with the records before: held ones keep their
// values, changed ones are never filled again as if untouched.
#include "qvgame/scene/subcontroller/ActorRecord.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using core::Value;

core::ProtoRow rowOf(int64_t id, const std::vector<std::string>& names) {
  core::ProtoRow r;
  r.id = id;
  r.name = "row" + std::to_string(id);
  for (const std::string& n : names) {
    core::FieldDesc f;
    f.name = n;
    r.fields.push_back(f);
  }
  return r;
}

// Every own field of `a` is in `b` with the same value, and neither has more.
::testing::AssertionResult sameRecord(const Value& a, const Value& b) {
  if (!a.isTable() || !b.isTable()) return ::testing::AssertionFailure() << "not a table";
  const auto ta = a.asTable(), tb = b.asTable();
  if (ta->countFields() != tb->countFields())
    return ::testing::AssertionFailure() << ta->countFields() << " fields against " << tb->countFields();
  std::string wrong;
  ta->forEach([&](const core::Key& k, const Value& v) {
    if (!(tb->rawget(k) == v)) wrong += " " + k.toString();
  });
  if (!wrong.empty()) return ::testing::AssertionFailure() << "fields differ:" << wrong;
  return ::testing::AssertionSuccess();
}

TEST(ActorRecord, ReadsLikeTheMessagesRecordWhateverWasDoneWithEarlierRecords) {
  const std::string longName(200, 'k');  // a key with a record of its own
  std::vector<core::ProtoRow> rows = {
      rowOf(1, {"role_id", "monster_type", "pos_x", "pos_y", "direction"}),
      rowOf(2, {"role_id", "name", "look", "pos_x", "pos_y", "direction", "state", longName}),
      rowOf(3, {"role_id", "pos_x", "role_id", "pos_y"}),  // a repeated name: the later wins
  };
  std::mt19937 rng(40);
  auto pick = [&](int n) { return int(rng() % unsigned(n)); };
  auto value = [&]() -> Value {
    switch (pick(6)) {
      case 0: return Value();  // an absent field
      case 1: return Value("短");
      case 2: return Value(std::string(40, char('a' + pick(26))));  // a counted string
      default: return Value(static_cast<long long>(pick(100000)));
    }
  };
  struct Held {
    Value record;
    Value snapshot;
  };
  std::vector<Held> held;
  for (int step = 0; step < 4000; ++step) {
    const core::ProtoRow& row = rows[size_t(pick(int(rows.size())))];
    core::NetMessage m;
    m.id = row.id;
    m.row = &row;
    for (size_t i = 0; i < row.fields.size(); ++i) m.values.push_back(pick(4) ? Value(int64_t(i + 1) * 10 + pick(9)) : value());
    Value rec = scene::actorRecord(m);
    ASSERT_TRUE(sameRecord(rec, m.record())) << "step " << step;
    ASSERT_FALSE(rec.asTable()->locked()) << "a fresh record takes new fields, step " << step;
    for (const Held& h : held) ASSERT_TRUE(sameRecord(h.record, h.snapshot)) << "a held record changed, step " << step;
    const auto t = rec.asTable();
    switch (pick(8)) {
      case 0: t->rawset("aoiType", int64_t(7)); break;        // a field added
      case 1: t->set("pos_x", Value()); break;                 // a field removed
      case 2: t->set("pos_y", int64_t(-1)); break;             // a value overwritten
      case 3: {                                                 // the same fields in another order
        const Value first = t->rawget("role_id");
        t->set("role_id", Value());
        t->rawset("role_id", first.isNil() ? Value(int64_t(1)) : first);
        break;
      }
      case 4: t->lockNewKeys(); break;
      default: break;
    }
    if (pick(3) == 0) {
      Value copy = Value::table();
      t->forEach([&](const core::Key& k, const Value& v) { copy.set(k, v); });
      held.push_back({rec, copy});
    }
    if (held.size() > 6) held.erase(held.begin() + pick(int(held.size())));
  }
}

TEST(ActorRecord, ARowRebuiltAtTheSameAddressReadsItsNewNames) {
  std::optional<core::ProtoRow> row;
  row.emplace(rowOf(5, {"role_id", "pos_x", "pos_y"}));
  core::NetMessage m;
  m.id = 5;
  m.row = &*row;
  m.values = {Value(int64_t(1)), Value(int64_t(2)), Value(int64_t(3))};
  Value first = scene::actorRecord(m);
  EXPECT_EQ(first.get("pos_y").asInt(), 3);
  first = Value();  // nothing holds it: it may be filled again
  row.reset();
  row.emplace(rowOf(5, {"role_id", "owner_id", "level"}));
  const Value second = scene::actorRecord(m);
  EXPECT_TRUE(sameRecord(second, m.record()));
  EXPECT_TRUE(second.get("pos_x").isNil());
  EXPECT_EQ(second.get("level").asInt(), 3);
}

TEST(ActorRecord, ALentRecordStaysAsItWasWhileMessagesAreHandledInsideItsReader) {
  // Rows enough that the list of known rows is renewed inside the reader.
  std::vector<core::ProtoRow> rows;
  for (int64_t id = 1; id <= 20; ++id) rows.push_back(rowOf(100 + id, {"role_id", "pos_x", "pos_y"}));
  auto message = [&](size_t row, int64_t base) {
    core::NetMessage m;
    m.id = rows[row].id;
    m.row = &rows[row];
    m.values = {Value(base), Value(base + 1), Value(base + 2)};
    return m;
  };
  enum class Inner { SameRowLent, SameRowCopied, EveryOtherRow, Throws };
  for (Inner inner : {Inner::SameRowLent, Inner::SameRowCopied, Inner::EveryOtherRow, Inner::Throws}) {
    SCOPED_TRACE(static_cast<int>(inner));
    // The first record of the row is kept, so the outer message fills it in place.
    scene::actorRecord(message(0, 1));
    const core::NetMessage outer = message(0, 10);
    Value kept;  // a copy the reader keeps
    bool threw = false;
    try {
      scene::withActorRecord(outer, [&](const Value& record) {
        ASSERT_TRUE(sameRecord(record, outer.record()));
        switch (inner) {
          case Inner::SameRowLent:
            scene::withActorRecord(message(0, 50), [&](const Value& nested) {
              EXPECT_TRUE(sameRecord(nested, message(0, 50).record()));
            });
            break;
          case Inner::SameRowCopied: {
            const Value nested = scene::actorRecord(message(0, 60));
            EXPECT_TRUE(sameRecord(nested, message(0, 60).record()));
            break;
          }
          case Inner::EveryOtherRow:
            for (size_t r = 1; r < rows.size(); ++r) scene::actorRecord(message(r, 70));
            break;
          case Inner::Throws: throw std::runtime_error("reader failed");
        }
        EXPECT_TRUE(sameRecord(record, outer.record())) << "the lent record changed inside its reader";
        kept = record;
      });
    } catch (const std::runtime_error&) {
      threw = true;
    }
    EXPECT_EQ(threw, inner == Inner::Throws);
    if (inner != Inner::Throws) {
      EXPECT_TRUE(sameRecord(kept, outer.record()));
    }
    // Once the reader is done, the next message is read as it stands, and a
    // kept copy is never filled again.
    const Value after = scene::actorRecord(message(0, 90));
    EXPECT_TRUE(sameRecord(after, message(0, 90).record()));
    if (inner != Inner::Throws) {
      EXPECT_TRUE(sameRecord(kept, outer.record()));
    }
  }
}

}  // namespace

namespace {

// Each known field read in place from the message is the record's field:
// absent (nil in the message, or no such name) as absent, else equal.
::testing::AssertionResult fieldsReadAsRecord(const RecordKeys::KnownFields& f, const Value& record) {
  std::string wrong;
  for (size_t k = 0; k < RecordKeys::kKnownCount; ++k) {
    const Value* inPlace = f[RecordKeys::Known(k)];
    const Value* inRecord = record.asTable()->find(*RecordKeys::kKnown[k]);
    if ((inPlace == nullptr) != (inRecord == nullptr) || (inPlace && !(*inPlace == *inRecord)))
      wrong += " " + RecordKeys::kKnown[k]->toString();
    // The typed reads take a nil in the message as the record's absent field.
    const Value want = RecordKeys::valueOr(inRecord);
    const RecordKeys::Known known = RecordKeys::Known(k);
    if (f.intAt(known) != want.asInt() || f.textAt(known) != want.asView() || f.truthyAt(known) != want.truthy())
      wrong += " " + RecordKeys::kKnown[k]->toString() + "(typed)";
  }
  if (!wrong.empty()) return ::testing::AssertionFailure() << "fields differ:" << wrong;
  return ::testing::AssertionSuccess();
}

}  // namespace

TEST(ActorRecord, KnownFieldsReadInPlaceAreTheRecordsOrTheRecordIsLeftToTheReader) {
  std::vector<core::ProtoRow> rows = {
      rowOf(1, {"role_id", "monster_type", "pos_x", "pos_y", "direction"}),
      rowOf(2, {"role_id", "name", "look", "pos_x", "pos_y", "direction", "guild_id", "guild_name"}),
      rowOf(3, {"state", "pos_y", "isUIModel", "role_id", "aoiType", "npc_type"}),  // known names anywhere
      rowOf(4, {"role_id", "pos_x", "role_id", "pos_y"}),  // a repeated name: only the record says which wins
      rowOf(5, {}),
  };
  std::mt19937 rng(41);
  auto pick = [&](int n) { return int(rng() % unsigned(n)); };
  for (int step = 0; step < 2000; ++step) {
    const size_t r = size_t(pick(int(rows.size())));
    const core::ProtoRow& row = rows[r];
    core::NetMessage m;
    m.id = row.id;
    m.row = &row;
    // Now and then a message with a value more or less than its row has fields.
    const size_t n = row.fields.size() + (pick(8) == 0 ? 1 : 0) - (pick(8) == 0 && !row.fields.empty() ? 1 : 0);
    for (size_t i = 0; i < n; ++i)
      m.values.push_back(pick(5) == 0 ? Value() : pick(2) ? Value("名" + std::to_string(i)) : Value(int64_t(pick(1000))));
    const bool readable = r != 3 && n == row.fields.size();
    bool called = false;
    const bool taken = scene::withActorFields(m, [&](const RecordKeys::KnownFields& f) {
      called = true;
      EXPECT_TRUE(fieldsReadAsRecord(f, m.record())) << "step " << step;
      // A record lent out meanwhile is no business of the fields.
      scene::withActorRecord(m, [&](const Value& record) { EXPECT_TRUE(fieldsReadAsRecord(f, record)); });
    });
    ASSERT_EQ(taken, readable) << "row " << row.id << " with " << n << " values, step " << step;
    ASSERT_EQ(called, taken);
  }
  core::NetMessage bare;  // only the id was read
  EXPECT_FALSE(scene::withActorFields(bare, [](const RecordKeys::KnownFields&) { FAIL(); }));
}

// More rows than the reader keeps at hand or in its list, met in random
// order, some rebuilt at their address with other names: every message reads
// its own row's names, by record and in place.
TEST(ActorRecord, ManyRowsAndRebuiltOnesEachReadTheirOwnNames) {
  const std::vector<std::string> pool = {"role_id", "pos_x", "pos_y", "name", "look", "monster_type",
                                         "npc_type", "direction", "level", "state", "owner_id"};
  std::mt19937 rng(43);
  auto pick = [&](int n) { return int(rng() % unsigned(n)); };
  // Row `id` with a layout of its own: the pool turned by `id`, cut short.
  auto layout = [&](int64_t id) {
    std::vector<std::string> names;
    const size_t n = 3 + size_t(id) % (pool.size() - 3);
    for (size_t i = 0; i < n; ++i) names.push_back(pool[(size_t(id) + i) % pool.size()]);
    return rowOf(id, names);
  };
  std::vector<std::optional<core::ProtoRow>> rows(24);  // never moved: rows keep their addresses
  for (size_t r = 0; r < rows.size(); ++r) rows[r].emplace(layout(int64_t(r)));
  for (int step = 0; step < 3000; ++step) {
    const size_t r = size_t(pick(int(rows.size())));
    if (pick(50) == 0) {  // rebuilt in place with the names of another id
      rows[r].reset();
      rows[r].emplace(layout(int64_t(pick(1000))));
    }
    core::NetMessage m;
    m.row = &*rows[r];
    m.id = m.row->id;
    for (size_t i = 0; i < m.row->fields.size(); ++i) m.values.push_back(Value(int64_t(step * 100 + int(i))));
    ASSERT_TRUE(sameRecord(scene::actorRecord(m), m.record())) << "step " << step;
    ASSERT_TRUE(scene::withActorFields(m, [&](const RecordKeys::KnownFields& f) {
      EXPECT_TRUE(fieldsReadAsRecord(f, m.record())) << "step " << step;
    })) << "step " << step;
  }
}
