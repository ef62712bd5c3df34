// The guild controller fed the server's guild messages: the identity
// getters before and after, a member list sent again, the player's own
// leaving, the notice and welcome lines of the guild chat (text, never
// markup), the war declaration's success tip and the log's lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/Runtime.h"
#include "core/net/Network.h"
#include "core/net/ScriptInit.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/chat/ChatController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/guild/GuildController.h"
#include "qvgame/guild/constData/GuildConst.h"
#include "qvgame/guild/view/GuildViews.h"
#include "qvgame/tip/TipController.h"

namespace {

using core::Value;
// The player's own id: SetUp stores it in MainPlayData, and a member row or leave_guild message
// carrying it concerns the player himself.
constexpr int64_t kSelf = 7;

// Builds a message as the handlers receive it, taking row and id from the server2client table by
// name. The id is dereferenced unchecked, so the name must be in the table. Values are matched by
// position alone; a test has to list them in the message's own field order.
core::NetMessage message(const std::string& name, std::vector<Value> values) {
  auto& t = core::ScriptInit::instance().server2client();
  core::NetMessage m;
  m.row = t.row(*t.idOf(name));
  m.id = m.row->id;
  m.values = std::move(values);
  return m;
}
// List fields travel as one array per column: index i across the arrays of a message describes the
// same member, guild or skill.
Value ints(const std::vector<int64_t>& v) {
  Value a = Value::array();
  for (int64_t x : v) a.push(Value(x));
  return a;
}
Value texts(const std::vector<std::string>& v) {
  Value a = Value::array();
  for (const auto& x : v) a.push(Value(x));
  return a;
}
// The int64_t parameter widens plain literals first, so L(0) and L(kSelf) both make a Value from
// the same integer type.
Value L(int64_t v) { return Value(v); }

// Feeds handlers directly with built messages, without a socket. Each test gets a fresh runtime
// and its own controller, and sets up guild state with own, then base, then members as far as it
// needs them.
class GuildControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The rebuild comes first so that the player id and the controller are set up in the fresh
    // runtime; the id is in place before init runs.
    core::Runtime::rebuild();
    game::MainPlayData::instance().playerId = kSelf;
    ctrl = core::create<game::GuildController>(game::ModuleId::Guild);
    ctrl->init();
  }
  void TearDown() override {
    // The controller is withdrawn and released before the runtime is rebuilt, so it does not
    // outlive the runtime it was created in.
    ctrl->withdraw();
    ctrl.reset();
    core::Runtime::rebuild();
  }
  // Sends the player's own guild record: guild id, post, then mostly zeros, with the leaving time
  // last. Post 4 is the leader, 3 the vice leader and 0 an ordinary member in these tests. The
  // skill arrays stay empty and the royal camp's end is 0.
  void own(int64_t guild, int64_t post, int64_t leaveTime = 0) {
    ctrl->user_guild_id(message("user_guild_id", {L(guild), L(post), L(0), L(0), L(0), L(0), ints({}), ints({}),
                                                  Value("青龙会"), L(0), L(0), L(leaveTime)}));
  }
  // Sends the guild's base record. The default id 3 matches the guild that the tests pass to own;
  // only the notice, the eighth value, usually varies.
  void base(const std::string& notice, int64_t id = 3) {
    ctrl->guild_base_info(message("guild_base_info", {L(id), Value("青龙会"), Value("首领"), L(2), L(1000), L(3), L(1),
                                                      Value(notice), L(0), L(0)}));
  }
  // Sends one page of the member list with names made from the ids, so 20 becomes "m20". posts
  // must be as long as ids, because the columns are read side by side. The last column is the
  // status, where 0 means online, so everyone sent through here is online; tests that need an
  // absent member build the message themselves.
  void members(int64_t page, std::vector<int64_t> ids, std::vector<int64_t> posts) {
    std::vector<std::string> names;
    for (int64_t id : ids) names.push_back("m" + std::to_string(id));
    const std::vector<int64_t> zeros(ids.size(), 0);
    ctrl->guild_member_list(message("guild_member_list", {L(page), ints(ids), texts(names), ints(posts), ints(zeros),
                                                          ints(zeros), ints(zeros), ints(zeros)}));
  }
  const std::deque<std::string>& guildChat() {
    return game::ChatController::instance().channelLines(game::ChatConst::TXTATR_GUILD);
  }
  std::shared_ptr<game::GuildController> ctrl;
};

