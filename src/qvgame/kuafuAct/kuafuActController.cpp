/*
 * Handles the arena's messages in one pattern: read the fields, let the model take them in, then
 * fire a bus event so that listeners can read the new state through the query methods. A list
 * request empties the open teams first, and the replies are then merged into them. A match runs
 * from the start message, which sets the matching flag and opens the waiting window, to the
 * arrival on a map, which clears both; the result message opens a window of its own. The badge
 * checks weigh the same state against the arena settings.
 */
#include "qvgame/kuafuAct/kuafuActController.h"

#include <cstdio>

#include "config/MessageGrowthData.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/UI.h"
#include "core/base/EventBus.h"
#include "core/net/NetMessage.h"
#include "core/net/Network.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/kuafuAct/constData/kuafuActConst.h"
#include "qvgame/kuafuAct/view/kuafu3V3Windows.h"
#include "qvgame/mvc/Globals.h"

namespace game {

// The ctrl name here is the one instance() looks up in Globals and the one the arena windows give
// in their own registrations, so a rename has to reach all of them.
CLIENT_REGISTER_MODULE(ModuleId::kuafuAct,
                       {.dic = "kuafuAct", .ctrl = "kuafuActController", .model = "kuafuActModel",
                        .protocol = std::vector<int64_t>{1001, 36000, 36001, 36002, 36003, 36004, 36005, 36006, 36007,
                                                         36008, 36009, 36010}});
CLIENT_REGISTER_CONTROLLER("qvgame.kuafuAct.kuafuActController", kuafuActController);
CLIENT_REGISTER_MODEL("qvgame.kuafuAct.model.kuafuActModel", kuafuActModel);

// The three badge checks return nullopt, not false, while there is no controller: "no answer yet"
// stays distinct from "dot off". The controller is fetched on each call and not captured, since
// the check is registered before one need exist.
CLIENT_RED_DOT_CHECK("kuafuAct_times_check", []() -> std::optional<bool> {
  kuafuActController* c = kuafuActController::instance();
  return c ? std::optional<bool>(c->get_times_red()) : std::nullopt;
});
CLIENT_RED_DOT_CHECK("kuafuAct_dan_check", []() -> std::optional<bool> {
  kuafuActController* c = kuafuActController::instance();
  return c ? std::optional<bool>(c->get_dan_red()) : std::nullopt;
});
CLIENT_RED_DOT_CHECK("kuafuAct_task_check", []() -> std::optional<bool> {
  kuafuActController* c = kuafuActController::instance();
  return c ? std::optional<bool>(c->get_task_red()) : std::nullopt;
});

namespace {
using core::Value;
namespace K = kuafuActConst;
// The handlers call this after they have changed the model; a listener that reads the state back
// during the event would otherwise see the old one.
void fire(core::EventId id, const Value& arg = Value()) { core::EventBus::instance().dispatchEvent(id, arg); }
int64_t rebirths() { return MainPlayData::instance().getmetemLevel(); }
// Turns the message's parallel lists into one entry per team. The ids decide how many entries
// there are; a shorter companion list leaves 0 or empty text. With three ids and two counts, the
// third team gets num 0.
std::vector<ArenaTeamEntry> entriesOf(const core::NetMessage& m) {
  const auto ids = m.intList("team_ids"), nums = m.intList("nums"), looks = m.intList("owner_looks"),
             lvs = m.intList("req_zs_lvs");
  const auto names = m.textList("owner_names"), guilds = m.textList("guild_names");
  std::vector<ArenaTeamEntry> out;
  for (size_t i = 0; i < ids.size(); ++i) {
    ArenaTeamEntry e;
    e.team_id = ids[i];
    e.num = i < nums.size() ? nums[i] : 0;
    e.owner_look = i < looks.size() ? looks[i] : 0;
    e.owner_name = i < names.size() ? names[i] : "";
    e.req_zs_lv = i < lvs.size() ? lvs[i] : 0;
    e.guild_name = i < guilds.size() ? guilds[i] : "";
    out.push_back(std::move(e));
  }
  return out;
}
}  // namespace

kuafuActController* kuafuActController::instance() {
  return Globals::instance().as<kuafuActController>("kuafuActController");
}

// Returns a reference in every case, so callers need no null check. While getModel() gives no
// kuafuActModel, they share one static stand-by object; what is written to it stays there and does
// not move to the real model later.
kuafuActModel& kuafuActController::model() {
  if (auto* m = dynamic_cast<kuafuActModel*>(getModel())) return *m;
  static kuafuActModel none;
  return none;
}

// Binds each handler under its message's name. A new message needs a binding here besides its
// method.
void kuafuActController::ctor(int) {
  bindSocketHandler("role_arena_info", &kuafuActController::role_arena_info);
  bindSocketHandler("arena_team_info", &kuafuActController::arena_team_info);
  bindSocketHandler("arena_team_user_join", &kuafuActController::arena_team_user_join);
  bindSocketHandler("arena_team_user_leave", &kuafuActController::arena_team_user_leave);
  bindSocketHandler("arena_team_dissolve", &kuafuActController::arena_team_dissolve);
  bindSocketHandler("arena_team_con_change", &kuafuActController::arena_team_con_change);
  bindSocketHandler("arena_team_change", &kuafuActController::arena_team_change);
  bindSocketHandler("arena_team_start_match", &kuafuActController::arena_team_start_match);
  bindSocketHandler("arena_team_cancel_match", &kuafuActController::arena_team_cancel_match);
  bindSocketHandler("arena_team_list", &kuafuActController::arena_team_list);
  bindSocketHandler("cross_arena_result", &kuafuActController::cross_arena_result);
  bindSocketHandler("arena_team_match_info", &kuafuActController::arena_team_match_info);
}

void kuafuActController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::DisconnectEvent, core::HandlerKey::token(this),
                        [this](const Value&) { onDisconnect(); });
  // Arriving on a map server ends the wait: the move to the fight server is done.
  addGlobalEventHandler(core::Event::EnterGameEnd, core::HandlerKey::token(&model()), [this](const Value&) {
    // The flag is tested before it is cleared, so that entering a map without a pending match
    // leaves the windows alone.
    if (model().matching && getView("KuaFu3V3EnterView")) showKFEnterEffect(false);
    model().matching = false;
  });
}

