/*
 * Implements the pages as lists over a private copy of the records. Each page copies its records
 * from the team controller into rows_, rebuild resets the list's item count, and the list calls
 * back through ItemAdd into the page's fillRow, which reads rows_ by index. So rows_ has to be
 * complete before rebuild is called. Clicks leave as network messages, while changes made
 * elsewhere come back as global events that reload or edit rows_. The friends page alone listens
 * to no event and reloads only when it opens or its refresh button is clicked.
 */
#include "qvgame/team/view/TeamPages.h"

#include <algorithm>

#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/net/Network.h"
#include "core/uiutil/AwardFormats.h"
#include "core/utils/Color.h"
#include "core/utils/Common.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/team/TeamController.h"
#include "qvgame/team/constData/TeamConsts.h"
#include "qvgame/tip/TipController.h"

namespace game {

// Each page is registered twice: the class under its path, and a UI entry whose filename repeats
// that path. The two strings must stay equal for the entry to lead to the class.
CLIENT_REGISTER_VIEW("qvgame.team.view.MyTeamView", MyTeamView);
CLIENT_REGISTER_VIEW("qvgame.team.view.NearbyTeam", NearbyTeam);
CLIENT_REGISTER_VIEW("qvgame.team.view.NearbyPlayer", NearbyPlayer);
CLIENT_REGISTER_VIEW("qvgame.team.view.ApplyJoinTeam", ApplyJoinTeam);
CLIENT_REGISTER_VIEW("qvgame.team.view.MyFriendView", MyFriendView);
CLIENT_REGISTER_UI("MyTeamView", {.filename = "qvgame.team.view.MyTeamView", .ctrl = "TeamController"});
CLIENT_REGISTER_UI("NearbyTeam", {.filename = "qvgame.team.view.NearbyTeam", .ctrl = "TeamController"});
CLIENT_REGISTER_UI("NearbyPlayer", {.filename = "qvgame.team.view.NearbyPlayer", .ctrl = "TeamController"});
CLIENT_REGISTER_UI("ApplyJoinTeam", {.filename = "qvgame.team.view.ApplyJoinTeam", .ctrl = "TeamController"});
CLIENT_REGISTER_UI("MyFriendView", {.filename = "qvgame.team.view.MyFriendView", .ctrl = "TeamController"});

namespace {
using core::Value;
namespace TC = TeamConsts;

// Callers test the result for null and then fall back to an empty list or do nothing.
TeamController* ctrl() { return TeamController::instance(); }
int64_t self() { return MainPlayData::instance().getPlayerId(); }
void send(std::string_view name, std::vector<Value> args = {}) { core::Network::instance().sendMsg(name, args); }

// A null row or a child missing from the skin is skipped, so a skin can leave out a text without
// breaking the row.
void setText(qv::Widget* row, const std::string& name, const std::string& text) {
  if (qv::Widget* w = row ? row->getChild(name) : nullptr) w->setText(text);
}
void setShown(qv::Widget* w, bool shown) {
  if (w) w->setVisible(shown);
}
std::string jobName(int64_t job) { return std::string(GameConsts::JOB_NAME(job)); }

// Replaces one occurrence only, which lets nested calls fill several equal tokens from left to
// right. Text without the token comes back unchanged.
std::string replaceFirst(std::string s, const std::string& token, const std::string& with) {
  const size_t at = s.find(token);
  if (at != std::string::npos) s.replace(at, token.size(), with);
  return s;
}
}  // namespace

// Levels pack two numbers: 2035 becomes "2转35级" and 1000 becomes "1转0级", while 999 stays "999".
// The inner call uses up the first "%d", so the outer one meets the second.
std::string teamLevelText(int64_t level) {
  if (level < 1000) return std::to_string(level);
  return replaceFirst(replaceFirst("%d转%d级", "%d", std::to_string(level / 1000)), "%d", std::to_string(level % 1000));
}

std::string teamLevelJobText(int64_t level, int64_t job) {
  std::string s = level < 1000 ? replaceFirst("%d级 %s", "%d", std::to_string(level))
                               : replaceFirst(replaceFirst("%d转%d级 %s", "%d", std::to_string(level / 1000)), "%d",
                                              std::to_string(level % 1000));
  // The job name goes in last, so its text is never searched for "%d".
  return replaceFirst(s, "%s", jobName(job));
}

// ---------------------------------------------------------------- list page

void TeamListPage::active(const ViewArgs& args) {
  // Subclasses call this before they fill their lists, because the ItemAdd binding must exist when
  // the first rows are added.
  BaseView::active(args);
  if (qv::ListView* l = list()) {
    bindEvent(l, "ItemAdd", [](BaseView& v, const qv::EventArgs& e) {
      // Only a missing item or a negative index is stopped here; the upper bound is left to each
      // page's fillRow, which knows the size of its rows_.
      if (e.item && e.index >= 0) static_cast<TeamListPage&>(v).fillRow(e.item, e.index);
    });
  }
}

qv::ListView* TeamListPage::list() const { return dynamic_cast<qv::ListView*>(widget("list")); }

int TeamListPage::rowCount() const {
  qv::ListView* l = list();
  return l ? l->getItemCount() : 0;
}

qv::Widget* TeamListPage::rowAt(int index) const {
  qv::ListView* l = list();
  return l ? l->getVisitItem(index) : nullptr;
}

void TeamListPage::rebuild(int count) {
  qv::ListView* l = list();
  if (!l) return;
  // Passing through 0 makes the count change even when the new one equals the old, as when a
  // record was altered but none added.
  l->setItemCount(0);
  l->setItemCount(count);
}

// With a null row the name is looked up among the page's own widgets. A name that isn't found
// binds nothing and drops the callback.
void TeamListPage::bindClick(qv::Widget* row, const std::string& name, ViewBinding::Callback onClick) {
  qv::Widget* w = row ? row->getChild(name) : widget(name);
  if (w) bindEvent(w, "Clicked", std::move(onClick));
}

// ---------------------------------------------------------------- my team

void MyTeamView::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/myTeamView.ui"); }

void MyTeamView::active(const ViewArgs& args) {
  TeamListPage::active(args);
  // Relies on the button constants being consecutive and on skin names such as "btn" plus the
  // number. The number is captured by value, so each button keeps its own.
  for (int b = TC::BtnIdx_AddFriend; b <= TC::BtnIdx_CreateTeam; ++b)
    bindClick(nullptr, "btn" + std::to_string(b), [b](BaseView& v, const qv::EventArgs&) { static_cast<MyTeamView&>(v).onAction(b); });
  bindClick(nullptr, "btn_help", [](BaseView&, const qv::EventArgs&) {
    TipController::instance().showTextTips(core::Common::lang(56));
  });
  refreshRows();
}

// The three membership events read the whole team again. A break-up clears the page without asking
// the controller, and a bonus change touches only the label.
void MyTeamView::addAllGlobalEventHandler() {
  auto rebuild = [this](const Value&) { refreshRows(); };
  addGlobalEventHandler(core::Event::UpdateTeamMember, rebuild);
  addGlobalEventHandler(core::Event::UpdateTeam_ChangeCaptin, rebuild);
  addGlobalEventHandler(core::Event::UpdateTeam_MemberLeave, rebuild);
  addGlobalEventHandler(core::Event::UpdateTeam_BreakUp, [this](const Value&) { showNoTeam(); });
  addGlobalEventHandler(core::Event::UpdateTeam_ExpAddtion, [this](const Value&) { showBonus(); });
}

// A reload drops the earlier choice and selects the local player again, so the buttons never act
// on a member who has left. Selecting comes last because it marks rows that must already exist.
void MyTeamView::refreshRows() {
  TeamController* c = ctrl();
  rows_ = c ? c->getTeamInfo() : std::vector<TeamMember>{};
  if (rows_.empty()) return showNoTeam();
  setShown(widget("noteam_tag"), false);
  rebuild(static_cast<int>(rows_.size()));
  showBonus();
  selectMember(self());
}

// Also reached from refreshRows when the team is empty. The selection is cleared with the rows, so
// no later click can send an old player id.
void MyTeamView::showNoTeam() {
  rows_.clear();
  selected_.reset();
  rebuild(0);
  setShown(widget("noteam_tag"), true);
  // Leaves just the create button visible; selectMember turns this round once there is a team.
  for (int b = TC::BtnIdx_AddFriend; b <= TC::BtnIdx_CreateTeam; ++b)
    setShown(widget("btn" + std::to_string(b)), b == TC::BtnIdx_CreateTeam);
  showBonus();
}

void MyTeamView::showBonus() {
  TeamController* c = ctrl();
  const int64_t bonus = c ? c->getExpAddtion() : 0;
  // The bonus is divided as an integer, so a value of 1250 shows as 12%. The percent sign is added
  // after the replacement and is not part of the template.
  if (qv::Widget* label = widget("lbl_exp"))
    label->setText(replaceFirst("当前经验加成：%d", "%d", std::to_string(bonus / 100)) + "%");
}

void MyTeamView::fillRow(qv::Widget* row, int index) {
  // Guards against a row being requested for a record that rows_ no longer holds.
  if (index >= static_cast<int>(rows_.size())) return;
  const TeamMember& m = rows_[static_cast<size_t>(index)];
  // The picture number joins job and gender: job 3 with gender 1 loads head_31.jpg.
  if (qv::Widget* head = row->getChild("head"))
    head->setPicture("icon/head/head_" + std::to_string(m.job * 10 + m.gender) + ".jpg");
  setText(row, "name", m.name);
  setText(row, "guild", m.guild.empty() ? "尚未加入帮派" : m.guild);
  setShown(row->getChild("captin"), ctrl() && ctrl()->isCaptin(m.id));
  setText(row, "level", teamLevelJobText(m.level, m.job));
  // Rows can come into view after the selection was made, so the mark is set here as well as in
  // selectMember.
  setShown(row->getChild("select"), selected_ && *selected_ == m.id);
  // The click keeps the id and not the record, since m points into rows_, which the next reload
  // replaces.
  const int64_t id = m.id;
  bindEvent(row, "Clicked", [id](BaseView& v, const qv::EventArgs&) { static_cast<MyTeamView&>(v).selectMember(id); });
}

// Moves the mark and works out anew which buttons apply to the chosen member. It does nothing
// without a team, which leaves the button state set by showNoTeam alone.
void MyTeamView::selectMember(int64_t playerId) {
  TeamController* c = ctrl();
  if (!c || rows_.empty()) return;
  selected_ = playerId;
  // rowAt gives null for a record without a row widget; such a row gets its mark from fillRow when
  // it appears.
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
    if (qv::Widget* row = rowAt(i)) setShown(row->getChild("select"), rows_[static_cast<size_t>(i)].id == playerId);
  const bool other = playerId != self();
  const bool leads = c->localPlayerIsCaptin();
  // Indexed by button number, so the entries must follow the order of the BtnIdx constants, with
  // entry 0 as filler. A leader alone in the team who selects himself gets false for add, hand
  // over and kick, true for dismiss, and false for leave, because getTeamNum() is not above 1.
  const bool enabled[] = {
      false,
      other && !FriendController::checkIsFriend(playerId),    // add friend
      other && leads,                                          // hand over leadership
      other && leads,                                          // kick
      leads,                                                   // dismiss
      !leads || c->getTeamNum() > 1,                           // leave
  };
  const bool crossServer = GameData::instance().isKuaFu();
  for (int b = TC::BtnIdx_AddFriend; b <= TC::BtnIdx_LeaveTeam; ++b) {
    if (qv::Widget* btn = widget("btn" + std::to_string(b))) {
      // In cross-server play the add-friend button is hidden altogether, whereas the other
      // conditions only disable a button.
      btn->setVisible(!(b == TC::BtnIdx_AddFriend && crossServer));
      btn->setEnabled(enabled[b]);
    }
  }
  setShown(widget("btn" + std::to_string(TC::BtnIdx_CreateTeam)), false);
}

// Tests leadership and selection again at the click, as both may have changed since the buttons
// were enabled. Nothing is altered locally: the page follows when the team events arrive.
void MyTeamView::onAction(int button) {
  TeamController* c = ctrl();
  if (!c) return;
  const bool leads = c->localPlayerIsCaptin();
  // The 0 is a placeholder; the cases that send a target first check that selected_ holds a value.
  const int64_t target = selected_.value_or(0);
  switch (button) {
    case TC::BtnIdx_AddFriend:
      if (!selected_ || target == self()) return;
      // A blacklisted player gets a tip in place of the friend request, and no message is sent.
      if (FriendController::isBlack(target)) return TipController::instance().showTip("该玩家已被拉人黑名单，无法申请好友");
      return send("user_friend_apply", {Value(target)});
    case TC::BtnIdx_GiveUpCaptin:
      if (leads && selected_) send("change_leader", {Value(target)});
      return;
    case TC::BtnIdx_KickOutTeam:
      if (leads && selected_) send("kick_user", {Value(target)});
      return;
    case TC::BtnIdx_DismissTeam:
      if (leads) send("team_break_up");
      return;
    case TC::BtnIdx_LeaveTeam: return send("team_leave");
    case TC::BtnIdx_CreateTeam: return send("team_create");
    default: return;
  }
}

// ---------------------------------------------------------------- nearby teams

void NearbyTeam::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/nearbyTeam.ui"); }

void NearbyTeam::active(const ViewArgs& args) {
  TeamListPage::active(args);
  bindClick(nullptr, "btn_frush", [](BaseView&, const qv::EventArgs&) { send("nearby_teams_updata"); });
  // Opening only asks for the list. The rows are filled when the event bound in
  // addAllGlobalEventHandler reports the answer.
  send("nearby_teams_updata");
}

void NearbyTeam::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::UpdateTeamFrushNeabyTeam, [this](const Value&) { refreshRows(); });
}

