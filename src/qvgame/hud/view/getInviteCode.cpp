/*
 * Checks whether the player may take an invite code, asks the server side for one through
 * HudController, and shows and copies the code. The number of codes taken lives in a module record
 * of MainPlayData, read afresh on each use, so the window holds no count of its own. A request
 * does not touch the labels: the remaining count follows when the changed record is announced.
 */
#include "qvgame/hud/view/getInviteCode.h"

#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/sdk/SdkUtil.h"
#include "core/utils/Common.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/tip/TipController.h"

namespace game {

namespace {
// The same record type serves the reads below and the event filter, so the two stay in step.
constexpr int kInviteRecord = GameConsts::MODULE_TYPE::MODULE_TYPE_INVITE_CODE_DATA;
core::Value record() { return MainPlayData::instance().getModuleInfo(kInviteRecord); }
int64_t taken() { return record().get("IntValues").get(0).asInt(); }
}  // namespace

void getInviteCode::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/getInviteCode.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"btn_getcode", bind(&getInviteCode::onGetCode)},
                                            {"btn_copy", bind(&getInviteCode::onCopy)},
                                            {"closeBtn", bind(&getInviteCode::onClose)}});
}

void getInviteCode::active(const ViewArgs& args) {
  BaseView::active(args);
  if (qv::Widget* rules = widget("s_dest1")) rules->setText("<font align='left'>" + core::Common::lang(kRulesText) + "</font>");
  setLeftCount();
  setInviteCode();
}

void getInviteCode::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const core::Value& e) {
    // Only the count is refreshed here; the code is set on opening and whenever setInviteCode is
    // called.
    if (e.get("type").asInt() == kInviteRecord) setLeftCount();
  });
}

void getInviteCode::setLeftCount() {
  qv::Widget* label = widget("s_leftcnt");
  if (!label) return;
  // With kMaxCodes at 1, none taken shows 1 and one taken shows 0; the colour changes once nothing
  // is left.
  const int64_t left = kMaxCodes - taken();
  label->setText(std::to_string(left));
  core::UIUtil::setTextColor(label, left > 0);
}

void getInviteCode::setInviteCode() {
  std::string code;
  auto* hud = HudController::instance();
  // A missing controller, no announcement and an empty announcement all fall through to the stored
  // record.
  if (auto announced = hud ? hud->getInvitePlayerCode() : std::nullopt; announced && !announced->empty())
    code = *announced;
  else
    code = record().get("StrValues").get(taken()).isString() ? record().get("StrValues").get(taken()).asString() : "";
  qv::Widget* copy = widget("btn_copy");
  // Without a code there is nothing to copy, so the button is hidden and the input keeps its
  // present text.
  if (code.empty()) {
    if (copy) copy->setVisible(false);
    return;
  }
  if (copy) copy->setVisible(true);
  if (qv::Widget* input = widget("s_input")) input->setText(code);
}

void getInviteCode::onGetCode(const qv::EventArgs&) {
  auto& tips = TipController::instance();
  auto& player = MainPlayData::instance();
  // The checks run in order and the first that fails shows its tip and ends the request. Day 3 is
  // still refused; day 4 is the first that passes.
  if (GameData::instance().getServerStartDay() <= 3) return tips.showTip("现在还无法领取邀请码");
  // Both conditions must hold: a level of 10000 with VIP 4 is refused, and so is VIP 5 with a
  // level of 9999.
  if (player.getAllLevel() < 10000 || player.getVip() < 5) return tips.showTip("达到10转及VIP5才能领取邀请码");
  const int64_t left = kMaxCodes - taken();
  if (left <= 0) return tips.showTip("领取邀请码的次数已满，无法领取更多邀请码");
  if (left < 3) {
    tips.showConfirm("提示", "确认领取新的邀请码吗？", "确定", "取消", [this] { take(); }, nullptr);
    return;
  }
  take();
}

void getInviteCode::take() {
  if (auto* hud = HudController::instance()) {
    hud->send_task_event(1);
    hud->trigger_npc(kCodeNpc);
  }
  TipController::instance().showTip("领取邀请成功");
}

void getInviteCode::onCopy(const qv::EventArgs&) {
  qv::Widget* input = widget("s_input");
  // Copies what stands in the input box rather than the record, so the clipboard matches what the
  // player sees. An empty box does nothing and shows no tip.
  const std::string code = input ? input->getText() : "";
  if (code.empty()) return;
  core::sdk::SdkUtil::setClipboard(core::Value(code));
  TipController::instance().showTip("复制成功");
}

CLIENT_REGISTER_VIEW("qvgame.hud.view.getInviteCode", getInviteCode);
CLIENT_REGISTER_UI("getInviteCode", {.filename = "qvgame.hud.view.getInviteCode", .ctrl = "HudController",
                                     .order = core::UI_ORDER_DIALOG, .style = core::UI_STYLE::MODAL,
                                     .sys_id = std::nullopt});

}  // namespace game
