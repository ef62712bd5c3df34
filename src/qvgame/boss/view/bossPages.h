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

#include <cstdint>
#include <map>
#include <string>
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
  // Whether a boss's entry cost is met; when not, says why and returns false.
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
  // Whether the challenge button takes taps for the selected entry's condition.
  virtual bool challengeEnabled(const bossConst::Level& need) const { return need.met; }
  // A tap on entry i (selects it) and the server's new boss states (redraw).
  virtual void onEntryTap(int i) { select(i); }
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
  static void declareClassValues(core::ClassValues& v) { bossPageGR::declareClassValues(v); }
  void active(const ViewArgs& args) override { bossPageGR::active(args); }
  void deactive() override {}
  void changPageIndex(const PageRow& row) override;
  void gotoPage(int) override {}
  void challenge() override;
  // The entry (from 1) the challenge goes to; 0 while no boss stands.
  int target() const { return target_; }

 protected:
  std::vector<Entry> buildEntries() override;
  bool challengeEnabled(const bossConst::Level&) const override { return target_ > 0; }
  void onEntryTap(int) override {}
  void onBossFlush() override;

 private:
  void chooseTarget();
  int target_ = 0;
};

// The temple floors: one boss map per floor (lists conf+1, conf+2, ...),
// up to the first missing floor or the first floor not yet open.
class bossPageSD : public bossPageGR {
  CLIENT_CLASS(bossPageSD, bossPageGR, "qvgame.boss.view.bossPageSD")
 public:
  static void declareClassValues(core::ClassValues& v) { bossPageGR::declareClassValues(v); }
  void active(const ViewArgs& args) override { bossPageGR::active(args); }
  void deactive() override {}
  static std::vector<Entry> floorsOf(int64_t list, int64_t allLevel);
  // The challenge: a VIP floor below its VIP level tells so; a floor whose
  // level is not met tells its need; an entry item short offers its quick
  // purchase and sends nothing; else the entry goes and the window closes.
  void challenge() override;

 protected:
  std::vector<Entry> buildEntries() override;
  bool challengeEnabled(const bossConst::Level&) const override { return true; }
};

// The cursed land: the curse (key 1 of the bound-map record) shown, and full
// at 100, when the challenge is refused.
class bossPageZZ : public bossPageGR {
  CLIENT_CLASS(bossPageZZ, bossPageGR, "qvgame.boss.view.bossPageZZ")
 public:
  static void declareClassValues(core::ClassValues& v) { bossPageGR::declareClassValues(v); }
  void active(const ViewArgs& args) override { bossPageGR::active(args); }
  void deactive() override {}
  static int64_t curse();
  // Why the challenge of a cursed map is refused: the kill-god level below
  // the map's, or today's curse full ("" when it goes).
  static std::string refusal(int64_t mapId, int64_t killGod, int64_t curse);
  void challenge() override;

 protected:
  void drawSelected() override;
  bool challengeEnabled(const bossConst::Level& need) const override;
};

// The recommended bosses: the temple floors' bosses, those ready first.
class bossBasePageTJ : public bossPageGR {
  CLIENT_CLASS(bossBasePageTJ, bossPageGR, "qvgame.boss.view.bossBasePageTJ")
 public:
  static void declareClassValues(core::ClassValues& v) { bossPageGR::declareClassValues(v); }
  void active(const ViewArgs& args) override { bossPageGR::active(args); }
  void deactive() override {}

 protected:
  std::vector<Entry> buildEntries() override;
};

// The forbidden-land boss (one record) and the rune bosses.
class bossBasePageJD : public bossPageGR {
  CLIENT_CLASS(bossBasePageJD, bossPageGR, "qvgame.boss.view.bossBasePageJD")
 public:
  static void declareClassValues(core::ClassValues& v) { bossPageGR::declareClassValues(v); }
  void active(const ViewArgs& args) override { bossPageGR::active(args); }
  void deactive() override {}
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
