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

// What the server can send: lines of channels this client does not know are
// dropped, a channel keeps its latest lines, long names and words are cut.
TEST_F(ChatControllerTest, UnknownChannelsAreDroppedAndWhatIsKeptIsBounded) {
  auto& chat = game::ChatController::instance();
  auto line = [](int64_t channel, const std::string& name, const std::string& words) {
    return core::Value::table({{"channel", channel}, {"speaker_name", name}, {"words", words}});
  };
  for (int64_t channel = 7; channel < 2007; ++channel) chat.talk_channel(line(channel, "路人", "你好"));
  chat.talk_channel(line(-1, "路人", "你好"));
  for (int64_t channel : {int64_t(7), int64_t(2006), int64_t(-1), int64_t(0)})
    EXPECT_TRUE(chat.channelLines(channel).empty()) << channel;
  const std::string huge(64 * 1024, 'x');
  for (int i = 0; i < 200; ++i) chat.talk_channel(line(game::ChatConst::TXTATR_WORLD, huge, std::to_string(i) + huge));
  const auto& world = chat.channelLines(game::ChatConst::TXTATR_WORLD);
  ASSERT_EQ(world.size(), game::ChatConst::kKeptLines);
  EXPECT_EQ(world.back().substr(0, 4), "199x");
  EXPECT_EQ(world.back().size(), game::ChatConst::kMaxWordsChars);
  chat.talk_channel(line(game::ChatConst::TXTATR_BULLETIN, "", "公告"));
  EXPECT_EQ(chat.channelLines(game::ChatConst::TXTATR_BULLETIN).back(), "公告") << "bulletins are known";
}

}  // namespace
