// The activity, reward, task, dungeon, boss, guild, guide and arena tables as
// they ship under res/config, read the way the client reads them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "config/ActivityHallData.h"
#include "config/GameFacts.h"
#include "config/TaskDungeonBossData.h"
#include "config/WelfareShopData.h"
#include "config/WorldData.h"
#include "core/base/Runtime.h"
#include "core/managers/ConfigManager.h"

using core::Value;

namespace {

class ShippedFamiliesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = ConfigManager::tableRoot();
    ConfigManager::setTableRoot(std::filesystem::path(CLIENT_RES_DIR) / "config");
    core::Runtime::rebuild();
  }
  void TearDown() override {
    core::Runtime::rebuild();
    ConfigManager::setTableRoot(previous_);
  }
  std::filesystem::path previous_;
};

const char* const kTables[] = {
    // activity hall and schedules
    "ActivityShowData", "ActivitySettleData", "ActivityMatterData", "ActivityTypeData", "SystemPrizeData",
    "SystemPrize2Data", "ActivityDailyChargeData", "DailyChargePrizeData", "LivenessData", "LivenessPrizeData",
    "AchievementData", "MedalData", "OfficialData", "OfficialTitleData", "OfficialSealData", "Festival",
    "ActivityRankConfig", "ActivityRuleLanguageData", "ActivityPriorityData",
    // rewards, shop, messages, growth
    "OnlineTimeData", "SignDayData", "SignAccumulateData", "CumulativeLoginData", "FindResourceData", "FirstChargeData",
    "FirstchargePrizeData", "DailyrebateData", "InvestmentData", "Investment", "SuperGiftData", "MysticalTreasureData",
    "MeteryShopData", "PrayEventData", "BuyExpData", "SpecialTreasureData", "TreasureData", "MallItemData", "MallData",
    "RedPacketData", "WechatAccessData", "SvipData", "SuperStarData", "award", "daily_task_award", "guild_task_award",
    "team_task_award", "guild_box", "SystemMsgData", "RumorConfig", "MiscConfig", "system_param", "function_open",
    "NewGuideTaskData", "guide", "OpenSystemHaveprizeData", "OpenSystemNoprizeData", "RankSectionData", "BaoDianData",
    "BaodianNameData", "SpiritData", "LevelExpData", "UserLevelAttributeData", "MetempsychosisData",
    "QualificationsData", "QualificationsnumData", "GoldghostData", "GodGiftData", "HFXBData", "ChuanshiTreasureData",
    "ChuanshiShowData", "GodItemPrize", "HuntSoulData", "MeteryShopItemData", "MeteryShopShow",
    // tasks, dungeons, bosses, on-hook
    "TaskData", "ClientTask", "TaskTextData", "TaskScripData", "TaskStepData", "FbMapData", "FuBenSWMYMap",
    "ExpFuBenData", "ExpSaoDangData", "ExpStepSpendData", "ExpStepData", "ExpFuBenSDData", "TeJieData", "LuckyTttData",
    "CarriageData", "BossData", "BossSuoyinData", "BossPosition", "BossSpendTypeData", "BossTips", "FLBossData",
    "ShenYuData", "JinDiData", "PersonalStage", "PersonalBossData", "DropShowData", "OfflineOnhook", "HookBalanceData",
    // guild, presets, guides, arena
    "GuildBossData", "GuildBossPassPrizeData", "GuildBossAtkPrizeData", "GuildBossDamagePrizeData",
    "GuildBossRankPrizeData", "GuildLevelAttrData", "GuildHaloData", "GuildMagicData", "GuildCKData", "GuildHolylight",
    "GM", "JumplinkData", "BottomData", "Combatepower", "ArenaCareerPrizeData", "ArenaChallegePrizeData",
    "ArenaDailyPrizeData", "ArenaFirstWinPrizeData", "ArenaFiveChallegePrizeData", "ArenaRobotTypeData"};
const char* const kEmptyTables[] = {"BossShopData", "EvilBossCtlData", "EvilBossData", "GuildBossKillPrizeData", "GamblingData"};

}  // namespace

