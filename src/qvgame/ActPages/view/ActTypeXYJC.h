// The lucky jar of the third merge: recharges earn draws; each draw runs a
// selector around a ring of prizes onto the prize the server drew. While
// the lucky points are at the threshold the draw runs on the inner ring of
// 8 instead of the outer ring of 20. Two record tabs list the player's own
// results and everyone's, newest on top.
//
// The run takes the ring the server drew on (`is_inner` of the result), not
// the ring the page happened to show, and a result outside its ring is
// refused, not shown. The record lists are the family's: each fill brings
// them, and an own result's line appears once its run has ended.
#pragma once

#include "qvgame/viewBase/BaseActView.h"

namespace game {

class ActTypeXYJC : public BaseActView2 {
  CLIENT_CLASS(ActTypeXYJC, BaseActView2, "qvgame.ActPages.view.ActTypeXYJC")

 public:
  static constexpr int kOuter = 20, kInner = 8, kLines = 20;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeXYJC.ui"); }
  void ctor(const ViewOptions& options) { (void)options; }
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void addAllGlobalEventHandler() override;
  void _updateViewInfo(int type, const core::Value& record) override;
  void cutDownTime() override;
  // A record line: an own result {result, is_inner} named from its ring's rows, or everyone's record.
  static std::string ownLine(const core::Value& rows, const core::Value& result);
  static std::string serverLine(const core::Value& record);
  void onStart();
  void onResult(const core::Value& result);
  void showTab(int tab);
  // 1 the outer ring, 2 the inner.
  int ring() const { return ring_; }
  int position() const { return pos_; }
  bool rolling() const { return rolling_; }
  int shownTab() const { return tab_; }
  // The lines shown, top first.
  std::vector<std::string> lines() const;

 private:
  void refresh();
  void chooseRing(bool forced);
  void fillRecords();
  void moveSelector(int ring, int slot);
  core::Value record_, mine_, all_;
  int ring_ = 1, pos_ = 1, tab_ = 1;
  int64_t lucky_ = -1, need_ = 0;
  bool rolling_ = false, running_ = false, tabsDrawn_ = false, firstDraw_ = true, firstFill_ = true, effectReady_ = true;
};

}  // namespace game
