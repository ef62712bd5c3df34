// The tracking panels of the boss maps, under the task panel while the
// player stays on a boss map. Each shows the map's boss (the first marker of
// the map's boss positions), its state as the server's kill states give it
// (a killed boss counts down to its respawn stamp), the countdown to the end
// of the stay the server told, and the exit. The panels read the shared kill
// states and never write them. Automatic fighting starts on entry.
//
//  mainKFBossPanel   the boss, its owner ("公共") and the map's token cost
//  mainKFBossPanel2  the same without the token counter
//  mainGZBossPanel   the same with the stay countdown centred
//  mainJDBossPanel   the forbidden-land boss; its exit is the list's teleport
//  mainVipBossPanel  the VIP floors: the countdown to the end of the VIP boss
//                    time; the exit stays usable when it ends
//  mainFLBOSSPanel   the welfare boss: "(0/1)" until the server reports it killed
//  mainGuildBossPanel the guild's next boss on the guild boss map: its pass
//                    prizes and "(0/1)" until the guild's record reports it
//                    killed; leaving shows what taking part gave
//  mainXSBossPanel   a map of several bosses: each "(0/1)" until one of its
//                    kind dies; the player is led from boss to boss, then
//                    to the map's portal, and back to the main quest after
//  mainFestivalBoss  the running festival's bosses of the day, standing ones
//                    first; a tap walks to one and fights
//  mainExpBossPanel  the player's own experience boss: the experience the
//                    fight gave; its fall shows the total to take away
//  mainJYBossPanel   a chance boss: the server's progress toward its coming
//                    against what it needs, and whether it stands
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "qvgame/fuben/view/mainBaseView.h"

namespace game {

class mainKFBossPanel : public mainBaseView {
  CLIENT_CLASS(mainKFBossPanel, mainBaseView, "qvgame.boss.view.mainKFBossPanel")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { mainBaseView::deactive(); }
  void addAllGlobalEventHandler() override;
  void onEnter(int64_t activityId, int64_t mapId) override;

  // The map's boss: its monster type (0: the map has no marker).
  int64_t bossId() const { return bossId_; }
  std::string stateShown() const;
  // "%d/%d" of the tokens held and the map's cost (100 for a map without a row).
  static std::string tokenText(int64_t held, const core::Value& spendRow, bool* enough = nullptr);
  // The owner line of a map: "公共" for a map without a server slot, else
  // the server of its camp as "s<id>" (green when it is the player's home
  // server, red otherwise), or "未分配" while the camp has no server.
  static std::string ownerText(int64_t mapId, const std::map<int64_t, int64_t>& camps, int64_t homeServer);

  // On the maps below the dragon hill the exit leads back up to it.
  void exit() override;

 protected:
  // The countdown runs unseen.
  void _setTimeShow(const std::string&) override {}
  virtual void refresh();
  virtual void updateFrush();
  virtual void showOwner();
  void readMarker();
  void showStayTime();
  int64_t bossId_ = 0;
  core::TimerId refresh_ = core::kNoTimer;
};

class mainKFBossPanel2 : public mainKFBossPanel {
  CLIENT_CLASS(mainKFBossPanel2, mainKFBossPanel, "qvgame.boss.view.mainKFBossPanel2")
 public:
  static void declareClassValues(core::ClassValues& v) { mainKFBossPanel::declareClassValues(v); }
  void active(const ViewArgs& args) override { mainKFBossPanel::active(args); }
  void deactive() override { mainKFBossPanel::deactive(); }

 protected:
  // The token group gives way to the layout's alternative mark.
  void updateFrush() override;
};

class mainGZBossPanel : public mainKFBossPanel {
  CLIENT_CLASS(mainGZBossPanel, mainKFBossPanel, "qvgame.boss.view.mainGZBossPanel")
 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override { mainKFBossPanel::active(args); }
  void deactive() override { mainKFBossPanel::deactive(); }
  // The stay's countdown as minutes and seconds alone, centred.
  static std::string countdownText(int64_t seconds);
  // Its exit always leads to the dragon hill; the button stays usable.
  void exit() override;

