// The main screen's fight corner headless, with a recording world: the
// joystick's dead zone, knob, directions and step pacing through real
// touches and its rising feed; the skill bar's slots, cooldown masks, taps,
// attack button and auto-fight toggle; the experience bar's text, fill,
// flights, globes and combo button.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <set>

#include "app/GameMode.h"
#include "core/UI.h"
#include "config/AttributeConsts.h"
#include "core/UIUtil.h"
#include "core/base/EventBus.h"
#include "core/managers/TimerManager.h"
#include "platform/engine/Ref.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/CarAI/CarAIController.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/HudHooks.h"
#include "qvgame/hud/view/HudExpView.h"
#include "platform/qv/DrawList.h"
#include "qvgame/hud/view/HudJoystickView.h"
#include "qvgame/hud/view/HudSkillView.h"
#include "qvgame/hud/view/HudWorld.h"
#include "qvgame/global/model/constData/LegendSkillConst.h"
#include "qvgame/skill/constData/SkillConsts.h"
#include "qvgame/skill/model/SkillVo.h"
#include "support/HeadlessHost.h"

namespace {

using core::Value;
namespace SC = game::SkillConsts;
using game::HudJoystickView;
using game::HudSkillView;

// A world that records what the HUD asks of it.
class RecordingWorld : public game::HudWorld {
 public:
  bool inScene() const override { return true; }
  bool isMoving() const override { return moving; }
  bool isAttacking() const override { return attacking; }
  bool isReady() const override { return false; }
  void idle() override { ++idles; }
  void forceIdle() override {}
  void stopPathNoIdle() override { ++pathStops; }
  void rockerMove(int dir) override { steps.push_back(dir); }
  void clearMove() override { ++clears; }
  // Keeps the command without running it; a test calls the stored function itself to see what the
  // delayed cast would do.
  void addMainCommand(std::function<void()> f, double seconds) override { queued.push_back({std::move(f), seconds}); }
  int64_t targetId() const override { return target; }
  void setTarget(int64_t id) override { target = id; }
  // An id exists once it is in any of the three sets, so a test that makes an actor attackable,
  // dead or a player need not register it elsewhere.
  bool actorExists(int64_t id) const override { return attackable.count(id) || dead.count(id) || players.count(id); }
  bool actorDead(int64_t id) const override { return dead.count(id) != 0; }
  bool actorShown(int64_t id) const override { return actorExists(id); }
  bool actorIsPlayerLike(int64_t id) const override { return players.count(id) != 0; }
  bool actorIsPlayer(int64_t id) const override { return players.count(id) != 0; }
  bool canAttack(int64_t id) const override { return attackable.count(id) != 0; }
  // The nearest targets are set by hand and are independent of the sets: an id placed here can be
  // attacked only if it is also in attackable.
  std::optional<int64_t> nearestAttTarget() const override { return nearest; }
  std::optional<int64_t> nearestPlayerTarget() const override { return nearestPlayer; }
  std::optional<int64_t> nearestMonster(bool) const override { return nearest; }
  std::optional<int64_t> randAttPlayer(bool) const override { return nearestPlayer; }
  std::optional<int64_t> randAttMonster(bool) const override { return nearest; }
  double sceneScale() const override { return 1; }
  void skillAttack(int64_t skillId, int64_t targetId) override { casts.push_back({skillId, targetId}); }
  void comboAttack(int64_t skillId, int64_t targetId) override { combos.push_back({skillId, targetId}); }
  // The map keeps ownership and the caller gets a plain pointer. Null stands for a skill the
  // player has not learned.
  game::SkillVo* skill(int64_t id) const override {
    auto it = skills.find(id);
    return it == skills.end() ? nullptr : it->second.get();
  }
  bool skillSwitchOn(int64_t) const override { return true; }
  void setAIState(int state, const Value& data) override { ai.push_back({state, data}); }
  void setNextSkillId(int64_t id) override { nextSkill = id; }
  // Automatic play counts as off before the first request and whenever the latest recorded request
  // is the none state. Clearing the list in a test therefore also turns it off.
  bool aiOff() const override { return ai.empty() || ai.back().first == game::AI_STATA_NONE; }
  int64_t itemCount(int64_t item) const override {
    auto it = bag.find(item);
    return it == bag.end() ? 0 : it->second;
  }
  void useItem(int64_t item) override { used.push_back(item); }
  bool hasTeam() const override { return false; }
  bool inGuild() const override { return false; }
  void tip(const std::string& text) override { tips.push_back(text); }
  void openSkillShortcutPage() override { ++shortcutPages; }
  void openView(const std::string&) override {}
  void showSelectArea(int kind) override { areas.push_back(kind); }