TEST_F(GuildControllerTest, IdentityBeforeAndAfterTheServerTellsIt) {
  // The static getters take no controller, so they must reach the current one's data by
  // themselves. Before any record the ids read 0, while post and name are empty optionals and the
  // base record is null.
  EXPECT_EQ(game::GuildController::getUserGuildID(), 0);
  EXPECT_EQ(game::GuildController::get_player_is_in_guild(), 0);
  EXPECT_FALSE(game::GuildController::get_user_pos_in_guild().has_value());
  EXPECT_FALSE(ctrl->getGuildName().has_value());
  EXPECT_EQ(ctrl->getBaseInfo(), nullptr);
  own(3, game::GuildConst::GUILD_POST::GUILD_POST_VICE_LEADER);
  base("");
  EXPECT_EQ(game::GuildController::getUserGuildID(), 3);
  // The post was sent as the named constant and is compared with the plain number, which pins the
  // constant's value to 3 too.
  EXPECT_EQ(game::GuildController::get_user_pos_in_guild(), 3);
  EXPECT_TRUE(ctrl->get_can_select_stage());
  EXPECT_EQ(ctrl->getGuildName(), "青龙会");
}

// A list sent again starts afresh: a member who left is not kept at a
// position beyond the new list.
TEST_F(GuildControllerTest, AMemberListSentAgainKeepsNoDepartedMembers) {
  own(3, 4);
  base("");
  members(1, {kSelf, 20, 21, 22}, {4, 0, 0, 0});
  EXPECT_EQ(ctrl->model().allMembers().size(), 4u);
  // The same page comes back with two rows instead of four: the count falls from 4 to 2, and 22,
  // formerly in the fourth place, must no longer be found.
  members(1, {kSelf, 20}, {4, 0});
  EXPECT_EQ(ctrl->model().allMembers().size(), 2u);
  EXPECT_FALSE(ctrl->isGuildMember(22));
  EXPECT_TRUE(ctrl->isLeader(kSelf));
}

TEST_F(GuildControllerTest, LeavingClearsTheGuildButKeepsTheTimeOfLeaving) {
  own(3, 4, 0);
  base("");
  members(1, {kSelf, 20}, {4, 0});
  // The same guild and post again, now with a leaving time. It is sent before leave_guild so that
  // there is a value which the clearing has to spare.
  own(3, 4, 5000);
  // The id in the message is the player's own, which makes this his leaving and not another
  // member's.
  ctrl->leave_guild(message("leave_guild", {L(kSelf)}));
  EXPECT_EQ(ctrl->getBaseInfo(), nullptr);
  EXPECT_TRUE(ctrl->model().allMembers().empty());
  EXPECT_FALSE(ctrl->isLeader(kSelf)) << "the old leader id goes with the guild";
  EXPECT_EQ(ctrl->getUserGuildInfo().leave_time, 5000);
}

