// The badge predicates of the event families and the main screen's reminders,
// registered under the names the badge rows use. Each family answers its own
// pages' badge questions; until a family installs its question here (at
// start-up, from the client's wiring), its pages answer false. The gates, the
// day limit of today's goal and the constant answers are the predicates' own.
// The first merge, the third week, the second and third merges, the third
// merge's first-week event, the daily goal, the dragon boat and the holiday
// events declare their predicates beside their own code.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace game::EventBadges {

// A family's badge question for one page (or slot) number.
using PageCheck = std::function<std::optional<bool>(int64_t page)>;
using Check = std::function<std::optional<bool>()>;

// The open-server family: its pages, and its daily-recharge pages.
PageCheck& openServer();
PageCheck& dailyRecharge();
// The second week: its pages, and the continuous-recharge rebate's claim.
PageCheck& secondWeek();
Check& secondWeekRebate();
// The cross-server event and today's goal.
PageCheck& crossServer();
PageCheck& todaysGoal();

// Restores every question to its least form (false).
void reset();

}  // namespace game::EventBadges
