/*
 * Runs the rebate window: the frame picks a first tab by badge, and a page change goes through the
 * controller to doChange, which stores the ladder and redraws. The list is always rebuilt from the
 * states kept in the model. A claim click only sends a request; the row changes when the
 * controller has worked out new states and calls updateView.
 */
#include "qvgame/MRFL/view/MeiRiFanLiView.h"

#include "core/RedDot/RedDotManager.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/viewBase/Clicks.h"
#include "qvgame/viewBase/GetWays.h"
#include "qvgame/viewBase/ItemTiles.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.MRFL.view.MeiRiFanLiBaseView", MeiRiFanLiBaseView);
CLIENT_REGISTER_VIEW("qvgame.MRFL.view.MeiRiFanLi", MeiRiFanLi);
CLIENT_REGISTER_UI("MeiRiFanLiBaseView", {.filename = "qvgame.MRFL.view.MeiRiFanLiBaseView", .ctrl = "MRFLController",
                                          .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_UI("MeiRiFanLi", {.filename = "qvgame.MRFL.view.MeiRiFanLi", .ctrl = "MRFLController",
                                  .order = core::UI_ORDER_FRAME});

namespace {
using core::Value;
namespace RC = MRFLConst;
// The get-way row of the daily rebate's materials.
constexpr int64_t kGetWayRow = 25;
}  // namespace

void MeiRiFanLiBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/baseBigWin.ui");
  v.set("TITLE_NAME", "每日返利");
  // Both tabs name the same view, so the page alone does not tell which ladder is meant; that
  // comes from the index passed in onChangePage. The order here must follow the ladder numbers:
  // first daily (1), then VIP (2).
  PageConfig rows(2);
  rows[0].tilte = "每日返利";
  rows[0].uiName = "MeiRiFanLi";
  rows[0].red_dot = RC::RED_DAILY;
  rows[1].tilte = "贵宾返利";
  rows[1].uiName = "MeiRiFanLi";
  rows[1].red_dot = RC::RED_VIP;
  v.setTyped("PAGECONFIG", rows);
}

// A frame after opening, the first page whose button shows a badge; with
// none, the VIP rebate.
void MeiRiFanLiBaseView::active(const ViewArgs& args) {
  BaseBigView::active(args);
  openTimer_ = setTimer(0, [](BaseView& v, double) {
    auto& self = static_cast<MeiRiFanLiBaseView&>(v);
    // Killing the timer first makes this a single run, so a later tick can't pull the player back
    // from a tab chosen since.
    self.killTimer(self.openTimer_);
    self.openTimer_ = core::kNoTimer;
    int page = static_cast<int>(RC::LADDER_VIP);
    // Pages count from 1 and the config from 0: if only the VIP tab has a badge, i = 2 reads entry
    // 1 and page 2 opens.
    for (int i = 1; i <= static_cast<int>(self.pageConfig().size()); ++i) {
      const core::RedDotManager::Row* row = core::RedDotManager::instance().row(tabBadge(self.pageConfig()[i - 1]));
      if (row && row->redCount > 0) {
        page = i;
        break;
      }
    }
    self.selectPage(page);
  });
}

void MeiRiFanLiBaseView::onChangePage(int index, BaseView*) {
  if (MRFLController* c = MRFLController::instance()) c->onChangeView(index);
}

void MeiRiFanLi::ctor(const ViewOptions&) { draw(); }

void MeiRiFanLi::active(const ViewArgs& args) {
  BaseView::active(args);
  GetWays::setAndBindTheDes(*this, kGetWayRow, widget("gotoLab"));
}

void MeiRiFanLi::doChange(int64_t ladder) {
  // Any number but 2 falls back to the daily ladder, so ladder_ is always one the model knows.
  ladder_ = ladder == RC::LADDER_VIP ? RC::LADDER_VIP : RC::LADDER_DAILY;
  draw();
}

void MeiRiFanLi::updateView() { draw(); }

void MeiRiFanLi::draw() {
  if (qv::Widget* w = widget("img_des")) w->setPicture("mrcz_zi" + std::to_string(ladder_) + ".png");
  auto* list = dynamic_cast<qv::ListView*>(widget("stage_list"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  if (!templ) return;
  // Old rows go first, since every draw clones the full list again.
  list->removeAllItems();
  for (const RebateRow& r : MRFLController::sortedRows(MRFLController::getMixData(ladder_))) {
    qv::Widget* row = templ->clone("day" + std::to_string(r.day_num));
    row->setVisible(true);
    if (qv::Widget* w = row->getChild("con_value")) w->setText(std::to_string(r.day_num));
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
      const int64_t day = r.day_num;
      // The day is fixed when the row is drawn, the ladder is read at the click. They agree
      // because doChange redraws the list whenever it sets the ladder.
      onClick<MeiRiFanLi>(*this, b, [day](MeiRiFanLi& v) {
        if (v.ladder() == RC::LADDER_VIP) MRFLController::send_take_daily_98_rebate(day);
        else MRFLController::send_take_daily_rebate(day);
      });
    }
    list->pushBackCustomItem(row);
  }
}

}  // namespace game
