// The team window in the headless host at the design size and on a tall
// phone screen: its five pages opened once and kept, the my-team page's rows
// and action buttons by who leads and who is selected, the level and bonus
// texts, the nearby teams' fill state, the requests page following the
// pending list, and a page chosen from outside one frame later.
#include <gtest/gtest.h>

#include "app/ClientWiring.h"
#include "app/GameMode.h"
#include "core/UI.h"
#include "core/net/MessageWatch.h"
#include "core/net/ScriptInit.h"
#include "platform/qv/DrawList.h"
#include "platform/qv/Widgets.h"
#include "platform/engine/Director.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/team/TeamController.h"
#include "qvgame/team/constData/TeamConsts.h"
#include "qvgame/team/view/TeamBaseView.h"
#include "qvgame/team/view/TeamPages.h"
#include "support/HeadlessHost.h"

namespace {

using core::Value;
namespace TC = game::TeamConsts;
// SetUp stores this id as the main player's, so team(kSelf, ...) puts the player in the lead and
// any other leader makes the player a plain member.
constexpr int64_t kSelf = 7;

// Makes one column of a server message. The nearby-teams message is a set of such columns, so the
// lists passed for one message need the same length and order.
Value ints(std::initializer_list<int64_t> v) {
  Value a = Value::array();
  for (int64_t x : v) a.push(Value(x));
  return a;
}

// Runs the real Team controller and window against server messages fed straight into the model. A
// test usually sends a message, opens the window, then reads the widgets or taps them, so it
// covers the path from model to page without a server.
class TeamWindowTest : public testhost::HeadlessTest {
 protected:
  // The order matters: the wiring is installed before the controller is initialised, and
  // instance() is read only after that. A failed assertion here keeps the test body from running,
  // so the tests use ctrl without checking it again.
  void SetUp() override {
    game = core::create<GameMode>();
    game->init();
    wiring::installProductionWiring(*game);
    game->initController(game::ModuleId::Team);
    ctrl = game::TeamController::instance();
    ASSERT_NE(ctrl, nullptr);
    game::MainPlayData::instance().playerId = kSelf;
    game::MainPlayData::instance().setAttr("level", Value(int64_t{50}));
  }
  // The UI manager is shared by all the tests, so the window is closed here even when a test has
  // stopped early. The tick gives the close a frame to run in.
  void TearDown() override {
    core::UI::instance().close("TeamBaseView");
    host.tick(0.1);
  }
  // A team of {id, level, job} led by `leader`.
  void team(int64_t leader, std::vector<std::array<int64_t, 3>> members) {
    // The message is laid out by column: index i in every array is the same member. {7, 50, 1} and
    // {9, 1000, 2} become m_id [7, 9], m_level [50, 1000], profession [1, 2] and m_name ["p7",
    // "p9"].
    Value ids = Value::array(), levels = Value::array(), jobs = Value::array(), names = Value::array();
    for (const auto& m : members) {
      ids.push(Value(m[0]));
      levels.push(Value(m[1]));
      jobs.push(Value(m[2]));
      names.push(Value("p" + std::to_string(m[0])));
    }
    ctrl->model().team_info(Value::table({{"owner_id", Value(leader)}, {"team_id", Value(int64_t{3})}, {"m_id", ids},
                                          {"m_level", levels}, {"profession", jobs}, {"m_name", names}}));
  }
  // The shared pointer ends with this call, so the raw pointer returned is good only while the UI
  // manager keeps the window, that is until it is closed. It is null if the open fails or gives
  // another type, which is why callers assert on it.
  game::TeamBaseView* open() {
    auto w = std::dynamic_pointer_cast<game::TeamBaseView>(core::UI::instance().open("TeamBaseView"));
    host.tick(0.1);
    return w.get();
  }
  // Null means either that no UI of this name is open or that it is of another type than P, so a
  // null check covers both.
  template <class P>
  P* page(const char* name) {
    return dynamic_cast<P*>(core::UI::instance().getOpenedUI(name));
  }
  // Action buttons are found by name, "btn" followed by their BtnIdx value; renumbering the
  // constants without renaming the widgets breaks the lookup.
  qv::Widget* button(game::BaseView* v, int b) { return v->widget("btn" + std::to_string(b)); }

