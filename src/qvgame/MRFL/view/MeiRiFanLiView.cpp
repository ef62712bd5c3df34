#include "qvgame/MRFL/view/MeiRiFanLiView.h"

#include "core/RedDot/RedDotManager.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/MRFL/MRFLController.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/viewBase/Clicks.h"
#include "qvgame/viewBase/GetWays.h"
#include "qvgame/viewBase/ItemTiles.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.MRFL.view.MeiRiFanLiBaseView", MeiRiFanLiBaseView);
CLIENT_REGISTER_UI("MeiRiFanLiBaseView", {.filename = "qvgame.MRFL.view.MeiRiFanLiBaseView", .ctrl = "MRFLController",
                                          .order = core::UI_ORDER_DIALOG});

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace RC = MRFLConst;
// The get-way row of the daily rebate's materials.
constexpr int64_t kGetWayRow = 25;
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
  GetWays::setAndBindTheDes(*this, kGetWayRow, widget("gotoLab"));
  doChange(MRFLController::checkRedDot(RC::LADDER_DAILY) ? RC::LADDER_DAILY : RC::LADDER_VIP);
}

void MeiRiFanLiBaseView::deactive() {
  if (qv::Widget* t = widget("tab1")) core::unBandRedDot(RC::RED_DAILY, t);
  if (qv::Widget* t = widget("tab2")) core::unBandRedDot(RC::RED_VIP, t);
}

void MeiRiFanLiBaseView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& r) {
    // The VIP ladder's days follow the deposit record too.
    const int64_t type = r.get("type").asInt();
    if (type == MT::MODULE_TYPE_DAILY_REBATE || type == MT::MODULE_TYPE_DEPOSIT) updateView();
  });
}

void MeiRiFanLiBaseView::doChange(int64_t ladder) {
  ladder_ = ladder == RC::LADDER_VIP ? RC::LADDER_VIP : RC::LADDER_DAILY;
  updateView();
}

void MeiRiFanLiBaseView::updateView() {
  if (qv::Widget* w = widget("title")) w->setText(ladder_ == RC::LADDER_VIP ? "贵宾返利" : "每日返利");
  if (qv::Widget* w = widget("img_des")) w->setPicture("mrcz_zi" + std::to_string(ladder_) + ".png");
  if (qv::Widget* w = widget("s_days"))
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
    // One slot per prize the row has a slot for; the others stand empty.
    for (int64_t i = 1; qv::Widget* slot = row->getChild("item_" + std::to_string(i)); ++i) {
      const int64_t type = r.prize_item.get(i).asInt();
      ItemTiles::drawAward(*this, slot, type, r.prize_num.get(i).asInt());
      if (qv::Widget* name = slot->getChild("name")) name->setText("");
      if (qv::Widget* icon = slot->getChild("icon"); icon && type > 0) core::UIUtil::addItemEffect(icon, type);
    }
    if (qv::Widget* b = row->getChild("btn_lq")) {
      const bool claimable = r.state == RC::STATE_CAN_GET;
      if (qv::Widget* label = b->getChild("btn_lab")) label->setText(r.state == RC::STATE_TAKEN ? "已领取" : "领取奖励");
      b->setTouchEnabled(claimable);
      setWidgetEnabled(b, claimable);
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
