// The first server-merge event family: the tabbed window of the first merge
// week (merge days 1 to 7, the continuous-recharge rebate to day 10): login
// gift, special-ring offers, merge gift, continuous and cumulative recharge,
// sacrifice, liveness gifts, consumption ranking, value gift packs and the
// daily merge boss. Badges go by tab; page data are built by slot.
#pragma once

#include <map>
#include <optional>

#include "core/base/Value.h"
#include "qvgame/ActManager/ActFamily.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

class MergeServerActController : public BaseController, public ActFamily {
  CLIENT_CLASS(MergeServerActController, BaseController, "qvgame.MergeServerAct.MergeServerActController")

 public:
  static MergeServerActController* instance();
  void ctor(int) {}
  void init() override;
  void dtor() override;

  void updateTheMoudelData(std::optional<int> tab) override;
  bool check_need_close(int tab) override;
  bool check_red_dot(int tab) override;
  void judge_is_can_get_client(int tab) override;
  // Runs the tab's badge check on the rows, stores and returns it (nothing for a tab without a check).
  std::optional<bool> checkRedByActType(int tab, const core::Value& rows);
  void setTheItemIsClicked(int tab) { judge_is_can_get_client(tab); }
  // Merge days 1 to 10.
  static bool checkMergeServerAct();
  // The merge boss state, 1 to 4 (MergeServerActConst).
  static int getHaveBossCanKill();
  // The consumption ranking rows, by rank 1 to 20 where set.
  static core::Value getRankData();
  // The claim index of a row: module_type_id mod 6 (cumulative), mod 3 (liveness gifts), 0 taken as the modulus.
  static int64_t claimIndex(int64_t moduleTypeId, int64_t modulus);
  // The reactions to the game-wide events.
  void onModuleChange(int64_t type);

 private:
  std::map<int, bool> badges_;
};

}  // namespace game