// Invitations are kept one per guild, within their bound, and go with the
// guild's data; members' calls for help stand until withdrawn and outlive it.
TEST_F(GuildControllerTest, InvitationsAndCallsForHelpAreKeptByGuildAndByMember) {
  const auto invite = [&](int64_t guild, const std::string& who) {
    // The guild id is the key under which the invitation is stored; the third value is read back
    // as invitename.
    ctrl->guild_invite(message("guild_invite", {L(guild), L(90), Value(who), Value("g" + std::to_string(guild))}));
  };
  invite(5, "甲");
  invite(5, "乙");
  invite(6, "丙");
  // Three invitations from two guilds leave two entries, since guild 5 wrote twice to the same
  // one.
  ASSERT_EQ(ctrl->model().getInvites().size(), 2u);
  EXPECT_EQ(ctrl->model().getInvites().at(5).invitename, "乙") << "a guild's newer invitation replaces its older";
  ctrl->guild_del_invite(message("guild_del_invite", {L(6)}));
  EXPECT_EQ(ctrl->model().getInvites().count(6), 0u);
  // Guild 5 is still stored when kMaxInvites + 5 further guilds follow, so kMaxInvites + 6 have to
  // share kMaxInvites places. Guild 5 is both the earliest arrival and the lowest id, and is among
  // those dropped.
  for (int64_t g = 100; g < 100 + static_cast<int64_t>(game::GuildModel::kMaxInvites) + 5; ++g) invite(g, "丁");
  EXPECT_EQ(ctrl->model().getInvites().size(), game::GuildModel::kMaxInvites);
  EXPECT_EQ(ctrl->model().getInvites().count(5), 0u) << "the oldest guild's invitation gives way";

  ctrl->guild_callfor_help(message("guild_callfor_help", {L(20), L(9000)}));
  ctrl->guild_callfor_help(message("guild_callfor_help", {L(21), L(9500)}));
  EXPECT_EQ(ctrl->get_callHelp_endTime(20), 9000);
  // Member 22 has not called, so 0 stands for "no call" here just as it does after a withdrawal
  // below.
  EXPECT_EQ(ctrl->get_callHelp_endTime(22), 0);
  ctrl->guild_callfor_help(message("guild_callfor_help", {L(21), L(0)}));
  EXPECT_EQ(ctrl->get_callHelp_endTime(21), 0) << "a time of 0 withdraws the call";

  // Puts the player into a guild first, so that the leaving has guild data to clear.
  own(3, 0);
  ctrl->leave_guild(message("leave_guild", {L(kSelf)}));
  EXPECT_TRUE(ctrl->model().getInvites().empty());
  EXPECT_EQ(ctrl->get_callHelp_endTime(20), 9000) << "calls for help outlive the guild's data";
}

TEST_F(GuildControllerTest, NoticeAndWelcomeLinesReachTheGuildChatAsText) {
  own(3, 0);
  // Counted after own and before the first base record, so that the comparisons below see only
  // what the notices add.
  const size_t before = guildChat().size();
  base("旧公告");
  EXPECT_EQ(guildChat().size(), before) << "the first base record writes nothing";
  // The same notice again adds no line; the next record, with a different text, adds exactly one.
  // A chat line therefore depends on a change against the stored notice, not on the arrival of a
  // record.
  base("旧公告");
  EXPECT_EQ(guildChat().size(), before);
  const std::string markup = "<font color='#ff0000'>x</font>";
  base(markup);
  ASSERT_EQ(guildChat().size(), before + 1);
  // Two stores are compared: channelLines keeps the words as sent, while listLines holds the text
  // for display, in which the tag must appear escaped.
  EXPECT_EQ(guildChat().back(), markup);
  const auto& list = game::ChatController::instance().listLines(game::ChatConst::TXTATR_GUILD);
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list.back().text.find("<font color='#ff0000'>x"), std::string::npos) << list.back().text;
  // The second value is the name. Putting markup there checks that the welcome line escapes a
  // member's name as the notice line does its text.
  ctrl->add_guild_member(message("add_guild_member", {L(30), Value(markup), L(0), L(1), L(11), L(0), L(0)}));
  EXPECT_EQ(guildChat().back(), "欢迎" + markup + "进入帮会");
  EXPECT_NE(list.back().text.find("&lt;font"), std::string::npos);
}

TEST_F(GuildControllerTest, TheWarDeclarationsSuccessIsToldByTheServersAnswer) {
  own(3, 4);
  base("");
  auto tips = [] { return game::TipController::instance().tips(); };
  // Fetches the tips anew on each call and counts matches instead of looking for one, so a tip
  // shown twice would fail as well as a missing one.
  auto told = [&] {
    const auto t = tips();
    return std::count(t.begin(), t.end(), std::string("宣战成功"));
  };
  ctrl->guild_add_hostile(message("guild_add_hostile", {L(9), L(4000000000)}));
  EXPECT_EQ(told(), 0) << "a war the player did not declare here";
  // Notes guild 8 as declared by the player. Only the server's answer for that same guild then
  // brings the tip; the answer for guild 9 above found no such note.
  ctrl->noteDeclaration(8);
  EXPECT_EQ(told(), 0) << "sending is not success";
  ctrl->guild_add_hostile(message("guild_add_hostile", {L(8), L(4000000000)}));
  EXPECT_EQ(told(), 1);
  EXPECT_TRUE(ctrl->getXuanZhanList(8).has_value());
}

