// The main screen's heads, chat strip and PK list headless, on the shipped
// tables and the town: the monster head's three bars, count, belonger and
// attack rules following the target; the other-player head following its
// player; the player's own head with its VIP, currency and PK button rules;
// the chat strip's lines, tip icons, status effects, gather bar and layout;
// the PK list's rows, marker and taps; the screen at the design size and on
// a tall phone.
#include <gtest/gtest.h>

#include <sstream>

#include "app/ClientWiring.h"
#include "app/GameMode.h"
#include "core/UI.h"
#include "config/AttributeConsts.h"
#include "core/base/EventBus.h"
#include "core/managers/ConfigManager.h"
#include "core/managers/TimerManager.h"
#include "core/sdk/FakeBridge.h"
#include "core/sdk/Sdk.h"
#include "core/sdk/SdkUtil.h"
#include "qvgame/chat/ChatController.h"
#include "qvgame/tip/TipKind.h"
#include "platform/engine/Director.h"
#include "platform/qv/DrawList.h"
#include "platform/qv/RichText.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/WidgetManager.h"
#include "platform/qv/Widgets.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/view/HudChatView.h"
#include "qvgame/hud/view/HudHeadView.h"
#include "qvgame/hud/view/pkListView.h"
#include "qvgame/hud/view/HudTargetHeads.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/vo/StatusVo.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/vo/MonsterVo.h"
#include "qvgame/scene/model/vo/PlayerVo.h"
#include "qvgame/tip/TipController.h"
#include "support/HeadlessHost.h"
#include "tests/qvgame/scene/SceneHelpersFixture.h"

namespace {

using core::Value;
using game::HudController;
namespace PK = GameConsts::PK_MODE;

// The tests work the main screen from outside: they add actors to the scene model, choose a
// target, dispatch bus events or click widgets by name, then read texts, bars and visibility back.
// The fixture starts the scene and HUD controllers and sends the two entry events, the second of
// which brings up the main screen. Some changes show at once through events, others only after
// host.tick() or a TimerManager update, so the place of each tick matters. Player data, tips and
// the automatic play's state live in singletons, and a test clears or restores what would disturb
// its later steps.
constexpr int64_t kMe = 7;
constexpr int64_t kBoss = 1020301;    // has a drop row
constexpr int64_t kGuard = 9190101;   // another boss
// The elite gets the monster head but has no drop row, which lets a test add one and take it away.
// The wolf below is an ordinary monster and gets no head.
constexpr int64_t kElite = 1020201;
constexpr int64_t kWolf = 1020101;

// Holds a game with its main screen already standing, the player near the top of map 101 in the
// peace mode, and short helpers for making actors, targeting them and reading what the screen and
// the tip controller show.
class HudSubViewsTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
    game = core::create<GameMode>();
    game->init();
    // The wiring goes in before the two controllers start, so the services it supplies are in
    // place when they do.
    wiring::installProductionWiring(*game);
    game->initController(game::ModuleId::Scene);
    game->initController(game::ModuleId::Hud);
    hud = HudController::instance();
    ASSERT_NE(hud, nullptr);
    // Taken after the wiring, so TearDown puts back the production team check and not an empty
    // one.
    teamSource = HudController::services().isTeamMember;
    auto& me = game::MainPlayData::instance();
    // The player's data is written before the entry events, because the own head takes its name
    // and level from it: the tests expect to read 阿丽 and 61.
    me.playerId = kMe;
    me.mapId = 101;
    me.playerName = Value("阿丽");
    me.look = Value(21);
    me.setAttr("level", Value(61));
    me.pkMode = PK::PKSAFE_PEACE;
    model = SceneModel::current();
    ASSERT_NE(model, nullptr);
    // A scene view that keeps the main player's target; the map entry's end makes it.
    game::SceneController::services().makeView = [] {
      auto v = std::make_shared<RecordingSceneView>();
      v->mainPlayer = true;
      return v;
    };
    // Outside the town square's safe zone.
    model->setMainPlayerData(Value::table({{"role_id", kMe}, {"name", "阿丽"}, {"look", 21}, {"pos_x", 5}, {"pos_y", 1}}));
    // The order counts: the map entry's end makes the scene view through the factory set above,
    // and the UI's entry event then builds the main screen on it. Each gets a tick of its own.
    core::EventBus::instance().dispatchEvent(core::Event::EnterGameEnd, Value::table({{"isRelogin", false}}));
    host.tick();
    core::EventBus::instance().dispatchEvent(core::Event::EnterGameEndUI, Value::table({{"isRelogin", false}}));
    host.tick();
    ASSERT_NE(hud->mainView(), nullptr);
    // Tips raised during the entry would otherwise be counted by tests that look for theirs.
    game::TipController::instance().clear();
  }
  // The main screen is closed and given a tick while the services still stand; only then are the
  // team check and the view factory put back. The pool is drained last, after the widgets have
  // been let go.
  void TearDown() override {
    core::sdk::SdkUtil::g_isShenhe = Value();
    core::sdk::setBridge(nullptr);
    core::UI::instance().close("HudMainNew");
    host.tick(0.1);
    HudController::services().isTeamMember = teamSource;
    game::AIController::setAIState(game::AI_STATA_NONE);
    game::SceneController::services().makeView = nullptr;
    engine::AutoreleasePool::instance().drain();
  }

  // Adds a monster and writes its hit points straight into the fields. Doing so without setHp
  // announces nothing, so the test decides when the head hears of a change. Returns null if the
  // model made no monster of this id.
  std::shared_ptr<MonsterVo> monster(int64_t id, int64_t type, int64_t hp, int64_t maxHp) {
    model->addMonster(Value::table({{"role_id", id}, {"monster_type", type}, {"pos_x", 8}, {"pos_y", 1}, {"direction", 0}}));
    auto vo = std::dynamic_pointer_cast<MonsterVo>(model->getActor(id));
    if (vo) {
      vo->maxHp = maxHp;
      vo->hp = hp;
    }
    return vo;
  }
  // Places the player one cell beside the main player, in his view.
  std::shared_ptr<PlayerVo> player(int64_t id, int64_t look) {
    model->addPlayer(Value::table({{"role_id", id}, {"name", "路人甲"}, {"look", look}, {"pos_x", 6}, {"pos_y", 1}}));
    return model->getPlayer(id);
  }
  // Both calls are needed: the scene controller keeps the id that tests read back, and the HUD's
  // handler picks the head to show. An id of 0 clears the target.
  void target(int64_t id) {
    game::SceneController::instance()->setMainPlayerTargetId(id);
    hud->onMainPlayerTargetChange(Value(id));
  }
  // Sub-views are handed out by name under a common base, so the cast gives null when the view is
  // absent or of another type.
  game::HudMonsterHeadView* monsterHead() {
    return dynamic_cast<game::HudMonsterHeadView*>(hud->subView("HudMonsterHeadView"));
  }
  game::HudOtherHeadView* otherHead() { return dynamic_cast<game::HudOtherHeadView*>(hud->subView("HudOtherHeadView")); }
  game::HudHeadView* ownHead() { return dynamic_cast<game::HudHeadView*>(hud->subView("HudHeadView")); }
  double bar(const std::string& name) { return host.as<qv::ProgressBar>(name).getValue(); }
  double barMax(const std::string& name) { return host.as<qv::ProgressBar>(name).getMaxValue(); }
  std::vector<std::string> tips() { return game::TipController::instance().floatingTips(); }
  // Searches everything the tip controller has shown since its last clear(), for the exact text,
  // and not just the floating tips.
  bool hasTip(const std::string& t) {
    for (const auto& s : game::TipController::instance().shown())
      if (s.text == t) return true;
    return false;
  }
  // Counts shown effects of one kind; an id of 0 counts them whatever their id.
  size_t effects(const std::string& kind, int64_t id) {
    size_t n = 0;
    for (const auto& e : game::TipController::instance().effects())
      if (e.kind == kind && (id == 0 || e.id == id)) ++n;
    return n;
  }

  std::shared_ptr<GameMode> game;
  HudController* hud = nullptr;
  SceneModel* model = nullptr;
  std::function<bool(int64_t)> teamSource;
};

