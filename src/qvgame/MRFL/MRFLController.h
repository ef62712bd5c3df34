// The daily rebate: two ladders of rewards by recharge days (the daily
// rebate and the VIP rebate), each reward claimed once. The server counts
// the days and keeps the claimed bits in the rebate record; the client
// works out each reward's state when the record changes, keeps it in the
// model, sorts the list and badges the ladders.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/MRFL/model/MRFLModel.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

// What the open page view hears from the controller.
class MRFLPageApi {
 public:
  virtual ~MRFLPageApi() = default;
  virtual void doChange(int64_t ladder) = 0;
  virtual void updateView() = 0;
};

class MRFLController : public BaseController {
  CLIENT_CLASS(MRFLController, BaseController, "qvgame.MRFL.MRFLController")

 public:
  static MRFLController* instance();
  void ctor(int) {}
  void dtor() override {}
  void addAllGlobalEventHandler() override;

  // Bit `index` (from 1) of the ladder's claimed flags; no ladder: none set.
  static bool judgeIsHaveGet(int64_t index, int64_t utype);
  // The stored state of the ladder's row of that day; nothing without the
  // row or before the rows were loaded.
  static std::optional<int> judgeIsCanGet(int64_t index, int64_t utype);
  // The recharge days the server counted for a ladder.
  static int64_t rechargeDays(int64_t utype);
  // The ladder's rows with their stored states, in table order; sorted for the list.
  static std::vector<RebateRow> getMixData(int64_t utype);
  static std::vector<RebateRow> sortedRows(std::vector<RebateRow> rows);
  static bool checkRedDot(int64_t utype);
  // Something is left to claim: a row of either ladder (days 1 to 30) whose
  // bit is clear.
  static bool checkMRFLOpen();
  // Work out the daily (updateCanGet) and the VIP (updateCanGet2) ladder's
  // states again from the rebate record.
  void updateCanGet() { update(MRFLConst::LADDER_DAILY); }
  void updateCanGet2() { update(MRFLConst::LADDER_VIP); }
  // A page change of the window, handed to the open page view.
  void onChangeView(int64_t index);
  static void send_take_daily_rebate(int64_t id);
  static void send_take_daily_98_rebate(int64_t id);

 private:
  MRFLModel* model();
  void update(int64_t utype);
  void onModuleInfoChange(const core::Value& e);
};

}  // namespace game
