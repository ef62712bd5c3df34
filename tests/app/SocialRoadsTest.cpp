// Chat, friends and mail in the client booted as main boots it, against the
// stand-in game server's chat, friend lists and mailbox (with its scripted
// players) and the stand-in web back end's voice files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/ClientBootFixture.h"
#include "core/Audio.h"
#include "core/GameHost.h"
#include "core/sdk/SdkXunfei.h"
#include "core/settings/Config.h"
#include "platform/qv/RichText.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/WidgetManager.h"
#include "platform/qv/Widgets.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/chat/ChatController.h"
#include "qvgame/chat/view/ChatView.h"
#include "qvgame/friend/FriendController.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/kuafu/kuafuController.h"
#include "qvgame/friend/view/FriendView.h"
#include "qvgame/friend/view/FriendWindows.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/hud/view/SceneUIRootView.h"
#include "qvgame/hud/view/hudChatTextField.h"
#include "qvgame/mail/mailController.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/view/SceneView.h"
#include "qvgame/tip/TipController.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Bots.h"
#include "tools/gameserver/Chat.h"
#include "tools/gameserver/Friends.h"
#include "tools/gameserver/Gm.h"
#include "tools/gameserver/Mail.h"

namespace {

using core::Value;

class SocialRoadsTest : public apptest::ClientBootFixture {
 protected:
  SocialRoadsTest() : ClientBootFixture("socialacc", {0, "行者", 11, 60, 1}) {}
  void SetUp() override {
    ClientBootFixture::SetUp();
    server.withWorld([](gameserver::World& w) { gameserver::Bots::populate(w); });
    chat.answerItemLookUps(bag);
  }
  gameserver::Bag bag{server};
  gameserver::Chat chat{server, server.teams()};
  gameserver::Friends friends{server};
  gameserver::Mail mail{server, bag};
  // The GM commands take the chat lines after the chat, as the stand-in's
  // own program installs them: an ordinary line goes on to the chat.
  std::shared_ptr<gameserver::Gm> gm = gameserver::Gm::install(server);

  // The main screen's tip icon of that id, or null.
  qv::Widget* tip(int id) { return mainTip(id); }
  // Waits for the tip icon of that id and taps it once.
  bool tapTip(int id) {
    if (!until([&] { return tip(id) != nullptr; }, 3)) return false;
    qv::Widget* item = tip(id);
    host.tapAt(item->convertToWorldSpace(engine::Vec2(item->getWidth() / 2, item->getHeight() / 2)));
    return true;
  }
  bool listHas(int list, const std::string& part) {
    for (const game::ChatLine& l : game::ChatController::instance().listLines(list))
      if (l.text.find(part) != std::string::npos || l.raw.find(part) != std::string::npos) return true;
    return false;
  }
  // What the list draws (its rich text), not what was sent.
  bool listShows(int list, const std::string& part) {
    for (const game::ChatLine& l : game::ChatController::instance().listLines(list))
      if (l.text.find(part) != std::string::npos) return true;
    return false;
  }
  bool tipped(const std::string& part) {
    for (const std::string& t : game::TipController::instance().tips())
      if (t.find(part) != std::string::npos) return true;
    return false;
  }
  // The text the chat window's list draws in its visible rows.
  std::string chatListText() {
    auto* list = dynamic_cast<qv::ListView*>(host.find("chatView/chatList"));
    if (!list) return {};
    std::string all;
    std::function<void(const qv::Widget*)> walk = [&](const qv::Widget* w) {
      if (!w->isVisible()) return;
      if (auto* rich = dynamic_cast<const qv::RichText*>(w)) all += rich->getPlainText() + "\n";
      for (const qv::Widget* c : w->getChildWidgets()) walk(c);
    };
    for (int i = 0; i < list->getItemCount(); ++i)
      if (qv::Widget* row = list->getVisitItem(i)) walk(row);
    return all;
  }
  void openChatPanel() {
    ASSERT_TRUE(host.click("chat_view"));
    ASSERT_TRUE(until([&] { return opened("ChatView"); }, 3));
    auto* w = dynamic_cast<game::ChatView*>(game::ChatController::instance().window());
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->panelOut());
    // The panel slides up into its place before it takes taps.
    ASSERT_TRUE(until([&] { return w->panelInPlace(); }, 3)) << "the panel never came to rest";
  }
};

// A world line goes out and comes back for everyone; a private line to a
// scripted player gets its answer; a name carrying markup shows as text.
TEST_F(SocialRoadsTest, WorldAndPrivateLinesReachTheChatWindowWithTheScriptedPlayersAnswer) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_NO_FATAL_FAILURE(openChatPanel());
  ASSERT_TRUE(host.click("chatView/ch1"));
  ASSERT_TRUE(host.type("chatView/inputRow/editbox", "大家好"));
  ASSERT_TRUE(host.click("chatView/inputRow/btnSend"));
  ASSERT_TRUE(until([&] { return listHas(1, "大家好"); })) << "the world line did not come back";
  EXPECT_EQ(server.received("talk").at(0).args.at(0).asInt(), game::ChatConst::TXTATR_WORLD);
  // At once again: the channel's cool-down refuses it in the client.
  ASSERT_TRUE(host.type("chatView/inputRow/editbox", "再说一次"));
  ASSERT_TRUE(host.click("chatView/inputRow/btnSend"));
  EXPECT_TRUE(tipped("秒后才可发言"));
  EXPECT_EQ(server.count("talk"), 1u);
  // The pause runs on the client's clock: once the road's frames have passed
  // it (far sooner than the machine's clock would), the line goes out.
  // The refused line stays in the input.
  const double pause = std::max(game::ChatSpeakRules::kCoolDown, game::ChatController::instance().rules().coolDown());
  until([] { return false; }, pause + 0.1);
  ASSERT_EQ(host.get("chatView/inputRow/editbox").getText(), "再说一次");
  // This time by the Return key in the input, which sends as the button does.
  auto* box = dynamic_cast<qv::EditBox*>(host.find("chatView/inputRow/editbox"));
  ASSERT_NE(box, nullptr);
  box->attachWithIme();
  qv::WidgetManager::getSingleton().returnKey();
  EXPECT_FALSE(box->isAttachedWithIme()) << "the input method stays open after Return";
  ASSERT_TRUE(until([&] { return server.count("talk") == 2; })) << "the pause outlasted its time on the client's clock";

  // Private: the scripted player answers.
  int64_t botId = 0;
  std::string botName;
  server.withWorld([&](gameserver::World& w) {
    for (const auto& [c, p] : w.players())
      if (p.scripted) {
        botId = p.roleId;
        botName = p.name;
      }
  });
  ASSERT_NE(botId, 0);
  game::ChatController::instance().onPrivateChat(botName, botId);
  auto* view = dynamic_cast<game::ChatView*>(game::ChatController::instance().window());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->speakableList(), 5);
  EXPECT_EQ(host.get("chatView/inputRow/editbox").getText(), "@" + botName + " ");
  ASSERT_TRUE(host.type("chatView/inputRow/editbox", "你好呀"));
  ASSERT_TRUE(host.click("chatView/inputRow/btnSend"));
  ASSERT_TRUE(until([&] { return listHas(5, "收到你的话了"); })) << "no answer from the scripted player";
  EXPECT_TRUE(listHas(5, "你好呀"));
  EXPECT_EQ(game::ChatController::instance().getPrivateMsg(botId).size(), 2u);

  // Another player's name and words with markup reach the list escaped.
  server.push("talk_channel", {Value(int64_t{900000099}), Value(int64_t{1}), Value(int64_t{0}), Value(int64_t{1}),
                               Value(int64_t{3}), Value(int64_t{0}), Value("<font color='#ff0000'>x</font>"), Value(int64_t{0}),
                               Value(""), Value("<img src='a.png'></img>"), Value(int64_t{0}), Value(int64_t{0})});
  ASSERT_TRUE(until([&] { return listShows(1, "&lt;font color=&apos;#ff0000&apos;&gt;x&lt;/font&gt;"); }));
  EXPECT_FALSE(listShows(1, "<font color='#ff0000'>x</font>"));
  EXPECT_FALSE(listShows(1, "<img src='a.png'>"));
  EXPECT_TRUE(listShows(1, "&lt;img src=&apos;a.png&apos;&gt;"));
}

