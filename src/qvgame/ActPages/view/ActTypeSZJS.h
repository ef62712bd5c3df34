// The god-equipment sacrifice: sacrificial items from the bag are submitted
// a limited number of times a day; each submission gives an item (the page
// previews which ones the selected item can give) and sacrifice points;
// points at the threshold pay a mystery gift once a day.
#pragma once

#include <vector>

#include "qvgame/viewBase/BaseActView.h"

namespace game {

class ActTypeSZJS : public BaseActView2 {
  CLIENT_CLASS(ActTypeSZJS, BaseActView2, "qvgame.ActPages.view.ActTypeSZJS")

 public:
  static constexpr int kEntries = 5, kPreview = 8;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeSZJS.ui"); }
  void ctor(const ViewOptions& options) { (void)options; }
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void addAllGlobalEventHandler() override;
  void _updateViewInfo(int type, const core::Value& record) override;
  // The page shows no frame time; its own label carries the countdown.
  void set_activity_time(const std::string& richText);
  void cutDownTime() override;
  // The first held entry (1 when none is held).
  static int selectionOf(const std::vector<int64_t>& held);
  // The preview list's left edge for n items (centred).
  static double previewLeft(int n) { return 405 - 64.0 * n; }
  void req_submit();
  void req_get_award(const qv::EventArgs& args) override;
  int selected() const { return selected_; }
  int64_t selectedType() const;
  int previewCount() const { return preview_; }

 private:
  void rebuild();
  bool claimedToday() const;
  int64_t points() const { return record_.get("haveNum").asInt(0); }
  int64_t needed() const;
  int64_t limit() const;
  core::Value record_, sacrifice_;
  std::vector<int64_t> types_, held_;
  int selected_ = 1, preview_ = 0;
  bool filled_ = false;
};

}  // namespace game
