// Who may say what on which chat list: the channel's level, the guild and
// team lists' membership, the private list's partner, the send cool-down of
// each channel (skipped from VIP 5) and the refusal of a line equal to the
// last one sent. Time is handed in, so the rules run without a clock.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace game {

struct ChatSpeaker {
  int64_t allLevel = 0;  // reincarnations x 1000 + level
  int64_t vip = 0;
  bool inGuild = false;
  bool inTeam = false;
  bool hasPartner = false;  // a private partner, or one in the partner list
};

class ChatSpeakRules {
 public:
  static constexpr double kCoolDown = 10;
  static constexpr int64_t kFreeVip = 5;

  // The combined level a list asks (its ChannelLevel); 0 when none.
  void setChannelLevel(int list, int64_t level) { levels_[list] = level; }
  int64_t channelLevel(int list) const;
  // The send cool-down (the server's talk settings may change it).
  void setCoolDown(double seconds) { coolDown_ = seconds; }
  double coolDown() const { return coolDown_; }
  // The server's talk settings: key 0 the send cool-down in seconds (the
  // default when absent); a server channel's number the combined level its
  // list asks (the list of every line follows the world list).
  void applyTalkSettings(const std::map<int64_t, int64_t>& ints);

  // The speaking-restriction text of a list, or nothing when the player may speak there.
  std::optional<std::string> restriction(int list, const ChatSpeaker& who) const;
  // A typed line on list `list` at `now`: the refusal tip, or nothing when it
  // goes out. A repeat is refused and still starts the cool-down; a line that
  // goes out starts it and becomes the last line sent.
  std::optional<std::string> trySend(int list, const std::string& text, const ChatSpeaker& who, double now);
  // A voice line: no repeat test.
  std::optional<std::string> trySendVoice(int list, const ChatSpeaker& who, double now);
  static std::string levelText(int64_t level);

 private:
  std::optional<std::string> coolDownLeft(int list, const ChatSpeaker& who, double now) const;
  std::map<int, int64_t> levels_;
  std::map<int, double> coolEnd_;
  double coolDown_ = kCoolDown;
  std::string lastSent_;
};

}  // namespace game
