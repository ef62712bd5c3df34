// The closed-beta event: nine reward tabs (daily login, diamond gift, siege,
// daily gifts, daily treasure hunt, level gift, power race, treasure race,
// daily boss) in a window of its own beside the activity engine. The family
// reads the player's seven beta records, the login-days record and the
// server-wide pack counts of the two races, keeps each tab's claimable flag
// for its badge, and its window sends the claims the server judges.
#pragma once

#include <functional>
#include <vector>

#include <array>
#include <cstdint>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

namespace NeiCeConst {
inline constexpr int NEICE_ACT_TYPE = 10015;
inline constexpr int64_t MOUDLE_TYPE_ID = 900000083;
// Tab -> module type (0: the tab has none); module type -> tab.
int64_t moduleTypeOfTab(int tab);
int tabOfModuleType(int64_t type);
// The module types whose records are daily.
bool needReset(int64_t type);
}  // namespace NeiCeConst

// What the family asks of its window while it is open.
class NeiCeViewApi {
 public:
  virtual ~NeiCeViewApi() = default;
  virtual void update_view_info(int tab = 0) = 0;
  virtual int currentTab() const = 0;
};

class NeiCeController : public BaseController {
  CLIENT_CLASS(NeiCeController, BaseController, "qvgame.NeiCeAct.NeiCeController")

 public:
  static NeiCeController* instance();
  void ctor(int) {}
  void dtor() override { flags_.fill(false); }
  void addAllGlobalEventHandler() override;

  // The player's record of a module type, or nil when there is none.
  core::Value getModuleData(int64_t type) const;
  // The prize rows of a tab (a copy), by the type-10001 stage record.
  static core::Value rowsOfTab(int tab);
  // True while packs of a race row (tabs 7 and 8) are left for the server:
  // the row's condition_value1 minus the server's count at the row's threshold.
  bool check_is_lq_out(int tab, const core::Value& row) const;
  bool check_red_dot(int tab) const { return tab >= 1 && tab <= 9 && flags_[static_cast<size_t>(tab)]; }
  void judge_is_can_get_client(int tab);
  // Whether the row is reached by the player's values (first stage).
  bool reached(int tab, const core::Value& row) const;
  // A claimed row: the value 1 at its key (tab 1: key 1).
  static bool claimed(int tab, const core::Value& record, const core::Value& row);
  // The tab's flag from its reached rows: true without a record of its module; else some
  // reached row unclaimed and, for the races, with packs left for the server.
  static bool claimableFlag(int tab, const std::vector<core::Value>& reached, const core::Value& record,
                            const std::function<bool(const core::Value&)>& packsLeft);
  // The day's stage of the daily gifts: the day itself in the first week,
  // then the day mod 7 (0 giving 1).
  static int64_t giftStage(int64_t serverDay);
  // Whether the server runs the event for this player (it sent a beta record).
  bool running() const;
  // The daily reset of a record whose day stamp is not today.
  void is_other_day(const core::Value& record);
  // Asks the server again for the eight records.
  void clearData() const;
  static int64_t treasureLevel();

 private:
  void onModuleInfoChange(const core::Value& e);
  void onPlayerDataUpdate(const core::Value& e);
  void redrawWindow(int tab);
  std::array<bool, 10> flags_{};
};

}  // namespace game