// Drops what belongs to the lost connection: the own team and the open teams. The record stays
// until the next role_arena_info replaces it, and the matching flag until EnterGameEnd or a cancel
// message. The events are fired only while the battle page exists.
void kuafuActController::onDisconnect() {
  model().myteam.reset();
  model().teams.clear();
  if (getView("kuafuActBattle")) {
    fire(core::Event::ArenaTeamMyTeamUpdate);
    fire(core::Event::ArenaTeamListUpdate);
  }
}

// ---------------------------------------------------------------- queries

const ArenaRecord& kuafuActController::get_arena_info() { return model().record; }
const std::vector<ArenaTeamEntry>& kuafuActController::get_arena_team_list() { return model().teams; }
// The pointer leads into the model's vector, so the next merge, removal or list request can
// invalidate it. Use it at once and keep the team id instead.
const ArenaTeamEntry* kuafuActController::get_arena_team(int64_t teamId) { return model().team(teamId); }
// Null means the player has no team, which hasMyteam() relies on. The pointer leads into the
// model's optional and must not be kept past the next team message.
const ArenaTeam* kuafuActController::get_myteam() { return model().myteam ? &*model().myteam : nullptr; }

// Maps a task type to its counter in the record: 1 fights, 2 wins, 3 kills, by the texts of
// get_task_pro_msg. Another type counts as 0, so a task with a positive requirement is not met by
// it.
int64_t kuafuActController::get_task_pro(int64_t ttype) {
  const ArenaRecord& r = model().record;
  if (ttype == 1) return r.times;
  if (ttype == 2) return r.dwins;
  if (ttype == 3) return r.dkills;
  return 0;
}

// The count is green once the goal is reached and red before. Type 1 with pro 3 and maxPro 5 gives
// "参与5次巅峰对决" and a red "(3/5)". Progress isn't capped: 7 of 5 reads "(7/5)" in green. An unknown
// type gives empty text.
std::string kuafuActController::get_task_pro_msg(int64_t ttype, int64_t pro, int64_t maxPro) {
  const std::string colour = pro >= maxPro ? "#00ff00" : "#ff0000";
  const std::string p = std::to_string(pro), t = std::to_string(maxPro);
  if (ttype == 1) return "参与" + t + "次巅峰对决<font color='" + colour + "'>(" + p + "/" + t + ")</font>";
  if (ttype == 2) return "巅峰对决胜利" + t + "次<font color='" + colour + "'>(" + p + "/" + t + ")</font>";
  if (ttype == 3) return "巅峰对决达成首杀<font color='" + colour + "'>(" + p + "/" + t + ")</font>";
  return "";
}

