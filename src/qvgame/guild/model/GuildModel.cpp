/*
 * Turns the server's guild messages into the client's lists and answers the windows from them.
 * Messages carry rows as parallel lists, which are joined by index, and paged lists are written at
 * the position their page number gives. Lists are capped, by refusing what is beyond the limit or
 * by letting an old entry go. Applications and history are requested on first reading, with flags
 * that stop repeated requests. Membership rests on guildid_: when it ends, clear_data empties the
 * guild's state and the request flags together, so the next guild starts fresh.
 */
#include "qvgame/guild/model/GuildModel.h"

#include <algorithm>

#include "core/base/EventBus.h"
#include "core/base/Logging.h"
#include "core/base/RefusalLog.h"
#include "core/net/NetMessage.h"
#include "core/net/Network.h"
#include "qvgame/guild/constData/GuildConst.h"
#include "qvgame/tip/TipController.h"

namespace game {

namespace {
using core::Value;
namespace P = GuildConst::GUILD_POST;
int64_t num(const core::NetMessage& m, std::string_view f) { return m.get(f).asInt(); }
// Anything that isn't a string reads as empty text, so a missing name can't fail the whole
// message.
std::string text(const core::NetMessage& m, std::string_view f) {
  const Value v = m.get(f);
  return v.isString() ? std::string(v.asView()) : std::string();
}
// Parallel lists may differ in length; a missing entry reads as 0 or empty text instead of reading
// past the end.
template <class T>
T at(const std::vector<T>& v, size_t i) {
  return i < v.size() ? v[i] : T{};
}
// Writes a page of rows (from 1) at its positions in a list of at most
// `maxRows`. A page that starts beyond them is refused whole, with a line;
// rows of a page beyond them are dropped.
template <class Row>
bool putPage(std::vector<Row>& list, int64_t page, int64_t perPage, int64_t maxRows, std::vector<Row> rows,
             const char* what) {
  if (page < 1) page = 1;
  // The limit is the page count rounded up: 25 rows at 10 a page allow pages 1 to 3. Testing it
  // before the multiplication below also keeps a huge page number from overflowing.
  if (page > maxRows / perPage + (maxRows % perPage != 0)) {
    core::log_refused("guild: page beyond the limit", std::string("guild: refused ") + what + " page " + std::to_string(page) + " beyond the " +
                    std::to_string(maxRows) + " rows kept");
    return false;
  }
  const size_t first = static_cast<size_t>((page - 1) * perPage);
  // The last page may be partial: with 25 rows kept, page 3 starts at 20 and takes at most 5.
  const size_t n = std::min(rows.size(), static_cast<size_t>(std::min<int64_t>(perPage, maxRows - (page - 1) * perPage)));
  // Only ever grows the list. A page that arrives ahead of an earlier one leaves default rows in
  // between, which the callers for members and applications remove by their id of 0.
  if (list.size() < first + n) list.resize(first + n);
  for (size_t i = 0; i < n; ++i) list[first + i] = std::move(rows[i]);
  return true;
}
}  // namespace

// Resets the guild's state but carries leave_time over, since it describes the player's last
// departure and not the guild. Clearing the asked and received flags matters as much as clearing
// the lists: otherwise getApplyData and getHistory would not ask again in the next guild.
void GuildModel::clear_data() {
  const int64_t leave = user_info_.leave_time;
  user_info_ = GuildUserInfo{};
  user_info_.leave_time = leave;
  guildid_ = 0;
  base_info_ = GuildBaseInfo{};
  member_num_ = 0;
  member_list_.clear();
  onlineMember_.clear();
  membersChanged_ = false;
  onlyShowOnlie_ = false;
  guild_palyerID_ = 0;
  apply_list_.clear();
  reqApply_ = askedApply_ = false;
  guild_list_none_guild_.clear();
  guild_list_data_.clear();
  notJion_ = false;
  history_.clear();
  history_ck_.clear();
  history_cy_.clear();
  reqHistory_ = askedHistory_ = false;
  history_ck_show_ = history_cy_show_ = true;
  guild_set_ = GuildSetting{};
  skill_levels_.clear();
  isClickSkill_ = false;
  xzList_.clear();
  user_invite_list_.clear();
  inviteOrder_.clear();
  is_state_change_ = false;
  boss_.clear();
  red_.clear();
}

// Takes the player's own guild record and returns whether post or guild changed. The new record is
// built aside in `u`, so the old one stays available for the comparisons until it is replaced.
bool GuildModel::user_guild_id(const core::NetMessage& m) {
  GuildUserInfo u;
  u.received = true;
  u.guildid = num(m, "guildid");
  u.post = num(m, "post");
  u.offer = num(m, "offer");
  u.money = num(m, "money");
  u.remain_money = num(m, "remain_money");
  u.time = num(m, "time");
  u.royal = num(m, "royal");
  u.storage_scr = num(m, "storage_scr");
  // A message without leave_time keeps the known one instead of resetting it.
  u.leave_time = m.get("leave_time").isNil() ? user_info_.leave_time : num(m, "leave_time");
  u.guildname = text(m, "guildname");
  // The first record counts as a change even if its values equal the defaults.
  is_state_change_ = !user_info_.received || u.post != user_info_.post || u.guildid != user_info_.guildid;
  // Goes out before user_info_ and guildid_ are replaced, so the model still holds the previous
  // record at this point.
  if (is_state_change_ && u.guildid <= 0) core::EventBus::instance().dispatchEvent(core::Event::GuildMemberLeave);
  const auto types = m.intList("magictypes"), levels = m.intList("magiclevel");
  u.magictypes.assign(types.begin(), types.begin() + static_cast<std::ptrdiff_t>(std::min(types.size(), kMaxSkillTypes)));
  // At the cap, known skill types still get their new level; only new types are ignored.
  for (size_t k = 0; k < types.size() && k < levels.size(); ++k)
    if (skill_levels_.count(types[k]) || skill_levels_.size() < kMaxSkillTypes) skill_levels_[types[k]] = levels[k];
  // Shows the gain, not the total: from 120 to 150 it shows 30. The first record is left out, or
  // the whole balance would appear as a gain.
  if (user_info_.received && u.offer > user_info_.offer)
    TipController::instance().showUserItemEffectByAward_type(17, static_cast<double>(u.offer - user_info_.offer));
  // Must be worked out before guildid_ is overwritten below.
  const bool leftGuild = u.guildid <= 0 && guildid_ > 0;
  user_info_ = u;
  guildid_ = u.guildid;
  if (leftGuild) {
    // The guild is gone from under the player: nothing of it stays.
    const GuildUserInfo keep = user_info_;
    clear_data();
    user_info_ = keep;
    is_state_change_ = true;
  }
  // Level 0 serves as the mark that the base info hasn't arrived, so each record of a player in a
  // guild asks for it until a level is known.
  if (guildid_ > 0 && base_info_.level == 0) core::Network::instance().sendMsg("query_guild_base_info");
  return is_state_change_;
}

void GuildModel::guild_invite(const GuildInvite& invite) {
  // A repeated invitation leaves its old place first. It then counts as the newest, and doesn't
  // push another guild out when the list is full.
  std::erase(inviteOrder_, invite.guildid);
  while (inviteOrder_.size() >= kMaxInvites) {
    // The map and the order list must hold the same guild ids, so both lose the oldest one.
    user_invite_list_.erase(inviteOrder_.front());
    inviteOrder_.erase(inviteOrder_.begin());
  }
  inviteOrder_.push_back(invite.guildid);
  user_invite_list_[invite.guildid] = invite;
}

void GuildModel::guild_del_invite(int64_t guildid) {
  user_invite_list_.erase(guildid);
  std::erase(inviteOrder_, guildid);
}

void GuildModel::guild_callfor_help(int64_t userid, int64_t endTime) {
  // An end time of 0 or less withdraws the call.
  if (endTime <= 0) {
    guild_callhelp_data_.erase(userid);
    return;
  }
  // Renewing a known call needs no room, so it never displaces another player's.
  if (!guild_callhelp_data_.count(userid) && guild_callhelp_data_.size() >= kMaxCallsForHelp) {
    // The call that ends first gives way.
    auto first = std::min_element(guild_callhelp_data_.begin(), guild_callhelp_data_.end(),
                                  [](const auto& a, const auto& b) { return a.second < b.second; });
    guild_callhelp_data_.erase(first);
  }
  guild_callhelp_data_[userid] = endTime;
}

// Returns 0 for a player without a call. An end time already past is returned as it is, so the
// caller compares it with the clock.
int64_t GuildModel::get_callHelp_endTime(int64_t userid) const {
  auto it = guild_callhelp_data_.find(userid);
  return it == guild_callhelp_data_.end() ? 0 : it->second;
}

// Also sets member_num_, which guild_member_list uses to recognise the last page, and guildid_,
// which opens the requests for applications and history.
void GuildModel::guild_base_info(const GuildBaseInfo& info) {
  base_info_ = info;
  member_num_ = info.num;
  guildid_ = info.id;
}

void GuildModel::guild_apply_list(const core::NetMessage& m) {
  const int64_t page = num(m, "page");
  const auto ids = m.intList("id"), levels = m.intList("level"), looks = m.intList("look"), bats = m.intList("bat");
  const auto names = m.textList("name");
  std::vector<GuildApply> rows;
  for (size_t i = 0; i < ids.size() && i < static_cast<size_t>(GuildConst::GUILD_MEMBER_PAGE); ++i)
    rows.push_back({ids[i], at(names, i), at(levels, i), at(looks, i), at(bats, i)});
  // Works on a copy, so a refused page leaves the present list untouched. Page 1 starts from
  // nothing, which drops applications that are no longer sent.
  std::vector<GuildApply> list = page <= 1 ? std::vector<GuildApply>{} : apply_list_;
  if (!putPage(list, page, GuildConst::GUILD_MEMBER_PAGE, kMaxApplies, std::move(rows), "application")) return;
  reqApply_ = true;
  apply_list_ = std::move(list);
  std::erase_if(apply_list_, [](const GuildApply& a) { return a.id == 0; });
}

void GuildModel::add_guild_apply(const GuildApply& a) {
  // Removing the id first keeps one application per player, with a repeated one moved to the end,
  // and frees its place before the size is checked.
  del_guild_apply(a.id);
  // The oldest application gives way to the newest.
  if (apply_list_.size() >= static_cast<size_t>(kMaxApplies)) apply_list_.erase(apply_list_.begin());
  apply_list_.push_back(a);
}

void GuildModel::del_guild_apply(int64_t userid) {
  auto it = std::find_if(apply_list_.begin(), apply_list_.end(), [userid](const GuildApply& a) { return a.id == userid; });
  if (it != apply_list_.end()) apply_list_.erase(it);
}

void GuildModel::del_all_apply() { apply_list_.clear(); }

const std::vector<GuildApply>& GuildModel::getApplyData() {
  // Asks once: askedApply_ covers the wait for the answer and reqApply_ the time after it. The
  // caller gets the current list at once, which may still be empty.
  if (!reqApply_ && !askedApply_ && guildid_ > 0) {
    askedApply_ = true;
    core::Network::instance().sendMsg("query_guild_apply_list");
  }
  return apply_list_;
}

GuildMember GuildModel::memberFrom(const core::NetMessage& m) {
  GuildMember g;
  g.id = num(m, "id");
  g.name = text(m, "name");
  g.post = num(m, "post");
  g.level = num(m, "level");
  g.look = num(m, "look");
  g.offer = num(m, "offer");
  g.status = num(m, "status");
  return g;
}

void GuildModel::guild_member_list(const core::NetMessage& m) {
  const int64_t page = std::max<int64_t>(1, num(m, "page"));
  const auto ids = m.intList("id"), posts = m.intList("post"), levels = m.intList("level"), looks = m.intList("look"),
             offers = m.intList("offer"), statuses = m.intList("status");
  const auto names = m.textList("name");
  std::vector<GuildMember> rows;
  for (size_t i = 0; i < ids.size() && i < static_cast<size_t>(GuildConst::GUILD_MEMBER_PAGE); ++i)
    rows.push_back({ids[i], at(names, i), at(levels, i), at(looks, i), at(posts, i), at(offers, i), at(statuses, i)});
  // A list sent again starts at its first page: who left is not kept.
  std::vector<GuildMember> list = page == 1 ? std::vector<GuildMember>{} : std::move(member_list_);
  // For a later page the list was moved out of member_list_ above, so it has to be moved back
  // before the early return, or a refused page would lose the members.
  const bool put = putPage(list, page, GuildConst::GUILD_MEMBER_PAGE, kMaxMembers, rows, "member");
  member_list_ = std::move(list);
  if (!put) return;
  for (const GuildMember& g : member_list_)
    if (g.post == P::GUILD_POST_LEADER) guild_palyerID_ = g.id;
  std::erase_if(member_list_, [](const GuildMember& g) { return g.id == 0; });
  membersChanged_ = true;
  // Sorting waits for the last page because it changes the positions that pages are written to.
  // With 23 members, pages 1 and 2 reach only 20; page 3 reaches 30 and sorts.
  if (page * GuildConst::GUILD_MEMBER_PAGE >= member_num_) memberSort();
}

void GuildModel::add_guild_member(const GuildMember& g) {
  auto it = std::find_if(member_list_.begin(), member_list_.end(), [&](const GuildMember& x) { return x.id == g.id; });
  // A known member is replaced in place, even in a full list; only a new one can be refused.
  if (it != member_list_.end()) {
    *it = g;
  } else if (member_list_.size() >= static_cast<size_t>(kMaxMembers)) {
    core::log_refused("guild: member beyond the limit", "guild: refused member " + std::to_string(g.id) + " beyond the " + std::to_string(kMaxMembers) +
                    " kept");
    return;
  } else {
    member_list_.push_back(g);
  }
  if (g.post == P::GUILD_POST_LEADER) guild_palyerID_ = g.id;
  membersChanged_ = true;
}

bool GuildModel::leave_guild(int64_t id, int64_t myId) {
  auto it = std::find_if(member_list_.begin(), member_list_.end(), [id](const GuildMember& g) { return g.id == id; });
  if (it != member_list_.end()) {
    member_list_.erase(it);
    // The count lives in two places, here and in base_info_, and both must follow. The lower bound
    // of 0 covers a count that hasn't arrived yet.
    member_num_ = std::max<int64_t>(0, member_num_ - 1);
    base_info_.num = std::max<int64_t>(0, base_info_.num - 1);
    membersChanged_ = true;
  }
  // True only when the player is the one who left, and then the whole guild state is gone. A
  // `myId` of 0 never matches, so an unset id can't clear the model.
  if (id != myId || myId == 0) return false;
  clear_data();
  return true;
}

// Updates listed members only; an unknown id is ignored, not added.
void GuildModel::update_guild_member_info(const core::NetMessage& m) {
  const GuildMember g = memberFrom(m);
  auto it = std::find_if(member_list_.begin(), member_list_.end(), [&](const GuildMember& x) { return x.id == g.id; });
  if (it != member_list_.end()) {
    const int64_t look = it->look;
    *it = g;
    // The whole row was overwritten, so a message without a look gets the old one put back.
    if (m.get("look").isNil()) it->look = look;
    if (g.post == P::GUILD_POST_LEADER) guild_palyerID_ = g.id;
    membersChanged_ = true;
  }
}

// The pointer leads into member_list_, so it must not be held across a change or a sort of the
// list.
const GuildMember* GuildModel::member(int64_t id) const {
  auto it = std::find_if(member_list_.begin(), member_list_.end(), [id](const GuildMember& g) { return g.id == id; });
  return it == member_list_.end() ? nullptr : &*it;
}

// Const, yet it reorders the list and rebuilds the online one. Status 0 means online and comes
// first, then the higher post; only offline members of equal post are ordered by status, the
// higher first. An online elder therefore stands before an offline leader.
void GuildModel::memberSort() const {
  membersChanged_ = false;
  std::stable_sort(member_list_.begin(), member_list_.end(), [](const GuildMember& a, const GuildMember& b) {
    const bool ao = a.status == 0, bo = b.status == 0;
    if (ao != bo) return ao;
    if (a.post != b.post) return a.post > b.post;
    return !ao && a.status > b.status;
  });
  onlineMember_.clear();
  for (const GuildMember& g : member_list_) {
    // Online members are all at the front after the sort, so the first other status ends the copy.
    if (g.status != 0) break;
    onlineMember_.push_back(g);
  }
}

// Gives the leader's status, 0 while online. Nothing is returned when no leader is listed, which
// differs from a leader who is online.
std::optional<int64_t> GuildModel::getLeaderOfflineTime() const {
  for (const GuildMember& g : member_list_)
    if (g.post == P::GUILD_POST_LEADER) return g.status;
  return std::nullopt;
}

void GuildModel::guild_history_add(const GuildHistory& h) {
  reqHistory_ = true;
  auto keep = [](std::deque<GuildHistory>& list, const GuildHistory& e) {
    list.push_front(e);
    if (list.size() > kHistoryKept) list.pop_back();
  };
  keep(history_, h);
  // Each entry goes into the full list and into one of the two partial ones. The caps apply
  // separately, so many warehouse entries can't push the other kinds out of their own list.
  keep(GuildConst::GUILD_HISTROY_CK(h.type) ? history_ck_ : history_cy_, h);
}

// The two show flags choose the list: both on gives everything, only the warehouse flag gives
// history_ck_, and the remaining cases give history_cy_. The request goes out once, as with the
// applications.
const std::deque<GuildHistory>& GuildModel::getHistory() {
  if (!reqHistory_ && !askedHistory_ && guildid_ > 0) {
    askedHistory_ = true;
    core::Network::instance().sendMsg("query_guild_history");
  }
  if (history_ck_show_ && history_cy_show_) return history_;
  if (history_ck_show_) return history_ck_;
  return history_cy_;
}

void GuildModel::guild_list(const core::NetMessage& m) {
  // Makes the next ranking page start a new list, whatever its number.
  notJion_ = true;
  guild_list_none_guild_.clear();
  const auto ids = m.intList("guildid"), levels = m.intList("level"), statuses = m.intList("status"),
             applies = m.intList("apply"), autojoins = m.intList("autojoin"), nums = m.intList("membernums"),
             limits = m.intList("fightLimit");
  const auto names = m.textList("name"), leaders = m.textList("leadername");
  for (size_t i = 0; i < ids.size() && i < static_cast<size_t>(kMaxRankedGuilds); ++i) {
    GuildFinderRow r;
    r.guildid = ids[i];
    r.name = at(names, i);
    r.leadername = at(leaders, i);
    r.level = at(levels, i);
    r.status = at(statuses, i);
    r.apply = at(applies, i);
    r.autojoin = at(autojoins, i);
    r.membernum = at(nums, i);
    r.fightLimit = at(limits, i);
    guild_list_none_guild_.push_back(std::move(r));
  }
}

void GuildModel::guild_relation_list(const core::NetMessage& m) {
  const int64_t page = std::max<int64_t>(1, num(m, "page"));
  // Either reason empties the ranking: a first page, or the finder list having arrived since the
  // last ranking page.
  if (notJion_ || page == 1) {
    notJion_ = false;
    guild_list_data_.clear();
  }
  const auto ids = m.intList("guildid"), orders = m.intList("order"), levels = m.intList("level"),
             numbers = m.intList("number");
  const auto names = m.textList("name"), leaders = m.textList("leadername");
  std::vector<GuildRankRow> rows;
  for (size_t i = 0; i < ids.size(); ++i)
    rows.push_back({ids[i], at(orders, i), at(levels, i), at(numbers, i), 0, at(names, i), at(leaders, i)});
  // Rows beyond a page's 10 are dropped in putPage, so an overlong message can't spill into the
  // next page's positions.
  putPage(guild_list_data_, page, GuildConst::GUILD_PAGECOUNT, kMaxRankedGuilds, std::move(rows), "guild ranking");
}

// A new end time for a guild already listed replaces the old one and displaces nobody.
void GuildModel::saveXuanZhanList(int64_t guildid, int64_t endTime) {
  // The war that ends first gives way to a new declaration.
  if (!xzList_.count(guildid) && xzList_.size() >= static_cast<size_t>(kMaxWars)) {
    auto first = std::min_element(xzList_.begin(), xzList_.end(),
                                  [](const auto& a, const auto& b) { return a.second < b.second; });
    xzList_.erase(first);
  }
  xzList_[guildid] = endTime;
}

bool GuildModel::destroy_guild(int64_t guildid) {
  auto it = std::find_if(guild_list_data_.begin(), guild_list_data_.end(),
                         [guildid](const GuildRankRow& r) { return r.guildid == guildid; });
  if (it != guild_list_data_.end()) guild_list_data_.erase(it);
  // Any guild may vanish from the ranking, but only the player's own clears the model. The test
  // for 0 keeps a player without a guild from matching.
  if (guildid <= 0 || guildid != guildid_) return false;
  // Goes out before clear_data, while the model still holds the guild.
  core::EventBus::instance().dispatchEvent(core::Event::GuildBreakUp);
  clear_data();
  return true;
}

void GuildModel::guild_apply_result(int64_t guildid) {
  for (GuildRankRow& r : guild_list_data_)
    if (r.guildid == guildid) r.apply = 1;
  for (GuildFinderRow& r : guild_list_none_guild_)
    if (r.guildid == guildid) r.apply = 1;
}

// Clears the applied mark in both lists and returns the guild's name, from the ranking if it is
// there, else from the finder. The finder's rows are reset first because the ranking loop returns
// at its match.
std::optional<std::string> GuildModel::guild_refuse_join(int64_t guildid) {
  // The finder's row goes back to "apply" as well: the application is over.
  for (GuildFinderRow& r : guild_list_none_guild_)
    if (r.guildid == guildid) r.apply = 0;
  for (GuildRankRow& r : guild_list_data_) {
    if (r.guildid != guildid) continue;
    r.apply = 0;
    return r.name;
  }
  for (const GuildFinderRow& r : guild_list_none_guild_)
    if (r.guildid == guildid) return r.name;
  return std::nullopt;
}

// Without a guild only the finder's rows are searched, with one only the ranking's; an unlisted id
// gives an empty name.
std::string GuildModel::getGuildNameById(int64_t id) const {
  if (guildid_ <= 0) {
    for (const GuildFinderRow& r : guild_list_none_guild_)
      if (r.guildid == id) return r.name;
    return "";
  }
  for (const GuildRankRow& r : guild_list_data_)
    if (r.guildid == id) return r.name;
  return "";
}

// Positions count from 1, as the window's rows do; one outside the list is ignored.
void GuildModel::setGuildListDataApply(size_t position, int64_t state) {
  if (position < 1 || position > guild_list_none_guild_.size()) return;
  guild_list_none_guild_[position - 1].apply = state;
}

// Nothing returned means no level has been received for the type, which a level of 0 would not
// say.
std::optional<int64_t> GuildModel::get_skill_level(int64_t type) const {
  auto it = skill_levels_.find(type);
  if (it == skill_levels_.end()) return std::nullopt;
  return it->second;
}

std::optional<int64_t> GuildModel::warEnd(int64_t guildid, double now) const {
  auto it = xzList_.find(guildid);
  // A war is over at its end time itself: with an end of 100, `now` 99 still returns it and 100
  // doesn't.
  if (it == xzList_.end() || static_cast<double>(it->second) <= now) return std::nullopt;
  return it->second;
}

// Uses the same strict comparison as warEnd, so both agree on which wars run. Ended wars are
// skipped, not removed.
std::vector<std::pair<int64_t, int64_t>> GuildModel::runningWars(double now) const {
  std::vector<std::pair<int64_t, int64_t>> out;
  for (const auto& [id, end] : xzList_)
    if (static_cast<double>(end) > now) out.emplace_back(id, end);
  return out;
}

}  // namespace game
