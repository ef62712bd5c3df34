// The guild feature: the server's guild messages into the guild model, the
// open guild views refreshed, the scene's guild names kept current, the
// guild chat's system lines (a changed notice, a new member's welcome), the
// identity getters other features read and the guild requests. The server
// decides every request; success tips wait for its answer.
#pragma once

#include <cstdint>
#include "core/base/Value.h"
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/managers/TimerManager.h"
#include "qvgame/guild/model/GuildModel.h"
#include "qvgame/mvc/BaseController.h"

namespace core {
struct NetMessage;
}

namespace game {

// What the controller asks of an open guild view; each view answers the
// calls it shows.
class GuildViewApi {
 public:
  virtual ~GuildViewApi() = default;
  virtual void updataBaseInfo() {}
  virtual void decrease_member() {}
  virtual void updateMemberList() {}
  virtual void updateApplyList() {}
  virtual void updateSet() {}
  virtual void updataGuildList() {}
  virtual void addHistory() {}
  virtual void updateNumShow() {}
  virtual void onGuildInfoChange() {}
  virtual void updateXuanZhan() {}
  // The guild window: a page of its information tab.
  virtual void selectInfoPage(int page) { (void)page; }
  // Before the base record is stored: the level it brings.
  virtual void is_up_lv(int64_t newLevel) { (void)newLevel; }
  // The boss list page: health and states once a burst of boss records ended.
  virtual void updateBossDetail() {}
  // The boss detail and ranking windows: the boss shown.
  virtual void showBoss(int64_t id) { (void)id; }
  // The warehouse page: the player's points, the exchange grade (a position of
  // the grade table) with its guild chat line, the warehouse side.
  virtual void update_my_storageScr() {}
  virtual void set_player_set_stage(int position) { (void)position; }
  virtual void update_guild_warehosue_list() {}
  // The skills page.
  virtual void update_skill_view() {}
};

class GuildController : public BaseController {
  CLIENT_CLASS(GuildController, BaseController, "qvgame.guild.GuildController")

 public:
  static GuildController* instance();
  void ctor(int);
  void dtor() override;
  void addAllGlobalEventHandler() override;

  // --- identity, for every feature (safe before the controller exists) ---
  // The player's guild id; before any guild message, the scene's record of it.
  static int64_t getUserGuildID();
  static int get_player_is_in_guild() { return getUserGuildID() > 0 ? 1 : 0; }
  // The player's post, or nothing before the server told it.
  static std::optional<int64_t> get_user_pos_in_guild();
  std::optional<std::string> getGuildName() const;
  std::optional<int64_t> getGuildLevel() const;
  // What a status row says of the guild halo status: the halo's explanation
  // at the own guild's level; nothing for another status, or without a guild.
  static std::optional<std::string> haloStatusText(int64_t statusId);
  const GuildBaseInfo* getBaseInfo() const { return model().getBaseInfo(); }
  int64_t getGuildMenberNum() const { return model().getGuildMenberNum(); }
  const GuildUserInfo& getUserGuildInfo() const { return model().getUserGuildInfo(); }
  int64_t getUserGuildDonateNum() const { return model().getUserGuildInfo().offer; }
  bool get_can_select_stage() const;
  bool isLeader(int64_t id) const { return model().isLeader(id); }
  // Whether a player is in the members list as the members page shows it:
  // while the page shows online members only, an offline member is not in it.
  bool isGuildMember(int64_t id) const;
  const std::vector<GuildMember>& getMemberList() const { return model().getMemberList(); }
  // Whether the player's own guild record names a guild; nothing before it or without one.
  std::optional<bool> getIsHaveGuild() const;
  bool getIsRoyalCamp() const;
  bool get_power_is_changed() const { return model().get_power_is_changed(); }
  const GuildSetting& get_guild_set() const { return model().get_guild_set(); }
  static int64_t getPlayerBagGridNum();
  static int64_t getWareHouseGridNum();
  void setGuildListDataApply(size_t position, int64_t state) { model().setGuildListDataApply(position, state); }
  void setIsClicked(bool on) { model().setIsClicked(on); }
  bool getIsClicked() const { return model().getIsClicked(); }
  // The holy-light halo is never activated here: level 1, state 1 (not active).
  static int getSZHaloLevel() { return 1; }
  static int getTheSZHaloState() { return 1; }
  static void setSZHaloInfo(const core::Value&) {}
  std::optional<std::string> getMemberName(int64_t id) const;
  std::optional<int64_t> getLeaderOfflineTime() const { return model().getLeaderOfflineTime(); }
  bool getIsCanImpeachLeader() const;
  // The impeachment badge: a member, not the leader, whose leader may be impeached.
  bool checkImpeachRedDot() const;
  bool check_apply_red_dot() const { return model().check_apply_red_dot(); }
  std::string getGuildNameById(int64_t id) const { return model().getGuildNameById(id); }
  std::optional<int64_t> getXuanZhanList(int64_t guildid) const;

