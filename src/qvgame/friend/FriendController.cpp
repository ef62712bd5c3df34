/*
 * Turns the server's friend messages into changes of the model's lists, and the player's wishes
 * into requests that are only sent. An incoming list message goes to the model first, then to the
 * main screen's request tip, which reads the new count, and last to the friend page if one is
 * open. Private chat lines take a second path: they are counted per partner here and ordered in
 * the model, which decides whose count is dropped. The static queries answer for other features
 * and cope with a controller or model that does not exist yet.
 */
#include "qvgame/friend/FriendController.h"

#include "core/UI.h"
#include "core/net/NetMessage.h"
#include "core/net/Network.h"
#include "platform/base/Error.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/set/setController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::Friend, {.dic = "friend",
                                          .ctrl = "FriendController",
                                          .model = "FriendModel",
                                          .protocol = std::vector<int64_t>{220, 221, 222, 223}});
CLIENT_REGISTER_CONTROLLER("qvgame.friend.FriendController", FriendController);

namespace {
using core::Value;
namespace G = FriendConst::USER_FRIEND_GROUP_TYPE;
void send(const char* name, const std::vector<Value>& args) { core::Network::instance().sendMsg(name, args); }
std::string textOf(const Value& v) { return v.isString() ? v.asString() : std::string(); }
// The highest vip still turned away when low-vip requests are refused: a request with vip 3 is
// refused, one with vip 4 goes through.
constexpr int64_t kLowVip = 3;
}  // namespace

// Below 1000 the number stands alone, without the suffix even when withJi is set: 999 gives "999".
// From 1000 on it is split, so 2085 gives "2转85级", or "2转85" without withJi.
std::string FriendConst::levelText(int64_t level, bool withJi) {
  if (level < 1000) return std::to_string(level);
  return std::to_string(level / 1000) + "转" + std::to_string(level % 1000) + (withJi ? "级" : "");
}

// Can give null, which is why the static queries and the hooks test the result before using it.
FriendController* FriendController::instance() { return Globals::instance().as<FriendController>("FriendController"); }

// user_friend_add and user_friend_del travel both ways under one name: bound here as server
// messages, and sent by sendAdd and sendDel with a group and an id.
void FriendController::ctor(int) {
  bindSocketHandler("synchro_friend_info", &FriendController::synchro_friend_info);
  bindSocketHandler("user_friend_del", &FriendController::user_friend_del);
  bindSocketHandler("user_friend_update", &FriendController::user_friend_update);
  bindSocketHandler("user_friend_add", &FriendController::user_friend_add);
}

// The message counts and the running chat index are reset together with the model's chat order,
// since the indexes stored there come from chatIndex_. The model may not exist at this point, so
// modelOrNull is used rather than model, which would raise.
void FriendController::dtor() {
  chatMsgCount.clear();
  chatIndex_ = 0;
  default_friend_chat = false;
  if (FriendModel* m = modelOrNull()) m->dtor();
}

// The const_cast lets const queries reach getModel. The result is null when there is no model or
// it is of another type.
FriendModel* FriendController::modelOrNull() const {
  return dynamic_cast<FriendModel*>(const_cast<FriendController*>(this)->getModel());
}

// For paths that cannot go on without the model. Code that may run before the model exists uses
// modelOrNull instead.
FriendModel& FriendController::model() const {
  FriendModel* m = modelOrNull();
  if (!m) platform::raise("the friend model is missing");
  return *m;
}

// Looked up afresh on each call and never stored, so a closed page is seen as null and no stale
// pointer is kept.
FriendPageApi* FriendController::friendPage() const { return dynamic_cast<FriendPageApi*>(getView("FriendView")); }

// ---------------------------------------------------------------- messages

void FriendController::synchro_friend_info(const core::NetMessage& m) {
  const int64_t type = m.get("type").asInt();
  // The model has to take the page in before the tip is judged, because chechTips reads the
  // request group's count.
  model().synchro_friend_info(m.record());
  chechTips(type);
  if (FriendPageApi* page = friendPage()) page->updataType(type);
}