// A scripted player's friend request shows on the main screen; its window
// accepts it; the search window asks another by name, who accepts; the
// friend page's private chat reaches the friend and shows the answer.
TEST_F(SocialRoadsTest, FriendRequestsAreAcceptedAndTheFriendPageChatsPrivately) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* friendsCtrl = game::FriendController::instance();
  ASSERT_NE(friendsCtrl, nullptr);
  ASSERT_TRUE(until([&] { return friendsCtrl->model().group(3).count == 1; })) << "no request from a scripted player";
  const game::FriendRecord applicant = friendsCtrl->model().group(3).List.at(0);
  ASSERT_TRUE(tapTip(15)) << "no friend-request tip on the main screen";
  ASSERT_TRUE(until([&] { return opened("FriendAddView"); }, 3));
  ASSERT_TRUE(host.click("friendAdd/roleList/request0/addBtn"));
  ASSERT_TRUE(until([&] { return friendsCtrl->checkIsFriend(applicant.id); })) << "the request was not accepted";
  EXPECT_TRUE(until([&] { return !opened("FriendAddView"); }, 3)) << "the window closes with its last request";
  EXPECT_EQ(friends.group(roadRole, gameserver::Friends::kApply).size(), 0u);

  // The friend window from the system menu; the search window asks a second scripted player.
  ASSERT_TRUE(until([&] { return opened("hudrSystem"); }));
  ASSERT_TRUE(host.click("change_menu"));
  until([] { return false; }, 0.4);
  ASSERT_TRUE(host.click("sysBtn11"));
  ASSERT_TRUE(until([&] { return opened("FriendView"); }, 3));
  std::string other;
  server.withWorld([&](gameserver::World& w) {
    for (const auto& [c, p] : w.players())
      if (p.scripted && p.roleId != applicant.id) other = p.name;
  });
  ASSERT_TRUE(host.click("friendView/addBtn"));
  ASSERT_TRUE(until([&] { return opened("friendFind"); }, 3));
  ASSERT_TRUE(host.type("friendFind/s_input", "行者"));
  ASSERT_TRUE(host.click("friendFind/addBtn"));
  EXPECT_TRUE(tipped("不能添加自己为好友"));
  host.get("friendFind/s_input").setText("");
  ASSERT_TRUE(host.type("friendFind/s_input", other));
  ASSERT_TRUE(host.click("friendFind/addBtn"));
  ASSERT_TRUE(until([&] { return friendsCtrl->get_is_my_friend(other); })) << "the search did not add " << other;
  EXPECT_TRUE(tipped("好友申请已发送")) << "the sender hears the request went out";
  EXPECT_EQ(server.count("user_friend_apply_by_name"), 1u) << "the own name is refused in the client";
  core::UI::instance().close("friendFind");

  // The friend page: the applicant's row opens the conversation.
  ASSERT_TRUE(until([&] { return host.get("friendView/btn1/name").getText() == "我的好友[2/2]"; }, 3))
      << host.get("friendView/btn1/name").getText();
  auto* rows = dynamic_cast<qv::ListView*>(host.find("friendView/friendGird"));
  ASSERT_NE(rows, nullptr);
  qv::Widget* row = nullptr;
  for (int i = 0; i < rows->getItemCount(); ++i)
    if (qv::Widget* r = rows->getVisitItem(i); r && r->getChild("name")->getText() == applicant.name) row = r;
  ASSERT_NE(row, nullptr);
  host.tapAt(row->convertToWorldSpace(engine::Vec2(row->getWidth() / 2 + 40, row->getHeight() / 2)));
  ASSERT_TRUE(host.find("friendView/chatInfo")->isVisible());
  ASSERT_TRUE(host.type("friendView/chatInfo/editbox", "交个朋友"));
  ASSERT_TRUE(host.click("friendView/chatInfo/btnSend"));
  auto* msgs = dynamic_cast<qv::ListView*>(host.find("friendView/chatInfo/chatList"));
  ASSERT_NE(msgs, nullptr);
  EXPECT_TRUE(until([&] { return msgs->getItems().size() == 2; })) << "the line and the answer on the page";
  EXPECT_EQ(server.received("talk").at(0).args.at(3).asInt(), applicant.id);
  // A second send within the pause is refused with the seconds left; after it even an empty input goes out.
  ASSERT_TRUE(host.click("friendView/chatInfo/btnSend"));
  EXPECT_TRUE(tipped("秒后才可发言"));
  EXPECT_EQ(server.count("talk"), 1u);
  until([] { return false; }, game::FriendView::kSendPause + 0.5);
  ASSERT_TRUE(host.click("friendView/chatInfo/btnSend"));
  ASSERT_TRUE(until([&] { return server.count("talk") == 2; }, 3));
  EXPECT_EQ(server.received("talk").at(1).args.at(2).asString(), "");

  // The headers under the open section stand beneath its list; tapping the
  // open header closes every section and gathers the headers again.
  auto bottom = [&](const char* path) { return host.find(path)->convertToWorldSpace(engine::Vec2(0, 0)).y; };
  auto top = [&](const char* path) {
    qv::Widget* w = host.find(path);
    return w->convertToWorldSpace(engine::Vec2(0, w->getHeight())).y;
  };
  EXPECT_LT(top("friendView/btn2"), bottom("friendView/friendGird")) << "the enemies' header under the friends";
  EXPECT_LT(bottom("friendView/friendGird"), bottom("friendView/btn1"));
  ASSERT_TRUE(host.click("friendView/btn2"));
  EXPECT_EQ(dynamic_cast<game::FriendView*>(core::UI::instance().getOpenedUI("FriendView"))->expanded(), 2);
  EXPECT_LT(top("friendView/friendGird"), bottom("friendView/btn2")) << "the enemies' list under their header";
  EXPECT_LT(top("friendView/btn3"), bottom("friendView/friendGird")) << "the black list's header under it";
  EXPECT_LT(top("friendView/btn2"), bottom("friendView/btn1"));
  ASSERT_TRUE(host.click("friendView/btn2"));
  EXPECT_EQ(rows->getItemCount(), 0) << "no section open, no rows";
  EXPECT_LT(top("friendView/btn3"), bottom("friendView/btn2"));
  EXPECT_GT(bottom("friendView/btn3"), top("friendView/friendGird")) << "the headers gathered at the top";
}