TEST_F(ShippedFamiliesTest, EveryTableLoadsByName) {
  for (const char* name : kTables) {
    Value t = ConfigManager::getConfig(name);
    ASSERT_TRUE(t.isTable()) << name;
    EXPECT_GT(t.asTable()->countFields(), 0u) << name;
  }
  for (const char* name : kEmptyTables) {
    Value t = ConfigManager::getConfig(name);
    ASSERT_TRUE(t.isTable()) << name;
    EXPECT_EQ(t.asTable()->countFields(), 0u) << name;
    for (int64_t key : {0, 1, 410, 1000001}) EXPECT_TRUE(ConfigManager::getConfig(name, key).isNil()) << name;
  }
  // Loading by module path reaches the same copy.
  EXPECT_EQ(ConfigManager::loadModule("config.FuBenSWMYMap"), ConfigManager::getConfig("FuBenSWMYMap"));
}

TEST_F(ShippedFamiliesTest, HandMadeTablesKeepTheirShape) {
  // Twenty client tasks from 1000001; the tracker guide task shows its description.
  Value tasks = ConfigManager::getConfig("ClientTask");
  EXPECT_EQ(tasks.asTable()->countFields(), 20u);
  EXPECT_EQ(ConfigManager::getTask(2000000).get("pubNpc").asInt(), 10313) << "the daily dungeons' row leads to their NPC";
  for (const auto& k : tasks.asTable()->sortedKeys()) EXPECT_GE(k.asInt(), 1000001);
  EXPECT_TRUE(ConfigManager::getTask(1600000).get("show").asBool());
  EXPECT_EQ(ConfigManager::getTask(1500000).get("link").asString(), "@use,1,3");
  EXPECT_EQ(ConfigManager::getTask(1000005).get("req").get(1).get("type").asInt(), 8);
  EXPECT_TRUE(ConfigManager::getTask(1800002).get("award_3").isTable());

  // The developer presets: "@jh" opens the list; the named attribute presets are there.
  Value gm = ConfigManager::getConfig("GM");
  EXPECT_EQ(gm.get(1).get("gmList").get(1).asString(), "@jh");
  std::set<std::string> lines;
  for (size_t i = 1; i <= gm.size(); ++i) {
    Value preset = gm.get(static_cast<int64_t>(i));
    ASSERT_GT(preset.get("gmList").size(), 0u);
    for (size_t j = 1; j <= preset.get("gmList").size(); ++j) {
      const std::string line = preset.get("gmList").get(static_cast<int64_t>(j)).asString();
      EXPECT_EQ(line.front(), '@') << line;
      lines.insert(preset.get("name").asString() + "|" + line);
    }
  }
  EXPECT_TRUE(lines.count("获取1000万魂力|@addattribute 55 10000000"));
  EXPECT_TRUE(lines.count("增加1000万星宿精华|@addattribute 52 10000000"));

  // Eleven warehouse grades in ascending value, the first one "off".
  Value grades = ConfigManager::getConfig("GuildCKData");
  ASSERT_EQ(grades.size(), 11u);
  EXPECT_EQ(grades.get(1).get("value").asInt(), 0);
  for (int64_t i = 2; i <= 11; ++i) EXPECT_GT(grades.get(i).get("value").asInt(), grades.get(i - 1).get("value").asInt());

  // Festival modules: unique types within a festival, stage rows by step.
  Value spring = ConfigManager::getFestivalData(1);
  ASSERT_TRUE(spring.isTable());
  std::set<int64_t> types;
  Value modules = spring.get("modules");
  for (size_t i = 1; i <= modules.size(); ++i) EXPECT_TRUE(types.insert(modules.get(static_cast<int64_t>(i)).get("type").asInt()).second);
  EXPECT_TRUE(spring.get("festival_items").get(5022005).asBool());
  EXPECT_EQ(modules.get(1).get(1).get(3).get("items").get(1).get("itemtype").asInt(), 3190002);

  Value hfxb = ConfigManager::getConfig("HFXBData");
  EXPECT_EQ(hfxb.get("stateInfo").size(), hfxb.get("awards").size());
  EXPECT_EQ(hfxb.get("stateInfo").size(), hfxb.get("links").size());
}

