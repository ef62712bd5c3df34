// The player's recharges as the server's deposit record tells them: whether
// and how much the player has recharged, whether the first-recharge gift
// has been claimed, and so what the main screen's recharge button stands
// for. Owns the first-recharge gift window and its one claim request, and
// offers the first-recharge bubble once a login to a player who has never
// recharged; every value is the server's.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/mvc/BaseModel.h"

namespace game {

namespace chongzhiConst {
// The deposit record's keys.
inline constexpr int64_t KEY_TOTAL = 1;       // diamonds, 100 to the yuan
inline constexpr int64_t KEY_TODAY = 2;
inline constexpr int64_t KEY_TOTAL_YUAN = 3;
inline constexpr int64_t KEY_TODAY_YUAN = 4;
inline constexpr int64_t KEY_DAYS = 98;
inline constexpr int64_t KEY_DAILY_FIRST = 100;
// The daily recharge's feature: the recharge button leads there only while it is open.
inline constexpr int64_t SYS_DAILY_RECHARGE = 3700;
inline constexpr int64_t SYS_FIRST_RECHARGE = 3300;  // the first-recharge gift's feature
// The main screen's recharge button.
inline constexpr int STATE_FIRST_GIFT = 1, STATE_DAILY = 2, STATE_RECHARGE = 3;
inline constexpr int64_t DAILY_RECHARGE_SYS = 3700;
// The main screen's bubble that invites to the first recharge.
inline constexpr const char* kFirstRechargeTip = "hudSCTips";
// The recharge amounts' labels with their bonus lines (no window shows them).
inline constexpr std::array<std::pair<const char*, const char*>, 4> chargeBtnTxt = {{
    {"充值6元", "累计赠送6000元宝"},
    {"充值98元", "累计赠送107800元宝"},
    {"充值228元", "累计赠送296400元宝"},
    {"充值518元", "累计赠送777000元宝"},
}};
}  // namespace chongzhiConst

// The recharges keep no state of their own: every value is the server's
// deposit and gift records.
class chongzhiModel : public BaseModel {
  CLIENT_CLASS(chongzhiModel, BaseModel, "qvgame.chongzhi.model.chongzhiModel")

 public:
  void ctor() {}
};

// One award of the first-recharge gift as shown.
struct FirstChargeAward {
  int64_t item_type = 0;
  int64_t item_num = 0;
  int64_t effect = 0;
};

class chongzhiController : public BaseController {
  CLIENT_CLASS(chongzhiController, BaseController, "qvgame.chongzhi.chongzhiController")

 public:
  static chongzhiController* instance();
  void ctor(int);
  void dtor() override;
  void addAllGlobalEventHandler() override;

  bool isCharge() const { return getMoudelData(chongzhiConst::KEY_TOTAL) != 0; }
  bool isChargetToday() const { return getMoudelData(chongzhiConst::KEY_TODAY) != 0; }
  bool isGetAward() const { return getMoudelData(chongzhiConst::KEY_DAILY_FIRST) != 0; }
  int64_t getMoudelData(int64_t key) const;
  bool hasGetAll_hl() const;
  bool check_FirstRed() const { return isCharge() && !hasGetAll_hl(); }
  int getChongZhiState() const;
  void openFirstChage();
  void clearEffectTimer() { loginTime_ = 0; }
  int64_t loginTime() const { return loginTime_; }
  // Whether the first-recharge bubble is for the player now: the
  // first-recharge feature open for him, no recharge yet, and the main
  // screen's recharge button standing (not on a cross-server map).
  bool offersFirstRechargeTip() const;
  static void firstcharge_takeGift();
  // The gift's awards from the table's row 1, profession items as the main player's own.
  static std::vector<FirstChargeAward> firstChargeAwards();

 private:
  void updataModule(const core::Value& args);
  void onEnterGameEnd(const core::Value&);
  // Opens the bubble once the deposit record of this login is known.
  void offerFirstRechargeTip();
  int64_t loginTime_ = 0;
  bool tipDue_ = false;  // the entry of this login has not offered the bubble yet
};

}  // namespace game
