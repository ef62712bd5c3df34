/*
 * Registers the named checks that badges ask, each answering true, false or nothing at all. Some
 * names only forward to another registered check; the rest question a game controller, many of
 * them behind a feature gate. Registration happens once, in the constructor of a static object,
 * and stores functions without running them. Gates, controllers and forwarding targets are looked
 * up anew at each question, so an answer follows the current state of the game and does not depend
 * on load order.
 */
#include "qvgame/NoviceGuide/BadgeNames.h"

#include <functional>
#include <string>

#include "core/RedDot/RedDotConfig.h"
#include "core/base/Value.h"
#include "qvgame/RiChangFuBen/RiChangFuBenController.h"
#include "qvgame/activehall/activehallController.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/boss/bossController.h"
#include "qvgame/down/downController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/killer/constData/killerConst.h"
#include "qvgame/killer/killerController.h"
#include "qvgame/mystical/mysticalController.h"
#include "qvgame/redpaper/redpaperController.h"
#include "qvgame/task/taskController.h"
#include "qvgame/team/TeamController.h"
#include "qvgame/tequan/tequanController.h"
#include "qvgame/velkarnch/velkarnchController.h"
#include "qvgame/wanfa/wanfaController.h"
#include "qvgame/wing/WingController.h"

namespace game::BadgeNames {

namespace {
// True when the feature with this id is open to the player; the checks below use it as their gate.
bool open(int64_t feature) { return TransportUtil::instance().is_open_sys(core::Value(feature)); }

// A predicate of the usual shape: nothing while its feature is closed (gate 0:
// no gate), else the feature's answer; nothing before the feature exists.
template <class C, class F>
core::RedDotPredicate asks(int64_t gate, F question) {
  // The gate is tested before the controller is fetched, so a closed feature's controller is not
  // touched. The instance is fetched at each call and not stored, which lets the check be
  // registered before the controller exists.
  return [gate, question]() -> std::optional<bool> {
    if (gate > 0 && !open(gate)) return std::nullopt;
    C* c = C::instance();
    if (!c) return std::nullopt;
    return static_cast<bool>(question(*c));
  };
}
// Same gate as asks, but for questions that need no controller object. A question that tests for
// its controller itself answers false when it is missing, where asks would give nothing.
core::RedDotPredicate plain(int64_t gate, std::function<bool()> question) {
  return [gate, question = std::move(question)]() -> std::optional<bool> {
    if (gate > 0 && !open(gate)) return std::nullopt;
    return question();
  };
}
core::RedDotPredicate forward(std::string target) {
  return [target = std::move(target)]() -> std::optional<bool> {
    // Looked up at the call, not at registration, because the target may be registered later by
    // another source file. An unknown target gives no answer. An alias must not lead back to its
    // own name, directly or through others, or the call would never end.
    const core::RedDotPredicate p = core::CheckFunction::find(target);
    return p ? p() : std::nullopt;
  };
}
// Builds the names of numbered families: "check_sw_compose_" and 2 give check_sw_compose_2.
std::string numbered(std::string_view prefix, int n) { return std::string(prefix) + std::to_string(n); }
}  // namespace

const std::vector<Alias>& aliases() {
  // Built on the first call, so the list is ready even when it is asked for during static
  // initialisation, as the registrations below do. Later calls return the same table.
  static const std::vector<Alias> table = [] {
    // In each pair the first name is the one a badge asks for and the second is the check that
    // answers. A misspelt target raises no error; the badge just gets no answer.
    std::vector<Alias> t = {
        {"neigong_check", "neigong_isCanUpLevel"},
        {"juewei_check", "juewei_checkRed"},
        {"zhuangshen_check", "checck_Red_Zs"},
        {"zhanhun_check", "chechZhanHunRed"},
        {"liehun_check", "chechLieHunRed"},
        {"zhuangban_check", "chechZhuangBanRed"},
        {"skill_check", "check_legend_skill_red"},
        {"gift_check", "check_gift_red"},
        {"skill_check_awaken", "check_awaken_red"},
        {"check_lianji", "check_lianji_skill_red"},
        {"check_lianji_equip", "check_lianji_equip_red"},
        {"check_guanwei", "check_guanzhi_level"},
        {"check_guanyin", "check_guanzhi_seal"},
        {"check_guanzhi_equip", "check_guanzhi_title"},
        {"checkSWEquip", "getSWEquipRed"},
        {"check_shenlu_1", "checkShenlu1"},
        {"check_shenlu_2", "checkShenlu2"},
        {"check_shenlu_3", "checkShenlu3"},
        {"check_shenlu_4", "checkShenlu4"},
        {"check_lianHunUpLv", "checkLHUpLv"},
        {"check_HunGu_1", "check_HunGu1"},
        {"check_HunGu_2", "check_HunGu2"},
        {"check_HunGu_3", "check_HunGu3"},
        {"check_HunGu_4", "check_HunGu4"},
        {"checkVkChengHao", "checkLegendBossEntry"},
        // The legend equipment's pages, by the page each badge asks.
        {"checkSZRed1", "legend_check_902"},
        {"checkSZRed2", "legend_check_903"},
        {"checkSZRed3", "legend_check_909"},
        {"checkSZRed4", "legend_check_915"},
        {"checkFZRed1", "legend_check_917"},
        {"checkFZRed2", "legend_check_918"},
        {"checkTJRed", "legend_check_910"},
        {"checkXYRed", "legend_check_904"},
        {"checkFZWingRed", "legend_check_919"},
        {"checkRXZZRed", "legend_check_905"},
        {"checkSHRed1", "check_guard_red_1"},
        {"checkSHRed2", "check_guard_red_2"},
        {"checkSHRed3", "check_guard_red_3"},
        {"checkTTRedDot1", "check_totem_red_1"},
        {"checkTTRedDot2", "check_totem_red_2"},
        {"checkTTRedDot3", "check_totem_red_3"},
        {"checkTTRedDot4", "check_totem_red_4"},
        {"checkXMRedDot", "check_xingming_red"},
        {"checkXMResolveRedDot", "check_xingming_resolve_red"},
        {"checkXMExchange", "check_xingming_exchange_red"},
        {"checkXXExchange", "check_xingxiu_exchange"},
        {"getStarUpRed", "check_xingxiu_up"},
        {"getStarEquipRed", "check_xingxiu_equip"},
        {"getStarFenJieRed", "check_xingxiu_fenjie"},
        {"getExchangeRed", "check_longyin_exchange_red"},
        {"getFenJieRed", "check_longyin_fenjie_red"},
        {"check_shenhun_red", "check_shengzhuang_shenhun"},
        {"check_shenli_red", "check_shengzhuang_shenli"},
        {"check_szcompose_red", "check_shengzhuang_compose"},
        {"check_petSkill_1", "checkPetPassive1"},
        {"check_petSkill_2", "checkPetPassive2"},
        {"check_petSkill_3", "checkPetPassive3"},
        {"check_horse_xinfa", "checkXinFaHorse"},
        {"check_wing_xinfa", "checkXinFaWing"},
        {"check_xinfa_combine", "checkXinFaCombine"},
        {"checkTH", "guild_impeach_check"},
        {"checkGuildBossRed", "guild_boss_check"},
        {"checkShaChengRed", "shacheng_open_check"},
        {"checkMoBaiRed", "shacheng_mobai_check"},
        {"check_activity", "check_activehall_active"},
        {"check_activity2", "check_activehall_chest"},
        {"checkMijin", "check_activehall_mijin"},
        {"checkFinishTask", "check_activehall_finish"},
        {"checkLongcheng", "kuafu_longcheng_check"},
        {"check3V3TimeRed", "kuafuAct_times_check"},
        {"check3V3DanRed", "kuafuAct_dan_check"},
        {"check3V3TaskRed", "kuafuAct_task_check"},
        {"check_shouchong", "check_FirstRed"},
        {"check_QiFu", "checkPrayRed"},
        {"checkMRFL1", "MRFL_checkDaily"},
        {"checkMRFL2", "MRFL_checkVip"},
        {"checkSMSD", "checkMysticalStore"},
        {"checkTZ", "checkTzRed"},
        {"checkMallPageRed_1", "checkMallMysteryRed"},
        {"checkMallPageRed_3", "checkMallScoreRed"},
        {"checkMallPageRed_6", "checkMallVipRed"},
    };
    return t;
  }();
  return table;
}

bool checkZhuLiOpen() {
  // The threshold day itself already counts as open; only earlier days are refused.
  if (GameData::instance().getServerStartDay() < mysticalConst::OpenServerDay_ShowZl) return false;
  // The second condition, a level of at least 1, is looked at only once the day has been reached.
  return MainPlayData::instance().getmetemLevel() >= 1;
}

namespace {
// The registrations, made once when the game package loads (before the badge rows are read).
struct Registrations {
  // Runs during static initialisation, when the game's controllers cannot be counted on. It may
  // therefore only add functions; anything that questions a controller belongs inside the lambdas.
  Registrations() {
    using core::CheckFunction::add;
    // The targets need not be registered yet, since forward searches for them when asked.
    for (const Alias& a : aliases()) add(std::string(a.name), forward(std::string(a.target)));

    // n is captured by value, so each of the three checks keeps its own number after the loop has
    // ended.
    for (int n = 1; n <= 3; ++n)
      add(numbered("check_sw_compose_", n),
          asks<killerController>(killerConst::SYS_SHENWEN, [n](killerController& c) { return c.check_sw_compose_red(n); }));
    // Not the same check as checkVkChengHao, which is an alias of checkLegendBossEntry. Gate 0
    // means that only a missing controller leaves this one without an answer.
    add("checkVkChengHaoFirst", asks<velkarnchController>(0, [](velkarnchController& c) { return c.checkRed(1); }));
    add("check_wing", asks<WingController>(400, [](WingController& c) { return c.checkRed(); }));
    // This and the next check ask the same controller different questions, and only this one waits
    // for feature 3400.
    add("check_RedPaper", asks<redpaperController>(3400, [](redpaperController& c) { return c.getEffectTag(); }));
    add("checkRepaperRed", asks<redpaperController>(0, [](redpaperController& c) { return c.checkRepaperRed(); }));
    add("check_JionTeam", asks<TeamController>(0, [](TeamController& c) { return c.checkRedDot(); }));
    add("checkRewardRedDot", asks<taskController>(9200, [](taskController& c) { return c.checkRewardRedDot(); }));
    add("checkBagItemRed", asks<BagController>(0, [](BagController& c) { return c.checkBagItemRed(); }));
    // The daily dungeons' resource and treasure pages: dungeon n can be entered now.
    for (int n = 1; n <= 5; ++n) {
      // The first argument picks the page: 2 for the resource dungeons, 3 for the treasure ones
      // below. A dungeon for which checkRCRed returns nothing counts as not open, so the badge
      // gets false and not an empty answer.
      add(numbered("checkResourceMystery", n), asks<RiChangFuBenController>(0, [n](RiChangFuBenController& c) {
            const auto a = c.checkRCRed(2, n);
            return a && a->open;
          }));
      add(numbered("checkBestTreasure", n), asks<RiChangFuBenController>(0, [n](RiChangFuBenController& c) {
            const auto a = c.checkRCRed(3, n);
            return a && a->open;
          }));
    }
    // The boss window's badges.
    add("checkBossRed", plain(2200, [] { return bossController::instance() && bossController::checkRed(); }));
    // Each pair is the page to ask and the second argument of checkRedNew. Page 5 is not in the
    // list, so names and pages do not run in step.
    const std::pair<int, bool> bossPages[] = {{1, false}, {2, true}, {3, true}, {4, false}, {6, true}, {7, true}};
    for (size_t i = 0; i < std::size(bossPages); ++i) {
      const auto [page, withVip] = bossPages[i];
      // The name comes from the place in the list, not from the page: checkBossRed2 asks page 1,
      // checkBossRed5 page 4 and checkBossRed6 page 6. A pair inserted in the middle would shift
      // the names after it. The bindings are copied under their own names because C++17 does not
      // let a lambda capture structured bindings directly.
      add(numbered("checkBossRed", static_cast<int>(i) + 2), plain(2200, [page = page, withVip = withVip] {
            return bossController::instance() && bossController::checkRedNew(page, withVip);
          }));
    }
    add("checkMHBossRed", plain(2200, [] { return bossController::instance() && bossController::checkMHRed(); }));
    add("checkZYBossRed", plain(2200, [] { return bossController::instance() && bossController::checkZYBossRed(); }));
    // This check and the next have no gate, so they answer true or false at any time, while the
    // two above stay silent until feature 2200 opens.
    add("checkJinyanBoss", plain(0, [] { return bossController::instance() && bossController::checkJinyanBoss(); }));
    add("checkMyBoss", plain(0, [] { return bossController::instance() && bossController::checkMyBoss(); }));
    add("checkJDBoss", plain(2223, [] { return bossController::instance() && bossController::checkJDBoss(); }));
    // The special-ring dungeon: two gates in order, the second asked only once the first is open.
    add("checkSWBoss", []() -> std::optional<bool> {
      // Written out by hand because plain takes a single gate. Either feature being closed gives
      // no answer; with both open, a missing boss controller gives false.
      if (!open(2223) || !open(10605)) return std::nullopt;
      return bossController::instance() && bossController::checkSWBoss();
    });
    add("checkCSTeJie", plain(0, [] { return bossController::instance() && bossController::checkCSTeJie(); }));
    // The activity hall's task rewards waiting: category 2 (daily) and category 1 (limited-time).
    add("check_activity3", asks<activehallController>(2100, [](activehallController& c) { return c.checkRed3(2); }));
    // The numbers cross over: check_activity3 passes category 2 and check_activity4 category 1.
    add("check_activity4", asks<activehallController>(2100, [](activehallController& c) { return c.checkRed3(1); }));
    // Goes through asks, so a missing boss controller gives no answer here, unlike the boss checks
    // above, which turn it into false.
    add("checkBossNotice", asks<bossController>(0, [](bossController& c) { return c.getHaveBossCanKill(); }));
    // The tower's lucky wheel and its daily reward, as the play features answer them.
    add("checkTtt_ZP", plain(0, [] { return wanfaController::checkTtt_ZP(); }));
    // A static question without a gate or an instance test, so this check always gives a definite
    // answer.
    add("checkTttDaily", plain(0, [] { return wanfaController::checkTttDaily(); }));
    // Wrapped so that it always answers: before the threshold day the badge receives false, not an
    // empty result.
    add("checkZhuLiOpen", [] { return std::optional<bool>(checkZhuLiOpen()); });
    // Depends on both feature 8300 and the controller; if either is missing there is no answer.
    add("checkCSBtn", asks<HudController>(8300, [](HudController& c) { return c.checkCSBtn(); }));
    add("checkWaKuang", plain(0, [] { return wanfaController::judgeCanGetWaKuang(); }));
    add("yueka", plain(0, [] { return tequanController::canTakeMonthCard(); }));
    // The privileges window: its page, the card near its end, its investment entry and the VIP gifts.
    add("check_vipred", plain(1001, [] { return tequanController::checkVipRed(); }));
    // The page, the card and the investment entry have separate gates (1001, 1002 and 1005), so
    // closing one feature leaves the other two checks working.
    add("check_tequan", plain(1002, [] { return tequanController::checkTQRed(); }));
    add("touzi", plain(1005, [] { return tequanController::checkTouzi(); }));
    // The three gift checks have no gate and are separate questions; none of them sums up the
    // other two.
    add("viplibao", plain(0, [] { return tequanController::checkVipLibao(); }));
    add("viplibao1", plain(0, [] { return tequanController::checkVipLibao1(); }));
    add("viplibao2", plain(0, [] { return tequanController::checkVipLibao2(); }));
    add("check_down", asks<downController>(3000, [](downController& c) { return c.checkRed(); }));
  }
};
// Its construction is its whole purpose: nothing reads the object afterwards, yet removing it
// would leave every name above unregistered.
const Registrations registrations;
}  // namespace

}  // namespace game::BadgeNames
