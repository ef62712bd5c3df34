// The growth guide's window: the goal pages on the left, the chosen page's
// ways on the right; a way's button follows its jump link and closes the
// window (also when the link has no row).
#pragma once

#include <cstdint>
#include <map>

#include "core/base/Value.h"
#include "qvgame/NoviceGuide/NoviceController.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class chengzhangbaodian : public BaseBigView2, public GuidedWindow {
  CLIENT_CLASS(chengzhangbaodian, BaseBigView2, "qvgame.chengzhangbd.view.chengzhangbaodian")
 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseBigView2::deactive(); }
  void choosePage(int64_t page);
  void jump(size_t way);
  int64_t currentPage() const { return page_; }
  size_t wayCount() const { return ways_.isTable() ? ways_.size() : 0; }
  int rebuilds() const { return rebuilds_; }
  // The window's own guide turns the goal pages: "choosePage<n>".
  void guideCall(const std::string& func) override;

 private:
  void fillWays();
  int64_t page_ = 0;
  core::Value ways_;
  std::map<int64_t, qv::Widget*> pageItems_;
  int rebuilds_ = 0;
};

}  // namespace game
