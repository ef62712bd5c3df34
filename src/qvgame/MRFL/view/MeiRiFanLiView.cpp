#include "qvgame/MRFL/view/MeiRiFanLiView.h"

#include "config/ItemData.h"
#include "core/RedDot/RedDotManager.h"
#include "core/UIDefine.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/MRFL/MRFLController.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/viewBase/Clicks.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.MRFL.view.MeiRiFanLiBaseView", MeiRiFanLiBaseView);
CLIENT_REGISTER_UI("MeiRiFanLiBaseView", {.filename = "qvgame.MRFL.view.MeiRiFanLiBaseView", .ctrl = "MRFLController",
                                          .order = core::UI_ORDER_DIALOG});

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace RC = MRFLConst;
std::string prizeText(const Value& items, const Value& nums) {
  std::string out;
  for (size_t i = 1; items.isTable() && i <= items.size(); ++i) {
    if (!out.empty()) out += "  ";
    out += ConfigManager::getItemName(items.get(static_cast<int64_t>(i))) + " x" + std::to_string(nums.get(static_cast<int64_t>(i)).asInt());
  }
  return out;
}
}  // namespace

void MeiRiFanLiBaseView::ctor(const ViewOptions&) {
  onClick<MeiRiFanLiBaseView>(*this, widget("closeBtn"), [](MeiRiFanLiBaseView& v) { v.close(); });
  onClick<MeiRiFanLiBaseView>(*this, widget("tab1"), [](MeiRiFanLiBaseView& v) { v.doChange(RC::LADDER_DAILY); });
  onClick<MeiRiFanLiBaseView>(*this, widget("tab2"), [](MeiRiFanLiBaseView& v) { v.doChange(RC::LADDER_VIP); });
}

// Opens on the first ladder with a reward to claim, else on the VIP ladder.
void MeiRiFanLiBaseView::active(const ViewArgs& args) {
  BaseView::active(args);
  if (qv::Widget* t = widget("tab1")) core::NodeBindRedDot(RC::RED_DAILY, t);
  if (qv::Widget* t = widget("tab2")) core::NodeBindRedDot(RC::RED_VIP, t);
  doChange(MRFLController::checkRedDot(RC::LADDER_DAILY) ? RC::LADDER_DAILY : RC::LADDER_VIP);
}

void MeiRiFanLiBaseView::deactive() {
  if (qv::Widget* t = widget("tab1")) core::unBandRedDot(RC::RED_DAILY, t);
  if (qv::Widget* t = widget("tab2")) core::unBandRedDot(RC::RED_VIP, t);
}

void MeiRiFanLiBaseView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& r) {
    if (r.get("type").asInt() == MT::MODULE_TYPE_DAILY_REBATE) updateView();
  });
}

void MeiRiFanLiBaseView::doChange(int64_t ladder) {
  ladder_ = ladder == RC::LADDER_VIP ? RC::LADDER_VIP : RC::LADDER_DAILY;
  updateView();
}

void MeiRiFanLiBaseView::updateView() {
  if (qv::Widget* w = widget("title")) w->setText(ladder_ == RC::LADDER_VIP ? "贵宾返利" : "每日返利");
  if (qv::Widget* w = widget("img_des"))
    w->setText((ladder_ == RC::LADDER_VIP ? "单日充值满98元的天数：" : "累计充值天数：") +
               std::to_string(MRFLController::rechargeDays(ladder_)) + "天");
  auto* list = dynamic_cast<qv::ListView*>(widget("stage_list"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  if (!templ) return;
  list->removeAllItems();
  for (const RebateRow& r : MRFLController::sortedRows(MRFLController::getMixData(ladder_))) {
    qv::Widget* row = templ->clone("day" + std::to_string(r.day_num));
    row->setVisible(true);
    if (qv::Widget* w = row->getChild("con_value")) w->setText("充值" + std::to_string(r.day_num) + "天");
    if (qv::Widget* w = row->getChild("items")) w->setText(prizeText(r.prize_item, r.prize_num));
    if (qv::Widget* b = row->getChild("btn_lq")) {
      b->setText(r.state == RC::STATE_TAKEN ? "已领取" : "领取奖励");
      b->setTouchEnabled(r.state == RC::STATE_CAN_GET);
      const int64_t day = r.day_num, ladder = ladder_;
      onClick<MeiRiFanLiBaseView>(*this, b, [day, ladder](MeiRiFanLiBaseView&) {
        if (ladder == RC::LADDER_VIP) MRFLController::send_take_daily_98_rebate(day);
        else MRFLController::send_take_daily_rebate(day);
      });
    }
    list->pushBackCustomItem(row);
  }
}

}  // namespace game
