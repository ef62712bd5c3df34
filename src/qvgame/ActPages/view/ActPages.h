// The claim, purchase and board pages that the open-server and week windows
// show in their tabs. Each is a page of the activity frame (BaseActView2):
// the family of the tab builds its record, the engine hands it over, the
// page redraws from it completely and sends its requests; what the server
// grants comes back as module data and a fresh record. Hooks a family puts
// into a record are data here: `enoughEvent` (or `callEvent`) is the event
// id the family's own claim or purchase goes under, in place of the tab's.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "core/uiutil/EffectShows.h"
#include "qvgame/viewBase/BaseActView.h"

namespace game {

// Shared by the pages: the claim, buy and draw request of a page.
namespace ActPageRequest {
// executeSpecialEvent(event, module, index, "").
void send(int64_t event, int64_t module, int64_t index);
// The event a page's claim goes under: the record's own, else the tab's.
int64_t eventOf(const core::Value& record, const char* field, int actType);
}  // namespace ActPageRequest

// The ladders' recycled lists: a list view whose rows come and go as they
// scroll into view; each row arriving is named "row_<i>" (i from 1) and drawn.
namespace ActPageList {
using Drawer = std::function<void(BaseView&, int, qv::Widget*)>;
// Binds the list's arrivals to `draw` (once, at construction).
void bind(BaseView& v, const std::string& list, Drawer draw);
// Sets the list's row count and draws the rows in view again; `toTop` scrolls back to the first.
void fill(BaseView& v, const std::string& list, int count, bool toTop = false);
}  // namespace ActPageList

// The national boss: bosses in a row of heads, each with a kill reward and
// a first-kill reward (claimed under module 8 whatever the tab).
class ActTypeQMBS : public BaseActView2 {
  CLIENT_CLASS(ActTypeQMBS, BaseActView2, "qvgame.ActPages.view.ActTypeQMBS")

 public:
  // The scroll offsets at which the row's arrows grey (the left one up to, the right one from).
  static constexpr float kLeftEdge = 94, kRightEdge = 2756;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeQMBS.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void _updateViewInfo(int type, const core::Value& record) override;
  // 0 not killed, 1 killed and unclaimed, 2 claimed; a claimed bit counts only once killed.
  int killState(const core::Value& row) const;
  // 0 no first kill on the server, 1 claimable, 2 claimed.
  int firstKillState(const core::Value& row) const;
  void select(int index);
  int selected() const { return selected_; }
  void onKillButton();
  void onFirstKillButton();
  void drawArrows();

 private:
  void drawHead(int i);
  void drawSelected();
  core::Value bossData_;
  int selected_ = 1;
};

// The city siege: the first king's name, up to three rewards and the skill that goes with them.
class ActTypeSCZB : public BaseActView2 {
  CLIENT_CLASS(ActTypeSCZB, BaseActView2, "qvgame.ActPages.view.ActTypeSCZB")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeSCZB.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void _updateViewInfo(int type, const core::Value& record) override;

 private:
  bool effects_ = false;
};

// The continuous-recharge luxury gifts: a ladder of recharge-day targets.
class ActTypeLCHL : public BaseActView2 {
  CLIENT_CLASS(ActTypeLCHL, BaseActView2, "qvgame.ActPages.view.ActTypeLCHL")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeLCHL.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void _updateViewInfo(int type, const core::Value& record) override;
  // The page shows no activity time.
  void cutDownTime() override {}
  // Days with a recharge: the record's count when it brings one, else the deposit record's.
  int64_t rechargeDays() const;
  void claim(int row);

 private:
  void drawRow(int i, qv::Widget* w);
  core::Value record_;
};

// The limited-time privilege: one purchase buys all, checked against the price shown.
class ActTypeXSTQ : public BaseActView2 {
  CLIENT_CLASS(ActTypeXSTQ, BaseActView2, "qvgame.ActPages.view.ActTypeXSTQ")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeXSTQ.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void addAllGlobalEventHandler() override;
  void _updateViewInfo(int type, const core::Value& record) override;
  int64_t price() const;
  static bool bought();
  void onBuy();
  // id 1 steps left, any other right; wraps within 1..3.
  void changePage(int id);
  int pictureIndex() const { return index_; }

