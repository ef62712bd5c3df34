// The role creation screen, headless, against the stand-in game server: the
// six heads with their jobs, skills and figures, the random names from the
// name tables, the name field, the create message and its guard, the
// invitation code of older servers, and the way back.
#include <gtest/gtest.h>

#include <set>

#include "core/Audio.h"
#include "core/managers/ConfigManager.h"
#include "platform/base/Clock.h"
#include "platform/qv/String.h"
#include "qvgame/login/RoleScreensFixture.h"
#include "qvgame/login/view/LoginCreateRoleNew.h"
#include "qvgame/login/view/LoginSelectRole.h"
#include "qvgame/login/view/LoginView.h"

using core::Value;
using game::LoginController;
using game::LoginCreateRoleNew;

namespace {

// Every value of one field of a name table.
std::set<std::string> column(const char* table, const char* field) {
  // A set merges names that occur twice in the table and makes the later lookups quick.
  std::set<std::string> out;
  ConfigManager::getConfig(table).asTable()->forEach(
      [&](const core::Key&, const Value& row) { out.insert(row.get(field).toText()); });
  return out;
}

// Brings the creation screen up the way a player gets there: login, start button, then the
// server's empty role list. The tests tap its widgets and compare what it shows with the
// create_role messages that the server has recorded.
class RoleCreateViewTest : public rolescreens::RoleScreensTest {
 protected:
  LoginCreateRoleNew* open() {
    // A failed assertion in there ends only that call, not the test. The view is then missing, the
    // cast below gives null, and the caller's own check stops the test.
    loginAndWaitFor("LoginCreateRoleNew");
    step();
    return dynamic_cast<LoginCreateRoleNew*>(core::UI::instance().getOpenedUI("LoginCreateRoleNew"));
  }
  std::string nameText(LoginCreateRoleNew* v) { return v->widget("name")->getText(); }
  // The arguments of the n-th create_role the server received (0-based).
  std::vector<Value> created(size_t n) { return server.received("create_role").at(n).args; }
};

// One head and all that must follow from it. Heads run in pairs by job, so head 5 is job 3 with
// sex 1, and the display key is the job digit followed by the sex digit, here 31.
struct HeadCase {
  int head;
  int job, sex, key;
  // The number sent to the server. It equals the display key for jobs 1 and 2, but job 3 sends 41
  // and 42 where its keys are 31 and 32, so the two must not be swapped.
  int64_t look;
  const char* skill1;
  const char* skill2;
  const char* body;
};

// Joins the screen helpers to the parameter, so that each head runs as a test of its own with a
// fresh server and login.
class RoleCreateHeadTest : public RoleCreateViewTest, public ::testing::WithParamInterface<HeadCase> {};

TEST_P(RoleCreateHeadTest, HeadShowsItsJobSkillsAndFigureAndSendsItsLook) {
  const HeadCase c = GetParam();
  LoginCreateRoleNew* v = open();
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(tap(v->widget("head" + std::to_string(c.head))));
  EXPECT_EQ(v->job(), c.job);
  EXPECT_EQ(v->sex(), c.sex);
  EXPECT_EQ(v->displayKey(), c.key);
  // The job number is appended to the stem, so job 2 gives create_job_a12.png.
  EXPECT_EQ(v->widget("jobImg")->getPicture(), "create_job_a1" + std::to_string(c.job) + ".png");
  EXPECT_EQ(v->widget("skillName1")->getText(), c.skill1);
  EXPECT_EQ(v->widget("skillName2")->getText(), c.skill2);
  EXPECT_FALSE(v->widget("skillIcon1")->getPicture().empty());
  for (int i = 1; i <= 6; ++i)
    EXPECT_EQ(shown(v->widget("head" + std::to_string(i))->getChild("select")), i == c.head) << i;
  // Only this head's figure shows.
  ASSERT_NE(v->figure(c.head), nullptr);
  EXPECT_TRUE(shown(v->figure(c.head)));
  for (int i = 1; i <= 6; ++i)
    if (i != c.head && v->figure(i)) {
      // A figure that does not exist is passed over, as it cannot show either.
      EXPECT_FALSE(v->figure(i)->isVisible()) << i;
    }
  auto* body = dynamic_cast<qv::SpriteWidget*>(v->figure(c.head)->getChild("roleBody"));
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->getSprite(), c.body);

