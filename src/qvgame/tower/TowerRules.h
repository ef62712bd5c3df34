// The tower's numbers: floor names, the next floor, the stage column, the
// lottery's cycles and draws, the wheel's spin, and the finding of a new draw
// in the lottery record.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game::tower {

// Module record keys.
inline constexpr int64_t KEY_HIGHEST = 1, KEY_DAY_CLAIMED = 2;  // the tower record
inline constexpr int64_t KEY_DRAWS_USED = 0;                    // the lottery record; keys 1 to 10 the cycle's slots
inline constexpr int64_t SLOTS = 10;

struct FloorName {
  int64_t heaven = 0, layer = 0;
};
// Floor n as heaven ceil(n / 10) and layer n mod 10 (10 for a multiple of 10).
FloorName convertTheShow(int64_t n);
// "%s重天%s层".
std::string floorText(int64_t n);
int64_t nextFloor(int64_t highest, int64_t floors);
int64_t drawsLeft(int64_t highest, int64_t used);
// The cycle of the next draw after `used` draws: 1 to 10.
int64_t cycleOf(int64_t used);
// The top layer of a heaven: its stage row has a picture and a marker of its own.
inline constexpr int64_t kTopLayer = 10;
// The layers of the stage column, top row first: 6..1 up to layer 6, 10..5 above.
std::vector<int64_t> stageLayers(int64_t floor);
// Degrees the arrow turns from `current` to slot s: always forward, one to two turns.
double spinTurn(double current, int64_t slot);

struct Prize {
  int64_t item = 0, count = 0;
};
// The wheel of a cycle, slot -> prize (slots without a row are absent).
std::map<int64_t, Prize> cyclePrizes(int64_t cycle);

using Record = std::array<int64_t, SLOTS>;  // keys 1 to 10 of the lottery record

// Finds the draws the lottery record shows: the first key whose value
// changed to a slot is the drawn one; a key emptied (a new cycle's reset) is
// no draw. The drawn slot's prize is taken from the cycle the draw was made
// in, at once, so a report shown later names what was won even when the
// wheel has moved on to the next cycle.
class Lottery {
 public:
  struct Draw {
    int64_t slot = 0;
    Prize prize;
  };
  void snapshot(const Record& r) { snap_ = r; }
  // The record after a change, with the draws used it reports.
  std::optional<Draw> detect(const Record& now, int64_t usedNow);

 private:
  Record snap_{};
};

}  // namespace game::tower
