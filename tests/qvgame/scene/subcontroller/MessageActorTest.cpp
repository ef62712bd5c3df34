// The scene's gate reads a world message's actor as the by-name reads do,
// whatever rows it met before: fields in any place, repeated names, values
// that are not numbers, messages cut short and rows rebuilt where an earlier
// row stood.
#include "qvgame/scene/subcontroller/MessageActor.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using core::Value;

// The actor as the gate read it by name.
int64_t actorByName(const core::NetMessage& m) {
  for (const char* field : {"role_id", "attacker", "user_id"})
    if (const Value v = m.get(field); v.isNumber()) return v.asInt();
  return 0;
}

TEST(MessageActor, ReadsTheActorAsTheByNameReadsDo) {
  const std::vector<std::string> names = {"role_id", "attacker", "user_id", "pos_x", "role_ids", "user", "skill_id"};
  std::mt19937 rng(40);
  auto pick = [&](int n) { return int(rng() % unsigned(n)); };
  // A few rows live at a time; a rebuilt one takes the place of an earlier.
  std::vector<std::optional<core::ProtoRow>> rows(3);
  auto rebuild = [&](size_t slot) {
    rows[slot].reset();
    core::ProtoRow& r = rows[slot].emplace();
    r.id = int64_t(slot) + 1;
    r.name = "row";
    for (int f = pick(6); f > 0; --f) {
      core::FieldDesc d;
      d.name = names[size_t(pick(int(names.size())))];
      r.fields.push_back(d);
    }
  };
  for (size_t i = 0; i < rows.size(); ++i) rebuild(i);
  scene::MessageActor actorOf;
  int withActor = 0;
  for (int step = 0; step < 6000; ++step) {
    const size_t slot = size_t(pick(int(rows.size())));
    if (pick(10) == 0) rebuild(slot);
    const core::ProtoRow& row = *rows[slot];
    core::NetMessage m;
    m.id = row.id;
    m.row = pick(20) ? &row : nullptr;
    size_t count = row.fields.size();
    if (pick(8) == 0 && count > 0) count = size_t(pick(int(count)));  // cut short
    for (size_t i = 0; i < count; ++i) {
      switch (pick(5)) {
        case 0: m.values.push_back(Value()); break;
        case 1: m.values.push_back(Value("7")); break;
        case 2: m.values.push_back(Value(2.5)); break;
        default: m.values.push_back(Value(int64_t(pick(1000)))); break;
      }
    }
    const int64_t expected = actorByName(m);
    withActor += expected != 0;
    ASSERT_EQ(actorOf.of(m), expected) << "step " << step;
  }
  EXPECT_GT(withActor, 1000);  // the fixture reaches the fields, not only the zero
}

}  // namespace
