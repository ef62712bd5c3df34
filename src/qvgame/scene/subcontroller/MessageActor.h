// The actor a world message is about, read by the scene's gate for every
// message: its "role_id", else its "attacker", else its "user_id" field,
// whichever first holds a number (0 when none does), each read as
// NetMessage::get reads it (of two fields of one name, the later).
//
// The places of the three fields are learnt once a row (known again by its
// address and serial), so a burst of messages compares no field names.
#pragma once

#include <array>
#include <cstdint>

#include "core/net/NetMessage.h"

namespace scene {

class MessageActor {
 public:
  int64_t of(const core::NetMessage& m) {
    // The row learnt last, the message whole: the places known.
    if (m.row && m.row == row_ && m.row->serial.value() == serial_ && m.values.size() == fields_) return atPlaces(m);
    return ofOther(m);
  }

 private:
  int64_t ofOther(const core::NetMessage& m);
  // The actor read at the learnt places of a whole message of the learnt row.
  int64_t atPlaces(const core::NetMessage& m) const {
    for (int place : places_)
      if (place >= 0 && m.values[size_t(place)].isNumber()) return m.values[size_t(place)].asInt();
    return 0;
  }
  void learn(const core::ProtoRow& row);

  const core::ProtoRow* row_ = nullptr;
  uint64_t serial_ = 0;
  size_t fields_ = 0;
  std::array<int, 3> places_{-1, -1, -1};  // the field read for each name, -1 when absent
};

}  // namespace scene
