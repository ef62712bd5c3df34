// Team and guild summons: a member of the player's team or guild calls the
// player to the map where that member waits. The pending summons show one
// main-screen tip per kind; the summons window counts the shown one down and
// answers it (go or refuse). A summons lapses at its time-out, and the
// player's leaving their team or guild refuses the pending ones of that kind.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/managers/TimerManager.h"
#include "qvgame/callItem/model/callItemModel.h"
#include "qvgame/mvc/BaseController.h"

namespace core {
struct NetMessage;
}

namespace game {

class callItemController : public BaseController {
  CLIENT_CLASS(callItemController, BaseController, "qvgame.callItem.callItemController")

 public:
  static constexpr int kTeamView = 5;
  static constexpr int kGuildView = 6;

  static callItemController* instance();
  static int64_t typeOfView(int viewId) { return viewId == kGuildView ? callItemModel::kGuild : callItemModel::kTeam; }

  void ctor(int);
  void dtor() override;
  void addAllGlobalEventHandler() override;

  void callmember_info(const core::NetMessage& m);
  void delcall_record(const core::NetMessage& m);

  const std::map<int64_t, CallRecord>& getCallInfo() const;
  // The summons a window of that view id shows (an empty record when none).
  CallRecord getShowInfoByViewId(int viewId) const;
  std::optional<int64_t> getReordIdByType(int64_t type) const;
  // Removes the first summons of the window's kind, with DelCallMemberInfo.
  void clearRecordByViewId(int viewId);

  // One tick of the countdown (server time now).
  void caculateTime();
  // Takes the tip of a kind away, refuses and removes its first summons.
  void clearCall(int64_t type);
  int64_t maxTimeOut() const { return maxTimeOut_; }
  bool ticking() const { return timer_ != core::kNoTimer; }

  callItemModel& model() const;

 private:
  void setMaxTimeOut();
  void onAddCallMemberInfo() { setMaxTimeOut(); }
  void removeMainViewTip(const core::Value& removed);
  void onTeamBreakUp() { clearCall(callItemModel::kTeam); }
  void onTeamMemberLeave(const core::Value& leaver);
  void onGuildLeft() { clearCall(callItemModel::kGuild); }
  void stopTimer();
  static void setTip(int64_t type, bool shown);

  int64_t maxTimeOut_ = 0;
  core::TimerId timer_ = core::kNoTimer;
};

}  // namespace game