 protected:
  void _setTimeShow(const std::string&) override;
  void updateFrush() override {}
  void showOwner() override;
};

// The snow region's forbidden-land boss: its name, the land's rewards, and
// the time to its next weekly refresh; the exit is the boss list's teleport.
class mainJDBossPanel : public mainBaseView {
  CLIENT_CLASS(mainJDBossPanel, mainBaseView, "qvgame.boss.view.mainJDBossPanel")
 public:
  static constexpr int64_t kForbiddenList = 1400;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { mainBaseView::deactive(); }
  void addAllGlobalEventHandler() override;
  void exit() override;
  int64_t bossId() const { return bossId_; }
  int64_t stamp() const { return stamp_; }
  // The state line: the time left to `stamp` in days, hours, minutes and
  // seconds in red, or "已刷新" in green once no stamp is ahead.
  static std::string stateText(int64_t stamp, int64_t now);

 protected:
  void _setTimeShow(const std::string&) override {}

 private:
  void showState();
  int64_t bossId_ = 0, stamp_ = 0;
};

// The VIP boss floors: what the floor drops for the player's job, and the
// countdown to the end of the player's VIP boss time, which closes the exit.
class mainVipBossPanel : public mainBaseView {
  CLIENT_CLASS(mainVipBossPanel, mainBaseView, "qvgame.boss.view.mainVipBossPanel")
 public:
  static constexpr int kItems = 3;
  static constexpr int64_t kGuardMap = 407;
  static constexpr const char* kGuardDrops = "<font>本场景所有BOSS<font color='#00ee00'>150%</font>掉落</font>";
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { mainBaseView::deactive(); }
  void addAllGlobalEventHandler() override;
  void onEnter(int64_t activityId, int64_t mapId) override;
  // The end of the VIP boss time (key 0 of the VIP boss record).
  static int64_t vipEnd();
  // The items a floor shows for a job (none for a map without a row).
  static std::vector<int64_t> itemsOf(int64_t mapId, int64_t job);
  static bool isVipFloor(int64_t mapId);

 private:
  void showVipTime();
};

// The welfare boss: "(0/1)" until the map's instance state arrives, which
// here tells the kill; the map's rewards below.
class mainFLBOSSPanel : public mainBaseView {
  CLIENT_CLASS(mainFLBOSSPanel, mainBaseView, "qvgame.boss.view.mainFLBOSSPanel")
 public:
  static constexpr int kRewards = 3;
  static constexpr double kEntryDelay = 0.5, kKillDelay = 0.5;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override;
  void updataInfo() override;
  // The kill line: the boss's name and "(0/1)" in red or "(1/1)" in green.
  static std::string lineText(const std::string& name, bool killed);
  bool killed() const { return killed_; }
  int64_t bossId() const { return bossId_; }

 private:
  int64_t bossId_ = 0, map_ = 0;
  std::string name_;
  bool entered_ = false, killed_ = false;
  core::TimerId entry_ = core::kNoTimer, kill_ = core::kNoTimer;
};

class mainGuildBossPanel : public mainBaseView {
  CLIENT_CLASS(mainGuildBossPanel, mainBaseView, "qvgame.boss.view.mainGuildBossPanel")
 public:
  static constexpr int kPrizes = 3;
  static constexpr double kSettleSeconds = 6;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override;
  void addAllGlobalEventHandler() override;
  // Redraws the kill line from the guild's boss records.
  void updateInfo();
  // The boss ladder row shown (0: no guild boss data), its monster type and whether it fell.
  int64_t row() const { return row_; }
  int64_t bossId() const { return bossId_; }
  bool killed() const { return killed_; }
  // The ladder row a next boss index shows: within the table's rows.
  static int64_t rowFor(int64_t next, int64_t rows);

 private:
  void showLine();
  int64_t row_ = 0, bossId_ = 0;
  bool killed_ = false;
};

class mainXSBossPanel : public mainBaseView {
  CLIENT_CLASS(mainXSBossPanel, mainBaseView, "qvgame.boss.view.mainXSBossPanel")
 public:
  static constexpr int kRows = 4;
  static constexpr double kDriverSeconds = 0.2;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override;
  void addAllGlobalEventHandler() override;
  void onEnter(int64_t activityId, int64_t mapId) override;
  void onExit() override;