// The mail tip opens the mail page; the welcome mail is read and its item
// attachment taken into the bag; a second take is not offered.
TEST_F(SocialRoadsTest, AMailIsReadAndItsAttachmentTakenIntoTheBag) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* mailCtrl = game::mailController::instance();
  ASSERT_NE(mailCtrl, nullptr);
  ASSERT_TRUE(until([&] { return mailCtrl->model().list().size() == 1; }));
  ASSERT_TRUE(tapTip(game::HudDefine::ChatViewTips().at("mail").id)) << "no mail tip on the main screen";
  ASSERT_TRUE(until([&] { return opened("mailView"); }, 3));
  ASSERT_TRUE(until([&] { return mail.box(roadRole).at(0).flag == 1; })) << "showing the mail reads it";
  EXPECT_EQ(mailCtrl->get_weidu_count(), 0);
  ASSERT_EQ(mailCtrl->model().list().size(), 1u);
  EXPECT_TRUE(mailCtrl->model().list()[0].havaffujian) << mailCtrl->model().list()[0].attach_itmes.size();
  EXPECT_EQ(host.get("mailView/getBtn/lab").getText(), "提取附件");
  auto* bagCtrl = game::BagController::instance();
  const int64_t before = bagCtrl->getItemCount(gameserver::Mail::kWelcomeItem);
  ASSERT_TRUE(host.click("mailView/getBtn"));
  ASSERT_TRUE(until([&] { return bagCtrl->getItemCount(gameserver::Mail::kWelcomeItem) == before + 2; }))
      << "the attachment did not reach the bag";
  EXPECT_EQ(mail.taken(roadRole, 1), 1000);
  ASSERT_TRUE(until([&] { return host.get("mailView/getBtn/lab").getText() == "删 除"; }));
  EXPECT_TRUE(host.get("mailView/s_yilinqu").isVisible());
  // Deleting it: the server's removal empties the page.
  ASSERT_TRUE(host.click("mailView/getBtn"));
  ASSERT_TRUE(until([&] { return mailCtrl->model().list().empty(); }));
  EXPECT_TRUE(mail.box(roadRole).empty());
}

// A voice line: recorded in the chat window, uploaded to the voice server,
// sent, and played from the voice server when its badge is tapped.
TEST_F(SocialRoadsTest, AVoiceMessageIsRecordedSentAndPlayed) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  Config::instance().set("ChatVoiceServer", Value(web.url()));
  ASSERT_NO_FATAL_FAILURE(openChatPanel());
  ASSERT_TRUE(host.click("chatView/ch1"));
  ASSERT_TRUE(host.touchBegin("chatView/inputRow/yuyinBtn"));
  EXPECT_TRUE(game::ChatController::instance().isRecording());
  // While the player speaks the game's sound gives way and the recording mark pulses.
  core::Audio* sound = core::GameHost::current().audio();
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->startVoiceRef, 1) << "the game's sound did not give way";
  qv::Widget& mark = host.get("chatView/luyin");
  EXPECT_TRUE(mark.isVisible());
  EXPECT_TRUE(until([&] { return mark.getScaleX() > 0.8f; })) << "the mark does not grow";
  EXPECT_TRUE(until([&] { return mark.getScaleX() < 0.8f; })) << "the mark does not shrink back";
  host.touchEnd();
  EXPECT_TRUE(host.hasLog("SdkXunfei stopSpeechRecognizer"));
  EXPECT_EQ(sound->startVoiceRef, 0) << "the game's sound stayed ducked after the release";
  EXPECT_FALSE(mark.isVisible());
  // The recogniser's report of the finished recording.
  const std::filesystem::path dir = storePath + ".rec";
  std::filesystem::create_directories(dir);
  const std::string pcm = (dir / "rec.pcm").string();
  {
    std::ofstream out(pcm, std::ios::binary);
    for (int i = 0; i < 8000; ++i) out.put(static_cast<char>(i * 7)).put(static_cast<char>(i % 13));
  }
  core::sdk::SdkXunfei::onBeginOfSpeech(Value());
  const std::string id = std::to_string(roadRole) + "77";
  core::sdk::SdkXunfei::onStartUploadFile(Value("集合&r&" + pcm + "&" + id));
  ASSERT_TRUE(until([&] { return server.count("talk") == 1; })) << "no voice line went out";
  ASSERT_EQ(web.voices().size(), 1u);
  const std::string file = web.voices()[0].first;
  ASSERT_TRUE(until([&] { return listHas(1, file); })) << "the voice line did not come back";
  // The world list plays its voice lines by itself: the file comes from the voice server first.
  auto& chatCtrl = game::ChatController::instance();
  auto plays = [&] {
    size_t n = 0;
    for (const std::string& c : host.audio().calls())
      if (c.find("playSound") != std::string::npos && c.find(file) != std::string::npos) ++n;
    return n;
  };
  ASSERT_TRUE(until([&] { return plays() == 1; })) << "the voice line did not play by itself";
  EXPECT_TRUE(std::filesystem::exists(game::ChatController::voiceFolder() + file)) << "downloaded into the voice folder";
  chatCtrl.stopYuYin();
  std::filesystem::remove(game::ChatController::voiceFolder() + file);
  // Its badge plays it again, fetching it anew.
  auto* list = dynamic_cast<qv::ListView*>(host.find("chatView/chatList"));
  ASSERT_NE(list, nullptr);
  qv::Widget* badge = nullptr;
  auto findBadge = [&] {
    badge = nullptr;
    for (int i = 0; i < list->getItemCount(); ++i)
      if (qv::Widget* r = list->getVisitItem(i); r && r->getChild("voice")->isVisible()) badge = r->getChild("voice");
    return badge != nullptr;
  };
  ASSERT_TRUE(until(findBadge, 3));
  // A playing badge steps through its three frames and rests on the last when the voice stops.
  auto* window = dynamic_cast<game::ChatView*>(chatCtrl.window());
  ASSERT_NE(window, nullptr);
  window->onPlayYuyin(file);
  for (int frame : {1, 2, 3, 1})
    EXPECT_TRUE(until([&] { return findBadge() && badge->getPicture() == game::ChatView::badgePicture(frame); }, 3))
        << "frame " << frame;
  window->stopYunyin(file);
  ASSERT_TRUE(findBadge());
  EXPECT_EQ(badge->getPicture(), game::ChatView::badgePicture(3));
  host.tapAt(badge->convertToWorldSpace(engine::Vec2(badge->getWidth() / 2, badge->getHeight() / 2)));
  ASSERT_TRUE(until([&] { return plays() == 2; })) << "the badge played nothing";
  EXPECT_TRUE(std::filesystem::exists(game::ChatController::voiceFolder() + file));
  std::filesystem::remove_all(dir);
  std::filesystem::remove(game::ChatController::voiceFolder() + file);
}

