#include "qvgame/MRFL/MRFLController.h"

#include <algorithm>

#include "config/WelfareShopData.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/net/Network.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/mvc/Globals.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::MRFL, {.dic = "MRFL", .ctrl = "MRFLController", .model = "MRFLModel"});
CLIENT_REGISTER_CONTROLLER("qvgame.MRFL.MRFLController", MRFLController);
CLIENT_RED_DOT_CHECK("MRFL_checkDaily", [] { return MRFLController::checkRedDot(MRFLConst::LADDER_DAILY); });
CLIENT_RED_DOT_CHECK("MRFL_checkVip", [] { return MRFLController::checkRedDot(MRFLConst::LADDER_VIP); });

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace RC = MRFLConst;
int64_t key(int64_t k) { return MainPlayData::instance().getModuleData(MT::MODULE_TYPE_DAILY_REBATE).get(k).asInt(); }
}  // namespace

MRFLController* MRFLController::instance() { return Globals::instance().as<MRFLController>("MRFLController"); }

bool MRFLController::judgeIsHaveGet(int64_t index, int64_t utype) {
  if ((utype != RC::LADDER_DAILY && utype != RC::LADDER_VIP) || index < 1 || index > 32) return false;
  const auto flags = static_cast<uint32_t>(key(utype));
  return (flags >> (index - 1)) & 1u;
}

int64_t MRFLController::rechargeDays(int64_t utype) { return key(utype == RC::LADDER_VIP ? 3 : 0); }

MRFLModel* MRFLController::model() { return dynamic_cast<MRFLModel*>(getModel()); }

std::optional<int> MRFLController::judgeIsCanGet(int64_t index, int64_t utype) {
  MRFLController* c = instance();
  MRFLModel* m = c ? c->model() : nullptr;
  if (!m || !m->loaded()) return std::nullopt;
  return m->getRedTabData(index, utype);
}

std::vector<RebateRow> MRFLController::getMixData(int64_t utype) {
  MRFLController* c = instance();
  MRFLModel* m = c ? c->model() : nullptr;
  return m ? m->rows(utype) : std::vector<RebateRow>{};
}

void MRFLController::update(int64_t utype) {
  MRFLModel* m = model();
  if (!m) return;
  m->setConfigData();
  const int64_t days = rechargeDays(utype);
  for (const RebateRow& r : m->rows(utype)) {
    int state = RC::STATE_NOT_REACHED;
    if (days >= r.day_num) state = judgeIsHaveGet(r.day_num, utype) ? RC::STATE_TAKEN : RC::STATE_CAN_GET;
    m->setRedTabData(r.day_num, state, utype);
  }
  if (auto* page = dynamic_cast<MRFLPageApi*>(getView("MeiRiFanLi"))) page->updateView();
  // The corner's entry of this id is the welfare hall's button here (the
  // rebate opens from the privilege window): a rebate fully claimed must not
  // take the welfare hall away, so nothing is removed.
}

void MRFLController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, &MRFLController::onModuleInfoChange);
}

// The rebate record moves both ladders; the deposit record only the VIP one.
void MRFLController::onModuleInfoChange(const Value& e) {
  const int64_t type = e.get("type").asInt();
  if (type == MT::MODULE_TYPE_DAILY_REBATE) {
    updateCanGet();
    updateCanGet2();
  } else if (type == MT::MODULE_TYPE_DEPOSIT) {
    updateCanGet2();
  }
}

void MRFLController::onChangeView(int64_t index) {
  if (auto* page = dynamic_cast<MRFLPageApi*>(getView("MeiRiFanLi"))) page->doChange(index);
}

std::vector<RebateRow> MRFLController::sortedRows(std::vector<RebateRow> rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const RebateRow& a, const RebateRow& b) {
    return a.state != b.state ? a.state < b.state : a.day_num < b.day_num;
  });
  return rows;
}

bool MRFLController::checkRedDot(int64_t utype) {
  for (const RebateRow& r : getMixData(utype))
    if (r.state == RC::STATE_CAN_GET) return true;
  return false;
}

// Only a day with a row of its ladder has a bit to set: with ladders of days
// 1, 3, 5 and 7 the bits of the other days stay clear for ever, so counting
// every day from 1 to 30 would keep the entry after the last reward.
bool MRFLController::checkMRFLOpen() {
  const Value ladders = ConfigManager::getDailyrebateData();
  for (int64_t t : {RC::LADDER_DAILY, RC::LADDER_VIP}) {
    const Value rows = ladders.get(t);
    for (size_t i = 1; rows.isTable() && i <= rows.size(); ++i) {
      const int64_t n = rows.get(static_cast<int64_t>(i)).get("day_num").asInt();
      if (n >= 1 && n <= 30 && !judgeIsHaveGet(n, t)) return true;
    }
  }
  return false;
}

void MRFLController::send_take_daily_rebate(int64_t id) { core::Network::instance().sendMsg("take_daily_rebate", {Value(id)}); }

void MRFLController::send_take_daily_98_rebate(int64_t id) {
  core::Network::instance().sendMsg("take_daily_98_rebate", {Value(id)});
}

}  // namespace game
