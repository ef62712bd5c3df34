// The returning players' pages: the recall code (18), the return welfare
// (19), the login gifts and the super rebate (20, 21), the double dailies
// and red packets (22, 23) and the recaller's list of recalls (24).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qvgame/Festival/view/FestivalDrawViews.h"

namespace game {

// Module 18: every player's own code to pass on; a returning player types
// someone's code once for the return gift.
class FestivalType18 : public BaseFestivalView {
  CLIENT_CLASS(FestivalType18, BaseFestivalView, "qvgame.Festival.view.FestivalType18")
  FESTIVAL_PAGE_CLASS(FestivalType18, "ui/FestivalType18.ui")
  static constexpr const char* kPromptReturning = "填写邀请码领取回归奖励";
  static constexpr const char* kPromptOther = "您不符合回归条件";
  static constexpr int kMaxCode = 20;
  void update_view();
  void onGetCode();
  void onGetAward();
  void checkInput();
  void default_input();
  std::string code() const;

 protected:
  void initData() override;
  void initView() override;
  void updateModule(const core::Value& record) override;
};

// Module 19: the one return gift.
class FestivalType19 : public BaseFestivalView {
  CLIENT_CLASS(FestivalType19, BaseFestivalView, "qvgame.Festival.view.FestivalType19")
  FESTIVAL_PAGE_CLASS(FestivalType19, "ui/FestivalType19.ui")
  void update_view();

 protected:
  void initData() override;
  void initView() override;
  void updateModule(const core::Value& record) override;
  float listX_ = 0;
};

// Modules 20 and 21: rows unlocked by the login days or the recharge since
// the return, claimed bit i + 1 of key 1.
class FestivalReturnRows : public BaseFestivalView {
  CLIENT_CLASS(FestivalReturnRows, BaseFestivalView, "qvgame.Festival.view.FestivalReturnRows")

 public:
  void update_view();
  void press(int64_t r);
  std::vector<int64_t> displayOrder() const;

 protected:
  void setUp(int64_t module);
  void initView() override;
  void updateModule(const core::Value& record) override;
  int64_t value() const;
  int64_t threshold(int64_t r) const;
  bool claimed(int64_t r) const;
};

class FestivalType20 : public FestivalReturnRows {
  CLIENT_CLASS(FestivalType20, FestivalReturnRows, "qvgame.Festival.view.FestivalType20")

 public:
  void active(const ViewArgs& args) override { FestivalReturnRows::active(args); }
  void deactive() override { FestivalReturnRows::deactive(); }
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/FestivalType20.ui"); }

 protected:
  void initData() override { setUp(20); }
};

class FestivalType21 : public FestivalReturnRows {
  CLIENT_CLASS(FestivalType21, FestivalReturnRows, "qvgame.Festival.view.FestivalType21")

 public:
  void active(const ViewArgs& args) override { FestivalReturnRows::active(args); }
  void deactive() override { FestivalReturnRows::deactive(); }
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/FestivalType21.ui"); }

 protected:
  void initData() override { setUp(21); }
};

// Module 22: the dailies whose rewards are doubled, each with its way there.
class FestivalType22 : public BaseFestivalView {
  CLIENT_CLASS(FestivalType22, BaseFestivalView, "qvgame.Festival.view.FestivalType22")
  FESTIVAL_PAGE_CLASS(FestivalType22, "ui/FestivalType22.ui")

 protected:
  void initData() override;
  void initView() override;
};

// Module 23: the doubled red packets and the way to them.
class FestivalType23 : public BaseFestivalView {
  CLIENT_CLASS(FestivalType23, BaseFestivalView, "qvgame.Festival.view.FestivalType23")
  FESTIVAL_PAGE_CLASS(FestivalType23, "ui/FestivalType23.ui")

 protected:
  void initData() override;
  void initView() override;
};

// Module 24: the players this player recalled and the tiers they earn.
class FestivalType24 : public BaseFestivalView {
  CLIENT_CLASS(FestivalType24, BaseFestivalView, "qvgame.Festival.view.FestivalType24")
  FESTIVAL_PAGE_CLASS(FestivalType24, "ui/FestivalType24.ui")
  void addAllGlobalEventHandler() override;
  void header();
  void update_view();
  void press(int64_t r);
  // The tier a row shows: its first unclaimed one (the last when all are claimed).
  int64_t currentTier(int64_t r) const;

 protected:
  void initData() override;
  void initView() override;
  void updateModule(const core::Value& record) override;
  int64_t values_[3] = {0, 0, 0};
};

}  // namespace game
