/*
 * Compares two owned lists by set difference, so neither their order nor a repeated id affects the
 * result.
 */
#include "qvgame/chengwei/model/chengweiModel.h"

namespace game {

TitleChangeTable compareRankTitles(const std::vector<int64_t>& before, const std::vector<int64_t>& after,
                                   const std::function<std::optional<int64_t>(int64_t)>& seriesOf) {
  std::set<int64_t> oldSet, newSet;
  for (int64_t id : before)
    if (seriesOf(id)) oldSet.insert(id);
  for (int64_t id : after)
    if (seriesOf(id)) newSet.insert(id);
  TitleChangeTable out;
  // Gains are added before losses: within one series, {5, 6} becoming {6, 7} gives 7 with 1, then
  // 5 with 2.
  for (int64_t id : newSet)
    if (!oldSet.count(id)) out[*seriesOf(id)].push_back({id, 1});
  for (int64_t id : oldSet)
    if (!newSet.count(id)) out[*seriesOf(id)].push_back({id, 2});
  return out;
}

}  // namespace game