// The leader's title heads the guild lines of whoever leads by the member
// list; other members, other channels and system lines go without it, and
// the title leaves with the guild.
TEST_F(GuildControllerTest, TheLeadersTitleHeadsTheLeadersGuildLinesOnly) {
  own(3, 0);
  base("");
  // Member 20 holds post 4 and the player post 0, so the title has to come from the speaker's
  // place in the member list and not from the player's own post.
  members(1, {20, kSelf, 21}, {4, 0, 0});
  const std::string title = game::ChatConst::CHAT_TITLE_STR().at(game::ChatConst::TITLE_GUILD_LEADER);
  // Sends one spoken line through talk_channel and returns the newest display line of that
  // channel, or an empty string if the channel has none.
  auto said = [&](int64_t speaker, int64_t channel) {
    game::ChatController::instance().talk_channel(Value::table({{"id_speaker", Value(speaker)},
                                                                {"channel", Value(channel)},
                                                                {"vip", Value(int64_t{3})},
                                                                {"speaker_name", Value("m" + std::to_string(speaker))},
                                                                {"words", Value("hello")},
                                                                {"target_name", Value("")}}));
    const auto& list = game::ChatController::instance().listLines(static_cast<int>(channel));
    return list.empty() ? std::string() : list.back().text;
  };
  struct Case {
    const char* what;
    int64_t speaker, channel;
    bool titled;
  };
  const int64_t guildCh = game::ChatConst::TXTATR_GUILD, worldCh = game::ChatConst::TXTATR_WORLD;
  for (const Case c : {Case{"the leader in guild chat", 20, guildCh, true},
                       Case{"another member in guild chat", 21, guildCh, false},
                       Case{"the leader on the world channel", 20, worldCh, false}}) {
    SCOPED_TRACE(c.what);
    const std::string line = said(c.speaker, c.channel);
    // Without this check an untitled case would pass on an empty string, which contains no title
    // either.
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.find(title) != std::string::npos, c.titled) << line;
  }
  ctrl->leave_guild(message("leave_guild", {L(kSelf)}));
  EXPECT_EQ(said(20, guildCh).find(title), std::string::npos) << "no leader is known once the player left";
}

// The impeachment badge counts whole hours of the leader's absence and is
// never the leader's own.
TEST_F(GuildControllerTest, TheImpeachmentBadgeWaitsFor30WholeHoursOfAbsence) {
  // A leader's status is 0 while online and otherwise the time he went away, so the cases are
  // given as offsets from the server's present time.
  const int64_t now = static_cast<int64_t>(game::GameData::instance().getCurServerTime());
  struct Case {
    const char* what;
    int64_t myPost, leaderStatus;
    bool badge;
  };
  // Hours are cut to whole ones: 30 * 3600 - 60 is 107940 seconds, which gives 29 and no badge,
  // while 108001 seconds give 30 and the badge. The minute and the second of margin keep the
  // results steady if the clock moves on during the test.
  for (const Case c : {Case{"leader online", 0, 0, false},
                       Case{"29 hours and 59 minutes away", 0, now - (30 * 3600 - 60), false},
                       Case{"30 hours away", 0, now - 30 * 3600 - 1, true},
                       Case{"the leader is never told to impeach", 4, now - 40 * 3600, false}}) {
    SCOPED_TRACE(c.what);
    own(3, c.myPost);
    base("");
    // Built by hand because members sends status 0 for everyone; here the last column carries the
    // leader's absence. Member 20 stands first with post 4, the player second with the case's
    // post.
    ctrl->guild_member_list(message("guild_member_list", {L(1), ints({20, kSelf}), texts({"首领", "我"}),
                                                          ints({4, c.myPost}), ints({1, 1}), ints({11, 11}),
                                                          ints({0, 0}), ints({c.leaderStatus, 0})}));
    EXPECT_EQ(ctrl->checkImpeachRedDot(), c.badge);
  }
}

