// The entry window of a function NPC's activity: the activity's title, its
// prizes, what it is and the button that takes the NPC's first offer (its
// dialogue event). The level the activity asks is checked first; so is an
// escort under way. A tap on a prize shows what it is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qvgame/mvc/BaseView.h"

namespace game {

class FuBenEnterView : public BaseView {
  CLIENT_CLASS(FuBenEnterView, BaseView, "qvgame.fuben.view.FuBenEnterView")

 public:
  static constexpr int kTiles = 4;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }

  // Shows the activity of an NPC (its row of the NPC activity table).
  void update(int64_t npcId);
  int64_t npcId() const { return npcId_; }
  const std::vector<int64_t>& prizes() const { return prizes_; }
  // Why the enter press would be refused (empty when it would go ahead).
  std::string refusal() const;

 private:
  void onEnterPress(const qv::EventArgs&);
  void onClose(const qv::EventArgs&) { close(); }
  void onTile(int tile);
  int64_t npcId_ = 0, level_ = 0;
  std::vector<int64_t> prizes_;
};

}  // namespace game
