/*
 * Codes typed by the player leave here as "activity_code" messages, and the follow window shows
 * the rewards and the account name of the row that followRow returns. Both senders end in
 * send_activity_code2, where requestType may replace the screen's type before the message is sent.
 * Opening the window fills it from the row and keeps the account name for the copy button. The
 * badge check reads the same row together with the take-code record, so window and badge agree on
 * whether a row exists.
 */
#include "qvgame/Follow/FollowController.h"

#include <charconv>

#include "config/WelfareShopData.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/settings/Config.h"
#include "core/UIDefine.h"
#include "platform/qv/Widgets.h"
#include "core/net/Network.h"
#include "core/sdk/SdkUtil.h"
#include "core/uiutil/AwardFormats.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/tequan/tequanController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/Clicks.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::Follow, {.dic = "Follow", .ctrl = "FollowController", .model = "FollowModel"});
CLIENT_REGISTER_CONTROLLER("qvgame.Follow.FollowController", FollowController);
CLIENT_REGISTER_MODEL("qvgame.Follow.model.FollowModel", FollowModel);
CLIENT_REGISTER_VIEW("qvgame.Follow.view.follow", follow);
CLIENT_REGISTER_UI("follow", {.filename = "qvgame.Follow.view.follow", .ctrl = "FollowController", .order = core::UI_ORDER_DIALOG});

namespace {
using core::Value;
namespace FC = FollowConst;
// A number, or a text of one; `otherwise` else.
int64_t numberOf(const Value& v, int64_t otherwise) {
  // The whole text must be a number: "12" gives 12, while "12a" stops before its end and gives the
  // fallback, as do an empty text and one too large for 64 bits.
  if (v.isNumber()) return v.asInt();
  if (!v.isString()) return otherwise;
  const std::string& text = v.asString();
  int64_t n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  return text.empty() || ec != std::errc() || end != text.data() + text.size() ? otherwise : n;
}
}  // namespace

// The follow reward's badge, asked whatever the features open.
CLIENT_RED_DOT_CHECK("checkWechatAward", [] { return FollowController::check_open(); });

FollowController* FollowController::instance() { return Globals::instance().as<FollowController>("FollowController"); }

int64_t FollowController::requestType(int64_t type, const std::string& code) {
  const Value fixed = Config::instance().get(FC::BuildCodeSetting);
  const std::string own = fixed.isString() ? fixed.asString() : std::string();
  // An empty setting matches nothing, so an empty code keeps the type of its screen.
  return !own.empty() && code == own ? FC::BuildCodeRequest : type;
}

void FollowController::send_activity_code2(int64_t type, const std::string& code) {
  core::Network::instance().sendMsg("activity_code", {Value(requestType(type, code)), Value(code)});
}

void FollowController::send_activity_code(const std::string& code) { send_activity_code2(FC::FollowRequest, code); }

// Anything but a table becomes nil, so callers need only test isTable.
Value FollowController::followRow() {
  const Value row = ConfigManager::getWechatAward();
  return row.isTable() ? row : Value();
}

bool FollowController::check_open() {
  if (tequanController::isShowGZH() || !followRow().isTable()) return false;
  const Value rec = MainPlayData::instance().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_TAKE_ACTIVE_CODE);
  return rec.get(FC::TakenKey).asInt() <= 0;
}

void follow::ctor(const ViewOptions&) {
  bindTextField(dynamic_cast<qv::EditBox*>(widget("inputBox")));
  onClick<follow>(*this, widget("closeBtn"), [](follow& v) { v.close(); });
  onClick<follow>(*this, widget("getBtn"), [](follow& v) { v.send(); });
  onClick<follow>(*this, widget("copyBtn"), [](follow& v) { v.copy(); });
}

// The row is read again at each opening, and account_ stays empty without one.
void follow::active(const ViewArgs& args) {
  BaseView::active(args);
  const Value row = FollowController::followRow();
  account_ = row.isTable() ? row.get("public_account").toText() : std::string();
  if (qv::Widget* w = widget("nameLab")) w->setText(account_);
  const Value award = row.isTable() ? row.get("award") : Value();
  const Value amount = row.isTable() ? row.get("amount") : Value();
  for (int i = 1; i <= FC::Slots; ++i) {
    qv::Widget* slot = widget("item" + std::to_string(i));
    if (!slot) continue;
    qv::Widget* icon = slot->getChild("icon");
    qv::Widget* count = slot->getChild("count");
    // Cleared before the reward is known, so a slot that has lost its reward doesn't keep the
    // earlier icon and count.
    if (icon) icon->setPicture("");
    if (count) count->setText("");
    // A slot without a reward keeps its empty frame.
    const Value item = award.isTable() ? award.get(static_cast<int64_t>(i)) : Value();
    const int64_t type = numberOf(item, 0);
    // Type 0 stands for a missing or unreadable reward as well; such a slot gets no tap handler
    // here.
    if (type <= 0) continue;
    if (icon) core::AwardFormats::setItemIcon(icon, type);
    // A reward without a readable amount shows 1.
    if (count) count->setText(std::to_string(numberOf(amount.isTable() ? amount.get(static_cast<int64_t>(i)) : Value(), 1)));
    slot->setTouchEnabled(true);
    // The type is captured by value because the handler runs long after this loop has ended.
    onClick<follow>(*this, slot, [type](follow&) {
      TipController::ItemTip tip;
      tip.item_type = type;
      TipController::instance().showItemCommTips(tip);
    });
  }
  if (qv::Widget* w = widget("cImg"))
    w->setPicture(row.isTable() ? "ui/follow/" + row.get("res1").toText() + ".png" : std::string());
}

void follow::send() {
  qv::Widget* input = widget("inputBox");
  const std::string code = input ? input->getText() : std::string();
  // An empty input ends here with a tip, and nothing is sent.
  if (code.empty()) return TipController::instance().showTip("请输入正确的激活码");
  FollowController::send_activity_code(code);
}

void follow::copy() {
  // Without an account name the clipboard is left alone and no success tip appears.
  if (account_.empty()) return;
  core::sdk::SdkUtil::setClipboard(Value(account_));
  TipController::instance().showTip("复制成功");
}

}  // namespace game