  ASSERT_TRUE(tap(v->widget("enterBtn")));
  // Waiting comes first: reading a message that has not arrived would throw instead of failing the
  // check.
  ASSERT_TRUE(serverGot("create_role", 1));
  const auto args = created(0);
  // The message carries the name, the look and the invitation code in that order, and the code is
  // empty when none was asked for.
  EXPECT_EQ(args.at(0).toText(), nameText(v));
  EXPECT_EQ(args.at(1).asInt(), c.look);
  EXPECT_EQ(args.at(2).toText(), "");
  expectCleanFrame();
}

// The suffix puts the head number into the test name, so a failure names the head.
INSTANTIATE_TEST_SUITE_P(
    SixHeads, RoleCreateHeadTest,
    ::testing::Values(HeadCase{1, 1, 1, 11, 11, "破空斩", "裂地击", "effect/101402052.png"},
                      HeadCase{2, 1, 2, 12, 12, "破空斩", "裂地击", "effect/101402053.png"},
                      HeadCase{3, 2, 1, 21, 21, "雷霆术", "烈焰墙", "effect/101402055.png"},
                      HeadCase{4, 2, 2, 22, 22, "雷霆术", "烈焰墙", "effect/101402056.png"},
                      HeadCase{5, 3, 1, 31, 41, "符咒术", "唤灵术", "effect/101402058.png"},
                      HeadCase{6, 3, 2, 32, 42, "符咒术", "唤灵术", "effect/101402059.png"}),
    [](const ::testing::TestParamInfo<HeadCase>& info) { return "head" + std::to_string(info.param.head); });

TEST_F(RoleCreateViewTest, RandomNamesComeFromTheTablesOfTheSex) {
  const auto symbols = column("FristnameData", "fristname");
  struct Tables {
    int sex;
    std::set<std::string> given, prefixes, popular;
  };
  const Tables tables[] = {
      {1, column("NameManData", "name_man"), column("AdjectivenamelistManData", "adjectivenamelist_man"),
       column("HotspotnamelistManData", "hotspotnamelist_man")},
      {2, column("NamewomanData", "name_woman"), column("AdjectivenamelistWomanData", "adjectivenamelist_woman"),
       column("HotspotnamelistWomanData", "hotspotnamelist_woman")},
  };
  for (const auto& t : tables) {
    SCOPED_TRACE(t.sex);
    // A fixed seed makes the draws repeatable, so a shape missing from 300 names is not just bad
    // luck in one run.
    platform::random().seed(7);
    std::set<std::string> shapes;
    for (int i = 0; i < 300; ++i) {
      const std::string name = LoginCreateRoleNew::randomName(t.sex);
      bool known = false;
      // The name does not tell which symbol it was built with, so all are tried, and one split
      // that fits the tables is enough. A symbol at the very start leaves nothing before it, so
      // the rest has to be a given name of this sex.
      for (const auto& s : symbols) {
        const auto at = name.find(s);
        if (at == std::string::npos) continue;
        const std::string before = name.substr(0, at), after = name.substr(at + s.size());
        if (before.empty() && t.given.count(after)) known = true, shapes.insert("symbol+given");
        if (after.empty() && t.given.count(before)) known = true, shapes.insert("given+symbol");
        if (t.prefixes.count(before) && t.popular.count(after)) known = true, shapes.insert("prefix+symbol+popular");
      }
      EXPECT_TRUE(known) << name;
    }
    // Knowing each name is not enough; a generator stuck on one shape would pass the check above.
    EXPECT_EQ(shapes.size(), 3u) << "every shape of name is drawn";
  }
}

TEST_F(RoleCreateViewTest, NameFieldTakesSevenCharactersAndEveryHeadTapDrawsAnew) {
  LoginCreateRoleNew* v = open();
  ASSERT_NE(v, nullptr);
  EXPECT_FALSE(nameText(v).empty()) << "a name is drawn at once";
  // The length counts characters, not bytes: seven Chinese characters take 21 bytes in UTF-8.
  EXPECT_LE(qv::String(nameText(v)).length(), 7u);
  // Typing is capped at 7 characters.
  ASSERT_TRUE(tap(v->widget("name")));
  EXPECT_EQ(nameText(v), "") << "a tap clears the field";
  ASSERT_TRUE(host.type("createRole/name", "一二三四五六七八九"));
  EXPECT_EQ(nameText(v), "一二三四五六七");
  // The same head again, or another one, replaces a typed name.
  for (int head : {v->headIndex(), v->headIndex() % 6 + 1}) {
    // Both heads are worked out before the first tap: the current one, then the next, with 6
    // wrapping round to 1.
    v->widget("name")->setText("自己起名");
    ASSERT_TRUE(tap(v->widget("head" + std::to_string(head))));
    EXPECT_NE(nameText(v), "自己起名") << head;
    EXPECT_FALSE(nameText(v).empty());
  }
  v->widget("name")->setText("自己起名");
  ASSERT_TRUE(tap(v->widget("quming")));
  EXPECT_NE(nameText(v), "自己起名");
}