  // --- messages ---
  void user_guild_id(const core::NetMessage& m);
  void guild_base_info(const core::NetMessage& m);
  void guild_apply_list(const core::NetMessage& m);
  void add_guild_apply(const core::NetMessage& m);
  void del_guild_apply(const core::NetMessage& m);
  void del_all_apply(const core::NetMessage& m);
  void guild_member_list(const core::NetMessage& m);
  void add_guild_member(const core::NetMessage& m);
  void leave_guild(const core::NetMessage& m);
  void update_guild_member_info(const core::NetMessage& m);
  void destroy_guild(const core::NetMessage& m);
  void guild_list(const core::NetMessage& m);
  void guild_relation_list(const core::NetMessage& m);
  void guild_history_add(const core::NetMessage& m);
  void guild_apply_result(const core::NetMessage& m);
  void guild_refuse_join(const core::NetMessage& m);
  void guild_setting(const core::NetMessage& m);
  void guild_invite(const core::NetMessage& m);
  void guild_del_invite(const core::NetMessage& m);
  void guild_callfor_help(const core::NetMessage& m);
  void guild_hostile_list(const core::NetMessage& m);
  void guild_add_hostile(const core::NetMessage& m);

  // --- requests and commands ---
  void queryGuildList();
  // A player without a guild is offered two guilds of the finder's list.
  void showRecommend();
  static constexpr int64_t kRecommendLevel = 150;
  // Badges: pending applications (on the applications button), an absent
  // leader who may be impeached (on the impeachment button).
  static constexpr int64_t kApplyBadge = 28, kImpeachBadge = 35;
  bool recommendWeighed() const { return hasAccept_; }
  void send_change_notice(const std::string& text);
  // The applications window drops applicants it refused without waiting.
  void dropApplicant(int64_t id);
  void dropAllApplicants();
  void close_the_view();
  void showCreateView();
  void changeInfoPage(int page);
  void showXuanZhanView(int64_t guildid);
  // A system line in the guild chat; the text is shown as text.
  static void addChatTips(const std::string& text);
  // The war declaration the player asked for: its success tip waits for the server.
  void noteDeclaration(int64_t guildid) { pendingWar_ = guildid; }

  // --- the guild boss ladder ---
  void guild_boss_base_info(const core::NetMessage& m);
  // Raised after each boss record arrived, with {id}: the guild boss map's panel follows it.
  static constexpr core::EventId GuildBossDataUpdate = 21002;
  void guild_boss_rank_info(const core::NetMessage& m);
  // The number of bosses of the boss table (its rows, the repeat of the last included).
  static int64_t bossRows();
  static void queryGuildBossData(int64_t id, int kind);
  // A boss's record; none before it arrived.
  const GuildBossRecord* getGuildBossData(int64_t id) const { return model().bossStore().record(id); }
  int64_t getGuildBossKillTime(int64_t id) const { return model().bossStore().killTime(id); }
  std::vector<std::pair<int64_t, int64_t>> getBossRankSortData(int64_t id) const {
    return model().bossStore().rankSorted(id);
  }
  int64_t getCurKillBoss() const { return model().bossStore().curKillBoss(); }
  int64_t getNextKillBoss() const { return model().bossStore().nextKillBoss(); }
  std::optional<int> getLQState(int64_t id) const;
  std::optional<int64_t> getAwardIsCanLq() const;
  // Fights left today.
  static int64_t getBossFightsLeft();
  void updateGuildBossRed();
  bool checkGuildBossRed() const { return is_boss_red_; }
  void showGuildBossDetail(int64_t id);
  void showGuildRankView(int64_t id);
  // The guild boss shortcut: the boss page and the next boss's detail (never the repeat's).
  void showFightBossView();
  std::optional<int64_t> getMemberDonate(int64_t id) const;
  // The end time of a member's call for help, 0 when he calls for none.
  int64_t get_callHelp_endTime(int64_t id) const { return model().get_callHelp_endTime(id); }

  // --- red packets ---
  void guild_redpaper_info(const core::NetMessage& m);
  const GuildRedPaper* getRedpaperInfo(int64_t id) const { return model().redStore().get(id); }
  bool isCanemoveRedpaper(int64_t id) const;
  void removeRedpaperById(int64_t id);
  std::optional<int64_t> getMinRedpaperId() const;
  bool checkdRedpaper() const { return getMinRedpaperId().has_value(); }
  std::vector<GuildRedRecord> getRedpaperRecord() const;
  static void initData();
  static void requieRedpaperInfo();

  // --- warehouse and skills ---
  int64_t getUserStorageSrc() const { return model().getUserGuildInfo().storage_scr; }
  // The bag's equipment that may go into the warehouse, by profession, then level from the highest.
  std::vector<core::Value> get_player_can_donate_equip() const;
  // The warehouse's exchange grades in table order.
  static std::vector<core::Value> gradeRows();
  // A grade chosen by its position in the grade table.
  void onSelectstage(int position);
  // The guild storage's full list arrived: the open warehouse page redraws its side.
  void notice_to_update_warehouse_list();
  std::optional<int64_t> get_skill_level(int64_t type) const { return model().get_skill_level(type); }
  // Some skill's next level is within the player's contribution and the guild's level.
  bool check_guildSkill_levelup() const;

  GuildModel& model() const;

 private:
  GuildModel* modelOrNull() const;
  template <class F>
  void refresh(const char* view, F&& f);
  void updateScene() const;
  void onEnterGame();
  void forgetRedRecords();
  bool is_init_ = false;
  bool hasAccept_ = false;
  int64_t pendingWar_ = 0;
  bool is_boss_red_ = false;
  bool ifReq_ = false;
  core::TimerId countTimerID_ = core::kNoTimer;
};

}  // namespace game
