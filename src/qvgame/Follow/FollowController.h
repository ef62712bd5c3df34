// Codes a player received outside the game: every gift code and code word
// goes to the server from here, with the request type of the screen it was
// typed in (1 the welfare hall's gift-code page, 2 the follow window, 3 the
// star envoy's page), or type 4 for the build's own code. The follow
// window invites the player to follow the channel's public account and to
// type the code word received there; the server checks every code and keeps
// the record of the follow reward taken (key 2 of the take-code record).
#pragma once

#include <cstdint>
#include <string>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/mvc/BaseModel.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

namespace FollowConst {
inline constexpr int64_t GiftCodeRequest = 1, FollowRequest = 2, StarRequest = 3, BuildCodeRequest = 4;
inline constexpr int64_t TakenKey = 2;  // of the take-code record
inline constexpr int Slots = 3;
// The settings key of the build's own code (none when absent or empty).
inline constexpr const char* BuildCodeSetting = "ACTIVE_CODE";
}  // namespace FollowConst

// The codes keep no state: the server keeps the record of what was taken.
class FollowModel : public BaseModel {
  CLIENT_CLASS(FollowModel, BaseModel, "qvgame.Follow.model.FollowModel")

 public:
  void ctor() {}
};

class FollowController : public BaseController {
  CLIENT_CLASS(FollowController, BaseController, "qvgame.Follow.FollowController")

 public:
  static FollowController* instance();
  void ctor(int) { sendTime_ = 0; }
  void dtor() override { sendTime_ = 0; }
  int64_t sendTime() const { return sendTime_; }
  // The follow window's code word.
  static void send_activity_code(const std::string& code);
  // A code typed in the screen of `type`; the build's own code goes as type 4.
  static void send_activity_code2(int64_t type, const std::string& code);
  // The request type a code goes with.
  static int64_t requestType(int64_t type, const std::string& code);
  // The follow reward is offered: the channel has a follow row and the reward was never taken.
  static bool check_open();
  // The channel's follow row (account name, rewards and counts), nil without one.
  static core::Value followRow();

 private:
  int64_t sendTime_ = 0;  // kept for the send pace; nothing reads it yet
};

class follow : public BaseView {
  CLIENT_CLASS(follow, BaseView, "qvgame.Follow.view.follow")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/follow.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void send();
  void copy();

 private:
  std::string account_;
};

}  // namespace game