bool kuafuActController::open_3V3() { return GlobalController::instance().getKuafuActivity(K::ACTIVITY_TYPE); }
// Fetched anew on each call, by this and by the level getters below, so no copy of the settings is
// held here.
Value kuafuActController::settings() { return ConfigManager::getMiscData(Value(int64_t{1})); }
int64_t kuafuActController::req_zs_level_3V3() { return settings().get("zs_level").asInt(); }
int64_t kuafuActController::create_zs_level_3V3() { return settings().get("create_zs_level").asInt(); }
int64_t kuafuActController::quick_match_zs_level_3V3() { return settings().get("quick_match_zs_level").asInt(); }

// Lit while fights are left: with a limit of 5, a record of 4 lights it and 5 puts it out. Unlike
// the two prize checks below, it also needs the activity to be open.
bool kuafuActController::get_times_red() {
  return open_3V3() && rebirths() >= req_zs_level_3V3() && model().record.times < K::ARENA_MAX_TIMES;
}

// Lit when at least one dan prize is reached and unclaimed. Level 0 rules it out whatever the rows
// require. The row number k, from 1, is both the key in the settings and the bit in flag1: at
// level 10 with flag1 = 2, row 1 is claimed, and a row 2 requiring level 10 lights the dot.
bool kuafuActController::get_dan_red() {
  const ArenaRecord& r = model().record;
  if (rebirths() < req_zs_level_3V3() || r.level == 0) return false;
  const Value rows = settings().get("dan_prize");
  for (size_t k = 1; k <= rows.size(); ++k)
    if (rows.get(int64_t(k)).get("req_level").asInt() <= r.level &&
        !kuafuActModel::prizeClaimed(r.flag1, static_cast<int64_t>(k)))
      return true;
  return false;
}

// The same search over the daily tasks, with flag2 as the claim flag and the task's own counter as
// the measure. A row of type 2 requiring 3 lights the dot at dwins 3, until its bit is set.
bool kuafuActController::get_task_red() {
  if (rebirths() < req_zs_level_3V3()) return false;
  const Value rows = settings().get("day_prize");
  for (size_t k = 1; k <= rows.size(); ++k) {
    const Value row = rows.get(int64_t(k));
    if (get_task_pro(row.get("req_type").asInt()) >= row.get("req_value").asInt() &&
        !kuafuActModel::prizeClaimed(model().record.flag2, static_cast<int64_t>(k)))
      return true;
  }
  return false;
}

// ---------------------------------------------------------------- actions

void kuafuActController::query_arena_team() {
  // Must come before the reply: mergeList adds and refreshes but never removes, so teams that are
  // gone would otherwise stay listed. An empty list also makes it take the first reply whole.
  model().teams.clear();
  core::Network::instance().sendMsg("arena_team_query_list", {});
}

void kuafuActController::open_dan_view() {
  if (!getView("kuafu3V3DanView")) core::UI::instance().open("kuafu3V3DanView");
}

void kuafuActController::open_task_view() {
  if (!getView("kuafu3V3TaskView")) core::UI::instance().open("kuafu3V3TaskView");
}

// Does nothing when the window is already in the wanted state. The cancel button closes the window
// itself, so the server's cancel message may find it gone.
void kuafuActController::showKFEnterEffect(bool show) {
  if (show) {
    if (!getView("KuaFu3V3EnterView")) core::UI::instance().open("KuaFu3V3EnterView");
  } else if (getView("KuaFu3V3EnterView")) {
    core::UI::instance().close("KuaFu3V3EnterView");
  }
}

// ---------------------------------------------------------------- server messages

void kuafuActController::role_arena_info(const core::NetMessage& m) {
  // Built in full and then assigned, so the new record replaces the old one as a whole and no
  // counter is carried over.
  ArenaRecord r;
  r.level = m.get("level").asInt();
  r.times = m.get("times").asInt();
  r.wons = m.get("wons").asInt();
  r.losts = m.get("losts").asInt();
  r.cwins = m.get("cwins").asInt();
  r.hwins = m.get("hwins").asInt();
  r.dwins = m.get("dwins").asInt();
  r.dkills = m.get("dkills").asInt();
  r.flag1 = m.get("flag1").asInt();
  r.flag2 = m.get("flag2").asInt();
  model().record = r;
  fire(core::Event::ArenaInfoUpdate);
}