  // Adds a level 1 skill with its mana cost and its cooldown in milliseconds. Learning the same id
  // again replaces the object, so references and pointers to the earlier one become invalid.
  game::SkillVo& learn(int64_t id, int64_t useMp = 0, int64_t cdMs = 0) {
    auto vo = std::make_unique<game::SkillVo>(id);
    vo->_level = 1;
    vo->_configData = Value::table({{"use_mp", Value(useMp)}});
    vo->configCd = cdMs;
    return *(skills[id] = std::move(vo));
  }

  bool moving = false, attacking = false;
  int idles = 0, pathStops = 0, clears = 0, shortcutPages = 0;
  std::vector<int> steps;
  std::vector<std::pair<std::function<void()>, double>> queued;
  int64_t target = 0, nextSkill = 0;
  std::optional<int64_t> nearest, nearestPlayer;
  std::set<int64_t> attackable, dead, players;
  std::vector<std::pair<int64_t, int64_t>> casts, combos;
  std::map<int64_t, std::unique_ptr<game::SkillVo>> skills;
  std::vector<std::pair<int, Value>> ai;
  std::map<int64_t, int64_t> bag;
  std::vector<int64_t> used;
  std::vector<std::string> tips;
  std::vector<int> areas;
};

// Builds the HUD through its real controller and entry event, with only the world replaced, so the
// tests reach the views the way the game does.
class HudBarsTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
    world = std::make_shared<RecordingWorld>();
    // Installed before the HUD's controller is created and its views open, so nothing they ask
    // during setup goes to another world.
    game::HudWorld::install(world);
    game = core::create<GameMode>();
    game->init();
    game->initController(game::ModuleId::Hud);
    hud = game::HudController::instance();
    auto& player = game::MainPlayData::instance();
    // The attribute names are registered first, then the starting values the tests count on: level
    // 30 is below the profession slot's 65, anger 0 is below the combo's cost, and mana 50 lies
    // between the costs of the cheap and the dear skill.
    player.setAttributeList({AttributeConsts::ATTR_DATA_LIST.begin(), AttributeConsts::ATTR_DATA_LIST.end()});
    player.setAttr("level", Value(30));
    player.setAttr("exp", Value(0));
    player.setAttr("anger", Value(0));
    player.setAttr("mp", Value(50));
    player.shortCuts.clear();
    // This event makes the HUD open its views; the tick after it lets them be built before they
    // are looked up.
    core::EventBus::instance().dispatchEvent(core::Event::EnterGameEndUI, Value::table({{"isRelogin", false}}));
    host.tick();
    skillBar = dynamic_cast<HudSkillView*>(hud->subView("HudSkillView"));
    joystick = dynamic_cast<HudJoystickView*>(hud->subView("HudJoystickView"));
    // A missing view stops the setup here, before a test can use the null pointer.
    ASSERT_NE(skillBar, nullptr);
    ASSERT_NE(joystick, nullptr);
  }
  // The installed world and the shortcuts outlive the fixture, so both are cleared to keep one
  // test's slots and recordings out of the next.
  void TearDown() override {
    game::HudWorld::install(nullptr);
    game::MainPlayData::instance().shortCuts.clear();
    engine::AutoreleasePool::instance().drain();
  }
  // Stores the entry before sending the event, so a listener that reads the player's data and one
  // that reads the event's values see the same slot.
  void slot(int index, int64_t type, int64_t value) {
    game::MainPlayData::instance().shortCuts[index] = {type, value};
    core::EventBus::instance().dispatchEvent(
        core::Event::ShortCutsInfo, Value::table({{"index", Value(index)}, {"type", Value(type)}, {"value", Value(value)}}));
  }
  // Sends the event a cast would be answered with, the time in milliseconds, without casting
  // anything.
  void cooldown(int64_t skill, int64_t ms) {
    core::EventBus::instance().dispatchEvent(core::Event::MainPlayerSkillCd,
                                             Value::table({{"id", Value(skill)}, {"time", Value(ms)}}));
  }
  engine::Vec2 centreOf(const std::string& path) { return host.get(path).getWorldCenter(); }

  std::shared_ptr<RecordingWorld> world;
  std::shared_ptr<GameMode> game;
  // These three are borrowed pointers, looked up again for each test; the game object and the UI
  // keep the objects themselves.
  game::HudController* hud = nullptr;
  HudSkillView* skillBar = nullptr;
  HudJoystickView* joystick = nullptr;
};

