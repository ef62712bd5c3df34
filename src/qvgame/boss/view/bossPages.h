// The boss list pages of the boss tab windows. A page is fed its tab's row
// (the row's conf is the boss list) and lists the list's bosses: name and
// level, then the unmet entry condition ("%s开启", greyed) or the kill state
// ("已刷新", a respawn countdown from the server's stamp, "已击杀", "未刷新").
// The selected boss shows its figure, its condition and cost lines and its
// drops; the challenge goes the list's way (the boss map's entry request, the
// personal-boss entry, a teleport beside the boss, the cross server asked for
// and the walk to the list's NPC, the dragon hill entered). The cross
// lists count the cross server's day. A challenge whose cost
// is not met sends nothing: it names what is missing and opens the item's
// tips. The lines' colours follow whether each condition is met.
//
// Several lists share one page view; the page's jump offset (the position of
// the first boss that the level filter keeps) is recomputed on every feed.
#pragma once

#include <algorithm>

#include <cstdint>
#include <map>
#include <string>
#include <optional>
#include <vector>

#include "core/base/Value.h"
#include "core/managers/TimerManager.h"
#include "qvgame/boss/constData/bossConst.h"
#include "platform/qv/ColourValue.h"
#include "qvgame/boss/view/bossBasePage.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class bossPageGR : public BaseView, public TabPageContract {
  CLIENT_CLASS(bossPageGR, BaseView, "qvgame.boss.view.bossPageGR")

 public:
  static constexpr int kEntries = 8;
  static constexpr int kDrops = 6;
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& o);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void onHide() override;

  void changPageIndex(const PageRow& row) override;
  // Entry at list position `index` as the boss list numbers it.
  void gotoPage(int index) override;

  struct Entry {
    int64_t mapId = 0, bossId = 0, npcId = 0, teleId = 0;
    int position = 0;  // the boss's position in the list before the level filter
  };
  const std::vector<Entry>& entries() const { return entries_; }
  int selected() const { return selected_; }
  int startIndex() const { return startIndex_; }
  int64_t list() const { return list_; }
  void select(int index);
  virtual void challenge();
  // The dragon-hill lists' check of the map's entry item: short of it, the
  // item's tips open and the challenge stops; anything else passes.
  bool entryItemHeld(const Entry& e);
  // Whether a boss's entry cost is met; when not, says why and returns false
  // (the temple floors' challenge).
  bool costMet(const Entry& e);
  // A tap on a link of the cost line: a jump link is followed; an item type
  // opens the tips of where to get it, beside the line.
  void onCostLink(const std::string& value);

  // The state text of a boss state: "已刷新", the time left, "已击杀", "未刷新".
  static std::string stateText(int64_t state, int64_t now, bool* ready = nullptr);
  // The list's rows as the level and open-day filters leave them, and the
  // position of the first row the level filter kept (0: none kept).
  static std::vector<Entry> filterList(int64_t list, int* startIndex);

 protected:
  virtual std::vector<Entry> buildEntries();
  virtual void drawEntry(int i);
  virtual void drawSelected();
  // Whether the award tiles show the selected boss's drops.
  virtual bool dropsFollowSelection() const { return true; }
  // Shows a boss's drops on the award tiles (kept when it has no record),
  // each as the player's own profession wears it; a tapped tile shows its tip.
  void drawDrops(int64_t bossId);
  static int64_t ownVersion(int64_t itemType);
  // The colour of the time text of a boss whose condition is not met.
  virtual const char* unmetColour() const { return "#888888"; }
  // Whether the challenge button takes taps for the selected entry's condition.
  virtual bool challengeEnabled(const bossConst::Level& need) const { return need.met; }
  // A tap on entry i (selects it) and the server's new boss states (redraw).
  virtual void onEntryTap(int i) { select(i); }
  // The list whose bosses the notice settings show, and the help's text id.
  virtual int64_t noticeList() const { return list_; }
  virtual int64_t helpText() const { return row_.lang ? row_.lang : 130 + list_ / 100; }
  // The time text of an entry's boss state at `at`.
  virtual std::string timeText(int64_t state, int64_t at) const { return stateText(state, at); }
  virtual void onBossFlush();
  void tick();
  core::Value mapRow(int64_t mapId) const;

  PageRow row_;
  int64_t list_ = 0;
  std::vector<Entry> entries_;
  std::map<int, int64_t> states_;  // entry -> the state drawn
  // entry -> the skin's colours of its name and level, kept from its first drawing
  std::map<int, std::pair<qv::ColourValue, qv::ColourValue>> skinColours_;
  int selected_ = 0;
  int startIndex_ = 0;
  core::TimerId timer_ = core::kNoTimer;
  bool linkBound_ = false;
};