// The player's own line, typed and sent in the chat window, comes back from
// the server and stands in the window's list on each channel it is sent on;
// a GM command from a role without the right is refused and shows no line.
TEST_F(SocialRoadsTest, ThePlayersOwnLineStandsInTheChatWindowsList) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_NO_FATAL_FAILURE(openChatPanel());
  struct Case {
    const char* tab;
    const char* words;
  };
  const Case cases[] = {{"chatView/ch1", "我来了，大家好"}, {"chatView/ch4", "附近有人吗"}};
  const double pause = std::max(game::ChatSpeakRules::kCoolDown, game::ChatController::instance().rules().coolDown());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    const size_t sent = server.count("talk");
    ASSERT_TRUE(host.click(c.tab));
    ASSERT_TRUE(host.type("chatView/inputRow/editbox", c.words));
    ASSERT_TRUE(host.click("chatView/inputRow/btnSend"));
    ASSERT_TRUE(until([&] { return server.count("talk") == sent + 1; }, 3)) << "the line never went out";
    EXPECT_EQ(host.get("chatView/inputRow/editbox").getText(), "") << "the sent line stayed in the input";
    EXPECT_TRUE(until([&] { return chatListText().find(c.words) != std::string::npos; }, 5))
        << "the own line never stood in the window's list; it reads:\n" << chatListText();
    until([] { return false; }, pause + 0.1);
  }
  EXPECT_TRUE(gm->accepted().empty());
}

// A friend's level and his going offline reach the client as the server
// tells them; the friend page's header counts him offline.
TEST_F(SocialRoadsTest, AFriendsLevelAndHisGoingOfflineReachTheFriendPage) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* friendsCtrl = game::FriendController::instance();
  int64_t bot = 0;
  int connection = -1;
  server.withWorld([&](gameserver::World& w) {
    for (const auto& [c, p] : w.players())
      if (p.scripted && bot == 0) {
        bot = p.roleId;
        connection = c;
      }
  });
  ASSERT_NE(bot, 0);
  friendsCtrl->user_friend_apply(bot);
  ASSERT_TRUE(until([&] { return friendsCtrl->checkIsFriend(bot); }));
  auto record = [&] { return friendsCtrl->findFriend(Value(bot), 0); };
  ASSERT_EQ(record()->online, game::FriendConst::USER_ONLINE);
  server.withWorld([&](gameserver::World& w) { w.mutablePlayerByRole(bot)->level = 1234; });
  ASSERT_TRUE(until([&] { return record()->level == 1234; }, 3)) << "the friend's new level never came";
  server.withWorld([&](gameserver::World& w) { w.leave(connection); });
  ASSERT_TRUE(until([&] { return record()->online != game::FriendConst::USER_ONLINE; }, 3)) << "still online";
  EXPECT_EQ(friendsCtrl->getFriendData(0)->onlineCount, 0);
  friendsCtrl->showFriendWin();
  ASSERT_TRUE(until([&] { return opened("FriendView"); }, 3));
  EXPECT_TRUE(until([&] { return host.get("friendView/btn1/name").getText() == "我的好友[0/1]"; }, 3))
      << host.get("friendView/btn1/name").getText();
}

// The delete window's marks belong to friends: after the first removal
// reloads the list, the other marked friend is still the one marked, and an
// unmarked friend is never removed.
TEST_F(SocialRoadsTest, TheDeleteWindowRemovesTheFriendsMarkedWhateverTheirRows) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* friendsCtrl = game::FriendController::instance();
  std::vector<int64_t> bots;
  server.withWorld([&](gameserver::World& w) {
    for (const auto& [c, p] : w.players())
      if (p.scripted) bots.push_back(p.roleId);
  });
  ASSERT_GE(bots.size(), 3u);
  for (size_t i = 0; i < 3; ++i) friendsCtrl->user_friend_apply(bots[i]);
  ASSERT_TRUE(until([&] { return friendsCtrl->get_friend_num() == 3; }));
  friendsCtrl->showFriendWin();
  ASSERT_TRUE(until([&] { return opened("FriendView"); }, 3));
  ASSERT_TRUE(host.click("friendView/removeBtn"));
  ASSERT_TRUE(until([&] { return opened("friendDelView"); }, 3));
  auto* del = dynamic_cast<game::friendDelView*>(core::UI::instance().getOpenedUI("friendDelView"));
  ASSERT_NE(del, nullptr);
  const auto listed = friendsCtrl->getFriendData(0)->List;
  const int64_t kept = listed[0].id;
  del->toggle(1);
  del->toggle(2);
  del->onDelete();
  ASSERT_TRUE(until([&] { return opened("TipDialogView"); }, 3));
  const bool right = host.get("TipDialogView/btnRight").getText() == "确定";
  ASSERT_TRUE(host.click(right ? "TipDialogView/btnRight" : "TipDialogView/btnLeft"));
  ASSERT_TRUE(until([&] { return friendsCtrl->get_friend_num() == 1; })) << "the marked friends were not removed";
  EXPECT_TRUE(friendsCtrl->checkIsFriend(kept)) << "the unmarked friend stays";
  EXPECT_EQ(server.count("user_friend_del"), 2u);
  EXPECT_TRUE(del->marked().empty()) << "the removed friends took their marks along";
}

