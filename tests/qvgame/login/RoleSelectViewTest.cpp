// The role selection screen, headless, against the stand-in game server: the
// list in the model's order and its pages, selecting, entering with the
// queue label and the 2-second resend guard, deleting, creating and going
// back to the login screen.
#include <gtest/gtest.h>

#include "platform/qv/ScrollView.h"
#include "qvgame/login/RoleScreensFixture.h"
#include "qvgame/login/view/LoginCreateRoleNew.h"
#include "qvgame/login/view/LoginSelectRole.h"
#include "qvgame/login/view/LoginView.h"

using core::Value;
using game::LoginController;
using game::LoginSelectRole;

namespace {

class RoleSelectViewTest : public rolescreens::RoleScreensTest {
 protected:
  // Roles on the account; ids from 101 in the given order.
  void addRoles(const std::vector<gameserver::Role>& roles) {
    int64_t id = 101;
    // Takes a copy of the role, so the id is written to the copy and the shared threeRoles keep id
    // 0. For threeRoles the ids come out as 101, 102 and 103.
    for (auto r : roles) {
      r.id = id++;
      server.addRole(kAccount, r);
    }
  }
  // Logs in, waits for the screen to be opened, and runs one step before handing it out. The
  // result is null when the screen is not open or has another type, so callers assert on it first.
  LoginSelectRole* open() {
    loginAndWaitFor("LoginSelectRole");
    step();
    return dynamic_cast<LoginSelectRole*>(core::UI::instance().getOpenedUI("LoginSelectRole"));
  }
  qv::ListView* list(LoginSelectRole* v) { return dynamic_cast<qv::ListView*>(v->widget("selectRoleList")); }
  // The "<no cell>" text keeps a missing cell apart from the new-role cell, whose name is an empty
  // string.
  std::string cellName(LoginSelectRole* v, int index) {
    qv::Widget* c = v->cell(index);
    return c ? c->getChild("roleName")->getText() : "<no cell>";
  }
  std::string framePicture(LoginSelectRole* v, int index) {
    qv::Widget* c = v->cell(index);
    return c ? c->getChild("itemPosView")->getPicture() : "<no cell>";
  }
  // Taps the frame picture inside the cell. False means there was no cell to tap or the tap itself
  // failed, so callers assert on the result.
  bool tapCell(LoginSelectRole* v, int index) {
    qv::Widget* c = v->cell(index);
    return c && tap(c->getChild("itemPosView"));
  }
  // The role ids the server received in select_role, in order.
  std::vector<int64_t> selected() {
    // Repeated ids are kept, so a resend of the same role shows up as a second entry.
    std::vector<int64_t> ids;
    for (const auto& m : server.received("select_role")) ids.push_back(m.args.at(0).asInt());
    return ids;
  }

