#include "qvgame/chat/ChatController.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/managers/TimerManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/friend/FriendController.h"
#include "qvgame/global/model/MainPlayData.h"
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

// The line pipeline: a black-listed player's private line is dropped whole
// (neither stored nor counted), the player's own private line is stored
// under the partner, bulletins reach no list, other features' system lines
// go to their channel.
TEST_F(ChatControllerTest, BlackListedLinesAreDroppedWholeAndPrivateLinesAreStoredByPartner) {
  auto friends = core::create<game::FriendController>(game::ModuleId::Friend);
  friends->init();
  friends->model().synchro_friend_info(core::Value::table(
      {{"type", core::Value(int64_t{2})}, {"page", core::Value(int64_t{1})}, {"userids", core::Value::array({core::Value(int64_t{66})})}}));
  game::MainPlayData::instance().playerId = 10;
  auto& chat = game::ChatController::instance();
  auto line = [](int64_t speaker, int64_t channel, const std::string& words, int64_t target = 0) {
    return core::Value::table({{"id_speaker", speaker}, {"channel", channel}, {"speaker_name", "p" + std::to_string(speaker)},
                               {"words", words}, {"id_target", target}, {"target_name", "t"}});
  };
  chat.talk_channel(line(66, game::ChatConst::TXTATR_PRIVATE, "骚扰", 10));
  chat.talk_channel(line(66, game::ChatConst::TXTATR_WORLD, "骚扰"));
  EXPECT_TRUE(chat.getPrivateMsg(66).empty());
  EXPECT_EQ(friends->getMsgCount(66), 0);
  EXPECT_TRUE(chat.listLines(0).empty());
  chat.talk_channel(line(10, game::ChatConst::TXTATR_PRIVATE, "^{@p77 }^你好", 77));
  chat.talk_channel(line(77, game::ChatConst::TXTATR_PRIVATE, "嗯", 10));
  EXPECT_EQ(chat.getPrivateMsg(77).size(), 2u);
  EXPECT_EQ(friends->getMsgCount(77), 2) << "the player's own line counts for the partner too";
  ASSERT_EQ(chat.listLines(5).size(), 2u);
  EXPECT_NE(chat.listLines(5)[0].text.find("我对"), std::string::npos);
  EXPECT_EQ(chat.listLines(5)[0].text.find("{@"), std::string::npos) << "the partner prefix is not shown";
  chat.talk_channel(line(5, game::ChatConst::TXTATR_BULLETIN, "维护公告"));
  EXPECT_EQ(chat.listLines(0).size(), 2u) << "a bulletin reaches no list";
  chat.talk_channel(line(game::ChatConst::SYSTEM_SPEAKER, game::ChatConst::TXTATR_TEAM, "甲加入队伍"));
  ASSERT_EQ(chat.listLines(3).size(), 1u);
  EXPECT_NE(chat.listLines(3)[0].text.find("甲加入队伍"), std::string::npos);
}

TEST_F(ChatControllerTest, RumoursComeOutOneASecond) {
  core::TimerManager::instance().hookEngineTick();
  auto& chat = game::ChatController::instance();
  for (int i = 1; i <= 3; ++i) chat.addAnotherMessage("传闻" + std::to_string(i), 101);
  EXPECT_TRUE(chat.listLines(6).empty());
  host.advance(1.05);
  EXPECT_EQ(chat.listLines(6).size(), 1u);
  host.advance(1.0);
  EXPECT_EQ(chat.listLines(6).size(), 2u);
  host.advance(1.0);
  ASSERT_EQ(chat.listLines(6).size(), 3u);
  EXPECT_EQ(chat.listLines(6)[2].text, "传闻3");
  EXPECT_EQ(chat.queuedRumours(), 0u);
  host.advance(2.0);
  EXPECT_EQ(chat.listLines(6).size(), 3u);
}

}  // namespace