// A private line while neither the chat window nor the friend page shows it
// raises the main screen's private-message tip; its tap opens the friend
// page on the conversation of the first friend.
TEST_F(SocialRoadsTest, APrivateLineRaisesTheTipThatOpensTheFriendPagesConversation) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* friendsCtrl = game::FriendController::instance();
  int64_t botId = 0;
  server.withWorld([&](gameserver::World& w) {
    for (const auto& [c, p] : w.players())
      if (p.scripted) botId = p.roleId;
  });
  friendsCtrl->user_friend_apply(botId);
  ASSERT_TRUE(until([&] { return friendsCtrl->checkIsFriend(botId); }));
  server.withWorld([&](gameserver::World& w) {
    const auto* bot = w.playerByRole(botId);
    const auto* me = w.playerByRole(roadRole);
    ASSERT_TRUE(bot && me);
    gameserver::Chat::relay(w, *bot, game::ChatConst::TXTATR_PRIVATE, "在吗？", me, 0);
  });
  ASSERT_TRUE(until([&] { return friendsCtrl->getMsgCount(botId) == 1; }));
  ASSERT_TRUE(tapTip(7)) << "no private-message tip";
  ASSERT_TRUE(until([&] { return opened("FriendView"); }, 3));
  auto* page = dynamic_cast<game::FriendView*>(core::UI::instance().getOpenedUI("FriendView"));
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(until([&] { return page->chatPartner() == botId; }, 3)) << "the conversation did not open by itself";
  EXPECT_EQ(friendsCtrl->getMsgCount(botId), 0) << "seen";
  EXPECT_EQ(tip(7), nullptr) << "the tip is gone";
  auto* msgs = dynamic_cast<qv::ListView*>(host.find("friendView/chatInfo/chatList"));
  ASSERT_NE(msgs, nullptr);
  EXPECT_EQ(msgs->getItems().size(), 1u);
}

// The talk settings the server publishes are what the chat window's rules
// read: its send pause and the private channel's level.
TEST_F(SocialRoadsTest, TheChatWindowSpeaksByTheServersTalkSettings) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_NO_FATAL_FAILURE(openChatPanel());
  auto& rules = game::ChatController::instance().rules();
  ASSERT_TRUE(until([&] { return rules.coolDown() == gameserver::Chat::kSendPauseSeconds; }))
      << "the window did not read the server's talk settings";
  EXPECT_EQ(rules.channelLevel(5), gameserver::Chat::kPrivateLevel);
  EXPECT_EQ(rules.channelLevel(1), 0);
  // The low-VIP filter was switched off once on this server, which is older than three days.
  EXPECT_TRUE(until([&] { return !game::ChatController::instance().checkHideVipState(); }));
}

// A scripted player's world line carries his VIP badge and chat title; his
// nearby line shows in a bubble over him in the scene; typing shows the
// text in the overlay at the top of the main screen.
TEST_F(SocialRoadsTest, ScriptedSpeakersShowTheirBadgeAndTheirNearbyLineOverTheirHeads) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* scene = game::SceneController::instance();
  ASSERT_NE(scene, nullptr);
  int64_t botId = 0;
  ASSERT_TRUE(until([&] {
    server.withWorld([&](gameserver::World& w) {
      for (const auto& [c, p] : w.players())
        if (p.scripted && scene::SceneView::instance() && scene::SceneView::instance()->getActorSo(p.roleId)) botId = p.roleId;
    });
    return botId != 0;
  })) << "no scripted player in view";
  ASSERT_TRUE(until([&] { return !game::ChatController::instance().checkHideVipState(); }));
  auto say = [&](int64_t channel, const std::string& words) {
    server.withWorld([&](gameserver::World& w) {
      if (const auto* bot = w.playerByRole(botId)) gameserver::Chat::relay(w, *bot, channel, words, nullptr, 0);
    });
  };
  say(game::ChatConst::TXTATR_WORLD, "今晚攻城");
  ASSERT_TRUE(until([&] { return listHas(1, "今晚攻城"); }));
  ASSERT_NO_FATAL_FAILURE(openChatPanel());
  ASSERT_TRUE(host.click("chatView/ch1"));
  auto* rows = dynamic_cast<qv::ListView*>(host.find("chatView/chatList"));
  ASSERT_NE(rows, nullptr);
  qv::RichText* row = nullptr;
  ASSERT_TRUE(until([&] {
    for (int i = 0; i < rows->getItemCount(); ++i)
      if (qv::Widget* r = rows->getVisitItem(i))
        if (auto* text = dynamic_cast<qv::RichText*>(r->getChild("text")); text && text->getPlainText().find("今晚攻城") != std::string::npos)
          row = text;
    return row != nullptr;
  }, 3));
  bool badge = false;
  for (const qv::RichElement& e : row->getElements())
    if (e.kind == qv::RichElement::Kind::Image && e.text == "chanel_chat_vip.png") badge = true;
  EXPECT_TRUE(badge) << "no VIP badge drawn on the line";
  int64_t prof = 0, title = 0;
  server.withWorld([&](gameserver::World& w) {
    prof = w.playerByRole(botId)->look / 10;
    title = gameserver::Chat::chatTitleOf(*w.playerByRole(botId));
  });
  for (int64_t piece : game::ChatConst::CHAT_TITLE().at(title)) {
    const int64_t n = piece == game::ChatConst::TITLE_PROFESSION ? game::ChatConst::TITLE_PROFESSION_BASE + prof : piece;
    if (!game::ChatConst::CHAT_TITLE_STR().count(n)) continue;  // a profession without a piece
    EXPECT_NE(row->getPlainText().find(qv::richMarkupPlainText(game::ChatConst::CHAT_TITLE_STR().at(n))), std::string::npos)
        << "title piece " << n << " missing from " << row->getPlainText();
  }

  // Nearby: a bubble over the speaker.
  say(game::ChatConst::TXTATR_NORMAL, "有人组队吗");
  auto bubble = [&](const std::string& words) -> qv::Widget* {
    auto* root = dynamic_cast<game::SceneUIRootView*>(core::UI::instance().getOpenedUI(game::SceneUIRootView::kUIName));
    if (!root || !root->layer()) return nullptr;
    for (qv::Widget* b : root->layer()->getChildWidgets())
      if (b->getName() == "sayBase" && b->isVisible())
        if (auto* txt = dynamic_cast<qv::RichText*>(b->getChild("txt")); txt && txt->getPlainText() == words) return b;
    return nullptr;
  };
  ASSERT_TRUE(until([&] { return bubble("有人组队吗") != nullptr; })) << "no bubble with the nearby line";
  scene::SkillActor* so = scene::SceneView::instance()->getActorSo(botId);
  ASSERT_NE(so, nullptr);
  EXPECT_NEAR(bubble("有人组队吗")->getPositionX(), so->getPosition().x, 80) << "the bubble stands over the speaker";
  EXPECT_TRUE(listHas(4, "有人组队吗"));
  // A nearby voice line: the bubble says what was recognised, not the file's name.
  say(game::ChatConst::TXTATR_NORMAL, std::string(game::ChatConst::YUYIN_BS) + std::to_string(botId) + "770150.ogg跟我来");
  EXPECT_TRUE(until([&] { return bubble("跟我来") != nullptr; })) << "no bubble with the recognised text";

  // On the desktop the chat input is typed into where it stands: no overlay.
  ASSERT_TRUE(host.type("chatView/inputRow/editbox", "马", false));
  until([] { return false; }, 0.2);
  EXPECT_FALSE(opened("hudChatTextField")) << "a desktop has no on-screen keyboard to type above";
  EXPECT_EQ(host.get("chatView/inputRow/editbox").getText(), "马");
  qv::WidgetManager::getSingleton().detachWithIme();
  host.get("chatView/inputRow/editbox").setText("");
  // On a phone the typing overlay mirrors the chat input while the keyboard is up.
  entry::setTargetPlatform(entry::TargetPlatform::Android);
  ASSERT_TRUE(host.type("chatView/inputRow/editbox", "马上到", false));
  ASSERT_TRUE(until([&] { return opened("hudChatTextField"); }, 2)) << "no typing overlay";
  EXPECT_EQ(host.get("hudChatTextField/bg/inputBox").getText(), "马上到");
  qv::WidgetManager::getSingleton().insertText("!");
  EXPECT_EQ(host.get("hudChatTextField/bg/inputBox").getText(), "马上到!");
  qv::WidgetManager::getSingleton().detachWithIme();
  EXPECT_TRUE(until([&] { return !opened("hudChatTextField"); }, 2)) << "the overlay stays after the keyboard went";
  // Two taps on the overlay within its delay: the keyboard and the overlay go once.
  ASSERT_TRUE(host.type("chatView/inputRow/editbox", "好", false));
  ASSERT_TRUE(until([&] { return opened("hudChatTextField"); }, 2));
  qv::Widget& bar = host.get("hudChatTextField/bg/inputBox");
  const engine::Vec2 at = bar.convertToWorldSpace(engine::Vec2(bar.getWidth() / 2, bar.getHeight() / 2));
  host.tapAt(at);
  host.tapAt(at);
  EXPECT_TRUE(until([&] { return !opened("hudChatTextField"); }, 2));
  until([] { return false; }, 0.3);  // past the delay of both taps
  EXPECT_EQ(qv::WidgetManager::getSingleton().getFocus(), nullptr) << "the keyboard went too";
  EXPECT_EQ(host.get("chatView/inputRow/editbox").getText(), "马上到!好") << "the input keeps what was typed";
}

