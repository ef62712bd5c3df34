// The recharge ranking: the first place in its own panel, the later places in
// a list, each with its name (or "虚位以待"), its rewards and condition; the
// player's recharge and place; a way to the recharge window; and the player's
// own figure wearing the weapon and clothes of the first prize.
#pragma once

#include <string>

#include "core/base/Value.h"
#include "qvgame/rank/model/RankModel.h"
#include "qvgame/viewBase/BaseActView.h"

namespace game {

class ActTypeCZPM : public BaseActView2 {
  CLIENT_CLASS(ActTypeCZPM, BaseActView2, "qvgame.ActPages.view.ActTypeCZPM")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeCZPM.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override { BaseActView2::active(args); }
  void deactive() override { BaseActView2::deactive(); }
  void addAllGlobalEventHandler() override;
  void _updateViewInfo(int type, const core::Value& record) override;
  int64_t rankType() const { return rankType_; }

  // The name shown at a place: its entry's (escaped), "虚位以待" without one; place 4 shows none.
  static std::string nameAt(const RankList* list, int64_t place);
  // The player's place in the list (0: not in it).
  static int64_t orderOf(const RankList* list, int64_t playerId);
  // Cents as yuan: whole yuan without decimals, else two of them.
  static std::string yuanText(int64_t cents);

 private:
  void drawEntry(qv::Widget* w, int64_t place);
  void drawList();
  void drawFigure();
  const RankList* board() const;
  int64_t rankType_ = 0;
  float wingBaseY_ = 0, weaponBaseX_ = 0, weaponBaseY_ = 0;
};

}  // namespace game
