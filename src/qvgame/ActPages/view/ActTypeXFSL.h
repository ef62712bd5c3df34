// The merge spending ranking: players ranked by the ingots spent since the
// merge, a reward per place tier (tier 4 covers places 4 and 5); the first
// tier in a panel of its own, the next tiers in a list, the holders' names,
// the player's own spending and place. The ranking is the server's record,
// asked for when the page is built.
#pragma once

#include "qvgame/viewBase/BaseActView.h"

namespace game {

class ActTypeXFSL : public BaseActView2 {
  CLIENT_CLASS(ActTypeXFSL, BaseActView2, "qvgame.ActPages.view.ActTypeXFSL")

 public:
  static constexpr int kListRows = 3;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeXFSL.ui"); }
  void ctor(const ViewOptions& options) { (void)options; }
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void addAllGlobalEventHandler() override;
  void _updateViewInfo(int type, const core::Value& record) override;
  // The holder of a place: its name (which may be empty), "虚位以待" when nobody holds it.
  static std::string holderOf(const core::Value& rank, int64_t place);
  // The player's own place, or "尚未入榜".
  static std::string ownPlace(const core::Value& rank, int64_t roleId);

 private:
  void drawTier(qv::Widget* row, int tier);
  core::Value rank_;
  int64_t spent_ = 0;
};

}  // namespace game