// The three views' own widgets stand inside the screen at the design size
// and on a tall phone, the fight controls at the right edge.
TEST_F(HudBarsTest, TheViewsStandOnScreenAtTheDesignSizeAndOnATallPhone) {
  const char* const widgets[] = {"active_area", "bg",        "shiftBtnIcon", "skillNode_1", "skillNode_4",
                                 "skillNode_6", "guajiBtn",  "quick_use_base", "expBar",    "expValue_exp",
                                 "hpScissorPK", "mpScissorPK", "LjBtn"};
  for (const float width : {1280.f, 1560.f}) {
    SCOPED_TRACE(width);
    // The views are laid out anew for each width: close the old screen, change the size, clear the
    // login state, then enter again. Without the reset the second width could be judged on the
    // first one's widgets.
    core::UI::instance().close("HudMainNew");
    host.tick();
    qv::WidgetManager::getSingleton().setScreenSize(engine::Size(width, 720));
    hud->model().dtor();  // a new login
    hud->dtor();
    core::EventBus::instance().dispatchEvent(core::Event::EnterGameEndUI, Value::table({{"isRelogin", false}}));
    host.tick();
    for (const char* name : widgets) {
      SCOPED_TRACE(name);
      // World rectangles are used because the widgets sit at different depths. The half point of
      // slack absorbs rounding at the edges.
      const engine::Rect r = host.get(name).getWorldRect();
      EXPECT_GE(r.origin.x, -0.5f);
      EXPECT_LE(r.origin.x + r.size.width, width + 0.5f);
      EXPECT_GE(r.origin.y, -0.5f);
      EXPECT_LE(r.origin.y + r.size.height, 720.5f);
    }
    // The button's right edge keeps a margin of 20 at either width, so on the 1560 screen it has
    // to stand near 1540 instead of staying at 1260.
    EXPECT_NEAR(width - host.get("shiftBtnIcon").getWorldRect().getMaxX(), 1280 - 1260, 1);
  }
  // The widget manager is shared, so the design size is put back for the tests that follow.
  qv::WidgetManager::getSingleton().setScreenSize(engine::Size(1280, 720));
}

// The bar's two globes belong to the PK layout: in the normal one they would
// lie over the chat's ball and strip.
TEST_F(HudBarsTest, TheBarsGlobesShowOnlyInThePkLayout) {
  ASSERT_EQ(hud->model().getTheViewShowState(), game::HudDefine::NORMAL_VIEW_SHOW_TYPE);
  for (const char* globe : {"hpScissorPK", "mpScissorPK"}) EXPECT_FALSE(host.get(globe).isVisible()) << globe;
  // The call takes no argument and flips between the two layouts; the second call below must
  // therefore hide the globes again.
  hud->setTheViewShowState();
  ASSERT_EQ(hud->model().getTheViewShowState(), game::HudDefine::PK_VIEW_SHOW_TYPE);
  for (const char* globe : {"hpScissorPK", "mpScissorPK"}) EXPECT_TRUE(host.get(globe).isVisible()) << globe;
  hud->setTheViewShowState();
  for (const char* globe : {"hpScissorPK", "mpScissorPK"}) EXPECT_FALSE(host.get(globe).isVisible()) << globe;
}

// --- the joystick ---

TEST(HudJoystickDirection, EightWaysClockwiseFromStraightDown) {
  struct Case {
    float x, y;
    int dir;
  };
  const double r = 100, below30 = 30 * std::numbers::pi / 180;
  // Offsets have y pointing up, and each direction covers 45 degrees. Measured clockwise from the
  // right, direction 0 is centred on 90 and reaches from 67.5 to 112.5, so 67.4 still gives 7 and
  // 67.6 gives 0. The offset at 30 degrees lies between 22.5 and 67.5 and also gives 7.
  const Case cases[] = {
      {100, 0, 6}, {0, 100, 4}, {-100, 0, 2}, {0, -100, 0},
      {float(r * std::cos(below30)), float(-r * std::sin(below30)), 7},
      {-70, -70, 1}, {-70, 70, 3}, {70, 70, 5},
      // Either side of the edges at 67.5 and 112.5 degrees clockwise.
      {float(std::cos(-67.4 * std::numbers::pi / 180)), float(std::sin(-67.4 * std::numbers::pi / 180)), 7},
      {float(std::cos(-67.6 * std::numbers::pi / 180)), float(std::sin(-67.6 * std::numbers::pi / 180)), 0},
      {float(std::cos(-112.4 * std::numbers::pi / 180)), float(std::sin(-112.4 * std::numbers::pi / 180)), 0},
      {float(std::cos(-112.6 * std::numbers::pi / 180)), float(std::sin(-112.6 * std::numbers::pi / 180)), 1},
  };
  for (const Case& c : cases) EXPECT_EQ(HudJoystickView::directionOf(engine::Vec2(c.x, c.y)), c.dir) << c.x << "," << c.y;
}

