// The guild windows' own checks: what a post may do to another, the notice
// editor's gate, the admission threshold of the applications window, the
// donation amount typed by the player and the rename rules. The server
// decides every request; these only shape what the windows offer and send.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game::GuildRules {

// --- posts ---
// The leader hands over the leadership, to another member only.
bool canTransfer(int64_t myPost, int64_t myId, int64_t targetId);
// Vice leaders and the leader expel members below their own post.
bool canExpel(int64_t myPost, int64_t targetPost);
// The post selector is offered for a member below the player's own post.
bool canChangePost(int64_t myPost, int64_t targetPost);
// The posts the player may give: every post below the player's own, from 0.
std::vector<int64_t> postChoices(int64_t myPost);

// --- the notice editor ---
// Why the leader may not edit the notice now ("" when it may).
std::string noticeRefusal(int64_t openDay, int64_t guildLevel, double now, int64_t gateTime);

// --- automatic admission (the applications window) ---
// The threshold the window holds with its check box. A box that is cleared
// sends the off value; closing the window sends the box's value only when it
// differs from the guild's setting, so turning admission off stays off.
class JoinThreshold {
 public:
  // From the guild's setting (its combat; absent reads as 0).
  void load(std::optional<int64_t> combat);
  bool boxTicked() const { return ticked_; }
  int64_t held() const { return held_; }
  // The field's text.
  int64_t fieldValue() const { return ticked_ ? held_ : 0; }
  // What the server should hold now.
  int64_t effective() const;
  // Ticking or clearing the box: the value to send; a tip when the open day refused a minimum.
  int64_t toggle(bool ticked, int64_t openDay, std::string* tip = nullptr);
  // The end of an entry in the field: the value to send, or nothing.
  std::optional<int64_t> entry(const std::string& text, int64_t openDay, std::string* tip = nullptr);
  // Closing the window: the value to send, or nothing when the setting already holds it.
  std::optional<int64_t> close() const;

 private:
  int64_t held_ = 0;
  bool ticked_ = false;
  int64_t setting_ = 0;
};

// --- donations ---
// A typed amount in units of 10000: digits only; a value above `maxUnits`
// (today's allowance in units, rounded down) is lowered to it, however long
// the digit string. Nothing for text that is not a whole number.
std::optional<int64_t> donationUnits(const std::string& text, int64_t maxUnits);
// Today's allowance in whole units.
int64_t allowanceUnits(int64_t donatedToday);

// --- renaming ---
size_t charCount(const std::string& s);
// Why a guild name may not be asked for ("" when it may).
std::string renameRefusal(bool leader, const std::string& name, const std::string& current, int64_t cards);

}  // namespace game::GuildRules