 private:
  void drawButton();
  int index_ = 3;
};

// The daily race (server days 8 to 16): the first three places by name, the
// first-place player's figure, the player's own value and place.
class ActTypeMRJJ : public BaseActView2 {
  CLIENT_CLASS(ActTypeMRJJ, BaseActView2, "qvgame.ActPages.view.ActTypeMRJJ")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeMRJJ.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void addAllGlobalEventHandler() override;
  void _updateViewInfo(int type, const core::Value& record) override;
  void cutDownTime() override;
  // Draws the figure of the first-place player whose details this page asked for.
  void updateEquipView() override;
  void onGo();
  int64_t askedId() const { return asked_; }
  // A figure picture set now and, once loaded, sized to itself and placed (the other ranking pages share it).
  static void showFigurePicture(qv::Widget* w, const std::string& path, std::function<void(qv::Widget*)> place);

 private:
  void drawRows();
  void drawRow(int i);
  void drawOwnValue(const core::Value& record);
  int64_t asked_ = 0;
  // Where the layout puts the wing and the weapon: their pictures are placed from there.
  float wingBaseY_ = 0, weaponBaseX_ = 0, weaponBaseY_ = 0;
};

// The daily gift packs: one column per ladder, "已售罄" once a ladder is used up.
class ActTypeMRLB : public BaseActView2 {
  CLIENT_CLASS(ActTypeMRLB, BaseActView2, "qvgame.ActPages.view.ActTypeMRLB")

 public:
  static constexpr int kLadders = 4;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeMRLB.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void _updateViewInfo(int type, const core::Value& record) override;
  void cutDownTime() override;
  // The list's width and left edge for n ladders (at most four shown).
  static std::pair<double, double> listLayout(size_t n);
  void buy(int ladder);

 private:
  void drawLadder(int i);
  core::Value record_;
};

// The daily good gift: one free gift a day.
class ActTypeTTHL : public BaseActView2 {
  CLIENT_CLASS(ActTypeTTHL, BaseActView2, "qvgame.ActPages.view.ActTypeTTHL")

 public:
  static constexpr int kTiles = 6;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeTTHL.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void _updateViewInfo(int type, const core::Value& record) override;
  bool claimed() const;
  void onGetAward();

 private:
  core::Value record_;
};

// The dice board: 36 cells; a throw the server decides, then the marker walks
// cell by cell and every cell passed announces its prize.
class ActTypeTTFW : public BaseActView2 {
  CLIENT_CLASS(ActTypeTTFW, BaseActView2, "qvgame.ActPages.view.ActTypeTTFW")

 public:
  static constexpr int kCells = 36;
  // The pause after the die's face, and the longest the die may hold the walk back.
  static constexpr double kDieDelay = 1.35, kDieBound = 4.0;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeTTFW.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void onShow() override;
  void onHide() override;
  void _updateViewInfo(int type, const core::Value& record) override;
  void onStartFunc();
  void update_ttfw_view();
  int remembered() const { return pos_; }
  bool rolling() const { return rolling_; }
  bool moving() const { return moving_; }
  // The award of a prize cell (1-34) of the drawn plan, or of the final cell (35).
  std::pair<int64_t, int64_t> awardOf(int position) const;
  int markerCell() const { return markerCell_; }

 private:
  void buildBoard();
  void showEffect(int position);
  void startFunc(int target);
  void stopTimers();
  void stopDie();
  core::Value record_, base_;
  std::optional<core::EffectShows::EffectShow> roll_, die_;
  core::TimerId boundTimer_ = core::kNoTimer, preloadTimer_ = core::kNoTimer;
  bool diePreloaded_ = false;
  int pos_ = -1, received_ = 0;
  int64_t drawnNormal_ = 0, drawnFinal_ = 0;
  bool rolling_ = false, moving_ = false, hidden_ = false, built_ = false;
  int markerCell_ = 1;
  core::TimerId dieTimer_ = core::kNoTimer, walkTimer_ = core::kNoTimer, lockTimer_ = core::kNoTimer;
};

// The crystal compass: fourteen prize slots paid with crystals; the selector
// runs to the slot the server took.
class ActTypeMJLP : public BaseActView2 {
  CLIENT_CLASS(ActTypeMJLP, BaseActView2, "qvgame.ActPages.view.ActTypeMJLP")

