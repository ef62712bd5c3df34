#include "qvgame/chat/ChatController.h"

#include "core/base/Runtime.h"
#include "core/net/Network.h"

namespace game {

ChatController& ChatController::instance() { return core::Runtime::current().get<ChatController>(); }

void ChatController::insertYuyin(const std::string& fileId, const std::string& text) {
  if (view_) view_->sendTalk(ChatConst::YUYIN_BS + fileId + text);
}

void ChatController::sendTestName(const std::string& name, int64_t kind, int64_t adjective, int64_t noun) {
  const std::string words = "autoName," + std::to_string(kind) + "," + std::to_string(adjective) + "," +
                            std::to_string(noun) + "," + name;
  core::Network::instance().sendMsg(std::string_view("talk"),
                                    {core::Value(ChatConst::TXTATR_WORLD), core::Value(""), core::Value(words), core::Value(0)});
}

}  // namespace game

namespace game {

void ChatController::talk_channel(const core::Value& record) {
  const core::Value words = record.get("words");
  if (!words.isString()) return;
  auto& lines = channelLines_[record.get("channel").asInt()];
  lines.push_back(words.asString());
  if (lines.size() > 50) lines.pop_front();
}

const std::deque<std::string>& ChatController::channelLines(int64_t channel) const {
  static const std::deque<std::string> none;
  auto it = channelLines_.find(channel);
  return it == channelLines_.end() ? none : it->second;
}

}  // namespace game