TEST_F(HudSubViewsTest, TheMonsterHeadSplitsHpIntoThreeBarsAndClosesWhenTheBossDies) {
  struct Case {
    int64_t maxHp, hp;
    double b1, b2, b3, share;
    const char* count;
  };
  // A bar's share is a third of the maximum in whole numbers, and damage empties hpBar1 first,
  // then hpBar2, then hpBar3. With 250 of 300 the share is 100, so the bars hold 50, 100 and 100
  // and the count is X3; with 101 only a single point is left in the second bar, so X2. A maximum
  // of 2 gives a share of 0: empty bars, yet the count stays at X1.
  const Case cases[] = {
      {300, 250, 50, 100, 100, 100, "X3"},
      {300, 100, 0, 0, 100, 100, "X1"},
      {301, 301, 100, 100, 100, 100, "X3"},  // the remainder stays off the bars
      {300, 101, 0, 1, 100, 100, "X2"},
      {2, 2, 0, 0, 0, 0, "X1"},              // no share: nothing divided by it
  };
  auto boss = monster(900001, kBoss, 1, 1);
  ASSERT_NE(boss, nullptr);
  target(900001);
  ASSERT_TRUE(monsterHead()->showState());
  EXPECT_FALSE(otherHead()->showState());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.maxHp) + "/" + std::to_string(c.hp));
    // The maximum is a plain field and tells nobody; setHp after it makes the head redraw with
    // both new numbers. In the other order the bars would be split by the old maximum.
    boss->maxHp = c.maxHp;
    boss->setHp(c.hp);
    EXPECT_DOUBLE_EQ(bar("hpBar1"), c.b1);
    EXPECT_DOUBLE_EQ(bar("hpBar2"), c.b2);
    EXPECT_DOUBLE_EQ(bar("hpBar3"), c.b3);
    EXPECT_DOUBLE_EQ(barMax("hpBar1"), c.share);
    EXPECT_EQ(host.get("hpBarCount_monster").getText(), c.count);
    EXPECT_EQ(host.get("hpValue_monster").getText(), std::to_string(c.hp) + "/" + std::to_string(c.maxHp));
  }
  EXPECT_TRUE(host.get("awardBtn_monster").isVisible()) << "the boss has a drop row";
  // The portrait stands in the frame's round mask, the frame's own picture gone;
  // showing the same boss again draws nothing anew.
  engine::Node* portrait = monsterHead()->portrait();
  // The pointer is kept for the comparison below: the same node after a second showMonsterHead
  // means the portrait was not built again.
  ASSERT_NE(portrait, nullptr);
  EXPECT_EQ(portrait->getParent(), &host.get("monsterHead/icon"));
  EXPECT_FLOAT_EQ(portrait->getPosition().x, 58);
  EXPECT_EQ(host.get("monsterHead/icon").getPicture(), "");
  hud->showMonsterHead(boss);
  EXPECT_EQ(monsterHead()->portrait(), portrait);
  // The boss shield: its power against its level; a spent shield hides with an empty label.
  struct Shield {
    int64_t power;
    bool shown;
    const char* label;
  };
  for (const Shield sh : {Shield{500, true, "500/1000"}, Shield{0, false, ""}}) {
    // The timeout lies a minute ahead, so the status itself is still running in both rounds and
    // the bar hides only because its power is 0.
    model->status_info(Value::table({{"role_id", 900001}, {"status_id", 9}, {"level", 1000}, {"power", sh.power},
                                     {"timeout", game::GameData::instance().getServerMillisecond() + 60000}}));
    EXPECT_EQ(host.get("hdBar").isVisible(), sh.shown) << sh.power;
    EXPECT_EQ(host.get("hdValue_monster").getText(), sh.label);
  }
  EXPECT_NE(host.as<qv::RichText>("nameRLab_monster").getText().find("Lv.12 </font>山魈王"), std::string::npos);
  // The boss dies: the head closes and the target goes.
  boss->setHp(0);
  // No tick in between: setHp(0) closes the head within the call and clears the scene's target
  // with it.
  EXPECT_FALSE(monsterHead()->showState());
  EXPECT_EQ(game::SceneController::instance()->getMainPlayerTargetId(), 0);
  EXPECT_EQ(monsterHead()->shownId(), 0);
  // Its later changes reach nothing.
  boss->setHp(200);
  EXPECT_FALSE(monsterHead()->showState());
}

