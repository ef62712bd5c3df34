/*
 * Keeps each ladder's rows in its own vector, chosen by the ladder number; setConfigData fills
 * both from the config table, after which states are written and read by day, not by position. A
 * ladder number other than 1 or 2 reads as an empty list, and writes to it are dropped.
 */
#include "qvgame/MRFL/model/MRFLModel.h"

#include "config/WelfareShopData.h"
#include "qvgame/ModuleDefine.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.MRFL.model.MRFLModel", MRFLModel);

void MRFLModel::dtor() {
  loaded_ = false;
  daily_.clear();
  vip_.clear();
}

void MRFLModel::setConfigData() {
  // A second pass would append every row again; dtor clears this flag together with the rows, so a
  // later call reads them afresh.
  if (loaded_) return;
  loaded_ = true;
  const core::Value ladders = ConfigManager::getDailyrebateData();
  for (int64_t t : {MRFLConst::LADDER_DAILY, MRFLConst::LADDER_VIP}) {
    const core::Value rows = ladders.get(t);
    auto& out = t == MRFLConst::LADDER_DAILY ? daily_ : vip_;
    for (size_t i = 1; rows.isTable() && i <= rows.size(); ++i) {
      const core::Value r = rows.get(static_cast<int64_t>(i));
      out.push_back({r.get("day_num").asInt(), r.get("prize_item"), r.get("prize_num"), MRFLConst::STATE_NOT_REACHED});
    }
  }
}

void MRFLModel::setRedTabData(int64_t day, int state, int64_t utype) {
  if (utype != MRFLConst::LADDER_DAILY && utype != MRFLConst::LADDER_VIP) return;
  for (RebateRow& r : utype == MRFLConst::LADDER_DAILY ? daily_ : vip_)
    if (r.day_num == day) r.state = state;
}

std::optional<int> MRFLModel::getRedTabData(int64_t day, int64_t utype) const {
  for (const RebateRow& r : rows(utype))
    if (r.day_num == day) return r.state;
  return std::nullopt;
}

const std::vector<RebateRow>& MRFLModel::rows(int64_t utype) const {
  static const std::vector<RebateRow> none;
  if (utype == MRFLConst::LADDER_DAILY) return daily_;
  if (utype == MRFLConst::LADDER_VIP) return vip_;
  return none;
}

}  // namespace game