  // Weights on server 1: level + 1000 when made there.
  const std::vector<gameserver::Role> threeRoles{
      {0, "远方来客", 22, 90, 2},   // 90: made elsewhere
      {0, "剑心", 11, 50, 1},       // 1050
      {0, "青衣", 41, 30, 1},       // 1030
  };
};

// Pages by role count: n roles and the new-role cell make ceil((n + 1) / 3) pages.
class RoleSelectPagesTest : public RoleSelectViewTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(RoleSelectPagesTest, ListShowsTheModelsOrderThreeToAPageWithTheNewRoleCellLast) {
  const size_t count = GetParam();
  // Takes a prefix of threeRoles. With two roles the server holds weights 90 and 1050, so the
  // model's order is the reverse of the order they were added in. That is why the cells are
  // compared with the model and not with the seed.
  addRoles(std::vector<gameserver::Role>(threeRoles.begin(), threeRoles.begin() + static_cast<long>(count)));
  LoginSelectRole* v = open();
  ASSERT_NE(v, nullptr);
  const auto& roles = LoginController::instance().model().getRoleList();
  ASSERT_EQ(roles.size(), count);
  // The 1 is the new-role cell and the 2 rounds the division up: 1 role gives 4 / 3 = 1 page, 2
  // give 5 / 3 = 1, and 3 give 6 / 3 = 2.
  const int pages = static_cast<int>(count + 1 + 2) / 3;
  EXPECT_EQ(list(v)->getItemCount(), pages);
  for (size_t i = 0; i < roles.size(); ++i) {
    const int index = static_cast<int>(i) + 1;
    EXPECT_EQ(cellName(v, index), roles[i].name);
    EXPECT_FALSE(shown(v->cell(index)->getChild("add")));
    EXPECT_EQ(v->cell(index)->getChild("icon")->getPicture(), "create_head_a" + std::to_string(roles[i].look) + ".png");
  }
  EXPECT_EQ(framePicture(v, 1), "a_create_role_s.png");
  // The new-role cell follows the last role; cells past it stay hidden.
  const int newCell = static_cast<int>(count) + 1;
  // Only three roles push the new-role cell to number 4, the first cell of the second page. Page
  // indexes start at 0, so 1 brings that page into view before the cell is looked up.
  if (newCell > 3) list(v)->jumpToIndex(1);
  step();
  ASSERT_NE(v->cell(newCell), nullptr);
  EXPECT_TRUE(shown(v->cell(newCell)->getChild("add")));
  EXPECT_EQ(cellName(v, newCell), "");
  EXPECT_EQ(v->cell(newCell)->getChild("icon")->getPicture(), "");
  // With one role this covers cell 3, with two roles nothing, and with three roles cells 5 and 6.
  // A cell that was not built is accepted as well as a hidden one.
  for (int hidden = newCell + 1; hidden <= pages * 3; ++hidden)
    if (v->cell(hidden)) {
      EXPECT_FALSE(v->cell(hidden)->isVisible()) << hidden;
    }
}

// The counts place the new-role cell in the middle of a page, at the end of a page, and alone on a
// new page.
INSTANTIATE_TEST_SUITE_P(RoleCounts, RoleSelectPagesTest, ::testing::Values(1, 2, 3));

TEST_F(RoleSelectViewTest, CellsCarryJobAndLevelAndTheFirstRoleIsSelected) {
  addRoles(threeRoles);
  LoginSelectRole* v = open();
  ASSERT_NE(v, nullptr);
  // Made on this server first, by level; the stranger last.
  EXPECT_EQ(cellName(v, 1), "剑心");
  EXPECT_EQ(cellName(v, 2), "青衣");
  EXPECT_EQ(cellName(v, 3), "远方来客");
  // Cell 2 is the look 41 role of level 30 and cell 3 the look 22 role of level 90, so the two
  // texts cover two jobs.
  EXPECT_EQ(v->cell(2)->getChild("jobLv")->getText(),
            "<font align=left><font color='#e7af4b'>道士</font> <font color='#2cb65a'>Lv.30</font></font>");
  EXPECT_EQ(v->cell(3)->getChild("jobLv")->getText(),
            "<font align=left><font color='#e7af4b'>法师</font> <font color='#2cb65a'>Lv.90</font></font>");
  EXPECT_EQ(v->selectedIndex(), 1);
  EXPECT_TRUE(shown(v->widget("roleInfo")));
  // The figure of the warrior look 11.
  qv::Widget* holder = v->widget("effectBg");
  ASSERT_NE(holder->getChild("roleBody"), nullptr);
  EXPECT_EQ(dynamic_cast<qv::SpriteWidget*>(holder->getChild("roleBody"))->getSprite(), "effect/101402052.png");
  EXPECT_EQ(dynamic_cast<qv::SpriteWidget*>(holder->getChild("roleWeapon"))->getSprite(), "effect/101401031.png");
  expectCleanFrame();
}

TEST_F(RoleSelectViewTest, TappingACellMovesTheSelectionAndRedrawsTheFigure) {
  addRoles(threeRoles);
  LoginSelectRole* v = open();
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(tapCell(v, 3));
  EXPECT_EQ(v->selectedIndex(), 3);
  EXPECT_EQ(framePicture(v, 1), "a_create_role_n.png");
  EXPECT_EQ(framePicture(v, 3), "a_create_role_s.png");
  qv::Widget* holder = v->widget("effectBg");
  EXPECT_EQ(holder->getChildWidgets().size(), 2u) << "one body and one weapon, the old figure removed";
  EXPECT_EQ(dynamic_cast<qv::SpriteWidget*>(holder->getChild("roleBody"))->getSprite(), "effect/101402056.png");
  // The selected cell again changes nothing but the figure.
  ASSERT_TRUE(tapCell(v, 3));
  EXPECT_EQ(v->selectedIndex(), 3);
  EXPECT_EQ(framePicture(v, 3), "a_create_role_s.png");
  EXPECT_EQ(holder->getChildWidgets().size(), 2u);
  // A fresh show selects the first role again.
  core::UI::instance().show("LoginSelectRole");
  EXPECT_EQ(v->selectedIndex(), 1);
  EXPECT_EQ(framePicture(v, 1), "a_create_role_s.png");
  EXPECT_EQ(framePicture(v, 3), "a_create_role_n.png");
}

TEST_F(RoleSelectViewTest, EnterSendsTheSelectedRoleAtOnceThenEveryTwoSecondsBehindTheQueueLabel) {
  addRoles(threeRoles);
  LoginSelectRole* v = open();
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(tapCell(v, 2));
  // Index 1 of the model is cell 2, the one just tapped. Choosing a cell other than the
  // preselected first shows that the tap decides which role is sent.
  const int64_t chosen = LoginController::instance().model().getRoleList()[1].role_id.asInt();
  qv::Widget* label = v->widget("timeLab");

  ASSERT_TRUE(tap(v->widget("startbtn")));
  ASSERT_TRUE(serverGot("select_role", 1));
  EXPECT_EQ(selected(), (std::vector<int64_t>{chosen}));
  EXPECT_EQ(label->getText(), "") << "the counter restarts at 10 without a label";
  EXPECT_TRUE(v->queueRunning());
  // The server's wait time is kept by the road; the label counts locally.
  ASSERT_TRUE(pumpUntil([&] { return LoginController::instance().getPlayerWaitTime(Value(chosen)) > 0; }));

  // The extra tenth puts the first one-second tick inside the wait, taking the counter from 10 to
  // 9. The next full second brings the total to 2.1, past the second tick and the resend.
  play(1.1);
  EXPECT_EQ(label->getText(), "战区人数较多,正在排队...(9)");
  EXPECT_EQ(server.count("select_role"), 1u) << "only one second since the first attempt";
  play(1.0);
  EXPECT_EQ(label->getText(), "战区人数较多,正在排队...(8)");
  ASSERT_TRUE(serverGot("select_role", 2));

  // A second press lowers the counter at once but sends within the guard nothing.
  ASSERT_TRUE(tap(v->widget("startbtn")));
  EXPECT_EQ(label->getText(), "战区人数较多,正在排队...(7)");
  // The condition cannot become true, so this runs for the whole timeout and gives an unwanted
  // message time to reach the server before the count is read.
  pumpUntil([] { return false; }, 0.2);
  EXPECT_EQ(server.count("select_role"), 2u);

  // The road stops the countdown once the role is admitted.
  LoginController::instance().removeCheckTimer();
  EXPECT_FALSE(v->queueRunning());
  // Three more seconds would lower the label further and bring another resend if the countdown
  // were still running.
  play(3);
  EXPECT_EQ(label->getText(), "战区人数较多,正在排队...(7)");
  EXPECT_EQ(selected(), (std::vector<int64_t>{chosen, chosen}));
  // A fresh show clears the label.
  core::UI::instance().show("LoginSelectRole");
  EXPECT_EQ(label->getText(), "");
  EXPECT_EQ(v->queueCounter(), 0);
}

TEST_F(RoleSelectViewTest, QueueLabelFitsTheScreen) {
  addRoles(threeRoles);
  LoginSelectRole* v = open();
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(tap(v->widget("startbtn")));
  // The label is empty right after the press, so a tick has to pass before the layout check has a
  // text to measure.
  play(1.1);
  ASSERT_FALSE(v->widget("timeLab")->getText().empty());
  expectCleanFrame();
}

TEST_F(RoleSelectViewTest, DeleteAsksFirstAndTheServersAnswerRebuildsTheList) {
  addRoles(threeRoles);
  LoginSelectRole* v = open();
  ASSERT_NE(v, nullptr);
  auto& tips = game::TipController::instance();
  // Read before the deletion, because the role leaves the model once the server answers.
  const int64_t first = LoginController::instance().model().getRoleList()[0].role_id.asInt();

  struct Answer {
    int button;
    size_t deletes;
  };
  // "取消" only closes; "确定" sends the role at the selected index.
  for (const Answer a : {Answer{1, 0}, Answer{2, 1}}) {
    SCOPED_TRACE(a.button);
    ASSERT_TRUE(tap(v->widget("deletebtn")));
    const auto open = tips.openDialogs();
    ASSERT_FALSE(open.empty());
    const auto* d = tips.dialog(open.back());
    EXPECT_EQ(d->title, "提示");
    EXPECT_EQ(d->text, "删除角色将无法恢复！确定删除该角色？");
    EXPECT_EQ(d->first, "取消");
    EXPECT_EQ(d->second, "确定");
    EXPECT_TRUE(tips.press(open.back(), a.button));
    pumpUntil([] { return false; }, 0.1);
    EXPECT_EQ(server.count("delete_role"), a.deletes);
  }
  EXPECT_EQ(server.received("delete_role").at(0).args.at(0).asInt(), first);
  // The role goes from the model with the server's answer, not with the press. The step afterwards
  // lets the list redraw: two roles and the new-role cell fill one page where there were two.
  ASSERT_TRUE(pumpUntil([] { return LoginController::instance().model().getRoleList().size() == 2; }));
  step();
  EXPECT_EQ(cellName(v, 1), "青衣");
  EXPECT_EQ(cellName(v, 2), "远方来客");
  EXPECT_TRUE(shown(v->cell(3)->getChild("add")));
  EXPECT_EQ(list(v)->getItemCount(), 1);
}

// The new-role cell below the limit of 3 roles opens the creation screen; at it, a tip.
class RoleSelectLimitTest : public RoleSelectViewTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(RoleSelectLimitTest, NewRoleCellOpensCreationBelowTheLimitAndRefusesAtIt) {
  const size_t count = GetParam();
  const bool opens = count < 3;
  addRoles(std::vector<gameserver::Role>(threeRoles.begin(), threeRoles.begin() + static_cast<long>(count)));
  LoginSelectRole* v = open();
  ASSERT_NE(v, nullptr);
  const int newCell = static_cast<int>(count) + 1;
  if (newCell > 3) list(v)->jumpToIndex(1);
  step();
  ASSERT_TRUE(tapCell(v, newCell));
  // One flag drives both checks, so exactly one of the two outcomes must occur: the creation
  // screen or the tip.
  EXPECT_EQ(core::UI::instance().isOpened("LoginCreateRoleNew"), opens);
  EXPECT_EQ(hasTip("已有角色超过3个无法继续创建"), !opens);
  EXPECT_TRUE(core::UI::instance().isOpened("LoginSelectRole")) << "the selection stays open underneath";
  EXPECT_EQ(v->selectedIndex(), 1);
}

INSTANTIATE_TEST_SUITE_P(RoleCounts, RoleSelectLimitTest, ::testing::Values(1, 2, 3));

TEST_F(RoleSelectViewTest, BackStopsTheQueueAndReturnsToTheLoginScreensServerStage) {
  addRoles(threeRoles);
  LoginSelectRole* v = open();
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(tap(v->widget("startbtn")));
  // Makes sure the countdown was running, so that its stop below is the work of the back button.
  ASSERT_TRUE(v->queueRunning());
  ASSERT_TRUE(tap(v->widget("backBtn")));
  EXPECT_FALSE(v->queueRunning());
  EXPECT_FALSE(v->isShow()) << "hidden, not closed";
  auto* login = dynamic_cast<game::LoginView*>(core::UI::instance().getOpenedUI("LoginView"));
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->stage(), 2);
  EXPECT_FALSE(game::GameData::instance().connected);
  // The server notices the closed connection later than the client clears its flag, so this is
  // pumped for.
  EXPECT_TRUE(pumpUntil([&] { return server.connections() == 0; }));
}