TEST_F(HudBarsTest, TheJoystickWalksPastItsDeadZoneOneStepPerEndedStep) {
  const engine::Vec2 start = centreOf("active_area");
  // 29 points start nothing: automatic play and the toggle are untouched.
  host.touchBeginAt(start);
  // The touch is owned from the moment it lands, although the walk has not begun; the two states
  // are separate.
  EXPECT_TRUE(joystick->owned());
  host.touchMoveBy(29, 0);
  host.run(3);
  EXPECT_FALSE(joystick->walking());
  EXPECT_TRUE(world->ai.empty());
  EXPECT_TRUE(world->steps.empty());
  // 200 points to the right: the knob stops at 75, automatic play stops, steps go right.
  host.touchMoveBy(171, 0);
  // The moves add up: 29 + 171 = 200, far past the dead zone, while the knob's offset is held to
  // its radius of 75.
  EXPECT_TRUE(joystick->walking());
  EXPECT_NEAR(joystick->knobOffset().x, 75, 0.01);
  EXPECT_NEAR(joystick->knobOffset().y, 0, 0.01);
  ASSERT_EQ(world->ai.size(), 1u);
  EXPECT_EQ(world->ai[0].first, game::AI_STATA_NONE);
  EXPECT_EQ(world->clears, 1);
  host.tick();
  EXPECT_EQ(world->steps, std::vector<int>{6});
  // While a step is under way nothing more is asked.
  world->moving = true;
  // Five frames with the step still running must not add a step. One more is requested only in the
  // frame after moving turns false.
  host.run(5);
  EXPECT_EQ(world->steps.size(), 1u);
  world->moving = false;
  host.tick();
  EXPECT_EQ(world->steps.size(), 2u);
  // Back inside the dead zone the walk goes on in the small offset's direction (up).
  host.touchMoveBy(-200, 10);
  // The offset is now 200 - 200 = 0 across and 10 up. That is less than the 29 which started
  // nothing before, so the dead zone guards only the start of a walk.
  host.tick();
  EXPECT_EQ(world->steps.back(), 4);
  // Lifting ends the walk and idles the player; a second release changes nothing.
  host.touchEnd();
  EXPECT_FALSE(joystick->owned());
  EXPECT_EQ(joystick->knobOffset(), engine::Vec2(0, 0));
  const int idles = world->idles;
  host.run(3);
  // Three steps in all, two to the right and one up; the frames after the lift added none.
  EXPECT_EQ(world->steps.size(), 3u);
  EXPECT_GE(idles, 1);
}

TEST_F(HudBarsTest, TheFeedEntersOneLineEachSpellAndKeepsSeventeen) {
  // Twenty lines are queued at once, more than the seventeen the feed shows, so the later ticks
  // also reach the recycling.
  for (int i = 0; i < 20; ++i) joystick->addTips("line" + std::to_string(i));
  // Just over the 0.05 s between two lines. The next two ticks make 0.02 + 0.031 = 0.051, so the
  // second line enters only with the latter.
  host.tick(0.051);
  ASSERT_EQ(joystick->lines().size(), 1u);
  host.tick(0.02);
  EXPECT_EQ(joystick->lines().size(), 1u) << "the insertion clock restarted and has not passed 0.05 s";
  host.tick(0.031);
  EXPECT_EQ(joystick->lines().size(), 2u);
  for (int i = 3; i <= 17; ++i) {
    host.tick(0.051);
    ASSERT_EQ(joystick->lines().size(), static_cast<size_t>(i));
  }
  // Every line rose: the oldest stands highest.
  EXPECT_GT(joystick->lines().back().label->getPositionY(), joystick->lines().front().label->getPositionY());
  EXPECT_EQ(joystick->lines().front().label->getText(), "line16");
  // Remembered before the next line enters, because the list is reordered then and the comparison
  // needs the label that was oldest.
  const qv::Widget* seventeenth = joystick->lines().back().label;
  host.tick(0.051);
  EXPECT_EQ(joystick->lines().size(), 17u) << "the 18th recycles the 17th newest";
  EXPECT_EQ(joystick->lines().front().label, seventeenth) << "the recycled label is reused";
  EXPECT_EQ(joystick->lines().front().label->getText(), "line17");
}

// --- the skill bar ---

constexpr int64_t kSkill = core::UIUtil::SKILL_BOX;
// The entry's type decides how its value is read: as a skill id above, as an item id here.
constexpr int64_t kItem = core::UIUtil::BAG_BOX;