// The personal bosses (list 100) of the current personal-boss stage. The
// page chooses its target itself: the first boss whose condition is met and
// that stands; the challenge goes to it, and is disabled while none stands.
// A tapped row chooses nothing; the details show the target.
class bossPageZS : public bossPageGR {
  CLIENT_CLASS(bossPageZS, bossPageGR, "qvgame.boss.view.bossPageZS")
 public:
  static void declareClassValues(core::ClassValues& v) {
    bossPageGR::declareClassValues(v);
    v.set("UI_FILENAME", "ui/bossBasePageZS.ui");
  }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void changPageIndex(const PageRow& row) override;
  void gotoPage(int) override {}
  void challenge() override;
  // The entry (from 1) the challenge goes to; 0 while no boss stands.
  int target() const { return target_; }
  // The tag picture of a boss that asks a privilege card (1 week, 2 month)
  // or, without one, an investment plan (1 to 3); empty when it asks neither.
  static std::string tagPicture(int64_t card, int64_t invest);

 protected:
  std::vector<Entry> buildEntries() override;
  bool challengeEnabled(const bossConst::Level&) const override { return target_ > 0; }
  void onEntryTap(int) override {}
  void onBossFlush() override;
  void drawEntry(int i) override;
  bool dropsFollowSelection() const override { return false; }

 private:
  void chooseTarget();
  int target_ = 0;
};

// The temple floors: one boss map per floor (lists conf+1, conf+2, ...),
// up to the first missing floor or the first floor not yet open. An entry is
// a floor: its map's name and its bosses by level band with the number that
// stands now. The floor first selected is the highest the player's measure
// (reincarnations, or the VIP level in the VIP temple) reaches. The floors
// stand side by side in a sliding strip, three in view; the arrows slide it
// a floor at a time, and a chosen floor comes into view after the one
// before it.
class bossPageSD : public bossPageGR {
  CLIENT_CLASS(bossPageSD, bossPageGR, "qvgame.boss.view.bossPageSD")
 public:
  // A floor's place in the strip, and the card that fills it but a gap.
  static constexpr float kFloorWidth = 327, kFloorShown = 306;
  static constexpr int kFloorsInView = 3;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override { bossPageGR::active(args); }
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void changPageIndex(const PageRow& row) override;
  void gotoPage(int index) override;
  // Slides the strip by `floors` floors (back when negative), within its ends.
  // No floor of the temple open yet: the page says when the first one opens.
  void showClosed();
  void slide(int floors);
  // How far the strip has slid, in points.
  float stripOffset() const;
  // The strip's farthest slide for a count of floors.
  static float farthest(int floors) { return kFloorWidth * static_cast<float>(std::max(0, floors - kFloorsInView)); }
  static std::vector<Entry> floorsOf(int64_t list, int64_t allLevel);
  // The bosses of each floor shown, in table order.
  const std::vector<std::vector<Entry>>& floorBosses() const { return floorBosses_; }
  struct Band {
    int64_t start = 0;  // the band's first level: 100 for the bosses of levels 100-199
    int ready = 0;      // how many of its bosses stand now
    int bosses = 0;
  };
  // A floor's bosses grouped by hundred levels, lowest first.
  static std::vector<Band> bandsOf(const std::vector<Entry>& bosses);
  // The floor (from 1) first selected among floors of these conditions: the
  // one before the first whose condition is above the measure, else the last.
  static int defaultFloor(const std::vector<int64_t>& conditions, int64_t measure);
  // The challenge: a VIP floor below its VIP level tells so; a floor whose
  // level is not met tells its need; an entry item short offers its quick
  // purchase and sends nothing; else the entry goes and the window closes.
  void challenge() override;
  // The entry item whose count the cost line follows: the last selected
  // floor's that costs one; shared by every temple page.
  static int64_t watchedItem() { return watchedItem_; }

 protected:
  std::vector<Entry> buildEntries() override;
  void drawEntry(int i) override;
  void drawSelected() override;
  void onBossFlush() override;
  bool challengeEnabled(const bossConst::Level&) const override { return true; }
  int64_t noticeList() const override { return selected_ > 0 ? list_ + selected_ : list_; }
  // The ice-fire temple has a help text of its own.
  int64_t helpText() const override { return list_ == 900 ? 165 : 130 + list_ / 100; }

 private:
  void drawFrame(int i);
  // Brings the floor before floor `floor` to the strip's start.
  void showFloor(int floor);
  std::vector<std::vector<Entry>> floorBosses_;
  static inline int64_t watchedItem_ = 0;
};

// The cursed land: one floor in view at a time (lists conf+1, conf+2, ...
// up to the first missing one), its bosses in two rows of three with their
// states (a tap on one does nothing), the kill-god stage it asks for, and
// today's curse (key 1 of the bound-map record), full at 100, when the
// challenge is refused. The challenge button opens once a boss drawn since
// the last feeding or the last new states stands, on whichever floor. The
// arrows turn the floors; the awards are the first floor's first boss's,
// whichever floor is in view.
class bossPageZZ : public bossPageGR {
  CLIENT_CLASS(bossPageZZ, bossPageGR, "qvgame.boss.view.bossPageZZ")
 public:
  static constexpr int kFloorBosses = 6;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void changPageIndex(const PageRow& row) override;
  void gotoPage(int) override {}
  static int64_t curse();
  // Why the challenge of a cursed map is refused: the kill-god level below
  // the map's, or today's curse full ("" when it goes).
  static std::string refusal(int64_t mapId, int64_t killGod, int64_t curse);
  // The kill-god stage a floor's map asks for: its level's tens, rounded up.
  static int64_t stageOf(int64_t mapId);
  // The head picture of a boss: its head number's hundreds and the rest
  // (102 for a boss without a number).
  static std::string headPicture(int64_t bossId);
  void challenge() override;
  const std::vector<std::vector<Entry>>& floors() const { return floors_; }
  int floor() const { return floor_; }
  // Shows floor `floor` (kept within the floors there are).
  void turnTo(int floor);
  // A finger drawn across the grid turns one floor: leftwards to the next,
  // rightwards to the one before; a shorter or mostly upright stroke turns none.
  static constexpr float kSwipeDistance = 60;
  static int swipeStep(float dx, float dy);