  std::shared_ptr<GameMode> game;
  game::TeamController* ctrl = nullptr;
};

// The level divides by 1000: 3045 gives 3 reincarnations and level 45, and exactly 1000 gives 1
// and level 0. Below 1000 the reincarnation part is left out altogether.
TEST(TeamTextTest, LevelsCountReincarnationsInTheirThousands) {
  EXPECT_EQ(game::teamLevelText(85), "85");
  EXPECT_EQ(game::teamLevelText(1000), "1转0级");
  EXPECT_EQ(game::teamLevelText(3045), "3转45级");
  EXPECT_EQ(game::teamLevelJobText(85, 1), "85级 战士");
  EXPECT_EQ(game::teamLevelJobText(1000, 2), "1转0级 法师");
}

// Both screen sizes go through the same story in one test: alone as leader, leader of two, plain
// member, no team. Each pass has to end with the window closed, or the next open() would not start
// from a fresh page.
TEST_F(TeamWindowTest, TheMyTeamPageEnablesTheActionsByLeadAndSelection) {
  for (auto size : {engine::Size(1280, 720), engine::Size(1560, 720)}) {
    engine::Director::getInstance()->setFrameSize(size);
    // The previous pass leaves its model state behind, so the team is cleared before the new one
    // is sent.
    ctrl->clearTeamData();
    team(kSelf, {{kSelf, 50, 1}});
    // 150 reads as 1% on the label, neither 150% nor rounded up to 2%.
    ctrl->model().exp_addition(150);
    game::TeamBaseView* w = open();
    ASSERT_NE(w, nullptr) << size.width;
    auto* mine = page<game::MyTeamView>("MyTeamView");
    ASSERT_NE(mine, nullptr) << "page 1 opens with the window";
    EXPECT_EQ(mine->widget("lbl_exp")->getText(), "当前经验加成：1%");
    ASSERT_NE(mine->rowAt(0), nullptr);
    EXPECT_EQ(mine->rowAt(0)->getChild("level")->getText(), "50级 战士");
    EXPECT_TRUE(mine->rowAt(0)->getChild("captin")->isVisible());
    EXPECT_EQ(mine->rowAt(0)->getChild("guild")->getText(), "尚未加入帮派");
    // A leader alone: dismiss, not leave; the own row: no friend, hand-over or kick.
    EXPECT_EQ(mine->selected(), kSelf);
    EXPECT_TRUE(button(mine, TC::BtnIdx_DismissTeam)->isEnabled());
    EXPECT_FALSE(button(mine, TC::BtnIdx_LeaveTeam)->isEnabled());
    for (int b : {TC::BtnIdx_AddFriend, TC::BtnIdx_GiveUpCaptin, TC::BtnIdx_KickOutTeam})
      EXPECT_FALSE(button(mine, b)->isEnabled()) << b;
    EXPECT_FALSE(button(mine, TC::BtnIdx_CreateTeam)->isVisible());

    // Sent while the window is open: the page has to rebuild from the model's change alone, since
    // nothing reopens or refreshes it here.
    team(kSelf, {{kSelf, 50, 1}, {9, 1000, 2}});
    EXPECT_TRUE(button(mine, TC::BtnIdx_LeaveTeam)->isEnabled()) << "a leader of two may leave";
    mine->selectMember(9);
    for (int b : {TC::BtnIdx_AddFriend, TC::BtnIdx_GiveUpCaptin, TC::BtnIdx_KickOutTeam})
      EXPECT_TRUE(button(mine, b)->isEnabled()) << b;
    EXPECT_EQ(mine->rowAt(1)->getChild("level")->getText(), "1转0级 法师");

    ctrl->model().team_new_leader(9);
    EXPECT_EQ(mine->selected(), kSelf) << "a rebuild selects the main player again";
    // Needed because the rebuild dropped the choice of member 9. With the own row selected the
    // kick button is off in any case, and the next check would say nothing about who leads.
    mine->selectMember(9);
    EXPECT_FALSE(button(mine, TC::BtnIdx_KickOutTeam)->isEnabled()) << "only the leader kicks";
    EXPECT_TRUE(button(mine, TC::BtnIdx_LeaveTeam)->isEnabled());

    ctrl->model().team_break_up();
    EXPECT_TRUE(mine->widget("noteam_tag")->isVisible());
    // Walks the indices from AddFriend through LeaveTeam, so it relies on the action buttons being
    // numbered without a gap and on CreateTeam lying outside that run.
    for (int b = TC::BtnIdx_AddFriend; b <= TC::BtnIdx_LeaveTeam; ++b) EXPECT_FALSE(button(mine, b)->isVisible()) << b;
    EXPECT_TRUE(button(mine, TC::BtnIdx_CreateTeam)->isVisible());
    EXPECT_EQ(mine->widget("lbl_exp")->getText(), "当前经验加成：0%");
    core::UI::instance().close("TeamBaseView");
    host.tick(0.1);
    EXPECT_EQ(page<game::MyTeamView>("MyTeamView"), nullptr) << "the pages close with the window";
  }
}

// The join modes: a box or its label chooses; the chosen mode's box and label
// are a switch already on (its label takes no tap); only a mode other than
// the team's own is asked of the server.
TEST_F(TeamWindowTest, AJoinModeIsChosenByItsBoxOrLabelAndOnlyAChangeIsSent) {
  // Fixes the team's own mode before the window opens. It is the value a tap is compared with to
  // decide whether anything is sent.
  ctrl->model().team_mode(TC::ModeFree);
  std::vector<int64_t> sent;
  const auto modeSet = core::PacketID("team_mode_set");
  // Keeps the first argument of each mode request and passes over other packets. It writes to
  // locals by reference, so it must be removed before the test returns.
  core::setSendWatcher([&](int64_t id, const std::vector<Value>& args) {
    if (id == modeSet && !args.empty()) sent.push_back(args[0].asInt());
  });
  game::TeamBaseView* w = open();
  ASSERT_NE(w, nullptr);
  // Checks all three modes, not just the chosen one, so a box left checked or a label left
  // untouchable by an earlier tap is caught too.
  auto chosen = [&](int mode) {
    for (int m = 0; m <= 2; ++m) {
      const std::string n = std::to_string(m);
      auto* box = dynamic_cast<qv::RadioButton*>(w->widget("btn_" + n));
      ASSERT_NE(box, nullptr) << "the mode boxes are no radio group";
      EXPECT_EQ(box->isChecked(), m == mode) << n;
      EXPECT_EQ(w->widget("lab" + n)->isTouchEnabled(), m != mode) << n;
    }
  };
  chosen(TC::ModeFree);
  struct Case {
    const char* tapped;
    int chosen;
    std::vector<int64_t> sent;
  };
  // The cases run in order on one window. Nothing answers the requests, so the team's own mode
  // stays ModeFree throughout, and going back to mode 0 after 1 and 2 sends nothing.
  const Case cases[] = {
      {"lab1", 1, {1}},
      {"btn_2", 2, {2}},
      {"lab0", 0, {}},  // the team's own mode: nothing to ask
      {"lab0", 0, {}},  // chosen already: the tap lands beside it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tapped);
    sent.clear();
    // A tap at a screen position goes through hit testing, as a finger would. Calling the label's
    // handler directly would not show that a label with touch off ignores the tap.
    host.tapAt(w->widget(c.tapped)->getWorldCenter());
    chosen(c.chosen);
    EXPECT_EQ(sent, c.sent);
  }
  core::setSendWatcher(nullptr);
}

TEST_F(TeamWindowTest, PagesOpenOnceAndAnOutsideChoiceComesOneFrameLater) {
  game::TeamBaseView* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->currentPage(), 1);
  w->selectPage(2);
  auto* nearby = page<game::NearbyTeam>("NearbyTeam");
  ASSERT_NE(nearby, nullptr);
  {
    // The chosen entry's name is drawn over its selection mark, not hidden under it.
    qv::RenderVisitor visitor;
    // Records one frame as a list of draw commands. A command with a higher index is drawn later
    // and so lies on top, which makes the overlap a comparison of two indices.
    qv::RecordingRenderer rec;
    visitor.renderFrame(qv::defaultRenderRoots(), rec);
    // Left empty when nothing matches, so a missing mark or name fails the assertion below instead
    // of comparing as position 0.
    std::optional<size_t> mark, name;
    for (size_t i = 0; i < rec.commands().size(); ++i) {
      const qv::DrawCommand& c = rec.commands()[i];
      if (c.kind == qv::DrawCommand::Kind::Picture && c.nodeName == "select") mark = i;
      if (c.kind == qv::DrawCommand::Kind::Text && c.name == "附近队伍") name = i;
    }
    ASSERT_TRUE(mark && name) << "the chosen entry draws no mark or no name";
    EXPECT_GT(*name, *mark) << "the chosen entry's name lies under its mark";
  }
  // Two teams in columns: team 5 has Team_Num_Max members and reads as full, team 6 has 2 and
  // still takes people.
  ctrl->model().nearby_teams(Value::table({{"team_id", ints({5, 6})}, {"count", ints({TC::Team_Num_Max, 2})},
                                           {"level", ints({1000, 85})}}));
  ASSERT_EQ(nearby->rowCount(), 2);
  EXPECT_EQ(nearby->rowAt(0)->getChild("state")->getText(), "已满");
  EXPECT_EQ(nearby->rowAt(1)->getChild("state")->getText(), "未满");
  EXPECT_EQ(nearby->rowAt(0)->getChild("level")->getText(), "1转0级");
  // Leaving a page hides it but does not destroy it, so nearby can still be read here and is
  // compared by address after the return.
  w->selectPage(1);
  EXPECT_FALSE(nearby->isShow());
  w->selectPage(2);
  EXPECT_EQ(page<game::NearbyTeam>("NearbyTeam"), nearby) << "the same page, shown again";
  EXPECT_EQ(nearby->rowCount(), 2) << "with what it showed";

