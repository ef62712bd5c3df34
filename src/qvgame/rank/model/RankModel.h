// The client's copy of the rankings it asked for: per rank type the rows by
// place (a normal ranking in the server's order, an activity ranking in its
// current order by value), the own rows the server reported per player, the
// players marked with a rank over their heads and the official top three.
// Only the leaderboard controller writes it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseModel.h"

namespace game {

struct RankRow {
  int64_t id = 0;
  int64_t order = 0;  // place from 1
  std::string name;
  int64_t profession = 0;
  std::string guild_name;
  int64_t value = 0;
  int64_t level = 0;  // reincarnation x 1000 + level
  int64_t sex = 0;
  // Own-row records carry these too.
  int64_t rank_type = 0;
  int64_t flag = 0;
};

// Position p (from 1) of a list is element p - 1; a place no page brought is empty.
using RankList = std::vector<std::optional<RankRow>>;

class RankModel : public BaseModel {
  CLIENT_CLASS(RankModel, BaseModel, "qvgame.rank.model.RankModel")

 public:
  void ctor() { reset(); }
  void dtor() override { reset(); }
  // One empty list and no own rows per known rank type; no marks, no top three.
  void reset();

  // A page of rows (rank_info): page 1 replaces the type's rows.
  void storePage(const core::Value& msg);
  // A single own row (user_rank_info); an activity ranking takes it into its
  // list and re-sorts by value, highest first.
  void storeOwnRow(const core::Value& msg);
  // A cross-server page replaces the type's rows with what it brings.
  void storeCrossPage(const core::Value& msg);

  // The type's rows; null for a type neither known nor ever received.
  const RankList* getRankData(int64_t type) const;
  RankList* mutableRankData(int64_t type);
  // The own row stored for a player under a type.
  std::optional<RankRow> ownRow(int64_t type, int64_t playerId) const;

  void clearRankDataType(int64_t type);
  void clearRankData();
  void clearNormalRankData();

  // Scene rank marks: on a map that marks `count` places, the first `count`
  // rows of the type get marks 1..count. Returns player -> mark for every
  // row visited (99 for the rows beyond), empty when nothing was marked.
  std::vector<std::pair<int64_t, int64_t>> updataSceneRank(int64_t type, int64_t count);
  std::optional<int64_t> activityMark(int64_t playerId) const;

  // The official top three from positions 1..3 of the type's list (rows of
  // value 3 and more); returns the players whose place appeared or vanished.
  std::vector<int64_t> updateGZRank(int64_t type);
  std::optional<int64_t> getGzRank(int64_t playerId) const;

 private:
  // Whether the type has a list or may get one; a refused one is logged.
  bool keepsType(int64_t type);
  std::map<int64_t, RankList> rankData_;
  std::map<int64_t, std::map<int64_t, RankRow>> userRankData_;
  std::map<int64_t, int64_t> activityRank_;
  std::map<int64_t, int64_t> guanZhiRank_;
};

}  // namespace game
