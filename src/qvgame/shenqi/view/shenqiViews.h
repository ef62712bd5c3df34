// The artifact window: the upgrade page (the list of artifacts, the level
// and step tracks with their attributes, cost, skill and power, and the
// upgrade) and the treasure-draw page (the ring of twenty slots, one and ten
// draws, the milestone prizes, the finders' records).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "core/managers/TimerManager.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/shenqi/shenqiController.h"
#include "qvgame/shenqi/shenqiRules.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class ShenqiBaseView : public BaseBigView {
  CLIENT_CLASS(ShenqiBaseView, BaseBigView, "qvgame.shenqi.view.ShenqiBaseView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseBigView::deactive(); }
};

class shenqiView : public BaseView, public ShenqiPageApi {
  CLIENT_CLASS(shenqiView, BaseView, "qvgame.shenqi.view.shenqiView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void close() override;
  void addAllGlobalEventHandler() override;
  void updataInfo(bool flag) override;
  void changePage(int64_t type);
  void selectedPageType(int64_t track);
  void onUpLevel();
  int64_t selected() const { return selected_; }
  int64_t track() const { return track_; }
  const std::string& shortage() const { return shortage_; }
  int64_t watched() const { return watched_; }
  int64_t shownPower() const { return power_; }

 private:
  void drawRows();
  void drawLevelPanel();
  void drawStepPanel();
  void drawCost(const core::Value& rows, int64_t current);
  void drawSkill();
  void drawStepIcons(int64_t type);
  int64_t selected_ = 1, track_ = 1, listed_ = 5, watched_ = 0, power_ = 0;
  std::string shortage_;
};

class shenqiBZview : public BaseView {
  CLIENT_CLASS(shenqiBZview, BaseView, "qvgame.shenqi.view.shenqiBZview")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void dtor();
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void close() override;
  void addAllGlobalEventHandler() override;
  void onOne();
  void onMore();
  void onClaim();
  // What the page announced, in order: the item types of the slots the server's results named.
  const std::vector<int64_t>& announced() const { return announced_; }
  const shenqiRules::DrawCollector& collector() const { return collector_; }
  int64_t position() const { return position_; }
  std::vector<std::string> recordTexts() const;

 private:
  void buildRing();
  void drawPrizes();
  void updateCount();
  void updateGetState(int64_t claimed);
  void updateKeys();
  void lock(int64_t awaited);
  void unlock();
  void play(const std::vector<int64_t>& slots);
  void walkStep();
  void announce(int64_t slot);
  void drawRecords();
  core::Value slots_, award_;
  shenqiRules::DrawCollector collector_;
  std::vector<int64_t> announced_;
  std::vector<double> pauses_;
  size_t walked_ = 0;
  int64_t position_ = 1, target_ = 1, count_ = 0;
  core::TimerId unlockTimer_ = core::kNoTimer, walkTimer_ = core::kNoTimer, recordTimer_ = core::kNoTimer;
  core::TimerId flightTimer_ = core::kNoTimer;
  std::vector<int64_t> flying_;
};

}  // namespace game
