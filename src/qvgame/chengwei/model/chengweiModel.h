// The titles' state: the main player's owned titles with their expiry
// times, the title each reported player shows, and the ranking-title
// comparison between two owned lists.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace game {

struct OwnedTitle {
  int64_t id = 0;
  int64_t expire = 0;  // server seconds; 0 or past: no remaining time
};

// A ranking title gained (1) or lost (2).
struct TitleChange {
  int64_t id = 0;
  int get_type = 0;
  bool operator==(const TitleChange&) const = default;
};
// Series of the ranking -> its changes.
using TitleChangeTable = std::map<int64_t, std::vector<TitleChange>>;

// The gains and losses between the ranking titles held before and after,
// grouped by series; `seriesOf` gives a title's series, nothing for a title
// that is no ranking title (those take no part).
TitleChangeTable compareRankTitles(const std::vector<int64_t>& before, const std::vector<int64_t>& after,
                                   const std::function<std::optional<int64_t>(int64_t)>& seriesOf);

struct chengweiModel {
  std::vector<OwnedTitle> title_info;
  std::map<int64_t, int64_t> m_showTitleInfo;
  TitleChangeTable needShowTitleTab;
  bool first_show = false;
  void reset() { *this = chengweiModel{}; }
};

}  // namespace game
