/*
 * Decides whether a line may go out on a list, answering with the refusal text or with nothing.
 * Both send paths test in the same order: lists nobody speaks on, level and membership, then the
 * cool-down. A line that passes those starts the list's cool-down, which typed and voice lines
 * share.
 */
#include "qvgame/chat/ChatSpeakRules.h"

#include <cmath>

#include "core/utils/Utility.h"
#include "qvgame/chat/constData/ChatConst.h"

namespace game {

int64_t ChatSpeakRules::channelLevel(int list) const {
  auto it = levels_.find(list);
  return it == levels_.end() ? 0 : it->second;
}

void ChatSpeakRules::applyTalkSettings(const std::map<int64_t, int64_t>& ints) {
  auto pause = ints.find(0);
  coolDown_ = pause == ints.end() || pause->second < 0 ? kCoolDown : static_cast<double>(pause->second);
  for (const auto& [key, level] : ints) {
    const int list = key == 0 ? -1 : ChatConst::listOf(key);
    // Key 0 was mapped to -1, and the rumours' channel 1004 gives list 6, so neither sets a
    // speaking level.
    if (list < ChatConst::LIST_WORLD || list > ChatConst::LIST_PRIVATE) continue;
    levels_[list] = level;
    if (list == ChatConst::LIST_WORLD) levels_[ChatConst::LIST_ALL] = level;
  }
}

// The division drops the level within the reincarnation: 2500 reads as 2.
std::string ChatSpeakRules::levelText(int64_t level) {
  return core::utility::fillPlaceholders("等级达到%d转可在此频道发言", {std::to_string(level / 1000)});
}

std::optional<std::string> ChatSpeakRules::restriction(int list, const ChatSpeaker& who) const {
  if (list == 6 || list == 7) return std::nullopt;
  if (who.allLevel < channelLevel(list)) return levelText(channelLevel(list));
  if (list == 2 && !who.inGuild) return std::string("你还没有加入帮派");
  if (list == 3 && !who.inTeam) return std::string("你还没有加入队伍");
  if (list == 5 && !who.hasPartner) return std::string("请选择私聊对象");
  return std::nullopt;
}

std::optional<std::string> ChatSpeakRules::coolDownLeft(int list, const ChatSpeaker& who, double now) const {
  if (who.vip >= kFreeVip) return std::nullopt;
  auto it = coolEnd_.find(list);
  if (it == coolEnd_.end() || it->second <= now) return std::nullopt;
  // Rounded up, so that 0.2 seconds left reads as 1 and not 0.
  return std::to_string(static_cast<int64_t>(std::ceil(it->second - now))) + "秒后才可发言";
}

std::optional<std::string> ChatSpeakRules::trySend(int list, const std::string& text, const ChatSpeaker& who, double now) {
  if (list == 6 || list == 7) return std::string(list == 6 ? "系统频道不可聊天" : "消息频道不可聊天");
  if (auto r = restriction(list, who)) return r;
  if (auto left = coolDownLeft(list, who, now)) return left;
  coolEnd_[list] = now + coolDown_;
  // lastSent_ is one text for all lists, so the same words on another list are refused as well.
  if (text == lastSent_) return std::string("请勿发送重复内容");
  lastSent_ = text;
  return std::nullopt;
}

std::optional<std::string> ChatSpeakRules::trySendVoice(int list, const ChatSpeaker& who, double now) {
  if (list == 6 || list == 7) return std::string(list == 6 ? "系统频道不可聊天" : "消息频道不可聊天");
  if (auto r = restriction(list, who)) return r;
  if (auto left = coolDownLeft(list, who, now)) return left;
  coolEnd_[list] = now + coolDown_;
  return std::nullopt;
}

}  // namespace game
