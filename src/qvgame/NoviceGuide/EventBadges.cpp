/*
 * Declares badge predicates under fixed names while static objects are initialised, and routes
 * each poll to a question the feature's owner can replace at run time. The questions sit in one
 * shared table reached through `q()`; the accessors hand out references into it, so installing
 * means assigning to the returned reference. A poll tests the gate or day limit first and then
 * asks the question, the HUD or a constant. An empty optional means the predicate has nothing to
 * say, which is distinct from an answer of false.
 */
#include "qvgame/NoviceGuide/EventBadges.h"

#include <string>

#include "core/RedDot/RedDotConfig.h"
#include "core/base/Value.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/global/TransportUtil.h"

namespace game::EventBadges {

namespace {
std::optional<bool> none(int64_t) { return false; }
bool open(int64_t feature) { return TransportUtil::instance().is_open_sys(core::Value(feature)); }
struct Questions {
  PageCheck openServer = none, dailyRecharge = none, secondWeek = none, crossServer = none, todaysGoal = none;
  Check secondWeekRebate = [] { return std::optional<bool>(false); };
};
// The table is built at its first use, so code that runs during static initialisation can reach it
// whatever the order of the source files.
Questions& q() {
  static Questions questions;
  return questions;
}
// A gated page question: nothing while the gate is closed, else the family's answer.
core::RedDotPredicate gated(int64_t gate, PageCheck& (*family)(), int64_t page) {
  // The lambda keeps the accessor, not the question behind it. The question is looked up at each
  // poll, so one installed after registration, or a `reset()`, takes effect without declaring the
  // name again.
  return [gate, family, page]() -> std::optional<bool> {
    if (!open(gate)) return std::nullopt;
    return family()(page);
  };
}
// The page number is joined to the prefix without a separator: "check_mrcz" with 3 declares
// "check_mrcz3", which asks `dailyRecharge()` about page 3.
void pages(const std::string& prefix, int64_t gate, PageCheck& (*family)(), std::initializer_list<int64_t> numbers) {
  for (int64_t n : numbers) core::CheckFunction::declare(prefix + std::to_string(n), gated(gate, family, n));
}
}  // namespace

// Whatever is assigned through these references must be callable: polling an empty `std::function`
// throws `std::bad_function_call`.
PageCheck& openServer() { return q().openServer; }
PageCheck& dailyRecharge() { return q().dailyRecharge; }
PageCheck& secondWeek() { return q().secondWeek; }
Check& secondWeekRebate() { return q().secondWeekRebate; }
PageCheck& crossServer() { return q().crossServer; }
PageCheck& todaysGoal() { return q().todaysGoal; }
// Drops the installed questions but leaves the declared names in place, so they go on answering
// with the defaults.
void reset() { q() = Questions{}; }

namespace {
// The registrations, made once when the game package loads (before the badge rows are read).
struct Registrations {
  Registrations() {
    pages("check_openserver_act", 3500, &openServer, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    pages("check_mrcz", 3700, &dailyRecharge, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    pages("checkSecondAct_", 10500, &secondWeek, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    core::CheckFunction::declare("checkJXHKRed", []() -> std::optional<bool> {
      if (!open(11300)) return std::nullopt;
      return secondWeekRebate()();
    });
    // These four names share one gate and one family; the page number alone tells the family which
    // of them is asking.
    core::CheckFunction::declare("checkKFZP", gated(8400, &crossServer, 2));
    core::CheckFunction::declare("checkDLYL", gated(8400, &crossServer, 3));
    core::CheckFunction::declare("checkQMBS", gated(8400, &crossServer, 5));
    core::CheckFunction::declare("checkMRYL", gated(8400, &crossServer, 6));
    // Today's goal: only up to the seventh day of the server, without a gate.
    core::CheckFunction::declare("check_jrmb", []() -> std::optional<bool> {
      // Day 7 still asks the question; from day 8 on there is no answer.
      if (GameData::instance().getServerStartDay() > 7) return std::nullopt;
      return todaysGoal()(2);
    });
    // The main screen's reminders.
    auto reminder = [](int64_t gate, int kind) -> core::RedDotPredicate {
      return [gate, kind]() -> std::optional<bool> {
        if (!open(gate)) return std::nullopt;
        // The HUD is fetched at poll time because these predicates are declared long before a
        // controller need exist; without one there is no answer.
        HudController* hud = HudController::instance();
        return hud ? std::optional<bool>(hud->check_MRMB_TQK_TZ(kind)) : std::nullopt;
      };
    };
    core::CheckFunction::declare("checkMRMB1", reminder(5900, 1));
    core::CheckFunction::declare("checkTQK", reminder(6000, 2));
    auto seen = [](int64_t gate, const char* view) -> core::RedDotPredicate {
      // A gate of 0 means ungated, and the view name is copied into the lambda.
      return [gate, name = std::string(view)]() -> std::optional<bool> {
        if (gate > 0 && !open(gate)) return std::nullopt;
        HudController* hud = HudController::instance();
        return hud ? std::optional<bool>(hud->checkViewOpend(name)) : std::nullopt;
      };
    };
    core::CheckFunction::declare("checkViewSC", seen(0, "firstCharge"));
    core::CheckFunction::declare("checkViewMRCZ", seen(0, "MeiRiChongZhi"));
    core::CheckFunction::declare("checkViewKFHD", seen(0, "OpenServerActView"));
    core::CheckFunction::declare("checkViewYK", seen(0, "tequanYK"));
    core::CheckFunction::declare("checkViewLB", seen(0, "tequanVIPLB"));
    core::CheckFunction::declare("checkViewLBCZ", seen(0, "tequanLB"));
    core::CheckFunction::declare("checkSSZ", seen(0, "xianshiview_sz"));
    core::CheckFunction::declare("checkViewLZMB", seen(0, "xunbao_chuanshi"));
    core::CheckFunction::declare("checkVipService", seen(0, "VipService"));
    core::CheckFunction::declare("checkMysterial", seen(1800, "newMysteralStore"));
    core::CheckFunction::declare("checkJXHKRed2", seen(11300, "ActTypeJXFK"));
    // Constant answers.
    core::CheckFunction::declare("check_xssz", [] { return std::optional<bool>(false); });
    core::CheckFunction::declare("checkTSCF", [] { return std::optional<bool>(true); });
    core::CheckFunction::declare("zizhi_check", [] { return std::optional<bool>(false); });
  }
};
const Registrations registrations;
}  // namespace

}  // namespace game::EventBadges
