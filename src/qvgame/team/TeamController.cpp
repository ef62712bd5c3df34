/*
 * Connects the team's server messages to the TeamModel and answers the rest of the client's
 * questions about the team from it. A message comes in through the handler bound in ctor, which
 * takes out the fields and calls the model; the model stores them and announces the change.
 * Handlers and the two Erease operations go through model(), which raises when there is no model,
 * while queries and clearing go through modelOrNull() and fall back to an empty answer. Queries
 * may therefore be asked before the feature exists, but a message may not arrive before it.
 */
#include "qvgame/team/TeamController.h"

#include "core/RedDot/RedDotConfig.h"
#include "core/UI.h"
#include "core/managers/TimerManager.h"
#include "core/net/NetMessage.h"
#include "core/net/Network.h"
#include "platform/base/Error.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/team/constData/TeamConsts.h"
#include "qvgame/team/view/TeamBaseView.h"

namespace game {

// The .ctrl name is the key under which instance() looks the controller up in Globals, so the two
// strings have to change together.
CLIENT_REGISTER_MODULE(ModuleId::Team,
                       {.dic = "team",
                        .ctrl = "TeamController",
                        .model = "TeamModel",
                        .protocol = std::vector<int64_t>{701, 702, 703, 704, 705, 706, 707, 708, 709, 710, 711, 712,
                                                         713}});
CLIENT_REGISTER_CONTROLLER("qvgame.team.TeamController", TeamController);

namespace {
using core::Value;
int64_t mainPlayerId() { return MainPlayData::instance().getPlayerId(); }
// The lists returned when there is no model. Queries return references, so the empty answer must
// outlive the call; a local vector would dangle.
const std::vector<TeamMember> kNoMembers;
const std::vector<TeamRequest> kNoRequests;
const std::vector<NearbyTeamRecord> kNoTeams;
std::vector<NearbyPlayerRecord> gNoPlayers;
}  // namespace

TeamController* TeamController::instance() { return Globals::instance().as<TeamController>("TeamController"); }

// The team tab's badge: an application or an invitation waits for an answer.
CLIENT_RED_DOT_CHECK("checkTeamRequest", [] {
  const TeamController* team = TeamController::instance();
  return team && team->isHasAppyOrInvite();
});

// Each string is the name a message is dispatched by, and the member bound to it has the same
// name. A new message needs a member in the header and a line here.
void TeamController::ctor(int) {
  bindSocketHandler("team_info", &TeamController::team_info);
  bindSocketHandler("team_mode", &TeamController::team_mode);
  bindSocketHandler("team_invite", &TeamController::team_invite);
  bindSocketHandler("team_apply", &TeamController::team_apply);
  bindSocketHandler("team_user_leave", &TeamController::team_user_leave);
  bindSocketHandler("team_break_up", &TeamController::team_break_up);
  bindSocketHandler("team_new_leader", &TeamController::team_new_leader);
  bindSocketHandler("team_erase_apply", &TeamController::team_erase_apply);
  bindSocketHandler("team_erase_invite", &TeamController::team_erase_invite);
  bindSocketHandler("nearby_teams", &TeamController::nearby_teams);
  bindSocketHandler("nearby_users", &TeamController::nearby_users);
  bindSocketHandler("exp_addition", &TeamController::exp_addition);
  bindSocketHandler("map_change", &TeamController::map_change);
}

// Uses modelOrNull() because the model may already be gone at teardown, where model() would raise.
void TeamController::dtor() {
  if (TeamModel* m = modelOrNull()) m->reset();
}

// The const_cast lets const queries reach getModel(). A missing model and a model of another type
// both come back as nullptr.
TeamModel* TeamController::modelOrNull() const {
  return dynamic_cast<TeamModel*>(const_cast<TeamController*>(this)->getModel());
}

// For callers that cannot go on without a model. The dereference relies on raise() not returning.
TeamModel& TeamController::model() const {
  TeamModel* m = modelOrNull();
  if (!m) platform::raise("the team model is missing");
  return *m;
}

// ---------------------------------------------------------------- messages

void TeamController::team_info(const core::NetMessage& m) { model().team_info(m.record()); }
void TeamController::team_mode(const core::NetMessage& m) { model().team_mode(m.get("mode").asInt()); }
void TeamController::team_invite(const core::NetMessage& m) { model().team_invite(m.record()); }
void TeamController::team_apply(const core::NetMessage& m) { model().team_apply(m.record()); }
void TeamController::team_user_leave(const core::NetMessage& m) { model().team_user_leave(m.get("id").asInt()); }
void TeamController::team_break_up(const core::NetMessage&) { model().team_break_up(); }
void TeamController::team_new_leader(const core::NetMessage& m) { model().team_new_leader(m.get("id").asInt()); }
void TeamController::team_erase_apply(const core::NetMessage& m) { model().EreaseApplyData(m.get("id").asInt()); }
// Invitations are removed by the inviting team's id, applications by the player's id; mixing the
// keys would remove nothing or the wrong request.
void TeamController::team_erase_invite(const core::NetMessage& m) {
  model().EreaseInviteData(m.get("team_id").asInt());
}
void TeamController::nearby_teams(const core::NetMessage& m) { model().nearby_teams(m.record()); }
void TeamController::nearby_users(const core::NetMessage& m) { model().nearby_users(m.record()); }
void TeamController::exp_addition(const core::NetMessage& m) { model().exp_addition(m.get("value").asInt()); }

// ---------------------------------------------------------------- queries

std::optional<int64_t> TeamController::getTeamId() const {
  TeamModel* m = modelOrNull();
  return m ? m->getTeamId() : std::nullopt;
}

// Both branches are lvalues, so the caller gets a reference to the model's own list, not a copy.
// It changes with the next team message; copy it to keep it.
const std::vector<TeamMember>& TeamController::getTeamInfo() const {
  TeamModel* m = modelOrNull();
  return m ? m->getTeamInfo() : kNoMembers;
}

// With no leader known the answer is false for any id, 0 included, because the optional is tested
// before it is compared.
bool TeamController::isCaptin(int64_t playerId) const {
  TeamModel* m = modelOrNull();
  const auto captin = m ? m->getCaptinId() : std::nullopt;
  return captin && *captin == playerId;
}

bool TeamController::localPlayerIsCaptin() const { return isCaptin(mainPlayerId()); }

const std::vector<TeamRequest>& TeamController::getInviteOrAppyData() const {
  TeamModel* m = modelOrNull();
  return m ? m->getInviteOrAppyData() : kNoRequests;
}

const std::vector<NearbyTeamRecord>& TeamController::getNearByTeam() const {
  TeamModel* m = modelOrNull();
  return m ? m->getNearByTeam() : kNoTeams;
}

// Not const, unlike the other queries: the model erases entries with a non-zero status on each
// read, so a second call can invalidate iterators taken from the first.
const std::vector<NearbyPlayerRecord>& TeamController::getNearbyPlayers() {
  TeamModel* m = modelOrNull();
  return m ? m->getNearbyPlayers() : gNoPlayers;
}

std::optional<int64_t> TeamController::getTeamMode() const {
  TeamModel* m = modelOrNull();
  return m ? m->getTeamMode() : std::nullopt;
}

int64_t TeamController::getExpAddtion() const {
  TeamModel* m = modelOrNull();
  return m ? m->getExpAddtion() : 0;
}

// Returns copies, so the result stays valid when the friend list changes. The level bound is
// inclusive: an online friend of level 10 is kept, one of level 9 is left out. No friend group
// gives an empty list.
std::vector<FriendRecord> TeamController::getCanShowFriendData() const {
  std::vector<FriendRecord> out;
  auto group = FriendController::getFriendData(FriendConst::USER_FRIEND_GROUP_TYPE::USER_FRIEND_GROUP_FRIEND);
  if (!group) return out;
  for (const FriendRecord& f : group->List) {
    if (f.online == FriendConst::USER_OFFLINE || f.level < TeamConsts::MakeTeam_MinLevel) continue;
    out.push_back(f);
  }
  return out;
}

// Static so that hooks can ask without holding a controller; a missing controller or model both
// mean "not a member".
bool TeamController::isTeamMember(int64_t playerId) {
  TeamController* c = instance();
  TeamModel* m = c ? c->modelOrNull() : nullptr;
  return m && m->isTeamMember(playerId);
}

// ---------------------------------------------------------------- operations

void TeamController::EreaseApplyData(int64_t playerId) { model().EreaseApplyData(playerId); }
void TeamController::EreaseInviteData(int64_t teamId) { model().EreaseInviteData(teamId); }

// The list is emptied first because the model merges nearby_users replies into what it holds.
// Without that, players who have gone would stay listed beside the new ones.
void TeamController::updateNearbyPlayer() {
  clearNearbyUserData();
  core::Network::instance().sendMsg("nearby_users_updata", {});
}

void TeamController::clearNearbyUserData() {
  if (TeamModel* m = modelOrNull()) m->clearNearbyUserData();
}

void TeamController::clearTeamData() {
  if (TeamModel* m = modelOrNull()) m->reset();
}

// The view is looked up again after open(), since the first lookup may have found none. A new
// window has already chosen its own first page when activated; the page asked for here is applied
// a frame later and wins.
void TeamController::showTeamViewPage(int page) {
  if (!getView("TeamBaseView")) core::UI::instance().open("TeamBaseView");
  if (auto* view = dynamic_cast<TeamBaseView*>(getView("TeamBaseView"))) view->showViewPage(page);
}

// Level and leadership are tested before the list: at level 9 the answer is false even with
// requests pending, and a leader gets false whatever waits.
bool TeamController::checkRedDot() const {
  if (MainPlayData::instance().getLevel() < TeamConsts::MakeTeam_MinLevel) return false;
  if (localPlayerIsCaptin()) return false;
  return isHasAppyOrInvite();
}

}  // namespace game
