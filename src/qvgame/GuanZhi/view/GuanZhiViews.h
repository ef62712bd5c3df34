// The official-rank window and its pages: the main page (level, grade pips,
// attributes, the next level's cost, the seal to claim, the tasks), the
// ranking page (the first three places and the own bonus), the honorific
// page (the ten suit stages and the title raise); and the pop-ups of a new
// stage, a new honorific title and a better official piece.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "qvgame/GuanZhi/GuanZhiController.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class GuanZhiBaseView : public BaseBigView {
  CLIENT_CLASS(GuanZhiBaseView, BaseBigView, "qvgame.GuanZhi.view.GuanZhiBaseView")

 public:
  static constexpr int kMainBadge = 60, kTitleBadge = 64, kTitleFeature = 902;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseBigView::deactive(); }
  std::optional<bool> showPageBtn(int index) override;
  // Selects a page and marks its tab.
  void changePage(int index) { selectPage(index); }
};

class GuanZhiView : public BaseView, public GuanZhiMainPage {
  CLIENT_CLASS(GuanZhiView, BaseView, "qvgame.GuanZhi.view.GuanZhiView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void close() override;
  void updateViewInfo() override;
  void updateTaskShow() override;
  void onLevelUp();
  void onClaimSeal();
  void onTask(int64_t type, bool met);
  // Whether the next redraw of the pips plays the one-shot effect.
  bool levelUpPending() const { return levelUpFlag_; }

 private:
  void drawCost(const core::Value& row, bool atMax);
  void drawPips();
  void drawSeal();
  void drawStrip(int64_t stage);
  void drawFigure();
  static constexpr int kHelpText = 47;   // the page's help in the language table
  static constexpr int kFeatWays = 101;  // where feat comes from, in the jump lists
  static constexpr int kStripItems = 7;  // the stage names the strip holds
  bool levelUpFlag_ = false;
};

class GuanZhiRankView : public BaseView, public GuanZhiRankPage {
  CLIENT_CLASS(GuanZhiRankView, BaseView, "qvgame.GuanZhi.view.GuanZhiRankView")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/GuanZhiRankView.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void close() override;
  void addAllGlobalEventHandler() override;
  void updateRankView();
  void updateEquipView(const InspectEquipment& e) override;
  // The players queried for the three places, in place order (0: none).
  const std::vector<int64_t>& queried() const { return queried_; }

 private:
  static constexpr int kRuleText = 49;  // the ranking's rules in the language table
  static constexpr const char* kRankLink = "@use,3,1408,1";
  std::vector<int64_t> queried_ = {0, 0, 0};
  // The player record answering each place's query (place 1 to 3), kept while the page is open.
  std::map<int64_t, core::Value> holders_;
};

class GuanZhiEquipView : public BaseView, public GuanZhiTitlePage {
  CLIENT_CLASS(GuanZhiEquipView, BaseView, "qvgame.GuanZhi.view.GuanZhiEquipView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void close() override;
  void addAllGlobalEventHandler() override;
  void refresh();
  void showStage(int64_t stage);
  // The attributes and power of everything worn of the official line.
  void drawTotal();
  // The ten stages, each of them showing its stage when touched.
  void drawStageList();
  void updateReq() override;
  void onRaise();
  int64_t shownStage() const { return showPage_; }
  int64_t activeCount() const { return active_; }
  // The swipe area's touch began and moved, at the finger's x.
  void swipeBegan(float x);
  void swipeMoved(float x);

 private:
  static constexpr int kHelpText = 234;     // the page's help in the language table
  static constexpr int kEquipWays = 10121;  // where official equipment comes from, in the jump lists
  int64_t showPage_ = 1, lastLevel_ = 0, active_ = 0;
  bool swipeArmed_ = false;
  float swipeX_ = 0;
};

// The notice of an official task grade reached: its condition and award;
// it closes itself after six seconds, and a touch opens the official window.
class GuanZhiAchieve : public BaseView {
  CLIENT_CLASS(GuanZhiAchieve, BaseView, "qvgame.GuanZhi.view.GuanZhiAchieve")

 public:
  static constexpr double kShownSeconds = 6.0;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void close() override;
  // Shows a grade row of the official tasks as reached.
  void updateInfo(const core::Value& grade);

 private:
  core::Value descs_;
  int64_t timer_ = 0;
};

// A new official stage.
class GuanZhiUpShowView : public BaseView {
  CLIENT_CLASS(GuanZhiUpShowView, BaseView, "qvgame.GuanZhi.view.GuanZhiUpShowView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
};

// The official stages one under another: each stage's picture and the rank
// name of its first level.
class GuanZhiYLView : public BaseView {
  CLIENT_CLASS(GuanZhiYLView, BaseView, "qvgame.GuanZhi.view.GuanZhiYLView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
};

// A new honorific title and the attributes it adds.
class GuanZhiZHNew : public BaseView {
  CLIENT_CLASS(GuanZhiZHNew, BaseView, "qvgame.GuanZhi.view.GuanZhiZHNew")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override { BaseView::active(args); }
  void deactive() override {}
  void updateInfo(const core::Value& record);
};

// The offer to put on a better official piece.
class GuanZhiGetNew : public BaseView {
  CLIENT_CLASS(GuanZhiGetNew, BaseView, "qvgame.GuanZhi.view.GuanZhiGetNew")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override { BaseView::active(args); }
  void deactive() override {}
  void updateViewInfo(const core::Value& item);
  void onPutOn();
  // The premium lines the layout made room for.
  int64_t premiumLines() const { return lines_; }

 private:
  void layoutPremium(int64_t lines);
  core::Value item_;
  int64_t lines_ = 1;
};

}  // namespace game
