/*
 * Turns decoded team messages into the client's team state and tells the rest of the game about
 * it. List messages carry one column per field, and row i of each column makes up one record. The
 * usual order is to change the state, dispatch an event, then have the players in the scene
 * re-evaluate their team marks, so listeners read the new state. m_TeamData is the live member
 * list, while m_oldTeamData is a snapshot that still names those who have just left, so that their
 * marks can be refreshed too. Applications and invitations share one list in order of arrival, and
 * events give positions in it counted from 1.
 */
#include "qvgame/team/model/TeamModel.h"

#include <algorithm>

#include "core/base/EventBus.h"
#include "core/utils/Utility.h"
#include "qvgame/chat/ChatController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/vo/PlayerVo.h"
#include "qvgame/team/TeamScreenHooks.h"
#include "qvgame/team/constData/TeamConsts.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.team.model.TeamModel", TeamModel);

namespace {
using core::Value;

// Element i (from 0) of a list field; nil for a missing list or element.
Value element(const Value& list, size_t i) {
  // Value lists count from 1, C++ loops from 0: element 0 here is entry 1 of the table.
  return list.isTable() ? list.get(static_cast<int64_t>(i + 1)) : Value();
}
// A column that is short, missing or of another type yields 0 instead of failing, so one bad field
// does not lose the whole row.
int64_t intAt(const Value& list, size_t i) {
  const Value v = element(list, i);
  return v.isNumber() ? v.asInt() : 0;
}
// Nil becomes empty text, and a value that is not a string is written out as text, so a name sent
// as a number still shows.
std::string textAt(const Value& list, size_t i) {
  const Value v = element(list, i);
  return v.isString() ? v.asString() : v.isNil() ? std::string() : v.toText();
}
size_t lengthOf(const Value& list) { return list.isTable() ? list.size() : 0; }
std::string textOf(const Value& v) { return v.isString() ? v.asString() : v.isNil() ? std::string() : v.toText(); }

int64_t mainPlayerId() { return MainPlayData::instance().getPlayerId(); }

void dispatch(core::EventId id, const Value& payload = Value()) { core::EventBus::instance().dispatchEvent(id, payload); }

std::string fill(const char* pattern, const std::string& name) {
  return core::utility::fillPlaceholders(pattern, {name});
}

}  // namespace

// Also serves as ctor and dtor. The tip flag is cleared directly, not through setRequestTip(), so
// the requestWaiting hook does not run here.
void TeamModel::reset() {
  m_teamMode.reset();
  m_captinId.reset();
  m_teamId.reset();
  m_teamExpAdditon = 0;
  m_TeamData.clear();
  m_oldTeamData.clear();
  m_NearbyTeam.clear();
  m_NearbyPlayers.clear();
  m_appyOrInviteData.clear();
  requestTip_ = false;
}

// ---------------------------------------------------------------- members