// Every guild message the client acts on reaches the controller from the
// socket; the alliance messages have no client behaviour.
TEST_F(GuildControllerTest, EveryGuildMessageTheClientActsOnIsBound) {
  // Asks the network for handlers without sending anything: the fixture's creation and init of the
  // controller must already have registered them.
  auto& table = core::ScriptInit::instance().server2client();
  for (const char* name :
       {"guild_apply_list", "add_guild_apply", "guild_base_info", "guild_member_list", "add_guild_member", "leave_guild",
        "update_guild_member_info", "destroy_guild", "del_guild_apply", "del_all_apply", "user_guild_id", "guild_list",
        "guild_relation_list", "guild_history_add", "guild_apply_result", "guild_setting", "guild_hostile_list",
        "guild_add_hostile", "guild_refuse_join", "guild_invite", "guild_del_invite", "guild_redpaper_info",
        "guild_callfor_help"}) {
    SCOPED_TRACE(name);
    const auto id = table.idOf(name);
    // A name that is not in the table stops the test here, before the empty optional would be
    // dereferenced.
    ASSERT_TRUE(id.has_value());
    EXPECT_TRUE(core::Network::instance().hasHandler(*id));
  }
  for (int64_t alliance : {818, 819, 820}) EXPECT_FALSE(core::Network::instance().hasHandler(alliance)) << alliance;
}

// While the members page shows online members only, an offline member is not
// a member by the list, yet his name and contribution are still found.
TEST_F(GuildControllerTest, MembershipFollowsTheMembersPagesFilter) {
  own(3, 0);
  base("");
  // Member 20 is online with status 0; 21 went away at 9000. Their contributions are 5 and 6, so
  // the later lookup of 6 can only have found 21's row.
  ctrl->guild_member_list(message("guild_member_list", {L(1), ints({20, 21}), texts({"在线", "离线"}), ints({4, 0}),
                                                        ints({1, 1}), ints({11, 11}), ints({5, 6}), ints({0, 9000})}));
  EXPECT_TRUE(ctrl->isGuildMember(21));
  ctrl->model().setOnlyShowOnlie(true);
  EXPECT_EQ(ctrl->getMemberList().size(), 1u);
  EXPECT_TRUE(ctrl->isGuildMember(20));
  EXPECT_FALSE(ctrl->isGuildMember(21));
  // Name and contribution are looked up in the whole list, whereas getMemberList and isGuildMember
  // respect the filter. An id in neither, such as 99, gives an empty optional.
  EXPECT_EQ(ctrl->getMemberName(21), "离线");
  EXPECT_EQ(ctrl->getMemberDonate(21), 6);
  EXPECT_FALSE(ctrl->getMemberName(99).has_value());
  ctrl->model().setOnlyShowOnlie(false);
  // Switching the filter off brings 21 back without a new list, so filtering hides rows and does
  // not drop them.
  EXPECT_TRUE(ctrl->isGuildMember(21));
}