TEST_F(HudBarsTest, CooldownMasksCountDownEverySecondFrameOnEverySlotOfTheSkill) {
  world->learn(10008, 10, 3000);
  // The same skill sits in two slots, so one cooldown event has to start both masks.
  slot(1, kSkill, 10008);
  slot(3, kSkill, 10008);
  cooldown(10008, 3000);
  for (int i : {1, 3}) {
    ASSERT_NE(skillBar->slot(i), nullptr);
    ASSERT_NE(skillBar->slot(i)->mask, nullptr);
    EXPECT_DOUBLE_EQ(skillBar->slot(i)->mask->getMaxValue(), 3000);
    EXPECT_TRUE(skillBar->slot(i)->mask->isVisible());
  }
  // One frame: nothing counted yet; the second frame takes both frames' time.
  host.tick(0.1);
  EXPECT_DOUBLE_EQ(skillBar->slot(1)->mask->getValue(), 3000);
  host.tick(0.1);
  // Two frames of 0.1 s are taken together: 3000 - 200 = 2800.
  EXPECT_NEAR(skillBar->slot(1)->mask->getValue(), 2800, 1e-3);
  // A second cooldown restarts the mask; the slot keeps one running cooldown.
  cooldown(10008, 1000);
  // The shorter cooldown replaces what was left of the first; it is neither added to it nor
  // ignored for being smaller.
  EXPECT_DOUBLE_EQ(*skillBar->slot(1)->cdMs, 1000);
  // Ten frames of 0.1 s use up the 1000 ms in five steps of about 200. The running cooldown is
  // dropped when the value runs out, one frame before the mask disappears.
  for (int i = 0; i < 10; ++i) host.tick(0.1);
  EXPECT_LE(skillBar->slot(1)->mask->getValue(), 0);
  EXPECT_FALSE(skillBar->slot(1)->cdMs.has_value());
  host.tick(0.1);
  EXPECT_FALSE(skillBar->slot(1)->mask->isVisible()) << "hidden in the frame after the value reached 0";
  EXPECT_FALSE(skillBar->slot(3)->mask->isVisible());
}

TEST_F(HudBarsTest, SlotTapsCastQueueOrRefuseByTheirEntry) {
  world->attackable = {501};
  world->nearest = 501;
  // The cooldown is stored as an end time on the timer manager's clock, so now + 5 leaves the
  // skill cooling for the whole test.
  world->learn(SC::MAGIC_NORMALATTACK)._cd = core::TimerManager::instance().getCurrentTime() + 5;
  world->learn(10008, 10)._cd = core::TimerManager::instance().getCurrentTime() + 5;
  // Costs 80 against the 50 mana given in the setup, so this skill has to be refused, while those
  // costing 10 and 20 are affordable.
  world->learn(10009, 80);
  world->learn(10012, 20);
  world->learn(10001, 0);
  world->bag[5023011] = 2;
  // One tap and all it may cause. The fields left out default to no queued skill and no opened
  // page, so each case also proves that nothing else happened.
  struct Case {
    const char* what;
    int index;
    int64_t type, value;
    std::vector<std::pair<int64_t, int64_t>> casts;
    std::vector<std::string> tips;
    int64_t next = 0;
    int pages = 0;
  };
  // The cases separate rules that meet in one tap. Skills 10008 and the normal attack are both
  // cooling, yet only the first is queued; 10012 goes to target 0 although 501 is near, and 10001
  // takes 501.
  const Case cases[] = {
      {"empty slot opens the shortcut page", 2, kSkill, 0, {}, {}, 0, 1},
      {"a cooling normal attack still attacks", 1, kSkill, SC::MAGIC_NORMALATTACK, {{SC::MAGIC_NORMALATTACK, 501}}, {}},
      {"another cooling skill is queued for automatic play", 1, kSkill, 10008, {}, {}, 10008},
      {"too little mana", 1, kSkill, 10009, {}, {"蓝不够"}},
      {"a blessing is cast at once on nobody", 1, kSkill, 10012, {{10012, 0}}, {}},
      {"a skill takes the nearest attackable target", 1, kSkill, 10001, {{10001, 501}}, {}},
      {"the team summons need a team", 6, kItem, 5023011, {}, {"没有队伍"}},
      {"a skill the list lacks does nothing", 1, kSkill, 10011, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The recordings are emptied for every case, because most cases expect an empty list and would
    // otherwise see the previous tap's cast or tip.
    world->casts.clear();
    world->tips.clear();
    world->nextSkill = 0;
    world->shortcutPages = 0;
    slot(c.index, c.type, c.value);
    skillBar->onSlotTap(c.index);
    EXPECT_EQ(world->casts, c.casts);
    EXPECT_EQ(world->tips, c.tips);
    EXPECT_EQ(world->nextSkill, c.next);
    EXPECT_EQ(world->shortcutPages, c.pages);
  }
  EXPECT_TRUE(world->used.empty()) << "the summons item was not used without a team";
  // No target anywhere: the tip and nothing cast.
  world->target = 0;
  // The current target is cleared along with the nearest one, since an earlier cast may have left
  // a target that could still be attacked.
  world->nearest.reset();
  world->tips.clear();
  world->casts.clear();
  slot(1, kSkill, 10001);
  skillBar->onSlotTap(1);
  EXPECT_TRUE(world->casts.empty());
  EXPECT_EQ(world->tips, std::vector<std::string>{"没有找到可攻击目标"});
  // While the player attacks, the cast waits as the player's command for 1.3 s.
  world->nearest = 501;
  world->attacking = true;
  skillBar->onSlotTap(1);
  ASSERT_EQ(world->queued.size(), 1u);
  EXPECT_DOUBLE_EQ(world->queued[0].second, 1.3);
  // The recording world never runs queued commands, so the test does it here. The target is then
  // the one near the player, as in a direct cast.
  world->queued[0].first();
  EXPECT_EQ(world->casts.back(), (std::pair<int64_t, int64_t>{10001, 501}));
}

TEST_F(HudBarsTest, ItemSlotsShowTheBagCountAndTheProfessionSlotWaitsForLevel65) {
  world->bag[5020001] = 3;
  slot(6, kItem, 5020001);
  const auto* s = skillBar->slot(6);
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->num, nullptr);
  EXPECT_EQ(s->num->getText(), "3");
  EXPECT_FALSE(s->icon->isGrey());
  world->bag[5020001] = 0;
  // Sent again so that the slot reads the changed count. The same slot object is updated in place,
  // which is why the pointer taken earlier still serves.
  slot(6, kItem, 5020001);
  EXPECT_EQ(s->num->getText(), "0");
  EXPECT_TRUE(s->icon->isGrey());
  // The profession slot.
  slot(game::HudDefine::PRO_SKILL_POS, kSkill, 10012);
  // The setup's level 30 hides the button although the entry itself is accepted.
  EXPECT_FALSE(skillBar->slot(game::HudDefine::PRO_SKILL_POS)->btn->isVisible());
  game::MainPlayData::instance().setAttr("level", Value(65));
  // The level was set directly, so the entry is sent again to have the slot judged at exactly 65,
  // the first level that shows it.
  slot(game::HudDefine::PRO_SKILL_POS, kSkill, 10012);
  EXPECT_TRUE(skillBar->slot(game::HudDefine::PRO_SKILL_POS)->btn->isVisible());
  // An entry for a slot without a button is ignored.
  slot(42, kSkill, 10012);
  EXPECT_EQ(skillBar->slot(42), nullptr);
}

