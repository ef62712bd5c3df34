// The badge rows' predicate names: every name a row may use is registered,
// each alias answers with a predicate that exists, and the helper page's
// opening day and reincarnation test.
#include <gtest/gtest.h>

#include <string>

#include "core/RedDot/RedDotConfig.h"
#include "core/base/Value.h"
#include "qvgame/NoviceGuide/BadgeNames.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/mystical/mysticalController.h"
#include "support/HeadlessHost.h"

namespace {

// Every predicate name of the badge tables whose feature can answer it.
const char* const kRegistered[] = {
    "neigong_check", "juewei_check", "zhuangshen_check", "zhanhun_check", "liehun_check", "zhuangban_check",
    "zizhi_check", "skill_check", "gift_check", "skill_check_awaken", "check_lianji", "check_lianji_equip",
    "checkYBHL", "chechGhostSkinRed", "checkUpWuHunHouse", "checkUpWuRecycle", "checkWuHunUpStar",
    "checkPregnantRed", "checkAttack_WhRed", "checkDefent_WhRed", "check_shenqi_red", "check_guanwei",
    "check_guanyin", "check_guanzhi_task", "check_guanzhi_equip", "checkLiuDao", "checkLunHui", "checkKillerRed",
    "checkExchageRed", "checkSignetRed", "checkGiftRed", "checkKillerSuitRed", "checkSuitExchangeRed",
    "check_sw_compose_1", "check_sw_compose_2", "check_sw_compose_3", "checkSWResolve", "checkSWEquip",
    "check_shenlu_1", "check_shenlu_2", "check_shenlu_3", "check_shenlu_4", "check_lianHunUpLv", "check_HunGu_1",
    "check_HunGu_2", "check_HunGu_3", "check_HunGu_4", "check_tejie_1", "check_tejie_2", "check_tejie_3",
    "check_tejie_4", "check_tejie_5", "check_tejie_6", "checkShenqi1", "checkShenqi2", "checkShenqi3",
    "checkShenqi4", "checkShenqi5", "checkShenqi6", "checkShenqi7", "checkShenqiBZ", "check_UpLevel_70",
    "check_UpLevel_80", "check_CombineSkillBook", "check_JinJieRed_2", "check_JinJieRed_4", "check_JinJieRed_6",
    "check_JinJieRed_8", "check_JinJieRed_10", "checCollectSuite", "checkVkChengHao", "checkVkChengHaoFirst",
    "checkSZRed1", "checkSZRed2", "checkSZRed3", "checkSZRed4", "checkFZRed1", "checkFZRed2", "checkTJRed",
    "checkXYRed", "checkFZWingRed", "checkTongLingRed", "checkCuiLingRed", "checkRXZZRed", "checkTLZZRed",
    "checkSHRed1", "checkSHRed2", "checkSHRed3", "checkTTRedDot1", "checkTTRedDot2", "checkTTRedDot3",
    "checkTTRedDot4", "checkXMRedDot", "checkXMResolveRedDot", "checkXMExchange", "checkXXExchange", "getStarUpRed",
    "getStarEquipRed", "getStarFenJieRed", "getExchangeRed", "getFenJieRed", "check_shenhun_red",
    "check_shenli_red", "check_szcompose_red", "check_pet_1", "check_petSkill_1", "check_petSkill_2",
    "check_petSkill_3", "checkPetHuanHua", "checkShowLingRed", "check_wing", "checkWing", "checkHorse",
    "checkUpdateStar", "check_horse_xinfa", "check_wing_xinfa", "check_xinfa_combine", "checkUpdateSkin",
    "guild_skill_check", "guild_req_check", "guild_redpapar_check", "checkTH", "checkGuildBossRed",
    "checkShaChengRed", "checkMoBaiRed", "check_RedPaper", "checkRepaperRed", "check_JionTeam", "checkRewardRedDot",
    "get_achieve_check", "get_medal_check", "checkPushSys", "checkBagItemRed", "checkMenue_1", "checkMenue_2",
    "checkMenue_3", "checkMenue_4", "checkRecycleRedDot", "checkMaterial1", "checkMaterial2", "checkMaterial3",
    "checkMaterial4", "checkMaterial5", "checkMaterial6", "checkResourceMystery1", "checkResourceMystery2",
    "checkResourceMystery3", "checkResourceMystery4", "checkResourceMystery5", "checkBestTreasure1",
    "checkBestTreasure2", "checkBestTreasure3", "checkBestTreasure4", "checkBestTreasure5", "checkTTTRed",
    "check_activity", "check_activity2", "checkMijin", "checkFinishTask", "checkBossRed", "checkBossRed2", "checkBossRed3",
    "checkBossRed4", "checkBossRed5", "checkBossRed6", "checkBossRed7", "checkMHBossRed", "checkZYBossRed",
    "checkJinyanBoss", "checkMyBoss", "checkJDBoss", "checkSWBoss", "checkCSTeJie", "check_activity3",
    "check_activity4", "checkBossNotice", "checkZhuLiOpen", "checkSLSZ",
    "checkLongcheng", "check3V3TimeRed", "check3V3DanRed", "check3V3TaskRed", "checkCSBtn", "checkWaKuang",
    "checkTtt_ZP", "checkTttDaily", "check_openserver_act1", "check_openserver_act2", "check_openserver_act3",
    "check_openserver_act4", "check_openserver_act5", "check_openserver_act6", "check_openserver_act7",
    "check_openserver_act8", "check_openserver_act9", "check_openserver_act10", "check_mrcz1", "check_mrcz2",
    "check_mrcz3", "check_mrcz4", "check_mrcz5", "check_mrcz6", "check_mrcz7", "check_mrcz8", "check_mrcz9",
    "checkSecondAct_1", "checkSecondAct_2", "checkSecondAct_3", "checkSecondAct_4", "checkSecondAct_5",
    "checkSecondAct_6", "checkSecondAct_7", "checkSecondAct_8", "checkSecondAct_9", "checkSecondAct_10",
    "checkSecondAct_11", "checkSecondAct_12", "checkSecondAct_13", "checkJXHKRed", "checkThirdWeekRed1",
    "checkThirdWeekRed2", "checkThirdWeekRed8", "checkThirdWeekRed9", "checkThirdWeekRed10", "checkThirdWeekRed11",
    "checkThirdWeekRed13", "checkThirdWeekRed16", "checkThirdWeekRed3", "checkThirdWeekRed4", "checkThirdWeekRed5",
    "checkThirdWeekRed6", "checkThirdWeekRed7", "checkThirdWeekRed12", "checkThirdWeekRed18", "checkThirdWeekRed19",
    "checkThirdWeekRed20", "checkThirdWeekRed21", "checkThirdWeekRed22", "checkThirdWeekRed23",
    "checkThirdWeekRed24", "checkThirdWeekRed25", "checkThirdWeekRed26", "checkThirdWeekRed27",
    "checkThirdWeekRed28", "checkThirdWeekRed29", "checkThirdWeekRed30", "checkThirdWeekRed17", "checkECHFRed1",
    "checkECHFRed3", "checkECHFRed4", "checkECHFRed5", "checkECHFRed6", "checkECHFRed7", "checkECHFRed9",
    "checkECHFRed10", "checkECHFRed12", "checkThirdMergeRed1", "checkThirdMergeRed2", "checkThirdMergeRed3",
    "checkThirdMergeRed4", "checkThirdMergeRed5", "checkThirdMergeRed6", "checkThirdMergeRed7",
    "checkThirdMergeRed8", "checkThirdMergeRed9", "checkThirdMergeRed11", "checkThirdMergeRed13",
    "checkThirdMergeSCRed1", "checkThirdMergeSCRed2", "checkThirdMergeSCRed3", "checkThirdMergeSCRed4",
    "checkThirdMergeSCRed5", "checkThirdMergeSCRed6", "checkThirdMergeSCRed7", "checkThirdMergeSCRed8",
    "checkThirdMergeSCRed9", "checkThirdMergeSCRed10", "checkThirdMergeSCRed11", "checkHFHDRed1", "checkHFHDRed3",
    "checkHFHDRed4", "checkHFHDRed5", "checkHFHDRed6", "checkHFHDRed7", "checkHFHDRed9", "checkHFHDRed10",
    "checkKFZP", "checkDLYL", "checkQMBS", "checkMRYL", "check_jrmb", "checkMRMB2", "checkDWFT", "checkDWFT2",
    "checkFestival1_1", "checkFestival1_2", "checkFestival1_3", "checkFestival1_4", "checkFestival1_5",
    "checkFestival1_6", "checkFestival1_7", "checkFestival1_8", "checkFestival1_9", "checkFestival1_10",
    "checkFestival1_11", "checkFestival1_12", "checkFestival1_13", "checkFestival1_14", "checkFestival1_15",
    "checkFestival1_16", "checkFestival1_17", "checkFestival1_18", "checkFestival1_19", "checkFestival1_20",
    "checkFestival2_1", "checkFestival2_2", "checkFestival2_3", "checkFestival2_4", "checkFestival2_5",
    "checkFestival2_6", "checkFestival2_7", "checkFestival2_8", "checkFestival2_9", "checkFestival2_10",
    "checkFestival2_11", "checkFestival2_12", "checkFestival2_13", "checkFestival2_14", "checkFestival2_15",
    "checkFestival2_16", "checkFestival2_17", "checkFestival2_18", "checkFestival2_19", "checkFestival2_20",
    "checkFestival3_1", "checkFestival3_2", "checkFestival3_3", "checkFestival3_4", "checkFestival3_5",
    "checkFestival3_6", "checkFestival3_7", "checkFestival3_8", "checkFestival3_9", "checkFestival3_10",
    "checkFestival3_11", "checkFestival3_12", "checkFestival3_13", "checkFestival3_14", "checkFestival3_15",
    "checkFestival3_16", "checkFestival3_17", "checkFestival3_18", "checkFestival3_19", "checkFestival3_20",
    "checkFestivalBossNotice", "check_sign", "check_online", "check_findBack", "check_active", "check_sevenday",
    "check_notice", "check_hf_notice", "yueka", "check_shouchong", "check_LianZhiExp", "check_QiFu", "checkMRFL1",
    "checkMRFL2", "checkSMSD", "checkTZ", "checkMallPageRed_1", "checkMallPageRed_3", "checkMallPageRed_6",
    "checkGeneralTreasure", "check_down", "checkMRMB1", "checkTQK", "checkViewSC", "checkViewMRCZ", "checkViewKFHD",
    "checkViewYK", "checkViewLB", "checkViewLBCZ", "checkSSZ", "checkViewLZMB", "checkVipService", "checkMysterial",
    "checkJXHKRed2", "check_xssz", "checkTSCF",
    // The privileges window's page, renewal, investment entry and VIP gifts.
    "check_vipred", "check_tequan", "touzi", "viplibao", "viplibao1", "viplibao2",
    // The mount's and the wing's gear waiting in the bag; the wing's gear slots.
    "checkHorseZb", "checkWingZb", "check_wing_equip1", "check_wing_equip2", "check_wing_equip3", "check_wing_equip4",
    // The training ground's arena: a challenge left, and its three rewards.
    "checkJinji", "checkJinji1", "checkJinji2", "checkJinji3",
    // The skill breakthrough's.
    "skill_check_break",
    // The pet's level-up button and beast soul.
    "check_pet_2", "checkYingHun",
    // The forging service's badges, the treasure hunt's and the follow reward's.
    "zhuling_check", "fushi_check", "qianghua_check", "jinliang_check", "ronghe_check", "hunshi_check", "zhuling_check_combine", "checkUpStar1", "checkUpStar2", "checkComposite1", "checkComposite2", "checkComposite3", "checkComposite4", "checkXBRed", "checkRed_ck", "checkMbRed", "checkXB_CkRed", "checkXB_ChuanShi", "checkWechatAward", "zhuling_check_item1", "zhuling_check_item2", "zhuling_check_item3", "zhuling_check_item4", "zhuling_check_item5", "zhuling_check_item6", "zhuling_check_item7", "zhuling_check_item8", "zhuling_check_item9", "zhuling_check_item10",
};
// Names whose features do not yet keep the question they ask (the fortifying
// and infusion pages, the privileges, the treasure hunt,
// the free gifts, ...): their rows stay unpolled until the feature answers.
const char* const kAwaitingFeature[] = {
    "checkLGF", "checkFreeGift", "checkSSZRed",
};

// Guards the names the table rows refer to by string, where a renamed or dropped predicate would
// not be caught by the compiler. The check runs in one direction: a listed name must be
// registered, but a registered name missing from the list goes unnoticed here. A new predicate
// therefore has to be added to the list by hand to be covered.
TEST(BadgeNames, EveryNameOfTheBadgeTablesIsRegistered) {
  // EXPECT keeps the loop going, so a single run reports every missing name. The streamed name is
  // what tells one failure from another.
  for (const char* name : kRegistered) EXPECT_TRUE(core::CheckFunction::has(name)) << name;
}

// An alias lets a row use a second name for a predicate that is registered under another one. This
// case looks at the alias table alone and calls nothing, so it needs no host.
TEST(BadgeNames, EveryAliasAnswersWithARegisteredPredicate) {
  for (const auto& a : game::BadgeNames::aliases()) {
    // has() asks just whether the name is registered, so a target may itself be another alias. The
    // message prints both ends of the pair, since either could be the misspelt one.
    EXPECT_TRUE(core::CheckFunction::has(std::string(a.target))) << a.name << " -> " << a.target;
    // An alias equal to its target would point at itself, and the comparison of their answers
    // further down would hold trivially.
    EXPECT_NE(a.name, a.target);
  }
}

// The counterpart of the first test: the two lists must not overlap. Once a feature registers one
// of these names this fails, and the name has to move from the awaiting list to the registered
// one.
TEST(BadgeNames, TheAwaitingListNamesNoRegisteredPredicate) {
  // A name that became registered belongs in the registered table above.
  for (const char* name : kAwaitingFeature) EXPECT_FALSE(core::CheckFunction::has(name)) << name;
}

// Adds nothing to the headless host but a suite name of its own. GoogleTest requires all tests of
// a suite to share one fixture class, so these cases cannot join BadgeNames, which uses plain
// TEST. Cases that call predicates belong here, and those that just look names up can stay in the
// plain suite.
class BadgeNamesHost : public testhost::HeadlessTest {};

// Goes further than the registration check above: both names are looked up and called, and their
// answers compared. No expected value is written down, so the test holds for whatever a predicate
// answers in this state, provided both sides agree.
TEST_F(BadgeNamesHost, AnAliasAnswersAsItsTargetWhateverTheState) {
  // Before any feature exists both ask nothing and answer the same.
  for (const auto& a : game::BadgeNames::aliases()) {
    // The alias is looked up by its own name, as a badge row would do it, so the test covers the
    // registered entry and not just the pair in the alias table.
    const auto alias = core::CheckFunction::find(std::string(a.name));
    const auto target = core::CheckFunction::find(std::string(a.target));
    // Both results are called on the next line, so an empty one has to stop the test here. ASSERT
    // leaves the whole test body, which means the aliases after the failing one are not compared
    // in that run.
    ASSERT_TRUE(alias && target) << a.name;
    // Alias and target are called one right after the other with no state change between them, so
    // a difference comes from the predicates themselves.
    EXPECT_EQ(alias(), target()) << a.name;
  }
}

// The page needs two things at once: the server's opening day must have reached the constant, and
// the player must have reincarnated at least once. Both are read from shared singletons, which the
// test writes before each question and puts back at the end.
TEST_F(BadgeNamesHost, TheHelperPageOpensFromItsServerDayForAReincarnatedPlayer) {
  // The day comes from the controller's constant, so the boundary rows move along when it changes.
  // The first row uses a literal day 1 and expects a closed page, so it relies on the constant
  // being greater than 1.
  const int64_t day = game::mysticalConst::OpenServerDay_ShowZl;
  // The rows vary one condition at a time around the boundary. Day - 1 stays closed even with 5
  // reincarnations, and day itself stays closed with 0. Day with 1 is the smallest pair that
  // opens, and day + 10 shows that the page remains open later but still closes for a player with
  // 0.
  struct Case {
    int64_t openDay, metem;
    bool open;
  } cases[] = {{1, 3, false},       {day - 1, 1, false}, {day - 1, 5, false}, {day, 0, false},
               {day, 1, true},      {day + 10, 2, true}, {day + 10, 0, false}};
  // Looked up once and then called for every row, so the predicate has to read the day and the
  // reincarnation level at each call. One that kept the values it first saw would fail as soon as
  // the expected answer changes.
  const auto predicate = core::CheckFunction::find("checkZhuLiOpen");
  // Stops here if the name is unknown, before the loop calls the predicate. Nothing has been
  // written to the singletons yet, so leaving early needs no cleanup.
  ASSERT_TRUE(predicate);
  for (const Case& c : cases) {
    // Both values are set for every row, so no row depends on what the one before it left behind
    // and rows can be added or reordered freely.
    game::GameData::instance().openDay = c.openDay;
    game::MainPlayData::instance().setAttr("metemLevel", core::Value(c.metem));
    // The function is asked directly first and through its registered name next. If both fail, the
    // rule is wrong; if just the second fails, the name is bound to something else. The message
    // gives the day and level, as the rows have no label.
    EXPECT_EQ(game::BadgeNames::checkZhuLiOpen(), c.open) << "day " << c.openDay << " metem " << c.metem;
    // The answer is an optional, and an empty one differs from false. A closed page must therefore
    // be a definite no and not a missing answer.
    EXPECT_EQ(predicate(), std::optional<bool>(c.open));
  }
  // The singletons outlive this test, and the last row leaves the day at day + 10. Resetting both
  // values keeps later tests in the same process from starting with a server that looks long open.
  // The checks in the loop are EXPECTs, so these lines are reached even when a row fails.
  game::GameData::instance().openDay = 0;
  game::MainPlayData::instance().setAttr("metemLevel", core::Value(0));
}

// These predicates give a fixed answer without any feature behind them, so the test sets no day,
// level or record first. If one of them gains a real condition, its line has to move to a test
// that prepares that state.
TEST_F(BadgeNamesHost, TheConstantPredicatesAskNothing) {
  // Comparing with an optional that holds false demands a real answer; an empty optional would
  // fail here.
  EXPECT_EQ(core::CheckFunction::find("zizhi_check")(), std::optional<bool>(false));
  EXPECT_EQ(core::CheckFunction::find("check_xssz")(), std::optional<bool>(false));
  // The one constant among the three that answers true, so a default of false for all of them
  // would be caught here.
  EXPECT_EQ(core::CheckFunction::find("checkTSCF")(), std::optional<bool>(true));
}

}  // namespace