  ctrl->showTeamViewPage(TC::ViewPage::MakeTeamApplyPage);
  EXPECT_EQ(w->currentPage(), 2) << "not before the next frame";
  // The choice made from outside is carried out during a tick, not inside showTeamViewPage, so the
  // window needs frames before the new page can be checked.
  host.tick(0.05);
  host.tick(0.05);
  EXPECT_EQ(w->currentPage(), TC::ViewPage::MakeTeamApplyPage);
}

TEST_F(TeamWindowTest, TheRequestsPageFollowsThePendingList) {
  ctrl->model().team_mode(1);
  team(kSelf, {{kSelf, 50, 1}});
  // Arrives before the window exists, so the page must fill itself from the model's pending list
  // when it first opens. The invitation further down arrives with the page open and tests the live
  // update instead.
  ctrl->model().team_apply(Value::table({{"id", Value(int64_t{30})}, {"name", Value("甲")}, {"level", Value(int64_t{85})}}));
  game::TeamBaseView* w = open();
  ASSERT_NE(w, nullptr);
  w->selectPage(TC::ViewPage::MakeTeamApplyPage);
  auto* requests = page<game::ApplyJoinTeam>("ApplyJoinTeam");
  ASSERT_NE(requests, nullptr);
  ASSERT_EQ(requests->rowCount(), 1);
  EXPECT_EQ(requests->rowAt(0)->getChild("kind")->getText(), "申请入队");
  ctrl->model().team_invite(Value::table({{"id", Value(int64_t{31})}, {"team_id", Value(int64_t{6})}}));
  ASSERT_EQ(requests->rowCount(), 2);
  EXPECT_EQ(requests->rowAt(1)->getChild("kind")->getText(), "邀请入队");
  // Rows are answered by index, and the list closes up at once: with the application gone, the
  // invitation moves from row 1 to row 0, which is the row the second answer below addresses.
  requests->answer(0, true);
  ASSERT_EQ(requests->rowCount(), 1) << "answering removes the entry and its row";
  EXPECT_TRUE(requests->rows()[0].isInvite);
  // The erase goes by id, not by position. Id 30 has left already, so the invitation with id 31
  // must survive it.
  ctrl->model().EreaseApplyData(30);  // the server's late erase finds nothing
  EXPECT_EQ(requests->rowCount(), 1);
  requests->answer(0, false);
  EXPECT_EQ(requests->rowCount(), 0);
  EXPECT_FALSE(ctrl->isHasAppyOrInvite());
}

}  // namespace