TEST_F(ShippedFamiliesTest, BossAndGuildTablesHoldWhatTheirReadersRelyOn) {
  // The forbidden-land group is one record; the Maya temple has floors 401 to 406.
  Value forbidden = ConfigManager::getConfig("BossSuoyinData", 1400);
  EXPECT_GT(forbidden.get("tele_id").asInt(), 0);
  EXPECT_EQ(forbidden.size(), 0u);
  int floors = 0;
  while (ConfigManager::getConfig("BossSuoyinData", 401 + floors).isTable()) ++floors;
  EXPECT_EQ(floors, 6);

  // One notice row per merge count 1-3 and merge day 1-7.
  std::set<std::pair<int64_t, int64_t>> days;
  ConfigManager::getConfig("BossTips").asTable()->forEach([&](const core::Key&, const Value& row) {
    EXPECT_EQ(row.get("time_start").asInt(), 213000);
    EXPECT_EQ(row.get("time_end").asInt(), 220000);
    days.insert({row.get("merge_time").asInt(), row.get("merge_day").asInt()});
  });
  EXPECT_EQ(days.size(), 21u);
  EXPECT_EQ(days.begin()->first, 1);
  EXPECT_EQ(days.rbegin()->second, 7);

  // A boss's full health beyond 32 bits stays exact, and the remainder does not wrap.
  Value ladder = ConfigManager::getConfig("GuildBossData");
  const int64_t n = static_cast<int64_t>(ladder.asTable()->countFields());
  EXPECT_EQ(n, 21);
  const int64_t hp = ladder.get(20).get("max_hp").asInt();
  EXPECT_GT(hp, 2147483647LL);
  EXPECT_EQ(ladder.get(21).get("max_hp").asInt(), hp);  // the last row continues the last boss
  EXPECT_EQ(hp - 2147483647LL, hp - int64_t{2147483647});
  EXPECT_TRUE(ConfigManager::getConfig("GuildBossPassPrizeData", n).isNil());
  EXPECT_TRUE(ConfigManager::getConfig("GuildLevelAttrData", 11).isNil());  // level 10 is the last

  // Six hang-up places per profession, in id order.
  for (int64_t prof : {1, 2, 4})
    for (int64_t place = 1; place <= 6; ++place)
      EXPECT_EQ(ConfigManager::getConfig("OfflineOnhook", prof * 1000 + place).get("prof").asInt(), prof);
}

TEST_F(ShippedFamiliesTest, DungeonTablesCoverEveryServerAge) {
  // Demon-realm variants, the first that holds applies: merged twice, merged once,
  // never merged days 1-14 and 15 on.
  struct Variant {
    int64_t merges, from, to;
    size_t floors;
  } variants[] = {{2, 1, 999, 6}, {1, 1, 999, 8}, {0, 1, 14, 12}, {0, 15, 999, 10}};
  for (int64_t v = 1; v <= 4; ++v) {
    Value floors = ConfigManager::getConfig("FuBenSWMYMap", v);
    const Variant& want = variants[v - 1];
    ASSERT_EQ(floors.size(), want.floors) << v;
    for (size_t f = 1; f <= floors.size(); ++f) {
      Value row = floors.get(static_cast<int64_t>(f));
      EXPECT_EQ(row.get("merge_num").asInt(), want.merges);
      EXPECT_EQ(row.get("startDay").asInt(), want.from);
      EXPECT_EQ(row.get("endDay").asInt(), want.to);
      const bool last = f == floors.size();
      EXPECT_EQ(row.get("num").asInt() == 0, last) << v << "/" << f;  // only the last floor has no next-floor cost
      EXPECT_EQ(row.get("des").asString().empty(), last) << v << "/" << f;
    }
  }
  // Ten experience-dungeon difficulties of fifteen waves, with sweep and claim rows.
  for (int64_t d = 1; d <= 10; ++d) {
    Value waves = ConfigManager::getConfig("ExpFuBenData", d);
    ASSERT_EQ(waves.size(), 15u);
    EXPECT_EQ(waves.get(15).get("stage_tatol_num").asInt(), 15);
    EXPECT_TRUE(ConfigManager::getFMGSDConfig(d).isTable());
  }
  EXPECT_TRUE(ConfigManager::getConfig("ExpFuBenData", 11).isNil());
  for (int64_t multi = 1; multi <= 3; ++multi) EXPECT_EQ(ConfigManager::getExpStepSpendData(multi).get("multi").asInt(), multi);
  // Every dungeon's entries and task; a secret realm (kind 6) has its guardian for a goal instead.
  ConfigManager::getConfig("FbMapData").asTable()->forEach([](const core::Key& k, const Value& row) {
    EXPECT_GT(row.get("times").asInt(), 0) << k.toString();
    if (row.get("type").asInt() == 6)
      EXPECT_TRUE(ConfigManager::getMonster(row.get("boss_id")).isTable()) << k.toString();
    else
      EXPECT_TRUE(ConfigManager::getTask(row.get("taskid")).isTable()) << k.toString();
  });
}

