#include "qvgame/chat/ChatController.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/HeadlessHost.h"

namespace {

struct ChatView : game::ChatVoiceView {
  std::vector<std::string> words;
  void sendTalk(const std::string& w) override { words.push_back(w); }
};

class ChatControllerTest : public testhost::HeadlessTest {};

TEST_F(ChatControllerTest, VoiceMessagesGoToTheOpenChatViewOnly) {
  auto& chat = game::ChatController::instance();
  ChatView view;
  chat.insertYuyin("10010346.ogg", "集合");  // closed: nothing
  chat.setOpenView(&view);
  chat.insertYuyin("10010346.ogg", "集合");
  chat.setOpenView(nullptr);
  chat.insertYuyin("10020100.ogg", "again");
  ASSERT_EQ(view.words.size(), 1u);
  EXPECT_EQ(view.words[0], std::string(game::ChatConst::YUYIN_BS) + "10010346.ogg集合");
  EXPECT_EQ(std::strlen(game::ChatConst::YUYIN_BS), 5u);
}

}  // namespace
