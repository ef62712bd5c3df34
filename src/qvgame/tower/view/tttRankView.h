// The tower's ranking: the top places with their names and the floors they
// cleared, and the player's own line; vacant places read "虚位以待". It shows what the leaderboard service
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
  static constexpr int kMedals = 3;  // places drawn with a medal picture, not a number
  static constexpr const char* kVacant = "虚位以待";
  // A ranking row's line: "<place>. <name>  <floor text>" (no number for the
  // medal places), "虚位以待" for both when nobody holds the place.
  static std::string rowText(int place, const std::optional<RankRow>& row);
  // The player's own line from his ranking record: its name and the floor;
  // without a record, no name and floor 0.
  static std::string ownText(const std::optional<RankRow>& own);

  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseMiniView::deactive(); }
  void redraw();
};

}  // namespace game
