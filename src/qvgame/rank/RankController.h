// The leaderboard service: the only writer of the rankings the client keeps.
// Each ranking message is handled by the member of the same name; windows,
// activity pages and the scene read rows through the getters and listen to
// RankChangge (an activity ranking changed), MyRankChangge (an own row of an
// activity ranking arrived) and RankDataChange2 (a normal or cross-server
// ranking changed). It also keeps the rank marks over players' heads, the
// official top three (asked every few seconds), and opens the leaderboard.
#pragma once

#include <cstdint>
#include <optional>

#include "core/managers/TimerManager.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/mvc/Hooks.h"
#include "qvgame/chengwei/model/chengweiModel.h"
#include "qvgame/rank/model/RankModel.h"

namespace core {
struct NetMessage;
}

namespace game {

class RankController : public BaseController {
  CLIENT_CLASS(RankController, BaseController, "qvgame.rank.RankController")

 public:
  // The published controller, or nullptr before it is made.
  static RankController* instance();
  // Another player's office level, as the office feature keeps it (set in its hook block).
  static HookSlot<int64_t(int64_t playerId)>& officeLevelOf();
  // The titles' notice of ranking titles gained and lost: the corner tip
  // naming them (once the leaderboard's feature is open, after the first map
  // entry, not on the maps that keep it away), and the fuller popup.
  static void showGetAndLostTips(const std::vector<TitleChange>& changes);
  static void showMoreGetAndLost(const TitleChangeTable& table);
  // The leaderboard window's opening: the ranking-title changes still pending
  // with the titles, when they hold the window's series.
  static void dealGetAndLost();
  // One gained title by its picture and attribute id (the job advancement's).
  static void showGetAndLost(const TitleChange& change, const std::string& path, int64_t attrId);

  void ctor(int);
  void dtor() override;
  void addAllGlobalEventHandler() override;

  // --- server messages ---
  void rank_info(const core::NetMessage& m);
  void user_rank_info(const core::NetMessage& m);
  void cross_rank_info(const core::NetMessage& m);

  // --- queries ---
  const RankList* getRankData(int64_t rankType) const;
  std::optional<RankRow> getMyRankData(int64_t rankType);
  std::optional<int64_t> getMyRankOrder(int64_t rankType) const;
  std::optional<int64_t> getGZRank(int64_t playerId) const;
  // A place on a map that marks places, nothing otherwise.
  std::optional<int64_t> isShowRank(int64_t playerId) const;

  // --- requests ---
  void query_rank_info(int64_t rankType, int64_t page, int64_t pageNum);
  void query_user_rank_info(int64_t rankType, int64_t targetId);
  void query_my_rank_info(int64_t rankType);
  void query_cs_rank_info(int64_t rankType);
  // Drops the type's rows and own rows, then asks for page 1 and the own row.
  void refrushRank(int64_t rankType);

  void clearRankData();
  void clearNormalRankData();
  void clearRankDataType(int64_t rankType);

  // Opens the leaderboard when its feature is open for the player.
  void openWin();

  bool entered() const { return isenter_; }
  bool polling() const { return pollTimer_ != core::kNoTimer; }

  RankModel& model() const;

 private:
  void onFirstEnter(const core::Value&);
  void updataSceneRank(int64_t rankType);
  void updateGZRank(int64_t rankType, int64_t curPage);
  RankModel* modelOrNull() const;

  bool isenter_ = false;
  core::TimerId pollTimer_ = core::kNoTimer;

};

}  // namespace game