TEST_F(RoleCreateViewTest, CreatedRoleIsAddedAndSentIntoTheWorldAtOnce) {
  LoginCreateRoleNew* v = open();
  ASSERT_NE(v, nullptr);
  v->widget("name")->setText("新角色");
  ASSERT_TRUE(tap(v->widget("enterBtn")));
  // Presses within a second of game time send nothing more.
  play(0.5);
  // This press comes about half a second after the first, inside the guard, so it must leave the
  // server's count at one.
  ASSERT_TRUE(tap(v->widget("enterBtn")));
  ASSERT_TRUE(serverGot("select_role", 1)) << "the created role is selected at once";
  EXPECT_EQ(server.count("create_role"), 1u);
  const auto& roles = LoginController::instance().model().getRoleList();
  ASSERT_EQ(roles.size(), 1u);
  EXPECT_EQ(roles[0].name, "新角色");
  EXPECT_EQ(roles[0].level, 1);
  // The id comes from the server's answer, so the match shows that the new role itself was
  // selected.
  EXPECT_EQ(server.received("select_role").at(0).args.at(0).asInt(), roles[0].role_id.asInt());
  // Past the guard the button sends again (the server judges the name).
  play(1.0);
  // The screen is still there to press because this fixture's server answers select_role with a
  // wait time and never lets the player into the world.
  ASSERT_TRUE(tap(v->widget("enterBtn")));
  EXPECT_TRUE(serverGot("create_role", 2));
}

TEST_F(RoleCreateViewTest, NameKeepsOnlyCharactersThatTakeRoom) {
  struct Case {
    const char* typed;
    const char* sent;
  };
  const Case cases[] = {
      {"剑\u200b心", "剑心"},
      {"\u200b\u200d\ufeff", ""},  // nothing visible: sent empty all the same
      {"a\tb", "ab"},
      {"Ab 1", "Ab 1"},
  };
  LoginCreateRoleNew* v = open();
  ASSERT_NE(v, nullptr);
  size_t n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    EXPECT_EQ(v->cleanName(c.typed), c.sent);
    // The raw text goes straight into the field, so the sent name shows that the cleaning also
    // happens on the way out and not just while typing.
    v->widget("name")->setText(c.typed);
    // Just over the one-second guard; without it the next press would be swallowed and the wait
    // below would fail.
    play(1.1);
    ASSERT_TRUE(tap(v->widget("enterBtn")));
    ASSERT_TRUE(serverGot("create_role", ++n));
    EXPECT_EQ(created(n - 1).at(0).toText(), c.sent);
  }
}

TEST_F(RoleCreateViewTest, OlderServersAskForAnInvitationCodeFirst) {
  struct Case {
    // The two cases sit on either side of the limit: three open days ask for nothing, four ask for
    // a code.
    int64_t openday;
    bool invite;
  };
  LoginCreateRoleNew* v = open();
  ASSERT_NE(v, nullptr);
  auto& tips = game::TipController::instance();
  // Runs on through both cases, because the server keeps counting messages from the first one.
  size_t sent = 0;
  for (const Case c : {Case{3, false}, Case{4, true}}) {
    SCOPED_TRACE(c.openday);
    // The role list again, from a server open that many days, while the
    // login screen is up as on the way back.
    core::UI::instance().open("LoginView", nullptr, {Value(1)});
    step();
    // Five empty lists and then the number of open days as the sixth argument; with no roles in
    // them, the creation screen stays the right place to be.
    server.push("login_roles", {Value::array({}), Value::array({}), Value::array({}), Value::array({}),
                                Value::array({}), Value(static_cast<long long>(c.openday))});
    ASSERT_TRUE(pumpUntil([&] { return LoginController::instance().getSerOpenDay() == c.openday; }));
    v->widget("name")->setText("邀约者");
    play(1.1);
    ASSERT_TRUE(tap(v->widget("enterBtn")));
    // Gives a message sent too early the time to arrive, so that the unchanged count below means
    // something.
    pumpUntil([] { return false; }, 0.2);
    if (!c.invite) {
      ASSERT_TRUE(serverGot("create_role", ++sent));
      EXPECT_EQ(created(sent - 1).at(2).toText(), "");
      continue;
    }
    EXPECT_EQ(server.count("create_role"), sent) << "the view sends nothing itself";
    const auto open = tips.openDialogs();
    ASSERT_FALSE(open.empty());
    EXPECT_EQ(tips.dialog(open.back())->kind, game::TipKind::Invite);
    tips.setInput(open.back(), "CODE42");
    // Button 1 accepts the dialog, and this is what finally sends the name and look together with
    // the typed code.
    EXPECT_TRUE(tips.press(open.back(), 1));
    ASSERT_TRUE(serverGot("create_role", ++sent));
    const auto args = created(sent - 1);
    EXPECT_EQ(args.at(0).toText(), "邀约者");
    EXPECT_EQ(args.at(1).asInt(), v->wireLook());
    EXPECT_EQ(args.at(2).toText(), "CODE42");
  }
}

