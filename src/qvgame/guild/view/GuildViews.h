// The guild's windows: the guild window with its information, members, guild
// list and log pages; the finder and the creation window for a player
// without a guild; the applications window, the donation window, the notice
// editor and the war declaration window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "qvgame/guild/GuildController.h"
#include "qvgame/guild/constData/GuildRules.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class GuildViewBase : public BaseMidView, public GuildViewApi {
  CLIENT_CLASS(GuildViewBase, BaseMidView, "qvgame.guild.view.GuildViewBase")
 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseMidView::deactive(); }
  std::optional<bool> showPageBtn(int) override { return true; }
  void selectInfoPage(int page) override { changePage(1, page); }
  // A tab, and a page inside it when the tab is a group of pages.
  void changePage(int tab, int page);
  // The jump-link feature of the activities tab.
  static constexpr int64_t kActivitiesFeature = 1302;
  // The guild contest's link, a page of the activities tab too.
  static constexpr int64_t kContestFeature = 3001;
};

class GuildInfoView : public BaseView, public GuildViewApi {
  CLIENT_CLASS(GuildInfoView, BaseView, "qvgame.guild.view.GuildInfoView")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/guild_info.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void updataBaseInfo() override;
  void decrease_member() override { updataBaseInfo(); }
  void updateXuanZhan() override { drawNotice(); }
  // The notice area: the notice as text, or the running wars' countdowns.
  void drawNotice();
  void onEdit();
  // The help text of the page, and the notice's sizes: the notice, the wars' countdowns.
  static constexpr int64_t kHelpText = 51;
  static constexpr int kNoticeFontSize = 18, kWarFontSize = 16;

 private:
  core::TimerId warTimer_ = core::kNoTimer;
  std::optional<engine::Vec2> donatePlace_;  // the donation button's own place in the skin
};

class GuildMemberView : public BaseView, public GuildViewApi {
  CLIENT_CLASS(GuildMemberView, BaseView, "qvgame.guild.view.GuildMemberView")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/guild_member.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void onShow() override;
  void updateMemberList() override;
  // Selects a member by id; the selection follows the member across re-sorts.
  void selectMember(int64_t id);
  int64_t selected() const { return selectedId_; }
  // The badge picture of an officer's post.
  static std::string postBadge(int64_t post);
  void onExpel();
  void onTransfer();
  void onLeave();
  void onChoosePost();
  void choosePost(int64_t post);

 private:
  void fillRow(const qv::EventArgs& e);
  void setButtons();
  const GuildMember* current() const;
  int64_t selectedId_ = 0;
};

class GuildListView : public BaseView, public GuildViewApi {
  CLIENT_CLASS(GuildListView, BaseView, "qvgame.guild.view.GuildListView")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/guild_list.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void updataGuildList() override;
  void onDeclare(int64_t guildid);

 private:
  void fillRow(const qv::EventArgs& e);
  bool mayDeclare_ = false;
};

class GuildMessageView : public BaseView, public GuildViewApi {
  CLIENT_CLASS(GuildMessageView, BaseView, "qvgame.guild.view.GuildMessageView")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/guild_message.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addHistory() override;
  // One log line: the time and what happened, names shown as text.
  static std::string lineOf(const GuildHistory& h);

 private:
  void fillRow(const qv::EventArgs& e);
};

class GuildListNoneGuild : public BaseView, public GuildViewApi {
  CLIENT_CLASS(GuildListNoneGuild, BaseView, "qvgame.guild.view.GuildListNoneGuild")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/guild_list_none_guild.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void updataGuildList() override;
  void onAction(int64_t guildid);

 private:
  void fillRow(const qv::EventArgs& e);
};

class GuildCreateView : public BaseView, public GuildViewApi {
  CLIENT_CLASS(GuildCreateView, BaseView, "qvgame.guild.view.GuildCreateView")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/guildCreateView.ui"); }
  void active(const ViewArgs& args) override;
  // Going away, the window takes the main screen's typing overlay with it.
  void deactive() override;
  void onCreate();
  static constexpr int64_t kCreateText = 20;  // the founding rules in the language table
};

class GuildApplyView : public BaseView, public GuildViewApi {
  CLIENT_CLASS(GuildApplyView, BaseView, "qvgame.guild.view.GuildApplyView")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/guild_apply_list.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void close() override;
  void updateApplyList() override;
  void updateSet() override;
  void onAgree(int64_t id);
  void onRefuse(int64_t id);
  void onToggle();
  void onEntry();

 private:
  void fillRow(const qv::EventArgs& e);
  void drawThreshold();
  GuildRules::JoinThreshold threshold_;
  bool drawing_ = false;
};

class guildDonateTip : public BaseView, public GuildViewApi {
  CLIENT_CLASS(guildDonateTip, BaseView, "qvgame.guild.view.guildDonateTip")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/guild_donate_tip.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void updateNumShow() override;
  void step(int delta);
  void onEntry();
  void onDonate();
  int64_t amount() const { return amount_; }

 private:
  void showAmount();
  int64_t amount_ = 0;
  bool drawing_ = false;
};

class guildNoticeTip : public BaseView, public GuildViewApi {
  CLIENT_CLASS(guildNoticeTip, BaseView, "qvgame.guild.view.guildNoticeTip")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/guild_notice_tip.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  // Saves a changed notice; closing the editor any other way keeps the old one.
  void onSave();

 private:
  std::string captured_;
};

class GuildXuanZhanView : public BaseView, public GuildViewApi {
  CLIENT_CLASS(GuildXuanZhanView, BaseView, "qvgame.guild.view.GuildXuanZhanView")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/GuildXuanZhanView.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void updateInfo(int64_t guildid);
  void onFight();

 private:
  int64_t target_ = 0;
  int refusal_ = 0;
};

class guildUpLevelTip : public BaseView, public GuildViewApi {
  CLIENT_CLASS(guildUpLevelTip, BaseView, "qvgame.guild.view.guildUpLevelTip")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/guild_upLevel_tip.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void updataBaseInfo() override;
  void is_up_lv(int64_t newLevel) override;
  void onSure();
};

class GuildHaloTip : public BaseView, public GuildViewApi {
  CLIENT_CLASS(GuildHaloTip, BaseView, "qvgame.guild.view.GuildHaloTip")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/guild_halo_tip.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void draw();
  void onActivate();
  // Seconds the player's halo still runs, 0 without one (never below 0).
  static int64_t haloLeft();

 private:
  core::TimerId countdown_ = core::kNoTimer;
};

class GuildImpeachView : public BaseView, public GuildViewApi {
  CLIENT_CLASS(GuildImpeachView, BaseView, "qvgame.guild.view.GuildImpeachView")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/GuildImpeachView.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void drawTime();
  void onImpeach();
  // "%d天%d时%d分%d秒" from a day on, else "%d时%d分%d秒".
  static std::string offlineText(int64_t seconds);
};

class GuildRenameView : public BaseView, public GuildViewApi {
  CLIENT_CLASS(GuildRenameView, BaseView, "qvgame.guild.view.GuildRenameView")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/roleRenameView.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void close() override;
  void onGuildInfoChange() override;
  void onSure();

 private:
  std::string captured_;
  bool pending_ = false;
  core::TimerId pendingTimer_ = core::kNoTimer;
};

}  // namespace game
