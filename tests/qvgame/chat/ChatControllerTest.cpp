#include "qvgame/chat/ChatController.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/managers/TimerManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/friend/FriendController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/kuafu/kuafuController.h"
#include "qvgame/set/setController.h"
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

// The line pipeline: a black-listed player's private line is stored and
// counted for the friend page but shown nowhere, the player's own private line is stored
// under the partner, bulletins reach no list, other features' system lines
// go to their channel.
// Private lines from many speakers: the partners spoken with longest ago
// are forgotten past the bound (with the friend feature's counts), and the
// stored copy keeps the cut words and name, not what the server sent.
TEST_F(ChatControllerTest, PrivateLinesAreKeptForABoundedNumberOfPartnersAsShown) {
  auto friends = core::create<game::FriendController>(game::ModuleId::Friend);
  friends->init();
  game::MainPlayData::instance().playerId = 10;
  auto& chat = game::ChatController::instance();
  const std::string huge(8 * 1024, 'w');
  const int64_t speakers = 3 * static_cast<int64_t>(game::ChatConst::kPrivatePartners);
  for (int64_t id = 1000; id < 1000 + speakers; ++id)
    chat.talk_channel(core::Value::table({{"id_speaker", id}, {"channel", game::ChatConst::TXTATR_PRIVATE},
                                          {"speaker_name", huge}, {"words", huge}, {"id_target", 10},
                                          {"target_name", huge}}));
  const int64_t last = 1000 + speakers - 1;
  EXPECT_TRUE(chat.getPrivateMsg(1000).empty()) << "the first speaker is forgotten";
  EXPECT_EQ(friends->getMsgCount(1000), 0);
  ASSERT_EQ(chat.getPrivateMsg(last).size(), 1u);
  EXPECT_EQ(friends->getMsgCount(last), 1);
  const core::Value& kept = chat.getPrivateMsg(last)[0];
  EXPECT_EQ(kept.get("words").asString().size(), game::ChatConst::kMaxWordsChars);
  EXPECT_EQ(kept.get("speaker_name").asString().size(), game::ChatConst::kMaxNameChars);
  EXPECT_EQ(kept.get("target_name").asString().size(), game::ChatConst::kMaxNameChars);
  size_t partners = 0;
  for (int64_t id = 1000; id <= last; ++id) partners += !chat.getPrivateMsg(id).empty();
  EXPECT_EQ(partners, game::ChatConst::kPrivatePartners);
}