void NearbyTeam::refreshRows() {
  TeamController* c = ctrl();
  rows_ = c ? c->getNearByTeam() : std::vector<NearbyTeamRecord>{};
  rebuild(static_cast<int>(rows_.size()));
}

void NearbyTeam::fillRow(qv::Widget* row, int index) {
  if (index >= static_cast<int>(rows_.size())) return;
  const NearbyTeamRecord& t = rows_[static_cast<size_t>(index)];
  setText(row, "name", t.name);
  setText(row, "job", jobName(t.job));
  setText(row, "level", teamLevelText(t.level));
  if (qv::Widget* state = row->getChild("state")) {
    // One flag drives both text and colour, so they can't disagree. A team exactly at Team_Num_Max
    // counts as full.
    const bool open = t.count < TC::Team_Num_Max;
    state->setText(open ? "未满" : "已满");
    core::UIUtil::setTextColor(state, open);
  }
  bindClick(row, "btn_apply", [index](BaseView& v, const qv::EventArgs&) { static_cast<NearbyTeam&>(v).apply(index); });
}

// The index refers to the present rows_, hence the range check. Asking for the list again
// afterwards brings the rows up to date through the same event as the refresh button.
void NearbyTeam::apply(int index) {
  if (index < 0 || index >= static_cast<int>(rows_.size())) return;
  send("apply_join_team", {Value(rows_[static_cast<size_t>(index)].team_id), Value(self())});
  send("nearby_teams_updata");
}

