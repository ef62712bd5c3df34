// The character controller fed the server's records: the attribute-rise and
// combat-power popups debounce a burst into one, the first record after a
// reset sets the baseline only; the aptitude level, band limits and
// attributes granted; the reincarnation gates and badge; the war-soul
// history and the souls the one-key button may resolve.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "config/AttributeConsts.h"
#include "core/base/EventBus.h"
#include "core/base/Runtime.h"
#include "core/managers/TimerManager.h"
#include "core/net/NetMessage.h"
#include "core/net/ScriptInit.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/role/view/RoleBaseView.h"
#include "qvgame/role/RoleController.h"
#include "qvgame/role/view/RolePages.h"
#include "qvgame/tip/TipController.h"

namespace {

using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
constexpr int64_t kSelf = 7;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }

core::NetMessage message(const std::string& name, std::vector<Value> values) {
  auto& t = core::ScriptInit::instance().server2client();
  core::NetMessage m;
  m.row = t.row(*t.idOf(name));
  m.id = m.row->id;
  m.values = std::move(values);
  m.values.resize(m.row->fields.size(), L(0));
  return m;
}

class RoleRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::Runtime::rebuild();
    auto& me = game::MainPlayData::instance();
    me.playerId = kSelf;
    me.jobValue = L(1);
    me.setAttr("level", L(60));
    ctrl = core::create<game::RoleController>(game::ModuleId::Role);
    ctrl->init();
    game::TipController::zones().attrChange = [this](const std::map<std::string, double>& c) {
      rises.push_back(c);
      return true;
    };
    game::TipController::zones().fightChange = [this](const game::TipController::FightChange& c) {
      fights.push_back(c);
      return true;
    };
  }
  void TearDown() override {
    game::TipController::zones() = {};
    ctrl->withdraw();
    ctrl.reset();
  }
  void wait(double seconds) {
    for (double t = 0; t < seconds; t += 0.05) core::TimerManager::instance().update(0.05);
  }
  // role_static_info with attack values (physical, magic) for a role.
  void attrs(int64_t role, int64_t hp, int64_t atkMax, int64_t matkMax) {
    core::NetMessage m = message("role_static_info", {L(role), L(10000), L(hp)});
    auto set = [&](const char* field, int64_t v) {
      for (size_t i = 0; i < m.row->fields.size(); ++i)
        if (m.row->fields[i].name == field) m.values[i] = L(v);
    };
    set("atk_max", atkMax);
    set("matk_max", matkMax);
    ctrl->role_static_info(m);
  }
  void fight(int64_t value) {
    core::EventBus::instance().dispatchEvent(
        core::Event::PlayerDataUpdate,
        Value::table({{"key", L(AttributeConsts::_ROLEATTRIB_COMBAT_POWER)}, {"value", L(value)}, {"oldvalue", L(0)}}));
  }
  void module(int64_t type, std::map<int64_t, int64_t> ints) {
    Value keys = Value::array(), vals = Value::array();
    for (auto [k, v] : ints) {
      keys.push(L(k));
      vals.push(L(v));
    }
    auto& t = core::ScriptInit::instance().server2client();
    core::NetMessage m;
    m.row = t.row(*t.idOf("module_info"));
    m.values = {L(kSelf), L(type), keys, vals, Value::array(), Value::array()};
    game::MainPlayData::instance().parseModuleInfo(m);
  }
  std::shared_ptr<game::RoleController> ctrl;
  std::vector<std::map<std::string, double>> rises;
  std::vector<game::TipController::FightChange> fights;
};

TEST_F(RoleRulesTest, ABurstOfAttributeRecordsGivesOneRisePopupAfterTheFirstSetsTheBaseline) {
  attrs(kSelf, 100, 10, 30);
  wait(0.7);
  EXPECT_TRUE(rises.empty()) << "the first record only sets the baseline";
  EXPECT_EQ(ctrl->getAttrValue("atk_max"), 30) << "attack is the largest of the three kinds";
  // Three records within the half second: one popup, measured from the baseline to the last.
  attrs(kSelf, 150, 10, 30);
  wait(0.2);
  attrs(kSelf, 180, 10, 25);
  wait(0.2);
  attrs(kSelf, 200, 10, 20);
  EXPECT_TRUE(rises.empty());
  wait(0.7);
  ASSERT_EQ(rises.size(), 1u);
  EXPECT_EQ(rises[0].at("max_hp"), 100);
  EXPECT_EQ(rises[0].count("atk_max"), 0u) << "falls are left out";
  EXPECT_EQ(rises[0].at("def_min"), 0) << "unchanged fields are included";
  // Another role's record touches nothing of the main player's.
  attrs(kSelf + 1, 999, 99, 99);
  wait(0.7);
  EXPECT_EQ(rises.size(), 1u);
  EXPECT_EQ(ctrl->getAttrValue("max_hp"), 200);
  // A reset forgets the baseline: the next record is silent again.
  ctrl->dtor();
  attrs(kSelf, 500, 10, 20);
  wait(0.7);
  EXPECT_EQ(rises.size(), 1u);
}

