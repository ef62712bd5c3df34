/*
 * Decides whether a player qualifies for the private VIP contact and fills the window that shows
 * it. The channel's configuration row and the total recharge are read afresh on each check and
 * each activation, and both paths share the same qualification rule. Activation leaves the link
 * and number in the window's fields, where the copy button's handler picks them up, so the handler
 * depends on active having run first.
 */
#include "qvgame/VipService/VipServiceController.h"

#include "config/WelfareShopData.h"
#include "core/UIDefine.h"
#include "core/sdk/SdkUtil.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/chongzhi/chongzhiController.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/Clicks.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::VipService, {.dic = "VipService", .ctrl = "VipServiceController"});
CLIENT_REGISTER_CONTROLLER("qvgame.VipService.VipServiceController", VipServiceController);
CLIENT_REGISTER_VIEW("qvgame.VipService.VipService", VipService);
CLIENT_REGISTER_UI("VipService", {.filename = "qvgame.VipService.VipService", .ctrl = "VipServiceController",
                                  .order = core::UI_ORDER_DIALOG});

namespace {
using core::Value;
// Without the recharge controller the total counts as 0, so a row with a positive level does not
// qualify.
int64_t totalYuan() {
  chongzhiController* c = chongzhiController::instance();
  return c ? c->getMoudelData(chongzhiConst::KEY_TOTAL_YUAN) : 0;
}
}  // namespace

VipServiceController* VipServiceController::instance() {
  return Globals::instance().as<VipServiceController>("VipServiceController");
}

// The level itself is enough: with rmb_level 1000, a total of 1000 qualifies and 999 does not. A
// channel without a row never qualifies.
bool VipServiceController::qualifies(const Value& row, int64_t yuan) {
  return row.isTable() && yuan >= row.get("rmb_level").asInt();
}

bool VipServiceController::checkServiceOpen() { return qualifies(ConfigManager::geVipServiceData(), totalYuan()); }

void VipService::ctor(const ViewOptions&) {
  onClick<VipService>(*this, widget("closeBtn"), [](VipService& v) { v.close(); });
  onClick<VipService>(*this, widget("copyBtn"), [](VipService& v) { v.onCopy(); });
  if (qv::Widget* w = widget("bigImg")) w->setVisible(false);
}

void VipService::active(const ViewArgs& args) {
  BaseView::active(args);
  const Value row = ConfigManager::geVipServiceData();
  const bool qualified = VipServiceController::qualifies(row, totalYuan());
  // Cleared before the early return below, so a reopened window whose channel has no row cannot
  // act on the link or number of an earlier opening.
  url_.clear();
  qqid_ = 0;
  if (qv::Widget* w = widget("qqLab")) w->setVisible(qualified);
  if (qv::Widget* w = widget("copyBtn")) w->setVisible(qualified);
  if (!row.isTable()) return;
  url_ = row.get("url").toText();
  if (qv::Widget* b = widget("copyBtn")) b->setText(url_.empty() ? "复 制" : "跳 转");
  if (qualified) {
    qqid_ = row.get("qqid").asInt();
    if (qv::Widget* w = widget("qqLab")) w->setText("专属客服：" + std::to_string(qqid_));
  }
  const std::string qr = row.get("qrCode").toText();
  if (qv::Widget* w = widget("ewmImg")) {
    w->setVisible(!qr.empty());
    if (!qr.empty()) w->setPicture("ui/svip/" + qr);
  }
  if (qv::Widget* w = widget("serImg")) {
    // The skin position is remembered once and the offset is added to that, not to the current
    // position. With a skin x of 100 and offx 20 the picture stands at 120 on each opening; adding
    // to the current x would give 140 on the second.
    if (!serX_) serX_ = w->getPositionX();
    w->setPositionX(*serX_ + static_cast<float>(row.get("offx").asInt()));
    const std::string ser = row.get("vipSer").toText();
    w->setPicture(ser.empty() ? "" : "ui/svip/" + ser);
  }
  if (qv::Widget* w = widget("lab1")) w->setText(row.get("instructions").toText());
  if (qv::Widget* w = widget("pic_17")) w->setText(row.get("instructions1").toText());
  const std::string big = row.get("picture_name").toText();
  if (qv::Widget* w = widget("bigImg")) {
    w->setPicture(big.empty() ? "" : "ui/svip/" + big + ".jpg");
    w->setVisible(true);
  }
}

// A link opens; otherwise the number is copied. Nothing to copy: nothing happens.
void VipService::onCopy() {
  // The link wins over the number, matching the button text that active chose from the same field.
  if (!url_.empty()) return core::sdk::SdkUtil::openUrl(Value(url_));
  if (qqid_ == 0) return;
  core::sdk::SdkUtil::setClipboard(Value(std::to_string(qqid_)));
  TipController::instance().showTip("复制成功");
}

}  // namespace game
