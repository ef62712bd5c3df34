// The client's copy of the player's guild: the player's own guild record, the
// guild's base information, the members with their online view, the join
// applications, the finder's and the ranking's guild lists, the log, the
// settings, the player's guild skill levels and the war declarations. Only
// the guild controller writes it.
//
// A member list sent again starts afresh at its first page, so members who
// left are never kept at positions beyond the new list; the leader id and
// every list go with a clear. The applications and the log are asked for
// once, at their first read, and again only after a clear.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/guild/model/GuildActivityData.h"
#include "qvgame/mvc/BaseModel.h"

namespace core {
struct NetMessage;
}

namespace game {

struct GuildUserInfo {
  bool received = false;
  int64_t guildid = 0, post = 0, offer = 0, money = 0, remain_money = 0, time = 0;
  int64_t royal = 0, storage_scr = 0, leave_time = 0;
  std::string guildname;
  std::vector<int64_t> magictypes;  // the guild skill types the record named
};

struct GuildBaseInfo {
  int64_t id = 0;
  std::string name, leadername;
  int64_t level = 0, money = 0, num = 0, order = 0;
  std::string notice;
  int64_t time = 0;  // the notice may not be changed again before this server time
  int64_t xzNum = 0;
};

struct GuildMember {
  int64_t id = 0;
  std::string name;
  int64_t level = 0, look = 0, post = 0, offer = 0;
  int64_t status = 0;  // 0 online, else the server time of going offline
};

struct GuildApply {
  int64_t id = 0;
  std::string name;
  int64_t level = 0, look = 0, bat = 0;
};

struct GuildFinderRow {
  int64_t guildid = 0;
  std::string name, leadername;
  int64_t level = 0, apply = 0, autojoin = 0, status = 0, membernum = 0, fightLimit = 0;
};

struct GuildRankRow {
  int64_t guildid = 0, order = 0, level = 0, number = 0, apply = 0;
  std::string name, leadername;
};

struct GuildHistory {
  int64_t time = 0, userid = 0, type = 0;
  std::string name;
  std::vector<int64_t> data;
  std::vector<std::string> str;
};

// An invitation into a guild, as the server tells it.
struct GuildInvite {
  int64_t guildid = 0, inviteid = 0;
  std::string invitename, guildname;
};

struct GuildSetting {
  bool received = false;
  int64_t level = 0, zslevel = 0, item_zs_level = 0, combat = 0;
};

class GuildModel : public BaseModel {
  CLIENT_CLASS(GuildModel, BaseModel, "qvgame.guild.model.GuildModel")

 public:
  static constexpr size_t kHistoryKept = 200;
  // The most members, applications and ranked guilds kept: a page beyond
  // them is refused whole, a member or application past them too.
  static constexpr int64_t kMaxMembers = 500;
  static constexpr int64_t kMaxApplies = 200;
  static constexpr int64_t kMaxRankedGuilds = 500;
  static constexpr int64_t kMaxWars = 200;
  static constexpr size_t kMaxSkillTypes = 64;
  // The numbers and texts kept of a log entry.
  static constexpr size_t kHistoryFields = 16;
  static constexpr size_t kMaxInvites = 50;
  static constexpr size_t kMaxCallsForHelp = 500;

  void ctor() { clear_data(); }
  void dtor() override { clear_data(); }

  // --- handlers ---
  // Stores the player's record; true when the guild or the post changed.
  bool user_guild_id(const core::NetMessage& m);
  void guild_base_info(const GuildBaseInfo& info);
  void guild_apply_list(const core::NetMessage& m);
  void add_guild_apply(const GuildApply& a);
  void del_guild_apply(int64_t userid);
  void del_all_apply();
  void guild_member_list(const core::NetMessage& m);
  void add_guild_member(const GuildMember& m);
  // Removes a member; true when it was the player (the model is cleared then).
  bool leave_guild(int64_t id, int64_t myId);
  void update_guild_member_info(const core::NetMessage& m);
  void guild_history_add(const GuildHistory& h);
  void guild_list(const core::NetMessage& m);
  void guild_relation_list(const core::NetMessage& m);
  // Removes a guild from the ranking; true when it was the player's (cleared then).
  bool destroy_guild(int64_t guildid);
  void guild_apply_result(int64_t guildid);
  // The refusing guild's name when it is in the ranking list.
  std::optional<std::string> guild_refuse_join(int64_t guildid);
  void guild_setting(const GuildSetting& s) { guild_set_ = s; }
  void saveXuanZhanList(int64_t guildid, int64_t endTime);

