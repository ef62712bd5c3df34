// The guild window's groups of pages and the pages of the guild's
// activities: the guild boss list, a boss's detail and its damage ranking,
// the guild war page, the warehouse, the skills page and the guild red
// packets.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <memory>

#include "core/base/ResetPageGridView.h"
#include "core/base/Value.h"
#include "qvgame/guild/GuildController.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

// A tab of the guild window that holds several pages behind a strip of its own.
class GuildGroupView : public BaseBigView, public GuildViewApi {
  CLIENT_CLASS(GuildGroupView, BaseBigView, "qvgame.guild.view.GuildGroupView")
 public:
  void active(const ViewArgs& args) override;
  void deactive() override { BaseBigView::deactive(); }
  void onShow() override;
  void onHide() override;
};

class GuildInfoBaseView : public GuildGroupView {
  CLIENT_CLASS(GuildInfoBaseView, GuildGroupView, "qvgame.guild.view.GuildInfoBaseView")
 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override { GuildGroupView::active(args); }
  void deactive() override { GuildGroupView::deactive(); }
};

class GuildActBaseView : public GuildGroupView {
  CLIENT_CLASS(GuildActBaseView, GuildGroupView, "qvgame.guild.view.GuildActBaseView")
 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override { GuildGroupView::active(args); }
  void deactive() override { GuildGroupView::deactive(); }
};

class GuildSkillBaseView : public GuildGroupView {
  CLIENT_CLASS(GuildSkillBaseView, GuildGroupView, "qvgame.guild.view.GuildSkillBaseView")
 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override { GuildGroupView::active(args); }
  void deactive() override { GuildGroupView::deactive(); }
};

class GuildWelfareBaseView : public GuildGroupView {
  CLIENT_CLASS(GuildWelfareBaseView, GuildGroupView, "qvgame.guild.view.GuildWelfareBaseView")
 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override { GuildGroupView::active(args); }
  void deactive() override { GuildGroupView::deactive(); }
};

// The boss ladder, seven bosses a page.
class GuildBossActView : public BaseView, public GuildViewApi {
  CLIENT_CLASS(GuildBossActView, BaseView, "qvgame.guild.view.GuildBossActView")
 public:
  static constexpr int kPerPage = 7;
  static constexpr int64_t kHelpText = 145;  // the guild boss rules in the language table
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/guild_boss_act.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void updateBossDetail() override;
  void turn(int step);
  int page() const { return page_; }
  int pages() const;
  // The bosses listed: every row of the boss table but the last (the repeat).
  static int64_t bossNum() { return std::max<int64_t>(0, GuildController::bossRows() - 1); }
  // The tile that shows a boss id now, or null while its page is not built.
  qv::Widget* tileOf(int64_t id) const;

 private:
  // The paged list: two lines of four tiles a page, the eighth always empty.
  static constexpr int kLines = 2, kColumns = 4;
  void fillTiles();
  void onPageAdd(qv::Widget* pageWidget, int index);
  void onPageRemove(int index);
  // A swipe came to rest on a page (from 0).
  void onPageShown(int index);
  void fillTile(int k, qv::Widget* tile);
  void setArrows();
  int page_ = 1;
  std::unique_ptr<core::ResetPageGridView> grid_;
  // The tile remembered for each boss id on a built page.
  std::map<int64_t, engine::Weak<qv::Widget>> tiles_;
};

class GuildBossDetail : public BaseView, public GuildViewApi {
  CLIENT_CLASS(GuildBossDetail, BaseView, "qvgame.guild.view.GuildBossDetail")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/guild_boss_detail.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void showBoss(int64_t id) override { updateViewInfo(id); }
  void updateBossDetail() override { updateViewInfo(bossId_); }
  void updateViewInfo(int64_t id);
  void onFight();
  void onClaim();
  int64_t bossId() const { return bossId_; }

 private:
  void drawButtons();
  // The boss's pass prize, a tile per award.
  void drawPassPrize(int64_t id);
  int64_t bossId_ = 0;
};

class GuildBossRankView : public BaseMiniView, public GuildViewApi {
  CLIENT_CLASS(GuildBossRankView, BaseMiniView, "qvgame.guild.view.GuildBossRankView")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/guild_boss_rank.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void showBoss(int64_t id) override { updateViewInfo(id); }
  void updateBossDetail() override { updateViewInfo(bossId_); }
  void updateViewInfo(int64_t id);

 private:
  void fillRow(const qv::EventArgs& e);
  int64_t bossId_ = 0;
  std::vector<std::pair<int64_t, int64_t>> rows_;
};