// ---------------------------------------------------------------- nearby players

void NearbyPlayer::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/nearbyPlayer.ui"); }

void NearbyPlayer::active(const ViewArgs& args) {
  TeamListPage::active(args);
  bindClick(nullptr, "btn_frush", [](BaseView&, const qv::EventArgs&) {
    if (TeamController* c = ctrl()) c->updateNearbyPlayer();
  });
  // Shows what the controller already holds, then asks for newer data, so the page need not stay
  // blank until the update event.
  refreshRows();
  if (TeamController* c = ctrl()) c->updateNearbyPlayer();
}

void NearbyPlayer::addAllGlobalEventHandler() {
  auto rebuild = [this](const Value&) { refreshRows(); };
  addGlobalEventHandler(core::Event::UpdateTeamFrushNeabyPlayer, rebuild);
  // Team changes matter here too, because refreshRows leaves out players who are already members.
  addGlobalEventHandler(core::Event::UpdateTeamMember, rebuild);
}

// Filtering shifts the positions: if the second of three nearby players is a teammate, row 1 is
// the third player. Row indexes are therefore valid for rows_ only, not for the controller's list.
void NearbyPlayer::refreshRows() {
  rows_.clear();
  if (TeamController* c = ctrl()) {
    for (const NearbyPlayerRecord& p : c->getNearbyPlayers())
      if (!TeamController::isTeamMember(p.pid)) rows_.push_back(p);
  }
  rebuild(static_cast<int>(rows_.size()));
}

