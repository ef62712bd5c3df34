// The holiday draws and boards: the treasure wheel (11), the wishing pool (13)
// with its result and preview pop-ups, the dice hunt (14), the treasure-hunt
// link (15), the jigsaw (17) with its prize pop-up, the eggs (25), the
// shopping spree (26), the treasure-hunt ranking (28), the lucky number (29)
// with its record window and the candy hand-in (30).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "core/uiutil/EffectShows.h"
#include "qvgame/Festival/FestivalPopups.h"
#include "qvgame/Festival/view/FestivalViews.h"

namespace game {

#define FESTIVAL_PAGE_CLASS(Name, Skin)                                                       \
 public:                                                                                      \
  void active(const ViewArgs& args) override { BaseFestivalView::active(args); }              \
  void deactive() override { BaseFestivalView::deactive(); }                                  \
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", Skin); }

// Module 3: the prize wheel of 6 or 7 prizes; the server's prize arrives in
// the module data (key 101) and the arrow turns onto it.
class FestivalType03 : public BaseFestivalView {
  CLIENT_CLASS(FestivalType03, BaseFestivalView, "qvgame.Festival.view.FestivalType03")
  FESTIVAL_PAGE_CLASS(FestivalType03, "ui/FestivalType03.ui")
  void update_view(bool marks = true);
  void start();
  int64_t position() const { return position_; }
  bool spinning() const { return spinning_; }

 protected:
  void initData() override;
  void initView() override;
  void updateModule(const core::Value& record) override;
  qv::Widget* layout() const;
  int64_t prizes_ = 0, position_ = 0;
  bool spinning_ = false;
  core::TimerId markTimer_ = core::kNoTimer;
};

// Module 11: every step of recharge in the event earns a draw; the arrow
// spins to the slot the server picked; the server's latest draws beside it.
class FestivalType11 : public BaseFestivalView {
  CLIENT_CLASS(FestivalType11, BaseFestivalView, "qvgame.Festival.view.FestivalType11")
  FESTIVAL_PAGE_CLASS(FestivalType11, "ui/FestivalType11.ui")
  void addAllGlobalEventHandler() override;
  void onShow() override;
  void onHide() override;
  void update_view();
  void start_lottery();
  void startRotate(int64_t won);
  void updateRecord(const core::Value& entry);
  // The opening shows every stored record (the store keeps 50); a live record keeps the list at 15.
  static constexpr size_t kStoredRecords = 50, kLiveRecords = 15;
  void addRecordRow(const core::Value& entry, size_t cap);
  bool spinning() const { return spinning_; }
  int64_t currentSlot() const { return current_; }
  float arrowRotation() const;
  size_t recordRows() const;
  static std::string recordText(const core::Value& entry);

 protected:
  void initData() override;
  void initView() override;
  void updateModule(const core::Value& record) override;
  void advance(double dt);
  void resetArrow();
  core::Value wheel_;
  int64_t slots_ = 0, current_ = 1, prize_ = 0, prizeNum_ = 0;
  bool tiles_ = false, spinning_ = false;
  double startAngle_ = 0, totalAngle_ = 0, spinStart_ = 0;
  core::TimerId spinTimer_ = core::kNoTimer;
};

// Module 13: staged tasks earn wish points; one or ten wishes.
class FestivalType13 : public BaseFestivalView {
  CLIENT_CLASS(FestivalType13, BaseFestivalView, "qvgame.Festival.view.FestivalType13")
  FESTIVAL_PAGE_CLASS(FestivalType13, "ui/FestivalType13.ui")
  void update_view();
  void wish(int64_t j);
  void pressTask(int64_t t);
  std::vector<int64_t> taskOrder() const;

 protected:
  void initData() override;
  void initView() override;
  void updateModule(const core::Value& record) override;
};

// The wishes' result: the blessings won, and a wish of the same kind again.
class FestivalType13GetTip : public BaseView, public FestivalWishResult {
  CLIENT_CLASS(FestivalType13GetTip, BaseView, "qvgame.Festival.view.FestivalType13GetTip")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/FestivalType13GetTip.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override { BaseView::active(args); }
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void updateViewInfo(const std::vector<int64_t>& ids) override;
  void again();
  const std::vector<int64_t>& shown() const { return ids_; }
  // The wishes the result carried: the kind "again" wishes and prices (ids outside the pool
  // are not shown, yet were wished).
  int64_t wishes() const { return wishes_; }