// The readers of the player's own guild record: whether he has a guild, the
// royal camp by its end time, the changed flag, the skill types and the
// joining time; a record without a guild leaves "has a guild" unanswered.
TEST_F(GuildControllerTest, TheOwnGuildRecordsReaders) {
  const int64_t now = static_cast<int64_t>(game::GameData::instance().getCurServerTime());
  // Sends a full own record: the sixth value, 777, is the joining time, followed by the skill
  // types, their levels, the guild name and the royal camp's end.
  auto record = [&](int64_t guild, int64_t post, int64_t royal) {
    ctrl->user_guild_id(message("user_guild_id", {L(guild), L(post), L(0), L(0), L(0), L(777), ints({2, 4}),
                                                  ints({1, 3}), Value("青龙会"), L(royal), L(0), L(0)}));
  };
  EXPECT_FALSE(ctrl->getIsHaveGuild().has_value());
  EXPECT_FALSE(ctrl->model().getUserEnterTime().has_value());
  EXPECT_FALSE(ctrl->getIsRoyalCamp());
  struct Case {
    const char* what;
    int64_t guild, post, royal;
    bool changed, royalCamp;
  };
  // The cases build on one another and must run in this order, since "changed" compares a record
  // with the one before. No guild to guild 3 is a change, the same guild and post is none, and
  // post 0 to 2 is one again. The royal camp only depends on whether its end lies ahead of the
  // present time.
  for (const Case c : {Case{"joining, royal camp ahead", 3, 0, now + 60, true, true},
                       Case{"the same guild and post, royal camp over", 3, 0, now - 1, false, false},
                       Case{"a new post, royal camp never", 3, 2, 0, true, false}}) {
    SCOPED_TRACE(c.what);
    record(c.guild, c.post, c.royal);
    // Compared with an optional holding true, because an empty one is also a possible answer and
    // means something else than false.
    EXPECT_EQ(ctrl->getIsHaveGuild(), std::optional<bool>(true));
    EXPECT_EQ(ctrl->get_power_is_changed(), c.changed);
    EXPECT_EQ(ctrl->getIsRoyalCamp(), c.royalCamp);
  }
  EXPECT_EQ(ctrl->model().get_skill_type(), (std::vector<int64_t>{2, 4}));
  // Type 4 is the second entry of {2, 4}, so its level is the second entry of {1, 3}, which is 3.
  EXPECT_EQ(ctrl->get_skill_level(4), 3);
  EXPECT_EQ(ctrl->model().getUserEnterTime(), 777);
  // Guild 0 is the record of a player without a guild. Going from guild 3 to 0 still counts as a
  // change.
  record(0, 0, 0);
  EXPECT_FALSE(ctrl->getIsHaveGuild().has_value());
  EXPECT_TRUE(ctrl->get_power_is_changed());
}

// The finder's rows are marked by position; a position past the list changes
// nothing. The skills page's picked flag goes with the guild's data.
TEST_F(GuildControllerTest, TheFindersMarksAndTheSkillsPagesFlag) {
  ctrl->guild_list(message("guild_list", {ints({5, 6}), ints({1, 1}), texts({"甲", "乙"}), texts({"a", "b"}),
                                          ints({0, 0}), ints({0, 0}), ints({0, 0}), ints({1, 1}), ints({0, 0})}));
  // Positions count from 1, so 2 marks rows[1]. With two rows, 3 lies past the end and 0 before
  // the start; both must be ignored.
  ctrl->setGuildListDataApply(2, 1);
  ctrl->setGuildListDataApply(3, 1);
  ctrl->setGuildListDataApply(0, 1);
  // Held as a reference across the next call: the later reading of rows[1].apply sees the mark
  // taken back in the model's own list.
  const auto& rows = ctrl->model().getNotInGuildList();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].apply, 0);
  EXPECT_EQ(rows[1].apply, 1);
  ctrl->setGuildListDataApply(2, 0);
  EXPECT_EQ(rows[1].apply, 0);
  ctrl->setIsClicked(true);
  EXPECT_TRUE(ctrl->getIsClicked());
  // An ordinary method that clears the guild's data, not the C++ destructor; the model stays
  // usable afterwards.
  ctrl->model().dtor();
  EXPECT_FALSE(ctrl->getIsClicked());
}

// Needs no controller or fixture, since lineOf builds the text from the history entry alone.
TEST(GuildLogTest, LogLinesShowNamesAsText) {
  game::GuildHistory h;
  h.type = game::GuildConst::GUILD_HISTROY::GUILD_HISTROY_USER_JOIN;
  h.name = "<b>坏</b>";
  const std::string line = game::GuildMessageView::lineOf(h);
  EXPECT_EQ(line.find("<b>"), std::string::npos) << line;
  EXPECT_NE(line.find("&lt;b&gt;坏"), std::string::npos);
  EXPECT_NE(line.find("加入行会"), std::string::npos);
  // Only the type changes and the name stays; the line for this type is a fixed sentence.
  h.type = game::GuildConst::GUILD_HISTROY::GUILD_HISTROY_STROAGE_AUTO_DEL;
  EXPECT_NE(game::GuildMessageView::lineOf(h).find("行会仓库已满，自动摧毁最后一页装备"), std::string::npos);
}

}  // namespace