void NearbyPlayer::fillRow(qv::Widget* row, int index) {
  if (index >= static_cast<int>(rows_.size())) return;
  const NearbyPlayerRecord& p = rows_[static_cast<size_t>(index)];
  setText(row, "name", p.name);
  setText(row, "job", jobName(p.job));
  setText(row, "guild", p.guild);
  setText(row, "level", teamLevelText(p.level));
  // The mark is tied to the player id, so it stays with the same player when a rebuild moves him
  // to another row.
  setShown(row->getChild("select"), lastInvited_ && *lastInvited_ == p.pid);
  bindClick(row, "btn_invite", [index](BaseView& v, const qv::EventArgs&) { static_cast<NearbyPlayer&>(v).invite(index); });
}

// Marks the row at once, without waiting for an answer, and clears the mark on the other visible
// rows.
void NearbyPlayer::invite(int index) {
  if (index < 0 || index >= static_cast<int>(rows_.size())) return;
  lastInvited_ = rows_[static_cast<size_t>(index)].pid;
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
    if (qv::Widget* row = rowAt(i)) setShown(row->getChild("select"), i == index);
  send("invite_user", {Value(*lastInvited_)});
}

// ---------------------------------------------------------------- requests

void ApplyJoinTeam::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/applyJoinTeam.ui"); }