void TeamModel::team_info(const Value& msg) {
  // Leader and team id are stored before the loop, as the events sent from inside it may lead
  // listeners to ask for them.
  m_captinId = msg.get("owner_id").asInt();
  m_teamId = msg.get("team_id").asInt();
  const Value ids = msg.get("m_id"), jobs = msg.get("profession"), genders = msg.get("gender"),
              levels = msg.get("m_level"), maps = msg.get("map_id"), names = msg.get("m_name"),
              guilds = msg.get("m_guild");
  const int64_t self = mainPlayerId();
  bool listsSelf = false;
  // Merges by id: known members are overwritten and new ones appended. Members absent from the
  // message stay; they go through team_user_leave, team_break_up or reset.
  for (size_t i = 0; i < lengthOf(ids); ++i) {
    TeamMember m;
    m.id = intAt(ids, i);
    m.job = intAt(jobs, i);
    m.gender = intAt(genders, i);
    m.level = intAt(levels, i);
    m.map_id = intAt(maps, i);
    m.name = textAt(names, i);
    m.guild = textAt(guilds, i);
    auto it = std::find_if(m_TeamData.begin(), m_TeamData.end(), [&](const TeamMember& t) { return t.id == m.id; });
    if (it != m_TeamData.end()) {
      *it = m;
    } else if (m_TeamData.size() < static_cast<size_t>(TeamConsts::Team_Num_Max)) {
      // A team holds no more than its most members: a list past that is
      // not the server's team, and its extra ids are left out.
      m_TeamData.push_back(m);
      // Each newcomer except the main player gets a chat line and an event. On an empty list, a
      // message with the main player and two others gives two of each. The event goes out in
      // mid-loop, when later rows are not yet stored and the list is unsorted.
      if (m.id != self) {
        teamChatLine(fill("<font color = '#ad9e7f'>%s</font>加入队伍", m.name));
        dispatch(core::Event::UpdateTeam_MemberEnter, Value(m.id));
      }
    }
    // Judged by the ids in the message, whether the row was new, updated or left out because the
    // list was full.
    if (m.id == self) listsSelf = true;
  }
  if (listsSelf) {
    TeamScreenHooks::listsMainPlayer()();
  }
  sortMembers();
  // The snapshot is taken after sorting and before the event, so it matches the live list when
  // listeners run.
  m_oldTeamData = m_TeamData;
  dispatch(core::Event::UpdateTeamMember);
  tellSceneObjects(m_oldTeamData);
}

// Puts the main player first, then the others by falling level; equal levels keep their order.
// With the main player at level 20 and others at 35 and 50, the result is 20, 50, 35.
void TeamModel::sortMembers() {
  const int64_t self = mainPlayerId();
  std::stable_sort(m_TeamData.begin(), m_TeamData.end(), [self](const TeamMember& a, const TeamMember& b) {
    if ((a.id == self) != (b.id == self)) return a.id == self;
    return a.level > b.level;
  });
}

// When the main player leaves, the whole team goes; otherwise one member does. The event is sent
// even if the id was not listed. A departing leader stays recorded as leader until team_new_leader
// arrives.
void TeamModel::team_user_leave(int64_t id) {
  if (id == mainPlayerId()) {
    m_TeamData.clear();
    m_captinId.reset();
    m_teamId.reset();
    m_teamExpAdditon = 0;
  } else {
    auto it = std::find_if(m_TeamData.begin(), m_TeamData.end(), [id](const TeamMember& t) { return t.id == id; });
    if (it != m_TeamData.end()) {
      // The name is read before the erase, which invalidates the iterator.
      teamChatLine(fill("<font color = '#ad9e7f'>%s</font>离开队伍", it->name));
      m_TeamData.erase(it);
    }
  }
  dispatch(core::Event::UpdateTeam_MemberLeave, Value(id));
  // The snapshot still holds the leaver, so its mark is cleared as well.
  tellSceneObjects(m_oldTeamData);
  std::erase_if(m_oldTeamData, [id](const TeamMember& t) { return t.id == id; });
  // After the main player has left there is no team id, so the rest of the snapshot goes too. This
  // must follow tellSceneObjects(), which needs those names to refresh their marks.
  if (!m_teamId || *m_teamId == 0) m_oldTeamData.clear();
}

// The live list is emptied before the scene is told, because isTeamMember() reads it and must
// already say no. The snapshot is cleared last, as it names the players to refresh. Pending
// requests are kept.
void TeamModel::team_break_up() {
  m_TeamData.clear();
  m_captinId.reset();
  m_teamId.reset();
  m_teamExpAdditon = 0;
  dispatch(core::Event::UpdateTeam_BreakUp);
  tellSceneObjects(m_oldTeamData);
  m_oldTeamData.clear();
  m_NearbyPlayers.clear();
}

// No re-sort is needed: the order depends on the main player and levels, not on who leads.
void TeamModel::team_new_leader(int64_t id) {
  m_captinId = id;
  dispatch(core::Event::UpdateTeam_ChangeCaptin);
}

// The value replaces the bonus held so far; it is not added to it.
void TeamModel::exp_addition(int64_t value) {
  m_teamExpAdditon = value;
  dispatch(core::Event::UpdateTeam_ExpAddtion);
}