  // --- readers ---
  const GuildUserInfo& getUserGuildInfo() const { return user_info_; }
  int64_t getUserGuildID() const { return guildid_; }
  bool knowsGuild() const { return user_info_.received || base_info_.id > 0; }
  bool get_power_is_changed() const { return is_state_change_; }
  const GuildBaseInfo* getBaseInfo() const { return base_info_.id > 0 ? &base_info_ : nullptr; }
  int64_t getGuildMenberNum() const { return member_num_; }
  // The members (online only while the filter is on).
  const std::vector<GuildMember>& getMemberList() const {
    sortIfChanged();
    return onlyShowOnlie_ ? onlineMember_ : member_list_;
  }
  const std::vector<GuildMember>& allMembers() const {
    sortIfChanged();
    return member_list_;
  }
  const GuildMember* member(int64_t id) const;
  bool getOnlyShowOnlie() const { return onlyShowOnlie_; }
  size_t onlineCount() const {
    sortIfChanged();
    return onlineMember_.size();
  }
  void setOnlyShowOnlie(bool on) { onlyShowOnlie_ = on; }
  void memberSort() const;
  std::optional<int64_t> getLeaderOfflineTime() const;
  bool isLeader(int64_t id) const { return id > 0 && id == guild_palyerID_; }
  // The applications; the first read after a clear asks the server for them.
  const std::vector<GuildApply>& getApplyData();
  bool check_apply_red_dot() const { return !apply_list_.empty(); }
  // The log as the two show flags choose; the first read asks for it.
  const std::deque<GuildHistory>& getHistory();
  bool getHistoryCKShow() const { return history_ck_show_; }
  bool getHistoryCYShow() const { return history_cy_show_; }
  void setHistoryCKShow(bool on) { history_ck_show_ = on; }
  void setHistoryCYShow(bool on) { history_cy_show_ = on; }
  std::vector<GuildFinderRow>& getNotInGuildList() { return guild_list_none_guild_; }
  // Marks the finder row at a position (from 1) applied (1) or not (0); no row there, no change.
  void setGuildListDataApply(size_t position, int64_t state);
  const std::vector<GuildRankRow>& getMyGuildList() const { return guild_list_data_; }
  std::string getGuildNameById(int64_t id) const;
  const GuildSetting& get_guild_set() const { return guild_set_; }
  // Invitations by guild id: a guild's newer invitation replaces its older
  // one; past the bound the oldest guild's goes.
  void guild_invite(const GuildInvite& invite);
  void guild_del_invite(int64_t guildid);
  const std::map<int64_t, GuildInvite>& getInvites() const { return user_invite_list_; }
  // A member's call for help: its end time, 0 withdraws it. Calls outlive a
  // clear of the model.
  void guild_callfor_help(int64_t userid, int64_t endTime);
  int64_t get_callHelp_endTime(int64_t userid) const;
  std::optional<int64_t> get_skill_level(int64_t type) const;
  // The guild skill types of the last guild record, in its order.
  const std::vector<int64_t>& get_skill_type() const { return user_info_.magictypes; }
  // The server time the player joined the guild; none before the guild record.
  std::optional<int64_t> getUserEnterTime() const {
    return user_info_.received ? std::optional<int64_t>(user_info_.time) : std::nullopt;
  }
  // Whether the player belongs to the royal camp at that server time.
  bool getIsRoyalCamp(double now) const { return user_info_.royal > 0 && static_cast<double>(user_info_.royal) > now; }
  // The skills page remembers that a skill was picked.
  void setIsClicked(bool on) { isClickSkill_ = on; }
  bool getIsClicked() const { return isClickSkill_; }
  // The end time of a running war with that guild; every running war.
  std::optional<int64_t> warEnd(int64_t guildid, double now) const;
  std::vector<std::pair<int64_t, int64_t>> runningWars(double now) const;

  // The guild boss ladder and the guild's red packets.
  GuildBossStore& bossStore() { return boss_; }
  const GuildBossStore& bossStore() const { return boss_; }
  GuildRedPaperStore& redStore() { return red_; }
  const GuildRedPaperStore& redStore() const { return red_; }

  // Everything back to its first state but the time of leaving the last guild.
  void clear_data();

  // A member record of add_guild_member or update_guild_member_info.
  static GuildMember memberFrom(const core::NetMessage& m);

 private:
  // Members that changed are sorted once, when next read.
  void sortIfChanged() const {
    if (membersChanged_) memberSort();
  }
  GuildUserInfo user_info_;
  int64_t guildid_ = 0;
  GuildBaseInfo base_info_;
  int64_t member_num_ = 0;
  mutable std::vector<GuildMember> member_list_;
  mutable std::vector<GuildMember> onlineMember_;
  mutable bool membersChanged_ = false;
  bool onlyShowOnlie_ = false;
  int64_t guild_palyerID_ = 0;
  std::vector<GuildApply> apply_list_;
  bool reqApply_ = false, askedApply_ = false;
  std::vector<GuildFinderRow> guild_list_none_guild_;
  std::vector<GuildRankRow> guild_list_data_;
  bool notJion_ = false;
  std::deque<GuildHistory> history_, history_ck_, history_cy_;
  bool reqHistory_ = false, askedHistory_ = false;
  bool history_ck_show_ = true, history_cy_show_ = true;
  GuildSetting guild_set_;
  std::map<int64_t, int64_t> skill_levels_;
  std::map<int64_t, int64_t> xzList_;
  std::map<int64_t, GuildInvite> user_invite_list_;
  std::vector<int64_t> inviteOrder_;  // guild ids, oldest invitation first
  std::map<int64_t, int64_t> guild_callhelp_data_;
  bool is_state_change_ = false;
  bool isClickSkill_ = false;
  GuildBossStore boss_;
  GuildRedPaperStore red_;
};

}  // namespace game