void ApplyJoinTeam::active(const ViewArgs& args) {
  TeamListPage::active(args);
  bindClick(nullptr, "btn_frush", [](BaseView&, const qv::EventArgs&) {
    if (TeamController* c = ctrl()) c->updateNearbyPlayer();
  });
  TeamController* c = ctrl();
  // The controller's list is copied once at opening; from then on the add and erase events keep
  // rows_ in step.
  rows_ = c ? c->getInviteOrAppyData() : std::vector<TeamRequest>{};
  rebuild(static_cast<int>(rows_.size()));
}

void ApplyJoinTeam::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::UpdateTeam_Apply, [this](const Value& e) { onAdded(e); });
  addGlobalEventHandler(core::Event::UpdateTeam_Invite, [this](const Value& e) { onAdded(e); });
  addGlobalEventHandler(core::Event::UpdateTeamErase_Apply, [this](const Value& e) { onErased(e); });
  addGlobalEventHandler(core::Event::UpdateTeamErase_Invite, [this](const Value& e) { onErased(e); });
}

void ApplyJoinTeam::onAdded(const Value& e) {
  const Value d = e.get("data");
  TeamRequest r;
  r.pid = d.get("pid").asInt();
  r.job = d.get("job").asInt();
  r.name = d.get("name").toText();
  r.level = d.get("level").asInt();
  r.team_id = d.get("team_id").asInt();
  r.isApply = d.get("isApply").truthy();
  r.isInvite = d.get("isInvite").truthy();
  // New requests go to the end. The order matters, since onErased removes by position and not by
  // id.
  rows_.push_back(r);
  rebuild(static_cast<int>(rows_.size()));
}