TEST_F(HudSubViewsTest, TargetKindsChooseTheHeadAndAMonsterLeavingCloseIt) {
  monster(900001, kWolf, 100, 100);
  monster(900002, kElite, 500, 1200);
  monster(900003, kGuard, 100, 100);
  player(800001, 21);
  target(900002);
  EXPECT_TRUE(monsterHead()->showState()) << "an elite";
  EXPECT_FALSE(host.get("awardBtn_monster").isVisible()) << "no drop row, no award button";
  {
    // A drop row of records for other jobs only still shows the button (its list is empty).
    const Value drops = ConfigManager::getConfig("DropShowData");
    ASSERT_TRUE(drops.isTable());
    Value otherJob = Value::array();
    otherJob.push(Value::table({{"id", kElite}, {"drop_show_prof", 99}, {"drop_show_item", Value::array()}}));
    // The Value refers to the loaded table itself, so setting a row here changes what the HUD
    // reads. The row is removed again below so that the elite is back without one.
    drops.set(core::Key(kElite), otherJob);
    // Showing the same target again redraws nothing, so the target is cleared first to make the
    // head decide about the button anew.
    target(0);
    target(900002);
    EXPECT_TRUE(host.get("awardBtn_monster").isVisible()) << "a row of other jobs' records";
    drops.set(core::Key(kElite), Value());
    target(0);
    target(900002);
    EXPECT_FALSE(host.get("awardBtn_monster").isVisible());
  }
  // An ordinary monster does not leave the previous target's head standing: the elite's is closed
  // as well.
  target(900001);
  EXPECT_FALSE(monsterHead()->showState()) << "an ordinary monster closes both heads";
  EXPECT_FALSE(otherHead()->showState());
  target(900003);
  EXPECT_TRUE(monsterHead()->showState());
  EXPECT_TRUE(host.get("awardBtn_monster").isVisible());
  target(800001);
  EXPECT_TRUE(otherHead()->showState());
  EXPECT_FALSE(monsterHead()->showState());
  target(900003);
  // The boss leaves the player's sight.
  model->removeEntity(900003);
  host.tick();
  EXPECT_FALSE(monsterHead()->showState());
  EXPECT_EQ(monsterHead()->getBelongVo(), 0);
}