void FriendController::user_friend_add(const core::NetMessage& m) {
  FriendRecord f;
  const int64_t type = m.get("type").asInt();
  f.id = m.get("userid").asInt();
  f.level = m.get("lev").asInt();
  f.look = m.get("look").asInt();
  f.name = textOf(m.get("user_nam"));
  f.guild_name = textOf(m.get("guild_name"));
  f.online = m.get("online").asInt();
  f.add_time = m.get("add_time").asInt();
  f.vip = m.get("vip").asInt();
  FriendModel& md = model();
  // A duplicate addition of the same player keeps the one entry.
  if (md.findFriend(Value(f.id), type)) md.removeEntry(type, f.id);
  md.addEntry(type, f);
  if (type == G::USER_FRIEND_GROUP_APPLY) {
    setController* set = setController::instance();
    const bool refuseAll = set && set->isJujueHaoYou();
    const bool refuseLowVip = set && set->isJujueVipHaoYou() && f.vip <= kLowVip;
    // The refusal is only sent: the request is already in the model and stays there until a
    // removal arrives. Returning here skips the tip and the page update, so a refused request
    // raises neither.
    if (refuseAll || refuseLowVip) return user_friend_refuse(f.id);
  }
  chechTips(type);
  if (type == G::USER_FRIEND_GROUP_BLACK) TipController::instance().showTip("成功拉入黑名单");
  if (FriendPageApi* page = friendPage()) page->updataType(type);
}

void FriendController::user_friend_del(const core::NetMessage& m) {
  const int64_t type = m.get("type").asInt();
  // A removal of a player not in the group changes nothing and tells no one.
  if (!model().removeEntry(type, m.get("userid").asInt())) return;
  chechTips(type);
  // Listeners get the group id once the entry is gone, so what they read from the model is already
  // the shortened list.
  model().dispatchEvent(FriendModel::FriendChange, Value(type));
  if (auto* del = dynamic_cast<FriendDeleteApi*>(getView("friendDelView"))) del->reload();
  if (FriendPageApi* page = friendPage()) page->updataType(type);
}

void FriendController::user_friend_update(const core::NetMessage& m) { model().updateFriend(m.record()); }

// ---------------------------------------------------------------- requests

void FriendController::query_friend_info() { send("query_friend_info", {}); }
void FriendController::sendAdd(int64_t group, int64_t id) { send("user_friend_add", {Value(group), Value(id)}); }
void FriendController::sendDel(int64_t group, int64_t id) { send("user_friend_del", {Value(group), Value(id)}); }
void FriendController::user_friend_apply(int64_t id) { send("user_friend_apply", {Value(id)}); }
void FriendController::user_friend_refuse(int64_t id) { send("user_friend_refuse", {Value(id)}); }
void FriendController::user_friend_apply_by_name(const std::string& name) {
  send("user_friend_apply_by_name", {Value(name)});
}

// Walking the live list is fine because sendAdd only sends; entries leave the request group later,
// through the server's messages.
void FriendController::addAll() {
  for (const FriendRecord& f : model().group(G::USER_FRIEND_GROUP_APPLY).List) sendAdd(G::USER_FRIEND_GROUP_FRIEND, f.id);
}

void FriendController::refuseAll() {
  for (const FriendRecord& f : model().group(G::USER_FRIEND_GROUP_APPLY).List) user_friend_refuse(f.id);
}

// ---------------------------------------------------------------- queries

std::optional<FriendGroup> FriendController::getFriendData(int64_t groupType) {
  FriendController* c = instance();
  FriendModel* m = c ? c->modelOrNull() : nullptr;
  if (!m || !m->getFriendData().count(groupType)) return std::nullopt;
  return m->group(groupType);
}

bool FriendController::checkIsFriend(int64_t playerId) {
  FriendController* c = instance();
  FriendModel* m = c ? c->modelOrNull() : nullptr;
  return m && m->findFriend(Value(playerId)).has_value();
}