 protected:
  std::vector<Entry> buildEntries() override;
  void drawEntry(int i) override;
  bool challengeEnabled(const bossConst::Level& need) const override;
  void onBossFlush() override;
  bool dropsFollowSelection() const override { return false; }
  const char* unmetColour() const override { return "#ff0000"; }
  void onEntryTap(int) override {}

 private:
  void drawHeader();
  void swipeBegan(const qv::EventArgs& e);
  void swipeEnded(const qv::EventArgs& e);
  std::vector<std::vector<Entry>> floors_;
  int floor_ = 1;
  std::optional<engine::Vec2> swipeFrom_;
  bool cando_ = false;  // a boss drawn standing since the last feeding or new states
};

// The recommended temple bosses, by group (the recommendation table): one
// button a group; the group's boss maps with how many of their bosses stand
// now, those ready first, then those with none standing, then those above
// the player's level; only the ready ones take a tap, which goes to the
// map's own entry in its boss page. The group's drops and the boss of the
// last map are shown beside. Built on activation and on each group chosen.
class bossBasePageTJ : public bossPageGR {
  CLIENT_CLASS(bossBasePageTJ, bossPageGR, "qvgame.boss.view.bossBasePageTJ")
 public:
  static constexpr int kGroups = 3;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void changPageIndex(const PageRow&) override {}
  void gotoPage(int) override {}
  void challenge() override {}

  struct Row {
    std::string typeName;
    int64_t mapId = 0, suoyinId = 0;
    std::vector<int64_t> monsters, drops;
  };
  struct MapEntry {
    Row row;
    int ready = 0;  // bosses of the map standing now
    int key = 0;    // 1 ready, 2 none standing, 3 above the player's level
  };
  static std::vector<std::vector<Row>> groups();
  // A group's maps in the order shown.
  static std::vector<MapEntry> entriesOf(const std::vector<Row>& group, int64_t allLevel);
  // Chooses group `index` (from 1) and lists its maps; other windows call it
  // on the open page too.
  void selectBtn(int index);
  int group() const { return group_; }
  const std::vector<MapEntry>& maps() const { return maps_; }
  // The boss the figure shows: the last of the last map's bosses.
  int64_t bossShown() const { return shown_; }

 protected:
  void onEntryTap(int i) override;
  void onBossFlush() override {}

 private:
  void drawMaps();
  void drawGroupButtons();
  std::vector<std::vector<Row>> groups_;
  std::vector<MapEntry> maps_;
  int group_ = 1;
  int64_t shown_ = 0;
};

// The forbidden-land boss (one record): it stands again once a week, so its
// time left counts days too ("%02d天%02d时%02d分%02d秒", the days left out
// under a day).
class bossBasePageJD : public bossPageGR {
  CLIENT_CLASS(bossBasePageJD, bossPageGR, "qvgame.boss.view.bossBasePageJD")
 public:
  static void declareClassValues(core::ClassValues& v) {
    bossPageGR::declareClassValues(v);
    v.set("UI_FILENAME", "ui/bossBasePageJD.ui");
  }
  void active(const ViewArgs& args) override { bossPageGR::active(args); }
  void deactive() override {}
  // Fed its row: the description is the row's text (181 without one).
  void changPageIndex(const PageRow& row) override;
  static std::string weeklyText(int64_t state, int64_t at);

 protected:
  // Standing, or counting down to the next moment of the weekly schedule.
  std::string timeText(int64_t state, int64_t at) const override;
};
// The rune boss: the ring dungeon's boss, the rings it offers and the day's
// one entry; the challenge walks to the ring dungeon's NPC, whose talk takes
// the player in. The page is drawn on activation only.
class bossPageRing : public bossPageGR {
  CLIENT_CLASS(bossPageRing, bossPageGR, "qvgame.boss.view.bossPageRing")
 public:
  static constexpr int64_t kDailyEntries = 1;
  static constexpr int64_t kRingNpc = 10261;
  static constexpr int kRings = 3;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void changPageIndex(const PageRow&) override {}
  void gotoPage(int) override {}
  void challenge() override;
  // Entries left today: one, none once the ring dungeon was entered today.
  static int64_t entriesLeft();
  // The boss shown: the ring dungeon's first floor boss.
  static int64_t bossShown();

 private:
  void draw();
};

}  // namespace game