TEST_F(HudBarsTest, TheAttackButtonTapsAndSwipesWithinASecondAndThirtyPoints) {
  world->players = {777};
  world->nearestPlayer = 777;
  world->nearest = 501;
  // Both the monster and the player can be attacked, so the outcome depends on the gesture and not
  // on a refused target.
  world->attackable = {501, 777};
  const engine::Vec2 at = centreOf("shiftBtnIcon");
  struct Case {
    const char* what;
    float dx, dy;
    double hold;
    bool tapped, swiped;
  };
  // Time and distance are tested apart. A release after 1.2 s counts as neither gesture, however
  // far the finger moved; within the second, a move of exactly 30 picks the next monster and still
  // counts as a tap.
  const Case cases[] = {
      {"a short tap", 0, 0, 0.1, true, false},
      {"held more than a second", 0, 0, 1.2, false, false},
      {"a swipe of exactly 30 is both", 30, 0, 0.1, true, true},
      {"held too long and swiped", 0, 40, 1.2, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both recordings start empty: an automatic-play request marks the tap, and the target 501
    // marks the swipe. A leftover from the case before would pass for a new result.
    world->ai.clear();
    world->target = 0;
    host.touchBeginAt(at);
    host.advance(c.hold);
    if (c.dx != 0 || c.dy != 0) host.touchMoveBy(c.dx, c.dy);
    host.touchEnd();
    host.tick();
    // A tap attacks the nearest player; a right swipe picks the next monster.
    EXPECT_EQ(!world->ai.empty(), c.tapped);
    EXPECT_EQ(world->target == 501, c.swiped);
  }
  // A swipe up with no player to pick shows the players' area and its tip.
  world->nearestPlayer.reset();
  world->tips.clear();
  host.touchBeginAt(at);
  host.touchMoveBy(0, 40);
  host.touchEnd();
  host.tick();
  // With no player to pick, the swipe shows area kind 1 and the tip stored under the same number.
  EXPECT_EQ(world->areas, std::vector<int>{1});
  ASSERT_EQ(world->tips.size(), 1u);
  EXPECT_EQ(world->tips[0], game::HudDefine::TargetTips().at(1));
  // Without any player the tap sends automatic play after monsters.
  world->nearestPlayer.reset();
  world->ai.clear();
  world->target = 0;
  host.touchBeginAt(at);
  host.touchEnd();
  ASSERT_EQ(world->ai.size(), 1u);
  EXPECT_EQ(world->ai[0].first, game::AI_STATA_KILLLMONSTER);
  // A current target that cannot be attacked refuses.
  world->target = 900;
  // Actor 900 exists as a player but is not in attackable, so the tap meets a real target that it
  // must refuse instead of looking for another.
  world->players.insert(900);
  world->tips.clear();
  host.touchBeginAt(at);
  host.touchEnd();
  EXPECT_EQ(world->tips, std::vector<std::string>{"目标无法攻击"});
}

TEST_F(HudBarsTest, TheAutoFightToggleFlipsAutomaticPlayAndFollowsItBack) {
  EXPECT_FALSE(skillBar->guaji());
  host.click("guajiBtn");
  EXPECT_TRUE(skillBar->guaji());
  ASSERT_EQ(world->ai.size(), 1u);
  EXPECT_EQ(world->ai[0].first, game::AI_STATA_KILLLMONSTER);
  EXPECT_TRUE(world->ai[0].second.get("ddgj").asBool());
  // Automatic play stopping by itself only redraws the toggle.
  hud->setGuaJiStata(0);
  EXPECT_FALSE(skillBar->guaji());
  EXPECT_EQ(world->ai.size(), 1u);
  // The call switches by the present state, so the first one starts automatic play and the same
  // call again ends it with the none state.
  hud->startGuaJi();
  EXPECT_TRUE(skillBar->guaji());
  hud->startGuaJi();
  EXPECT_EQ(world->ai.back().first, game::AI_STATA_NONE);
}

// The toggle, either way, ends the escort cart's automatic route (the cart
// then only follows); so does a drag of the joystick.
TEST_F(HudBarsTest, TheAutoFightToggleAndTheJoystickStopTheCartsRoute) {
  // The smallest world the cart's controller needs: the cart and the player stand on the same
  // point, so no catching up interferes with the route. Cells are 48 by 32, cut down to whole
  // numbers, which puts (100, 100) in cell 2, 3.
  struct CartBeside : game::CarAIWorld {
    std::optional<game::CarAICart> ownCart() const override { return game::CarAICart{88, {100, 100}, 0.5}; }
    bool hasMainPlayer() const override { return true; }
    core::Point mainPlayerPosition() const override { return {100, 100}; }
    std::optional<core::GridPos> cellOf(core::Point p) const override {
      return core::GridPos{static_cast<int>(p.x / 48), static_cast<int>(p.y / 32)};
    }
  };
  // Set before the controller is created, so the controller finds a cart from its first question
  // on.
  game::CarAIController::setWorld(std::make_shared<CartBeside>());
  game->initController(game::ModuleId::CarAI);
  auto* car = game::CarAIController::instance();
  ASSERT_NE(car, nullptr);
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "toggled on" : "toggled off");
    // The route is started again in each round, since the click before has ended it and there
    // would be nothing left to stop.
    car->autoRotuYaBiao();
    ASSERT_TRUE(car->escorting());
    if (skillBar->guaji() != on) hud->setGuaJiStata(on ? 0 : 1);
    host.click("guajiBtn");
    EXPECT_EQ(skillBar->guaji(), on);
    EXPECT_FALSE(car->escorting());
    EXPECT_TRUE(car->following());
  }
  car->autoRotuYaBiao();
  ASSERT_TRUE(car->escorting());
  host.touchBeginAt(centreOf("active_area"));
  // A drag of 100 passes the joystick's dead zone; the route ends while the finger is still down,
  // before any release.
  host.touchMoveBy(100, 0);
  EXPECT_FALSE(car->escorting());
  host.touchEnd();
  // The world is set on the class and not on this test's controller, so it is removed for the
  // tests that follow.
  game::CarAIController::setWorld(nullptr);
}

