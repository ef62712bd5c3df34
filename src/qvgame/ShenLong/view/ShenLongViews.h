// The dragon hill's windows: the window with its one side tab, the tab window
// of the hill (also the hub's dragon tab) with the hill, its treasure and
// three boss lists, and the two pages of the hill itself. The hill page shows
// the four bosses and the final boss with their states and spawn countdowns;
// the treasure page the chest prizes and the chest countdown. Both challenge
// buttons send the player onto the hill.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "qvgame/boss/view/bossBasePage.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class ShenLongBaseView : public BaseBigView {
  CLIENT_CLASS(ShenLongBaseView, BaseBigView, "qvgame.ShenLong.view.ShenLongBaseView")
 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseBigView::deactive(); }
};

class SLSZBaseView : public bossBasePage {
  CLIENT_CLASS(SLSZBaseView, bossBasePage, "qvgame.ShenLong.view.SLSZBaseView")
 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& o) { bossBasePage::ctor(o); }
  void active(const ViewArgs& args) override;
  void deactive() override { bossBasePage::deactive(); }
  void doExt(int index) { selectPage(index); }
  // The official-rank lists past the merge threshold: one of the two by
  // whether cross-server play runs.
  static bool openKuaFu(int64_t merges, int64_t mergeDay, bool crossRunning);
  static bool notOpenInKuaFu(int64_t merges, int64_t mergeDay, bool crossRunning);
};

// What both pages share: the award slots, the second timer and the way in.
class ShenLongPage : public BaseView, public TabPageContract {
  CLIENT_CLASS(ShenLongPage, BaseView, "qvgame.ShenLong.view.ShenLongPage")
 public:
  static constexpr int kAwards = 8;
  void ctor(const ViewOptions& o) { (void)o; }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void changPageIndex(const PageRow& row) override { (void)row; }
  // Sends the player onto the hill and closes the windows it was chosen in.
  static void onClickTiaoZhan();

 protected:
  virtual void initView() {}
  virtual void updateTime() {}
  void showAwards(const core::Value& awards);
  core::TimerId timer_ = core::kNoTimer;
};

class SLSZView : public ShenLongPage {
  CLIENT_CLASS(SLSZView, ShenLongPage, "qvgame.ShenLong.view.SLSZView")
 public:
  static constexpr int kBosses = 4;
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& o) { ShenLongPage::ctor(o); }
  void active(const ViewArgs& args) override { ShenLongPage::active(args); }
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void updateBossInfo();
  const std::map<int, int64_t>& frushTime() const { return frushTime_; }

 protected:
  void initView() override;
  void updateTime() override;

 private:
  std::map<int, int64_t> frushTime_;
};

class SLBZView : public ShenLongPage {
  CLIENT_CLASS(SLBZView, ShenLongPage, "qvgame.ShenLong.view.SLBZView")
 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& o) { ShenLongPage::ctor(o); }
  void active(const ViewArgs& args) override { ShenLongPage::active(args); }
  void deactive() override {}
  // The chest line of a refresh stamp (0 or less: refreshed).
  static std::string chestLine(int64_t refresh, int64_t now);

 protected:
  void initView() override;
  void updateTime() override;
};

// The picture of a monster's head: by its head number (102 when it has
// none), or the picture its row names.
std::string bossHeadPicture(const core::Value& monster);

}  // namespace game
