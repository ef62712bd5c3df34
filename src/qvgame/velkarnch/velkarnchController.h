// The legend-title event: four titles earned by the total recharge, each
// with its attributes and a kill-monster experience bonus, and one entry a
// day into the legend boss map for a player whose recharge of the day has
// reached 6 yuan. The server grants the titles and judges the entry; the
// client shows the progress, the entry state and the map's drops.
#pragma once

#include <array>
#include <cstdint>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

namespace velkarnchConst {
struct TitleRow {
  int64_t day;  // total recharge in yuan that earns the title
  int64_t titleId;
};
inline constexpr std::array<TitleRow, 4> TitleData{{{10, 15}, {100, 16}, {500, 17}, {1000, 20}}};
inline constexpr int64_t ShowLv = 120;
// From this total on the window shows titles 2-4 in place of 1-3.
inline constexpr int64_t SecondModeYuan = 500;
// Today's recharge that opens the day's entry, and the entries a day.
inline constexpr int64_t EntryYuan = 6, EntriesPerDay = 1;
inline constexpr int64_t Key_Entered = 11;  // legend-boss record: entries used today
inline constexpr int RED_ENTRY = 1402;
inline constexpr int64_t Envoy = 47003;  // the town's legend envoy
inline constexpr const char* ExpBonus[] = {"30%", "50%", "110%", "300%"};
inline constexpr int64_t HelpLang = 84;
}  // namespace velkarnchConst

// The bars and reached marks the window draws for a total recharge in yuan.
struct velkarnchProgress {
  bool secondMode = false;                  // titles 2-4 shown, bar 4 alone
  std::array<double, 4> bars{0, 0, 0, 0};   // bars 1-4
  std::array<bool, 3> reached{false, false, false};  // slots 1-3
};
velkarnchProgress velkarnchProgressOf(double totalYuan);
// The titles (indexes into TitleData) slots 1-3 show for a total.
std::array<size_t, 3> velkarnchShownTitles(double totalYuan);

// The entry state for today's recharge and today's used entries.
struct velkarnchEntry {
  int64_t remaining = 0, allowed = 0;
};
velkarnchEntry velkarnchEntryOf(double todayYuan, int64_t used);
// What the challenge button does.
enum class velkarnchChallenge { NotEnough, Recharge, Enter };
velkarnchChallenge velkarnchChallengeOf(const velkarnchEntry& e);

// The badge predicate by its inputs: kind 1 the first visit, else the entry.
bool velkarnchRed(int kind, int64_t level, double todayYuan, int64_t used, bool effectTag);
// The stage row of a configuration for a server day: the first row whose
// endDay reaches the day, else the last row; nil for an empty table.
core::Value velkarnchStageRow(const core::Value& rows, int64_t serverDay);

class velkarnchController : public BaseController {
  CLIENT_CLASS(velkarnchController, BaseController, "qvgame.velkarnch.velkarnchController")

 public:
  static velkarnchController* instance();
  void ctor(int) {}
  void dtor() override { effectTag_ = true; }
  void addAllGlobalEventHandler() override {}

  // Recharge in yuan: kind 1 the total, kind 2 today's.
  static double rechargeYuan(int kind);
  static int64_t enteredToday();
  bool checkRed(int kind) const;
  static core::Value getStaticConfig();
  void setEffectTag() { effectTag_ = false; }
  bool effectTag() const { return effectTag_; }

  static void send_take_title_event_prize(int64_t kind);
  static void send_enter_legend_boss_map();

 private:
  bool effectTag_ = true;
};

}  // namespace game