// The sheet's rows: the pools as current over maximum (the player's fields
// where the character record has none), attack and defences as ranges, two
// attributes side by side, percentages kept in hundredths.
TEST_F(RoleRulesTest, TheSheetsRowsShowTheirAttributesInTheirFormats) {
  EXPECT_EQ(game::RoleView::attributeTexts(0).first, "0/0") << "no record yet: every value is 0";
  core::NetMessage m = message("role_static_info", {L(kSelf), L(10000)});
  auto set = [&](const char* field, int64_t v) {
    for (size_t i = 0; i < m.row->fields.size(); ++i)
      if (m.row->fields[i].name == field) m.values[i] = L(v);
  };
  set("def_min", 5);
  set("def_max", 9);
  set("hit", 100);
  set("lucky", 3);
  set("damage_deepen", 1234);
  set("damage_derate_percent", 1200);
  set("sp_reduce", 5);
  ctrl->role_static_info(m);
  auto& me = game::MainPlayData::instance();
  me.setAttr("hp", L(80));
  me.setAttr("maxHp", L(120));
  using game::RoleView;
  EXPECT_EQ(RoleView::attributeTexts(0).first, "80/120");
  EXPECT_EQ(RoleView::attributeTexts(4).first, "5-9");
  EXPECT_EQ(RoleView::attributeTexts(6), (std::pair<std::string, std::string>{"100", "3"}));
  EXPECT_EQ(RoleView::attributeTexts(8).first, "0.05%");
  EXPECT_EQ(RoleView::attributeTexts(19).first, "12.34%");
  EXPECT_EQ(RoleView::attributeTexts(20).first, "12%");
  EXPECT_EQ(RoleView::attributeTexts(45).first, "0") << "an attribute nobody sent";
  EXPECT_EQ(RoleView::attributeTexts(46), (std::pair<std::string, std::string>{})) << "past the last row";
}

// Show more: 18, 27, 36, 45, then back to 0 and on from 9.
TEST(RoleSheetRules, ShowMoreWalksTheListNineRowsAtATimeAndWrapsAtTheEnd) {
  int target = 9;
  std::vector<int> seen;
  for (int i = 0; i < 7; ++i) seen.push_back(target = game::RoleView::nextMoreTarget(target));
  EXPECT_EQ(seen, (std::vector<int>{18, 27, 36, 45, 0, 9, 18}));
  EXPECT_EQ(game::RoleConsts::advancementPicture(1, 3), "scene_zs_13.png");
  EXPECT_EQ(game::RoleConsts::advancementPicture(4, 7), "scene_zs_07.png");
}

TEST_F(RoleRulesTest, CombatPowerChangesDebounceAndTheFirstOnlySetsTheBaseline) {
  fight(1000);
  wait(0.7);
  ASSERT_EQ(fights.size(), 1u);
  EXPECT_EQ(fights[0].oldvalue, 1000) << "the first change is its own baseline";
  fight(1100);
  fight(1300);
  wait(0.7);
  ASSERT_EQ(fights.size(), 2u);
  EXPECT_EQ(fights[1].oldvalue, 1000);
  EXPECT_EQ(fights[1].value, 1300);
}