TEST_F(RoleSelectViewTest, ListSnapsToOneOfThreePagesAfterADrag) {
  struct Case {
    float offset;
    int page;
  };
  // The pairs sit on both sides of each switch: 180 is the first offset of page 1 and 596 the
  // first of page 2. Larger offsets stay on page 2.
  for (const Case c : {Case{0, 0}, Case{179, 0}, Case{180, 1}, Case{595, 1}, Case{596, 2}, Case{2000, 2}}) {
    SCOPED_TRACE(c.offset);
    EXPECT_EQ(LoginSelectRole::snapPageOf(c.offset), c.page);
  }
  // With six pages the list comes back to the third at most.
  addRoles(threeRoles);
  LoginSelectRole* v = open();
  ASSERT_NE(v, nullptr);
  // Adds to the model directly, so updateInfo() is needed to bring the list up to date. The 3 + 12
  // roles and the new-role cell make 16 cells, hence 6 pages.
  for (int i = 0; i < 12; ++i) LoginController::instance().model().addRoleInfo(Value(int64_t{900 + i}), "r", 11, 1, 1);
  v->updateInfo();
  ASSERT_EQ(list(v)->getItemCount(), 6);
  list(v)->jumpToOffset(1500);
  v->onListTouchEnded(qv::EventArgs{});
  // The target page is known at once, but the list takes a moment to scroll there, so the offset
  // is read after play().
  EXPECT_EQ(v->snapPage(), 2);
  play(0.3);
  EXPECT_FLOAT_EQ(list(v)->getScrollOffset(), 2 * LoginSelectRole::kPageHeight);
  list(v)->jumpToOffset(300);
  v->onListTouchEnded(qv::EventArgs{});
  play(0.3);
  EXPECT_FLOAT_EQ(list(v)->getScrollOffset(), LoginSelectRole::kPageHeight);
}