TEST_F(RoleCreateViewTest, TheScreenPlaysTheCreationTrackOverTheLoginOne) {
  auto audio = core::create<core::Audio>();
  audio->playLoginMusic();
  // Checked first so that the later 106 proves a change of track and not a value that was there
  // from the start.
  ASSERT_EQ(audio->mapMusicId, std::optional<std::string>("214"));
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(audio->mapMusicId, std::optional<std::string>("106")) << "the track of map 2";
}

TEST_F(RoleCreateViewTest, BackLeadsToTheLoginScreenWithoutRolesAndToTheSelectionWithThem) {
  LoginCreateRoleNew* v = open();
  ASSERT_NE(v, nullptr);
  const int head = v->headIndex();
  v->widget("name")->setText("留下");
  ASSERT_TRUE(tap(v->widget("backBtn")));
  // The view is hidden, not destroyed, which is why the same pointer is used again further down.
  EXPECT_FALSE(v->isShow());
  auto* login = dynamic_cast<game::LoginView*>(core::UI::instance().getOpenedUI("LoginView"));
  ASSERT_NE(login, nullptr);
  // Stage 2 means the player is back at the server choice and need not enter the account again.
  EXPECT_EQ(login->stage(), 2);

  // With roles on the server the selection is open underneath and is shown again.
  LoginController::instance().model().addRoleInfo(Value(int64_t{7}), "旧角色", 21, 10, 1);
  core::UI::instance().open("LoginSelectRole");
  core::UI::instance().open("LoginCreateRoleNew");
  step();
  EXPECT_TRUE(v->isShow()) << "the open view is only shown again";
  EXPECT_EQ(v->headIndex(), head);
  EXPECT_EQ(nameText(v), "留下") << "as it was left";
  // Hidden on purpose, so that its being visible at the end can only come from the back button.
  core::UI::instance().hide("LoginSelectRole");
  ASSERT_TRUE(tap(v->widget("backBtn")));
  EXPECT_FALSE(v->isShow());
  auto* select = core::UI::instance().getOpenedUI("LoginSelectRole");
  ASSERT_NE(select, nullptr);
  EXPECT_TRUE(select->isShow());
}

TEST_F(RoleCreateViewTest, StoreReviewShowsTheStillPictureOfTheDisplayKey) {
  // Switched on before the login, so the creation screen is in this mode from the moment it opens.
  // The fixture's TearDown clears the mode again.
  enterStoreReview();
  LoginCreateRoleNew* v = open();
  ASSERT_NE(v, nullptr);
  for (int head : {6, 1}) {
    SCOPED_TRACE(head);
    ASSERT_TRUE(tap(v->widget("head" + std::to_string(head))));
    // The figure must still exist and merely stay hidden behind the still picture.
    ASSERT_NE(v->figure(head), nullptr);
    EXPECT_FALSE(v->figure(head)->isVisible());
    EXPECT_TRUE(shown(v->widget("roleImg")));
    // The file name uses the display key and not the sent look, so head 6 needs picture 32 and not
    // 42.
    EXPECT_EQ(v->widget("roleImg")->getPicture(), "createRole/selectRole_" + std::to_string(v->displayKey()) + ".png");
  }
  EXPECT_EQ(v->widget("roleImg")->getPicture(), "createRole/selectRole_11.png");
}

}  // namespace
