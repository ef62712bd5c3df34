// The daily rebate's rows of both ladders with the state each reward was
// last worked out to (0 claimable, 1 not yet reached, 2 claimed). The rows
// are read from the rebate table when a state is first needed, every state
// 1, and kept until the model's reset.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseModel.h"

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

class MRFLModel : public BaseModel {
  CLIENT_CLASS(MRFLModel, BaseModel, "qvgame.MRFL.model.MRFLModel")

 public:
  void ctor() {}
  void dtor() override;

  // Reads both ladders' rows once.
  void setConfigData();
  bool loaded() const { return loaded_; }
  // Sets the state of every row of the ladder with that day.
  void setRedTabData(int64_t day, int state, int64_t utype);
  // The state of the ladder's first row with that day; nothing when there is
  // none or the rows are not loaded.
  std::optional<int> getRedTabData(int64_t day, int64_t utype) const;
  // The ladder's rows, in table order.
  const std::vector<RebateRow>& rows(int64_t utype) const;

 private:
  bool loaded_ = false;
  std::vector<RebateRow> daily_, vip_;
};

}  // namespace game