TEST_F(RoleSelectViewTest, NoRoleAtTheSelectionRefusesEnterAndDelete) {
  addRoles(threeRoles);
  LoginSelectRole* v = open();
  ASSERT_NE(v, nullptr);
  // The account's roles vanish under the screen (the list keeps no copy).
  LoginController::instance().model().getRoleList().clear();
  ASSERT_TRUE(tap(v->widget("startbtn")));
  EXPECT_TRUE(hasTip("请先选择角色"));
  ASSERT_TRUE(tap(v->widget("deletebtn")));
  pumpUntil([] { return false; }, 0.1);
  EXPECT_EQ(server.count("select_role"), 0u);
  // No dialog means the deletion is refused before the player is asked to confirm.
  EXPECT_TRUE(game::TipController::instance().openDialogs().empty());
}

TEST_F(RoleSelectViewTest, StoreReviewShowsTheStillPictureOfTheLookInPlaceOfTheFigure) {
  enterStoreReview();
  addRoles(threeRoles);
  LoginSelectRole* v = open();
  ASSERT_NE(v, nullptr);
  struct Case {
    int cell;
    const char* picture;
  };
  // The Taoist's looks 41 and 42 have the pictures of 31 and 32.
  for (const Case c : {Case{2, "createRole/selectRole_31.png"}, Case{3, "createRole/selectRole_22.png"},
                       Case{1, "createRole/selectRole_11.png"}}) {
    SCOPED_TRACE(c.cell);
    ASSERT_TRUE(tapCell(v, c.cell));
    EXPECT_FALSE(shown(v->widget("roleShow")));
    EXPECT_TRUE(shown(v->widget("roleImg")));
    EXPECT_EQ(v->widget("roleImg")->getPicture(), c.picture);
  }
}

}  // namespace