TEST_F(ShippedFamiliesTest, GettersOnTheShippedContent) {
  ConfigManager::ServerAge days;
  days.openDay = [] { return int64_t{8}; };
  ConfigManager::setServerAge(days);
  EXPECT_EQ(ConfigManager::getDailyRechargeData().get(1).get("module_type").asInt(), 2);
  days.openDay = [] { return int64_t{40}; };
  days.mergeCount = [] { return int64_t{1}; };
  days.mergeDay = [] { return int64_t{10}; };
  ConfigManager::setServerAge(days);
  EXPECT_EQ(ConfigManager::getDailyRechargeData().get(1).get("module_type").asInt(), 6);
  days.mergeCount = [] { return int64_t{1000}; };  // no period covers it: the group numbered like the periods
  ConfigManager::setServerAge(days);
  EXPECT_EQ(ConfigManager::getDailyRechargeData().get(1).get("module_type").asInt(), 8);

  EXPECT_EQ(ConfigManager::getFirstChargeData(0).size(), 6u);
  EXPECT_EQ(ConfigManager::getBuyExpData(3).get("spend_gold").asInt(888), 2888);
  EXPECT_GT(ConfigManager::getActivityShowData(1).size(), 0u);
  EXPECT_GT(ConfigManager::getActivityShowData(2).size(), 0u);
  EXPECT_EQ(ConfigManager::getTaskStepData(2).asTable()->countFields(), 6u);
  EXPECT_GT(ConfigManager::getBossSuoyinData(200).size(), 0u);

  // Shown drops in both row shapes: one record for everyone, or one per profession (here the mage's).
  ConfigManager::setProfessionSource([] { return 2; });
  EXPECT_EQ(ConfigManager::getDropShowData(1020301).get("drop_show_item").size(), 5u);
  EXPECT_EQ(ConfigManager::getDropShowData(2010301).get("drop_show_item").get(1).asInt(), 1002054);
  EXPECT_EQ(ConfigManager::getDropShowData(9191401).get("drop_show_item").get(3).asInt(), 3190005);
  // Boss markers of the field and of a boss map, each on its own map.
  for (int64_t map : {102, 1905})
    for (const Value& mark : ConfigManager::getMiniMapBoss(map).asTable()->items()) {
      EXPECT_EQ(mark.get("mapid").asInt(), map);
      EXPECT_TRUE(ConfigManager::getMonster(mark.get("monsterId")).isTable()) << map;
    }
}

// The teleport window's six shortcuts come from jump list 103; a short list
// fills the rest with the way to the main town, so the list names six
// different links, each a link the jump table has.
TEST_F(ShippedFamiliesTest, TheTeleportShortcutsAreSixDifferentLinks) {
  const Value links = ConfigManager::getConfig("BottomData", Value(int64_t{103})).get("link_id");
  std::set<int64_t> seen;
  for (int64_t i = 1; i <= 6; ++i) {
    const Value id = links.get(core::Key(i));
    ASSERT_FALSE(id.isNil()) << "shortcut " << i << " falls back to the main town";
    EXPECT_TRUE(seen.insert(id.asInt()).second) << "link " << id.asInt() << " twice";
    EXPECT_FALSE(ConfigManager::getConfig("JumplinkData", id).get("name").toText().empty()) << id.asInt();
  }
}
