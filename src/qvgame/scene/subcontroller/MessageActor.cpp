/*
 * Handles the messages the inline check in the header turns away: a whole message of a new row
 * teaches it the places, and one cut short is read by name.
 */
#include "qvgame/scene/subcontroller/MessageActor.h"

#include <string_view>

namespace scene {

namespace {
// The order is the precedence: places_ shares these indexes, and atPlaces takes the first that
// holds a number.
constexpr std::array<std::string_view, 3> kActorFields{"role_id", "attacker", "user_id"};
}  // namespace

void MessageActor::learn(const core::ProtoRow& row) {
  row_ = &row;
  // The serial tells apart two rows that held the same address in turn.
  serial_ = row.serial.value();
  fields_ = row.fields.size();
  for (size_t n = 0; n < kActorFields.size(); ++n) {
    places_[n] = -1;
    for (size_t i = row.fields.size(); i-- > 0;)
      if (row.fields[i].name == kActorFields[n]) {
        places_[n] = static_cast<int>(i);
        break;
      }
  }
}

int64_t MessageActor::ofOther(const core::NetMessage& m) {
  if (!m.row) return 0;
  if (m.values.size() != m.row->fields.size()) {
    // A message cut short reads an earlier field of a repeated name: by name.
    for (std::string_view field : kActorFields)
      if (const core::Value v = m.get(field); v.isNumber()) return v.asInt();
    return 0;
  }
  if (m.row != row_ || m.row->serial.value() != serial_) learn(*m.row);
  return atPlaces(m);
}

}  // namespace scene
