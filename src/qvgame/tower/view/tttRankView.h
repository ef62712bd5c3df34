// The tower's ranking: the top places with their names and the floors they
// cleared, and the player's own line. It shows what the leaderboard service
// holds and redraws when that ranking changes; it asks nothing itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "qvgame/rank/model/RankModel.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class tttRankView : public BaseMiniView {
  CLIENT_CLASS(tttRankView, BaseMiniView, "qvgame.tower.view.tttRankView")

 public:
  static constexpr int kRows = 10;
  // A ranking row's line: "<place>. <name>  <floor text>".
  static std::string rowText(const RankRow& row);
  // The player's own line: the name and the floor, "未上榜" without a place.
  static std::string ownText(const std::string& name, const std::optional<RankRow>& own);

  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseMiniView::deactive(); }
  void redraw();
};

}  // namespace game
