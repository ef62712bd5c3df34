// The blessing of the worn weapon on plain values: what a single blessing
// and each tick of automatic blessing do for the weapon's luck, the oil
// held, automatic buying and the confirmation at the threshold.
#pragma once

#include <cstdint>
#include <string>

namespace game::LuckyRules {

inline constexpr int64_t MaxLuckyValue = 9, kThreshold = 6;

struct State {
  bool weapon = false;      // a weapon is worn
  int64_t luck = 0;         // its luck as the last weapon update said
  int64_t oilId = 0;        // the first oil in the bag, 0 for none
  bool autoBuy = false;     // the player lets the server buy oil with diamonds
  double diamonds = 0;      // unbound diamonds held
  int64_t oilPrice = 100;   // diamonds for one oil
  bool confirmed = false;   // the player confirmed going on at or above the threshold
  bool inFlight = false;    // a blessing was sent and its weapon update has not come
};

enum class Act { Send, Ask, Stop, Wait };
struct Step {
  Act act = Act::Stop;
  std::string tip;          // a tip shown with the step ("" for none)
  int64_t oilId = 0;        // the oil sent with Send
  bool autoBuy = false;     // the flag sent with Send
};

// A press of the bless-once button.
Step blessOnce(const State& s);
// Whether automatic blessing may start (its tip when not).
Step startAuto(const State& s);
// One tick of automatic blessing.
Step tick(const State& s);

}  // namespace game::LuckyRules
