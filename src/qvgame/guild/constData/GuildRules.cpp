/*
 * Decides, without any shared state, what the guild windows offer and which typed values they
 * send. The post checks compare numbers, so the order of the post constants matters. The refusal
 * functions test their conditions in turn and return the text of the first that fails, with an
 * empty string for consent. JoinThreshold is the one part with memory: load must run first, toggle
 * and entry then change its value, and close compares the result with the last setting known to be
 * sent or loaded.
 */
#include "qvgame/guild/constData/GuildRules.h"

#include <algorithm>

#include "qvgame/guild/constData/GuildConst.h"

namespace game::GuildRules {

namespace P = GuildConst::GUILD_POST;

bool canTransfer(int64_t myPost, int64_t myId, int64_t targetId) {
  return myPost == P::GUILD_POST_LEADER && targetId != 0 && targetId != myId;
}

// Both tests are needed: a vice leader (3) may expel an elder (2) but not another vice leader, and
// an elder may expel nobody.
bool canExpel(int64_t myPost, int64_t targetPost) {
  return myPost >= P::GUILD_POST_VICE_LEADER && myPost > targetPost;
}

bool canChangePost(int64_t myPost, int64_t targetPost) { return targetPost < myPost; }

// A vice leader (3) gets 0, 1, 2 and the leader (4) gets 0 to 3; a member gets an empty list. The
// second bound keeps the leader's post out even for a higher `myPost`, since that post changes
// hands through canTransfer.
std::vector<int64_t> postChoices(int64_t myPost) {
  std::vector<int64_t> out;
  for (int64_t p = P::GUILD_POST_MEMBER; p < myPost && p < P::GUILD_POST_LEADER; ++p) out.push_back(p);
  return out;
}

std::string noticeRefusal(int64_t openDay, int64_t guildLevel, double now, int64_t gateTime) {
  if (openDay < 3) return "开服第3天才能修改公告";
  if (guildLevel < 4) return "4级行会才能修改公告";
  // The gate is exclusive: at `now` equal to `gateTime` editing is allowed again.
  if (now < static_cast<double>(gateTime)) return "修改行会公告间隔5分钟";
  return "";
}

void JoinThreshold::load(std::optional<int64_t> combat) {
  // setting_ keeps the loaded value even when the box ends up cleared, because close compares
  // against it. A setting of 1000000000 gives a cleared box, held 0 and nothing to send on
  // closing.
  setting_ = std::max<int64_t>(0, combat.value_or(0));
  held_ = setting_;
  ticked_ = held_ < GuildConst::JOIN_COMBAT_OFF;
  if (!ticked_) held_ = 0;
}

int64_t JoinThreshold::effective() const { return ticked_ ? held_ : GuildConst::JOIN_COMBAT_OFF; }

int64_t JoinThreshold::toggle(bool ticked, int64_t openDay, std::string* tip) {
  ticked_ = ticked;
  if (ticked_) {
    if (held_ >= GuildConst::JOIN_COMBAT_OFF) held_ = 0;
    // Up to open day 2 a minimum above 0 falls back to 0, yet the box stays ticked, so 0 is sent
    // and not the off value.
    if (held_ > 0 && openDay <= 2) {
      held_ = 0;
      if (tip) *tip = "开服第3天开放";
    }
  }
  // Records the value as the setting at once, so a close straight after sends nothing more.
  setting_ = effective();
  return setting_;
}

std::optional<int64_t> JoinThreshold::entry(const std::string& text, int64_t openDay, std::string* tip) {
  if (openDay <= 2) {
    held_ = 0;
    if (tip) *tip = "开服第3天开放";
    return std::nullopt;
  }
  // The cap is one below the off value, so a huge number can't be mistaken for admission turned
  // off.
  const std::optional<int64_t> v = donationUnits(text, GuildConst::JOIN_COMBAT_OFF - 1);
  if (!v || *v <= 0) {
    // A rejected entry sends nothing here but leaves 0 held. With the box ticked and a setting of
    // 5000, close then returns 0.
    held_ = 0;
    return std::nullopt;
  }
  held_ = *v;
  // With the box cleared this returns the off value, while the typed number stays held for a later
  // tick.
  return toggle(ticked_, openDay, tip);
}

std::optional<int64_t> JoinThreshold::close() const {
  if (effective() == setting_) return std::nullopt;
  return effective();
}

std::optional<int64_t> donationUnits(const std::string& text, int64_t maxUnits) {
  if (text.empty()) return std::nullopt;
  int64_t v = 0;
  for (char c : text) {
    // Each character is checked even after the amount passes the limit. With `maxUnits` 50, "1234"
    // stops growing at 123 and gives 50, but "123x" gives nothing.
    if (c < '0' || c > '9') return std::nullopt;
    // Clamped while reading: a long digit string never overflows.
    if (v <= maxUnits) v = v * 10 + (c - '0');
  }
  return std::min(std::max<int64_t>(0, v), std::max<int64_t>(0, maxUnits));
}

// With 255000 donated, 745000 remain, which makes 74 whole units. A total past the daily limit
// gives 0, not a negative number.
int64_t allowanceUnits(int64_t donatedToday) {
  return std::max<int64_t>(0, GuildConst::DAY_DONATE_LIMIT_NUM - donatedToday) / GuildConst::DONATE_UNIT;
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): "会长" is 6 bytes but 2
// characters, so the name limits hold for Chinese text.
size_t charCount(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// The card count comes last, so a player without a card still learns first what is wrong with the
// name.
std::string renameRefusal(bool leader, const std::string& name, const std::string& current, int64_t cards) {
  if (!leader) return "您不是行会会长";
  if (name.empty()) return "请输入新名字";
  const size_t n = charCount(name);
  if (n < static_cast<size_t>(GuildConst::NAME_MIN_CHARS)) return "名字最少2个字";
  if (n > static_cast<size_t>(GuildConst::NAME_MAX_CHARS)) return "名字最多8个字";
  if (name == current) return "与当前名字相同";
  if (cards <= 0) return "道具不足";
  return "";
}

}  // namespace game::GuildRules