 private:
  void refreshPoints();
  std::vector<int64_t> ids_;
  int64_t wishes_ = 0;
  std::vector<qv::Widget*> tiles_;
};

// A module's premium prizes (the spree's prize list).
class FestivalType13JP : public BaseView {
  CLIENT_CLASS(FestivalType13JP, BaseView, "qvgame.Festival.view.FestivalType13JP")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/FestivalType13JP.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override { BaseView::active(args); }
  void deactive() override {}
  void showInfo(int64_t module);
};

// Module 14: the dice hunt on a spiral of 30 cells.
class FestivalType14 : public BaseFestivalView, public FestivalDiceBoard {
  CLIENT_CLASS(FestivalType14, BaseFestivalView, "qvgame.Festival.view.FestivalType14")
  FESTIVAL_PAGE_CLASS(FestivalType14, "ui/FestivalType14.ui")
  void dtor();
  void onShow() override;
  void onHide() override;
  void clearTimer() override;
  void update_view();
  void onStartFunc();
  void showEffect(int64_t number) override;
  static constexpr double kDieDelay = 1.35, kFaceBound = 3.0;
  bool rolling() const { return rolling_; }
  bool moving() const { return moving_; }
  int64_t headPosition() const { return headPos_; }
  // The cells the head has stood on during the last walk.
  const std::vector<int64_t>& walked() const { return walked_; }

 protected:
  void initData() override;
  void initView() override;
  void updateModule(const core::Value& record) override;
  void buildBoard();
  qv::Widget* cell(int64_t position) const;
  void placeHead(int64_t position);
  std::pair<int64_t, int64_t> prizeOf(int64_t position) const;
  void markCollected(int64_t position);
  void startFunc(int64_t from, int64_t steps);
  void stopDie();
  core::Value boards_;
  int64_t lapShown_ = 1, lapDrawn_ = 0, cells_ = 0, headPos_ = 0, rollFrom_ = 0;
  bool rolling_ = false, moving_ = false, built_ = false;
  std::optional<core::EffectShows::EffectShow> die_;
  core::TimerId dieTimer_ = core::kNoTimer, preloadTimer_ = core::kNoTimer;
  std::vector<core::EffectShows::EffectPtr> faces_;  // the die's faces, loaded ahead
  std::vector<int64_t> walked_;
};

// Module 15: a picture, a looping effect and the way to the treasure hunt.
class FestivalType15 : public BaseFestivalView {
  CLIENT_CLASS(FestivalType15, BaseFestivalView, "qvgame.Festival.view.FestivalType15")
  FESTIVAL_PAGE_CLASS(FestivalType15, "ui/FestivalType15.ui")
  void addAllGlobalEventHandler() override {}
  void onbtnJumpClick();

 protected:
  void initData() override;
  void initView() override;
};

// Module 17: the jigsaw: pieces lit by chances, each lighting a prize.
class FestivalType17 : public BaseFestivalView {
  CLIENT_CLASS(FestivalType17, BaseFestivalView, "qvgame.Festival.view.FestivalType17")
  FESTIVAL_PAGE_CLASS(FestivalType17, "ui/FestivalType17.ui")
  void update_view();
  void light(int64_t i);

 protected:
  void initData() override;
  void initView() override;
  void updateModule(const core::Value& record) override;
  core::Value prizes_;
  std::vector<int64_t> lastPieces_;
  bool drawn_ = false;
};

class FestivalType17GetTip : public BaseView, public FestivalPrizeShow {
  CLIENT_CLASS(FestivalType17GetTip, BaseView, "qvgame.Festival.view.FestivalType17GetTip")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/FestivalType17GetTip.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override { BaseView::active(args); }
  void deactive() override {}
  void updateViewInfo(int64_t itemType, int64_t itemNum) override;
  int64_t shownItem() const { return item_; }
  int shows() const { return shows_; }

