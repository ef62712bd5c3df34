/*
 * Registers the reward module, its controller and its dialog page, and implements both classes.
 * Each activation of the page reads the configuration row again and fills the account name and the
 * item tiles from it. The account text is kept in the view, so the copy button hands out the same
 * text the label shows. Sending only passes the typed code on and leaves the page as it is.
 */
#include "qvgame/SuperStar/SuperStarController.h"

#include <charconv>

#include "config/WelfareShopData.h"
#include "core/UIDefine.h"
#include "platform/qv/Widgets.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/sdk/SdkUtil.h"
#include "core/uiutil/AwardFormats.h"
#include "qvgame/Follow/FollowController.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/Clicks.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::SuperStar, {.dic = "SuperStar", .ctrl = "SuperStarController"});
CLIENT_REGISTER_CONTROLLER("qvgame.SuperStar.SuperStarController", SuperStarController);
CLIENT_REGISTER_VIEW("qvgame.SuperStar.view.TavikReward", TavikReward);
CLIENT_REGISTER_UI("TavikReward", {.filename = "qvgame.SuperStar.view.TavikReward", .ctrl = "SuperStarController",
                                   .order = core::UI_ORDER_DIALOG});

namespace {
using core::Value;
namespace SC = SuperStarConst;
}  // namespace

SuperStarController* SuperStarController::instance() {
  return Globals::instance().as<SuperStarController>("SuperStarController");
}

bool SuperStarController::checkRewardState() {
  const Value rec = MainPlayData::instance().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_TAKE_ACTIVE_CODE);
  return rec.get(SC::TakenKey).asInt() <= 0;
}

// The whole text must parse: "12" gives 12, while "12a", " 12", an empty text or a number too
// large for 64 bits gives 1. A numeric value skips the parsing, so a plain 0 stays 0.
int64_t SuperStarController::countOf(const Value& amount) {
  if (amount.isNumber()) return amount.asInt();
  const std::string& text = amount.asString();
  int64_t n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  return text.empty() || ec != std::errc() || end != text.data() + text.size() ? 1 : n;
}

void TavikReward::ctor(const ViewOptions&) {
  bindTextField(dynamic_cast<qv::EditBox*>(widget("inputBox")));
  onClick<TavikReward>(*this, widget("closeBtn"), [](TavikReward& v) { v.close(); });
  onClick<TavikReward>(*this, widget("getBtn"), [](TavikReward& v) { v.send(); });
  onClick<TavikReward>(*this, widget("copyBtn"), [](TavikReward& v) { v.copy(); });
}

void TavikReward::active(const ViewArgs& args) {
  BaseView::active(args);
  const Value row = ConfigManager::geSuperStarData();
  account_ = row.isTable() ? row.get("gongzhonghao").toText() : std::string();
  if (qv::Widget* panel = widget("gzhPanel")) panel->setVisible(!account_.empty());
  if (qv::Widget* w = widget("nameLab")) w->setText(account_);
  const Value award = row.isTable() ? row.get("award") : Value();
  const Value amount = row.isTable() ? row.get("amount") : Value();
  for (int i = 1; i <= SC::Slots; ++i) {
    qv::Widget* slot = widget("item" + std::to_string(i));
    if (!slot) continue;
    // Award entries are keyed from 1, in step with the widget names item1 to item4.
    const Value item = award.isTable() ? award.get(static_cast<int64_t>(i)) : Value();
    // Without a row the tiles stay, empty.
    slot->setVisible(!row.isTable() || !item.isNil());
    qv::Widget* icon = slot->getChild("icon");
    qv::Widget* count = slot->getChild("count");
    // Cleared before the nil check, because the page can be activated again and an empty slot
    // would otherwise keep its former icon and count.
    if (icon) icon->setPicture("");
    if (count) count->setText("");
    if (item.isNil()) continue;
    // The item's id goes through the same conversion as the amounts, so an id written as text
    // works too.
    const int64_t type = SuperStarController::countOf(item);
    if (icon) core::AwardFormats::setItemIcon(icon, type);
    if (count) count->setText(std::to_string(SuperStarController::countOf(amount.isTable() ? amount.get(static_cast<int64_t>(i)) : Value())));
    slot->setTouchEnabled(true);
    // The id is captured by value, since the click comes long after this loop iteration has ended.
    onClick<TavikReward>(*this, slot, [type](TavikReward&) {
      TipController::ItemTip tip;
      tip.item_type = type;
      TipController::instance().showItemCommTips(tip);
    });
  }
}

void TavikReward::send() {
  qv::Widget* input = widget("inputBox");
  const std::string code = input ? input->getText() : std::string();
  // Only an empty code is stopped here; other text goes out as typed, without trimming.
  if (code.empty()) return TipController::instance().showTip("请输入正确的激活码");
  // The page stays open; the server's take-code record answers.
  FollowController::send_activity_code2(SC::CodeRequest, code);
}

void TavikReward::copy() {
  // Without a row there is no account to copy, so the clipboard is left alone and no success tip
  // appears.
  if (!ConfigManager::geSuperStarData().isTable()) return;
  core::sdk::SdkUtil::setClipboard(Value(account_));
  TipController::instance().showTip("复制成功");
}

}  // namespace game