// The welcome mail's body links to the character window: the link is
// followed and the mail window closes.
TEST_F(SocialRoadsTest, AMailBodyLinkIsFollowed) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* mailCtrl = game::mailController::instance();
  ASSERT_TRUE(until([&] { return mailCtrl->model().list().size() == 1; }));
  ASSERT_TRUE(tapTip(game::HudDefine::ChatViewTips().at("mail").id));
  ASSERT_TRUE(until([&] { return opened("mailView"); }, 3));
  auto* body = dynamic_cast<qv::RichText*>(host.find("mailView/s_content"));
  ASSERT_NE(body, nullptr);
  std::optional<size_t> link;
  ASSERT_TRUE(until([&] {
    for (const qv::RichElement& e : body->getElements())
      if (e.touch && e.value == "@use,3,101,1") link = static_cast<size_t>(e.index);
    return link.has_value();
  }, 3)) << body->getPlainText();
  ASSERT_TRUE(host.tapElement("mailView/s_content", *link));
  EXPECT_TRUE(until([&] { return opened("RoleBaseView"); }, 3)) << "the link did not open the character window";
  EXPECT_TRUE(until([&] { return !opened("maillBaseView") && !opened("mailView"); }, 3)) << "the mail window stays";
}

// A scripted player's world line carries his name and an item link: the
// item's tap opens its tip, the name's the player menu. A player who scrolled
// back in the list keeps his place while lines arrive; back at the newest
// row, the waiting lines come in.
// A rumour naming a player by link: the line shows the name touchable, the
// other arguments as text, and a tap on the name opens the player menu.
TEST_F(SocialRoadsTest, ARumoursPlayerLinkTappedOpensThePlayerMenu) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  int64_t botId = 0;
  server.withWorld([&](gameserver::World& w) {
    for (const auto& [c, p] : w.players())
      if (p.scripted) botId = p.roleId;
  });
  ASSERT_NE(botId, 0);
  const std::string who = "{云游客|#00ff00|1|" + std::to_string(botId) + "}";
  server.push("system_msg", {core::Value(int64_t{101}), core::Value::array({core::Value(who), core::Value("<b>矿洞</b>"), core::Value("屠龙")})});
  ASSERT_TRUE(until([&] { return listHas(game::ChatConst::LIST_SYSTEM, "屠龙"); }, 5)) << "the rumour never reached its list";
  EXPECT_TRUE(listShows(game::ChatConst::LIST_SYSTEM, "&lt;b&gt;矿洞")) << "a plain argument is drawn as markup";
  ASSERT_NO_FATAL_FAILURE(openChatPanel());
  ASSERT_TRUE(host.click("chatView/ch6"));
  auto* rows = dynamic_cast<qv::ListView*>(host.find("chatView/chatList"));
  ASSERT_NE(rows, nullptr);
  const std::string value = "1|" + std::to_string(botId);
  bool tapped = false;
  ASSERT_TRUE(until([&] {
    for (int i = 0; i < rows->getItemCount() && !tapped; ++i)
      if (qv::Widget* r = rows->getVisitItem(i))
        if (auto* text = dynamic_cast<qv::RichText*>(r->getChild("text")))
          for (const qv::RichElement& e : text->getElements())
            if (e.touch && e.value == value) {
              host.tapAt(text->elementWorldCenter(static_cast<size_t>(e.index)));
              tapped = true;
              break;
            }
    return tapped;
  }, 3)) << "the rumour's player is not touchable";
  EXPECT_TRUE(until([&] { return opened("playMenu"); }, 3)) << "the rumour's player did not open the player menu";
}

