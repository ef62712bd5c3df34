/*
 * Draws the reward page from the server's record and turns its two buttons into requests. Each
 * record replaces the stored one, and the look of the buttons and their click handlers both go by
 * the state derived from it. Sending a request changes nothing on the page: the next record does
 * that.
 */
#include "qvgame/ActPages/view/ActTypeZPHK.h"

#include "core/UIDefine.h"
#include "core/uiutil/Badges.h"
#include "core/utils/Common.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/ActPages/view/ActDrawKit.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeZPHK", ActTypeZPHK);
CLIENT_REGISTER_UI("ActTypeZPHK", {.filename = "qvgame.ActPages.view.ActTypeZPHK", .ctrl = "ActManagerController"});

using core::Value;
namespace K = ActDrawKit;

std::string ActTypeZPHK::refreshQuestion(int64_t ingots) { return "是否花费" + std::to_string(ingots) + "元宝刷新当前珍品?"; }

void ActTypeZPHK::active(const ViewArgs& args) {
  BaseActView2::active(args);
  // With the record cleared state() gives 1, so a click before the first fill claims nothing; the
  // cleared flag has the slots drawn again on each opening.
  record_ = Value();
  setUp_ = false;
  setViewType(3);
  setBasePic("ui/jpg/a_kfhd_ht_1.jpg");
  bindEvent(widget("s_getBtn"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<ActTypeZPHK&>(v).onClaim(); });
  bindEvent(widget("s_refreshBtn"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<ActTypeZPHK&>(v).onRefresh(); });
}

// The threshold is asked first, so without canGet the result is 1 whatever lq_state holds. With
// canGet, a missing lq_state reads as 0 and gives 2.
int ActTypeZPHK::state() const {
  if (!record_.get("canGet").asBool(false)) return 1;
  return record_.get("lq_state").asInt(0) == 0 ? 2 : 3;
}

void ActTypeZPHK::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  configData = K::single(configData);
  record_ = record;
  // The tip and the six slots are drawn once per opening; later records only move the marker and
  // update the award, the progress and the buttons.
  if (!setUp_) {
    setUp_ = true;
    K::setText(widget("tipsLab"), core::Common::lang(record.get("lang").asInt(241)));
    for (int i = 1; i <= kRewards; ++i)
      if (qv::Widget* slot = widget("slotItem" + std::to_string(i))) {
        const auto [item, n] = K::prizeAt(configData, i);
        set_item_view(slot->getChild("item"), item, static_cast<double>(n), false);
      }
  }
  const int64_t cur = record.get("curIdx").asInt(1);
  const auto [item, n] = K::prizeAt(configData, cur);
  // An index outside 1 to 6, or a slot without an item, leaves the award and the marker as they
  // were.
  if (item > 0 && cur >= 1 && cur <= kRewards) {
    set_item_view(widget("s_awardItem"), item, static_cast<double>(n), true);
    qv::Widget* sel = widget("s_select");
    qv::Widget* slot = widget("slotItem" + std::to_string(cur));
    if (sel && slot) sel->setPosition(slot->getPositionX(), slot->getPositionY());
  }
  const int64_t have = record.get("rechargeNum").asInt(0), need = record.get("need").asInt(0);
  // The amount shown stops at the threshold: 150 recharged of 100 needed reads 100/100.
  K::setText(widget("s_recharge"), "您已累计充值:" + std::to_string(std::min(have, need)) + "/" + std::to_string(need) + "元");
  const int s = state();
  if (qv::Widget* b = widget("s_getBtn")) {
    K::setText(b->getChild("lab"), s == 3 ? "已领取" : "免费领取");
    setWidgetEnabled(b, s == 2);
    // Taken off first and put back only in state 2, so the flash ends with the record that leaves
    // that state.
    core::Badges::removeFlashEffect(b);
    if (s == 2) core::Badges::addFlashEffect(b);
  }
  if (qv::Widget* b = widget("s_refreshBtn")) setWidgetEnabled(b, s != 3);
}

void ActTypeZPHK::onClaim() {
  if (state() != 2) return;
  if (BagController::pakageIsFull()) return TipController::instance().showTip("你背包已满，请整理");
  K::send(ActManagerConsts::HFHD_ACT_TYPE_MOUDEL_TYPE, K::moduleId(), kClaimIndex);
}

void ActTypeZPHK::onRefresh() {
  if (state() == 3) return;
  const int64_t cost = record_.get("refresh").asInt(0);
  if (MainPlayData::instance().getGold() < static_cast<double>(cost)) {
    TipController::instance().showCZTips();
    return;
  }
  // Read now and captured by value: the answer comes later, and the callback must not depend on
  // this view still being there.
  const int64_t module = K::moduleId();
  TipController::instance().showConfirm("提示", refreshQuestion(cost), "确定", "取消",
                                        [module] { K::send(ActManagerConsts::HFHD_ACT_TYPE_MOUDEL_TYPE, module, kRefreshIndex); }, nullptr);
}

}  // namespace game
