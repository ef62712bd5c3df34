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
  int64_t of(const core::NetMessage& m);

 private:
  void learn(const core::ProtoRow& row);

  const core::ProtoRow* row_ = nullptr;
  uint64_t serial_ = 0;
  std::array<int, 3> places_{-1, -1, -1};  // the field read for each name, -1 when absent
};

}  // namespace scene