TEST_F(RoleRulesTest, AptitudeLevelBandLimitsAndTheAttributesGranted) {
  // Levels begin at combat 0, 100, 300 ...: below the second row is level 1.
  struct Case {
    int64_t combat, level;
  } cases[] = {{0, 1}, {99, 1}, {100, 2}, {299, 2}, {300, 3}, {4500, 10}, {999999, 10}};
  for (const Case& c : cases) EXPECT_EQ(game::RoleController::getZiZhiLvByCombat(c.combat), c.level) << c.combat;
  // The band of reincarnation levels 1-10 is row group 1, 11-20 group 2; level 0 counts as 1.
  EXPECT_EQ(ctrl->getNewQualificationCfgData(0, 5080001).get("use_num_limit").asInt(), 15);
  EXPECT_EQ(ctrl->getNewQualificationCfgData(10, 5080001).get("use_num_limit").asInt(), 15);
  EXPECT_EQ(ctrl->getNewQualificationCfgData(11, 5080001).get("use_num_limit").asInt(), 25);
  EXPECT_EQ(ctrl->getNewQualificationCfgData(11, 5080003).get("use_num_limit").asInt(), 35);
  EXPECT_TRUE(ctrl->getNewQualificationCfgData(1, 4190001).isTable());
  EXPECT_TRUE(ctrl->getNewQualificationCfgData(1, 4190001).get("itemtype").isNil()) << "no row: an empty record";
  // Intake: a combat of 0 keeps the last one; counts replace per item.
  int changes = 0;
  core::EventBus::instance().addEventListener(core::Event::RoleZiZhiCombatChange, core::HandlerKey::token(&changes),
                                              [&](const Value&) { ++changes; });
  auto intake = [&](int64_t combat, std::vector<int64_t> uses) {
    Value items = Value::array(), counts = Value::array();
    for (size_t i = 0; i < uses.size(); ++i) {
      items.push(L(game::RoleConsts::ZiZhiItems[i]));
      counts.push(L(uses[i]));
    }
    ctrl->qulifications_info(message("qulifications_info", {L(combat), items, counts}));
  };
  intake(350, {2, 0, 1});
  intake(0, {3});
  core::EventBus::instance().removeEventListener(core::Event::RoleZiZhiCombatChange, core::HandlerKey::token(&changes));
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(ctrl->getZiZhiCombat(), (std::pair<int64_t, int64_t>{3, 350}));
  EXPECT_EQ(ctrl->getZiZhiItemUseCnt(5080001), 3);
  EXPECT_EQ(ctrl->getZiZhiItemUseCnt(5080003), 1);
  // Granted: 3 uses of the first pill (hp 100, atk 5-10) and 1 of the third (hp 300, atk 15-30).
  std::map<std::string, std::string> granted;
  for (const auto& [name, value] : ctrl->getAttrPorValue()) granted[name] = value;
  EXPECT_EQ(granted["生命"], std::to_string(3 * 100 + 300));
  EXPECT_EQ(granted["物理攻击"], std::to_string(3 * 5 + 15) + "-" + std::to_string(3 * 10 + 30));
  EXPECT_EQ(granted.count("魔法攻击"), 0u) << "an attribute no set grants is left out";
}

TEST_F(RoleRulesTest, ReincarnationGatesListOnlyWhatTheStepNeedsAndTheBadgeRestsAtTheTop) {
  auto& me = game::MainPlayData::instance();
  // Step 1 needs level 60 and 100000 coins; no tower floors.
  me.setAttr("money", L(50000));
  auto list = ctrl->getTargetItemCfg();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].kind, 1);
  EXPECT_EQ(list[1].kind, 4);
  EXPECT_TRUE(ctrl->isReachZsLevel());
  EXPECT_FALSE(ctrl->canMemteml()) << "coins short";
  EXPECT_TRUE(ctrl->checck_Red_Zs()) << "the level is met and the page was not seen";
  ctrl->setTempRedTag(game::RoleConsts::ZhuanShengSysId, true);
  EXPECT_FALSE(ctrl->checck_Red_Zs()) << "seen, and the coins short";
  me.setAttr("moneyBind", L(60000));
  EXPECT_TRUE(ctrl->canMemteml()) << "bound and unbound coins count together";
  EXPECT_TRUE(ctrl->checck_Red_Zs());
  // Step 3 needs both towers.
  me.setAttr("metemLevel", L(2));
  me.setAttr("level", L(80));
  module(MT::MODULE_TYPE_MONSTER_TOWER, {{1, 10}});
  module(MT::MODULE_TYPE_SKY_GOD_TOWER, {{0, 4}});
  list = ctrl->getTargetItemCfg();
  ASSERT_EQ(list.size(), 4u);
  EXPECT_TRUE(list[1].reached());
  EXPECT_FALSE(list[2].reached()) << "sky tower 4 of 5";
  // A job above 3 reads the third job's row.
  me.jobValue = L(4);
  EXPECT_EQ(ctrl->getMentemlConfig(3).get("job").asInt(), 3);
  // At the top level there is no next step: no badge, whatever is met.
  me.setAttr("metemLevel", L(game::RoleConsts::MaxMetemlLevel));
  me.setAttr("level", L(200));
  me.setAttr("money", L(999999999));
  EXPECT_FALSE(ctrl->checck_Red_Zs());
}