 public:
  static constexpr int kSlots = 14;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeMJLP.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void onHide() override;
  void _updateViewInfo(int type, const core::Value& record) override;
  // The newly taken slot between two sets of flags (0: none), as the board detects it.
  static int newlyTaken(const std::vector<int>& before, const std::vector<int>& now);
  // The selector's steps from slot c to slot e (at least one full lap).
  static int stepsBetween(int c, int e) { return e + kSlots - c + (e <= c ? kSlots : 0); }
  void onReset();
  void onGetOne();
  void onGetAll();
  bool rolling() const { return rolling_; }
  int selector() const { return selector_; }

 private:
  void draw();
  void drawButtons();
  void run(int target);
  void call(int64_t module, int64_t index);
  core::Value record_;
  std::vector<int> previous_;
  std::array<int64_t, kSlots + 1> shown_{};
  int selector_ = 1, free_ = 0;
  bool rolling_ = false, hasPrevious_ = false;
  core::TimerId stepTimer_ = core::kNoTimer, lockTimer_ = core::kNoTimer;
};

// The treasure-hunt gifts: tiers reached by the hunt count, each claimed once.
class ActTypeXBSL : public BaseActView2 {
  CLIENT_CLASS(ActTypeXBSL, BaseActView2, "qvgame.ActPages.view.ActTypeXBSL")

 public:
  static constexpr int kRows = 8;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeXBSL.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void _updateViewInfo(int type, const core::Value& record) override;
  int64_t huntCount() const { return hunts_; }

 private:
  void drawRow(int i);
  int64_t hunts_ = 0;
};

// The seven-day recharge: day d is claimed once the run of recharge days reaches d.
class ActTypeLCFB : public BaseActView2 {
  CLIENT_CLASS(ActTypeLCFB, BaseActView2, "qvgame.ActPages.view.ActTypeLCFB")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeLCFB.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void _updateViewInfo(int type, const core::Value& record) override;
  // The first unclaimed day (7 when all are claimed).
  static int firstUnclaimed(const core::Value& claimed);
  void selectDay(int day);
  int selected() const { return day_; }

 private:
  int64_t days_ = 0;
  int day_ = 1;
};

// The lucky continuous recharge: score rewards along a track, and the charge
// tier of the day, each claimed by its own message.
class ActTypeXYLC : public BaseActView2 {
  CLIENT_CLASS(ActTypeXYLC, BaseActView2, "qvgame.ActPages.view.ActTypeXYLC")

 public:
  static constexpr int kScoreTiles = 12, kAwardTiles = 8;
  // The track shows seven rewards at once; the last scroll goes a little further.
  static constexpr int kShownTiles = 7;
  static constexpr float kLastExtra = 30;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeXYLC.ui"); }
  void ctor(const ViewOptions& options);
  void dtor();
  // The tile the track scrolls to after `claimedRun` rewards claimed in a run from the first (0: none).
  static int scrollTile(int claimedRun, int count);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void onShow() override;
  void _updateViewInfo(int type, const core::Value& record) override;
  // The page writes no activity description.
  void setActDes() override {}
  // 1 claimable, 2 go and recharge, 3 claimed.
  int tierState() const;
  void onGetBtnClick();
  void onClickItem(int index);
  bool flashing() const { return !flashReady_; }
  int drawnLevel() const { return drawnLv_; }