bool TeamModel::isTeamMember(int64_t playerId) const {
  return std::any_of(m_TeamData.begin(), m_TeamData.end(), [playerId](const TeamMember& t) { return t.id == playerId; });
}

// ---------------------------------------------------------------- requests

void TeamModel::team_invite(const Value& msg) {
  TeamRequest r;
  r.pid = msg.get("id").asInt();
  r.job = msg.get("profession").asInt();
  r.name = textOf(msg.get("name"));
  r.level = msg.get("level").asInt();
  r.team_id = msg.get("team_id").asInt();
  r.isInvite = true;
  // Room is made before the push, so the list stays within its limit and the index sent below is
  // the request's final position.
  makeRoomForRequest();
  m_appyOrInviteData.push_back(r);
  // An invitation raises the tip in manual mode whoever leads.
  if (m_teamMode == TeamConsts::ModeManual) raiseRequestTip();
  Value data = Value::table({{"pid", Value(r.pid)}, {"job", Value(r.job)}, {"name", Value(r.name)},
                             {"level", Value(r.level)}, {"team_id", Value(r.team_id)}, {"isInvite", Value(true)}});
  // The size after the push is the new request's position counted from 1: the third request is
  // sent with index 3.
  dispatch(core::Event::UpdateTeam_Invite,
           Value::table({{"data", data}, {"index", Value(static_cast<int64_t>(m_appyOrInviteData.size()))}}));
}

// Applications carry no team id, so r.team_id stays 0 and the event data leaves it out.
void TeamModel::team_apply(const Value& msg) {
  TeamRequest r;
  r.pid = msg.get("id").asInt();
  r.job = msg.get("profession").asInt();
  r.name = textOf(msg.get("name"));
  r.level = msg.get("level").asInt();
  r.isApply = true;
  makeRoomForRequest();
  m_appyOrInviteData.push_back(r);
  // An application raises the tip in manual mode only for the leader.
  if (m_teamMode == TeamConsts::ModeManual && m_captinId && *m_captinId == mainPlayerId()) raiseRequestTip();
  Value data = Value::table({{"pid", Value(r.pid)}, {"job", Value(r.job)}, {"name", Value(r.name)},
                             {"level", Value(r.level)}, {"isApply", Value(true)}});
  dispatch(core::Event::UpdateTeam_Apply,
           Value::table({{"data", data}, {"index", Value(static_cast<int64_t>(m_appyOrInviteData.size()))}}));
}

// A full list lets its oldest request go, as its answer would: the pages
// hear of it by the same event, so their rows keep the list's positions.
void TeamModel::makeRoomForRequest() {
  // The front entry matches its own key, so each pass removes exactly one request: a list of 30
  // drops to 29 and the push brings it back to 30.
  while (m_appyOrInviteData.size() >= TeamConsts::Pending_Requests_Max) {
    const TeamRequest oldest = m_appyOrInviteData.front();
    if (oldest.isApply)
      EreaseApplyData(oldest.pid);
    else
      EreaseInviteData(oldest.team_id);
  }
}

void TeamModel::raiseRequestTip() {
  if (!m_appyOrInviteData.empty()) setRequestTip(true);
}

// The flag is stored before the hook runs, so a listener that asks requestTipShown() gets the new
// answer.
void TeamModel::setRequestTip(bool on) {
  requestTip_ = on;
  TeamScreenHooks::requestWaiting()(on);
}

void TeamModel::EreaseApplyData(int64_t playerId) { removeRequest(true, playerId, core::Event::UpdateTeamErase_Apply); }

void TeamModel::EreaseInviteData(int64_t teamId) { removeRequest(false, teamId, core::Event::UpdateTeamErase_Invite); }

