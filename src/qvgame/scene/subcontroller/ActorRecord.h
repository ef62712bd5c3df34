// The by-name record of an actor's message (a player, monster, NPC, trap,
// car, summon or pet entering view), as NetMessage::record builds it: a later
// field of a repeated name wins, an absent field stays absent.
//
// A burst of such messages hashes no field name: the keys of the rows met are
// kept, the row known again by its address and serial. The last record of a row is kept
// too: once nothing else holds it, and it still has the row's fields in the
// row's order (nobody added, removed or locked anything), the next message of
// that row fills it in place instead of building and freeing a table for
// every message. A record still held elsewhere is never touched again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "qvgame/scene/model/vo/RecordKeys.h"

namespace scene {

core::Value actorRecord(const core::NetMessage& m);

// Hands the record to `use` for the span of the call, without a count of its
// own (no shared count moves): a reader that keeps the record keeps a copy.
// Messages handled inside the call never change the record lent out.
void withActorRecord(const core::NetMessage& m, void (*use)(void*, const core::Value&), void* context);
template <class F>
void withActorRecord(const core::NetMessage& m, F&& use) {
  withActorRecord(
      m, [](void* f, const core::Value& record) { (*static_cast<std::remove_reference_t<F>*>(f))(record); },
      const_cast<void*>(static_cast<const void*>(&use)));
}

// The known fields of an actor's message read straight from its values, for
// a reader that needs no more than those (see RecordKeys::KnownFields): what
// it reads is what it would read in the message's record. Each message kind's
// places are found once. False, and `use` not called, when the message cannot
// be read so (no row, a name given twice, fewer or more values than fields):
// its reader then takes the record.
namespace detail {
// What actorFieldPlaces needs of a row's entry: the row it was made for and
// the places of the known fields in that row's messages.
struct RowPlaces {
  const core::ProtoRow* row = nullptr;
  uint64_t serial = 0;  // the row's own number: a row rebuilt at the same address has another
  size_t fieldCount = 0;
  // The field number of each known key (-1: none), when the fields are
  // distinct and few enough to be numbered in a byte.
  bool placed = false;
  int8_t places[RecordKeys::kKnownCount] = {};

  bool matches(const core::ProtoRow* r) const { return r == row && r->serial.value() == serial; }
  bool copyPlaces(const core::NetMessage& m, int8_t (&out)[RecordKeys::kKnownCount]) const {
    if (!placed || m.values.size() != fieldCount) return false;
    std::memcpy(out, places, sizeof(out));
    return true;
  }
};

// The entries found lately, by the low bits of their message id: a burst
// repeats one message kind and a frame mixes a few. The actor messages come
// in runs of neighbouring ids, so each kind has a slot of its own and a
// frame that mixes players, monsters and NPCs finds every entry at once
// (the slot of a row's address would let two kinds share one by chance,
// and take turns evicting each other). An entry is taken only for its own
// row (matches). Each is null or one of the thread's entries: all are
// emptied whenever an entry is dropped.
inline constexpr size_t kRecentSlots = 16;
extern constinit thread_local RowPlaces* recent[kRecentSlots];
inline size_t recentSlot(const core::ProtoRow& row) { return size_t(row.id) & (kRecentSlots - 1); }
static_assert((kRecentSlots & (kRecentSlots - 1)) == 0, "recentSlot masks the id");
// The entry of the row among those found lately (nullptr: not there).
inline RowPlaces* recentEntry(const core::ProtoRow& row) {
  RowPlaces* k = recent[recentSlot(row)];
  return k && k->matches(&row) ? k : nullptr;
}

// actorFieldPlaces for a row not found lately.
bool actorFieldPlacesOther(const core::NetMessage& m, int8_t (&places)[RecordKeys::kKnownCount]);
}  // namespace detail

// A row found lately is read inline: the burst's messages pay no call.
inline bool actorFieldPlaces(const core::NetMessage& m, int8_t (&places)[RecordKeys::kKnownCount]) {
  if (m.row) [[likely]]
    if (const detail::RowPlaces* k = detail::recentEntry(*m.row)) [[likely]]
      return k->copyPlaces(m, places);
  return detail::actorFieldPlacesOther(m, places);
}
template <class F>
bool withActorFields(const core::NetMessage& m, F&& use) {
  int8_t places[RecordKeys::kKnownCount];
  if (!actorFieldPlaces(m, places)) return false;
  const RecordKeys::KnownFields fields(places, m.values.data());
  use(fields);
  return true;
}
// The message's known fields when it can be read so, else its record:
// `use` takes either (the model's adds have both forms).
template <class F>
void withActorFieldsOrRecord(const core::NetMessage& m, F&& use) {
  if (!withActorFields(m, use)) withActorRecord(m, use);
}

}  // namespace scene