// The castle siege and the flag capture.
class GuildFightView : public BaseView, public GuildViewApi {
  CLIENT_CLASS(GuildFightView, BaseView, "qvgame.guild.view.GuildFightView")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/guild_fight_view.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  // The activity hall's rows shown: the castle siege and the guild flag capture.
  static constexpr int64_t kSiegeRow = 8, kFlagRow = 7;
  // The language texts of their times on ordinary days.
  static constexpr int64_t kSiegeTimeText = 146, kFlagTimeText = 147;
  // A strip holds the record's prizes up to this many tiles, this far apart.
  static constexpr size_t kMaxPrizes = 6;
  static constexpr float kPrizeGap = 6;
  // The time line of a row (1 siege, 2 flag capture) for the server's open
  // and merge days, today's weekday and the flag capture's weekdays.
  static std::string timeText(int row, int64_t openDay, int64_t mergeDay, int weekday, const core::Value& flagDays);

 private:
  void showPrizes(qv::Widget* strip, const core::Value& items);
};

class guild_warehouse : public BaseView, public GuildViewApi {
  CLIENT_CLASS(guild_warehouse, BaseView, "qvgame.guild.view.guild_warehouse")
 public:
  static constexpr int kCells = 5;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/guild_warehouse.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void onShow() override;
  void update_my_storageScr() override;
  void set_player_set_stage(int position) override { showStage(position, true); }
  void update_guild_warehosue_list() override;
  void updateBagList();
  // A tap on a record (the bag's or the warehouse's); two on one record within the delay act on it.
  void tapRecord(const core::Value& record);
  // The warehouse side after the filters, in its order.
  const std::vector<core::Value>& warehouseList() const { return store_; }
  static std::vector<core::Value> filterAndSort(std::vector<core::Value> records, bool affordable, bool ownJob,
                                                int64_t points, int64_t job);
  // The fusion marker of a record: its item type can be fused and a worn
  // piece of that type is still below the top merge level.
  static bool showsFusionMark(int64_t itemType, const std::vector<core::Value>& worn);
  static constexpr int64_t kFusionTop = 5;
  // The positions (1-based) of the exchange grades a manager may pick on a
  // server of this open day, merge day and merge count, in table order.
  static std::vector<int> offeredGrades(const std::vector<core::Value>& rows, int64_t openDay, int64_t mergeDay,
                                        int64_t mergeCnt);

 private:
  static std::vector<core::Value> wornEquipment();
  void showStage(int position, bool chatLine);
  void fillRow(const qv::EventArgs& e, bool bagSide);
  void onTapTimer();
  std::vector<core::Value> bag_, store_;
  bool affordable_ = false, ownJob_ = false;
  int taps_ = 0;
  int64_t tappedId_ = 0;
  core::Value tapped_;
  core::TimerId tapTimer_ = core::kNoTimer;
};

class guild_skill : public BaseView, public GuildViewApi {
  CLIENT_CLASS(guild_skill, BaseView, "qvgame.guild.view.guild_skill")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/guild_skill.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void update_skill_view() override;
  void onLevelUp(int64_t type);

 private:
  void fillRow(const qv::EventArgs& e);
};

class guild_redpaper : public BaseView, public GuildViewApi {
  CLIENT_CLASS(guild_redpaper, BaseView, "qvgame.guild.view.guild_redpaper")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/guild_redpaper.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void onGrab();
  static constexpr int64_t kGrabEffect = 99897;
  static constexpr int64_t kHelpText = 64;  // the page's rules in the language table
  void onSend();
  void onAmountEntered();
  void onSharesEntered();
  int64_t amount() const { return send_gold_num_; }
  int64_t shares() const { return send_num_; }
  std::optional<int64_t> current() const { return minRedpaperId_; }
  // The ingots a packet may hold: the player's unbound ingots, which alone can be given.
  static int64_t amountCap();
  // The line of one record, the member's name shown as text.
  static std::string recordLine(const GuildRedRecord& r);

 private:
  void pick();
  void draw();
  void tick();
  // A record line at the top; a new record first trims the list to make room,
  // the merged list shown at activation stands as it is.
  void addRecordLine(const GuildRedRecord& r, bool trim = true);
  int64_t send_gold_num_ = 1000, send_num_ = 1;
  int64_t memberNum_ = 0;
  std::optional<int64_t> minRedpaperId_;
  std::optional<GuildRedPaper> curInfo_;
  core::TimerId timerId_ = core::kNoTimer;
};

}  // namespace game
