// Zone 2: the player's attribute gains, one line per captioned attribute
// (a letter the value label's font draws as the caption, then the rise),
// at most five lines stacked 33 apart, started one per 0.1 s; each holds
// still for 10 s and fades out over 1 s. Only the player's own attack kind
// is shown, and a minimum and maximum that rise together make one range.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "qvgame/HudTips/view/HudTipsBaseView.h"

namespace game {

class HudAttrChangeTips : public HudTipsBaseView {
  CLIENT_CLASS(HudAttrChangeTips, HudTipsBaseView, "qvgame.HudTips.view.HudAttrChangeTips")

 public:
  static constexpr const char* kUIName = "HudAttrChangeTips";
  static constexpr size_t kLines = 5;
  static constexpr double kLineInterval = 0.1;

  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override { HudTipsBaseView::active(args); }
  void deactive() override { HudTipsBaseView::deactive(); }
  void ctor(const ViewOptions& options);
  void dtor();

  void playerAttrChange(const std::map<std::string, double>& changeTab);
  // The texts of a batch (letter and value), before the first five are taken.
  static std::vector<std::string> lineTexts(const std::map<std::string, double>& changeTab, int job);
  const std::vector<qv::Widget*>& lines() const { return lines_; }
  bool starting() const { return startTimer_ != core::kNoTimer; }

 private:
  std::vector<qv::Widget*> lines_;
  std::vector<std::string> texts_;
  size_t next_ = 0;
  core::TimerId startTimer_ = core::kNoTimer;
};

}  // namespace game