 private:
  void buildTrack();
  void updateDownAwards();
  void succeedEffect();
  core::Value scores_, charges_, getTab_;
  int64_t maxScore_ = 0, curLv_ = 1, getLv_ = 0, curScore_ = 0, chargeNum_ = 0;
  int drawnLv_ = 0;
  bool flashReady_ = true, built_ = false, scrollWanted_ = true;
  core::TimerId flashTimer_ = core::kNoTimer, scrollTimer_ = core::kNoTimer;
};

// The cumulative recharge ladder (targets and totals in cents, shown in yuan).
class ActTypeLJCZ : public BaseActView2 {
  CLIENT_CLASS(ActTypeLJCZ, BaseActView2, "qvgame.ActPages.view.ActTypeLJCZ")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeLJCZ.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void _updateViewInfo(int type, const core::Value& record) override;
  // Cents as whole yuan where they are whole (9800 -> "98", 50 -> "0.5").
  static std::string yuan(int64_t cents);
  int64_t total() const;

 private:
  void drawRow(int i, qv::Widget* w);
  int64_t rechargeNum_ = 0;
};

// The open-server spending ranking: four place tiers, the first three places' names, the
// player's own spending and place.
class ActTypeXFPM : public BaseActView2 {
  CLIENT_CLASS(ActTypeXFPM, BaseActView2, "qvgame.ActPages.view.ActTypeXFPM")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeXFPM.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void addAllGlobalEventHandler() override;
  void _updateViewInfo(int type, const core::Value& record) override;

 private:
  void drawNames(const core::Value& record);
  void drawOwnSpending();
};

// The treasure-hunt showcase: up to five featured prizes over a background, and
// the way to the treasure hunt.
class ActTypeTTXB : public BaseActView2 {
  CLIENT_CLASS(ActTypeTTXB, BaseActView2, "qvgame.ActPages.view.ActTypeTTXB")

 public:
  static constexpr int kPanels = 5;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeTTXB.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void _updateViewInfo(int type, const core::Value& record) override;
  // The panels' x offsets from the centre for a row of k panels of width w, 43 apart.
  static std::vector<float> rowOffsets(int k, float w);
  bool arranged() const { return arranged_; }

 private:
  void arrange(int n);
  bool arranged_ = false;
};

// The general ladder: progress values, claimed flags, texts and the two actions from the record.
class ActTypeMRCZ : public BaseActView2 {
  CLIENT_CLASS(ActTypeMRCZ, BaseActView2, "qvgame.ActPages.view.ActTypeMRCZ")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeMRCZ.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void _updateViewInfo(int type, const core::Value& record) override;
  // 1 claimable, 2 below target, 3 claimed; a claimed row stays claimed even when its value fell back.
  int stateOf(int row) const;
  void claim(int row);

 private:
  int64_t valueOf(const core::Value& row) const;
  void drawRow(int i, qv::Widget* w);
  core::Value record_;
};

// The recharge multiplier: a daily reward after a recharge that day (its
// multiplier the recharge days so far), a seven-day reward after seven.
class ActTypeCZDB : public BaseActView2 {
  CLIENT_CLASS(ActTypeCZDB, BaseActView2, "qvgame.ActPages.view.ActTypeCZDB")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeCZDB.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void _updateViewInfo(int type, const core::Value& record) override;
  // The multiplier shown: the recharge days, one more while today's reward waits for a recharge.
  static int64_t multiplier(int64_t rechargeDays, int64_t toState) { return rechargeDays + (toState == 1 ? 1 : 0); }
  void getBtnFunc(const qv::EventArgs& a);
  void superBtnFunc(const qv::EventArgs& a);

 private:
  int64_t toState_ = 1, superState_ = 1;
  bool drawn_ = false;
};

// The accumulated-recharge gifts: rows by the activity's recharge total in
// yuan; a row below its target leads to the recharge window, a reached one is
// claimed under the merge weeks' gift event once the bag has room.
class ActTypeLCDL : public BaseActView2 {
  CLIENT_CLASS(ActTypeLCDL, BaseActView2, "qvgame.ActPages.view.ActTypeLCDL")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeCZYL.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void _updateViewInfo(int type, const core::Value& record) override;
  // 0 below target, 1 claimable, 2 claimed.
  int stateOf(int row) const;
  void claim(int row);

 private:
  void drawRow(int i, qv::Widget* w);
  core::Value record_;
};

}  // namespace game