TEST_F(SocialRoadsTest, AChatLinkTappedOpensItsTargetAndAScrolledBackListStaysWhereItIs) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  int64_t botId = 0;
  server.withWorld([&](gameserver::World& w) {
    for (const auto& [c, p] : w.players())
      if (p.scripted) botId = p.roleId;
  });
  ASSERT_NE(botId, 0);
  ASSERT_TRUE(until([&] { return !game::ChatController::instance().checkHideVipState(); }));
  auto say = [&](const std::string& words) {
    server.withWorld([&](gameserver::World& w) {
      if (const auto* bot = w.playerByRole(botId)) gameserver::Chat::relay(w, *bot, game::ChatConst::TXTATR_WORLD, words, nullptr, 0);
    });
  };
  constexpr int64_t kCard = 5023024;
  say("看这个{[改名卡]|#ff0000|2|" + std::to_string(kCard) + "|0|0|0}");
  ASSERT_TRUE(until([&] { return listHas(1, "改名卡"); }));
  ASSERT_NO_FATAL_FAILURE(openChatPanel());
  ASSERT_TRUE(host.click("chatView/ch1"));
  auto* rows = dynamic_cast<qv::ListView*>(host.find("chatView/chatList"));
  ASSERT_NE(rows, nullptr);
  // The shown row holding the text, and the element of a tap value in it.
  auto rowWith = [&](const std::string& part) -> qv::RichText* {
    for (int i = 0; i < rows->getItemCount(); ++i)
      if (qv::Widget* r = rows->getVisitItem(i))
        if (auto* text = dynamic_cast<qv::RichText*>(r->getChild("text")); text && text->getPlainText().find(part) != std::string::npos)
          return text;
    return nullptr;
  };
  auto tapValue = [&](qv::RichText* text, const std::string& value) {
    for (const qv::RichElement& e : text->getElements())
      if (e.touch && e.value == value) {
        host.tapAt(text->elementWorldCenter(static_cast<size_t>(e.index)));
        return true;
      }
    return false;
  };
  qv::RichText* line = nullptr;
  ASSERT_TRUE(until([&] { return (line = rowWith("改名卡")) != nullptr; }, 3));
  ASSERT_TRUE(tapValue(line, "2|" + std::to_string(kCard) + "|0|0|0")) << "the item link is not touchable: " << line->getPlainText();
  ASSERT_TRUE(until([&] { return opened("TipItemView"); }, 3)) << "the item link did not open the item's tip";
  core::UI::instance().close("TipItemView");
  ASSERT_TRUE(until([&] { return !opened("TipItemView"); }, 2));
  ASSERT_TRUE(tapValue(line, "1|" + std::to_string(botId))) << "the speaker's name is not touchable";
  ASSERT_TRUE(until([&] { return opened("playMenu"); }, 3)) << "the speaker's name did not open the player menu";
  core::UI::instance().close("playMenu");
  // An item of its own rolled attributes is linked by id: the server tells what it is.
  const int64_t held = bag.put(roadRole, GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL, 30, kCard, 1);
  say("{[改名卡]|#ff0000|3|" + std::to_string(kCard) + "|" + std::to_string(held) + "|1}");
  const std::string byId = "3|" + std::to_string(kCard) + "|" + std::to_string(held) + "|1";
  ASSERT_TRUE(until([&] {
    for (int i = 0; i < rows->getItemCount(); ++i)
      if (qv::Widget* r = rows->getVisitItem(i))
        if (auto* text = dynamic_cast<qv::RichText*>(r->getChild("text")); text && tapValue(text, byId)) return true;
    return false;
  }, 3)) << "no line with the item linked by id";
  ASSERT_TRUE(until([&] { return server.count("query_item_base_info") == 1; }, 3));
  EXPECT_EQ(server.received("query_item_base_info").at(0).args.at(0).asInt(), held);
  ASSERT_TRUE(until([&] { return opened("TipItemView"); }, 3)) << "the server's answer did not open the item's tip";
  core::UI::instance().close("TipItemView");
  // A map position: the player walks there and the panel makes way.
  auto* scene = game::SceneController::instance();
  ASSERT_NE(scene, nullptr);
  // A cell a scripted player keeps near: one a player can stand on.
  gameserver::World::Cell to;
  server.withWorld([&](gameserver::World& w) { to = w.playerByRole(botId)->home; });
  const std::string where = std::to_string(scene->getCurSceneId()) + "|" + std::to_string(to.x) + "|" + std::to_string(to.y);
  say("我在{[这里 " + std::to_string(to.x) + "," + std::to_string(to.y) + "]|#1F9A9F|5|" + where + "}");
  ASSERT_TRUE(until([&] {
    for (int i = 0; i < rows->getItemCount(); ++i)
      if (qv::Widget* r = rows->getVisitItem(i))
        if (auto* text = dynamic_cast<qv::RichText*>(r->getChild("text")); text && tapValue(text, "5|" + where)) return true;
    return false;
  }, 3)) << "no line with the position";
  EXPECT_TRUE(until([&] {
    bool near = false;
    server.withWorld([&](gameserver::World& w) {
      const auto c = w.playerByRole(roadRole)->cell;
      near = std::abs(c.x - to.x) <= 1 && std::abs(c.y - to.y) <= 1;
    });
    return near;
  }, 20)) << "the player did not walk to the position";
  EXPECT_FALSE(game::ChatController::instance().window()->panelOut()) << "the panel stays over the walk";
  game::ChatController::instance().showChatWin();
  ASSERT_TRUE(game::ChatController::instance().window()->panelOut());

  // Enough lines to scroll; the player drags back to the oldest.
  for (int i = 0; i < 14; ++i) say("第" + std::to_string(i) + "句");
  auto* view = dynamic_cast<game::ChatView*>(game::ChatController::instance().window());
  ASSERT_NE(view, nullptr);
  auto shows = [&](const std::string& part) {
    for (const game::ChatLine& l : view->shownRows())
      if (l.raw.find(part) != std::string::npos) return true;
    return false;
  };
  ASSERT_TRUE(until([&] { return shows("第13句"); }));
  ASSERT_GT(rows->getMaxOffset(), 0.0f);
  ASSERT_TRUE(host.drag("chatView/chatList", 0, -2000));
  ASSERT_TRUE(until([&] { return !rows->isAutoScrolling(); }, 2));
  const float back = rows->getScrollOffset();
  ASSERT_LT(back, rows->getMaxOffset() - 1.0f) << "the drag did not scroll back";
  say("新来的一句");
  ASSERT_TRUE(until([&] { return listHas(1, "新来的一句"); }));
  until([] { return false; }, 0.5);  // frames pass while the list is scrolled back
  EXPECT_FALSE(shows("新来的一句")) << "the new line pulled the list";
  EXPECT_FLOAT_EQ(rows->getScrollOffset(), back) << "the list moved";
  // Back at the newest row, the waiting line comes in.
  ASSERT_TRUE(host.drag("chatView/chatList", 0, 4000));
  EXPECT_TRUE(until([&] { return shows("新来的一句"); }, 3));

  // The list of all lines has no clear button; the world list's clears it.
  ASSERT_TRUE(host.click("chatView/ch0"));
  EXPECT_FALSE(host.get("chatView/clearBtn").isVisible());
  view->onClear();
  EXPECT_FALSE(game::ChatController::instance().listLines(0).empty()) << "the list of all lines was cleared";
  ASSERT_TRUE(host.click("chatView/ch1"));
  ASSERT_TRUE(host.click("chatView/clearBtn"));
  EXPECT_TRUE(view->shownRows().empty());
  EXPECT_TRUE(game::ChatController::instance().listLines(1).empty());
}