void kuafuActController::arena_team_info(const core::NetMessage& m) {
  // Replaces the own team outright. The four lists belong together by index: position i in each
  // describes the same member.
  ArenaTeam t;
  t.team_id = m.get("team_id").asInt();
  t.owner_id = m.get("owner_id").asInt();
  t.req_zs_lv = m.get("req_zs_lv").asInt();
  t.check_guild = m.get("check_guild").asBool();
  t.ids = m.intList("ids");
  t.names = m.textList("names");
  t.combats = m.intList("combats");
  t.looks = m.intList("looks");
  model().myteam = std::move(t);
  fire(core::Event::ArenaTeamMyTeamUpdate);
}

void kuafuActController::arena_team_user_join(const core::NetMessage& m) {
  model().memberJoined(m.get("id").asInt(), m.get("name").toText(), m.get("combat").asInt(), m.get("look").asInt());
  fire(core::Event::ArenaTeamMyTeamUpdate);
}

void kuafuActController::arena_team_user_leave(const core::NetMessage& m) {
  // The player's own id goes along so that the model can tell a teammate's leaving from the
  // player's own, which ends the team here.
  model().memberLeft(m.get("id").asInt(), MainPlayData::instance().playerId);
  fire(core::Event::ArenaTeamMyTeamUpdate);
}

void kuafuActController::arena_team_dissolve(const core::NetMessage&) {
  model().dissolved();
  fire(core::Event::ArenaTeamMyTeamUpdate);
}

void kuafuActController::arena_team_con_change(const core::NetMessage& m) {
  const int64_t id = m.get("team_id").asInt();
  model().conditionChanged(id, m.get("req_zs_lv").asInt(), m.get("guild_name").toText());
  fire(core::Event::ArenaTeamUpdate, Value(id));
}

void kuafuActController::arena_team_change(const core::NetMessage& m) {
  const int64_t id = m.get("team_id").asInt(), num = m.get("num").asInt();
  const bool endedMine = model().countChanged(id, num);
  // A page showing the own team redraws on the own team's event only: an
  // own team gone to nothing is told so too, before the list.
  if (endedMine) fire(core::Event::ArenaTeamMyTeamUpdate);
  // At 0 the model has removed a listed team, so there is no entry left to redraw by id and the
  // whole list is announced. Any other count changes one row at most.
  if (num == 0) fire(core::Event::ArenaTeamListUpdate);
  else fire(core::Event::ArenaTeamUpdate, Value(id));
}

void kuafuActController::arena_team_start_match(const core::NetMessage&) {
  // The flag is set before any window changes, so is_matching() is already true for them. The
  // arena page is closed if it is showing, then the waiting window is opened; its cancel button
  // brings the page back.
  model().matching = true;
  core::UI& ui = core::UI::instance();
  if (BaseView* win = dynamic_cast<BaseView*>(ui.getOpenedUI("kuafuActBaseView")); win && win->isShow())
    ui.close("kuafuActBaseView");
  showKFEnterEffect(true);
  fire(core::Event::ArenaTeamMatchUpdate);
}

void kuafuActController::arena_team_cancel_match(const core::NetMessage&) {
  model().matching = false;
  showKFEnterEffect(false);
  fire(core::Event::ArenaTeamMatchUpdate);
}

void kuafuActController::arena_team_list(const core::NetMessage& m) {
  // An id comes back only when the message was a refresh of one listed team; then that row alone
  // is announced. In the other cases rows may have been added, and the whole list is.
  if (auto one = model().mergeList(entriesOf(m))) fire(core::Event::ArenaTeamUpdate, Value(*one));
  else fire(core::Event::ArenaTeamListUpdate);
}

void kuafuActController::cross_arena_result(const core::NetMessage& m) {
  // The view is looked up again after opening, since the result can only be handed to an existing
  // window. If there is still none, the result is dropped.
  if (!getView("kuafu3V3Jiesuan")) core::UI::instance().open("kuafu3V3Jiesuan");
  if (auto* win = dynamic_cast<kuafu3V3Jiesuan*>(getView("kuafu3V3Jiesuan"))) win->updateView(ArenaResult::of(m));
}

void kuafuActController::arena_team_match_info(const core::NetMessage& m) {
  // Fills a waiting window that is already open and does not open one: if the player has closed
  // it, the line-ups are dropped.
  if (auto* win = dynamic_cast<KuaFu3V3EnterView*>(core::UI::instance().getOpenedUI("KuaFu3V3EnterView")))
    win->updateView(ArenaMatch::of(m));
}

}  // namespace game