TEST_F(ChatControllerTest, BlackListedLinesAreStoredButNotShownAndPrivateLinesAreStoredByPartner) {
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
  EXPECT_EQ(chat.getPrivateMsg(66).size(), 1u) << "stored before the black list is asked";
  EXPECT_EQ(friends->getMsgCount(66), 1);
  EXPECT_TRUE(chat.listLines(0).empty());
  EXPECT_TRUE(chat.listLines(5).empty());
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

// With the low-VIP filter on (the settings hold no choice yet), every line of
// VIP 2 or less is dropped, the system lines other features put in among
// them; the player's own lines stay whatever their VIP.
TEST_F(ChatControllerTest, TheLowVipFilterDropsSystemLinesTooButNeverTheOwn) {
  auto set = core::create<game::setController>(game::ModuleId::set);
  set->init();
  game::MainPlayData::instance().playerId = 10;
  auto& chat = game::ChatController::instance();
  ASSERT_TRUE(chat.checkHideVipState());
  struct Case {
    int64_t speaker, vip;
    bool kept;
  } cases[] = {{10, 0, true}, {game::ChatConst::SYSTEM_SPEAKER, 0, false}, {20, 2, false}, {21, 3, true}};
  size_t kept = 0;
  for (const Case& c : cases) {
    chat.talk_channel(core::Value::table({{"id_speaker", c.speaker}, {"channel", game::ChatConst::TXTATR_TEAM},
                                          {"vip", c.vip}, {"speaker_name", ""}, {"words", "甲加入队伍"},
                                          {"target_name", ""}}));
    kept += c.kept;
    EXPECT_EQ(chat.listLines(3).size(), kept) << c.speaker << " at VIP " << c.vip;
  }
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

// A line's head: the channel, the VIP badge, the chat title's pieces (its
// profession piece by the speaker's profession) and, on the guild channel
// only, the leader's piece.
TEST(ChatLineTest, TheHeadCarriesTheVipBadgeTheTitlesAndTheLeadersPiece) {
  namespace C = game::ChatConst;
  const std::string world = "<font color='#ffd800'>[世界]</font>", guild = "<font color='#00ff66'>[帮派]</font>";
  const std::string elite = C::CHAT_TITLE_STR().at(2), mage = C::CHAT_TITLE_STR().at(C::TITLE_PROFESSION_BASE + 2);
  const std::string leader = C::CHAT_TITLE_STR().at(C::TITLE_GUILD_LEADER);
  struct Case {
    int64_t channel, vip, title, prof;
    bool leader;
    std::string head;
  } cases[] = {
      {C::TXTATR_WORLD, 0, 0, 1, false, world},
      {C::TXTATR_WORLD, 3, 0, 1, false, world + C::VIP_BADGE},
      {C::TXTATR_WORLD, 0, 2, 2, false, world + elite + mage},
      {C::TXTATR_WORLD, 1, 99, 2, true, world + C::VIP_BADGE},  // an unknown title; the leader's piece is the guild's
      {C::TXTATR_GUILD, 0, 2, 2, true, guild + elite + mage + leader},
  };
  for (const Case& c : cases) {
    game::ChatLineInfo info;
    info.channel = c.channel;
    info.vip = c.vip;
    info.title = c.title;
    info.prof = c.prof;
    info.leader = c.leader;
    EXPECT_EQ(game::ChatController::lineHead(info), c.head) << c.channel << "/" << c.vip << "/" << c.title;
  }
  EXPECT_NE(std::string(C::VIP_BADGE).find("<img src ='chanel_chat_vip.png'/>"), std::string::npos)
      << "a picture element the labels draw (a closing tag would show as text)";
}

// During the camp war a world speaker's name follows the camp of his home
// server in brackets; a server without a camp is the middle land's.
TEST(ChatLineTest, TheCampWarNamesTheSpeakersCamp) {
  game::kuafuModel::putCamps({7, 9}, {101, 103});
  EXPECT_EQ(game::kuafuController::getCampsName(9), "九黎");
  EXPECT_EQ(game::kuafuController::getCampsName(8), "中原");
  game::ChatLineInfo info;
  info.channel = game::ChatConst::TXTATR_WORLD;
  info.speakerId = 900000005;
  info.speaker = "<b>路人</b>";
  info.camp = game::kuafuController::getCampsName(9);
  info.words = "集合";
  const std::string line = game::ChatController::formatLine(info);
  EXPECT_NE(line.find(">[九黎]&lt;b&gt;路人&lt;/b&gt;</font>:集合"), std::string::npos) << line;
  game::kuafuModel::state() = {};
}

// The item pages' links: by item id for divine-rune gear and items with
// rolled attributes, else by type with the levels (a merged item under its
// level's prefix; a plain item with levels 0).
TEST_F(ChatControllerTest, ItemsAreLinkedByIdOrByTypeWithTheirLevels) {
  namespace FD = game::BagConst::ITEM_FIELD_DATA_TYPE;
  game::MainPlayData::instance().jobValue = core::Value(int64_t{2});
  auto item = [](int64_t type, int64_t id, core::Value exdata, core::Value attrs = core::Value()) {
    return core::Value::table({{"item_type", type}, {"item_id", id}, {"exdata", exdata}, {"attrs", attrs}});
  };
  const core::Value merged = core::Value::table({{core::Key(FD::ITEM_FIELD_DATA_ADDTION_LVE), int64_t{3}},
                                                 {core::Key(FD::ITEM_FIELD_DATA_MERGED_LEVEL), int64_t{2}},
                                                 {core::Key(FD::ITEM_FIELD_DATA_EXPIRE_LUCKY), int64_t{1}}});
  struct Case {
    core::Value item;
    std::string link;
  } cases[] = {
      {item(1001051, 55, merged), "{[二阶.精炼剑]|#0070c0|2|1001051|3|2|1}"},
      {item(4190002, 56, core::Value::table()), "{[经验丹]|#00b050|2|4190002|0|0|0}"},
      {item(1001051, 57, core::Value::table(), core::Value::array({core::Value(int64_t{7})})), "{[精炼剑]|#0070c0|3|1001051|57|2}"},
      {item(8010101, 58, core::Value::table()), "|3|8010101|58|2}"},  // divine-rune gear without rolled attributes
  };
  for (const Case& c : cases) {
    const std::string link = game::ChatController::itemLink(c.item);
    EXPECT_EQ(link.substr(link.size() - std::min(link.size(), c.link.size())), c.link) << link;
    EXPECT_NE(game::ChatUtil::analysisMessage(link).find("<font color="), std::string::npos) << "the receivers draw it: " << link;
  }
}

}  // namespace
