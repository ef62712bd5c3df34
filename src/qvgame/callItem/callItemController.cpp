/*
 * Keeps the main-screen tips and a one-second countdown in step with the stored summons. Server
 * messages go straight to the model, whose add and delete events come back here and restart the
 * countdown through setMaxTimeOut. Each tick then updates the open summons window, or clears both
 * kinds once the latest time-out has passed. Leaving or losing the team or guild ends in
 * clearCall, which refuses a summons without raising a model event.
 */
#include "qvgame/callItem/callItemController.h"

#include "core/UI.h"
#include "core/net/NetMessage.h"
#include "core/net/Network.h"
#include "platform/base/Error.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/callItem/view/callMemberView.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/mvc/Globals.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::callItem, {.dic = "callItem",
                                            .ctrl = "callItemController",
                                            .model = "callItemModel",
                                            .protocol = std::vector<int64_t>{740, 741}});
CLIENT_REGISTER_CONTROLLER("qvgame.callItem.callItemController", callItemController);

namespace {
using core::Value;
int64_t now() { return static_cast<int64_t>(GameData::instance().getCurServerTime()); }
}  // namespace

callItemController* callItemController::instance() {
  return Globals::instance().as<callItemController>("callItemController");
}

void callItemController::ctor(int) {
  bindSocketHandler("callmember_info", &callItemController::callmember_info);
  bindSocketHandler("delcall_record", &callItemController::delcall_record);
}

void callItemController::dtor() {
  // The timer's callback captures this, so it must be removed before the controller goes away.
  stopTimer();
  maxTimeOut_ = 0;
  model().dtor();
}

callItemModel& callItemController::model() const {
  // The const_cast lets const readers such as getCallInfo share this one lookup. A model that is
  // absent or of another type raises an error here, so callers never test for it.
  auto* m = dynamic_cast<callItemModel*>(const_cast<callItemController*>(this)->getModel());
  if (!m) platform::raise("the summons model is missing");
  return *m;
}

void callItemController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::AddCallMemberInfo, &callItemController::onAddCallMemberInfo);
  addGlobalEventHandler(core::Event::DelCallMemberInfo, &callItemController::removeMainViewTip);
  addGlobalEventHandler(core::Event::UpdateTeam_BreakUp, &callItemController::onTeamBreakUp);
  addGlobalEventHandler(core::Event::UpdateTeam_MemberLeave, &callItemController::onTeamMemberLeave);
  addGlobalEventHandler(core::Event::GuildBreakUp, &callItemController::onGuildLeft);
  addGlobalEventHandler(core::Event::GuildMemberLeave, &callItemController::onGuildLeft);
}

void callItemController::onTeamMemberLeave(const Value& e) {
  // The event carries the id of whoever left. Another member's leaving must not refuse the
  // player's own summons, so the ids are compared first.
  if (e.isNumber() && e.asInt() == MainPlayData::instance().getPlayerId()) clearCall(callItemModel::kTeam);
}

void callItemController::callmember_info(const core::NetMessage& m) { model().set_callmember_info(m.record()); }
void callItemController::delcall_record(const core::NetMessage& m) { model().set_delcall_record(m.record()); }

const std::map<int64_t, CallRecord>& callItemController::getCallInfo() const { return model().getCallInfo(); }

CallRecord callItemController::getShowInfoByViewId(int viewId) const {
  return model().firstOfType(typeOfView(viewId)).value_or(CallRecord{});
}

std::optional<int64_t> callItemController::getReordIdByType(int64_t type) const {
  auto r = model().firstOfType(type);
  return r ? std::optional<int64_t>(r->id) : std::nullopt;
}

void callItemController::clearRecordByViewId(int viewId) {
  auto r = model().firstOfType(typeOfView(viewId));
  // Builds the same one-field message the server sends for a deletion, so the removal takes the
  // same path: the model erases the record and its event updates the tip and the countdown.
  if (r) model().set_delcall_record(Value::table({{"id", Value(r->id)}}));
}

void callItemController::setTip(int64_t type, bool shown) {
  HudController* hud = HudController::instance();
  if (!hud) return;
  const auto& tips = HudDefine::ChatViewTips();
  auto it = tips.find(type == callItemModel::kGuild ? "callGuild" : "callTeam");
  if (it == tips.end()) return;
  if (shown)
    hud->addMainTipIcon(it->second);
  else
    hud->removeMainTipIcon(it->second);
}

void callItemController::setMaxTimeOut() {
  // maxTimeOut_ only rises here and goes back to 0 in dtor. With time-outs 500 and 800 it becomes
  // 800, and deleting the second summons later leaves it at 800.
  for (const auto& [id, r] : model().getCallInfo()) maxTimeOut_ = std::max(maxTimeOut_, r.timeout);
  stopTimer();
  caculateTime();
  // The repeating tick starts even when that first tick stopped everything.
  timer_ = core::TimerManager::instance().addTimer([this](double) { caculateTime(); }, 1.0);
  // Runs after the first tick on purpose: that tick may have cleared lapsed summons, and only the
  // kinds still stored should get their tip.
  for (const auto& [id, r] : model().getCallInfo()) setTip(r.type, true);
}

void callItemController::removeMainViewTip(const Value& removed) {
  // The tip goes off first and setMaxTimeOut lights it again if another summons of that kind
  // remains. When the deleted id was not stored the event carries no table, so no tip is touched.
  if (removed.isTable()) setTip(removed.get("type").asInt(), false);
  setMaxTimeOut();
}

void callItemController::stopTimer() {
  if (timer_ != core::kNoTimer) core::TimerManager::instance().removeTimer(timer_);
  // Resetting the id makes a second call harmless and keeps ticking() truthful.
  timer_ = core::kNoTimer;
}

void callItemController::caculateTime() {
  const int64_t t = now();
  // Time-outs are whole server seconds and a summons lapses on the second itself: with a maximum
  // of 800, the tick at 799 still counts down and the one at 800 falls through to the clearing
  // below.
  if (maxTimeOut_ - t >= 1) {
    auto* window = dynamic_cast<callMemberView*>(core::UI::instance().getOpenedUI("callMemberView"));
    // With no window open nothing needs a countdown, so a single lapsed summons is not looked for
    // until a window opens or the latest time-out passes.
    if (!window) return;
    auto shown = model().firstOfType(typeOfView(window->getViewId()));
    if (!shown) return;
    const int64_t left = shown->timeout - t;
    if (left >= 1)
      window->setLeftTime(static_cast<double>(left));
    else
      clearCall(shown->type);
    return;
  }
  clearCall(callItemModel::kTeam);
  clearCall(callItemModel::kGuild);
  stopTimer();
}

void callItemController::clearCall(int64_t type) {
  setTip(type, false);
  // The id has to be read before delRecordByType erases the record. With nothing stored for the
  // kind, no refusal is sent.
  if (auto id = getReordIdByType(type)) core::Network::instance().sendMsg("refuse_call", {Value::array({Value(*id)})});
  model().delRecordByType(type);
}

}  // namespace game
