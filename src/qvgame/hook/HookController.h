// Offline hang-up: the server chooses the place, accrues the rewards and
// pays them; the client starts, stops and claims, and shows the state of the
// hang-up record (key 0 the start, 1 the place, 2 and 3 the rewards of award
// types 7 and 14, every other key an extra reward by award type).
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/mvc/BaseModel.h"

namespace game {

namespace HookConsts {
inline constexpr int MUL_STA_ID = 79;
// The multi-experience items in the quick-use order.
inline const std::vector<int64_t>& MUL_ITEMS() {
  static const std::vector<int64_t> t = {5042001, 5190001};
  return t;
}
// The same items, for membership tests.
inline const std::set<int64_t>& MUL_ITEMS2() {
  static const std::set<int64_t> t(MUL_ITEMS().begin(), MUL_ITEMS().end());
  return t;
}
// Multiplier -> index (from 1) in MUL_ITEMS.
inline const std::map<int64_t, size_t>& MUL_ITEMS_POWER() {
  static const std::map<int64_t, size_t> t = {{2, 1}, {3, 2}};
  return t;
}
// Award type -> the item standing for it (experience, coins).
inline const std::map<int64_t, int64_t>& HOOK_AWARD_ITEM() {
  static const std::map<int64_t, int64_t> t = {{7, 5}, {14, 1}};
  return t;
}
inline const std::vector<std::string>& HOOK_VIPEXP() {
  static const std::vector<std::string> t = {"离线经验+5%", "离线经验+10%", "离线经验+15%", "离线经验+20%", "离线经验+30%"};
  return t;
}
inline constexpr int64_t DOUBLE_EXP_ITEM = 5042001;
inline constexpr int64_t DAILY_BUYS = 5;
inline constexpr int64_t FIRST_PLACE = 1001;
inline constexpr int64_t SYS_ID = 39010;
}  // namespace HookConsts

// The hang-up record as the page reads it.
class HookRecord {
 public:
  struct Extra {
    int64_t utype = 0, value = 0;
  };
  void parserData(const core::Value& ints);
  void reset() { *this = HookRecord(); }
  bool isOffline() const { return offlineStamp != 0; }
  bool isAward() const { return !iExpAward.empty(); }
  int64_t getHookTime(double now) const;

  int64_t offlineStamp = 0;
  int64_t iHookId = 0;
  std::map<int64_t, int64_t> iExpAward;
  std::vector<Extra> tSpecExp;
};

// The feature's model: the hang-up record the open page decoded last, reset
// on relogin, server switch and role change.
class HookModel : public BaseModel, public HookRecord {
  CLIENT_CLASS(HookModel, BaseModel, "qvgame.hook.model.HookModel")

 public:
  void ctor() {}
  void dtor() override { HookRecord::reset(); }
};

// One reward shown: its award type, item and amount.
struct HookAward {
  int64_t type = 0, item = 0, amount = 0;
};
// The rewards of a record in the page's order: type 7, type 14, then the
// extra keys, each only when above 0; key 5 is never shown.
std::vector<HookAward> hookAwards(const HookRecord& m);

class HookController : public BaseController {
  CLIENT_CLASS(HookController, BaseController, "qvgame.hook.HookController")

 public:
  static HookController* instance();
  void ctor(int) {}
  void dtor() override;
  void addAllGlobalEventHandler() override;

  void start_offline_onhook();
  void stop_offline_onhook();
  // Claims the pending rewards; their tips show once the server's record
  // confirms the payout (the rewards gone from it).
  void get_offline_award(std::vector<HookAward> shown);
  void closeTheHookView();
  // The decoded record: the feature's model's.
  HookRecord& model();
  bool claimPending() const { return claiming_; }

 private:
  void onModuleChange(const core::Value& args);
  HookRecord spare_;  // for a controller made without its module's model
  bool claiming_ = false;
  std::vector<HookAward> claimed_;
};

}  // namespace game