TEST_F(RoleRulesTest, AHuntIsToldOnceAndTheHistoryKeepsTheLatestFourteen) {
  module(MT::MODULE_TYPE_SOUL_EXP, {{1000, 500}, {1001, 4090101}});
  EXPECT_EQ(ctrl->getZhanhunList(), std::vector<int64_t>{4090101});
  EXPECT_EQ(ctrl->soulExp(1000), 500);
  EXPECT_EQ(game::MainPlayData::instance().getModuleData(MT::MODULE_TYPE_SOUL_EXP).get(1001).asInt(), 0);
  module(MT::MODULE_TYPE_SOUL_EXP, {{1000, 600}});
  EXPECT_EQ(ctrl->getZhanhunList().size(), 1u) << "a record without a new hunt appends nothing";
  for (int64_t i = 0; i < 14; ++i) ctrl->addZhanhunList(4090201 + i % 3);
  const auto list = ctrl->getZhanhunList();
  ASSERT_EQ(list.size(), 14u);
  EXPECT_NE(list.front(), 4090101) << "the oldest went";
  EXPECT_TRUE(ctrl->chechLieHunRed() == false);
  game::MainPlayData::instance().setAttr("moneyBind", L(20000000));
  EXPECT_TRUE(ctrl->chechLieHunRed());
}

}  // namespace

namespace {

// The own sheet's switch buttons walk the page types by the features open
// and the server's merges.
TEST(RoleSheetRules, ThePageSwitchFollowsTheOpenFeaturesAndTheMerges) {
  constexpr int legend = 1, normal = 2, killer = 3, holy = 4;
  struct Case {
    bool holyOpen, secondMerge, killerOpen;
    int from, to;
  } cases[] = {
      {false, false, false, normal, legend}, {false, false, false, legend, normal}, {false, false, true, legend, killer},
      {false, false, true, killer, normal},  {false, true, true, normal, legend},   {false, true, true, legend, normal},
      {true, false, false, normal, legend},  {true, false, false, legend, holy},    {true, false, true, holy, killer},
      {true, false, false, holy, normal},    {true, false, true, killer, normal},   {true, true, true, normal, legend},
      {true, true, true, legend, holy},      {true, true, true, holy, normal},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::RoleView::nextPageType(c.from, c.holyOpen, c.secondMerge, c.killerOpen), c.to)
        << "from " << c.from << " holy " << c.holyOpen << " merged " << c.secondMerge << " killer " << c.killerOpen;
}

// The PK-washing potions the sheet offers to buy: one a hundred points, and
// above 1000 only for what lies over it.
TEST(RoleSheetRules, PkWashingBuysAPotionAHundredPointsAndAboveAThousandOnlyTheExcess) {
  const std::pair<int64_t, int64_t> cases[] = {{0, 0}, {1, 1}, {100, 1}, {101, 2}, {250, 3}, {1000, 10},
                                               {1001, 1}, {1250, 3}, {1300, 3}, {-5, 0}};
  for (auto [pk, potions] : cases) EXPECT_EQ(game::RoleView::pkWashCount(pk), potions) << "PK " << pk;
}

}  // namespace

// When typing ends the rename field keeps the characters the font can draw, in their order.
TEST(RoleRenameRules, TheNameFieldDropsCharactersThatDrawNothing) {
  struct Case {
    const char* typed;
    const char* kept;
  } cases[] = {
      {"行者无疆", "行者无疆"},
      {"行\xE2\x80\x8B者", "行者"},                       // a zero-width space
      {"\xF0\x9F\x98\x80" "abc", "abc"},                 // an emoji
      {"a\x01" "b\x7F" "c", "abc"},                      // control characters
      {"\xEF\xBB\xBF" "名\xEF\xB8\x8F" "字", "名字"},     // a byte-order mark and a variation selector
      {"ab\xE8\xA1", "ab"},                              // a broken final sequence
      {"\xEE\x80\x80" "x", "x"},                         // a private-use character
  };
  for (const Case& c : cases) EXPECT_EQ(game::roleRenameView::drawableOnly(c.typed), c.kept) << c.typed;
}
