// The daily rebate: two ladders of rewards by recharge days (the daily
// rebate and the VIP rebate), each reward claimed once. The server counts
// the days and keeps the claimed bits in the rebate record; the client
// derives each reward's state, sorts the list and badges the ladders.
#pragma once

#include <cstdint>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

namespace MRFLConst {
inline constexpr int STATE_CAN_GET = 0, STATE_NOT_REACHED = 1, STATE_TAKEN = 2;
inline constexpr int64_t LADDER_DAILY = 1, LADDER_VIP = 2;
inline constexpr int RED_ALL = 1000, RED_DAILY = 1001, RED_VIP = 1002;
}  // namespace MRFLConst

struct RebateRow {
  int64_t day_num = 0;
  core::Value prize_item, prize_num;
  int state = MRFLConst::STATE_NOT_REACHED;
};

class MRFLController : public BaseController {
  CLIENT_CLASS(MRFLController, BaseController, "qvgame.MRFL.MRFLController")

 public:
  static MRFLController* instance();
  void ctor(int) {}
  void dtor() override {}

  // Bit `index` (from 1) of the ladder's claimed flags; no ladder: none set.
  static bool judgeIsHaveGet(int64_t index, int64_t utype);
  // The recharge days the server counted for a ladder.
  static int64_t rechargeDays(int64_t utype);
  // The ladder's rows with their states, in table order; sorted for the list.
  static std::vector<RebateRow> getMixData(int64_t utype);
  static std::vector<RebateRow> sortedRows(std::vector<RebateRow> rows);
  static bool checkRedDot(int64_t utype);
  // Something is left to claim: a row of either ladder (days 1 to 30) whose
  // bit is clear.
  static bool checkMRFLOpen();
  static void send_take_daily_rebate(int64_t id);
  static void send_take_daily_98_rebate(int64_t id);
};

}  // namespace game