// The first private line of another player while the player has no partner
// makes him the partner, with his prefix in the input.
TEST_F(SocialRoadsTest, TheFirstPrivateLineMakesItsSenderThePartner) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_NO_FATAL_FAILURE(openChatPanel());
  int64_t botId = 0;
  std::string botName;
  server.withWorld([&](gameserver::World& w) {
    for (const auto& [c, p] : w.players())
      if (p.scripted) {
        botId = p.roleId;
        botName = p.name;
      }
  });
  ASSERT_TRUE(until([&] { return !game::ChatController::instance().checkHideVipState(); }));
  server.withWorld([&](gameserver::World& w) {
    gameserver::Chat::relay(w, *w.playerByRole(botId), game::ChatConst::TXTATR_PRIVATE, "在吗？", w.playerByRole(roadRole), 0);
  });
  auto* view = dynamic_cast<game::ChatView*>(game::ChatController::instance().window());
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(until([&] { return view->partner().second == botId; })) << "the sender did not become the partner";
  EXPECT_EQ(view->partner().first, botName);
  EXPECT_EQ(host.get("chatView/inputRow/editbox").getText(), "@" + botName + " ");
  // A second one speaking privately joins the partner popup, whose row makes him the partner.
  int64_t otherId = 0;
  std::string otherName;
  server.withWorld([&](gameserver::World& w) {
    for (const auto& [c, p] : w.players())
      if (p.scripted && p.roleId != botId) {
        otherId = p.roleId;
        otherName = p.name;
      }
    gameserver::Chat::relay(w, *w.playerByRole(otherId), game::ChatConst::TXTATR_PRIVATE, "你好", w.playerByRole(roadRole), 0);
  });
  ASSERT_TRUE(until([&] { return view->partners().size() == 2; }));
  EXPECT_EQ(view->partner().second, botId) << "a partner chosen stays";
  ASSERT_TRUE(host.click("chatView/ch5"));
  ASSERT_TRUE(host.click("chatView/partnerBtn"));
  ASSERT_TRUE(view->partnerPopShown());
  auto* rows = dynamic_cast<qv::ListView*>(host.find("chatView/partnerPop/partnerList"));
  ASSERT_NE(rows, nullptr);
  ASSERT_TRUE(until([&] { return rows->getVisitItem(1) != nullptr; }, 2));
  EXPECT_EQ(rows->getVisitItem(1)->getText(), otherName);
  qv::Widget* row = rows->getVisitItem(1);
  host.tapAt(row->convertToWorldSpace(engine::Vec2(row->getWidth() / 2, row->getHeight() / 2)));
  EXPECT_TRUE(until([&] { return view->partner().second == otherId; }, 2)) << "the popup's row did not choose the partner";
  EXPECT_FALSE(view->partnerPopShown());
  EXPECT_EQ(host.get("chatView/inputRow/editbox").getText(), "@" + otherName + " ");
}

// While the camp war runs across servers, a world line names its speaker's
// camp by his home server.
TEST_F(SocialRoadsTest, AWorldLineDuringTheCampWarNamesTheSpeakersCamp) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return !game::ChatController::instance().checkHideVipState(); }));
  server.push("cross_server_info", {Value::array({Value(int64_t{1}), Value(int64_t{2}), Value(int64_t{3})}),
                                    Value::array({Value(int64_t{102}), Value(int64_t{101}), Value(int64_t{103})})});
  server.push("cross_activity_info", {Value::array({Value(int64_t{game::ChatConst::kCampWarActivity})})});
  ASSERT_TRUE(until([&] { return game::GlobalController::instance().getKuafuActivity(game::ChatConst::kCampWarActivity); }));
  int64_t botId = 0;
  server.withWorld([&](gameserver::World& w) {
    for (const auto& [c, p] : w.players())
      if (p.scripted) botId = p.roleId;
    gameserver::Chat::relay(w, *w.playerByRole(botId), game::ChatConst::TXTATR_WORLD, "集合", nullptr, 0);
  });
  int64_t home = 0;
  server.withWorld([&](gameserver::World& w) { home = gameserver::Chat::homeServerOf(*w.playerByRole(botId)); });
  const std::string camp = game::kuafuController::getCampsName(home);
  EXPECT_NE(camp, "中原");
  EXPECT_TRUE(until([&] { return listShows(1, "[" + camp + "]"); })) << "the camp is missing from the line";
  ASSERT_NO_FATAL_FAILURE(openChatPanel());
  EXPECT_EQ(host.get("chatView/ch1").getText(), "战区");
}

}  // namespace

namespace {

// The panel takes the main screen's chat strip's place while it is out, and its
// world button follows the camp war as the server opens and closes it, the
// panel standing still; the camps come with the start-up boss query.
TEST_F(SocialRoadsTest, TheOpenPanelHidesTheStripAndItsWorldButtonFollowsTheCampWarAsItOpensAndCloses) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  EXPECT_TRUE(until([&] { return server.count("query_cross_server_info") == 1; })) << "the camps are never asked for";
  ASSERT_TRUE(host.get("chat_view").isVisible());
  ASSERT_NO_FATAL_FAILURE(openChatPanel());
  EXPECT_FALSE(host.get("chat_view").isVisible()) << "the strip stays under the open panel";
  EXPECT_EQ(host.get("chatView/ch1").getText(), "世界");
  server.push("cross_activity_info", {Value::array({Value(int64_t{game::ChatConst::kCampWarActivity})})});
  EXPECT_TRUE(until([&] { return host.get("chatView/ch1").getText() == "战区"; })) << "the open panel kept its old label";
  server.push("close_cross_activity", {Value(int64_t{game::ChatConst::kCampWarActivity})});
  EXPECT_TRUE(until([&] { return host.get("chatView/ch1").getText() == "世界"; })) << "the war's end left its label";
  EXPECT_FALSE(game::GlobalController::instance().getKuafuActivity(game::ChatConst::kCampWarActivity));
  // Sliding in, the panel goes down out of view and hides once there.
  auto* view = dynamic_cast<game::ChatView*>(game::ChatController::instance().window());
  ASSERT_TRUE(view && view->ui());
  qv::Widget& panel = *view->ui();
  const float home = panel.getPositionY();
  ASSERT_TRUE(host.click("chatView/closeBtn"));
  ASSERT_TRUE(until([&] { return !game::ChatController::instance().window()->panelOut(); }));
  EXPECT_TRUE(host.get("chat_view").isVisible()) << "the strip did not come back with the panel in";
  EXPECT_TRUE(panel.isVisible()) << "the panel vanished without its slide";
  EXPECT_TRUE(until([&] { return !panel.isVisible(); }, 3)) << "the panel never hid";
  EXPECT_LE(panel.getPositionY(), home - panel.getHeight() + 0.5f) << "the panel hid before it left the screen";
  // Sliding out again it starts below its place.
  game::ChatController::instance().showChatWin();
  EXPECT_TRUE(panel.isVisible());
  EXPECT_LT(panel.getPositionY(), home - 1) << "the panel jumped into its place";
  EXPECT_TRUE(until([&] { return dynamic_cast<game::ChatView*>(game::ChatController::instance().window())->panelInPlace(); }, 3));
}

}  // namespace