bool FriendController::isBlack(int64_t playerId) {
  FriendController* c = instance();
  FriendModel* m = c ? c->modelOrNull() : nullptr;
  return m && m->isBlack(playerId);
}

std::optional<FriendRecord> FriendController::findFriend(const Value& value, int64_t group) const {
  return model().findFriend(value, group);
}
bool FriendController::get_is_my_friend(const std::string& name) const { return model().get_is_my_friend(name); }
int64_t FriendController::get_friend_num() const { return model().get_friend_num(); }

// Three answers: true with at least one request waiting, false with none, and no value while every
// request is refused. chechTips then leaves the icon alone, while the chat strip's hook reads no
// value as false.
std::optional<bool> FriendController::requestTipWanted() const {
  setController* set = setController::instance();
  if (set && set->isJujueHaoYou()) return std::nullopt;
  return model().group(G::USER_FRIEND_GROUP_APPLY).count > 0;
}

// Callers pass whichever group changed, and groups other than the requests drop out at once.
// Without a HUD nothing is done.
void FriendController::chechTips(int64_t group) {
  if (group != G::USER_FRIEND_GROUP_APPLY) return;
  const std::optional<bool> wanted = requestTipWanted();
  HudController* hud = HudController::instance();
  if (!wanted || !hud) return;
  const HudDefine::TipIcon& icon = HudDefine::ChatViewTips().at("HaoYou");
  if (*wanted)
    hud->addMainTipIcon(icon);
  else
    hud->removeMainTipIcon(icon);
}

// ---------------------------------------------------------------- private messages

void FriendController::addPrivateMsg(Value& msg, int64_t key) {
  ++chatIndex_;
  ++chatMsgCount[key];
  // The partner spoken with longest ago is forgotten with its count.
  if (const std::optional<int64_t> forgotten = model().setChatIndex(key, chatIndex_)) chatMsgCount.erase(*forgotten);
  FriendPageApi* page = friendPage();
  if (!page) return;
  std::string words = textOf(msg.get("words"));
  // The caret is what addEditboxText puts around a menu pick, so it is taken out of the shown
  // words. This changes the caller's record in place, and only while the page is open.
  std::erase(words, '^');
  msg.set("words", Value(words));
  page->addChatMesg(msg, key);
  // Comes after setChatIndex has moved the partner up in the model, so the page sorts by the new
  // order.
  page->sortFriend();
}

int64_t FriendController::getMsgCount(int64_t key) const {
  auto it = chatMsgCount.find(key);
  return it == chatMsgCount.end() ? 0 : it->second;
}

// With no page open the pick is dropped.
void FriendController::addEditboxText(const std::string& text) {
  if (FriendPageApi* page = friendPage()) page->addEditboxText("^" + text + "^");
}

// ---------------------------------------------------------------- windows

void FriendController::showFriendWin() {
  if (!friendPage()) core::UI::instance().open("maillBaseView", nullptr, core::ViewArgs{Value(int64_t{1})});
}

void FriendController::showFriendWinForPrivate() {
  // Set before the window is opened, so the flag already holds while the page is being built.
  default_friend_chat = true;
  if (!friendPage()) {
    core::UI::instance().open("maillBaseView", nullptr, core::ViewArgs{Value(int64_t{1})});
    return;
  }
  // The page already exists, so opening again is not needed; the tab window is switched to page
  // index 1 instead.
  if (auto* tabs = dynamic_cast<BaseBigView*>(core::UI::instance().getOpenedUI("maillBaseView"))) tabs->onClickPageIndex(1);
}

void FriendController::showFindWin() {
  if (!core::UI::instance().isOpened("friendFind")) core::UI::instance().open("friendFind");
}

void FriendController::showDeleteWin() {
  if (!core::UI::instance().isOpened("friendDelView")) core::UI::instance().open("friendDelView");
}

}  // namespace game