// Removes the first match only. The event is sent even when nothing matched, and its payload then
// has no index, so listeners must allow for that. Removing the first entry gives index 1.
void TeamModel::removeRequest(bool apply, int64_t key, core::EventId event) {
  Value payload = Value::table();
  for (size_t i = 0; i < m_appyOrInviteData.size(); ++i) {
    const TeamRequest& r = m_appyOrInviteData[i];
    const bool match = apply ? (r.isApply && r.pid == key) : (r.isInvite && r.team_id == key);
    if (!match) continue;
    m_appyOrInviteData.erase(m_appyOrInviteData.begin() + static_cast<std::ptrdiff_t>(i));
    payload.set("index", Value(static_cast<int64_t>(i + 1)));
    // The erase leaves r dangling and shifts later entries, so the loop must end here.
    break;
  }
  if (m_appyOrInviteData.empty()) setRequestTip(false);
  dispatch(event, payload);
}

// ---------------------------------------------------------------- nearby

void TeamModel::nearby_teams(const Value& msg) {
  const Value ids = msg.get("team_id"), names = msg.get("name"), jobs = msg.get("profession"), levels = msg.get("level"),
              counts = msg.get("count");
  // Each message replaces the nearby teams outright, unlike the nearby players below, which are
  // merged.
  m_NearbyTeam.clear();
  for (size_t i = 0; i < lengthOf(ids) && m_NearbyTeam.size() < TeamConsts::Nearby_Teams_Max; ++i)
    m_NearbyTeam.push_back({intAt(ids, i), textAt(names, i), intAt(jobs, i), intAt(levels, i), intAt(counts, i)});
  dispatch(core::Event::UpdateTeamFrushNeabyTeam);
}

void TeamModel::nearby_users(const Value& msg) {
  const Value ids = msg.get("id"), names = msg.get("name"), jobs = msg.get("profession"), levels = msg.get("level"),
              statuses = msg.get("status"), guilds = msg.get("guild");
  // Merges by player id, skipping members of the team. Once 50 are held, known players are still
  // updated but new ones are left out. Entries with a non-zero status are stored too, and count
  // towards the 50 until the list is next read.
  for (size_t i = 0; i < lengthOf(ids); ++i) {
    NearbyPlayerRecord r{intAt(ids, i), textAt(names, i), intAt(jobs, i), intAt(levels, i), intAt(statuses, i),
                         textAt(guilds, i)};
    if (isTeamMember(r.pid)) continue;
    auto it = std::find_if(m_NearbyPlayers.begin(), m_NearbyPlayers.end(),
                           [&](const NearbyPlayerRecord& p) { return p.pid == r.pid; });
    if (it != m_NearbyPlayers.end())
      *it = r;
    else if (m_NearbyPlayers.size() < TeamConsts::Nearby_Players_Max)
      m_NearbyPlayers.push_back(r);
  }
  dispatch(core::Event::UpdateTeamFrushNeabyPlayer);
}

const std::vector<NearbyPlayerRecord>& TeamModel::getNearbyPlayers() {
  std::erase_if(m_NearbyPlayers, [](const NearbyPlayerRecord& p) { return p.status != 0; });
  return m_NearbyPlayers;
}

// ---------------------------------------------------------------- outside

void TeamModel::tellSceneObjects(const std::vector<TeamMember>& players) {
  // Without a scene there is nothing to mark. The cast below also passes over ids that are not in
  // the scene or are not players.
  SceneController* scene = SceneController::instance();
  if (!scene) return;
  for (const TeamMember& m : players) {
    if (auto vo = std::dynamic_pointer_cast<PlayerVo>(scene->getActorVo(m.id))) vo->setPlayerTeamTag();
  }
}

// Builds the chat record locally and hands it to the chat controller; nothing is sent to the
// server.
void TeamModel::teamChatLine(const std::string& line) {
  ChatController::instance().talk_channel(Value::table({{"id_speaker", Value(int64_t{1})},
                                                         {"channel", Value(ChatConst::TXTATR_TEAM)},
                                                         {"vip", Value(int64_t{0})},
                                                         {"speaker_name", Value(std::string())},
                                                         {"words", Value(line)},
                                                         {"target_name", Value(std::string())}}));
}

}  // namespace game
