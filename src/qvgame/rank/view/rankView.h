// The leaderboard window: one tab per normal ranking, the top three players
// on three cards, the places after them in a scrolling list and the main
// player's own place. Rows come from the leaderboard service, which pushes
// fresh pages while the window is open; a tap on a player opens the player
// menu.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Weak.h"
#include "qvgame/rank/model/RankModel.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

// The value column of a row of `rankType` (level formats, stages, rank names).
std::string rankValueText(int64_t rankType, int64_t level, int64_t value);
// The own-place label: the place, or "尚未入榜" outside 1..49.
std::string rankOwnPlaceText(int64_t order);

class rankView : public BaseBigView2 {
  CLIENT_CLASS(rankView, BaseBigView2, "qvgame.rank.view.rankView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  // Closing drops the normal rankings, so the next opening starts from fresh pages.
  void deactive() override;

  // Pushed by the leaderboard service while the window is open.
  void updataInfo(int64_t rankType);
  void updataMyRank(int64_t rankType, int64_t order);

  // A tap on tab `page` (from 1); the selected tab does nothing.
  void selectTab(int page);
  int curSelectPage() const { return curSelectPage_; }
  int64_t selectedType() const;
  // Rows shown: the top cards by place and the list rows (place 4 on).
  const std::map<int64_t, RankRow>& topRows() const { return top_; }
  const std::vector<std::optional<RankRow>>& listRows() const { return rows_; }
  // The player a card (1..3) or list row (from 0) stands for, 0 when none.
  int64_t cardPlayer(int place) const;
  void tapCard(int place);
  void tapRow(int index);

 private:
  void splitRows();
  void fillCards();
  void fillRow(qv::Widget* row, int index);
  void rebuildList();

  int curSelectPage_ = 0;
  std::map<int64_t, RankRow> top_;
  std::vector<std::optional<RankRow>> rows_;
  std::vector<engine::Weak<qv::Widget>> tabs_;
};

}  // namespace game