void ApplyJoinTeam::onErased(const Value& e) {
  const Value index = e.get("index");
  if (!index.isNumber()) return;
  // The event counts from 1: index 1 removes rows_[0]. A missing or non-numeric index, 0, or one
  // past the end changes nothing.
  const int64_t at = index.asInt() - 1;
  if (at < 0 || at >= static_cast<int64_t>(rows_.size())) return;
  rows_.erase(rows_.begin() + at);
  rebuild(static_cast<int>(rows_.size()));
}

void ApplyJoinTeam::fillRow(qv::Widget* row, int index) {
  if (index >= static_cast<int>(rows_.size())) return;
  const TeamRequest& r = rows_[static_cast<size_t>(index)];
  setText(row, "name", r.name);
  setText(row, "job", jobName(r.job));
  setText(row, "level", teamLevelText(r.level));
  // Anything not flagged as an application is treated as an invitation, the same test that answer
  // uses to pick its message.
  setText(row, "kind", r.isApply ? "申请入队" : "邀请入队");
  bindClick(row, "btn1", [index](BaseView& v, const qv::EventArgs&) { static_cast<ApplyJoinTeam&>(v).answer(index, true); });
  bindClick(row, "btn2", [index](BaseView& v, const qv::EventArgs&) { static_cast<ApplyJoinTeam&>(v).answer(index, false); });
}

void ApplyJoinTeam::answer(int index, bool agree) {
  if (index < 0 || index >= static_cast<int>(rows_.size())) return;
  // Copied rather than referenced: onErased removes elements of rows_, and a reference would
  // dangle if that happened during the calls below.
  const TeamRequest r = rows_[static_cast<size_t>(index)];
  const Value yes(int64_t{agree ? 1 : 0});
  TeamController* c = ctrl();
  // An application is identified by the applicant's id, an invitation by the team's id, both in
  // the message and in the controller's erase call. The row itself is not removed here but by the
  // erase event.
  if (r.isApply) {
    send("deal_apply", {Value(r.pid), yes});
    if (c) c->EreaseApplyData(r.pid);
  } else {
    send("deal_invite", {Value(r.team_id), yes});
    if (c) c->EreaseInviteData(r.team_id);
  }
}

// ---------------------------------------------------------------- friends

void MyFriendView::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/inviteMyFriend.ui"); }

void MyFriendView::active(const ViewArgs& args) {
  TeamListPage::active(args);
  bindClick(nullptr, "btn_frush", [](BaseView& v, const qv::EventArgs&) { static_cast<MyFriendView&>(v).refreshRows(); });
  // Reads the controller's friend data directly and sends no request, as does the refresh button.
  refreshRows();
}

void MyFriendView::refreshRows() {
  TeamController* c = ctrl();
  rows_ = c ? c->getCanShowFriendData() : std::vector<FriendRecord>{};
  rebuild(static_cast<int>(rows_.size()));
}

void MyFriendView::fillRow(qv::Widget* row, int index) {
  if (index >= static_cast<int>(rows_.size())) return;
  const FriendRecord& f = rows_[static_cast<size_t>(index)];
  setText(row, "name", f.name);
  // The job is look without its last digit, so 31 gives job 3.
  setText(row, "job", jobName(f.look / 10));
  setText(row, "guild", f.guild_name);
  setText(row, "level", teamLevelText(f.level));
  bindClick(row, "btn_invite", [index](BaseView& v, const qv::EventArgs&) { static_cast<MyFriendView&>(v).invite(index); });
}

// Sends the same message as the nearby-player page, but keeps no record of who was invited.
void MyFriendView::invite(int index) {
  if (index < 0 || index >= static_cast<int>(rows_.size())) return;
  send("invite_user", {Value(rows_[static_cast<size_t>(index)].id)});
}

}  // namespace game