TEST_F(HudSubViewsTest, TheBelongerLineAndTheAttackOnHimFollowThePkMode) {
  auto boss = monster(900001, kBoss, 8000, 8000);
  auto owner = player(800001, 21);
  target(900001);
  boss->setBelonger("阿丽", kMe);
  EXPECT_NE(host.get("nameRLab_monster").getText().find("(阿丽)"), std::string::npos);
  EXPECT_FALSE(host.get("grab_monster").isVisible()) << "the player owns it himself";
  boss->setBelonger("", 0);
  EXPECT_FALSE(host.get("grab_monster").isVisible());
  // Without an owner the name part stays in the text as an empty green tag, so the line keeps its
  // form.
  EXPECT_NE(host.get("nameRLab_monster").getText().find("color='#00ff00'></font>"), std::string::npos);
  // The angle brackets would be read as a tag by the rich text if the name went in raw.
  boss->setBelonger("路人<甲>", 800001);
  EXPECT_TRUE(host.get("grab_monster").isVisible());
  EXPECT_EQ(host.get("nameRLab_monster").getText().find("<甲>"), std::string::npos) << "a name's markup is escaped";
  // The list has no owner of its own for this: its source asks the monster head, so the answer
  // changes with the head's target.
  EXPECT_EQ(hud->pkList().sources.monsterHeadOwner(), 800001) << "the PK list counts him";

  struct Case {
    int mode;
    bool teamMate;
    bool attacks;
  };
  // Peace never attacks an owner who did nothing; team mode spares a mate and attacks a stranger;
  // good-and-evil needs a crime status, which this player lacks; the free mode attacks even a
  // mate.
  const Case cases[] = {
      {PK::PKSAFE_PEACE, false, false},
      {PK::PKSAFE_TEAM, true, false},
      {PK::PKSAFE_TEAM, false, true},
      {PK::PKSAFE_GOOD_EVIL, false, false},  // in view without a crime status
      {PK::PKSAFE_FREE, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    game::MainPlayData::instance().pkMode = c.mode;
    HudController::services().isTeamMember = [mate = c.teamMate](int64_t id) { return mate && id == 800001; };
    // An attack leaves a changed target and AI state behind, so each round starts without tips,
    // with the AI at rest and with the boss as target again.
    game::TipController::instance().clear();
    game::AIController::setAIState(game::AI_STATA_NONE);
    game::SceneController::instance()->setMainPlayerTargetId(900001);
    ASSERT_TRUE(host.click("grab_monster"));
    host.tick();
    // Exactly one of two things follows a click: the tip that asks for another PK mode, or the
    // automatic attack on the owner, who then also becomes the target.
    EXPECT_EQ(hasTip("请切换pk模式"), !c.attacks);
    EXPECT_EQ(game::AIController::aiState(), c.attacks ? game::AI_STATA_KILLLTARGET : game::AI_STATA_NONE);
    if (c.attacks) {
      EXPECT_EQ(game::AIController::aiData().get("targetId").asInt(), 800001);
      EXPECT_EQ(game::SceneController::instance()->getMainPlayerTargetId(), 800001);
    }
  }
}

TEST_F(HudSubViewsTest, TheOtherPlayerHeadFollowsItsPlayerEveryFrameUntilHeLeaves) {
  struct Look {
    int64_t look;
    const char* picture;
  };
  // The look number is padded to two digits in the picture's name, so 5 becomes 05. The ids made
  // here, 800021 and 800005, are used again further down.
  for (const Look l : {Look{21, "head_a21.png"}, Look{5, "head_a05.png"}}) {
    auto p = player(800000 + l.look, l.look);
    target(p->getId());
    EXPECT_EQ(host.get("playerHead_view/icon").getPicture(), l.picture);
  }
  auto p = model->getPlayer(800021);
  target(800021);
  // Plain field writes with no setHp, so nothing announces them. That the label is right after a
  // tick shows that this head reads its player each frame, unlike the monster head, which follows
  // setHp at once.
  p->maxHp = 500;
  p->hp = 900;  // above the maximum: capped
  host.tick();
  EXPECT_EQ(host.get("value_hp_player").getText(), "500/500");
  EXPECT_DOUBLE_EQ(bar("playerHead_view/hpBar"), 500);
  EXPECT_EQ(host.get("name_player").getText(), "路人甲");
  p->hp = 120;
  host.tick();
  EXPECT_EQ(host.get("value_hp_player").getText(), "120/500") << "redrawn every frame";
  // A tap on the portrait asks for the player menu, except on a map that hides players.
  ASSERT_TRUE(host.click("iconBg_playerHead"));
  EXPECT_EQ(game::TipController::instance().menuPlayer(), 800021);
  // On map 206 the tap on 800005 must ask for no menu; the id kept from the earlier tap, 800021,
  // shows that no new request was made.
  game::MainPlayData::instance().mapId = 206;
  target(800005);
  ASSERT_TRUE(host.click("iconBg_playerHead"));
  EXPECT_EQ(game::TipController::instance().menuPlayer(), 800021);
  game::MainPlayData::instance().mapId = 101;
  target(800021);
  // The town map is back and 800021 is the target again, so his leaving must close the head and
  // clear the target, not merely hide a head of somebody else.
  model->removeEntity(800021);
  host.tick();
  EXPECT_FALSE(otherHead()->showState());
  EXPECT_EQ(game::SceneController::instance()->getMainPlayerTargetId(), 0);
}

TEST_F(HudSubViewsTest, TheMapMenuHidesAHeadWithoutForgettingItsTarget) {
  monster(900001, kBoss, 8000, 8000);
  target(900001);
  hud->openMapMenu(true);
  EXPECT_FALSE(monsterHead()->showState());
  // Hiding for the map menu is not closing: the id is kept in the scene controller, and so the
  // same boss can come back when the menu closes.
  EXPECT_EQ(game::SceneController::instance()->getMainPlayerTargetId(), 900001);
  hud->openMapMenu(false);
  EXPECT_TRUE(monsterHead()->showState());
  EXPECT_EQ(monsterHead()->shownId(), 900001);
}

TEST_F(HudSubViewsTest, TheOwnHeadCelebratesVipRisesAndLargeGainsOnly) {
  auto& me = game::MainPlayData::instance();
  game::HudHeadView* head = ownHead();
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(host.get("nameRLab_player").getText(), "阿丽");
  EXPECT_EQ(host.get("level_my").getText(), "61");
  // The steps are the first value 0, a rise to 1, a rise to 2 and a repeat of 2. Becoming VIP 1
  // plays nothing, and a repeated value is not a rise.
  for (int64_t vip : {0, 1, 2, 2}) head->updateVip(vip);
  EXPECT_EQ(effects("effect", 99889), 1u) << "only 1 -> 2 plays";
  EXPECT_EQ(host.get("vip_my").getText(), "2");

  struct Gain {
    const char* field;
    double before, after;
    int64_t awardType;
    double shown;  // 0: no animation
    const char* label;
    const char* widget;
  };
  // Money celebrates only a gain above one million: exactly 1000000 plays nothing, 1000001 does.
  // Gold celebrates any gain, even of 1. Losses play nothing for either, and the labels change in
  // each case, shortened to 万 or 亿 with one decimal.
  const Gain gains[] = {
      {"money", 0, 1000000, 1, 0, "100.0万", "have_yb"},
      {"money", 1000000, 2000001, 1, 1000001, "200.0万", "have_yb"},
      {"money", 2000001, 999999, 1, 0, "999999", "have_yb"},
      {"gold", 0, 1, 0, 1, "1", "have_diamond"},
      {"gold", 1, 150000000, 0, 149999999, "1.5亿", "have_diamond"},
      {"gold", 150000000, 0, 0, 0, "0", "have_diamond"},
  };
  for (const Gain& g : gains) {
    SCOPED_TRACE(std::string(g.field) + " " + std::to_string(g.after));
    // The earlier amount is shown first so that the head measures the gain from it. The tips are
    // cleared after that step, since it may itself count as a gain.
    me.setAttr(g.field, Value(g.before));
    if (std::string(g.field) == "money") head->updateMoney(); else head->updateGold();
    game::TipController::instance().clear();
    me.setAttr(g.field, Value(g.after));
    if (std::string(g.field) == "money") head->updateMoney(); else head->updateGold();
    size_t n = 0;
    // An award counts only if both its type and its number fit, the type being carried in the
    // tip's text.
    for (const auto& e : game::TipController::instance().shown())
      if (e.kind == game::TipKind::Award && e.text == std::to_string(g.awardType) && e.number == g.shown) ++n;
    EXPECT_EQ(n, g.shown > 0 ? 1u : 0u);
    EXPECT_EQ(host.get(g.widget).getText(), g.label);
  }
  // A new name shows at once.
  me.playerName = Value("新名字");
  core::EventBus::instance().dispatchEvent(core::Event::MainPlayerNameChange);
  EXPECT_EQ(host.get("nameRLab_player").getText(), "新名字");
}

// The own head's status icons: a status shows at once, and a burst of
// removals is read once, 0.1 s after the last.
TEST_F(HudSubViewsTest, TheOwnHeadListsStatusesAndReadsABurstOfRemovalsOnce) {
  game::HudHeadView* head = ownHead();
  ASSERT_NE(head, nullptr);
  auto me = model->getMainPlayer();
  ASSERT_NE(me, nullptr);
  const int64_t now = game::GameData::instance().getServerMillisecond();
  model->status_info(Value::table({{"role_id", kMe}, {"status_id", 1}, {"owner_id", kMe}, {"timeout", now + 600000}}));
  EXPECT_EQ(head->statusInfo(), std::vector<int64_t>{1}) << "an added status shows at once";
  // One more held without a word to the head: it shows only when the list is read again.
  me->setStatusInfo(Value::table({{"role_id", kMe}, {"status_id", 2}, {"owner_id", kMe}, {"timeout", now + 600000}}));
  // The event carries the status object itself, wrapped as a Referent. Status 1 is never really
  // taken from the player, so the event serves just to start the wait, and the final list holds 1
  // as well as 2.
  auto removal = Value(std::static_pointer_cast<core::Referent>(me->getStatusInfo(1)));
  core::EventBus::instance().dispatchEvent(core::Event::RemoveStatus, removal);
  host.advance(0.05);
  core::EventBus::instance().dispatchEvent(core::Event::RemoveStatus, removal);
  // 0.13 s after the first removal but 0.08 s after the second. A wait counted from the first
  // would have read the list by now and shown two statuses; at 0.12 s after the second it has been
  // read.
  host.advance(0.08);
  EXPECT_EQ(head->statusInfo().size(), 1u) << "the second removal restarted the wait";
  host.advance(0.04);
  EXPECT_EQ(head->statusInfo(), (std::vector<int64_t>{1, 2}));

  // The icons show the status rows' pictures.
  host.tick();
  auto* list = dynamic_cast<qv::ListView*>(&host.get("statuList"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getItemCount(), 2);
  ASSERT_NE(list->getVisitItem(0), nullptr);
  EXPECT_EQ(list->getVisitItem(0)->getPicture(), "status_1.png");
}

TEST_F(HudSubViewsTest, ThePkButtonKeepsNewPlayersOutAndShowsTheServersMode) {
  auto& me = game::MainPlayData::instance();
  // The protection includes PK_LEVEL itself; the panel opens from one level higher.
  me.setAttr("level", Value(GameConsts::PK_LEVEL));
  // The enlarged tap zone lies over the button and does what it does.
  ASSERT_TRUE(host.click("pkBtn_extra"));
  host.tick();
  EXPECT_TRUE(hasTip("新手保护期间不能改变模式"));
  EXPECT_FALSE(core::UI::instance().isOpened("HudPkModel"));
  me.setAttr("level", Value(GameConsts::PK_LEVEL + 1));
  ASSERT_TRUE(host.click("pkBtn_extra"));
  host.tick();
  ASSERT_TRUE(core::UI::instance().isOpened("HudPkModel"));
  EXPECT_FALSE(host.get("mode6").isVisible()) << "the camp mode is for cross servers";
  EXPECT_FLOAT_EQ(host.get("img1").getHeight(), 190);
  // The panel settles its rows as it opens, so it is closed and given a tick before being shown
  // again under another server id.
  core::UI::instance().close("HudPkModel");
  host.tick(0.1);
  // A net server id of 10001 makes this a cross server. The camp row then shows and the panel's
  // background grows by 45, from 190 to 235. The id is set back to 0 below, as it lives in a
  // singleton.
  game::GameData::instance().netServerId = 10001;
  hud->showPkView();
  host.tick();
  EXPECT_TRUE(host.get("mode6").isVisible());
  EXPECT_FLOAT_EQ(host.get("img1").getHeight(), 235);
  game::GameData::instance().netServerId = 0;
  // The head's button names the mode the server set, as the panel's buttons word them.
  const struct {
    int mode;
    const char* picture;
  } pictures[] = {{PK::PKSAFE_PEACE, "pk_heping.png"}, {PK::PKSAFE_FREE, "pk_quanti.png"},
                  {PK::PKSAFE_GOOD_EVIL, "pk_shane.png"}, {PK::PKSAFE_TEAM, "pk_duiwu.png"},
                  {PK::PKSAFE_GUILD, "pk_banghui.png"}, {PK::PKSAFE_CAMP, "pk_zhenying.png"}};
  for (const auto& c : pictures) {
    SCOPED_TRACE(c.picture);
    // The event alone changes the button: MainPlayData is not touched here, so the picture follows
    // the mode the event carries.
    core::EventBus::instance().dispatchEvent(core::Event::PK_MODEL_CHANGE, Value(c.mode));
    EXPECT_EQ(host.get("pkBtn").getPicture(), c.picture);
  }
}

TEST_F(HudSubViewsTest, HeadsStandOnTheScreenAtTheDesignSizeAndOnATallPhone) {
  monster(900001, kBoss, 8000, 8000);
  for (auto size : {engine::Size(1280, 720), engine::Size(1560, 720)}) {
    SCOPED_TRACE(size.width);
    core::UI::instance().close("HudMainNew");
    host.tick(0.1);
    qv::WidgetManager::getSingleton().setScreenSize(size);
    // dtor() is an ordinary reset method, not a destructor, and both objects go on being used. The
    // old screen is closed and the size changed before the entry event builds it again, because
    // the layout is worked out for the size it is built at.
    hud->model().dtor();
    hud->dtor();
    core::EventBus::instance().dispatchEvent(core::Event::EnterGameEndUI, Value::table({{"isRelogin", false}}));
    host.tick();
    // The new screen starts without a target, so the boss is chosen again to bring up the monster
    // head whose widgets are measured.
    target(900001);
    std::ostringstream tree;
    for (const char* name : {"head_view", "monsterHead", "chat_view", "hpBar1", "nameRLab_monster", "pkBtn", "tipsList"}) {
      const engine::Rect r = host.get(name).getWorldRect();
      tree << name << " " << r.origin.x << "," << r.origin.y << " " << r.size.width << "x" << r.size.height << "\n";
      // Half a pixel of tolerance on each side takes in the rounding of the layout's float
      // positions.
      EXPECT_GE(r.origin.x, -0.5f) << name;
      EXPECT_LE(r.getMaxX(), size.width + 0.5f) << name;
      EXPECT_LE(r.getMaxY(), size.height + 0.5f) << name;
    }
    std::cout << "[" << size.width << "x" << size.height << "]\n" << tree.str();
  }
  // The widget manager is shared by later tests, which expect the design size.
  qv::WidgetManager::getSingleton().setScreenSize(engine::Size(1280, 720));
}

// ------------------------------------------------------------ chat strip

TEST_F(HudSubViewsTest, ABurstOfChatLinesShowsAsTheLastThreeOnePerTick) {
  auto* list = dynamic_cast<qv::ListView*>(&host.get("texttList_chat"));
  ASSERT_NE(list, nullptr);
  // All five lines are queued before any line tick, so how many show depends on the ticks that
  // follow and not on the dispatches.
  for (int i = 1; i <= 5; ++i)
    core::EventBus::instance().dispatchEvent(core::Event::AddChatInfo,
                                             Value::array({Value("第" + std::to_string(i) + "行"), Value("w"), Value(1)}));
  // Each line tick ends as a frame does, with the autorelease pool drained, so
  // the strip's list is a line's only owner, as in the running client.
  auto& tm = core::TimerManager::instance();
  auto lineTick = [&tm] {
    // The step is just long enough for the strip's line timer to fire, so each call takes one line
    // from the queue.
    tm.update(0.031);
    engine::AutoreleasePool::instance().drain();
  };
  engine::AutoreleasePool::instance().drain();
  lineTick();
  EXPECT_EQ(list->getItems().size(), 1u) << "one line per tick";
  // With the tick above this makes five, enough to empty the queue. The strip holds three lines,
  // so the first two have been pushed out by the fourth and fifth.
  for (int i = 0; i < 4; ++i) lineTick();
  std::vector<std::string> lines;
  for (qv::Widget* line : list->getItems()) lines.push_back(line->getText());
  EXPECT_EQ(lines, (std::vector<std::string>{"第3行", "第4行", "第5行"}));
  // A voice line: the bubble shows the seconds rounded up, the words follow in the channel's colour.
  const std::string voice = std::string(game::ChatConst::YUYIN_BS) + "abc0350.ogg你好";
  core::EventBus::instance().dispatchEvent(core::Event::AddChatInfo, Value::array({Value("[世界]阿丽:"), Value(voice), Value(1)}));
  lineTick();
  qv::Widget* last = list->getItems().back();
  // The voice line pushed out 第3行 and may have been given its widget. That is why the first line
  // is checked for a left-over bubble at the end.
  ASSERT_EQ(list->getItems().size(), 3u);
  ASSERT_NE(last->getChild("len"), nullptr);
  EXPECT_EQ(last->getChild("len")->getText(), "4");
  EXPECT_EQ(last->getText(), "[世界]阿丽:           <font color = '" + game::ChatConst::ChatChannelColor().at(1) + "'>你好</font>");
  EXPECT_EQ(list->getItems().front()->getChild("len"), nullptr) << "a reused line is emptied";
}

// In the store-review mode the strip takes its queued lines and draws none.
TEST_F(HudSubViewsTest, InStoreReviewTheStripDrawsNoChatLines) {
  core::sdk::setBridge(std::make_shared<core::sdk::FakeBridge>(core::sdk::Platform::Ios));
  core::sdk::SdkUtil::g_isShenhe = Value(true);
  // The mode is checked before the test relies on it: were it off, the lines would be drawn and
  // the failure further down would be harder to read.
  ASSERT_TRUE(core::sdk::SdkUtil::isShenHe());
  auto* chat = dynamic_cast<game::HudChatView*>(hud->subView("HudChatView"));
  ASSERT_NE(chat, nullptr);
  for (int i = 0; i < 2; ++i)
    core::EventBus::instance().dispatchEvent(core::Event::AddChatInfo, Value::array({Value("审核中"), Value("w"), Value(1)}));
  // Three ticks for two lines, one more than the queue needs. An undrawn line must still leave the
  // queue, or it would grow for as long as the mode lasts.
  for (int i = 0; i < 3; ++i) core::TimerManager::instance().update(0.031);
  EXPECT_EQ(chat->queuedLines(), 0u) << "the queue is still taken one line a tick";
  EXPECT_TRUE(host.as<qv::ListView>("texttList_chat").getItems().empty());
}

TEST_F(HudSubViewsTest, TipIconsShowOncePerIdAndStatusEffectsExcludeEachOther) {
  auto* chat = dynamic_cast<game::HudChatView*>(hud->subView("HudChatView"));
  ASSERT_NE(chat, nullptr);
  auto* tipsList = dynamic_cast<qv::ListView*>(&host.get("tipsList"));
  // Asking twice for the same icon gives one, and taking it away twice does no harm; the strip's
  // own count has to agree with the list on screen.
  for (int i = 0; i < 2; ++i) hud->addMailEffect(true);
  EXPECT_EQ(tipsList->getItems().size(), 1u);
  for (int i = 0; i < 2; ++i) hud->addMailEffect(false);
  EXPECT_EQ(tipsList->getItems().size(), 0u);
  EXPECT_EQ(chat->tipsCount(), 0u);

  chat->addEffect(HudController::kEffectAutoWalk);
  // Automatic walking and fighting share one place on the strip, so adding the second takes out
  // the first without a removeEffect call.
  chat->addEffect(HudController::kEffectAutoFight);
  EXPECT_FALSE(chat->hasEffect(HudController::kEffectAutoWalk));
  EXPECT_TRUE(chat->hasEffect(HudController::kEffectAutoFight));
  // hasEffect would be true after a doubled picture as well, so the drawn children are counted
  // before and after the second add.
  const size_t drawn = host.get("effectBg_chat").getChildrenCount();
  chat->addEffect(HudController::kEffectAutoFight);
  EXPECT_EQ(host.get("effectBg_chat").getChildrenCount(), drawn) << "a second add draws nothing more";
  chat->removeEffect(HudController::kEffectAutoFight);
  chat->removeEffect(HudController::kEffectAutoFight);
  EXPECT_FALSE(chat->hasEffect(HudController::kEffectAutoFight));
}

TEST_F(HudSubViewsTest, TheGatherBarRunsForMostOfTheGatherAndEndsAtOnceWhenAsked) {
  auto& tm = core::TimerManager::instance();
  hud->showCaiJiView(10, "挖掘BOSS尸体中");
  EXPECT_TRUE(hud->isInCaiji());
  EXPECT_TRUE(host.get("caijiProBg").isVisible());
  EXPECT_EQ(host.get("value_caiji_chat").getText(), "挖掘BOSS尸体中");
  // Slow frames: the bar follows the time passed, not its timer's calls.
  for (int i = 0; i < 4; ++i) tm.update(0.475);
  EXPECT_EQ(host.get("value_caiji").getText(), "20.00%");
  EXPECT_NEAR(host.as<qv::ProgressBar>("caijiPro").getPercent(), 20, 1e-6);
  {
    // Drawn: the frame, over it the fill clipped to a fifth, over that the percentage.
    qv::RenderVisitor visitor;
    qv::RecordingRenderer frame;
    visitor.renderFrame(qv::defaultRenderRoots(), frame);
    const int back = frame.indexOf("ui/hud/gather_bar_bg.png"), fill = frame.indexOf("ui/hud/gather_bar.png");
    const int label = frame.indexOf("20.00%");
    ASSERT_GE(back, 0) << "no frame drawn";
    ASSERT_GT(fill, back) << "the fill is not drawn over the frame";
    EXPECT_GT(label, fill) << "the fill covers the percentage";
    const auto& cmds = frame.commands();
    // Guards the index below: the clip is looked for in the command directly before the fill, so
    // the fill must not be the first command of the frame.
    ASSERT_GT(fill, 0);
    ASSERT_EQ(cmds[fill - 1].kind, qv::DrawCommand::Kind::PushClip);
    EXPECT_NEAR(cmds[fill - 1].clip.size.width, host.get("caijiPro").getWidth() / 5, 1);
  }
  // A duration of 0 ends a running gather at once and empties the bar, so the next one does not
  // start from a fifth.
  hud->showCaiJiView(0);
  EXPECT_FALSE(hud->isInCaiji());
  EXPECT_FALSE(host.get("caijiProBg").isVisible());
  EXPECT_DOUBLE_EQ(host.as<qv::ProgressBar>("caijiPro").getPercent(), 0);
  // A gather that runs to its end: 9.5 s of 10.
  hud->showCaiJiView(1);
  // Nine frames of 0.101 s come to 0.909 s, short of the 0.95 s that a gather of 1 s needs; the
  // tenth makes it 1.01 s.
  for (int i = 0; i < 9; ++i) tm.update(0.101);
  EXPECT_TRUE(hud->isInCaiji());
  tm.update(0.101);
  EXPECT_FALSE(hud->isInCaiji()) << "full after 0.95 s";
  hud->showCaiJiView(1);
  tm.update(0.5);
  tm.update(0.5);
  EXPECT_FALSE(hud->isInCaiji()) << "two frames of half a second fill it too";
}

TEST_F(HudSubViewsTest, ThePkLayoutHidesTheOrbsAndChatAndTheReturnKeepsTheVoiceRowClosed) {
  const char* const hidden[] = {"blood", "yuyinBtn", "chat_view", "texttList_chat"};
  // The voice row is opened before the layout changes, because the point of the test is what
  // becomes of an open row on the way there and back.
  ASSERT_TRUE(host.click("yuyinBtn"));
  host.tick(0.2);
  EXPECT_TRUE(host.get("shijieBtn").isVisible());
  EXPECT_EQ(host.get("yuyinBtn").getPicture(), "main_voice2.png");
  // The state is kept only to be compared: the test needs the click on the orb to change it, not
  // any particular number.
  const int normal = hud->getTheViewShowState();
  ASSERT_TRUE(host.click("blood"));
  host.tick();
  EXPECT_NE(hud->getTheViewShowState(), normal);
  for (const char* name : hidden) EXPECT_FALSE(host.get(name).isVisible()) << name;
  EXPECT_FALSE(host.get("shijieBtn").isVisible());
  EXPECT_TRUE(host.get("release_blood").isVisible()) << "the way back stays";
  EXPECT_TRUE(host.get("mid_blood").isVisible()) << "the experience bar's way back shows";
  // The layout's globes, anger gauge and way back stand on pictures of their
  // own, not on the placeholder panel (drawn as dark squares).
  for (const char* name : {"hpPkNode", "mpPkNode", "angNode", "mid_blood"}) {
    const std::string picture = host.get(name).getPicture();
    EXPECT_FALSE(picture.empty()) << name;
    EXPECT_EQ(picture.find("tip_panel"), std::string::npos) << name << " shows " << picture;
  }
  ASSERT_TRUE(host.click("release_blood"));
  host.tick();
  for (const char* name : hidden) EXPECT_TRUE(host.get(name).isVisible()) << name;
  // The row was open before the switch and yet does not come back with the other widgets; its
  // button shows the closed picture again to match.
  EXPECT_FALSE(host.get("shijieBtn").isVisible());
  EXPECT_EQ(host.get("yuyinBtn").getPicture(), "main_voice.png");
  // One click is enough to open the row. Had the switch hidden the row but left its toggle open,
  // this click would only have closed it.
  ASSERT_TRUE(host.click("yuyinBtn"));
  host.tick(0.2);
  EXPECT_TRUE(host.get("shijieBtn").isVisible()) << "the next toggle opens the row";
}

TEST_F(HudSubViewsTest, TheOrbsFollowHpAndMpAndAZeroMaximumShowsEmpty) {
  auto& me = game::MainPlayData::instance();
  // The maximum is set before the current value, so the last update draws 50 of 200: a quarter of
  // the orb's height.
  me.updateDataByKey(AttributeConsts::_ROLEATTRIB_MAXHP, Value(200));
  me.updateDataByKey(AttributeConsts::_ROLEATTRIB_HP, Value(50));
  // A quarter of the ball's red half shows, from the bottom.
  EXPECT_FLOAT_EQ(host.get("hpScissor").getHeight(), host.get("bloodNode").getHeight() / 4);
  EXPECT_FLOAT_EQ(host.get("bloodNode").getHeight(), host.get("blood").getHeight());
  EXPECT_EQ(host.get("bloodNode").getPicture(), "ui/hud/orb_hp.png");
  // 500 of 200 would make the clip two and a half orbs high if it were not capped.
  me.updateDataByKey(AttributeConsts::_ROLEATTRIB_HP, Value(500));
  EXPECT_FLOAT_EQ(host.get("hpScissor").getHeight(), host.get("bloodNode").getHeight()) << "never above full";
  // A maximum of 0 must not be divided by; the orb counts as empty even though 30 mana points are
  // set.
  me.updateDataByKey(AttributeConsts::_ROLEATTRIB_MAXMP, Value(0));
  me.updateDataByKey(AttributeConsts::_ROLEATTRIB_MP, Value(30));
  EXPECT_FLOAT_EQ(host.get("mpScissor").getHeight(), 0);
}

// ------------------------------------------------------------ PK list

TEST_F(HudSubViewsTest, ThePkListShowsItsRowsMarkerAndAutoFightByHowManyMayBeFought) {
  // In the free mode the players added below may be fought, so the number of rows depends on who
  // is there and not on the mode.
  game::MainPlayData::instance().pkMode = PK::PKSAFE_FREE;
  hud->showPkListView();
  host.tick();
  auto* view = dynamic_cast<game::pkListView*>(core::UI::instance().getOpenedUI("pkListView"));
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(hud->isShowPk());
  // An empty list still shows one row, with player id 0 and a text that there is nobody to attack.
  // Rows are numbered from 1, and code that walks them must skip id 0, as the loops below do.
  ASSERT_EQ(view->rows().size(), 1u);
  EXPECT_EQ(view->rows().at(1).pid, 0);
  EXPECT_EQ(host.get("pklist").getChild("name")->getText(), "无可攻击目标");
  EXPECT_TRUE(host.get("gjBtn").isVisible());
  EXPECT_FALSE(host.get("s_moreImg").isVisible());

  // Five players are one more than the four rows that fit, which is what brings up the marker for
  // more.
  for (int i = 1; i <= 5; ++i) player(800000 + i, 21)->setHp(100);
  auto big = model->getPlayer(800001);
  big->maxHp = 100;
  // Above its maximum on purpose: the row's bar is expected to stop at 100 percent.
  big->hp = 150;
  // The scene has changed but the shown rows have not; the rebuild and the tick after it bring
  // them in line.
  hud->pkList().resetPKList();
  host.tick();
  EXPECT_FALSE(host.get("gjBtn").isVisible());
  EXPECT_TRUE(host.get("s_moreImg").isVisible());
  // The marker after an automatic scroll: shown up to 60 x (5 - 4) + 30.
  struct Scroll {
    float offset;
    bool shown;
  };
  for (const Scroll sc : {Scroll{90, true}, Scroll{91, false}}) {
    qv::EventArgs a;
    // The event's position carries the list's scroll offset here: 90 is the last offset that still
    // shows the marker, 91 is past it.
    a.position = engine::Vec2(0, sc.offset);
    view->onAutoScrollEnded(a);
    EXPECT_EQ(host.get("s_moreImg").isVisible(), sc.shown) << sc.offset;
  }
  view->updateBars();
  for (const auto& [row, r] : view->rows())
    if (r.pid == 800001) { EXPECT_DOUBLE_EQ(dynamic_cast<qv::ProgressBar*>(r.node->getChild("hp"))->getPercent(), 100); }

  // Peace: a row's player who did not attack answers with the tip.
  game::MainPlayData::instance().pkMode = PK::PKSAFE_PEACE;
  view->attackRow(1);
  EXPECT_TRUE(hasTip("请切换pk模式"));
  EXPECT_EQ(game::AIController::aiState(), game::AI_STATA_NONE);
  game::MainPlayData::instance().pkMode = PK::PKSAFE_FREE;
  // Remembered before the attack as the expected target, because rows are numbered by place and
  // not by player.
  const int64_t first = view->rows().at(1).pid;
  view->attackRow(1);
  EXPECT_EQ(game::AIController::aiState(), game::AI_STATA_KILLLTARGET);
  EXPECT_EQ(game::SceneController::instance()->getMainPlayerTargetId(), first);

  // Map 981 hides every name.
  game::MainPlayData::instance().mapId = 981;
  // The new map id alone redraws nothing; the rebuild writes the rows again, now with one common
  // name in place of each player's own.
  hud->pkList().resetPKList();
  host.tick();
  for (const auto& [row, r] : view->rows())
    if (r.pid != 0) { EXPECT_EQ(r.node->getChild("name")->getText(), "勇士"); }
  game::MainPlayData::instance().mapId = 101;
  core::UI::instance().close("pkListView");
  // The controller's flag follows the closed window only after this tick.
  host.tick(0.1);
  EXPECT_FALSE(hud->isShowPk());
}

}  // namespace
