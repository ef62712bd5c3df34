// The achievement window: a tab window of two pages, the achievements by
// chapter with their progress, rewards and claim buttons, and the medal with
// its stars, attributes, cost, tiers and upgrade. The pages read the
// controller's model and are refreshed by it while open.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "qvgame/achieve/achieveController.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class achieveBaseView : public BaseBigView3 {
  CLIENT_CLASS(achieveBaseView, BaseBigView3, "qvgame.achieve.view.achieveBaseView")
 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseBigView3::deactive(); }
  void onChangePage(int index, BaseView* page) override {
    (void)index;
    (void)page;
  }
};

class achieveView : public BaseView, public AchievePageApi {
  CLIENT_CLASS(achieveView, BaseView, "qvgame.achieve.view.achieveView")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/achieveView.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override;
  void update_achieve_score() override;
  void selectPage(std::optional<int64_t> chapter) override;
  void onClickPageIndex(int64_t chapter) { selectPage(chapter); }
  int64_t currentChapter() const { return chapter_; }
  // The description line shown for an entry: the text and its progress.
  static std::string progressLine(const AchieveEntry& e, int64_t done);

 private:
  void buildChapters();
  void markFinished();
  void fillItems();
  void fillItem(qv::Widget* item, const AchieveEntry& e);
  int64_t chapter_ = 1;
  std::map<int64_t, qv::Widget*> chapterBtns_;
};

class medalView : public BaseView, public MedalPageApi {
  CLIENT_CLASS(medalView, BaseView, "qvgame.achieve.view.medalView")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/medalView.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override;
  void update_base_view(const std::string& mode) override;
  void onUpgrade();
  void holdStart();
  void holdStop();
  int64_t shownLevel() const { return lastLevel_; }
  int64_t selectedTier() const { return selectedTier_; }
  // Lit stars of a medal level: level mod 10, ten when that is 0 above level 0.
  static int64_t litStars(int64_t level);

 private:
  void leftPanel(int64_t level, const std::string& mode);
  void fillTiers();
  void drawMoney();
  int64_t lastLevel_ = -1;
  int64_t cap_ = 0;
  int64_t reached_ = 0;
  int64_t selectedTier_ = 0;
  core::TimerId hold_ = core::kNoTimer;
  bool repeated_ = false;  // the press already repeated: its release upgrades no more
};

}  // namespace game