  struct Marker {
    int64_t bossId = 0;
    std::string name;
    int x = 0, y = 0;
  };
  const std::vector<Marker>& markers() const { return markers_; }
  bool killed(int64_t bossId) const { return killed_.count(bossId) > 0; }
  // A row's text: "击杀：" and the boss's "name(n/1)", green once killed.
  static std::string rowText(const std::string& name, bool killed);
  // Where the driver leads next: the first boss in list order not yet
  // killed, or nothing when all are.
  static std::optional<Marker> nextBoss(const std::vector<Marker>& markers, const std::set<int64_t>& killed);
  // One step of the driver (every 0.2 s).
  void drive();

 protected:
  void _setTimeShow(const std::string&) override {}
  // The map's boss markers, one row or a list of rows with monsterId, name,
  // x and y; the mini-map's boss positions by default.
  virtual core::Value markerRows(int64_t mapId) const;

 private:
  void showRows();
  void onBossDie(const core::Value& e);
  std::vector<Marker> markers_;
  std::set<int64_t> killed_;
  core::TimerId driver_ = core::kNoTimer;
};

class mainFestivalBoss : public mainBaseView {
  CLIENT_CLASS(mainFestivalBoss, mainBaseView, "qvgame.boss.view.mainFestivalBoss")
 public:
  static constexpr int kTiles = 4;
  static constexpr int kWalkRadius = 3;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override;
  void addAllGlobalEventHandler() override;
  void onEnter(int64_t activityId, int64_t mapId) override;

  struct Entry {
    int64_t bossId = 0;
    int64_t state = 0;
    std::optional<std::pair<int, int>> cell;  // none: the row names no place
  };
  // The bosses a festival boss row lists for a stage and a day: a bare
  // monster type (one boss at cell 0, 0) or a list of {monster_type, px, py}.
  static std::vector<Entry> bossesOf(const core::Value& row, int64_t step, int64_t day);
  // Standing first, then killed, never reported, and respawn stamps in time order.
  static void sortByState(std::vector<Entry>& entries, int64_t now);
  static std::string stateText(int64_t state, int64_t now);
  const std::vector<Entry>& entries() const { return entries_; }
  // Walks to the boss of a tile (1-based) and fights it.
  bool walkTo(int tile);

 protected:
  void _setTimeShow(const std::string&) override {}

 private:
  void buildList();
  std::vector<Entry> entries_;
};

class mainExpBossPanel : public mainBaseView {
  CLIENT_CLASS(mainExpBossPanel, mainBaseView, "qvgame.boss.view.mainExpBossPanel")
 public:
  static constexpr const char* kBossName = "经验BOSS";
  static constexpr int64_t kTotalKey = 4;
  static constexpr double kDriftSeconds = 3, kResultDelay = 0.5, kResultSeconds = 10;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override;
  void addAllGlobalEventHandler() override;
  void updataInfo() override {}

  // The goal line: "击杀经验BOSS(0/1)" red until it falls, then "(1/1)" green.
  static std::string goalText(bool killed);
  int64_t total() const { return total_; }
  bool killed() const { return killed_; }
  // The gains drifting away now.
  int drifting() const { return drifting_; }

 private:
  void onRecord();
  void onBossDie();
  void showResult();
  int64_t total_ = 0;
  bool killed_ = false;
  int drifting_ = 0, drifts_ = 0;
  bool resultShown_ = false;
  core::TimerId result_ = core::kNoTimer;
};

class mainJYBossPanel : public mainBaseView {
  CLIENT_CLASS(mainJYBossPanel, mainBaseView, "qvgame.boss.view.mainJYBossPanel")
 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { mainBaseView::deactive(); }
  void addAllGlobalEventHandler() override;
  void onEnter(int64_t activityId, int64_t mapId) override;

  struct Progress {
    int64_t bossId = 0;
    int64_t value = 0;  // the server's progress (0 when it tells none)
    int64_t need = 0;   // the progress at which the boss comes
    std::string dest;
    bool standing() const { return need > 0 && value >= need; }
  };
  // The chance boss of a map and its progress as the server's record gives
  // it; nothing on a map without a chance boss.
  static std::optional<Progress> progressOf(int64_t mapId, const core::Value& record);
  // The boss line: the name, then "(已刷新)" in green or "(未刷新)" in red.
  static std::string nameLine(const Progress& p);
  const std::optional<Progress>& shown() const { return shown_; }

 private:
  void showProgress();
  std::optional<Progress> shown_;
};

}  // namespace game
