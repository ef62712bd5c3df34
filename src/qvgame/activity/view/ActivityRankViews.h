// The rank windows of a timed activity: the live list while it runs
// (mainActivityRank, every ranked player) and the end-of-activity ranking
// (fubenRankView: the first ten places, a place without a value hidden in its
// slot, six for the holy-spirit
// war, the own place and the tiles of the
// own place's reward). Both read the leaderboard service and redraw when it
// reports a change of their ranking.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/uiutil/Common.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/rank/model/RankModel.h"

namespace game {

class mainActivityRank : public BaseView {
  CLIENT_CLASS(mainActivityRank, BaseView, "qvgame.activity.view.mainActivityRank")

 public:
  static constexpr int kRows = 10;
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }
  void refresh();

  int64_t rankType() const { return rankType_; }
  // The rows drawn, best first.
  const std::vector<RankRow>& shown() const { return shown_; }
  // The own place drawn (0: not ranked).
  int64_t ownPlace() const { return ownPlace_; }

  // The rows a list shows: places in order, at most `limit`, without value-0
  // rows when `hideZero`.
  static std::vector<RankRow> rowsOf(const RankList* list, size_t limit, bool hideZero);

 protected:
  virtual bool hideZero() const { return false; }
  // How many places the list draws at most.
  virtual size_t rowLimit() const { return kRows; }
  virtual void drawExtra() {}
  int64_t rankType_ = 0;
  std::vector<RankRow> shown_;
  int64_t ownPlace_ = 0;
};

class fubenRankView : public mainActivityRank {
  CLIENT_CLASS(fubenRankView, mainActivityRank, "qvgame.activity.view.fubenRankView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override { mainActivityRank::deactive(); }
  // The reward of a place in a ranking: its row of the reward table, else
  // the row of place 0; at most two entries.
  static std::vector<core::Award> rewardsOf(int64_t rankType, int64_t place);
  static std::vector<std::string> rewardTexts(int64_t rankType, int64_t place);
  // The awards the own place's tiles show.
  const std::vector<core::Award>& rewards() const { return rewards_; }
  // The places the final ranking of a rank type shows: six for the
  // holy-spirit war, ten for every other.
  static size_t placesShown(int64_t rankType);

 protected:
  // Places without a score are drawn hidden in their slots, not left out.
  bool hideZero() const override { return false; }
  size_t rowLimit() const override { return placesShown(rankType_); }
  void drawExtra() override;

 private:
  void onRewardTap(size_t k);
  std::vector<core::Award> rewards_;
};

}  // namespace game
