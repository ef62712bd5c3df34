#include "qvgame/chat/ChatController.h"

#include "core/base/Runtime.h"

namespace game {

ChatController& ChatController::instance() { return core::Runtime::current().get<ChatController>(); }

void ChatController::insertYuyin(const std::string& fileId, const std::string& text) {
  if (view_) view_->sendTalk(ChatConst::YUYIN_BS + fileId + text);
}

}  // namespace game