// Pages of a member or application list beyond what the client keeps are
// refused whole (the first row of page 3689348814741910324 once wrapped
// below the list's start); the last page kept is taken.
TEST_F(GuildControllerTest, PagesBeyondTheListsBoundAreRefusedWhole) {
  own(3, 4);
  base("");
  // The division gives the highest page number still taken, so lastPage + 1 in the list below is
  // the nearest one refused. As an example of the wrap, with a page size of 5 the start
  // (3689348814741910324 - 1) * 5 is 2^64 - 1, which reads as -1 in signed 64 bits.
  constexpr int64_t lastPage = game::GuildModel::kMaxMembers / game::GuildConst::GUILD_MEMBER_PAGE;
  const int64_t pages[] = {3689348814741910324LL, INT64_MAX, 200001, lastPage + 1};
  // Two members serve as the baseline: a refused page must leave the count at 2, neither adding
  // rows nor clearing what is there.
  members(1, {kSelf, 20}, {4, 0});
  for (int64_t page : pages) {
    members(page, {30, 31}, {0, 0});
    EXPECT_EQ(ctrl->model().allMembers().size(), 2u) << page;
    const std::vector<int64_t> zeros(2, 0);
    // The applications carry the page as their second value and go through the same refusal; their
    // list was empty and must stay so.
    ctrl->guild_apply_list(message("guild_apply_list", {L(9), L(page), ints({40, 41}), texts({"a", "b"}), ints(zeros),
                                                        ints(zeros), ints(zeros)}));
    EXPECT_TRUE(ctrl->model().getApplyData().empty()) << page;
  }
  members(lastPage, {30, 31}, {0, 0});
  // Two rows on page 1 and two on the last page make 4: the unfilled pages between them do not
  // count as members.
  EXPECT_EQ(ctrl->model().allMembers().size(), 4u);
  // A page brings its own rows only, however many the message lists.
  std::vector<int64_t> many;
  for (int64_t i = 0; i < 100; ++i) many.push_back(100 + i);
  members(2, many, std::vector<int64_t>(many.size(), 0));
  // The upper bound adds up the pages: 2 members from page 1, at most one full page from page 2,
  // and 2 from the last page. The other rows of the 100 must not spill into later pages.
  EXPECT_LE(ctrl->model().allMembers().size(), static_cast<size_t>(2 + game::GuildConst::GUILD_MEMBER_PAGE + 2));
}

// A burst of additions: the list stops at its bound (the rest refused) and
// is in the members' order when read, online first, the leader ahead.
TEST_F(GuildControllerTest, ABurstOfNewMembersStaysBoundedAndSorted) {
  own(3, 0);
  base("");
  // Post and status are the third and the last value of an addition; the name is the same for all,
  // so only the id tells members apart.
  auto add = [&](int64_t id, int64_t post, int64_t status) {
    ctrl->add_guild_member(message("add_guild_member", {L(id), Value("m"), L(post), L(1), L(1), L(0), L(status)}));
  };
  // Sends three times as many as fit. Even steps are online and odd ones absent, so arrival order
  // mixes the two and the list has to sort them.
  for (int64_t i = 0; i < 3 * game::GuildModel::kMaxMembers; ++i) add(1000 + i, 0, i % 2 == 0 ? 0 : 500 + i);
  add(1000, 4, 0);  // a known member changes: always taken
  const auto& all = ctrl->model().allMembers();
  ASSERT_EQ(all.size(), static_cast<size_t>(game::GuildModel::kMaxMembers));
  EXPECT_EQ(all.front().id, 1000) << "the online leader first";
  // Checking each pair of neighbours is enough: if no online member directly follows an absent
  // one, all online members stand ahead.
  for (size_t i = 1; i < all.size(); ++i) {
    const bool onlineBefore = all[i - 1].status == 0, online = all[i].status == 0;
    EXPECT_FALSE(online && !onlineBefore) << i;
  }
  // The members kept are the first kMaxMembers sent, half of them online. Member 1000 was already
  // online, so his change of post does not alter the count.
  EXPECT_EQ(ctrl->model().onlineCount(), static_cast<size_t>(game::GuildModel::kMaxMembers / 2));
  EXPECT_TRUE(ctrl->isLeader(1000));
}