// --- the experience bar ---

TEST_F(HudBarsTest, ExperienceGainsAnimateFlyAboveAHundredThousandAndShowTheText) {
  auto* exp = dynamic_cast<game::HudExpView*>(hud->subView("HudExpView"));
  ASSERT_NE(exp, nullptr);
  auto& player = game::MainPlayData::instance();
  // Takes the new total and not the amount gained, as the attribute update does; callers add the
  // gain to the experience already shown.
  auto gain = [&](int64_t value) {
    player.updateDataByKey(AttributeConsts::_ROLEATTRIB_EXP, Value(value));
  };
  ASSERT_GT(exp->neededExp(), 0) << "the level table gives the experience to the next level";
  const int64_t need = exp->neededExp();
  const int64_t base = exp->shownExp();
  gain(base + 100);
  EXPECT_EQ(host.get("expValue_exp").getText(), std::to_string(base + 100) + "/" + std::to_string(need));
  EXPECT_TRUE(exp->animating());
  // Long enough for the bar to settle. The gain of 100 is below the flight limit, so no ball may
  // have flown.
  host.advance(3);
  EXPECT_FALSE(exp->animating());
  EXPECT_EQ(exp->flights(), 0);
  {
    // Drawn: the bar's fill over its backing, clipped to the share of the level gained.
    qv::RenderVisitor visitor;
    qv::RecordingRenderer frame;
    visitor.renderFrame(qv::defaultRenderRoots(), frame);
    const int fill = frame.indexOf("ui/hud/exp_bar.png");
    // Greater than 0 and not just found, because the command before the fill is read next.
    ASSERT_GT(fill, 0) << "the experience bar draws no fill";
    const auto& cmds = frame.commands();
    // The clip has to stand directly before the fill. Its width is the bar's width times (base +
    // 100) / need, so the picture is cut and not squeezed.
    ASSERT_EQ(cmds[fill - 1].kind, qv::DrawCommand::Kind::PushClip);
    EXPECT_NEAR(cmds[fill - 1].clip.size.width,
                host.get("expBar").getWidth() * static_cast<double>(base + 100) / static_cast<double>(need), 1);
  }
  // The large gain is tried only if it stays inside the current level; reaching the next level
  // would change the needed amount in the middle of the check.
  if (need > base + 100 + 100001) {
    // The smallest whole gain above 100000.
    gain(exp->shownExp() + 100001);
    host.advance(0.05);
    EXPECT_EQ(exp->flights(), 1) << "a gain above 100000 flies a ball first";
    // The bar waits for the ball, so during the flight the two are never active together here.
    EXPECT_FALSE(exp->animating());
    host.advance(3);
    EXPECT_FALSE(exp->flight().flying());
  }
}

