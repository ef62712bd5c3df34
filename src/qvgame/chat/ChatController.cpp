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