 private:
  int64_t item_ = 0;
  int shows_ = 0;
};

// Module 25: eggs on three floors, one hammer of the floor per egg.
class FestivalType25 : public BaseFestivalView {
  CLIENT_CLASS(FestivalType25, BaseFestivalView, "qvgame.Festival.view.FestivalType25")
  FESTIVAL_PAGE_CLASS(FestivalType25, "ui/FestivalType25.ui")
  void update_view();
  void smash(int64_t floor, int64_t egg);
  bool waiting() const { return waiting_; }

 protected:
  void initData() override;
  void initView() override;
  void updateModule(const core::Value& record) override;
  void drawFloor(qv::Widget* row, int64_t floor);
  int64_t floors() const;
  std::map<int64_t, qv::Widget*> rows_;
  std::map<int64_t, int64_t> seen_;
  bool waiting_ = false;
  core::TimerId tipTimer_ = core::kNoTimer, waitTimer_ = core::kNoTimer;
};

// Module 26: the shopping spree: a dealt set bought at once, or dealt again.
class FestivalType26 : public BaseFestivalView {
  CLIENT_CLASS(FestivalType26, BaseFestivalView, "qvgame.Festival.view.FestivalType26")

 public:
  // Every opening clears the tab's badge.
  void active(const ViewArgs& args) override;
  void deactive() override { BaseFestivalView::deactive(); }
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/FestivalType26.ui"); }
  void addAllGlobalEventHandler() override;
  void update_view();
  void refresh(bool confirmed = false);
  void buyAll();
  int64_t total() const { return total_; }
  int64_t refreshesLeft() const;

 protected:
  void initData() override;
  void initView() override;
  void updateModule(const core::Value& record) override;
  void setupCountdown();
  void tick();
  int64_t total_ = 0, endTime_ = 0;
  core::TimerId countdown_ = core::kNoTimer;
};

// Module 28: the treasure-hunt ranking and the participation prize.
class FestivalType28 : public BaseFestivalView {
  CLIENT_CLASS(FestivalType28, BaseFestivalView, "qvgame.Festival.view.FestivalType28")
  FESTIVAL_PAGE_CLASS(FestivalType28, "ui/festivalType28.ui")
  void addAllGlobalEventHandler() override;
  void update_view();
  void pressJoin();
  static std::string nameAt(int64_t rank);
  static int64_t myRank();

 protected:
  void initData() override;
  void initView() override;
  void updateModule(const core::Value& record) override;
  core::Value tierReward(int64_t tier) const;
};

// Module 29: the day's lucky numbers, their prizes and the day's draw.
class FestivalType29 : public BaseFestivalView {
  CLIENT_CLASS(FestivalType29, BaseFestivalView, "qvgame.Festival.view.FestivalType29")
  FESTIVAL_PAGE_CLASS(FestivalType29, "ui/festivalType29.ui")
  void addAllGlobalEventHandler() override;
  void update_view();
  void press(int64_t k);

 protected:
  void initData() override;
  void initView() override;
  void updateModule(const core::Value& record) override;
  core::Value rowsCfg_, stepCfg_;
};

class FestivalType29Record : public BaseView {
  CLIENT_CLASS(FestivalType29Record, BaseView, "qvgame.Festival.view.FestivalType29Record")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/FestivalType29Record.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override {}
};

// Module 30: candies handed in one at a time; the score box.
class FestivalType30 : public BaseFestivalView {
  CLIENT_CLASS(FestivalType30, BaseFestivalView, "qvgame.Festival.view.FestivalType30")
  FESTIVAL_PAGE_CLASS(FestivalType30, "ui/festivalType30.ui")
  void addAllGlobalEventHandler() override;
  void update_view();
  void handIn();
  void pressBox();
  int64_t selectedCandy() const;

 protected:
  void initData() override;
  void initView() override;
  void updateModule(const core::Value& record) override;
  void rebuildCandies();
  std::vector<int64_t> candies_;
  std::vector<int64_t> counts_;
  size_t selected_ = 0;
};

}  // namespace game