// The become-stronger button follows the guide's quick jumps as the
// player's attributes and the normal bag change.
TEST_F(HudBarsTest, TheBecomeStrongerButtonFollowsGrowthAndTheBag) {
  ASSERT_NE(hud->subView("HudExpView"), nullptr);
  // The hook is shared, and the function set below refers to a local variable. It has to be
  // restored at the end, or a later call would read a variable that no longer exists.
  const auto saved = game::HudHooks::fastJumpsOffered();
  bool offered = true;
  game::HudHooks::fastJumpsOffered().set([&offered] { return offered; });
  auto& player = game::MainPlayData::instance();
  player.updateDataByKey(AttributeConsts::_ROLEATTRIB_HP, Value(int64_t{50}));
  EXPECT_TRUE(host.get("btn_bianqiang").isVisible()) << "an attribute change refreshes it";
  offered = false;
  // The answer is already false, but the button asks only when refreshed. An event for package 2
  // leaves it visible; the same event for package 1 hides it.
  core::EventBus::instance().dispatchEvent(core::Event::UpdateItem,
                                           Value::table({{"package_type", int64_t{2}}, {"item_type", int64_t{1}}}));
  EXPECT_TRUE(host.get("btn_bianqiang").isVisible()) << "another package changes nothing";
  core::EventBus::instance().dispatchEvent(core::Event::UpdateItem,
                                           Value::table({{"package_type", int64_t{1}}, {"item_type", int64_t{1}}}));
  EXPECT_FALSE(host.get("btn_bianqiang").isVisible()) << "the normal bag refreshes it";
  game::HudHooks::fastJumpsOffered() = saved;
}

TEST_F(HudBarsTest, TheComboButtonChecksAngerBeforeTheTarget) {
  auto* exp = dynamic_cast<game::HudExpView*>(hud->subView("HudExpView"));
  ASSERT_NE(exp, nullptr);
  world->players = {777};
  // The target is a player, which the combo refuses. With anger 0 two refusals apply at once, and
  // the tip shows which is tested first.
  world->target = 777;
  EXPECT_FALSE(exp->comboLearned());
  world->learn(game::LegendSkillConst::LEGNED_SKILL_ID, 100);
  exp->onLianJiClicked();
  EXPECT_EQ(world->tips, std::vector<std::string>{"怒气不足"}) << "the anger test comes before the target's";
  // Learning in the world alone does not reach the view; this event makes it look the skill up
  // again.
  core::EventBus::instance().dispatchEvent(core::Event::SkillInfoChange,
                                           Value::table({{"magic_type", Value(game::LegendSkillConst::LEGNED_SKILL_ID)}}));
  EXPECT_TRUE(exp->comboLearned());
  // The cost is 100, so exactly 100 shows the release and 99 takes it away.
  game::MainPlayData::instance().updateDataByKey(AttributeConsts::_ROLEATTRIB_NQ, Value(100));
  EXPECT_TRUE(exp->releaseShown());
  game::MainPlayData::instance().updateDataByKey(AttributeConsts::_ROLEATTRIB_NQ, Value(99));
  EXPECT_FALSE(exp->releaseShown());
  game::MainPlayData::instance().updateDataByKey(AttributeConsts::_ROLEATTRIB_NQ, Value(100));
  world->tips.clear();
  exp->onLianJiClicked();
  EXPECT_EQ(world->tips, std::vector<std::string>{"只能对怪物使用"});
  // Without a current target the combo takes the nearest attackable one, so 501 is struck and no
  // tip is needed.
  world->target = 0;
  world->attackable = {501};
  world->nearest = 501;
  world->tips.clear();
  exp->onLianJiClicked();
  EXPECT_EQ(world->combos, (std::vector<std::pair<int64_t, int64_t>>{{game::LegendSkillConst::LEGNED_SKILL_ID, 501}}));
}

}  // namespace
